// The UI texts the program uses, taken from its code, against the text sets
// of every native language: a text the program shows cannot be missing from
// one, and the program names its texts only through their ids, so that the
// list the code gives is the whole of them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/UiTextIds.h"
#include "lib/Build.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kIdsHeader = fs::path(LEXORIN_PROGRAM_SOURCES) / "base/UiTextIds.h";

// The texts in runs, spelt out: the theme types, the lines of the
// information box, and a name and a stem for each language of the sources.
const std::map<std::string, std::set<std::uint32_t>> RunsOf(const datatree::Content& c) {
    std::map<std::string, std::set<std::uint32_t>> runs;
    for (int t = 0; t < txt::kThemeTypeCount; ++t) runs["kThemeTypeNames"].insert(txt::ThemeTypeName(t));
    for (int k = 0; k < txt::kAboutLineCount; ++k) runs["kAboutLines"].insert(txt::AboutLine(k));
    for (const auto& l : c.languages) {
        runs["kLanguageNames"].insert(txt::LanguageName(l.id));
        runs["kThemeNameStems"].insert(txt::ThemeNameStem(l.id));
    }
    return runs;
}

// Every id the program can ask for, from the list of its ids.
std::map<std::uint32_t, std::string> ProgramTextIds(const datatree::Content& c) {
    const std::string header = ReadText(kIdsHeader);
    const auto runs = RunsOf(c);
    std::map<std::uint32_t, std::string> ids;
    const std::regex entry(R"(\n\s*(k\w+) = (\d+),)");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), entry); it != std::sregex_iterator();
         ++it) {
        const std::string name = (*it)[1];
        if (auto run = runs.find(name); run != runs.end()) {
            for (std::uint32_t id : run->second) ids.emplace(id, name);
        } else {
            ids.emplace(static_cast<std::uint32_t>(std::stoul((*it)[2])), name);
        }
    }
    return ids;
}

TEST(UiTexts, EveryTextTheProgramUsesIsInEveryTextSetAndNoOther) {
    datatree::Sources sources;
    std::string error;
    ASSERT_TRUE(datatree::ReadSources(LEXORIN_DATA_SOURCES, "en", sources, error)) << error;
    const auto ids = ProgramTextIds(sources.content);
    ASSERT_GT(ids.size(), 140u);
    // Every run is in the list, so the ones spelt out above are the program's.
    const std::string header = ReadText(kIdsHeader);
    for (const auto& [name, run] : RunsOf(sources.content))
        EXPECT_NE(header.find(" " + name + " = "), std::string::npos) << name;

    ASSERT_EQ(sources.texts.size(), 4u);
    for (const auto& [lngId, set] : sources.texts) {
        SCOPED_TRACE(set.path);
        for (const auto& [id, name] : ids) {
            auto it = set.utf8.find(id);
            ASSERT_NE(it, set.utf8.end()) << "text " << id << " (txt::" << name << ") is missing";
            EXPECT_FALSE(it->second.empty()) << "text " << id << " (txt::" << name << ") is empty";
        }
        // And no text lies about that the program never shows.
        for (const auto& [id, text] : set.utf8)
            EXPECT_TRUE(ids.count(id))
                << set.path << ":" << set.lines.at(id) << ": text " << id << " is shown nowhere";
    }
}

