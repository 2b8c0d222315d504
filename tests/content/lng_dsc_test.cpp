/*
 * Builds small trees of language folders on disk, loads them through the language manager, the
 * model or a single descriptor, and checks what can be learned. A language is learnable when it
 * shares a theme, built-in or user-made, with the native language named in the configuration. The
 * tree must be written before a load, because a load reads the files as they are at that moment.
 * The later tests change user themes or the current language in memory and then read the files or
 * the configuration back.
 */
#include "ContentFixture.h"
#include "platform/os/FileSystem.h"

namespace {

// One row of the table: the files to create and what a load must make of them. The expectations
// depend on each other: loadResult is 1 when learnable has an entry and 0 when it is empty.
struct LanguageCase {
    const char* name;
    // Goes into the configuration before the load and must still be there afterwards, even when no
    // such language exists.
    std::int32_t configuredLearned;
    // Languages besides the native one (id 1, built-in themes 1 and 2, user theme 2200).
    std::vector<std::pair<std::int32_t, std::vector<std::uint32_t>>> others;
    // Ids out of others that also get user theme 2200. The native language always holds it, so
    // these share a theme even if their built-in ones differ.
    std::vector<std::int32_t> othersWithUserTheme2200;
    int loadResult;
    std::vector<std::int32_t> learnable;
    // An index into learnable, not a language id; -1 means that none is current. With learnable
    // {2, 3} and 3 configured it is 1.
    std::int32_t current;
};

class LanguageLoadTest : public ContentTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageLoadTest, LearnableLanguagesAndCurrent) {
    const LanguageCase& c = GetParam();
    tree.Config(1, c.configuredLearned).Texts({{137, "Native"}, {138, "Second"}, {139, "Third"}});
    tree.Language(1, {1, 2}, {2200});
    for (const auto& [id, themes] : c.others) {
        bool user = std::find(c.othersWithUserTheme2200.begin(), c.othersWithUserTheme2200.end(), id) !=
                    c.othersWithUserTheme2200.end();
        tree.Language(id, themes, user ? std::vector<std::uint32_t>{2200} : std::vector<std::uint32_t>{});
    }
    ASSERT_TRUE(tree.Ok());

