// The help file reader: the built Lexorin.chm, files that are missing, cut
// short, random or hostile, and the parsers of the map and the sitemaps.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "HelpPagesFixture.h"
#include "platform/HelpFile.h"
#include "support/TempTree.h"

using lexorin::CHelpFile;
using lexorin::HelpEntry;
using lexorin::HelpFileState;
namespace help = lexorin::help;

namespace {

#ifdef LEXORIN_HELP_FILE
const char* const kBuiltHelp = LEXORIN_HELP_FILE;
#else
// With null here, the tests that need the built file skip themselves, while those that make their
// own input still run.
const char* const kBuiltHelp = nullptr;
#endif

// This has to be a macro: GTEST_SKIP returns from the function it stands in, which must be the
// test itself. It goes first in a test, before BuiltHelp hands kBuiltHelp to Open.
#define REQUIRE_BUILT_HELP() \
    if (!kBuiltHelp) GTEST_SKIP() << "the build made no help file (chmcmd is not installed)"

const CHelpFile& BuiltHelp() {
    // One reader serves all the tests of the process. It is opened at the first call and handed
    // out as const, so no test can change it for the next.
    static CHelpFile file;
    if (file.State() == HelpFileState::Closed) file.Open(kBuiltHelp);
    return file;
}

// The help file of each native language, compiled into help/<code>/ of the
// build folder (the English one is BuiltHelp's).
const CHelpFile& HelpOf(const std::string& code) {
    static std::map<std::string, std::unique_ptr<CHelpFile>> files;
    // For a new code operator[] stores a null pointer, and that null is what marks the first use.
    auto& file = files[code];
    if (!file) {
        file = std::make_unique<CHelpFile>();
#ifdef LEXORIN_HELP_FOLDER
        // The code "en" takes this way too, so the English help is also read by a second reader,
        // apart from BuiltHelp's. Without the folder macro the reader stays unopened, and the
        // callers' check for the Open state fails.
        file->Open(std::string(LEXORIN_HELP_FOLDER) + "/" + code + "/Lexorin.chm");
#endif
    }
    return *file;
}

const char* const kNativeLanguages[] = {"en", "de", "fr", "es"};

std::string Bytes(const std::vector<unsigned char>& v) {
    return std::string(v.begin(), v.end());
}

// A /#IVB block: the byte count, then (id, offset) pairs.
std::string Ivb(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs, std::uint32_t declared) {
    // The declared count is written as given, so that a test can claim more or fewer bytes than
    // the pairs take, which is 8 each.
    std::vector<unsigned char> out;
    auto put = [&out](std::uint32_t v) {
        // Low byte first: 1001, or 0x3E9, becomes E9 03 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put(declared);
    for (auto [id, offset] : pairs) {
        put(id);
        put(offset);
    }
    return Bytes(out);
}

}  // namespace

TEST(HelpFile, EveryContextOfTheProgramOpensATitledPage) {
    REQUIRE_BUILT_HELP();
    const CHelpFile& file = BuiltHelp();
    ASSERT_EQ(file.State(), HelpFileState::Open);
    std::vector<std::uint32_t> ids;
    for (const CHelpPage& c : kHelpPages) {
        // The compiler names each page by the folder it was compiled in; the
        // reader finds the page inside the file all the same.
        EXPECT_EQ(file.TopicOfContext(c.context), c.topic) << c.context;
        ASSERT_NE(file.Find(c.topic), nullptr) << c.context;
        EXPECT_EQ(file.TopicTitle(c.topic), c.heading) << c.context;
        ids.push_back(c.context);
    }
    // The order counts here: kHelpPages has to list its pages in the order in which Contexts
    // returns their ids.
    EXPECT_EQ(file.Contexts(), ids);
    // An id without a page gives an empty topic, not the page of a neighbouring id.
    for (std::uint32_t unused : {0u, 1002u, 1007u, 1010u, 1013u})
        EXPECT_EQ(file.TopicOfContext(unused), "") << unused;
    EXPECT_EQ(file.DefaultTopic(), kHelpStartPage.topic);
    EXPECT_EQ(file.TopicTitle(file.DefaultTopic()), kHelpStartPage.heading);
    EXPECT_EQ(file.Title(), "Lexorin Help");
}

// The parameter is a language code; each TEST_P below runs once for every entry of
// kNativeLanguages.
class NativeHelp : public ::testing::TestWithParam<const char*> {};

TEST_P(NativeHelp, ContentsAndIndexLeadToPagesAndAnchorsOfTheFile) {
    REQUIRE_BUILT_HELP();
    const CHelpFile& file = HelpOf(GetParam());
    ASSERT_EQ(file.State(), HelpFileState::Open);
    ASSERT_FALSE(file.Contents().empty());
    ASSERT_GT(file.Index().size(), 40u);
    EXPECT_EQ(file.Contents().front().name, file.TopicTitle(file.DefaultTopic()));
    EXPECT_EQ(file.Contents().front().level, 0);
    std::set<std::string> topLevel;
    // Pointers let one loop check both lists. The address also tells them apart further down,
    // where only the contents add to topLevel.
    for (const auto* list : {&file.Contents(), &file.Index()}) {
        for (const HelpEntry& e : *list) {
            // The parser accepts a heading that leads nowhere, but the built help may not have
            // one.
            ASSERT_FALSE(e.local.empty()) << e.name;
            const std::string* page = file.Find(e.local);
            ASSERT_NE(page, nullptr) << e.name << " -> " << e.local;
            if (std::size_t hash = e.local.find('#'); hash != std::string::npos) {
                // Find gives the page whatever anchor follows the path, so the anchor has to be
                // looked for in the HTML: for "/mythemes.htm#editor" that is name="editor".
                EXPECT_NE(page->find("name=\"" + e.local.substr(hash + 1) + "\""), std::string::npos)
                    << e.local;
            }
            if (list == &file.Contents() && e.level == 0) topLevel.insert(e.local);
        }
    }
    // Every page of the map stands in the contents.
    for (std::uint32_t id : file.Contexts()) EXPECT_TRUE(topLevel.count(file.TopicOfContext(id))) << id;
}

TEST_P(NativeHelp, EveryLinkAndPictureOfThePagesIsInTheFile) {
    REQUIRE_BUILT_HELP();
    const CHelpFile& file = HelpOf(GetParam());
    ASSERT_EQ(file.State(), HelpFileState::Open);
    // The delimiter "re" is needed because the pattern itself holds a bracket followed by a quote,
    // which would end a plain raw string. Group 1 is the attribute, group 2 its target.
    const std::regex reference(R"re((href|src)="([^"]+)")re");
    int pages = 0, links = 0, pictures = 0;
    for (const HelpEntry& e : file.Contents()) {
        // Only top-level entries are read as pages; the count of 10 below relies on the nested
        // ones being passed over.
        if (e.level != 0) continue;
        const std::string& html = *file.Find(e.local);
        ++pages;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), reference);
             it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[2];
            // An anchor alone belongs to the page at hand: "#editor" in "/mythemes.htm" becomes
            // "/mythemes.htm#editor". Other targets are taken from the root of the file, so
            // "list.htm" becomes "/list.htm".
            const std::string path =
                target[0] == '#' ? e.local.substr(0, e.local.find('#')) + target : "/" + target;
            const std::string* object = file.Find(path);
            ASSERT_NE(object, nullptr) << e.local << ": " << target;
            if (std::size_t hash = path.find('#'); hash != std::string::npos) {
                EXPECT_NE(object->find("name=\"" + path.substr(hash + 1) + "\""), std::string::npos) << path;
            }
            ((*it)[1] == "src" ? pictures : links)++;
        }
    }
    EXPECT_EQ(pages, 10);
    // The lower bounds leave room for edits to the text, yet catch a pattern that no longer
    // matches anything.
    EXPECT_GT(links, 30);
    EXPECT_GT(pictures, 15);
}

