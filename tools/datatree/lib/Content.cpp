/*
 * Reads the languages, themes, grammar notes and UI fonts from the source folder into a Content
 * and checks them on the way. ReadContent runs the steps in order: the languages come first,
 * because themes, notes and fonts are checked against their codes and code pages. A ThemeReader
 * parses each theme file line by line. Each reader stops at the first fault and returns false with
 * a message that names the file and, where there is one, the line. Texts stay in UTF-8 here;
 * Encoded converts them later on request.
 */
#include "lib/Content.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "lib/CodePage.h"
#include "lib/Sources.h"
#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

// Gives one more cell than there are separators, empty ones included, so "a||b" makes three cells
// and an empty string one. Callers rely on this to compare the number of cells with the number of
// columns.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        auto p = s.find(sep, start);
        out.push_back(Trim(s.substr(start, p == std::string::npos ? std::string::npos : p - start)));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

// Unlike Split, a run of blanks counts as one separator, so no empty word comes out.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// A whole decimal number within [lo, hi].
bool ParseNumber(const std::string& s, long long lo, long long hi, long long& out) {
    // The limit of 12 characters keeps the sum below far inside the range of long long, so it
    // cannot overflow before the range check.
    if (s.empty() || s.size() > 12) return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    // A minus sign alone is no number. On every failure the output is left as it was.
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (s[0] == '-') v = -v;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string Where(const std::string& file, int line) {
    return file + ":" + std::to_string(line);
}

// Checks that the code page holds the text; the message names the place.
bool CheckText(const std::string& text, const Language& lng, const std::string& where, std::string& error) {
    // Only whether the text can be encoded matters here and the bytes are thrown away. Encoded
    // later converts without looking for errors, so texts have to pass this check first.
    std::string encoded, bad;
    if (text.empty()) {
        error = where + ": the " + lng.code + " text is empty";
        return false;
    }
    if (!EncodeCodePage(text, lng.codePage, encoded, &bad)) {
        error = where + ": \"" + bad + "\" in the " + lng.code + " text \"" + text +
                "\" cannot be written in code page " + std::to_string(lng.codePage);
        return false;
    }
    return true;
}

// Several calls share one ok flag: the first missing key writes the message and clears the flag,
// and later ones leave that message alone. A key that is present with an empty value does not
// count as missing.
std::string Field(const SourceFile& src, const std::string& key, bool& ok, std::string& error) {
    for (const auto& l : src.lines)
        if (l.key == key) return l.value;
    if (ok) error = src.path + ": \"" + key + "\" is missing";
    ok = false;
    return "";
}

// Returns 0 for a key that is not in the file, which is no real line number.
int LineOf(const SourceFile& src, const std::string& key) {
    for (const auto& l : src.lines)
        if (l.key == key) return l.line;
    return 0;
}

bool ReadLanguage(const std::string& path, Language& lng, std::string& error) {
    SourceFile src;
    if (!ReadSource(path, src, error)) return false;
    bool ok = true;
    long long id = 0;
    std::string idText = Field(src, "id", ok, error);
    lng.code = Field(src, "code", ok, error);
    lng.name = Field(src, "name", ok, error);
    lng.voice = Field(src, "voice", ok, error);
    lng.flag = Field(src, "flag", ok, error);
    lng.flagWhere = Where(path, LineOf(src, "flag"));
    std::string screen = Field(src, "screenfont", ok, error);
    std::string print = Field(src, "printfont", ok, error);
    lng.text1 = src.Get("text1");
    lng.text2 = src.Get("text2");
    lng.learns = Words(src.Get("learns"));
    lng.learnsWhere = Where(path, LineOf(src, "learns"));
    // All required keys have been looked up by now, so one test covers them all, and nothing is
    // parsed from a missing value.
    if (!ok) return false;
    lng.where = Where(path, LineOf(src, "id"));
    if (!ParseNumber(idText, 1, 9999, id)) {
        error = lng.where + ": the language id must be a number from 1 to 9999";
        return false;
    }
    lng.id = static_cast<std::int32_t>(id);
    if (!ParseFont(screen, lng.screenFont)) {
        error = Where(path, LineOf(src, "screenfont")) + ": expected \"face, character set, size\"";
        return false;
    }
    if (!ParseFont(print, lng.printFont)) {
        error = Where(path, LineOf(src, "printfont")) + ": expected \"face, character set, size\"";
        return false;
    }
    // The code page is not given in the source but follows from the screen font's character set. A
    // text is stored in one encoding, so the printing font has to agree.
    lng.codePage = CodePageOfCharset(lng.screenFont.charset);
    if (CodePageOfCharset(lng.printFont.charset) != lng.codePage) {
        error = Where(path, LineOf(src, "printfont")) + ": the two fonts need the same code page";
        return false;
    }
    for (const char* key : {"name", "text1", "text2"}) {
        std::string v = src.Get(key);
        // The two texts are optional and skipped when empty. An empty name goes on to CheckText,
        // which reports it.
        if (v.empty() && std::string(key) != "name") continue;
        if (!CheckText(v, lng, Where(path, LineOf(src, key)), error)) return false;
    }
    return true;
}

// Parses one theme file into the Theme it refers to. The columns list turns a cell's position into
// a language index: if the languages are de, en, fr and the file says "columns = fr de en", it
// holds 2, 0, 1 and the first text cell of each row is French.
struct ThemeReader {
    const Content& content;
    Theme& theme;
    std::string& error;
    std::vector<int> columns;  // language index of each text column
    std::string path;

    // Always returns false, so that callers can report a fault and leave in one statement.
    bool Fail(int line, const std::string& what) {
        error = Where(path, line) + ": " + what;
        return false;
    }

    // Handles one "key = value" line. The keys may come in any order, except that "columns" has to
    // precede "name", whose cells cannot be assigned to languages without it.
    bool Header(int line, const std::string& key, const std::string& value, std::set<std::string>& seen) {
        if (!seen.insert(key).second) return Fail(line, "\"" + key + "\" is given twice");
        if (key == "id") {
            long long v = 0;
            if (!ParseNumber(value, 1, 1999, v))
                return Fail(line, "a built-in theme id is a number from 1 to 1999");
            theme.id = static_cast<std::uint32_t>(v);
        } else if (key == "flags") {
            theme.flags = 0;
            for (const auto& w : Words(value)) {
                if (w == "sorted")
                    theme.flags |= kThemeSorted;
                else if (w == "list")
                    theme.flags |= kThemeList;
                else if (w == "teach")
                    theme.flags |= kThemeTeach;
                else if (w == "grammar")
                    theme.flags |= kThemeGrammar;
                else
                    return Fail(line, "unknown flag \"" + w + "\" (sorted, list, teach, grammar)");
            }
        } else if (key == "picture") {
            if (value.empty()) return Fail(line, "the picture needs an emoji");
            theme.emoji = value;
            theme.emojiWhere = Where(path, line);
        } else if (key == "columns") {
            columns.clear();
            for (const auto& code : Words(value)) {
                auto it = std::find_if(content.languages.begin(), content.languages.end(),
                                       [&](const Language& l) { return l.code == code; });
                if (it == content.languages.end())
                    return Fail(line, "no language has the code \"" + code + "\"");
                int index = static_cast<int>(it - content.languages.begin());
                if (std::find(columns.begin(), columns.end(), index) != columns.end())
                    return Fail(line, "language \"" + code + "\" is named twice");
                columns.push_back(index);
            }
            // Unknown and repeated codes were refused above, so an equal count means that every
            // language has exactly one column.
            if (columns.size() != content.languages.size())
                return Fail(
                    line, "every language needs a column (" + std::to_string(content.languages.size()) + ")");
        } else if (key == "name") {
            if (columns.empty()) return Fail(line, "\"columns\" must come before the texts");
            auto cells = Split(value, '|');
            if (cells.size() != columns.size())
                return Fail(line, "expected " + std::to_string(columns.size()) + " names separated by \"|\"");
            // The names are stored by language index and not in the order of the file, so themes
            // with different column orders end up alike.
            theme.names.assign(columns.size(), "");
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const Language& lng = content.languages[static_cast<std::size_t>(columns[c])];
                if (!CheckText(cells[c], lng, Where(path, line), error)) return false;
                theme.names[static_cast<std::size_t>(columns[c])] = cells[c];
            }
        } else {
            return Fail(line, "unknown key \"" + key + "\"");
        }
        return true;
    }

    bool Row(int line, const std::string& text, bool words) {
        if (columns.empty()) return Fail(line, "\"columns\" must come before the items");
        auto cells = Split(text, '|');
        // The number of cells before the texts: id and emoji for a word, the id alone for a
        // sentence. With three languages a word row therefore needs five cells and a sentence row
        // four.
        std::size_t fixed = words ? 2 : 1;
        if (cells.size() != fixed + columns.size())
            return Fail(line, std::string("expected ") + (words ? "id | emoji | " : "id | ") +
                                  std::to_string(columns.size()) + " texts");
        Item item;
        item.where = Where(path, line);
        long long id = 0;
        if (!ParseNumber(cells[0], 1, 9999, id)) return Fail(line, "an item id is a number from 1 to 9999");
        item.id = static_cast<std::uint32_t>(id);
        if (words) {
            if (cells[1].empty()) return Fail(line, "a word needs an emoji for its picture");
            // The parts are not kept; the split is done only to check that the picture is well
            // formed.
            std::vector<PicturePart> parts;
            if (!SplitPicture(cells[1], parts))
                return Fail(line, "the picture \"" + cells[1] +
                                      "\" needs emoji in full and pale parts in closed parentheses");
            item.emoji = cells[1];
        }
        item.texts.assign(columns.size(), "");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Language& lng = content.languages[static_cast<std::size_t>(columns[c])];
            if (!CheckText(cells[fixed + c], lng, item.where, error)) return false;
            item.texts[static_cast<std::size_t>(columns[c])] = cells[fixed + c];
        }
        // Words and sentences are compared only within their own list, so a word and a sentence
        // may have the same id.
        auto& list = words ? theme.words : theme.sentences;
        for (const auto& other : list) {
            if (other.id == item.id) return Fail(line, "item id " + cells[0] + " is used twice");
            if (words && other.emoji == item.emoji)
                return Fail(line, "the emoji of this word is also the picture of " + other.where);
            // Texts are compared language by language: two items must differ in each of them, but
            // the same spelling in two different languages is allowed.
            for (std::size_t k = 0; k < item.texts.size(); ++k)
                if (other.texts[k] == item.texts[k])
                    return Fail(line, "\"" + item.texts[k] + "\" is also the text of " + other.where);
        }
        list.push_back(std::move(item));
        return true;
    }

    bool Read() {
        std::ifstream in(path);
        if (!in) {
            error = path + ": cannot be read";
            return false;
        }
        // Nothing leads back to the head once a section has begun, so all keys have to stand
        // before the first section line. The two kinds of rows may alternate.
        enum { Head, WordRows, SentenceRows } section = Head;
        std::set<std::string> seen;
        std::string raw;
        // The counter also runs over blank lines and comments, so that messages give the line an
        // editor shows.
        for (int n = 1; std::getline(in, raw); ++n) {
            std::string t = Trim(raw);
            if (t.empty() || t[0] == '#') continue;
            if (t == "[words]") {
                section = WordRows;
                continue;
            }
            if (t == "[sentences]") {
                section = SentenceRows;
                continue;
            }
            if (t[0] == '[') return Fail(n, "unknown section " + t + " ([words] or [sentences])");
            if (section == Head) {
                // Only the first equals sign separates key and value, so a value may contain
                // further ones.
                auto eq = t.find('=');
                if (eq == std::string::npos) return Fail(n, "expected \"key = value\"");
                if (!Header(n, Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)), seen)) return false;
            } else if (!Row(n, t, section == WordRows)) {
                return false;
            }
        }
        // Checked only at the end, since the keys have no fixed order and one may be missing in
        // any place.
        for (const char* key : {"id", "flags", "picture", "columns", "name"})
            if (!seen.count(key)) {
                error = path + ": \"" + key + "\" is missing";
                return false;
            }
        if (theme.Type() == 1 && !theme.words.empty()) {
            error = theme.words.front().where + ": a theme from 1000 on holds sentences only";
            return false;
        }
        if (theme.words.empty() && theme.sentences.empty()) {
            error = path + ": the theme has no items";
            return false;
        }
        return true;
    }
};

