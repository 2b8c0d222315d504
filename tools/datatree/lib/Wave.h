// Plain PCM wave files and 24-bit bitmaps: the forms of the tree's media.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datatree {

// A RIFF wave file of 16-bit mono samples.
std::string MakeWave(const std::vector<std::int16_t>& samples, int rate);

struct WaveInfo {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::uint32_t frames = 0;
    std::int16_t peak = 0;  // largest magnitude (16-bit files)
};
// The format of a PCM wave file; false when the bytes are not one.
bool ReadWaveInfo(const std::string& bytes, WaveInfo& out);

struct BitmapInfo {
    int width = 0;
    int height = 0;
    int bits = 0;
};
// The size and depth of a Windows bitmap file; false when the bytes are not one.
bool ReadBitmapInfo(const std::string& bytes, BitmapInfo& out);

}  // namespace datatree
