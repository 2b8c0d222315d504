#include "lib/Wave.h"

#include <cstdlib>

namespace datatree {

namespace {

void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
std::uint32_t GetU32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}
std::uint16_t GetU16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

std::string MakeWave(const std::vector<std::int16_t>& samples, int rate) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    PutU32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    PutU32(s, 16);
    PutU16(s, 1);  // PCM
    PutU16(s, 1);  // mono
    PutU32(s, static_cast<std::uint32_t>(rate));
    PutU32(s, static_cast<std::uint32_t>(rate) * 2);
    PutU16(s, 2);
    PutU16(s, 16);
    s += "data";
    PutU32(s, dataBytes);
    for (std::int16_t v : samples) PutU16(s, static_cast<std::uint16_t>(v));
    return s;
}

bool ReadWaveInfo(const std::string& bytes, WaveInfo& out) {
    out = WaveInfo{};
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = GetU32(bytes, at + 4);
        std::size_t body = at + 8;
        if (size > bytes.size() - body) return false;
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            if (GetU16(bytes, body) != 1) return false;
            out.channels = GetU16(bytes, body + 2);
            out.rate = static_cast<int>(GetU32(bytes, body + 4));
            out.bits = GetU16(bytes, body + 14);
            haveFormat = out.channels > 0 && out.bits > 0;
        } else if (bytes.compare(at, 4, "data") == 0 && haveFormat) {
            std::uint32_t frameBytes = static_cast<std::uint32_t>(out.channels * out.bits / 8);
            if (frameBytes == 0) return false;
            out.frames = size / frameBytes;
            if (out.bits == 16)
                for (std::size_t i = body; i + 1 < body + size; i += 2) {
                    int v = std::abs(static_cast<int>(static_cast<std::int16_t>(GetU16(bytes, i))));
                    if (v > out.peak) out.peak = static_cast<std::int16_t>(v > 32767 ? 32767 : v);
                }
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

bool ReadBitmapInfo(const std::string& bytes, BitmapInfo& out) {
    out = BitmapInfo{};
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    if (GetU32(bytes, 2) != bytes.size()) return false;
    std::uint32_t headerSize = GetU32(bytes, 14);
    if (headerSize < 40) return false;
    auto w = static_cast<std::int32_t>(GetU32(bytes, 18));
    auto h = static_cast<std::int32_t>(GetU32(bytes, 22));
    out.width = w;
    out.height = h < 0 ? -h : h;
    out.bits = GetU16(bytes, 28);
    std::uint32_t offset = GetU32(bytes, 10);
    std::uint64_t row =
        (static_cast<std::uint64_t>(out.width) * static_cast<std::uint64_t>(out.bits) + 31) / 32 * 4;
    return out.width > 0 && out.height > 0 &&
           offset + row * static_cast<std::uint64_t>(out.height) <= bytes.size();
}

}  // namespace datatree
