/*
 * Loads the UI texts of the reference and of the languages that can be native, and refuses the
 * whole collection at the first fault. ReadTextSet parses one file and encodes its texts, and
 * CheckTranslation compares a translation with the reference. ReadTextSets drives both: the
 * reference is read first because the other sets are measured against it, and the folder is
 * searched last for files that belong to no accepted set. Source line numbers are kept beside the
 * texts so that messages can point at them.
 */
#include "lib/TextSets.h"

#include <algorithm>

#include "lib/CodePage.h"
#include "lib/Content.h"
#include "lib/Sources.h"
#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

std::string At(const std::string& path, int line) {
    return path + ":" + std::to_string(line) + ": ";
}

// Nine digits at most keep stoul from overflowing even a 32-bit unsigned long, so it cannot throw.
// Signs and blanks are refused. With a maximum of 65535, "65536" returns false although out has
// been set.
bool ParseWhole(const std::string& s, unsigned long max, unsigned long& out) {
    if (s.empty() || s.size() > 9 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    out = std::stoul(s);
    return out <= max;
}

bool ReadTextSet(const std::string& path, TextSet& set, std::string& error) {
    SourceFile src;
    if (!ReadSource(path, src, error)) return false;
    set = TextSet{};
    set.path = path;
    // Tracked apart from the values, because the defaults in TextSet would hide a missing header
    // line.
    bool haveSet = false, havePage = false;
    for (const auto& l : src.lines) {
        unsigned long v = 0;
        if (l.key == "textset" || l.key == "codepage") {
            if (!ParseWhole(l.value, 65535, v)) {
                error = At(path, l.line) + "\"" + l.key + "\" must be a number";
                return false;
            }
            if (l.key == "textset") {
                set.languageId = static_cast<std::int32_t>(v);
                haveSet = true;
            } else {
                set.codePage = static_cast<int>(v);
                havePage = true;
            }
            continue;
        }
        if (!ParseWhole(l.key, 65535, v)) {
            error = At(path, l.line) + "\"" + l.key + "\" is not a text id";
            return false;
        }
        const auto id = static_cast<std::uint32_t>(v);
        // Compared as numbers, so "12" and "0012" are the same id and count as given twice.
        if (set.utf8.count(id)) {
            error = At(path, l.line) + "text " + l.key + " is given twice (also line " +
                    std::to_string(set.lines[id]) + ")";
            return false;
        }
        set.utf8[id] = l.value;
        set.lines[id] = l.line;
    }
    if (!haveSet || !havePage) {
        error = path + ": the header lines \"textset\" and \"codepage\" are needed";
        return false;
    }
    // Encoding waits until all lines are read, because "codepage" may stand below some of the
    // texts.
    for (const auto& [id, text] : set.utf8) {
        std::string encoded, bad;
        if (!EncodeCodePage(text, set.codePage, encoded, &bad)) {
            error = At(path, set.lines[id]) + "\"" + bad + "\" cannot be written in code page " +
                    std::to_string(set.codePage);
            return false;
        }
        set.encoded[id] = encoded;
    }
    return true;
}

// The printf conversions of a text in their order ("%d", "%s"); "%%" is none.
std::vector<std::string> Conversions(const std::string& text) {
    // Flags, width, precision and the "l" modifier stay part of the conversion: "%ld of %5.2f"
    // gives "%ld" and "%5.2f". A blank counts as a flag, so "5 % of" yields "% o"; a plain percent
    // sign has to be written "%%". A "%" with no conversion letter after it, as at the end of
    // "100%", yields nothing.
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::size_t j = i + 1;
        if (text[j] == '%') {
            i = j;
            continue;
        }
        while (j < text.size() && std::string("0123456789.-+ #l").find(text[j]) != std::string::npos) ++j;
        if (j < text.size()) out.push_back(text.substr(i, j - i + 1));
        i = j;
    }
    return out;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s.empty() ? "none" : s;
}