// Another native language's help answers every request of the program with
// the page the English help gives, in its own words: the same map, the same
// contents in the same order, a title of its own on every page.
TEST_P(NativeHelp, KeepsTheMapAndTheContentsOfTheEnglishHelpInItsOwnWords) {
    REQUIRE_BUILT_HELP();
    const CHelpFile& english = BuiltHelp();
    const CHelpFile& file = HelpOf(GetParam());
    ASSERT_EQ(file.State(), HelpFileState::Open);
    EXPECT_EQ(file.Contexts(), english.Contexts());
    for (std::uint32_t id : english.Contexts())
        EXPECT_EQ(file.TopicOfContext(id), english.TopicOfContext(id)) << id;
    EXPECT_EQ(file.DefaultTopic(), english.DefaultTopic());
    ASSERT_EQ(file.Contents().size(), english.Contents().size());
    for (std::size_t i = 0; i < english.Contents().size(); ++i) {
        const HelpEntry& a = file.Contents()[i];
        const HelpEntry& b = english.Contents()[i];
        EXPECT_EQ(a.local, b.local);
        EXPECT_EQ(a.level, b.level);
        EXPECT_FALSE(a.name.empty()) << b.name;
        if (a.level == 0) {
            EXPECT_EQ(a.name, file.TopicTitle(a.local)) << a.local;
        }
    }
    // The index is held only to the same number of entries; its words and their order may differ.
    EXPECT_EQ(file.Index().size(), english.Index().size());
    // English is one of the parameters and would fail the checks below, which ask for texts unlike
    // the English ones.
    if (std::string(GetParam()) == "en") return;
    EXPECT_NE(file.Title(), english.Title());
    for (const HelpEntry& e : english.Contents()) {
        if (e.level != 0) continue;
        // An empty title would pass as different from the English one, so it is ruled out first.
        EXPECT_FALSE(file.TopicTitle(e.local).empty()) << e.local;
        EXPECT_NE(file.TopicTitle(e.local), english.TopicTitle(e.local)) << e.local;
    }
}

