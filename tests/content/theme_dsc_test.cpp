/*
 * Checks how theme descriptors are read, matched between two languages, listed by type and written
 * back, using files in a temporary tree. Some tests load a single CThemeDsc for a theme and a
 * native and learned language. The others write a whole tree, call model.Load and then
 * Themes().LoadThemes, and look at the resulting lists. Types 0, 1 and 2 are separate lists, and
 * type 3 shows them joined in that order. Later steps within a test often build on files or state
 * left by earlier ones, so their order matters.
 */
#include <unistd.h>

#include <functional>

#include "ContentFixture.h"
#include "platform/os/FileSystem.h"

namespace {

class ThemeTest : public ContentTest {
protected:
    void SetUp() override {
        // Theme 5 is listed for language 1 alone and must not show up in a loaded list. Language 2
        // names theme 2 before theme 1, yet the loaded ids come out as 1, 2.
        tree.Config(1, 2).Language(1, {1, 2, 5, 1000, 1001}, {2200}).Language(2, {2, 1, 1000, 1001}, {2200});
    }

    // Collects the ids in index order, so comparing the vector checks the order as well as the
    // contents.
    std::vector<std::uint32_t> IdsOfType(std::int32_t type) {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < Themes().GetCountOfType(type); ++i)
            ids.push_back(Themes().GetAtOfType(i, type)->GetId());
        return ids;
    }
};

// Every version of the descriptor is read; version 1 maps its flags byte.
struct VersionCase {
    std::uint32_t version;
    std::uint32_t flagsWritten;
    std::uint32_t reservedWritten;
    std::uint32_t flagsRead;
    std::uint32_t reservedRead;
};

class ThemeVersionTest : public ThemeTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ThemeVersionTest, ReadsEveryVersion) {
    const VersionCase& c = GetParam();
    tree.ThemeDsc(1001, 1, 0, 4, c.flagsWritten, "Native name", c.version, c.reservedWritten);
    tree.ThemeDsc(1001, 2, 0, 4, c.flagsWritten, "Learned name", c.version, c.reservedWritten);
    ASSERT_TRUE(tree.Ok());
    CThemeDsc dsc;
    // A descriptor reused from another theme starts afresh.
    dsc.SetReserved(77);
    ASSERT_EQ(dsc.Load(1001, 1, 2), 1);
    EXPECT_EQ(dsc.GetFlags(), c.flagsRead);
    // In the cases that expect 0 here, the 77 set before the load must have been wiped.
    EXPECT_EQ(dsc.GetReserved(), c.reservedRead);
    EXPECT_EQ(dsc.GetSentenceCount(), 4u);
    EXPECT_STREQ(dsc.GetName(0), "Native name");
    EXPECT_STREQ(dsc.GetName(1), "Learned name");
    EXPECT_EQ(dsc.GetLngId(1), 2);
}

// In version 1 a written 0 reads as 0x6 and a 5 as 0x7; later versions give the flags back as
// written. Version 9 is read as version 3 is, with its reserved value kept.
INSTANTIATE_TEST_SUITE_P(Versions, ThemeVersionTest,
                         ::testing::Values(VersionCase{1, 0, 0, 0x6, 0}, VersionCase{1, 5, 0, 0x7, 0},
                                           VersionCase{2, 0xE, 0, 0xE, 0}, VersionCase{3, 0xF, 42, 0xF, 42},
                                           VersionCase{9, 0x2, 43, 0x2, 43}));

