// The UI text sets, one for each language that can be the native language of
// an installation. ui/AppText.txt holds the reference set (the English texts,
// text set 1), the one the program is written against; ui/AppText-cc.txt
// holds the set of the language with code cc, a translation of every text of
// the reference and of nothing else. Each starts with its header lines
// "textset" (the language's id) and "codepage" (that of the language's fonts).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datatree {

struct Language;

struct TextSet {
    std::string path;
    std::int32_t languageId = 0;
    int codePage = 1252;
    std::map<std::uint32_t, std::string> utf8;     // by id, as written
    std::map<std::uint32_t, std::string> encoded;  // by id, in the code page
    std::map<std::uint32_t, int> lines;            // by id, the source line
};

constexpr const char* kReferenceTexts = "/ui/AppText.txt";

// The source of the text set of a language below the source folder.
std::string TextSetPath(const std::string& srcDir, const Language& lng, bool reference);

// Reads and checks every text set: the reference, and one for each language
// that learns others (a possible native language), by language id. A
// translation must hold every id of the reference, no other, none empty where
// the reference has a text, with the same "%" conversions and the same
// leading "|" (the information box centres such a line). False with
// "file:line: what" naming the first fault.
bool ReadTextSets(const std::string& srcDir, const std::vector<Language>& languages,
                  std::map<std::int32_t, TextSet>& out, std::string& error);

}  // namespace datatree
