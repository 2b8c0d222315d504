// Writers of the content files: languages, lists of user-created themes, theme
// descriptors, grammar texts and item files, plus the plain media files. Each
// creates the folders of its path and writes through CFile with the build's
// key, exactly the bytes the program reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CFile;

namespace datatree {

struct FontRecord {
    std::string face = "DejaVu Sans";
    std::uint8_t charset = 0;
    std::int32_t size = 10;
};

// Languages/NNNN/LngDsc.dat.
struct LngDscRecord {
    std::uint32_t version = 2;
    std::int32_t id = 0;
    FontRecord screenFont;
    FontRecord printFont;
    std::string firstText;
    std::string secondText;
    std::vector<std::uint32_t> themes;  // the built-in theme ids
};
bool WriteLngDsc(const std::string& path, const LngDscRecord& record);

// Languages/NNNN/UTList.dat.
bool WriteUTList(const std::string& path, std::uint32_t lngId, const std::vector<std::uint32_t>& themeIds);

// Themes/NNNN/Languages/NNNN/ThemeDsc.dat, in the current version (3).
struct ThemeDscRecord {
    std::uint32_t themeId = 0;
    std::int32_t lngId = 0;
    std::uint32_t words = 0;
    std::uint32_t sentences = 0;
    std::uint32_t flags = 0x6;
    std::uint32_t reserved = 0;
    std::string name;
};
bool WriteThemeDsc(const std::string& path, const ThemeDscRecord& record);

// Themes/NNNN/Languages/<native>/Grammar<learned>Dsc.dat: the text with its zero.
bool WriteGrammar(const std::string& path, std::uint32_t themeId, std::int32_t nativeId,
                  std::int32_t learnedId, const std::string& text);

// Themes/NNNN/Languages/NNNN/WordsDsc.dat or SentencesDsc.dat. The pool size
// is the texts' total unless one is given.
struct ItemRecord {
    std::uint32_t id = 0;
    std::string text;
};
bool WriteItemFile(const std::string& path, std::uint32_t themeId, std::uint32_t lngId,
                   const std::vector<ItemRecord>& items, std::int64_t poolSize = -1);

// A plain (unscrambled) file, its folders created.
bool WritePlainFile(const std::string& path, const std::string& bytes);
// A small valid 24-bit bitmap of w x h pixels in one colour (0x00BBGGRR).
std::string SmallBitmap(int w, int h, std::uint32_t color);
// A short valid 16-bit mono PCM wave of the given milliseconds of silence.
std::string SmallWave(int milliseconds, int rate = 8000);

// Opens path for writing with the build's key, creating its folders.
bool OpenForWrite(CFile& file, const std::string& path);
// Closes a file being written: true when its bytes are safely on disk; ok
// false drops it instead.
bool FinishWrite(CFile& file, bool ok);

}  // namespace datatree