TEST_F(ThemeTest, DescriptorKeepsTheSmallerCountsAndRejectsMismatches) {
    // The pair disagrees on purpose: the smaller of 40 and 38 words and of 7 and 9 sentences must
    // win, whichever file holds it.
    tree.ThemeDsc(1000, 1, 40, 7, 0x6).ThemeDsc(1000, 2, 38, 9, 0x7);
    CThemeDsc dsc;
    ASSERT_EQ(dsc.Load(1000, 1, 2), 1);
    EXPECT_EQ(dsc.GetWordCount(), 38u);
    EXPECT_EQ(dsc.GetSentenceCount(), 7u);
    EXPECT_EQ(dsc.GetFlags(), 0x7u);  // the learned language's file decides

    // The learned file missing, of another theme, of another language; the
    // native one cut short.
    EXPECT_EQ(dsc.Load(1000, 1, 3), 0);
    // A failed load leaves the descriptor reset, not holding the theme it had before.
    EXPECT_EQ(dsc.GetId(), 0u);
    // Theme 1000 gets its language 3 file only now, because the load above relies on that file
    // being missing.
    tree.ThemeDsc(1001, 1, 1, 1).ThemeDsc(1000, 3, 1, 1);
    // Puts theme 1000's learned file in theme 1001's place, so the path is right but the id inside
    // is not.
    WritePlain(treepaths::ThemeDscPath(1001, 2), Plain(treepaths::ThemeDscPath(1000, 2)));
    EXPECT_EQ(dsc.Load(1001, 1, 2), 0);
    // The same trick with the language: the file at language 2's path says language 3.
    WritePlain(treepaths::ThemeDscPath(1000, 2), Plain(treepaths::ThemeDscPath(1000, 3)));
    EXPECT_EQ(dsc.Load(1000, 1, 2), 0);
    // Restores a good pair and loads it, so the next failure can only come from the byte cut off
    // the native file.
    tree.ThemeDsc(1000, 2, 38, 9, 0x7);
    ASSERT_EQ(dsc.Load(1000, 1, 2), 1);
    auto v = Plain(treepaths::ThemeDscPath(1000, 1));
    v.resize(v.size() - 1);
    WritePlain(treepaths::ThemeDscPath(1000, 1), v);
    EXPECT_EQ(dsc.Load(1000, 1, 2), 0);
    EXPECT_EQ(dsc.GetWordCount(), 0u);
    EXPECT_EQ(dsc.Load(0, 1, 2), 0);
}

TEST_F(ThemeTest, LoadThemesByTypeWithRecountOfType0) {
    // Theme 1: 4 native words, 5 learned (one extra id), counts say 9 and 8.
    tree.ThemeDsc(1, 1, 9, 3, 0x7, "One").ThemeDsc(1, 2, 8, 3, 0x7, "Eins");
    // Items count when both languages have their id. Ids 1 to 4 are shared and 5 is not, so the
    // theme has 4 words, whatever the 9 and 8 of its descriptors say.
    tree.ItemFile(1, 1, 0, {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}});
    tree.ItemFile(1, 2, 0, {{2, "B"}, {1, "A"}, {3, "C"}, {4, "D"}, {5, "E"}});
    // Only id 2 is in both sentence files, which leaves one sentence.
    tree.ItemFile(1, 1, 1, {{1, "x"}, {2, "y"}}).ItemFile(1, 2, 1, {{2, "Y"}, {9, "Q"}});
    // Theme 2 (version 1): words only.
    tree.ThemeDsc(2, 1, 2, 0, 0, "Two", 1).ThemeDsc(2, 2, 2, 0, 0, "Zwei", 1);
    tree.ItemFile(2, 1, 0, testsupport::TreeBuilder::MakeItems(0, 2, 1))
        .ItemFile(2, 2, 0, testsupport::TreeBuilder::MakeItems(0, 2, 2));
    // Type 1 keeps the counts of its files; 1001 lacks its learned descriptor.
    tree.ThemeDsc(1000, 1, 0, 30, 0xE, "G").ThemeDsc(1000, 2, 0, 30, 0xE, "G2");
    tree.ThemeDsc(1001, 1, 0, 3);
    tree.Theme(2200, {1, 2}, 0, 2, 0x7, "Mine");
    ASSERT_TRUE(tree.Ok());
    ASSERT_EQ(model.Load(), 1);
    // The load must replace these flags by the default but keep the theme type set next.
    Themes().SetSessionFlags(0x122);
    Themes().SetThemeType(1);
    ASSERT_EQ(Themes().LoadThemes(), 1);

    EXPECT_EQ(Themes().GetThemeType(), 1);
    EXPECT_EQ(Themes().GetSessionFlags(), kSessionDefault);
    EXPECT_EQ(IdsOfType(0), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(IdsOfType(1), (std::vector<std::uint32_t>{1000}));
    EXPECT_EQ(IdsOfType(2), (std::vector<std::uint32_t>{2200}));
    EXPECT_EQ(IdsOfType(3), (std::vector<std::uint32_t>{1, 2, 1000, 2200}));
    const CThemeDsc* one = Themes().GetAtOfType(0, 0);
    EXPECT_EQ(one->GetWordCount(), 4u);
    EXPECT_EQ(one->GetSentenceCount(), 1u);
    EXPECT_EQ(Themes().GetAtOfType(0, 1)->GetSentenceCount(), 30u);
    // Theme 1000 was written with 0xE. A plain Load keeps the 0x8 bit, as the version cases show,
    // so it is LoadThemes that drops it here; the tree has no grammar file for this theme.
    EXPECT_EQ(Themes().GetAtOfType(1, 0)->GetFlags(), 0x6u);

    // Index mapping of type 3 and its end.
    Themes().SetThemeType(3);
    EXPECT_EQ(Themes().GetCount(), 4u);
    // Index 2 passes the two themes of type 0 and lands on the first of type 1.
    EXPECT_EQ(Themes().GetAt(2)->GetId(), 1000u);
    EXPECT_EQ(Themes().GetAt(4), nullptr);
    // MapIndex rewrites both arguments. Index 3 of type 3, less two themes of type 0 and one of
    // type 1, becomes index 0 of type 2.
    std::int32_t type = 3;
    std::uint32_t index = 3;
    ASSERT_TRUE(Themes().MapIndex(type, index));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(index, 0u);
    // Both variables must be set again, since the call above changed them.
    type = 3;
    index = 4;
    EXPECT_FALSE(Themes().MapIndex(type, index));
    EXPECT_EQ(Themes().IndexOfId(2200), 3);
    EXPECT_EQ(Themes().IndexOfId(5), -1);
    // A type above 3 leaves the current one in force for the call.
    EXPECT_EQ(Themes().GetCountOfType(4), 4u);

    // Selections: -1 or an index below the count of the type in force.
    EXPECT_EQ(Themes().GetSelected(), -1);
    Themes().SetSelected(3);
    EXPECT_EQ(Themes().GetSelected(), 3);
    // An index equal to the count is ignored and the old selection stays.
    Themes().SetSelected(4);
    EXPECT_EQ(Themes().GetSelected(), 3);
    Themes().SetThemeType(0);
    // Selection 3 does not carry over to type 0, which has just two themes.
    EXPECT_EQ(Themes().GetSelected(), -1);
    EXPECT_EQ(Themes().SetThemeType(4), 0);
    EXPECT_EQ(Themes().GetThemeType(), 0);
}

