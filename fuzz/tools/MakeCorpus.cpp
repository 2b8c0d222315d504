// Writes the seed corpora of the fuzz targets: small valid files made by the
// data-file writers, stored unscrambled as the targets read them.
//
//   make_fuzz_corpus <corpus folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/AppCfg.h"
#include "lib/ContentWriters.h"
#include "lib/Writers.h"

namespace {

namespace fs = std::filesystem;

// Each seed is built by a writer call into one scratch file, read back unscrambled and stored in a
// corpus subfolder named after its target. The scratch file is reused, so a seed must be stored
// before the next write replaces it. One ok flag runs through the steps of main: once a step
// fails, the && chains skip the later writes and stores, and main returns 1 after removing the
// scratch folder.
bool StoreBytes(const std::vector<unsigned char>& bytes, const fs::path& corpus, const std::string& target,
                const std::string& name) {
    fs::create_directories(corpus / target);
    std::ofstream out(corpus / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Here tmp is the scratch file itself, not its folder. When it can't be read, the && stops before
// StoreBytes, so an earlier seed of that name isn't truncated.
bool Store(const fs::path& tmp, const fs::path& corpus, const std::string& target, const std::string& name) {
    std::vector<unsigned char> bytes;
    return datatree::ReadUnscrambled(tmp.string(), bytes) && StoreBytes(bytes, corpus, target, name);
}

// The older descriptor forms from a current one: version 2 lacks the reserved
// word (bytes 24..27), version 1 also keeps its flags in one byte.
std::vector<unsigned char> OlderThemeDsc(std::vector<unsigned char> v3, int version) {
    // The higher range goes first: erasing 21..23 beforehand would shift the reserved word down to
    // 21..24. The vector comes by value, so the caller's bytes stay whole for the next call. It
    // must hold at least 28 bytes, which main checks.
    v3.erase(v3.begin() + 24, v3.begin() + 28);
    v3[0] = static_cast<unsigned char>(version);
    // Of the flag bytes 20..23 only the first stays, and all that follows moves up by three.
    if (version == 1) v3.erase(v3.begin() + 21, v3.begin() + 24);
    return v3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus <corpus folder>\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    const fs::path tmp = fs::temp_directory_path() / "lexorin-corpus";
    fs::create_directories(tmp);
    const fs::path file = tmp / "seed.dat";
    bool ok = true;

    datatree::LngDscRecord lng;
    lng.id = 2;
    lng.firstText = "first";
    lng.secondText = "second";
    lng.themes = {1, 2, 1000};
    ok = ok && datatree::WriteLngDsc(file.string(), lng) && Store(file, corpus, "lngdsc", "three-themes");
    lng.themes.clear();
    lng.screenFont = {"Arial", 204, 9};
    // The scratch file still holds this language when the font seed is taken from it, so no other
    // write may come between.
    ok = ok && datatree::WriteLngDsc(file.string(), lng) && Store(file, corpus, "lngdsc", "no-themes");
    // The font target reads fonts one after another: a language file's first bytes do.
    ok = ok && Store(file, corpus, "fontdsc", "language");

    ok = ok && datatree::WriteUTList(file.string(), 2, {2200, 2201}) && Store(file, corpus, "utlist", "two");
    ok = ok && datatree::WriteUTList(file.string(), 2, {}) && Store(file, corpus, "utlist", "empty");

    ok = ok && datatree::WriteThemeDsc(file.string(), {1, 2, 4, 3, 0x7, 0, "Animals"}) &&
         Store(file, corpus, "themedsc", "version3");
    std::vector<unsigned char> v3;
    // Both older forms are cut from the version 3 file just stored, so this must run before the
    // grammar write replaces it.
    ok = ok && datatree::ReadUnscrambled(file.string(), v3) && v3.size() > 28 &&
         StoreBytes(OlderThemeDsc(v3, 2), corpus, "themedsc", "version2") &&
         StoreBytes(OlderThemeDsc(v3, 1), corpus, "themedsc", "version1");

    ok = ok && datatree::WriteGrammar(file.string(), 1000, 1, 2, "Nouns take articles.") &&
         Store(file, corpus, "grammar", "text");
    ok = ok && datatree::WriteGrammar(file.string(), 1000, 1, 2, "") &&
         Store(file, corpus, "grammar", "empty");

    ok = ok &&
         datatree::WriteItemFile(file.string(), 1, 2, {{1, "cat"}, {2, "a dog"}, {1, "again"}, {7, ""}}) &&
         Store(file, corpus, "itemfile", "four");
    ok = ok && datatree::WriteItemFile(file.string(), 1, 2, {{3, "abc"}}, 2000) &&
         Store(file, corpus, "itemfile", "large-pool");

    // The print layout: a page header, then an item file.
    struct PrintSeed {
        const char* name;
        std::int32_t width, height, tenthsW, tenthsH;
        std::uint16_t textHeight;
        std::uint8_t charWidth, bits;
        std::uint32_t marks;
    };
    // The target tests bit i % 32 of the marks for item i, so 0x5 marks items 0 and 2 of the four,
    // and 0xFFFFFFFF marks them all. In the bits, 0x1 asks for sentences and 0x4 makes new pages
    // fail.
    const PrintSeed pages[] = {
        {"a4-words", 2480, 3508, 2100, 2970, 53, 25, 0x0, 0xFFFFFFFFu},
        {"a6-sentences", 1240, 1748, 1050, 1480, 53, 25, 0x1, 0x5},
        {"no-page", 0, 0, 0, 0, 60, 9, 0x1, 0xFFFFFFFFu},
        {"new-page-fails", 200, 200, 200, 200, 20, 10, 0x4, 0xFFFFFFFFu},
    };
    std::vector<unsigned char> itemBytes;
    ok = ok &&
         datatree::WriteItemFile(
             file.string(), 1, 2,
             {{1, "cat"}, {2, "a rather long sentence about a dog"}, {3, "owl"}, {4, "x"}}) &&
         datatree::ReadUnscrambled(file.string(), itemBytes);
    for (const PrintSeed& seed : pages) {
        // The header is 16 bytes of sizes, 2 of text height, 1 of character width, 1 of bits and 4
        // of marks, 24 in all. Copying field by field keeps struct padding out, and the item file
        // must start right at byte 24, where the target looks for it.
        std::vector<unsigned char> bytes(24);
        std::memcpy(bytes.data(), &seed.width, 4);
        std::memcpy(bytes.data() + 4, &seed.height, 4);
        std::memcpy(bytes.data() + 8, &seed.tenthsW, 4);
        std::memcpy(bytes.data() + 12, &seed.tenthsH, 4);
        std::memcpy(bytes.data() + 16, &seed.textHeight, 2);
        bytes[18] = seed.charWidth;
        bytes[19] = seed.bits;
        std::memcpy(bytes.data() + 20, &seed.marks, 4);
        bytes.insert(bytes.end(), itemBytes.begin(), itemBytes.end());
        ok = ok && StoreBytes(bytes, corpus, "printlayout", seed.name);
    }

    // The UI texts and the configuration.
    ok = ok && datatree::WriteAppText(file.string(), 1, {{0, "OK"}, {1, "Cancel"}, {126, "Content error"}}) &&
         Store(file, corpus, "apptext", "three-texts");
    ok = ok && datatree::WriteAppText(file.string(), 2, {}) && Store(file, corpus, "apptext", "no-texts");
    CAppCfg cfg;
    ok = ok && datatree::WriteAppCfg(file.string(), cfg) && Store(file, corpus, "appcfg", "defaults");
    cfg.SetTextSetId(1);
    cfg.SetLearnedLngId(2);
    cfg.SetThemeType(1);
    cfg.SetSortFlag(1);
    cfg.SetLastUserName("Anna");
    ok = ok && datatree::WriteAppCfg(file.string(), cfg) && Store(file, corpus, "appcfg", "anna");
    // A foreign block whose last user's name fills its field without the zero.
    std::memset(cfg.GetBlock() + CAppCfg::kLastUserOffset, 'x', CAppCfg::kLastUserField);
    // The block still carries the settings made for the seed before; only the name field differs.
    ok =
        ok && datatree::WriteAppCfg(file.string(), cfg) && Store(file, corpus, "appcfg", "name-without-zero");

    fs::remove_all(tmp);
    if (!ok) {
        std::fprintf(stderr, "make_fuzz_corpus: a seed could not be written\n");
        return 1;
    }
    return 0;
}
