// The temporary files that writes cut short by a kill leave beside the files
// they were replacing go when that folder is next written, or at start.
#include "ContentFixture.h"
#include "base/AppCfg.h"
#include "lib/UserWriter.h"
#include "platform/os/FileSystem.h"
#include "platform/os/FsSteps.h"
#include "support/FsFaults.h"
#include "support/UserThemeTree.h"

namespace {

namespace os = lexorin::os;

class Leftovers : public ContentTest {
protected:
    void SetUp() override {
        tree.Config(1, 2).Texts({{144, "Thema"}, {145, "Topic"}});
        tree.Language(1, {1}, {2200}, true).Language(2, {1}, {2200}, true);
        tree.Theme(1, {1, 2}, 2, 0);
        ASSERT_TRUE(datatree::WriteUserTheme(services.GetAppDir(), testsupport::UserTheme(2200, 1, 2, 2)));
        ASSERT_TRUE(datatree::WriteUserThemeDefaults(services.GetAppDir(), datatree::SmallWave(20),
                                                     datatree::SmallBitmap(2, 2, 0)));
        datatree::UserFile anna;
        anna.textSet = 1;
        anna.name = "Anna";
        ASSERT_TRUE(os::MakeDirs(services / "Users"));
        ASSERT_TRUE(datatree::WriteUserFile(services / "Users/00.dat", anna));
        ASSERT_TRUE(tree.Ok());
    }
    // A temporary file of a replacement of `path` whose writer was killed.
    static std::string KilledWrite(const std::string& path, const char* suffix) {
        const auto slash = path.rfind('/');
        const std::string temp = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + "." + suffix;
        testsupport::WriteRaw(temp, "half of it");
        return temp;
    }
};

TEST_F(Leftovers, TemporariesGoWhenTheirFolderIsNextWrittenOrAtStart) {
    const std::string cfg = KilledWrite(treepaths::AppCfgPath(), "Ab12Cd");
    const std::string utlist = KilledWrite(treepaths::UTListPath(2), "x9Y8z7");
    const std::string user = KilledWrite(services / "Users/01.dat", "Qq1Ww2");
    const std::string themeDsc = KilledWrite(treepaths::ThemeDscPath(2200, 2), "AAAAAA");
    const std::string items = KilledWrite(treepaths::ItemFilePath(2200, 1, 1), "BBBBBB");
    const std::string other = KilledWrite(treepaths::ThemeDscPath(1, 2), "CCCCCC");
    // They are from an earlier run, as far as the writes here know.
    lexorin::os::ForgetFolderTemps();

    // At start: the users' folder and the languages' lists.
    ASSERT_EQ(model.Load(), 1);
    EXPECT_FALSE(os::EntryExists(utlist));
    EXPECT_FALSE(os::EntryExists(user));
    EXPECT_TRUE(os::EntryExists(cfg));

    // Written: the configuration, a theme's descriptor and its items.
    ASSERT_EQ(services.GetCfg()->Save(services.GetAppFile()), 1);
    EXPECT_FALSE(os::EntryExists(cfg));
    ASSERT_EQ(Themes().LoadThemes(), 1);
    Themes().SetThemeType(2);
    ASSERT_EQ(Themes().GetAt(0)->Save(), 1);
    EXPECT_FALSE(os::EntryExists(themeDsc));
    ASSERT_EQ(Items().LoadTheme(0, kSessionSentences), 1);
    ASSERT_EQ(Items().GetNative().Save(), 1);
    EXPECT_FALSE(os::EntryExists(items));
    // A folder nothing wrote keeps its own.
    EXPECT_TRUE(os::EntryExists(other));

    // A deletion takes its theme's with it, and its folder with them.
    Themes().DeleteUserTheme(0);
    EXPECT_FALSE(os::EntryExists(treepaths::ThemeDir(2200)));
    EXPECT_EQ(testsupport::FindLeftovers(services / "Users"), std::vector<std::string>{});
}

// A new theme starts with no results, even where a user kept some of an
// earlier theme of its id: a deletion whose users were never saved.
TEST_F(Leftovers, ANewThemeTakesNoResultsOfAnEarlierThemeOfItsId) {
    datatree::UserFile anna;
    anna.textSet = 1;
    anna.name = "Anna";
    CUserResDsc r;
    r.langId = 2;
    r.themeId = 2201;
    r.flags = 0x42;
    anna.results = {r};
    r.themeId = 2200;
    anna.results.push_back(r);
    ASSERT_TRUE(datatree::WriteUserFile(services / "Users/00.dat", anna));
    LoadPair();
    CUserDscMng& users = *model.GetUserDscMng();
    ASSERT_EQ(users.GetUser(0)->GetResults().GetCount(), 2u);
    ASSERT_EQ(Themes().CreateUserTheme(), 1);
    ASSERT_EQ(Themes().GetAtOfType(1, 2)->GetId(), 2201u);
    ASSERT_EQ(users.GetUser(0)->GetResults().GetCount(), 1u);
    EXPECT_EQ(users.GetUser(0)->GetResults().GetAt(0)->themeId, 2200u);
}

}  // namespace
