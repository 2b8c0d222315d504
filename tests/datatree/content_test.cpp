// The readable sources: the installed content keeps its rules, and every
// fault of a source is reported with its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "DataTreeFixture.h"
#include "lib/Build.h"
#include "lib/CodePage.h"
#include "lib/Content.h"
#include "lib/ContentFiles.h"
#include "lib/TextSets.h"
#include "support/TempTree.h"

namespace {

using datatree::Content;
using datatree::ReadContent;
using testsupport::TempDir;
using testsupport::WriteRaw;

bool StartsWithAny(const std::string& s, std::initializer_list<const char*> prefixes) {
    // With a start position of 0, rfind can only match at the very beginning, so a prefix further
    // inside the text does not count.
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return s.rfind(p, 0) == 0; });
}

// A learner sees a noun with its article: in a theme of nouns every word of
// every language carries one, in a theme of adjectives or numbers none does.
bool HasArticle(const std::string& code, const std::string& text) {
    // The blank belongs to the prefix: "the bread" has an article, "theatre" has none. Only the
    // French "l'" goes without a blank, as it is joined to its noun.
    if (code == "en") return StartsWithAny(text, {"the "});
    if (code == "de") return StartsWithAny(text, {"der ", "die ", "das "});
    if (code == "fr") return StartsWithAny(text, {"le ", "la ", "les ", "l'"});
    if (code == "es") return StartsWithAny(text, {"el ", "la ", "los ", "las "});
    // A language without a list here counts as having no articles. Its themes then pass the
    // all-or-none check below with a count of 0, so a new language needs its own line to be
    // checked at all.
    return false;
}

// French sets ? ! : ; apart with a space that never breaks the line
// (U+00A0); the other languages put them straight after the word, and Spanish
// opens every question and exclamation with its inverted mark.
std::string PunctuationFault(const std::string& code, const std::string& text) {
    // The space is two bytes in UTF-8, so the text must be UTF-8 and the comparison below looks
    // back two bytes, not one.
    const std::string nbsp = "\xC2\xA0";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '?' && c != '!' && c != ':' && c != ';') continue;
        // The bounds come first because i is unsigned: at the start of a text, i - 2 would wrap
        // round to a huge position and compare would throw.
        const bool afterNbsp = i >= 2 && text.compare(i - 2, 2, nbsp) == 0;
        const bool afterSpace = i >= 1 && text[i - 1] == ' ';
        // French needs exactly U+00A0 before the mark, so both "chats ?" with a plain blank and a
        // mark straight after the letter are faults.
        if (code == "fr" && !afterNbsp) return std::string("no no-break space before \"") + c + "\"";
        if (code != "fr" && (afterNbsp || afterSpace)) return std::string("a space before \"") + c + "\"";
    }
    // Only the numbers of opening and closing marks are compared, not their places. "Hola, ¿qué
    // tal?" has one of each and passes, though the opening mark is in mid-sentence; "Qué tal?" has
    // 0 against 1 and fails.
    if (code == "es") {
        auto count = [&](const std::string& s) {
            std::size_t n = 0;
            // Searching bytes is enough here: an ASCII mark never occurs inside a longer UTF-8
            // character.
            for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
            return n;
        };
        if (count("?") != count("\xC2\xBF") || count("!") != count("\xC2\xA1"))
            return "a question or exclamation without its opening mark";
    }
    // The empty string means no fault, which is what the tests compare with.
    return "";
}