// The note explains the learned language in the native one, so both code
// pages must hold it.
bool ReadGrammar(const std::string& path, const Language& native, const Language& learned, std::string& out,
                 std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    out.clear();
    std::string raw;
    for (int n = 1; std::getline(in, raw); ++n) {
        // Removes the carriage return that a file with Windows line ends leaves behind, so the
        // note has plain line feeds in either case.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        for (const Language* lng : {&native, &learned}) {
            std::string encoded, bad;
            if (!EncodeCodePage(raw, lng->codePage, encoded, &bad)) {
                error = Where(path, n) + ": \"" + bad + "\" cannot be written in code page " +
                        std::to_string(lng->codePage);
                return false;
            }
        }
        out += raw;
        // Every line gets a line feed, also the last; the loop below then strips the blank end,
        // and a note of nothing but blank lines becomes empty and is refused.
        out += '\n';
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    if (out.empty()) {
        error = path + ": the grammar note is empty";
        return false;
    }
    return true;
}

// Looks in the folder itself and not in those below it, and puts the folder in front of each name.
std::vector<std::string> SourcesIn(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> out;
    for (const auto& name : lexorin::os::ListDir(dir, pattern, false)) out.push_back(dir + "/" + name);
    return out;
}

}  // namespace

// Cuts a picture into full parts and pale ones in parentheses: "A(B)C" gives A full, B pale and C
// full. Nested, empty and unclosed parentheses fail, and so does a picture with no full part, such
// as "(B)". Going byte by byte is enough, because parentheses and spaces never occur inside a
// longer UTF-8 character.
bool SplitPicture(const std::string& picture, std::vector<PicturePart>& out) {
    out.clear();
    PicturePart cur;
    bool full = false;
    auto flush = [&]() {
        if (!cur.emoji.empty()) {
            full = full || !cur.pale;
            out.push_back(cur);
        }
        cur = PicturePart{};
    };
    for (char c : picture) {
        if (c == '(') {
            if (cur.pale) return false;
            flush();
            cur.pale = true;
        } else if (c == ')') {
            if (!cur.pale || cur.emoji.empty()) return false;
            flush();
        } else if (c != ' ') {
            cur.emoji.push_back(c);
        }
    }
    if (cur.pale) return false;
    // Text after the last parenthesis has no closing mark, so it is added here.
    flush();
    return full;
}

