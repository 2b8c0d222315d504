/*
 * Checks how the item lists of a theme are loaded in the native and the learned language, saved,
 * drawn together from several themes and searched. A load pairs the two files by item id into
 * views of equal length, so one index means the same item in both, and a failed load leaves both
 * descriptors empty. Paths of pictures and sounds are then built from the theme, language, kind
 * and id of the item at an index. Find runs on the same lists and replaces what was loaded before.
 * Themes are written to disk first and become visible to the lists once the theme descriptors are
 * loaded.
 */
#include "ContentFixture.h"
#include "content/MixedSelection.h"
#include "platform/os/FileSystem.h"

namespace {

using testsupport::TreeBuilder;

class ItemsTest : public ContentTest {
protected:
    void SetUp() override {
        tree.Config(1, 2)
            .Language(1, {1, 2, 12, 17, 40, 1000, 1001}, {2005})
            .Language(2, {1, 2, 12, 17, 40, 1000, 1001}, {2005});
    }

    // A null text becomes a visible word, since building a std::string from a null pointer is
    // undefined behaviour.
    std::string Path(const CText& t) { return t.GetText() ? t.GetText() : "(none)"; }
};

// The learned file has the order 7, 5, 9 and the native one 5, 7. Both views are expected to show
// 7 and then 5, and 9 is dropped because it has no native partner.
TEST_F(ItemsTest, LoadMatchesBothLanguagesIntoOneView) {
    tree.ThemeDsc(1, 1, 2, 0).ThemeDsc(1, 2, 2, 0);
    tree.ItemFile(1, 1, 0, {{5, "five"}, {7, "seven"}})
        .ItemFile(1, 2, 0, {{7, "sieben"}, {5, "fuenf"}, {9, "neun"}});
    tree.Theme(2, {1, 2}, 3, 0);
    ASSERT_TRUE(tree.Ok());
    LoadPair();
    Themes().SetThemeType(0);

    ASSERT_EQ(Items().LoadTheme(0, kSessionWords), 1);
    const CEduItemListRO& native = Items().GetNative().GetItems();
    const CEduItemListRO& learned = Items().GetLearned().GetItems();
    ASSERT_EQ(native.GetViewCount(), 2u);
    EXPECT_STREQ(native.GetViewItem(0)->m_pText, "seven");
    EXPECT_STREQ(learned.GetViewItem(0)->m_pText, "sieben");
    EXPECT_STREQ(native.GetViewItem(1)->m_pText, "five");
    EXPECT_STREQ(learned.GetViewItem(1)->m_pText, "fuenf");
    EXPECT_EQ(Items().GetNative().m_themeId, 1u);
    EXPECT_EQ(Items().GetLearned().m_lngId, 2u);
    EXPECT_EQ(Items().GetLearned().m_kind, 0);

    // A missing learned file unloads whatever was loaded.
    lexorin::os::RemoveFile(treepaths::ItemFilePath(2, 2, 0));
    // The native file of theme 2 is still there, but one language alone is not enough: the load
    // returns 100, and the lists of theme 1 are gone as well.
    EXPECT_EQ(Items().LoadTheme(1, kSessionWords), 100);
    EXPECT_EQ(Items().GetNative().m_themeId, 0u);
    EXPECT_EQ(Items().GetNative().m_kind, -1);
    EXPECT_EQ(Items().GetNative().GetItems().GetViewCount(), 0u);
    EXPECT_EQ(Items().LoadTheme(2, kSessionWords), 100);  // no such theme
    EXPECT_EQ(Items().LoadTheme(0, kSessionSentences), 100);

    // An item file of another theme or language is refused.
    WritePlain(treepaths::ItemFilePath(2, 2, 0), Plain(treepaths::ItemFilePath(2, 1, 0)));
    EXPECT_EQ(Items().LoadTheme(1, kSessionWords), 100);
    tree.ItemFile(2, 2, 0, {{8, "acht"}});
    // Both files can be read here, but id 8 has no native partner. An empty match is told apart
    // from an unreadable file by 102 instead of 100.
    EXPECT_EQ(Items().LoadTheme(1, kSessionWords), 102);
    EXPECT_EQ(Items().GetLearned().GetItems().GetViewCount(), 0u);
}

TEST_F(ItemsTest, PictureAndSoundPaths) {
    tree.Theme(17, {1, 2}, 2, 3).Theme(2005, {1, 2}, 0, 3);
    ASSERT_TRUE(tree.Ok());
    LoadPair();
    // Type 3 lists theme 17 and the user-created 2005 together, so index 0 and index 1 below reach
    // one of each.
    Themes().SetThemeType(3);
    CText path;
    const std::string root = services.Dir().Path();

    ASSERT_EQ(Items().LoadTheme(0, kSessionWords), 1);
    CEduItemsDsc& learned = Items().GetLearned();
    // Index 1 is the item with id 2, and the file name is that id padded to four digits: 0002.bmp.
    ASSERT_EQ(learned.GetPicturePath(1, path), 1);
    EXPECT_EQ(Path(path), root + "/Themes/0017/Pictures/Words/0002.bmp");
    // The files are placed by the test tree's own path rules, so finding them under the returned
    // paths shows that both agree.
    tree.WordPicture(17, 2).ItemSound(17, 2, 0, 1, false);
    EXPECT_TRUE(lexorin::os::FileExists(Path(path)));
    // Theme 17 has two words, so index 2 is the first one past the end and gives 0 instead of a
    // path.
    EXPECT_EQ(learned.GetPicturePath(2, path), 0);
    ASSERT_EQ(learned.GetSoundPath(0, path, false), 1);
    EXPECT_EQ(Path(path), root + "/Themes/0017/Languages/0002/Sound/Words/0001.wav");
    EXPECT_TRUE(lexorin::os::FileExists(Path(path)));

    ASSERT_EQ(Items().LoadTheme(0, kSessionSentences), 1);
    EXPECT_EQ(Items().GetLearned().GetPicturePath(0, path), 0);  // sentences have none
    ASSERT_EQ(Items().GetLearned().GetSoundPath(2, path, false), 1);
    EXPECT_EQ(Path(path), root + "/Themes/0017/Languages/0002/Sound/Sentences/0003.wav");
    ASSERT_EQ(Items().GetLearned().GetSoundPath(2, path, true), 1);
    EXPECT_EQ(Path(path), root + "/Themes/0017/Languages/0002/Sound/User/Sentences/0003.wav");
    EXPECT_EQ(Items().GetLearned().GetSoundPath(3, path, false), 0);

    // A user-created theme keeps its sounds with the recordings.
    ASSERT_EQ(Items().LoadTheme(1, kSessionSentences), 1);
    // Theme 17 has separate folders for supplied and own sounds; for theme 2005 the flag must make
    // no difference.
    for (bool own : {false, true}) {
        ASSERT_EQ(Items().GetLearned().GetSoundPath(2, path, own), 1);
        EXPECT_EQ(Path(path), root + "/Themes/2005/Languages/0002/Sound/User/Sentences/0003.wav");
    }
    Items().Unload();
    EXPECT_EQ(Items().GetLearned().GetSoundPath(0, path, false), 0);
}

TEST_F(ItemsTest, SaveWritesTheItemFile) {
    CEduItemsDsc dsc;
    // A descriptor without items, theme or language has nothing to write and returns 0.
    EXPECT_EQ(dsc.Save(), 0);
    CEduItemListRW rw;
    rw.Add("first");
    rw.Add("second");
    // Ids are given out against the items the descriptor already holds. It is empty, so the two
    // texts get 1 and 2, and this has to come before the list is copied in, as the ids are saved
    // with it.
    rw.AssignIds(dsc.GetItems());
    ASSERT_EQ(dsc.GetItems().AssignFromList(rw), 1);
    dsc.m_themeId = 2005;
    dsc.m_lngId = 2;
    lexorin::os::MakeDirs(treepaths::ThemeLngDir(2005, 2));
    ASSERT_EQ(dsc.Save(), 1);  // no kind yet: the sentences file

    CEduItemsDsc back;
    ASSERT_EQ(back.Load(2005, 2, 1), 1);
    ASSERT_EQ(back.GetItems().GetCount(), 2u);
    EXPECT_EQ(back.GetItems().GetEntry(1)->m_id, 2u);
    EXPECT_STREQ(back.GetItems().GetEntry(1)->m_pText, "second");
    EXPECT_EQ(back.m_kind, 1);
    // No words file was saved for this theme, and 2 is not one of the two kinds, so both loads
    // fail.
    EXPECT_EQ(back.Load(2005, 2, 0), 0);
    EXPECT_EQ(back.Load(2005, 2, 2), 0);
}

// A fixed draw of the mixed theme.
class FixedSelection : public CMixedSelection {
public:
    // The picks are view indices within that theme's list, not item ids.
    struct Entry {
        std::uint32_t themeId;
        std::vector<std::int32_t> picks;
    };
    std::vector<Entry> entries;
    std::uint32_t requested = 0;