TEST(DataSources, EveryTextIsPunctuatedAsItsLanguageWantsIt) {
    // The checker is tried on known texts first, good ones here and bad ones below. Otherwise one
    // that found nothing at all would let the whole content pass.
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "Tu aimes les chats\xC2\xA0?"},
        {"fr", "Prochain arr\xC3\xAAt\xC2\xA0: Lyon."},
        {"es", "\xC2\xBFQu\xC3\xA9 tal?"},
        {"es", "Hola, \xC2\xBFqu\xC3\xA9 tal?"},
        {"de", "Wie geht's?"},
        {"en", "Hello!"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(PunctuationFault(code, text), "") << code << ": " << text;
    // These cover each way to fail: French with a plain blank or with nothing before the mark,
    // another language with a plain or a no-break space, and Spanish without its opening mark.
    const std::pair<const char*, const char*> faults[] = {
        {"fr", "Tu aimes les chats ?"}, {"fr", "Bon app\xC3\xA9tit!"}, {"en", "Hello !"},
        {"de", "Hallo\xC2\xA0!"},       {"es", "Qu\xC3\xA9 tal?"},
    };
    for (const auto& [code, text] : faults)
        EXPECT_NE(PunctuationFault(code, text), "") << code << ": " << text;

    datatree::Sources sources;
    std::string error;
    // One read is enough for the four languages, since the themes hold their texts in all of them
    // whichever is native.
    ASSERT_TRUE(datatree::ReadSources(LEXORIN_DATA_SOURCES, "en", sources, error)) << error;
    const Content& c = sources.content;
    for (const auto& t : c.themes)
        for (std::size_t k = 0; k < c.languages.size(); ++k) {
            // names and texts are in the order of c.languages, not of the columns in the theme's
            // file, so the same k picks the code and its text.
            const std::string& code = c.languages[k].code;
            EXPECT_EQ(PunctuationFault(code, t.names[k]), "") << t.file << ": " << t.names[k];
            for (const auto* list : {&t.words, &t.sentences})
                for (const auto& item : *list)
                    EXPECT_EQ(PunctuationFault(code, item.texts[k]), "")
                        << item.where << ": " << item.texts[k];
        }
    // The UI texts of every native language, too.
    ASSERT_EQ(sources.texts.size(), 4u);
    // The map is keyed by language id, which is not a place in c.languages, so the id is turned
    // into an index before the code is looked up.
    for (const auto& [id, set] : sources.texts) {
        const std::string& code = c.languages[static_cast<std::size_t>(c.IndexOfLanguage(id))].code;
        // The check takes the UTF-8 form because PunctuationFault looks for the two bytes of
        // U+00A0. In code page 1252 it is the single byte A0, and correct French would be
        // reported.
        for (const auto& [textId, text] : set.utf8)
            EXPECT_EQ(PunctuationFault(code, text), "")
                << set.path << ":" << set.lines.at(textId) << ": " << text;
    }
}

// The users' marks, recordings and results name items by theme and id, so an
// id once shipped keeps its meaning: the item is still there with its English
// text, or it was dropped and its id stays unused. Every item is on the list,
// so that a new one is checked from then on.
TEST(DataSources, ShippedItemsKeepTheirIds) {
    Content c;
    std::string error;
    ASSERT_TRUE(ReadContent(LEXORIN_DATA_SOURCES, 1, c, error)) << error;
    // The list lies beside this source file and is found through the path the compiler was given,
    // so the test needs the source folder when it runs.
    const std::string here = __FILE__;
    const std::string list = here.substr(0, here.rfind('/')) + "/released-items.txt";
    std::ifstream in(list);
    ASSERT_TRUE(in) << list;
    std::set<std::string> listed;
    // The kind stands between the two numbers and keeps the keys apart: word 2 of theme 1 is
    // "1w2", sentence 2 is "1s2". Words and sentences of one theme may therefore share an id.
    auto keyOf = [](unsigned theme, char kind, unsigned id) {
        return std::to_string(theme) + kind + std::to_string(id);
    };
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(list + ":" + std::to_string(n));
        unsigned themeId = 0, itemId = 0;
        char kind = 0;
        int used = 0;
        // %n stores how many characters were read and is not counted in the result, hence 3. The
        // blank before it skips the gap, so for "1 w 2 the bread" used is 6 and the text starts at
        // "the".
        ASSERT_EQ(std::sscanf(line.c_str(), "%u %c %u %n", &themeId, &kind, &itemId, &used), 3);
        ASSERT_TRUE(kind == 'w' || kind == 's');
        // insert reports false in second when the key was already there.
        EXPECT_TRUE(listed.insert(keyOf(themeId, kind, itemId)).second) << "listed twice";
        const std::string english = line.substr(static_cast<std::size_t>(used));
        auto theme = std::find_if(c.themes.begin(), c.themes.end(),
                                  [&](const datatree::Theme& t) { return t.id == themeId; });
        // The theme is required before a dropped item is told apart, so a theme must stay in the
        // content even if the list only has dropped ids for it.
        ASSERT_NE(theme, c.themes.end());
        const auto& items = kind == 'w' ? theme->words : theme->sentences;
        auto item =
            std::find_if(items.begin(), items.end(), [&](const datatree::Item& i) { return i.id == itemId; });
        // A text of "-" marks a dropped id, which no item may take again.
        if (english == "-") {
            // The message reads *item, which is fine although the expected value is end(): it is
            // only evaluated when the check fails, and then item points to a real one.
            EXPECT_EQ(item, items.end()) << "a dropped id was given to \"" << item->texts[0] << "\"";
        } else {
            // This must be an ASSERT, as the next check reads through item.
            ASSERT_NE(item, items.end()) << english;
            // texts[0] is the English text because en is the first language, an order the next
            // test checks.
            EXPECT_EQ(item->texts[0], english);
        }
    }
    // The first release alone had 421.
    EXPECT_GE(listed.size(), 421u);
    // The loop above goes from the list to the content, this one from the content to the list.
    // Together they catch a lost or changed item as well as a new one that was not entered.
    for (const auto& t : c.themes)
        for (char kind : {'w', 's'})
            for (const auto& item : kind == 'w' ? t.words : t.sentences)
                EXPECT_TRUE(listed.count(keyOf(t.id, kind, item.id))) << item.where << " is not on " << list;
}