// The lambda makes the language code the last part of the test's name. GoogleTest accepts only
// letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(EachNativeLanguage, NativeHelp, ::testing::ValuesIn(kNativeLanguages),
                         [](const auto& p) { return std::string(p.param); });

TEST(HelpFile, MissingCutRandomAndHostileFilesAreReportedNotRead) {
    REQUIRE_BUILT_HELP();
    testsupport::TempDir dir;
    const std::string built = testsupport::ReadRaw(kBuiltHelp);
    // The cuts below need a file of some length: with fewer than 100 bytes, size() - 100 would
    // wrap round to a huge number.
    ASSERT_GT(built.size(), 10000u);
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(65536, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // The first bytes of a real file, then noise: the headers pass, nothing else.
    std::string headerThenNoise = built.substr(0, 512) + noise;

    struct Case {
        const char* name;
        std::string bytes;
        HelpFileState state;
    };
    std::vector<Case> cases = {
        {"empty", "", HelpFileState::Damaged},
        {"half", built.substr(0, built.size() / 2), HelpFileState::Damaged},
        {"cut at the end", built.substr(0, built.size() - 100), HelpFileState::Damaged},
        {"headers only", built.substr(0, 120), HelpFileState::Damaged},
        {"random", noise, HelpFileState::Damaged},
        {"header then noise", headerThenNoise, HelpFileState::Damaged},
        {"text", "<html><title>Not a help file</title></html>", HelpFileState::Damaged},
        {"whole", built, HelpFileState::Open},
    };
#ifdef LEXORIN_HELP_CORPUS
    // A file that makes chmlib divide by zero while it opens it.
    cases.push_back({"chmlib divides by zero",
                     testsupport::ReadRaw(std::string(LEXORIN_HELP_CORPUS) + "/chmlib-divides-by-zero"),
                     HelpFileState::Damaged});
#endif
    for (const Case& c : cases) {
        const std::string path = dir / "Lexorin.chm";
        testsupport::WriteRaw(path, c.bytes);
        // A new reader for each case keeps the results of one file from showing up in the next.
        CHelpFile file;
        EXPECT_EQ(file.Open(path), c.state) << c.name;
        if (c.state != HelpFileState::Open) {
            // A file that is not open must give no partial answers, even where some of its headers
            // could be read.
            EXPECT_TRUE(file.Contexts().empty()) << c.name;
            EXPECT_TRUE(file.Contents().empty()) << c.name;
            EXPECT_EQ(file.TopicOfContext(1001), "") << c.name;
        } else {
            // The untouched bytes, written to the same path, open. So the failures above come from
            // the content and not from the way the file was written.
            EXPECT_EQ(file.TopicOfContext(1001), "/search.htm");
        }
    }

    // One reader takes all three calls, so a failed Open must not spoil the next one.
    CHelpFile file;
    EXPECT_EQ(file.Open(dir / "none.chm"), HelpFileState::Missing);
    EXPECT_EQ(file.Open(dir / "none/deeper.chm"), HelpFileState::Missing);
    std::filesystem::create_directories(dir / "folder.chm");
    // A path that exists but is a folder counts as damaged, not as missing.
    EXPECT_EQ(file.Open(dir / "folder.chm"), HelpFileState::Damaged);
}

TEST(HelpFile, MapNamesAreFoundInsideTheFileByTheirTail) {
    // /#STRINGS starts with an empty name; each name ends with a zero, the
    // last one with the block.
    std::string strings(1, '\0');
    // Returns where the name starts, which is the value a map pair holds. The leading zero takes
    // offset 0, so a is 1; its name has 30 characters and a zero, so b is 32.
    auto add = [&strings](const std::string& name, bool terminated = true) {
        auto offset = static_cast<std::uint32_t>(strings.size());
        strings += name;
        if (terminated) strings += '\0';
        return offset;
    };
    const std::uint32_t a = add("/home/someone/build/help/a.htm");
    const std::uint32_t b = add("b.htm");
    const std::uint32_t c = add("C:\\work\\help\\Sub\\C.HTM#part");
    const std::uint32_t none = add("/elsewhere/none.htm");
    const std::uint32_t cut = add("unterminated.htm", false);
    // Offset 5000 lies past the end of the names, and id 10 comes twice with different pages.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs = {{10, a},    {11, b},   {12, c}, {13, none},
                                                                  {14, 5000}, {15, cut}, {10, b}};
    CHelpFile file;
    // Load takes the objects by path straight from memory, so this test needs no built help file.
    // The seven pairs declare 56 bytes.
    file.Load({{"/#IVB", Ivb(pairs, static_cast<std::uint32_t>(pairs.size() * 8))},
               {"/#STRINGS", strings},
               {"/a.htm", "<title>A</title>"},
               {"/b.htm", "<TITLE> B &amp;\n b </TITLE>"},
               {"/sub/c.htm", "<html>no title</html>"},
               {"/unterminated.htm", ""}});
    EXPECT_EQ(file.TopicOfContext(10), "/a.htm");  // the first pair of an id counts
    EXPECT_EQ(file.TopicOfContext(11), "/b.htm");
    // The folders of the build machine are dropped, backslashes and case do not matter, and the
    // anchor stays. The answer has the spelling of the object in the file, not that of the map.
    EXPECT_EQ(file.TopicOfContext(12), "/sub/c.htm#part");
    EXPECT_EQ(file.TopicOfContext(13), "");
    EXPECT_EQ(file.TopicOfContext(14), "");
    EXPECT_EQ(file.TopicOfContext(15), "/unterminated.htm");
    // Ids 13 and 14 lead to no page and are left out, and the repeated 10 is listed once.
    EXPECT_EQ(file.Contexts(), (std::vector<std::uint32_t>{10, 11, 12, 15}));
    // The lookup ignores case; in the title the entity is decoded, the line break becomes a space
    // and the ends are trimmed.
    EXPECT_EQ(file.TopicTitle("/B.HTM"), "B & b");
    EXPECT_EQ(file.TopicTitle("/sub/c.htm#part"), "");

    // A byte count larger than the block, and one that cuts a pair in half.
    EXPECT_EQ(help::ParseContextMap(Ivb({{1, a}, {2, b}}, 1000), strings).size(), 2u);
    // Twelve bytes hold one pair of 8 and the id of the second without its offset, so the second
    // is dropped. The 1000 declared above are cut to the 16 that are there.
    EXPECT_EQ(help::ParseContextMap(Ivb({{1, a}, {2, b}}, 12), strings).size(), 1u);
    // The literal ends at its first zero, which leaves a block of one byte, too short for the
    // four-byte count.
    EXPECT_TRUE(help::ParseContextMap("\x08\0\0", strings).empty());
    EXPECT_TRUE(help::ParseContextMap(Ivb({{1, 0}}, 8), strings).empty());  // an empty name
}

