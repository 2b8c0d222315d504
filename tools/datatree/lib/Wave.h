// Wave files and 24-bit bitmaps: the forms of the tree's media. The
// application sounds are plain 16-bit PCM; the pronunciations, thousands of
// them, are 8-bit mu-law (G.711), half the size at speech quality.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datatree {

// A RIFF wave file of 16-bit mono samples.
std::string MakeWave(const std::vector<std::int16_t>& samples, int rate);
// A RIFF wave file of mono samples in 8-bit mu-law.
std::string MakeMuLawWave(const std::vector<std::int16_t>& samples, int rate);

// G.711 mu-law: one sample to its byte and back.
std::uint8_t MuLawOf(std::int16_t sample);
std::int16_t SampleOfMuLaw(std::uint8_t code);

constexpr int kWavePcm = 1;
constexpr int kWaveMuLaw = 7;

struct WaveInfo {
    int format = 0;  // kWavePcm or kWaveMuLaw
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::uint32_t frames = 0;
    std::int16_t peak = 0;  // largest magnitude, as a 16-bit sample
    double rms = 0;         // root mean square, as a 16-bit sample
};
// The format and level of a PCM (8 or 16 bits) or mu-law wave file; false
// when the bytes are not one.
bool ReadWaveInfo(const std::string& bytes, WaveInfo& out);

struct BitmapInfo {
    int width = 0;
    int height = 0;
    int bits = 0;
};
// The size and depth of a Windows bitmap file; false when the bytes are not one.
bool ReadBitmapInfo(const std::string& bytes, BitmapInfo& out);

}  // namespace datatree
