/*
 * Checks the marks kept per item for the user's own recordings and for printing, together with the
 * sound files behind the recordings. Init binds the marks to a loaded item list and, when asked,
 * scans that list's sound folder, so recordings have to be on disk before it is called. Clearing a
 * recording mark deletes its file, and the folder goes once nothing is left in it. The marks hold
 * only for the list they were bound to, so loading another one calls for a new Init.
 */
#include "ContentFixture.h"
#include "platform/os/FileSystem.h"

namespace {

class CapsTest : public ContentTest {
protected:
    void SetUp() override {
        tree.Config(1, 2).Language(1, {1, 2}).Language(2, {1, 2});
        // Theme 1 has ten words, so its view indices run from 0 to 9 and 10 is the first one
        // outside.
        tree.Theme(1, {1, 2}, 10, 2).Theme(2, {1, 2}, 3, 0);
        ASSERT_TRUE(tree.Ok());
        LoadPair();
        Themes().SetThemeType(0);
        ASSERT_EQ(Items().LoadTheme(0, kSessionWords), 1);
    }

    CEduItemsCaps& Caps() { return Items().GetCaps(); }
    std::string Folder() { return treepaths::UserSoundDir(1, 2, 0); }
    std::string Recording(std::uint32_t id) { return treepaths::UserSoundFile(Folder(), id); }
    void Record(std::initializer_list<std::uint32_t> ids) {
        for (std::uint32_t id : ids) tree.ItemSound(1, 2, 0, id, true);
        ASSERT_TRUE(tree.Ok());
    }
};

TEST_F(CapsTest, ScanWithoutFolderMarksNothing) {
    ASSERT_EQ(Caps().Init(&Items().GetLearned(), true), 1);
    EXPECT_EQ(Caps().GetCount(), 10u);
    EXPECT_EQ(Caps().GetRecorded(), 0u);
    // Deleting all with nothing recorded touches nothing but an empty folder.
    Caps().DeleteUserSound(CEduItemsCaps::kAll);
    // With nothing recorded there is no last file whose deletion could take the folder along, so
    // the kAll call has to remove the empty folder by itself.
    lexorin::os::MakeDirs(Folder());
    Caps().DeleteUserSound(CEduItemsCaps::kAll);
    EXPECT_FALSE(lexorin::os::DirExists(Folder()));
}

TEST_F(CapsTest, DeletingRecordingsAndTheEmptiedFolder) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> recorded;  // item ids (view index + 1)
        std::uint32_t remove;                 // view index or kAll
        std::vector<std::uint32_t> left;
        bool folderLeft;
    };
    // Item 3 sits at index 2, so removing index 2 from {3, 5} leaves item 5 and the folder. Index
    // 4 is item 5, which has no mark in that case.
    std::vector<Case> cases = {
        {"last one", {3}, 2, {}, false},
        {"one of two", {3, 5}, 2, {5}, true},
        {"all of three", {1, 5, 8}, CEduItemsCaps::kAll, {}, false},
        {"unmarked item", {3}, 4, {3}, true},
        {"index past the end", {3}, 10, {3}, true},
    };
    for (const Case& c : cases) {
        for (std::uint32_t id : c.recorded) tree.ItemSound(1, 2, 0, id, true);
        ASSERT_EQ(Caps().Init(&Items().GetLearned(), true), 1);
        EXPECT_EQ(Caps().GetRecorded(), c.recorded.size()) << c.name;
        for (std::uint32_t id : c.recorded)
            EXPECT_EQ(Caps().GetFlags(id - 1), CEduItemsCaps::kOwnSound) << c.name;

        Caps().ClearFlags(c.remove, CEduItemsCaps::kOwnSound);
        EXPECT_EQ(Caps().GetRecorded(), c.left.size()) << c.name;
        // All ten items are checked, so a neighbour's file deleted by mistake shows up too.
        for (std::uint32_t id = 1; id <= 10; ++id) {
            bool kept = std::find(c.left.begin(), c.left.end(), id) != c.left.end();
            EXPECT_EQ(lexorin::os::FileExists(Recording(id)), kept) << c.name << " " << id;
            EXPECT_EQ(Caps().GetFlags(id - 1), kept ? CEduItemsCaps::kOwnSound : 0u) << c.name << " " << id;
        }
        EXPECT_EQ(lexorin::os::DirExists(Folder()), c.folderLeft) << c.name;
        // Files left here would be scanned as recordings by the next case.
        for (std::uint32_t id : c.left) lexorin::os::RemoveFile(Recording(id));
        lexorin::os::RemoveDir(Folder());
    }
}