    EXPECT_EQ(Lngs().Load(), c.loadResult);
    std::vector<std::int32_t> ids;
    // The ids are collected in index order, so the comparison below checks the order of the list
    // as well as its content.
    for (std::uint32_t i = 0; i < Lngs().GetCount(); ++i) ids.push_back(Lngs().GetAt(i)->GetId());
    EXPECT_EQ(ids, c.learnable);
    EXPECT_EQ(Lngs().GetCurrent(), c.current);
    // Settling on the only language does not touch the configuration.
    EXPECT_EQ(services.GetCfg()->GetLearnedLngId(), c.configuredLearned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageLoadTest,
    ::testing::Values(LanguageCase{"OnlyNative", 2, {}, {}, 0, {}, -1},
                      LanguageCase{"NothingShared", 2, {{2, {5, 6}}}, {}, 0, {}, -1},
                      LanguageCase{"OneLearnableIsCurrentWhateverConfigured", 7, {{2, {2}}}, {}, 1, {2}, 0},
                      LanguageCase{"OneLearnableWithNoneConfigured", -1, {{3, {1}}}, {}, 1, {3}, 0},
                      LanguageCase{"ConfiguredOneOfTwo", 3, {{2, {1}}, {3, {2, 9}}}, {}, 1, {2, 3}, 1},
                      LanguageCase{"ConfiguredNeitherOfTwo", 9, {{2, {1}}, {3, {2}}}, {}, 1, {2, 3}, -1},
                      LanguageCase{"SharedOnlyThroughUserTheme", 2, {{2, {7}}, {3, {1}}}, {2}, 1, {2, 3}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The first load fails because native language 4 has no folder; language 2 alone is not enough.
// After the configuration names language 1, the same model object loads normally, so a failed load
// does not spoil it. Text 137 supplies the name of language 1 and text 138 that of language 2.
TEST_F(ContentTest, NativeLanguageMissingFailsAndNamesComeFromTexts) {
    tree.Config(4, 2).Language(2, {1});
    EXPECT_EQ(model.Load(), CAppDscMng::kErrLanguages);

    tree.Config(1, 2).Texts({{137, "Native"}, {138, "Learned"}}).Language(1, {1});
    ASSERT_EQ(model.Load(), 1);
    EXPECT_STREQ(Lngs().GetNative().GetName(), "Native");
    EXPECT_STREQ(Lngs().GetAt(0)->GetName(), "Learned");
    EXPECT_EQ(Lngs().GetAt(0)->GetFont(1).GetSize(), 12);
    EXPECT_STREQ(Lngs().GetAt(0)->GetFont(0).GetFaceName(), "DejaVu Sans");

    CText path;
    // The language id and the picture number are both padded to four digits, giving 0002 and
    // 0001.bmp.
    ASSERT_TRUE(Lngs().GetAt(0)->GetPicturePath(1, path));
    EXPECT_EQ(std::string(path.GetText()), services / "Languages/0002/Pictures/0001.bmp");
    ASSERT_TRUE(Lngs().GetAt(0)->GetSoundPath(0, path));
    EXPECT_EQ(std::string(path.GetText()), services / "Languages/0002/Sound/0000.wav");
    // A descriptor that was never loaded has no folder to point into, so it reports 0 instead of
    // building a path.
    CLngDsc empty;
    EXPECT_EQ(empty.GetPicturePath(0, path), 0);
}

// Damaged descriptors and lists make a language unlearnable, silently.
TEST_F(ContentTest, DamagedLanguageFilesAreSkipped) {
    // All seven languages share theme 1, so 2 to 7 would all be learnable if their files were
    // intact. Whatever is missing afterwards is missing because of the damage.
    tree.Config(1, 2).Language(1, {1}).Language(2, {1}).Language(3, {1}).Language(4, {1}).Language(5, {1});
    tree.Language(6, {1}).Language(7, {1});
    // 3: another version; 4: another id; 5: cut inside the theme ids; 6: a
    // theme count far beyond the file; 7: UTList of another language.
    auto v = Plain(treepaths::LngDscPath(3));
    PutU32(v, 0, 1);
    WritePlain(treepaths::LngDscPath(3), v);
    v = Plain(treepaths::LngDscPath(4));
    PutU32(v, 4, 5);
    WritePlain(treepaths::LngDscPath(4), v);
    v = Plain(treepaths::LngDscPath(5));
    v.resize(v.size() - 2);
    WritePlain(treepaths::LngDscPath(5), v);
    v = Plain(treepaths::LngDscPath(6));
    // The descriptor ends with the theme count and the single theme id, four bytes each, so the
    // count sits eight bytes before the end. At four bytes an id, 0x40000000 ids come to 2^32
    // bytes, a size that wraps to 0 in 32 bits.
    PutU32(v, v.size() - 8, 0x40000000);
    WritePlain(treepaths::LngDscPath(6), v);
    ASSERT_TRUE(datatree::WriteUTList(treepaths::UTListPath(7), 8, {1}));
    // Neither a file nor a folder without a number is a language.
    testsupport::WriteRaw(services / "Languages/abcd", "x");
    lexorin::os::MakeDirs(services / "Languages/0000");

    ASSERT_EQ(Lngs().Load(), 1);
    ASSERT_EQ(Lngs().GetCount(), 1u);
    EXPECT_EQ(Lngs().GetAt(0)->GetId(), 2);
}

TEST_F(ContentTest, ModelLoadsLanguagesThenUsersAndSavesUsers) {
    tree.Config(1, 2).Language(1, {1}).Language(2, {1});
    // An unreadable user file does not fail the load; it is just not counted as a user.
    ASSERT_TRUE(datatree::WritePlainFile(services / "Users/00.dat", "not a user file"));
    ASSERT_EQ(model.Load(), 1);
    EXPECT_EQ(model.GetUserDscMng()->GetCount(), 0u);
    ASSERT_GE(model.GetUserDscMng()->Add(), 0);
    model.GetUserDscMng()->GetUser(0)->SetName("Anna");
    EXPECT_EQ(model.Save(), 1);
    // Loading into the same model again shows that the name came back from disk and that the users
    // are not doubled.
    ASSERT_EQ(model.Load(), 1);
    ASSERT_EQ(model.GetUserDscMng()->GetCount(), 1u);
    EXPECT_STREQ(model.GetUserDscMng()->GetUser(0)->GetName(), "Anna");
}

TEST_F(ContentTest, UserThemeListOperations) {
    // Built-in themes come first and user themes after them: 10 and 20 take indexes 0 and 1, 2200
    // and 2201 take 2 and 3.
    tree.Config(1, 2).Language(1, {10, 20}, {2200, 2201});
    CLngDsc lng;
    ASSERT_EQ(lng.Load(1), 1);
    CLngSuppThemesDsc& themes = lng.GetSuppThemes();
    EXPECT_EQ(themes.GetCount(), 4u);
    EXPECT_EQ(themes.GetAt(2), 2200u);
    EXPECT_EQ(themes.GetAt(4), 0xFFFFFFFFu);
    EXPECT_EQ(themes.IndexOf(2201), 3);
    EXPECT_EQ(themes.IndexOf(5), -1);
    EXPECT_FALSE(themes.IsModified());

    // Ids already held keep their place and leave the mark alone.
    EXPECT_EQ(themes.AddUserTheme(20), 1);
    EXPECT_EQ(themes.AddUserTheme(2201), 3);
    EXPECT_FALSE(themes.IsModified());
    // Theme 10 is built in, so removing it as a user theme changes nothing.
    themes.RemoveUserTheme(10);
    EXPECT_FALSE(themes.IsModified());
    EXPECT_EQ(themes.GetCount(), 4u);

    EXPECT_EQ(themes.AddUserTheme(2202), 4);
    EXPECT_TRUE(themes.IsModified());
    // Removing 2200 closes the gap, so 2201 moves to index 2 and 2202 to index 3, which is the
    // order read back below.
    themes.RemoveUserTheme(2200);
    ASSERT_EQ(themes.SaveUserThemes(1), 1);
    EXPECT_FALSE(themes.IsModified());

    CLngDsc again;
    ASSERT_EQ(again.Load(1), 1);
    EXPECT_EQ(again.GetSuppThemes().GetCount(), 4u);
    EXPECT_EQ(again.GetSuppThemes().GetAt(2), 2201u);
    EXPECT_EQ(again.GetSuppThemes().GetAt(3), 2202u);
}

TEST_F(ContentTest, FailedUserThemeWriteKeepsTheListModified) {
    tree.Config(1, 2).Language(1, {1});
    CLngDsc lng;
    ASSERT_EQ(lng.Load(1), 1);
    lng.GetSuppThemes().AddUserTheme(2200);
    // A folder in the file's place: the new list cannot replace it.
    const std::string path = treepaths::UTListPath(1);
    ASSERT_TRUE(lexorin::os::MakeDirs(path + "/x"));
    EXPECT_EQ(lng.GetSuppThemes().SaveUserThemes(1), 0);
    EXPECT_TRUE(lng.GetSuppThemes().IsModified());
    // The inner folder has to go first; && keeps that order. The retry then succeeds because the
    // list was still marked as modified and still held 2200.
    ASSERT_TRUE(lexorin::os::RemoveDir(path + "/x") && lexorin::os::RemoveDir(path));
    EXPECT_EQ(lng.GetSuppThemes().SaveUserThemes(1), 1);
    EXPECT_FALSE(lng.GetSuppThemes().IsModified());
}

TEST_F(ContentTest, ModifiedUserThemesAreWrittenWhenTheLanguageGoes) {
    tree.Config(1, 2).Language(1, {1}).Language(2, {1});
    {
        // The inner scope ends the manager's life without any explicit save. Its going away must
        // write both the native list and the learned one before the descriptors below read them.
        CLngDscMng lngs;
        ASSERT_EQ(lngs.Load(), 1);
        lngs.GetNative().GetSuppThemes().AddUserTheme(2200);
        lngs.GetAt(0)->GetSuppThemes().AddUserTheme(2200);
    }
    CLngDsc native, learned;
    ASSERT_EQ(native.Load(1), 1);
    ASSERT_EQ(learned.Load(2), 1);
    EXPECT_EQ(native.GetSuppThemes().IndexOf(2200), 1);
    EXPECT_EQ(learned.GetSuppThemes().IndexOf(2200), 1);
}

TEST_F(ContentTest, SetCurrentWritesTheConfigurationOnlyForALanguage) {
    // With two learnable languages and none configured, the load cannot settle on one. A single
    // one would become current by itself.
    tree.Config(1, -1).Language(1, {1}).Language(2, {1}).Language(3, {1});
    ASSERT_EQ(Lngs().Load(), 1);
    EXPECT_EQ(Lngs().GetCurrent(), -1);
    Lngs().SetCurrent(1);
    EXPECT_EQ(services.GetCfg()->GetLearnedLngId(), 3);
    EXPECT_EQ(Lngs().GetCurrentLng()->GetId(), 3);
    // Clearing the choice affects memory only: the configuration keeps 3, the last language really
    // chosen.
    Lngs().SetCurrent(-1);
    EXPECT_EQ(Lngs().GetCurrent(), -1);
    EXPECT_EQ(Lngs().GetCurrentLng(), nullptr);
    EXPECT_EQ(services.GetCfg()->GetLearnedLngId(), 3);
}

}  // namespace