// Takes values like "DejaVu Sans, 0, 10". The output is written only after all three parts have
// passed, so a failure leaves it unchanged.
bool ParseFont(const std::string& value, FontSource& out) {
    auto parts = Split(value, ',');
    long long charset = 0, size = 0;
    if (parts.size() != 3 || parts[0].empty() || !ParseNumber(parts[1], 0, 255, charset) ||
        !ParseNumber(parts[2], 1, 200, size))
        return false;
    out.face = parts[0];
    out.charset = static_cast<std::uint8_t>(charset);
    out.size = static_cast<std::int32_t>(size);
    return true;
}

int Content::IndexOfLanguage(std::int32_t id) const {
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].id == id) return static_cast<int>(i);
    return -1;
}

const Language* Content::LanguageOfCode(const std::string& code) const {
    for (const auto& l : languages)
        if (l.code == code) return &l;
    return nullptr;
}

const Language& Content::Native() const {
    // The native id has to be in the list, because an index of -1 would reach outside it.
    // ReadContent checks this before it goes on.
    return languages[static_cast<std::size_t>(IndexOfLanguage(nativeId))];
}

std::vector<const Language*> Content::Learned() const {
    const auto& learns = Native().learns;
    std::vector<const Language*> out;
    // The result follows the order of the language list, by id, and not the order in which
    // "learns" names them. The pointers are valid as long as that list is not changed.
    for (const auto& l : languages)
        if (std::find(learns.begin(), learns.end(), l.code) != learns.end()) out.push_back(&l);
    return out;
}

