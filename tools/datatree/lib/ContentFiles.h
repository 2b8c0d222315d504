// The scrambled content files of the tree, derived from the content: the
// language descriptors, the theme descriptors of every language, the item
// files and the grammar notes, with their texts already in 8-bit form.
// PlanContentFiles is the whole derivation; WriteContentFiles only hands each
// planned file to its writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/Content.h"

namespace datatree {

// Languages/NNNN/LngDsc.dat
struct LanguageFile {
    std::string path;
    std::int32_t id = 0;
    FontSource screenFont, printFont;
    std::string text1, text2;
    std::vector<std::uint32_t> themes;  // built-in theme ids, in id order
};

// Themes/NNNN/Languages/LLLL/ThemeDsc.dat
struct ThemeFile {
    std::string path;
    std::uint32_t themeId = 0;
    std::int32_t lngId = 0;
    std::uint32_t words = 0, sentences = 0;
    std::uint32_t flags = 0;
    std::string name;
};

// Themes/NNNN/Languages/LLLL/WordsDsc.dat or SentencesDsc.dat
struct ItemFileEntry {
    std::uint32_t id = 0;
    std::string text;
};
struct ItemFile {
    std::string path;
    std::uint32_t themeId = 0;
    std::int32_t lngId = 0;
    std::vector<ItemFileEntry> items;  // the source's order, the same in every language
};

// Themes/NNNN/Languages/<native>/Grammar<learned>Dsc.dat
struct GrammarFile {
    std::string path;
    std::uint32_t themeId = 0;
    std::int32_t nativeId = 0, learnedId = 0;
    std::string text;  // without its terminating zero
};

struct ContentFiles {
    std::vector<LanguageFile> languages;
    std::vector<ThemeFile> themes;
    std::vector<ItemFile> items;
    std::vector<GrammarFile> grammar;
};

// Paths are below the tree, with '/'.
ContentFiles PlanContentFiles(const Content& content);

// Writes the planned files below treeDir, and removes those an earlier build
// wrote that the plan no longer has. A file is skipped when it is there and
// both its record and the builder are the ones that wrote it (the record
// kContentCacheName in the tree says so); every write goes to disk whole,
// which is slow for hundreds of files. False with a message naming the first
// file that cannot be written.
constexpr const char* kContentCacheName = ".datatree-content";
struct ContentFileStats {
    int files = 0, written = 0, removed = 0;
};
bool WriteContentFiles(const ContentFiles& files, const std::string& treeDir, std::string& error,
                       ContentFileStats* stats = nullptr);

}  // namespace datatree