TEST_F(ThemeTest, ReloadReusesDescriptorsWithoutStaleOnesOrMovedTicks) {
    // Language 3 lists theme 2 alone, so switching to it shrinks the list from three themes to
    // one.
    tree.Language(3, {2}).Config(1, 2);
    tree.Theme(1, {1, 2}, 2, 0).Theme(2, {1, 2, 3}, 3, 0).Theme(1000, {1, 2}, 0, 1);
    ASSERT_TRUE(tree.Ok());
    ASSERT_EQ(model.Load(), 1);
    Lngs().SetCurrent(0);
    ASSERT_EQ(Themes().LoadThemes(), 1);
    Themes().SetThemeType(3);
    ASSERT_EQ(Themes().GetCount(), 3u);
    Themes().GetAt(0)->SetTicked(true);  // theme 1
    Themes().GetAt(1)->SetTicked(true);  // theme 2
    Themes().SetSelected(2);

    // The same pair again: the same themes keep their ticks.
    ASSERT_EQ(Themes().LoadThemes(), 1);
    EXPECT_TRUE(Themes().GetAt(0)->IsTicked());
    // The ticks outlive a reload of the same pair, but the selection does not.
    EXPECT_EQ(Themes().GetSelected(), -1);

    // Language 3 shares only theme 2, which lands in theme 1's slot.
    Lngs().SetCurrent(1);
    ASSERT_EQ(Themes().LoadThemes(), 1);
    ASSERT_EQ(Themes().GetCount(), 1u);
    EXPECT_EQ(Themes().GetAt(0)->GetId(), 2u);
    // Theme 2 was ticked and so was the theme formerly in this slot; neither tick may survive the
    // change of language.
    EXPECT_FALSE(Themes().GetAt(0)->IsTicked());
    // Three words are theme 2's own count; a stale descriptor of theme 1 would give 2.
    EXPECT_EQ(Themes().GetAt(0)->GetWordCount(), 3u);
    EXPECT_EQ(Themes().GetCountOfType(1), 0u);
}