TEST(HelpFile, EndlessNamesAndMapsOfAHostileFileAreLookedUpQuickly) {
    // Names of nothing but slashes have a tail at every byte, and a map may
    // declare every pair its block holds; the lookups are bounded all the same.
    std::string strings(1, '\0');
    strings += std::string(200000, '/') + "a.htm";
    strings += '\0';
    // This name starts at 1 + 200000 + 5 + 1 = 200007, the offset given to the even ids below. No
    // zero follows it; the block ends it.
    strings += std::string(900, '/') + "a.htm";
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    // Odd ids point to the name of 200005 characters. Trying each of its tails for 25000 ids would
    // take about five billion lookups, which is what the limit on time rules out.
    for (std::uint32_t i = 0; i < 50000; ++i) pairs.push_back({i, i % 2 ? 1u : 200007u});
    std::string sitemap;
    for (int i = 0; i < 12000; ++i)
        sitemap +=
            "<OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"x\"><param name=\"Local\" value=\"" +
            std::string(100, '/') + "b.htm\"></OBJECT>";
    // The clock starts once the input is built, so only the reader and its Load are timed.
    const auto start = std::chrono::steady_clock::now();
    CHelpFile file;
    file.Load({{"/#IVB", Ivb(pairs, static_cast<std::uint32_t>(pairs.size() * 8))},
               {"/#STRINGS", strings},
               {"/a.hhc", sitemap},
               {"/a.htm", "<title>A</title>"}});
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(file.TopicOfContext(1), "");  // too long to be a page's name
    EXPECT_EQ(file.TopicOfContext(0), "");  // found only past the tails looked at
    EXPECT_LE(file.Contexts().size(), 4096u);
    // The sitemap has 12000 entries, so at least 2000 of them must not be kept.
    EXPECT_LE(file.Contents().size(), 10000u);
}