    int Prepare() override { return entries.empty() ? 0 : 1; }
    std::uint32_t GetRequested() const override { return requested; }
    std::uint32_t GetCount() const override { return static_cast<std::uint32_t>(entries.size()); }
    std::uint32_t GetThemeId(std::uint32_t i) const override { return entries[i].themeId; }
    std::uint32_t GetTaken(std::uint32_t i) const override {
        return static_cast<std::uint32_t>(entries[i].picks.size());
    }
    // A pick past the end gives -1, which no view index can be.
    std::int32_t GetPick(std::uint32_t i, std::uint32_t j) const override {
        return j < entries[i].picks.size() ? entries[i].picks[j] : -1;
    }
};

TEST_F(ItemsTest, MixedThemeKeepsTheThemeOfEveryItem) {
    tree.Theme(12, {1, 2}, 8, 0).Theme(40, {1, 2}, 5, 0);
    ASSERT_TRUE(tree.Ok());
    LoadPair();
    Themes().SetThemeType(0);
    // The mixed flag takes its items from the selection, so without one the load fails whatever
    // the index is.
    EXPECT_EQ(Items().LoadTheme(0, kSessionWords | kSessionMixed), 0);  // no selection

    FixedSelection mixed;
    // Theme 12 gives 6 items, one of which (view index 9) it does not hold;
    // theme 40 gives 4.
    mixed.entries = {{12, {3, 0, 9, 7, 1, 2}}, {40, {4, 0, 2, 1}}};
    // Theme 12 has 8 words, so pick 9 is skipped and 5 of its 6 remain. With the 4 of theme 40
    // that makes 9, one short of the request, and the load still succeeds.
    mixed.requested = 10;
    Themes().SetMixedSelection(&mixed);
    ASSERT_EQ(Items().LoadTheme(0, kSessionWords | kSessionMixed), 1);
    CEduItemsDsc& native = Items().GetNative();
    CEduItemsDsc& learned = Items().GetLearned();
    ASSERT_EQ(native.GetItems().GetViewCount(), 9u);
    ASSERT_EQ(learned.GetItems().GetViewCount(), 9u);
    // No single theme fits the whole list, so the descriptor's own theme id is 0 and ThemeOfIndex
    // answers for each item.
    EXPECT_EQ(native.m_themeId, 0u);
    EXPECT_EQ(learned.m_kind, 0);
    for (std::uint32_t i = 0; i < 9; ++i) {
        std::uint32_t theme = i < 5 ? 12 : 40;
        EXPECT_EQ(native.ThemeOfIndex(i), theme) << i;
        std::uint32_t id = native.GetItems().GetViewItem(i)->m_id;
        EXPECT_EQ(learned.GetItems().GetViewItem(i)->m_id, id);
        EXPECT_EQ(std::string(learned.GetItems().GetViewItem(i)->m_pText), TreeBuilder::ItemText(0, id, 2));
        CText path;
        ASSERT_EQ(learned.GetPicturePath(i, path), 1);
        // Ids repeat across the themes: pick 0 is id 1 in both 12 and 40. Only the theme kept with
        // each item leads to the right picture.
        EXPECT_EQ(Path(path), treepaths::WordPicturePath(theme, id)) << i;
    }
    EXPECT_EQ(native.ThemeOfIndex(9), 0u);
    CText path;
    EXPECT_EQ(learned.GetPicturePath(9, path), 0);

    // A request below the picks is never exceeded.
    mixed.requested = 3;
    ASSERT_EQ(Items().LoadTheme(0, kSessionWords | kSessionMixed), 1);
    EXPECT_EQ(Items().GetNative().GetItems().GetViewCount(), 3u);
    // A theme whose files cannot be read fails the mixed load.
    mixed.entries.push_back({1, {0}});
    // Theme 1 was never written. The load fails even though theme 12 alone could fill the request
    // of 3, and nothing stays loaded.
    EXPECT_EQ(Items().LoadTheme(0, kSessionWords | kSessionMixed), 0);
    EXPECT_EQ(Items().GetNative().m_kind, -1);
}

// Adds three small themes whose texts differ in case, word boundaries and kind, so that each
// search rule has a text that meets it and one that does not.
class SearchTest : public ItemsTest {
protected:
    void SetUp() override {
        // The base step lists the themes under both languages, which the themes written below rely
        // on.
        ItemsTest::SetUp();
        // Theme 1: words and sentences; 2: words only; 1000: sentences only.
        tree.ThemeDsc(1, 1, 3, 2, 0x7, "Animals").ThemeDsc(1, 2, 3, 2, 0x7, "Tiere");
        tree.ItemFile(1, 1, 0, {{1, "cat"}, {2, "dog"}, {3, "catfish"}});
        tree.ItemFile(1, 2, 0, {{1, "Katze"}, {2, "Hund"}, {3, "Wels"}});
        tree.ItemFile(1, 1, 1, {{1, "The cat sleeps."}, {2, "A dog barks."}});
        tree.ItemFile(1, 2, 1, {{1, "Die Katze schlaeft."}, {2, "Ein Hund bellt."}});
        tree.ThemeDsc(2, 1, 1, 0, 0x7, "Cats and dogs").ThemeDsc(2, 2, 1, 0, 0x7, "Katzen");
        tree.ItemFile(2, 1, 0, {{4, "Cat"}}).ItemFile(2, 2, 0, {{4, "Kater"}});
        tree.ThemeDsc(1000, 1, 0, 1, 0x6, "Grammar").ThemeDsc(1000, 2, 0, 1, 0x6, "Grammatik");
        tree.ItemFile(1000, 1, 1, {{1, "Bobcat"}}).ItemFile(1000, 2, 1, {{1, "Rotluchs"}});
        ASSERT_TRUE(tree.Ok());
        LoadPair();
    }

