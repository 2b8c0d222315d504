// The content of the data tree as the readable sources give it: the languages,
// the themes with their words and sentences, and the grammar notes. Texts stay
// UTF-8 here (speech and pictures need them so); every text has been checked
// against the code page of its language, and Encoded gives its 8-bit form.
//
// Sources below the source folder:
//   languages/*.txt       one language per file, "key = value" lines
//   themes/*.txt          one theme per file: a header of "key = value" lines,
//                         then the sections [words] and [sentences] of
//                         "|"-separated rows
//   grammar/nn/TTTT-cc.txt  the grammar note of theme TTTT for a speaker
//                         of the language with code nn who learns the one
//                         with code cc
//   ui/AppFonts.txt       the two UI fonts
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datatree {

struct FontSource {
    std::string face;
    std::uint8_t charset = 0;
    std::int32_t size = 0;
};

struct Language {
    std::int32_t id = 0;
    std::string code;   // short code the theme files name their columns by
    std::string name;   // the language's name in itself: spoken, and on its logo
    std::string voice;  // the speech synthesizer's voice
    std::string flag;   // emoji of its pictures
    std::string flagWhere;
    FontSource screenFont;
    FontSource printFont;
    std::string text1, text2;
    int codePage = 1252;
    // The codes of the languages a speaker of this one learns; none when it
    // cannot be the native language of an installation.
    std::vector<std::string> learns;
    std::string learnsWhere;
    std::string where;  // "file:line" of its id, for messages
};

struct Item {
    std::uint32_t id = 0;
    std::string emoji;               // words only: the picture
    std::vector<std::string> texts;  // by language index of Content::languages
    std::string where;
};

// Theme flags as the descriptor files keep them.
enum ThemeFlag : std::uint32_t {
    kThemeSorted = 0x1,
    kThemeList = 0x2,
    kThemeTeach = 0x4,
    kThemeGrammar = 0x8,
};

struct Theme {
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    std::string emoji;  // the tile picture
    std::string emojiWhere;
    std::vector<std::string> names;  // by language index
    std::vector<Item> words;
    std::vector<Item> sentences;
    std::map<std::int32_t, std::string> grammar;  // learned language id -> note in the native language
    std::string file;

    // Below 1000: words and sentences; 1000 to 1999: phrases.
    int Type() const { return id < 1000 ? 0 : id < 2000 ? 1 : 2; }
};

struct Content {
    std::int32_t nativeId = 0;
    std::vector<Language> languages;  // every language of the sources, by id
    std::vector<Theme> themes;        // by id
    FontSource uiFont1, uiFont2;

    int IndexOfLanguage(std::int32_t id) const;
    const Language* LanguageOfCode(const std::string& code) const;
    const Language& Native() const;
    // The languages a learner can choose: those the native language learns,
    // by id.
    std::vector<const Language*> Learned() const;
    // The languages of the tree: the native one and those it learns, by id.
    std::vector<const Language*> InTree() const;
};

// Reads the language sources alone, by id; false with "file:line: what".
bool ReadLanguages(const std::string& srcDir, std::vector<Language>& out, std::string& error);

// Reads every source; false with "file:line: what" naming the first fault.
// nativeId is the native language of the tree (the UI's text set). The
// grammar notes of the other native languages are read and checked too, so
// that a fault in any of them stops every build.
bool ReadContent(const std::string& srcDir, std::int32_t nativeId, Content& out, std::string& error);

// The 8-bit form of a text of the language (already known to fit).
std::string Encoded(const std::string& utf8, const Language& lng);

// A picture is a row of emoji; a part in parentheses is the one the word is
// seen from, drawn small and pale beside it: "👦(👫)" is the son of the
// parents, "👦(👧)" the brother of the girl.
struct PicturePart {
    std::string emoji;
    bool pale = false;
};
// False when a parenthesis is not closed, parts nest, a part is empty or
// nothing is drawn in full.
bool SplitPicture(const std::string& picture, std::vector<PicturePart>& out);

// "a, b, c" font lines: face, character set, size in points.
bool ParseFont(const std::string& value, FontSource& out);

}  // namespace datatree
