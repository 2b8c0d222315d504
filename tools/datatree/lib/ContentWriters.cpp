/*
 * Turns content records into the binary files of the data tree, and builds one-colour bitmaps and
 * silent waves in memory. The record writers share one path: OpenForWrite sets the key and creates
 * the folders, a chain of && writes the fields, and FinishWrite closes the file or drops it. The
 * first failed write stops the chain, and that result tells FinishWrite which of the two to do.
 * The files carry no field names, so the order and width of the writes are the format.
 * WritePlainFile goes around CFile and its key.
 */
#include "lib/ContentWriters.h"

#include <cstring>

#include "base/File.h"
#include "base/Text.h"
#include "lib/Wave.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

// A bare name, or a file directly under the root, has no folder to create and counts as success:
// "a/b/c.dat" asks for "a/b", while "c.dat" and "/c.dat" ask for nothing.
bool MakeParent(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 || lexorin::os::MakeDirs(path.substr(0, slash));
}

// The text passes through a C string, so anything after an embedded zero byte is not written.
bool WriteText(CFile& file, const std::string& s) {
    return CText(s.c_str()).Write(file) == 1;
}

bool WriteFont(CFile& file, const FontRecord& f) {
    return WriteText(file, f.face) && file.WriteU8(f.charset) && file.WriteI32(f.size);
}

// Low byte first whatever the host's byte order: 0x1234 becomes 34 12. Bits above the lower 16 are
// dropped.
void PutU16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string& s, std::uint32_t v) {
    PutU16(s, v & 0xFFFF);
    PutU16(s, v >> 16);
}

}  // namespace

bool OpenForWrite(CFile& file, const std::string& path) {
    // The key must be set before Open, and a failed open leaves nothing for FinishWrite to do, so
    // callers return at once.
    UseDataKey(file);
    return MakeParent(path) && file.Open(path.c_str(), CFile::ModeWrite, true);
}

bool FinishWrite(CFile& file, bool ok) {
    if (!ok) {
        file.Abort();
        return false;
    }
    return file.Close() == 1;
}

bool WriteLngDsc(const std::string& path, const LngDscRecord& record) {
    CFile file;
    if (!OpenForWrite(file, path)) return false;
    // The number of themes goes ahead of their ids, so a reader knows how many follow.
    bool ok = file.WriteU32(record.version) && file.WriteI32(record.id) &&
              WriteFont(file, record.screenFont) && WriteFont(file, record.printFont) &&
              WriteText(file, record.firstText) && WriteText(file, record.secondText) &&
              file.WriteU32(static_cast<std::uint32_t>(record.themes.size()));
    for (std::size_t i = 0; ok && i < record.themes.size(); ++i) ok = file.WriteU32(record.themes[i]);
    return FinishWrite(file, ok);
}

bool WriteUTList(const std::string& path, std::uint32_t lngId, const std::vector<std::uint32_t>& themeIds) {
    CFile file;
    if (!OpenForWrite(file, path)) return false;
    bool ok = file.WriteU32(lngId) && file.WriteU32(static_cast<std::uint32_t>(themeIds.size()));
    for (std::size_t i = 0; ok && i < themeIds.size(); ++i) ok = file.WriteU32(themeIds[i]);
    return FinishWrite(file, ok);
}

bool WriteThemeDsc(const std::string& path, const ThemeDscRecord& record) {
    CFile file;
    if (!OpenForWrite(file, path)) return false;
    bool ok = file.WriteU32(3) && file.WriteU32(record.themeId) && file.WriteI32(record.lngId) &&
              file.WriteU32(record.words) && file.WriteU32(record.sentences) && file.WriteU32(record.flags) &&
              file.WriteU32(record.reserved) && WriteText(file, record.name);
    return FinishWrite(file, ok);
}

bool WriteGrammar(const std::string& path, std::uint32_t themeId, std::int32_t nativeId,
                  std::int32_t learnedId, const std::string& text) {
    CFile file;
    if (!OpenForWrite(file, path)) return false;
    // The length counts the closing zero, so "abc" is stored as 4 and an empty text as 1. It comes
    // from size(), so a zero byte inside the text is kept, unlike in WriteItemFile.
    auto n = static_cast<std::uint32_t>(text.size() + 1);
    bool ok = file.WriteU32(themeId) && file.WriteI32(nativeId) && file.WriteI32(learnedId) &&
              file.WriteU32(n) && file.Write(text.c_str(), n);
    return FinishWrite(file, ok);
}

bool WriteItemFile(const std::string& path, std::uint32_t themeId, std::uint32_t lngId,
                   const std::vector<ItemRecord>& items, std::int64_t poolSize) {
    // Summed with the same strlen + 1 that the loop below writes, so the stated pool size matches
    // the text bytes: "cat" and "go" give 4 + 3 = 7.
    std::int64_t total = 0;
    for (const ItemRecord& item : items)
        total += static_cast<std::int64_t>(std::strlen(item.text.c_str())) + 1;
    CFile file;
    if (!OpenForWrite(file, path)) return false;
    bool ok = file.WriteU32(1) && file.WriteU32(themeId) && file.WriteU32(lngId) &&
              file.WriteU32(static_cast<std::uint32_t>(poolSize >= 0 ? poolSize : total)) &&
              file.WriteU32(static_cast<std::uint32_t>(items.size()));
    for (std::size_t i = 0; ok && i < items.size(); ++i) {
        const char* t = items[i].text.c_str();
        auto len = static_cast<std::uint32_t>(std::strlen(t) + 1);
        ok = file.WriteU32(items[i].id) && file.WriteU32(len) && file.Write(t, len);
    }
    return FinishWrite(file, ok);
}

bool WritePlainFile(const std::string& path, const std::string& bytes) {
    return MakeParent(path) && lexorin::os::WriteWholeFile(path, bytes.data(), bytes.size());
}

std::string SmallBitmap(int w, int h, std::uint32_t color) {
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and become 18 / 4 *
    // 4 = 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(w) * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(h);
    std::string s = "BM";
    // The pixels start after a 14-byte file header and a 40-byte info header, hence 54 here and as
    // the pixel offset below.
    PutU32(s, 54 + imageBytes);
    PutU32(s, 0);
    PutU32(s, 54);
    PutU32(s, 40);
    PutU32(s, static_cast<std::uint32_t>(w));
    PutU32(s, static_cast<std::uint32_t>(h));
    PutU16(s, 1);
    PutU16(s, 24);
    PutU32(s, 0);
    PutU32(s, imageBytes);
    PutU32(s, 2835);
    PutU32(s, 2835);
    PutU32(s, 0);
    PutU32(s, 0);
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            row.push_back(static_cast<char>((color >> 16) & 0xFF));  // blue
            row.push_back(static_cast<char>((color >> 8) & 0xFF));   // green
            row.push_back(static_cast<char>(color & 0xFF));          // red
        }
        row.resize(rowBytes, '\0');
        s += row;
    }
    return s;
}

std::string SmallWave(int milliseconds, int rate) {
    // Multiplied before the division, in size_t, so short lengths keep their samples: 8000 * 250 /
    // 1000 = 2000. A fraction of a sample is dropped.
    const auto samples = static_cast<std::size_t>(rate) * static_cast<std::size_t>(milliseconds) / 1000;
    return MakeWave(std::vector<std::int16_t>(samples, 0), rate);
}

}  // namespace datatree