TEST_F(CapsTest, RecordingsOutsideTheViewKeepTheFolder) {
    Record({2, 99});
    ASSERT_EQ(Caps().Init(&Items().GetLearned(), true), 1);
    EXPECT_EQ(Caps().GetRecorded(), 1u);
    // Item 99 is not in the list, so its file is neither counted nor deleted, and the folder has
    // to stay for it.
    Caps().DeleteUserSound(CEduItemsCaps::kAll);
    EXPECT_FALSE(lexorin::os::FileExists(Recording(2)));
    EXPECT_TRUE(lexorin::os::FileExists(Recording(99)));
}

TEST_F(CapsTest, PrintMarksAreCountedOnce) {
    ASSERT_EQ(Caps().Init(&Items().GetLearned(), false), 1);
    Caps().SetFlags(1, CEduItemsCaps::kPrint);
    Caps().SetFlags(1, CEduItemsCaps::kPrint);
    // No sound file is written here, yet the recorded count becomes 1: it follows the marks, not
    // the disk.
    Caps().SetFlags(4, CEduItemsCaps::kPrint | CEduItemsCaps::kOwnSound);
    Caps().SetFlags(10, CEduItemsCaps::kPrint);
    EXPECT_EQ(Caps().GetMarked(), 2u);
    EXPECT_EQ(Caps().GetRecorded(), 1u);
    Caps().ClearFlags(2, CEduItemsCaps::kPrint);
    // A kAll clear is expected to leave print marks alone; they go one index at a time.
    Caps().ClearFlags(CEduItemsCaps::kAll, CEduItemsCaps::kPrint);
    EXPECT_EQ(Caps().GetMarked(), 2u);
    Caps().ClearFlags(1, CEduItemsCaps::kPrint);
    EXPECT_EQ(Caps().GetMarked(), 1u);
    EXPECT_EQ(Caps().GetFlags(1), 0u);
    EXPECT_EQ(Caps().GetFlags(4), CEduItemsCaps::kPrint | CEduItemsCaps::kOwnSound);
}

// Marks made for one list must not reach the items of another one.
TEST_F(CapsTest, MarksOfAChangedListDeleteNothing) {
    Record({1, 2, 3});
    // This file has the id that index 0 stands for in both lists, so a stale mark applied to theme
    // 2 would delete it.
    tree.ItemSound(2, 2, 0, 1, true);
    ASSERT_EQ(Caps().Init(&Items().GetLearned(), true), 1);
    ASSERT_EQ(Caps().GetRecorded(), 3u);

    // The learned descriptor now holds theme 2's words (as after a search).
    ASSERT_EQ(Items().Find("w", false, true), 1);
    EXPECT_EQ(Items().GetLearned().m_themeId, 2u);
    EXPECT_EQ(Caps().GetRecorded(), 0u);
    EXPECT_EQ(Caps().GetFlags(0), 0u);
    Caps().ClearFlags(0, CEduItemsCaps::kOwnSound);
    Caps().DeleteUserSound(CEduItemsCaps::kAll);
    EXPECT_TRUE(lexorin::os::FileExists(treepaths::UserSoundFile(treepaths::UserSoundDir(2, 2, 0), 1)));
    for (std::uint32_t id : {1u, 2u, 3u}) EXPECT_TRUE(lexorin::os::FileExists(Recording(id)));

    // Loading a theme resets the marks; binding again works on the new list.
    ASSERT_EQ(Items().LoadTheme(0, kSessionWords), 1);
    ASSERT_EQ(Caps().Init(&Items().GetLearned(), true), 1);
    EXPECT_EQ(Caps().GetRecorded(), 3u);
    ASSERT_EQ(Items().LoadTheme(1, kSessionWords), 1);
    EXPECT_EQ(Caps().GetCount(), 0u);
}

}  // namespace