    // Turns each hit into "theme index/theme id/kind/item id native|learned". A hit in a theme's
    // name has kind -1 and item id 0, as in "1/2/-1/0 Cats and dogs|Katzen".
    std::vector<std::string> Hits() {
        std::vector<std::string> hits;
        for (std::uint32_t i = 0; i < Items().GetFindCount(); ++i) {
            const auto* f = Items().GetFindItem(i);
            hits.push_back(std::to_string(f->m_themeIndex) + "/" + std::to_string(f->m_themeId) + "/" +
                           std::to_string(f->m_kind) + "/" + std::to_string(f->m_itemId) + " " +
                           f->m_nativeText.GetText() + "|" + f->m_learnedText.GetText());
        }
        return hits;
    }
};

TEST_F(SearchTest, HitsInBothLanguagesInTheirOrder) {
    struct Case {
        const char* text;
        bool whole;
        bool native;
        std::vector<std::string> hits;
    };
    // Item hits come first, theme by theme with words before sentences, and name hits follow after
    // all items. Case is ignored. As a whole word "cat" no longer matches catfish, Bobcat or Cats.
    // Only the chosen language is searched, so "tiere" finds nothing in the native texts, and an
    // empty text succeeds without hits.
    std::vector<Case> cases = {
        {"cat",
         false,
         true,
         {"0/1/0/1 cat|Katze", "0/1/0/3 catfish|Wels", "0/1/1/1 The cat sleeps.|Die Katze schlaeft.",
          "1/2/0/4 Cat|Kater", "2/1000/1/1 Bobcat|Rotluchs", "1/2/-1/0 Cats and dogs|Katzen"}},
        {"cat",
         true,
         true,
         {"0/1/0/1 cat|Katze", "0/1/1/1 The cat sleeps.|Die Katze schlaeft.", "1/2/0/4 Cat|Kater"}},
        {"katze",
         false,
         false,
         {"0/1/0/1 cat|Katze", "0/1/1/1 The cat sleeps.|Die Katze schlaeft.",
          "1/2/-1/0 Cats and dogs|Katzen"}},
        {"tiere", false, false, {"0/1/-1/0 Animals|Tiere"}},
        {"tiere", false, true, {}},
        {"", false, true, {}},
    };
    // Find must leave this type set after every search, although its hits carry indices into the
    // list of all three themes.
    Themes().SetThemeType(1);
    for (const Case& c : cases) {
        EXPECT_EQ(Items().Find(c.text, c.whole, c.native), 1) << c.text;
        EXPECT_EQ(Hits(), c.hits) << c.text;
        EXPECT_EQ(Themes().GetThemeType(), 1);
    }
    // A null text is an error, unlike the empty one above.
    EXPECT_EQ(Items().Find(nullptr, false, true), 0);
    EXPECT_EQ(Items().GetFindItem(Items().GetFindCount()), nullptr);
    // The lists of the last theme searched stay loaded.
    EXPECT_EQ(Items().GetNative().m_themeId, 1000u);
}

TEST_F(SearchTest, StopsAtAHundredHits) {
    // 99 items holding the text in theme 12, and theme names that hold it too.
    TreeBuilder::Items native, learned;
    for (std::uint32_t id = 1; id <= 99; ++id) {
        native.push_back({id, "zz" + std::to_string(id)});
        learned.push_back({id, "yy" + std::to_string(id)});
    }
    tree.ThemeDsc(12, 1, 99, 0, 0x7, "zz theme").ThemeDsc(12, 2, 99, 0, 0x7, "yy theme");
    tree.ItemFile(12, 1, 0, native).ItemFile(12, 2, 0, learned);
    ASSERT_TRUE(tree.Ok());
    // The descriptors were read in SetUp, before theme 12 existed, so they are loaded again.
    ASSERT_EQ(Themes().LoadThemes(), 1);

    // The 99 items and the name of theme 12 make exactly 100 hits. Reaching the limit returns 103,
    // and the hit at index 99 is the name, as names are searched last.
    EXPECT_EQ(Items().Find("zz", false, true), 103);
    ASSERT_EQ(Items().GetFindCount(), 100u);
    EXPECT_EQ(Items().GetFindItem(99)->m_kind, -1);
    EXPECT_EQ(Items().GetFindItem(99)->m_themeId, 12u);
    EXPECT_EQ(Themes().GetThemeType(), 3);

    // Exactly 99: the search goes through.
    tree.ThemeDsc(12, 1, 99, 0, 0x7, "Numbers");
    // The new name no longer holds "zz", but the loaded descriptor would still have the old one
    // without this.
    ASSERT_EQ(Themes().LoadThemes(), 1);
    EXPECT_EQ(Items().Find("zz", false, true), 1);
    EXPECT_EQ(Items().GetFindCount(), 99u);
    // A smaller search drops the hits beyond its own.
    EXPECT_EQ(Items().Find("zz99", false, true), 1);
    EXPECT_EQ(Items().GetFindCount(), 1u);
}

TEST_F(SearchTest, AnUnreadableThemeEndsTheItemPassButNotTheNames) {
    // The file goes after the themes were loaded, so theme 2 is still listed and the search runs
    // into the gap.
    lexorin::os::RemoveFile(treepaths::ItemFilePath(2, 2, 0));
    EXPECT_EQ(Items().Find("a", false, true), 100);
    std::vector<std::string> hits = Hits();
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), "0/1/0/1 cat|Katze");
    // The names come from the loaded descriptors, not the item files, so even theme 1000, which
    // lies behind the unreadable one, still gives its name.
    EXPECT_EQ(hits.back(), "2/1000/-1/0 Grammar|Grammatik");
    EXPECT_EQ(Items().GetNative().m_kind, -1);  // unloaded

    tree.ItemFile(2, 2, 0, {{9, "x"}});
    // Theme 2 can be read again, but its ids 4 and 9 do not match, which ends the item pass with
    // 102. The two hits are "cat" and "The cat sleeps." of theme 1; the names hold no whole word
    // "cat".
    EXPECT_EQ(Items().Find("cat", true, true), 102);
    EXPECT_EQ(Hits().size(), 2u);
}

}  // namespace