// The content as each native language's tree has it: the other three to
// learn, every theme with its names in all four, and the grammar notes
// written for that native language's speakers.
TEST(DataSources, TheInstalledContentReadsAndKeepsItsRules) {
    for (const char* native : {"en", "de", "fr", "es"}) {
        SCOPED_TRACE(native);
        datatree::Sources sources;
        std::string error;
        ASSERT_TRUE(datatree::ReadSources(LEXORIN_DATA_SOURCES, native, sources, error)) << error;
        const Content& c = sources.content;

        std::vector<std::string> codes;
        for (const auto& l : c.languages) codes.push_back(l.code);
        // The order matters, not just the set: the check of shipped items takes index 0 for
        // English.
        EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es"}));
        EXPECT_EQ(c.Native().code, native);
        EXPECT_EQ(c.Learned().size(), 3u);
        EXPECT_EQ(c.InTree().size(), 4u);
        // AppCfg.txt may not name a text set, so the id has to follow from the native language
        // that was asked for.
        EXPECT_EQ(sources.cfg.GetTextSetId(), c.Native().id);
        for (const auto& l : c.languages) {
            EXPECT_EQ(l.screenFont.face, "DejaVu Sans");
            EXPECT_EQ(l.codePage, 1252);
        }

        // These are counted anew for each native language and compared with their limits after the
        // theme loop.
        int wordThemes = 0, phraseThemes = 0, grammarThemes = 0, sorted = 0, phraseGrammar = 0;
        for (const auto& t : c.themes) {
            SCOPED_TRACE(t.file);
            EXPECT_TRUE(t.flags & datatree::kThemeList);
            EXPECT_TRUE(t.flags & datatree::kThemeTeach);
            sorted += (t.flags & datatree::kThemeSorted) ? 1 : 0;
            // Type 0 is a theme of words that also has sentences; the others are phrase themes,
            // which have sentences only.
            if (t.Type() == 0) {
                ++wordThemes;
                EXPECT_GE(t.words.size(), 16u);
                EXPECT_LE(t.words.size(), 24u);
                EXPECT_GE(t.sentences.size(), 8u);
                EXPECT_LE(t.sentences.size(), 12u);
                for (std::size_t k = 0; k < c.languages.size(); ++k) {
                    // Counted for each language on its own, since a theme is all or nothing: with
                    // 20 words, 0 or 20 articles pass and 19 fail, which points to one forgotten
                    // article.
                    auto with = std::count_if(t.words.begin(), t.words.end(), [&](const datatree::Item& w) {
                        return HasArticle(c.languages[k].code, w.texts[k]);
                    });
                    EXPECT_TRUE(with == 0 || with == static_cast<long>(t.words.size()))
                        << c.languages[k].code << ": " << with << " of " << t.words.size()
                        << " words with an article";
                }
            } else {
                ++phraseThemes;
                EXPECT_TRUE(t.words.empty());
                EXPECT_GE(t.sentences.size(), 10u);
                EXPECT_LE(t.sentences.size(), 16u);
            }
            if (t.flags & datatree::kThemeGrammar) {
                ++grammarThemes;
                phraseGrammar += t.Type() == 1 ? 1 : 0;
                // One note for each language other than the native one, so 3 with four languages.
                EXPECT_EQ(t.grammar.size(), c.languages.size() - 1);
            }
            for (const auto& w : t.words) EXPECT_FALSE(w.emoji.empty()) << w.where;
        }
        EXPECT_GE(wordThemes, 24);
        EXPECT_GE(phraseThemes, 8);
        EXPECT_GE(grammarThemes, 2);
        // At least half of the phrase themes need grammar notes. Multiplying avoids the rounding
        // of a division: of 9 themes, 4 with notes give 8 and fail, while 9 / 2 would have let
        // them pass.
        EXPECT_GE(2 * phraseGrammar, phraseThemes);
        EXPECT_GT(sorted, 0);
        // Sorted and unsorted themes must both occur, so that neither kind drops out of the
        // content.
        EXPECT_LT(sorted, static_cast<int>(c.themes.size()));
    }
}