std::vector<const Language*> Content::InTree() const {
    std::vector<const Language*> out = Learned();
    // The native language cannot be in the list already, since ReadLanguages refuses a language
    // that names itself. It is added at the end, so the sort has to restore the order by id.
    out.push_back(&Native());
    std::sort(out.begin(), out.end(), [](const Language* a, const Language* b) { return a->id < b->id; });
    return out;
}

std::string Encoded(const std::string& utf8, const Language& lng) {
    std::string out;
    // The result is ignored: texts that reach this point are expected to have passed the check for
    // this language's code page.
    EncodeCodePage(utf8, lng.codePage, out);
    return out;
}

bool ReadLanguages(const std::string& srcDir, std::vector<Language>& out, std::string& error) {
    out.clear();
    for (const auto& path : SourcesIn(srcDir + "/languages", "*.txt")) {
        Language lng;
        if (!ReadLanguage(path, lng, error)) return false;
        // Comparing each new language with those already accepted is enough to make every id and
        // code unique.
        for (const auto& other : out) {
            if (other.id == lng.id) {
                error =
                    lng.where + ": language id " + std::to_string(lng.id) + " is also that of " + other.where;
                return false;
            }
            if (other.code == lng.code) {
                error = lng.where + ": the code \"" + lng.code + "\" is also that of " + other.where;
                return false;
            }
        }
        out.push_back(std::move(lng));
    }
    // Theme columns and texts refer to languages by their index in this list, so the order has to
    // be final before any theme is read. The "learns" codes are checked only now, too, because
    // they may name a language whose file came later.
    std::sort(out.begin(), out.end(), [](const Language& a, const Language& b) { return a.id < b.id; });
    // What a speaker of each language learns: other languages of the sources,
    // each once.
    for (const auto& lng : out) {
        std::set<std::string> seen;
        for (const auto& code : lng.learns) {
            auto it = std::find_if(out.begin(), out.end(), [&](const Language& l) { return l.code == code; });
            if (it == out.end()) {
                error = lng.learnsWhere + ": no language has the code \"" + code + "\"";
                return false;
            }
            if (code == lng.code) {
                error = lng.learnsWhere + ": a language is not learned by its own speakers";
                return false;
            }
            if (!seen.insert(code).second) {
                error = lng.learnsWhere + ": \"" + code + "\" is named twice";
                return false;
            }
        }
    }
    return true;
}

