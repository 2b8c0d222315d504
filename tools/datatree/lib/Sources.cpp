/*
 * Reads "key = value" files into numbered lines that keep their order and any repeated keys.
 * ReadSource trims and splits each line, then resolves the escapes in its value; Get looks up by
 * key.
 */
#include "lib/Sources.h"

#include <fstream>

namespace datatree {

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

namespace {

std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            // An unknown escape stands for the character itself, so two backslashes give one. A
            // lone backslash at the end is kept.
            out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

}  // namespace

std::string SourceFile::Get(const std::string& key, const std::string& fallback) const {
    for (const auto& l : lines)
        if (l.key == key) return l.value;
    return fallback;
}

bool ReadSource(const std::string& path, SourceFile& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    out.path = path;
    out.lines.clear();
    std::string raw;
    // Skipped lines count too, so n matches the line an editor shows.
    for (int n = 1; std::getline(in, raw); ++n) {
        std::string t = Trim(raw);
        if (t.empty() || t[0] == '#') continue;
        auto eq = t.find('=');
        if (eq == std::string::npos) {
            error = path + ":" + std::to_string(n) + ": expected \"key = value\"";
            return false;
        }
        // Only the first "=" splits, so "a = b=c" has the value "b=c". Trimming comes before
        // unescaping, so a "\n" written at the end of a value survives.
        out.lines.push_back({n, Trim(t.substr(0, eq)), Unescape(Trim(t.substr(eq + 1)))});
    }
    return true;
}

}  // namespace datatree