// The ways a text id could enter the program other than by its name: a
// number made into an id, a text looked up by a number, a dialog's own list
// of numbers. Each is a fault, named with its file and line.
TEST(UiTexts, TheProgramNamesEveryTextByItsId) {
    const fs::path src = LEXORIN_PROGRAM_SOURCES;
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.emplace_back(e.path(), ReadText(e.path()));
    }
    ASSERT_GT(files.size(), 100u);
    // The names declared as ids; a lookup may take one of them.
    std::set<std::string> idNames;
    const std::regex declared(R"(UiTextId\s+(\w+))");
    for (const auto& [path, text] : files)
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declared); it != std::sregex_iterator();
             ++it)
            idNames.insert((*it)[1]);

    const std::regex cast(R"(static_cast<\s*(txt::)?UiTextId\s*>|(txt::)?UiTextId\s*[({])");
    const std::regex lookup(R"(GetText\(([^()]*(\([^()]*\))?[^()]*)\))");
    const std::regex number(R"(\bTXT_\w+\s*=\s*\d)");
    const std::regex identifier(R"(\s*\w+\s*)");
    int lookups = 0;
    for (const auto& [path, text] : files) {
        const std::string rel = fs::relative(path, src).string();
        if (rel == "base/UiTextIds.h" || rel == "base/AppTextList.h") continue;
        std::istringstream in(text);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string where = rel + ":" + std::to_string(n) + ": ";
            EXPECT_FALSE(std::regex_search(line, cast)) << where << "a number made into a text id: " << line;
            EXPECT_FALSE(std::regex_search(line, number)) << where << "a text id by its number: " << line;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), lookup);
                 it != std::sregex_iterator(); ++it) {
                const std::string arg = (*it)[1];
                if (arg.empty()) continue;  // a CText's own text
                ++lookups;
                const bool named = arg.find("txt::") != std::string::npos ||
                                   (std::regex_match(arg, identifier) &&
                                    idNames.count(std::regex_replace(arg, std::regex(R"(\s)"), "")));
                EXPECT_TRUE(named) << where << "a UI text looked up by other than its id: " << line;
            }
        }
    }
    EXPECT_GT(lookups, 5);
}

// The texts of the platform (the help window) come from the code's tr() and
// go through Qt's translation files, one per native language other than
// English: each text the code shows is translated in each of them.
TEST(UiTexts, EveryTextOfThePlatformIsTranslatedForEveryNativeLanguage) {
    const fs::path src = LEXORIN_PROGRAM_SOURCES;
    std::set<std::string> shown;
    const std::regex call(R"re(\btr\(((\s*"([^"\\]|\\.)*")+)\s*[,)])re");
    const std::regex literal(R"re("(([^"\\]|\\.)*)")re");
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        const std::string text = ReadText(e.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
             ++it) {
            const std::string parts = (*it)[1];
            std::string joined;
            for (auto p = std::sregex_iterator(parts.begin(), parts.end(), literal);
                 p != std::sregex_iterator(); ++p)
                joined += (*p)[1];
            shown.insert(std::regex_replace(joined, std::regex(R"(\\")"), "\""));
        }
    }
    ASSERT_GT(shown.size(), 15u);

    const auto unescape = [](std::string s) {
        for (const auto& [entity, c] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
            for (std::size_t at; (at = s.find(entity)) != std::string::npos;)
                s.replace(at, strlen(entity), c);
        return s;
    };
    const std::regex message(
        R"re(<source>([^<]*)</source>\s*<translation( type="(unfinished|vanished|obsolete)")?>([^<]*)</translation>)re");
    for (const char* lng : {"de", "fr", "es"}) {
        const fs::path ts = src / "platform/translations" / (std::string("lexorin_") + lng + ".ts");
        SCOPED_TRACE(ts.string());
        const std::string text = ReadText(ts);
        ASSERT_FALSE(text.empty());
        std::map<std::string, std::string> translated;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), message); it != std::sregex_iterator();
             ++it)
            if (!(*it)[2].matched) translated[unescape((*it)[1])] = unescape((*it)[4]);
        for (const std::string& s : shown) {
            auto it = translated.find(s);
            ASSERT_NE(it, translated.end()) << "no translation of \"" << s << "\"";
            EXPECT_FALSE(it->second.empty()) << s;
        }
        for (const auto& [s, t] : translated)
            EXPECT_TRUE(shown.count(s)) << "\"" << s << "\" is shown nowhere";
    }
}

}  // namespace