TEST(DataSources, TheFixtureReadsWithColumnsInAnyOrder) {
    TempDir dir;
    datatreetest::WriteFixture(dir);
    Content c;
    std::string error;
    // ReadContent takes the native language by its id, here 1 for English, where ReadSources takes
    // its code.
    ASSERT_TRUE(ReadContent(dir.Path(), 1, c, error)) << error;
    ASSERT_EQ(c.themes.size(), 2u);
    const auto& greetings = c.themes[1];
    EXPECT_EQ(greetings.id, 1000u);
    // The file gives the German name first; the names come out in the order of the languages,
    // English at 0.
    EXPECT_EQ(greetings.names[0], "Greetings");
    EXPECT_EQ(greetings.names[1], "Grüße");
    ASSERT_EQ(greetings.sentences.size(), 2u);
    // Sentences keep the order of the file, so id 2 stays ahead of id 1.
    EXPECT_EQ(greetings.sentences[0].id, 2u);
    EXPECT_EQ(greetings.sentences[0].texts[0], "Hello!");
    EXPECT_EQ(greetings.sentences[0].where, dir.Path() + "/themes/1000-greetings.txt:7");
    // The notes are keyed by the id of the learned language, 2 for German. The line break at the
    // end of the file is gone, those inside stay.
    EXPECT_EQ(greetings.grammar.at(2), "Greetings in German\n\nGuten Morgen! - in the morning");
    // The food theme sets sorted, list and teach, three flags that together make 7.
    EXPECT_EQ(c.themes[0].flags, 0x7u);
    EXPECT_EQ(c.uiFont2.size, 12);
}

// One row is one change to the fixture and the message it must cause. where and says are looked
// for as parts of the error, so a where without a line number also fits a message that has one.
struct Fault {
    // Also becomes the name of the test, so two names must still differ once everything but
    // letters and digits is an underscore.
    const char* name;
    const char* file;     // below the source folder
    const char* content;  // replaces the fixture's file; nullptr removes it
    const char* where;    // the place the message names, below the folder
    const char* says;
};