// Goes through the reference to find missing or unsuitable texts, then through the translation to
// find ids the reference lacks. Both maps are sorted, so each pass reports its lowest faulty id.
// The line lookups with at() cannot throw, since ReadTextSet records a line with each text.
bool CheckTranslation(const TextSet& ref, const TextSet& set, std::string& error) {
    for (const auto& [id, text] : ref.utf8) {
        auto it = set.utf8.find(id);
        if (it == set.utf8.end()) {
            error = At(ref.path, ref.lines.at(id)) + "text " + std::to_string(id) +
                    " has no translation in " + set.path;
            return false;
        }
        const std::string where = At(set.path, set.lines.at(id)) + "text " + std::to_string(id);
        // An empty translation is accepted only where the reference is empty too.
        if (it->second.empty() && !text.empty()) {
            error = where + " is empty";
            return false;
        }
        // The order counts as well as the kinds: printf takes its arguments by position, so "%s
        // %d" in place of "%d %s" would read a number as a string pointer.
        if (Conversions(it->second) != Conversions(text)) {
            error = where + " needs the conversions of " + ref.path + " (" + Joined(Conversions(text)) +
                    "), not " + Joined(Conversions(it->second));
            return false;
        }
        const bool centred = !text.empty() && text[0] == '|';
        if (centred != (!it->second.empty() && it->second[0] == '|')) {
            error = where + (centred ? " must" : " must not") + " start with \"|\" as in " + ref.path;
            return false;
        }
    }
    for (const auto& [id, text] : set.utf8)
        if (!ref.utf8.count(id)) {
            error = At(set.path, set.lines.at(id)) + "text " + std::to_string(id) + " is none of " + ref.path;
            return false;
        }
    return true;
}

}  // namespace

std::string TextSetPath(const std::string& srcDir, const Language& lng, bool reference) {
    return reference ? srcDir + kReferenceTexts : srcDir + "/ui/AppText-" + lng.code + ".txt";
}

bool ReadTextSets(const std::string& srcDir, const std::vector<Language>& languages,
                  std::map<std::int32_t, TextSet>& out, std::string& error) {
    // A failure later on can leave some sets in out, so the result is usable only when true is
    // returned.
    out.clear();
    TextSet ref;
    if (!ReadTextSet(srcDir + kReferenceTexts, ref, error)) return false;
    auto refLng = std::find_if(languages.begin(), languages.end(),
                               [&](const Language& l) { return l.id == ref.languageId; });
    if (refLng == languages.end()) {
        error = ref.path + ": text set " + std::to_string(ref.languageId) + " is the id of no language";
        return false;
    }
    for (const auto& lng : languages) {
        const bool reference = lng.id == ref.languageId;
        const std::string path = TextSetPath(srcDir, lng, reference);
        // A language that learns nothing cannot be native and must not have a texts file, or the
        // file would be ignored unnoticed. The reference is exempt: it is kept even if its
        // language learns nothing.
        if (lng.learns.empty()) {
            if (!reference && lexorin::os::FileExists(path)) {
                error = path + ": " + lng.code + " learns no language (\"learns\" in its source), so " +
                        "it has no UI texts of its own";
                return false;
            }
            if (!reference) continue;
        }
        TextSet set;
        if (reference) {
            set = ref;
        } else {
            if (!lexorin::os::FileExists(path)) {
                error = lng.learnsWhere + ": a native language needs its UI texts, " + path;
                return false;
            }
            if (!ReadTextSet(path, set, error)) return false;
            if (!CheckTranslation(ref, set, error)) return false;
        }
        // Catches a translation copied from another language with its header unchanged. For the
        // reference it holds by definition, as its language was chosen by this id.
        if (set.languageId != lng.id) {
            error = path + ": \"textset\" must be " + std::to_string(lng.id) + ", the id of " + lng.code;
            return false;
        }
        // The texts are already encoded in the set's own code page, so a different one in the
        // fonts would show wrong characters.
        if (set.codePage != lng.codePage) {
            error = path + ": \"codepage\" must be " + std::to_string(lng.codePage) +
                    ", that of the fonts of " + lng.code;
            return false;
        }
        out[lng.id] = std::move(set);
    }
    for (const auto& name : lexorin::os::ListDir(srcDir + "/ui", "AppText-*.txt", false)) {
        // Cuts the 8 characters of "AppText-" and the 4 of ".txt": "AppText-de.txt" has 14,
        // leaving 2, "de".
        const std::string code = name.substr(8, name.size() - 12);
        auto it = std::find_if(languages.begin(), languages.end(),
                               [&](const Language& l) { return l.code == code; });
        // Runs after the loop because out then holds the accepted languages. A file with the
        // reference language's own code is refused too, since that language's texts come from the
        // reference file.
        if (it == languages.end() || !out.count(it->id) || it->id == ref.languageId) {
            error = srcDir + "/ui/" + name + ": no native language has the code \"" + code + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace datatree
