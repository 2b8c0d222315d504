// CRandom: the program's one source of random draws. Seeded once; every
// session can be replayed from its seed.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

class CRandom {
public:
    explicit CRandom(std::uint32_t seed = 1) : m_engine(seed) {}

    void Seed(std::uint32_t seed) { m_engine.seed(seed); }
    // A draw from 0 to 0x7FFFFFFF.
    std::int32_t Next();
    // A uniform value from 0 to range - 1 (0 when range is below 1).
    std::int32_t Below(std::int32_t range);
    // Fills out[0..count) with distinct values below range, each uniform over
    // the values not yet taken. False, with nothing filled, when the range
    // cannot hold count distinct values.
    bool Pick(std::int32_t* out, std::uint32_t count, std::int32_t range);

private:
    std::mt19937 m_engine;
};

// Fills out[0..count) with distinct values below range; false when it
// cannot. CRandom::Pick has this shape; the engines and the item managers
// draw through one, so tests can give them their own.
using CRandomPick = std::function<bool(std::int32_t* out, std::uint32_t count, std::int32_t range)>;