const Fault kFaults[] = {
    {"text outside the code page", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food | Essen\n"
     "[words]\n"
     "1 | 🧀 | the cheese | der Käse\n"
     "2 | 🍞 | the bread | das Brøt\n"
     "3 | 🥚 | the egg | das Ei ł\n",
     "themes/0001-food.txt:9", "\"ł\" in the de text"},
    {"Polish letter in a theme name", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food | Jedzenie łatwe\n"
     "[words]\n"
     "1 | 🧀 | a | b\n",
     "themes/0001-food.txt:5", "cannot be written in code page 1252"},
    {"theme without its German name", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food | \n"
     "[words]\n"
     "1 | 🧀 | the cheese | der Käse\n",
     "themes/0001-food.txt:5", "the de text is empty"},
    {"theme with one name for two languages", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food\n",
     "themes/0001-food.txt:5", "expected 2 names"},
    {"same picture twice", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food | Essen\n"
     "[words]\n"
     "1 | 🧀 | the cheese | der Käse\n"
     "2 | 🧀 | the gouda | der Gouda\n",
     "themes/0001-food.txt:8", "also the picture of"},
    {"pale part not closed", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Family | Familie\n"
     "[words]\n"
     "1 | 👦(👫 | the son | der Sohn\n",
     "themes/0001-food.txt:7", "closed parentheses"},
    {"picture of pale parts only", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Family | Familie\n"
     "[words]\n"
     "1 | (👫) | the parents | die Eltern\n",
     "themes/0001-food.txt:7", "needs emoji in full"},
    {"a column short", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food | Essen\n"
     "[words]\n"
     "1 | 🧀 | the cheese\n",
     "themes/0001-food.txt:7", "expected id | emoji | 2 texts"},
    {"word without emoji", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food | Essen\n"
     "[words]\n"
     "1 |  | the cheese | der Käse\n",
     "themes/0001-food.txt:7", "needs an emoji"},
    {"item id twice", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food | Essen\n"
     "[sentences]\n"
     "1 | a. | b.\n"
     "\n"
     "1 | c. | d.\n",
     "themes/0001-food.txt:9", "item id 1 is used twice"},
    {"same learned text twice", "themes/0001-food.txt",
     "id = 1\n"
     "flags = list\n"
     "picture = 🍴\n"
     "columns = en de\n"
     "name = Food | Essen\n"
     "[words]\n"
     "1 | 🧀 | cheese | Käse\n"
     "2 | 🍞 | cheese too | Käse\n",
     "themes/0001-food.txt:8", "\"Käse\" is also the text of"},
    {"words in a phrase theme", "themes/1000-greetings.txt",
     "id = 1000\n"
     "flags = list\n"
     "picture = 👋\n"
     "columns = en de\n"
     "name = G | G\n"
     "[words]\n"
     "1 | 👋 | hello | hallo\n",
     "themes/1000-greetings.txt:7", "sentences only"},
    {"unknown language column", "themes/0001-food.txt", "id = 1\ncolumns = en xx\n", "themes/0001-food.txt:2",
     "no language has the code \"xx\""},
    {"unknown flag", "themes/0001-food.txt", "id = 1\nflags = list sortd\n", "themes/0001-food.txt:2",
     "unknown flag \"sortd\""},
    {"grammar flag without its note", "grammar/en/1000-de.txt", nullptr, "themes/1000-greetings.txt",
     "grammar/en/1000-de.txt is missing"},
    {"grammar note outside the code page", "grammar/en/1000-de.txt", "Greetings\n\nCześć!\n",
     "grammar/en/1000-de.txt:3", "\"ś\" cannot be written"},
    {"grammar note of no theme", "grammar/en/0001-de.txt", "A note.\n", "grammar/en/0001-de.txt",
     "belongs to no theme with the grammar flag"},
    {"UI text without its translation", "ui/AppText-de.txt",
     "textset = 2\ncodepage = 1252\n0 = OK\n40 = Einträge: %d\n137 = Englisch\n", "ui/AppText.txt:6",
     "text 138 has no translation in"},
    {"translation of a text the reference lacks", "ui/AppText-de.txt",
     "textset = 2\ncodepage = 1252\n0 = OK\n40 = Einträge: %d\n137 = Englisch\n138 = Deutsch\n139 = "
     "Französisch\n",
     "ui/AppText-de.txt:7", "text 139 is none of"},
    {"UI text outside the code page", "ui/AppText-de.txt",
     "textset = 2\ncodepage = 1252\n0 = OK\n40 = Einträge: %d\n137 = Englisch\n138 = Deutsch ł\n",
     "ui/AppText-de.txt:6", "\"ł\" cannot be written in code page 1252"},
    {"translation without the number of its text", "ui/AppText-de.txt",
     "textset = 2\ncodepage = 1252\n0 = OK\n40 = Einträge\n137 = Englisch\n138 = Deutsch\n",
     "ui/AppText-de.txt:4", "needs the conversions of"},
    {"UI text given twice", "ui/AppText-de.txt",
     "textset = 2\ncodepage = 1252\n0 = OK\n0 = Gut\n40 = Einträge: %d\n137 = Englisch\n138 = Deutsch\n",
     "ui/AppText-de.txt:4", "text 0 is given twice"},
    {"UI texts of another text set", "ui/AppText-de.txt",
     "textset = 3\ncodepage = 1252\n0 = OK\n40 = Einträge: %d\n137 = Englisch\n138 = Deutsch\n",
     "ui/AppText-de.txt", "\"textset\" must be 2"},
    {"native language without its UI texts", "ui/AppText-de.txt", nullptr, "languages/de.txt:9",
     "a native language needs its UI texts"},
    {"learning an unknown language", "languages/de.txt",
     "id = 2\ncode = de\nname = Deutsch\nvoice = de\nflag = x\nscreenfont = DejaVu Sans, 0, 12\n"
     "printfont = DejaVu Sans, 0, 10\ntext1 = Deutsch\nlearns = en xx\n",
     "languages/de.txt:9", "no language has the code \"xx\""},
    {"grammar note of another native language missing", "grammar/de/1000-en.txt", nullptr,
     "themes/1000-greetings.txt", "grammar/de/1000-en.txt is missing"},
    {"text set in the configuration", "AppCfg.txt", "textset = 1\nlearned = 2\n", "AppCfg.txt:1",
     "unknown key \"textset\""},
    {"UI fonts of another code page", "ui/AppFonts.txt",
     "font1 = DejaVu Sans, 161, 10\nfont2 = DejaVu Sans, 0, 12\n", "ui/AppFonts.txt",
     "the UI fonts need the code page of en"},
    {"bad font", "languages/de.txt",
     "id = 2\n"
     "code = de\n"
     "name = Deutsch\n"
     "voice = de\n"
     "flag = x\n"
     "screenfont = DejaVu Sans, 12\n"
     "printfont = DejaVu Sans, 0, 10\n",
     "languages/de.txt:6", "expected \"face, character set, size\""},
};