TEST(HelpFile, SitemapsKeepTheirOrderDepthAndText) {
    const std::string hhc =
        R"(<!-- <OBJECT type="text/sitemap"><param name="Name" value="in a comment"></OBJECT> -->
<OBJECT type="text/site properties"><param name="Name" value="not an entry"></OBJECT>
<UL>
 <LI><OBJECT type="text/sitemap"><param name="Name" value="Caf&eacute; &amp; &#233;t&#xE9; &lt;1&gt;">
     <param name="Local" value=".\dir\page.htm#a"></OBJECT>
 <UL>
  <li><object type='text/sitemap'><param value="Inner" name=name><param name="local" value="in.htm"></object>
  <li><object type="text/sitemap"><param name="Name" value="a > b"><param name="Local" value="gt.htm"></object>
 </UL>
 <LI><OBJECT type="text/sitemap"><param name="Local" value="nameless.htm"></OBJECT>
 <LI><OBJECT type="text/sitemap"><param name="Name" value="  Heading   only "></OBJECT>
</UL></UL></UL>
<LI><OBJECT type="text/sitemap"><param name="Name" value="Cut off)";
    std::vector<HelpEntry> entries = help::ParseSitemap(hhc);
    // Four of the eight objects count. The others stand in a comment, have another type, lack a
    // name or are cut off before they close.
    ASSERT_EQ(entries.size(), 4u);
    // The eacute entity stays as written, while the amp, lt and gt entities and both numeric forms
    // are decoded: decimal 233 and hex E9 are the same é, C3 A9 in UTF-8.
    EXPECT_EQ(entries[0].name, "Caf&eacute; & \xC3\xA9t\xC3\xA9 <1>");
    // ParseSitemap leaves the target as it was written; turning it into a path of the file is the
    // work of NormalisePath, checked below.
    EXPECT_EQ(entries[0].local, ".\\dir\\page.htm#a");
    EXPECT_EQ(entries[0].level, 0);
    EXPECT_EQ(entries[1].name, "Inner");
    EXPECT_EQ(entries[1].local, "in.htm");
    // The level is the number of open lists less one, so the outer list gives 0 and the one inside
    // it 1.
    EXPECT_EQ(entries[1].level, 1);
    // A ">" inside a quoted value does not end the tag.
    EXPECT_EQ(entries[2].name, "a > b");
    EXPECT_EQ(entries[3].name, "Heading only");
    // An entry with a name but no page is kept as a heading, whereas one with a page but no name
    // is dropped.
    EXPECT_EQ(entries[3].local, "");
    EXPECT_EQ(entries[3].level, 0);

    EXPECT_EQ(help::NormalisePath(".\\dir\\page.htm#a"), "/dir/page.htm#a");
    // Everything up to the "::" names the help file itself and is cut off.
    EXPECT_EQ(help::NormalisePath("mk:@MSITStore:Lexorin.chm::/list.htm"), "/list.htm");
    // An anchor alone gets no leading slash, since that would turn it into the path of a page.
    EXPECT_EQ(help::NormalisePath("#anchor"), "#anchor");
    // Zero, 0x110000 (one past the last code point), the surrogate D800 and a number too large for
    // 32 bits each become U+FFFD, which is EF BF BD in UTF-8. What is not a whole, known entity
    // stays as it is.
    EXPECT_EQ(help::DecodeEntities("&#0; &#x110000; &#xD800; &#9999999999; &#; &bogus; &"),
              "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD &#; &bogus; &");
    EXPECT_EQ(help::ParseTitle("<TiTlE lang=en>\n  Two\twords </tItLe>"), "Two words");
    EXPECT_EQ(help::ParseTitle("<title>never closed"), "");
}

