// The application's own sounds, synthesized: Data/Sound/0000.wav to 0008.wav.
//   0000, 0001  the two clock ticks (a higher tick and a lower tock)
//   0002        no answer in time
//   0003-0005   three different wrong answers
//   0006        a right answer
//   0007        a test result
//   0008        a test result that is a new best
#pragma once

#include <cstdint>
#include <vector>

namespace datatree {

constexpr int kAppSoundCount = 9;

// The samples of sound n (0 to 8) at the given rate, 16-bit mono; empty for
// another n.
std::vector<std::int16_t> AppSound(int n, int rate);

}  // namespace datatree