TEST(Pictures, SplitIntoFullAndPaleParts) {
    using datatree::PicturePart;
    struct Case {
        const char* picture;
        bool ok;
        std::vector<PicturePart> parts;
    };
    // Parentheses make a part pale. Neighbouring emoji of one kind stay in one part, the parts
    // keep their order and a blank between them is dropped. Refused are a picture with no full
    // part, a parenthesis without its partner, nested or empty parentheses, and an empty text.
    const Case cases[] = {
        {"🐕", true, {{"🐕", false}}},
        {"1️⃣1️⃣", true, {{"1️⃣1️⃣", false}}},
        {"👦(👫)", true, {{"👦", false}, {"👫", true}}},
        {"👴👵 (🧒)", true, {{"👴👵", false}, {"🧒", true}}},
        {"(👴👵)👦", true, {{"👴👵", true}, {"👦", false}}},
        {"(👫)", false, {}},
        {"👦(👫", false, {}},
        {"👦)", false, {}},
        {"👦((👫))", false, {}},
        {"👦()", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<PicturePart> parts;
        EXPECT_EQ(datatree::SplitPicture(c.picture, parts), c.ok) << c.picture;
        // For a refused picture only the result counts; what is left in parts is not looked at.
        if (!c.ok) continue;
        // Sizes are compared with ASSERT, as the loop indexes both lists with one counter.
        ASSERT_EQ(parts.size(), c.parts.size()) << c.picture;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].emoji, c.parts[i].emoji) << c.picture;
            EXPECT_EQ(parts[i].pale, c.parts[i].pale) << c.picture;
        }
    }
}

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Fault.
// Without it a failure would show the bytes of the row instead of its name.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

class SourceFault : public ::testing::TestWithParam<Fault> {};