TEST(HelpFile, SystemBlockEndsAtItsFirstBadLength) {
    // An entry is a two-byte code and a two-byte length, both low byte first, then the data. The
    // length counts the closing zero: "first.htm" gives 10.
    auto entry = [](std::uint16_t code, const std::string& text) {
        std::string data = text + '\0';
        std::string out;
        out += static_cast<char>(code & 0xFF);
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(data.size() & 0xFF);
        out += static_cast<char>(data.size() >> 8);
        return out + data;
    };
    // The length is passed because a string made from the literal alone would end at its first
    // zero and lose three of the four bytes that stand before the entries.
    std::string version("\3\0\0\0", 4);
    // The codes come out of order and 9 has no field of its own, so each text must be placed by
    // its code and not by its position.
    std::string block = version + entry(2, "first.htm") + entry(3, "The title") + entry(0, "toc.hhc") +
                        entry(1, "index.hhk") + entry(9, "ignored");
    help::SystemInfo info = help::ParseSystem(block);
    EXPECT_EQ(info.defaultTopic, "first.htm");
    EXPECT_EQ(info.title, "The title");
    EXPECT_EQ(info.contents, "toc.hhc");
    EXPECT_EQ(info.index, "index.hhk");

    // The last entry claims 0x7FFF, or 32767, bytes where only 9 follow. Reading stops there, and
    // the title before it is kept.
    std::string broken = version + entry(3, "Kept") + std::string("\x02\0\xFF\x7F", 4) + "first.htm";
    info = help::ParseSystem(broken);
    EXPECT_EQ(info.title, "Kept");
    EXPECT_EQ(info.defaultTopic, "");
    // Cut at its first zero, the literal is a single byte, shorter than the version, and gives
    // empty fields.
    EXPECT_EQ(help::ParseSystem("\3\0").title, "");
}