// A theme whose items cannot be read is left out as one whose descriptor
// cannot be read is; the other themes load, and the load succeeds.
TEST_F(ThemeTest, AThemeWhoseItemsDoNotReadIsLeftOut) {
    struct Case {
        const char* what;
        std::function<void(ContentTest&)> damage;
    };
    // The damage goes to one file, the learned words of theme 2, so themes 1 and 1000 must load in
    // each case.
    auto path = [] { return treepaths::ItemFilePath(2, 2, 0); };
    const std::vector<Case> cases = {
        {"missing", [&](ContentTest&) { lexorin::os::RemoveFile(path()); }},
        {"random bytes", [&](ContentTest&) { testsupport::WriteRaw(path(), std::string(64, '\x5A')); }},
        {"cut short",
         [&](ContentTest&) {
             // Cut in its plain form and written back through WritePlain, so the length is wrong
             // but the remaining bytes still read properly.
             auto v = Plain(path());
             v.resize(v.size() - 3);
             WritePlain(path(), v);
         }},
        {"of another theme", [&](ContentTest&) { PutU32Into(path(), 4, 9); }},
        {"larger than any item file",
         [&](ContentTest&) {
             // Grows the file to one byte above the limit without writing that much data.
             ASSERT_EQ(::truncate(path().c_str(), off_t{CEduItemsDsc::kMaxFileSize} + 1), 0);
         }},
        {"no item in common with the other language",
         [&](ContentTest&) {
             // Id 7 is not among the native items, so the file reads well but the theme has no
             // word in both languages.
             tree.ItemFile(2, 2, 0, {{7, "other"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew in every round, which also undoes the damage of the round before.
        tree.Theme(1, {1, 2}, 2, 0).Theme(2, {1, 2}, 2, 1).Theme(1000, {1, 2}, 0, 2);
        ASSERT_TRUE(tree.Ok());
        c.damage(*this);
        ASSERT_EQ(model.Load(), 1);
        Themes().SetThemeType(2);
        // The flags are reset by the load even when a theme is left out, while the type set above
        // is kept.
        Themes().SetSessionFlags(0x92);
        ASSERT_EQ(Themes().LoadThemes(), 1);
        EXPECT_EQ(Themes().GetThemeType(), 2);
        EXPECT_EQ(Themes().GetSessionFlags(), 0x49u);
        EXPECT_EQ(IdsOfType(0), (std::vector<std::uint32_t>{1}));
        EXPECT_EQ(IdsOfType(1), (std::vector<std::uint32_t>{1000}));
        EXPECT_EQ(Themes().GetAtOfType(0, 0)->GetWordCount(), 2u);
    }

    // Mended, it is back.
    tree.Theme(2, {1, 2}, 2, 1);
    EXPECT_EQ(Themes().LoadThemes(), 1);
    EXPECT_EQ(IdsOfType(0), (std::vector<std::uint32_t>{1, 2}));

    // No learned language: nothing is loaded.
    Lngs().SetCurrent(-1);
    EXPECT_EQ(Themes().LoadThemes(), 0);
}

struct GrammarCase {
    const char* name;
    std::uint32_t flags;
    bool writeFile;
    // These are written over the start of the grammar file, so a case can make them disagree with
    // the descriptor.
    std::uint32_t storedTheme, storedNative, storedLearned;
    int cut;  // bytes cut off the end
    bool unterminated;
    const char* expected;  // null: none
};

class GrammarTest : public ThemeTest, public ::testing::WithParamInterface<GrammarCase> {};

// The descriptor loads in every case, so a missing text is down to the flag or the grammar file.
TEST_P(GrammarTest, GrammarText) {
    const GrammarCase& c = GetParam();
    tree.ThemeDsc(1000, 1, 0, 1, c.flags).ThemeDsc(1000, 2, 0, 1, c.flags);
    if (c.writeFile) {
        const std::string path = treepaths::GrammarPath(1000, 1, 2);
        tree.Grammar(1000, 1, 2, "Nouns take articles.");
        auto v = Plain(path);
        // The file begins with three 32-bit ids: theme at 0, native language at 4 and learned
        // language at 8.
        PutU32(v, 0, c.storedTheme);
        PutU32(v, 4, c.storedNative);
        PutU32(v, 8, c.storedLearned);
        // Overwrites the final zero without changing the length. The text must then come back with
        // the '!' and a zero supplied by LoadGrammar.
        if (c.unterminated) v.back() = '!';
        v.resize(v.size() - static_cast<std::size_t>(c.cut));
        WritePlain(path, v);
    }
    ASSERT_TRUE(tree.Ok());
    CThemeDsc dsc;
    ASSERT_EQ(dsc.Load(1000, 1, 2), 1);
    // Starts at a value no case expects, so the 0 checked below proves that a failed call writes
    // the length too.
    std::uint32_t length = 99;
    std::unique_ptr<char[]> text = dsc.LoadGrammar(&length);
    if (!c.expected) {
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(length, 0u);
        return;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), c.expected);
}

// A file one byte short is refused, while one of full length that merely lacks its zero is
// accepted. The last argument names the tests after the cases, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrammarTest,
    ::testing::Values(GrammarCase{"Present", 0xE, true, 1000, 1, 2, 0, false, "Nouns take articles."},
                      GrammarCase{"UnterminatedEndsWithItsZero", 0xE, true, 1000, 1, 2, 0, true,
                                  "Nouns take articles.!"},
                      GrammarCase{"NoFlag", 0x6, true, 1000, 1, 2, 0, false, nullptr},
                      GrammarCase{"Absent", 0xE, false, 0, 0, 0, 0, false, nullptr},
                      GrammarCase{"OtherTheme", 0xE, true, 1001, 1, 2, 0, false, nullptr},
                      GrammarCase{"OtherNative", 0xE, true, 1000, 3, 2, 0, false, nullptr},
                      GrammarCase{"OtherLearned", 0xE, true, 1000, 1, 3, 0, false, nullptr},
                      GrammarCase{"CutShort", 0xE, true, 1000, 1, 2, 1, false, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ThemeTest, SaveWritesBothFilesAndSucceedsOnlyWhenBothAre) {
    CThemeDsc dsc;
    // A descriptor without an id and languages cannot be saved.
    EXPECT_EQ(dsc.Save(), 0);
    dsc.SetId(2201);
    dsc.SetLngId(0, 1);
    dsc.SetLngId(1, 2);
    dsc.SetSentenceCount(3);
    dsc.SetFlags(0x7);
    dsc.SetReserved(5);
    dsc.SetName(0, "Mine 1");
    dsc.SetName(1, "Meins 1");
    // The language folders are made up front, so the test does not depend on Save making them.
    lexorin::os::MakeDirs(treepaths::ThemeLngDir(2201, 1));
    lexorin::os::MakeDirs(treepaths::ThemeLngDir(2201, 2));
    ASSERT_EQ(dsc.Save(), 1);
    CThemeDsc back;
    ASSERT_EQ(back.Load(2201, 1, 2), 1);
    EXPECT_EQ(back.GetSentenceCount(), 3u);
    EXPECT_EQ(back.GetReserved(), 5u);
    EXPECT_STREQ(back.GetName(1), "Meins 1");

    // The native file cannot be replaced: the learned one is still written,
    // but the theme is not saved.
    const std::string nativePath = treepaths::ThemeDscPath(2201, 1);
    lexorin::os::RemoveFile(nativePath);
    // A folder with something in it stands where the native file belongs, and a file cannot be
    // renamed over it.
    lexorin::os::MakeDirs(nativePath + "/x");
    dsc.SetName(1, "Neu");
    EXPECT_EQ(dsc.Save(), 0);
    CThemeDsc part;
    // Load needs both files and the native one is now a folder, so the learned file is read alone
    // into slot 1. The application's shared file object is used and must be closed again.
    services.GetAppFile().Open(treepaths::ThemeDscPath(2201, 2).c_str(), CFile::ModeRead, true);
    ASSERT_EQ(part.ReadPart(services.GetAppFile(), 1, 2201), 1);
    services.GetAppFile().Close();
    EXPECT_STREQ(part.GetName(1), "Neu");
}

TEST_F(ThemeTest, PicturesAndSoundPaths) {
    tree.ThemeDsc(17, 1, 1, 0).ThemeDsc(17, 2, 1, 0);
    CThemeDsc dsc;
    CText path;
    // Before a theme is loaded there is no path to give.
    EXPECT_EQ(dsc.GetPicturePath(0, path), 0);
    ASSERT_EQ(dsc.Load(17, 1, 2), 1);
    ASSERT_EQ(dsc.GetPicturePath(0, path), 1);
    EXPECT_EQ(std::string(path.GetText()), services / "Themes/0017/Pictures/0000.bmp");
    ASSERT_EQ(dsc.GetSoundPath(1, 0, path), 1);
    // Slot 1 holds language 2, hence the folder 0002. Theme and language ids are padded to four
    // digits.
    EXPECT_EQ(std::string(path.GetText()), services / "Themes/0017/Languages/0002/Sound/0000.wav");
    // The slots are 0 and 1, so 2 is refused; on the next line item 1 is past the end of a theme
    // with one word.
    EXPECT_EQ(dsc.GetSoundPath(2, 0, path), 0);
    EXPECT_EQ(dsc.GetSoundPath(1, 1, path), 0);
}

}  // namespace