TEST_P(SourceFault, IsReportedWithFileAndLine) {
    const Fault& f = GetParam();
    // Each row gets a folder of its own, so one change never meets another.
    TempDir dir;
    datatreetest::WriteFixture(dir);
    if (f.content)
        WriteRaw(dir / f.file, f.content);
    else
        std::remove((dir / f.file).c_str());
    datatree::Sources sources;
    std::string error;
    // The native language is en in every row, yet several faults lie in German files: the sources
    // are checked as a whole, not just the part the native language needs.
    EXPECT_FALSE(datatree::ReadSources(dir.Path(), "en", sources, error));
    // The full path is expected, temporary folder included, so that the message leads straight to
    // the file.
    EXPECT_NE(error.find(dir / f.where), std::string::npos) << error;
    EXPECT_NE(error.find(f.says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(All, SourceFault, ::testing::ValuesIn(kFaults), [](const auto& param) {
    std::string n = param.param.name;
    // GoogleTest takes only letters, digits and underscores here, so "bad font" becomes bad_font.
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    std::replace_if(
        n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return n;
});

TEST(ContentFiles, PlanHoldsEveryFileWithItsTextsInTheCodePage) {
    TempDir dir;
    datatreetest::WriteFixture(dir);
    Content c;
    std::string error;
    ASSERT_TRUE(ReadContent(dir.Path(), 1, c, error)) << error;
    auto files = datatree::PlanContentFiles(c);

    ASSERT_EQ(files.languages.size(), 2u);
    EXPECT_EQ(files.languages[1].path, "Languages/0002/LngDsc.dat");
    EXPECT_EQ(files.languages[1].themes, (std::vector<std::uint32_t>{1, 1000}));

    // A set, because the order of the theme files is not the point here. The item files further
    // down are compared as a list, which fixes theirs.
    std::set<std::string> themePaths;
    for (const auto& t : files.themes) themePaths.insert(t.path);
    EXPECT_EQ(themePaths,
              (std::set<std::string>{
                  "Themes/0001/Languages/0001/ThemeDsc.dat", "Themes/0001/Languages/0002/ThemeDsc.dat",
                  "Themes/1000/Languages/0001/ThemeDsc.dat", "Themes/1000/Languages/0002/ThemeDsc.dat"}));
    // Index 1 is food in German: the languages of one theme follow each other before the next
    // theme begins.
    const auto& germanFood = files.themes[1];
    EXPECT_EQ(germanFood.lngId, 2);
    EXPECT_EQ(germanFood.words, 2u);
    EXPECT_EQ(germanFood.sentences, 1u);
    EXPECT_EQ(germanFood.flags, 0x7u);

    // The same ids in the same order in both languages; the text in 8 bits.
    std::vector<std::string> itemPaths;
    // Six files and not eight, since the greetings have no words and so get no WordsDsc.dat in
    // either language.
    for (const auto& f : files.items) itemPaths.push_back(f.path);
    EXPECT_EQ(
        itemPaths,
        (std::vector<std::string>{
            "Themes/0001/Languages/0001/WordsDsc.dat", "Themes/0001/Languages/0001/SentencesDsc.dat",
            "Themes/0001/Languages/0002/WordsDsc.dat", "Themes/0001/Languages/0002/SentencesDsc.dat",
            "Themes/1000/Languages/0001/SentencesDsc.dat", "Themes/1000/Languages/0002/SentencesDsc.dat"}));
    // Item file 2 holds the German words. The ä is the one byte E4 of code page 1252, not the two
    // bytes it has in the source.
    EXPECT_EQ(files.items[2].items[0].text, "der K\xE4se");
    EXPECT_EQ(files.items[4].items[0].id, 2u);
    EXPECT_EQ(files.items[5].items[0].id, 2u);

    // Only the note for the native language, English, is planned, though the fixture also has one
    // for German speakers.
    ASSERT_EQ(files.grammar.size(), 1u);
    // The folder is that of the native language, 0001, and the number in the file name is the
    // learned one, 0002.
    EXPECT_EQ(files.grammar[0].path, "Themes/1000/Languages/0001/Grammar0002Dsc.dat");
    EXPECT_EQ(files.grammar[0].learnedId, 2);
    // The literal is split before the e because e is a hex digit and would otherwise be read as
    // part of the escape \xDF.
    EXPECT_EQ(files.themes[3].name,
              "Gr\xFC\xDF"
              "e");
}

}  // namespace