bool ReadContent(const std::string& srcDir, std::int32_t nativeId, Content& out, std::string& error) {
    out = Content{};
    out.nativeId = nativeId;

    if (!ReadLanguages(srcDir, out.languages, error)) return false;
    const int nativeIndex = out.IndexOfLanguage(nativeId);
    if (nativeIndex < 0) {
        error = srcDir + "/languages: no language has the native id " + std::to_string(nativeId);
        return false;
    }
    if (out.languages[static_cast<std::size_t>(nativeIndex)].learns.empty()) {
        const Language& native = out.languages[static_cast<std::size_t>(nativeIndex)];
        error = native.where + ": \"learns\" must name the languages a speaker of " + native.code +
                " learns, for it to be the native language";
        return false;
    }

    for (const auto& path : SourcesIn(srcDir + "/themes", "*.txt")) {
        Theme theme;
        theme.file = path;
        // The reader holds references to the content, the theme and the error text, so it is made
        // anew for each file and lives no longer than the theme it fills.
        ThemeReader reader{out, theme, error, {}, path};
        if (!reader.Read()) return false;
        for (const auto& other : out.themes)
            if (other.id == theme.id) {
                error = path + ": theme id " + std::to_string(theme.id) + " is also that of " + other.file;
                return false;
            }
        out.themes.push_back(std::move(theme));
    }
    std::sort(out.themes.begin(), out.themes.end(),
              [](const Theme& a, const Theme& b) { return a.id < b.id; });
    if (out.themes.empty()) {
        error = srcDir + "/themes: no theme";
        return false;
    }

    // The grammar notes: each theme with the flag has one for every language
    // that each native language learns, and no note lies about for a theme
    // without it. The notes of this tree's native language are kept.
    std::set<std::string> used;
    // Goes through all native languages and not just the one of this tree, so a missing or faulty
    // note is found whichever tree is built.
    for (const auto& native : out.languages) {
        if (native.learns.empty()) continue;
        for (auto& theme : out.themes) {
            if (!(theme.flags & kThemeGrammar)) continue;
            for (const auto& code : native.learns) {
                // The pointer is never null, as ReadLanguages has matched every learned code with
                // a language.
                const Language& learned = *out.LanguageOfCode(code);
                char name[32];
                // The id is padded to four digits: the note on theme 7 for a German speaker who
                // learns French is grammar/de/0007-fr.txt, if the codes are de and fr.
                std::snprintf(name, sizeof name, "/%04u-", theme.id);
                std::string path = srcDir + "/grammar/" + native.code + name + code + ".txt";
                if (!lexorin::os::FileExists(path)) {
                    error = theme.file + ": the grammar flag is set, but " + path + " is missing";
                    return false;
                }
                std::string note;
                if (!ReadGrammar(path, native, learned, note, error)) return false;
                // Notes of other native languages have been checked by now and are dropped.
                if (native.id == nativeId) theme.grammar[learned.id] = std::move(note);
                used.insert(path);
            }
        }
    }
    const std::string grammarDir = srcDir + "/grammar";
    // Collects the files in the grammar folder and one level below. The paths are put together in
    // the same form as those in the used set, because the comparison is by plain text. A file
    // directly in the grammar folder can never match and is reported.
    std::vector<std::string> notes = SourcesIn(grammarDir, "*");
    for (const auto& folder : lexorin::os::ListDir(grammarDir, "*", true))
        for (const auto& path : SourcesIn(grammarDir + "/" + folder, "*")) notes.push_back(path);
    for (const auto& path : notes)
        if (!used.count(path)) {
            error = path +
                    ": belongs to no theme with the grammar flag and no native and learned language of those "
                    "codes (grammar/<native code>/<theme id>-<learned code>.txt)";
            return false;
        }

    // The UI fonts show the UI texts, which are in the native language's
    // code page.
    SourceFile fonts;
    if (!ReadSource(srcDir + "/ui/AppFonts.txt", fonts, error)) return false;
    // An unknown key is reported with its line before the two fonts are parsed, so a misspelt name
    // gets the more exact message.
    for (const auto& l : fonts.lines)
        if (l.key != "font1" && l.key != "font2") {
            error = fonts.path + ":" + std::to_string(l.line) + ": unknown key \"" + l.key +
                    "\" (font1, font2; the text set is the native language's)";
            return false;
        }
    if (!ParseFont(fonts.Get("font1"), out.uiFont1) || !ParseFont(fonts.Get("font2"), out.uiFont2)) {
        error = fonts.path + ": \"font1\" and \"font2\" must be \"face, character set, size\"";
        return false;
    }
    // Compares code pages and not character sets, so a font with another character set is accepted
    // if it leads to the same page.
    for (const FontSource* f : {&out.uiFont1, &out.uiFont2})
        if (CodePageOfCharset(f->charset) != out.Native().codePage) {
            error = fonts.path + ": the UI fonts need the code page of " + out.Native().code + " (" +
                    std::to_string(out.Native().codePage) + ")";
            return false;
        }
    return true;
}

}  // namespace datatree
