/*
 * Builds and inspects RIFF waves in memory, and reads the size of Windows bitmaps. Both wave
 * makers let PutFormat write everything up to the samples, then append the samples themselves, so
 * the sizes in the header must match what follows. ReadWaveInfo walks the chunks of such a file
 * and turns every sample into 16-bit scale, which makes levels comparable between formats. The
 * little-endian getters check no bounds; their callers test the length first.
 */
#include "lib/Wave.h"

#include <algorithm>
#include <cmath>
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
// Starts at the highest byte, so each shift makes room for the next lower one. The unsigned cast
// keeps a byte such as 0xFF from spreading its sign over the bits above it.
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

void PutFormat(std::string& s, int format, int rate, int bits, std::uint32_t dataBytes,
               std::uint32_t frames) {
    const bool pcm = format == kWavePcm;
    const auto blockAlign = static_cast<std::uint16_t>(bits / 8);
    // A compressed format has a cbSize word and a fact chunk with its frames.
    const std::uint32_t fmtBytes = pcm ? 16 : 18;
    const std::uint32_t factBytes = pcm ? 0 : 12;
    s += "RIFF";
    // Counts all that follows this field, including the pad byte of an odd data chunk. Three
    // mu-law samples give 4 + 26 + 12 + 8 + 3 + 1 = 54, in a file of 62 bytes.
    PutU32(s, 4 + (8 + fmtBytes) + factBytes + 8 + dataBytes + (dataBytes & 1));
    s += "WAVEfmt ";
    PutU32(s, fmtBytes);
    PutU16(s, static_cast<std::uint16_t>(format));
    PutU16(s, 1);  // mono
    PutU32(s, static_cast<std::uint32_t>(rate));
    PutU32(s, static_cast<std::uint32_t>(rate) * blockAlign);
    PutU16(s, blockAlign);
    PutU16(s, static_cast<std::uint16_t>(bits));
    if (!pcm) {
        PutU16(s, 0);
        s += "fact";
        PutU32(s, 4);
        PutU32(s, frames);
    }
    s += "data";
    // The chunk's own size leaves the pad byte out, unlike the RIFF size above.
    PutU32(s, dataBytes);
}

}  // namespace

std::uint8_t MuLawOf(std::int16_t sample) {
    constexpr int kBias = 0x84;
    constexpr int kClip = 32635;
    // Widened to int so that -32768 can be negated.
    int v = sample;
    int sign = 0;
    if (v < 0) {
        v = -v;
        sign = 0x80;
    }
    // The clip keeps the sum within 15 bits (32635 + 132 = 32767). The bias makes it at least 132,
    // so bit 7 or a higher one is set and the search below finds its segment.
    v = std::min(v, kClip) + kBias;
    int exponent = 7;
    for (int mask = 0x4000; exponent > 0 && !(v & mask); mask >>= 1) --exponent;
    // The four bits below the leading one. Sample 1000 becomes 1132, whose top bit is 1024:
    // exponent 3, mantissa 1, stored inverted as 0xCE.
    int mantissa = (v >> (exponent + 3)) & 0x0F;
    return static_cast<std::uint8_t>(~(sign | (exponent << 4) | mantissa));
}

std::int16_t SampleOfMuLaw(std::uint8_t code) {
    constexpr int kBias = 0x84;
    int u = static_cast<std::uint8_t>(~code);
    int exponent = (u >> 4) & 0x07;
    // Rebuilds the value from exponent and mantissa: 0xCE gives (8 + 132) << 3 = 1120, less the
    // bias 988, close to the 1000 that was encoded.
    int v = (((u & 0x0F) << 3) + kBias) << exponent;
    v -= kBias;
    return static_cast<std::int16_t>(u & 0x80 ? -v : v);
}

std::string MakeMuLawWave(const std::vector<std::int16_t>& samples, int rate) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size());
    std::string s;
    s.reserve(58 + dataBytes + 1);
    PutFormat(s, kWaveMuLaw, rate, 8, dataBytes, dataBytes);
    for (std::int16_t v : samples) s.push_back(static_cast<char>(MuLawOf(v)));
    // RIFF chunks start at even offsets, so odd data gets one zero byte.
    if (dataBytes & 1) s.push_back('\0');
    return s;
}

std::string MakeWave(const std::vector<std::int16_t>& samples, int rate) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    PutFormat(s, kWavePcm, rate, 16, dataBytes, static_cast<std::uint32_t>(samples.size()));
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
        // Compared with the bytes left rather than by adding to body, so a huge size cannot wrap
        // around.
        if (size > bytes.size() - body) return false;
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            out.format = GetU16(bytes, body);
            out.channels = GetU16(bytes, body + 2);
            out.rate = static_cast<int>(GetU32(bytes, body + 4));
            out.bits = GetU16(bytes, body + 14);
            const bool known = (out.format == kWavePcm && (out.bits == 8 || out.bits == 16)) ||
                               (out.format == kWaveMuLaw && out.bits == 8);
            if (!known || out.channels == 0) return false;
            haveFormat = true;
        } else if (bytes.compare(at, 4, "data") == 0 && haveFormat) {
            const auto frameBytes = static_cast<std::uint32_t>(out.channels * out.bits / 8);
            // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames. The
            // format checks above keep the divisor from being zero.
            out.frames = size / frameBytes;
            const std::size_t count = static_cast<std::size_t>(out.frames) * out.channels;
            const std::size_t step = static_cast<std::size_t>(out.bits / 8);
            double sum = 0;
            for (std::size_t i = 0; i < count; ++i) {
                std::size_t p = body + i * step;
                // 8-bit PCM is unsigned with silence at 128, so 255 becomes 127 * 256 = 32512.
                int v = out.format == kWaveMuLaw ? SampleOfMuLaw(static_cast<std::uint8_t>(bytes[p]))
                        : out.bits == 16         ? static_cast<std::int16_t>(GetU16(bytes, p))
                                                 : (static_cast<unsigned char>(bytes[p]) - 128) * 256;
                sum += static_cast<double>(v) * v;
                // The magnitude of -32768 does not fit the 16-bit peak, so it counts as 32767.
                v = std::min(std::abs(v), 32767);
                if (v > out.peak) out.peak = static_cast<std::int16_t>(v);
            }
            out.rms = count ? std::sqrt(sum / static_cast<double>(count)) : 0;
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
    // A negative height marks a bitmap stored top row first; its size is the magnitude.
    out.height = h < 0 ? -h : h;
    out.bits = GetU16(bytes, 28);
    std::uint32_t offset = GetU32(bytes, 10);
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take 12 bytes, not 9.
    std::uint64_t row =
        (static_cast<std::uint64_t>(out.width) * static_cast<std::uint64_t>(out.bits) + 31) / 32 * 4;
    return out.width > 0 && out.height > 0 &&
           offset + row * static_cast<std::uint64_t>(out.height) <= bytes.size();
}

}  // namespace datatree
