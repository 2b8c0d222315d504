#include <algorithm>
#include <functional>

#include "ContentFixture.h"
#include "platform/os/FileSystem.h"
#include "support/FileLimit.h"
#include "support/FsFaults.h"
#include "support/UserThemeTree.h"

namespace {

namespace os = lexorin::os;
using testsupport::ReadRaw;
using testsupport::TreeBuilder;
using testsupport::UserTheme;

// Native 1 and learned 2 with the stems of their new themes, the defaults a
// new theme copies, and the user-created themes given to Build.
class UserThemeTest : public ContentTest {
protected:
    const std::string kSound = datatree::SmallWave(40);
    const std::string kPicture = datatree::SmallBitmap(5, 3, 0x123456);

    void Build(const std::vector<datatree::UserThemeRecord>& themes,
               std::vector<std::uint32_t> nativeList = {}, std::vector<std::uint32_t> learnedList = {}) {
        for (const auto& t : themes) {
            ASSERT_TRUE(datatree::WriteUserTheme(services.GetAppDir(), t));
            nativeList.push_back(t.themeId);
            learnedList.push_back(t.themeId);
        }
        tree.Config(1, 2).Texts({{144, "Thema"}, {145, "Topic"}});
        tree.Language(1, {1, 1000}, nativeList, true).Language(2, {1, 1000}, learnedList, true);
        tree.Theme(1, {1, 2}, 3, 0).Theme(1000, {1, 2}, 0, 2);
        ASSERT_TRUE(datatree::WriteUserThemeDefaults(services.GetAppDir(), kSound, kPicture));
        ASSERT_TRUE(tree.Ok());
        LoadPair();
    }

    // The user-created ids that a language's UTList.dat holds on disk.
    static std::vector<std::uint32_t> Listed(std::int32_t lngId) {
        CLngSuppThemesDsc list;
        EXPECT_EQ(list.LoadUserThemes(lngId), 1);
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i));
        return ids;
    }

    std::vector<std::uint32_t> TypeTwoIds() {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < Themes().GetCountOfType(2); ++i)
            ids.push_back(Themes().GetAtOfType(i, 2)->GetId());
        return ids;
    }

    // Every path below the data root with the bytes of its files.
    std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> all;
        std::function<void(const std::string&)> walk = [&](const std::string& dir) {
            for (const std::string& f : os::ListDir(dir, "*", false))
                all[dir + "/" + f] = ReadRaw(dir + "/" + f);
            for (const std::string& d : os::ListDir(dir, "*", true)) {
                all[dir + "/" + d + "/"] = "";
                walk(dir + "/" + d);
            }
        };
        walk(services.GetAppDir());
        return all;
    }
};

TEST_F(UserThemeTest, CreateTakesTheSmallestFreeIdWithItsFilesAndListsItAtOnce) {
    Build({UserTheme(2200, 1, 2, 1), UserTheme(2202, 1, 2, 1)});
    ASSERT_EQ(TypeTwoIds(), (std::vector<std::uint32_t>{2200, 2202}));

    ASSERT_EQ(Themes().CreateUserTheme(), 2);
    const CThemeDsc* d = Themes().GetAtOfType(2, 2);
    EXPECT_EQ(d->GetId(), 2201u);
    EXPECT_STREQ(d->GetName(0), "Thema 2");
    EXPECT_STREQ(d->GetName(1), "Topic 2");
    EXPECT_EQ(d->GetFlags(), 0x7u);
    EXPECT_EQ(d->GetSentenceCount(), 0u);
    EXPECT_EQ(d->GetLngId(0), 1);
    EXPECT_EQ(d->GetLngId(1), 2);

    // Its files: the two descriptors, a copy of sound 6 and of the picture.
    CThemeDsc back;
    ASSERT_EQ(back.Load(2201, 1, 2), 1);
    EXPECT_STREQ(back.GetName(1), "Topic 2");
    EXPECT_EQ(back.GetFlags(), 0x7u);
    EXPECT_EQ(ReadRaw(treepaths::ThemeSoundPath(2201, 2, 0)), kSound);
    EXPECT_EQ(ReadRaw(treepaths::ThemePicturePath(2201, 0)), kPicture);
    EXPECT_TRUE(os::DirExists(treepaths::ThemeDir(2201) + "/Languages/0001"));

    // Both lists are on disk already, with nothing left to write at exit.
    EXPECT_EQ(Listed(1), (std::vector<std::uint32_t>{2200, 2202, 2201}));
    EXPECT_EQ(Listed(2), (std::vector<std::uint32_t>{2200, 2202, 2201}));
    EXPECT_FALSE(Lngs().GetNative().GetSuppThemes().IsModified());
    EXPECT_FALSE(Lngs().GetCurrentLng()->GetSuppThemes().IsModified());

    ASSERT_EQ(Themes().CreateUserTheme(), 3);
    EXPECT_EQ(Themes().GetAtOfType(3, 2)->GetId(), 2203u);
    EXPECT_STREQ(Themes().GetAtOfType(3, 2)->GetName(0), "Thema 4");

    // A deleted id is taken again, by a theme that stands last.
    Themes().DeleteUserTheme(2);
    EXPECT_EQ(TypeTwoIds(), (std::vector<std::uint32_t>{2200, 2202, 2203}));
    ASSERT_EQ(Themes().CreateUserTheme(), 3);
    EXPECT_EQ(TypeTwoIds(), (std::vector<std::uint32_t>{2200, 2202, 2203, 2201}));
    EXPECT_STREQ(Themes().GetAtOfType(3, 2)->GetName(1), "Topic 2");

    // A fresh start finds them all, in the order of the lists.
    CAppDscMng again;
    ASSERT_EQ(again.Load(), 1);
    ASSERT_EQ(again.GetThemeDscMng()->LoadThemes(), 1);
    ASSERT_EQ(again.GetThemeDscMng()->GetCountOfType(2), 4u);
    EXPECT_EQ(again.GetThemeDscMng()->GetAtOfType(3, 2)->GetId(), 2201u);
}

// An id that a language still lists, or whose folder is still on disk, is
// not free: the new theme must not write over another theme's files.
TEST_F(UserThemeTest, NewIdIsFreeOnDiskAndInBothLists) {
    datatree::UserThemeRecord orphan = UserTheme(2201, 1, 2, 2, {1});
    ASSERT_TRUE(datatree::WriteUserTheme(services.GetAppDir(), orphan));
    // 2202 only the learned language lists; 2203's descriptor is damaged.
    datatree::UserThemeRecord damaged = UserTheme(2203, 1, 2, 1);
    ASSERT_TRUE(datatree::WriteUserTheme(services.GetAppDir(), damaged));
    testsupport::WriteRaw(treepaths::ThemeDscPath(2203, 2), "broken");
    Build({UserTheme(2200, 1, 2, 1)}, {2203}, {2202, 2203});
    ASSERT_EQ(TypeTwoIds(), (std::vector<std::uint32_t>{2200}));
    const auto before = Snapshot();

    ASSERT_EQ(Themes().CreateUserTheme(), 1);
    EXPECT_EQ(Themes().GetAtOfType(1, 2)->GetId(), 2204u);
    EXPECT_STREQ(Themes().GetAtOfType(1, 2)->GetName(0), "Thema 5");
    auto after = Snapshot();
    for (const auto& [path, bytes] : before) {
        if (path.find("UTList.dat") != std::string::npos) continue;
        ASSERT_TRUE(after.count(path)) << path;
        EXPECT_EQ(after[path], bytes) << path;
    }
}

TEST_F(UserThemeTest, AHundredThemesAreTheLimit) {
    Build({});
    for (std::uint32_t k = 0; k < CThemeDscMng::kMaxUserThemes; ++k) {
        ASSERT_EQ(Themes().CreateUserTheme(), static_cast<std::int32_t>(k));
        ASSERT_EQ(Themes().GetAtOfType(k, 2)->GetId(), 2200 + k);
    }
    EXPECT_STREQ(Themes().GetAtOfType(99, 2)->GetName(0), "Thema 100");
    const auto before = Snapshot();
    EXPECT_EQ(Themes().CreateUserTheme(), -1);
    EXPECT_EQ(Themes().GetCountOfType(2), 100u);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Listed(2).size(), 100u);

    // Without a learned language there is no pair to make one for.
    Themes().DeleteUserTheme(0);
    Lngs().SetCurrent(-1);
    EXPECT_EQ(Themes().CreateUserTheme(), -1);
}

TEST_F(UserThemeTest, CreateFailsWhenItsDescriptorsCannotBeWritten) {
    Build({});
    const auto before = Snapshot();
    {
        testsupport::FileSizeLimit full(16);  // as a full disk: no descriptor fits
        EXPECT_EQ(Themes().CreateUserTheme(), -1);
    }
    EXPECT_EQ(Themes().GetCountOfType(2), 0u);
    EXPECT_FALSE(Lngs().GetNative().GetSuppThemes().IsModified());
    // What it had made is gone again, folders included, so the id stays free.
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(Themes().CreateUserTheme(), 0);
    EXPECT_EQ(Themes().GetAtOfType(0, 2)->GetId(), 2200u);
}

TEST_F(UserThemeTest, DeleteRemovesRecordingsResultsIdsAndFiles) {
    const datatree::UserThemeRecord gone = UserTheme(2200, 1, 2, 3, {1, 3});
    Build({gone, UserTheme(2201, 1, 2, 2, {2})});
    CUserDscMng& users = *model.GetUserDscMng();
    for (int u = 0; u < 2; ++u) {
        ASSERT_EQ(users.Add(), u);
        for (std::uint32_t variant : {0x40u, 0x80u}) {
            for (std::uint32_t theme : {2200u, 2201u})
                ASSERT_EQ(users.GetUser(u)->GetResults().Store({2, theme, 0x2 | variant, 1, 30}), 1);
        }
    }
    // Selections of every type; the one of types 2 and 3 go.
    Themes().SetThemeType(0);
    Themes().SetSelected(0);
    Themes().SetThemeType(1);
    Themes().SetSelected(0);
    Themes().SetThemeType(2);
    Themes().SetSelected(0);
    Themes().SetThemeType(3);
    Themes().SetSelected(2);
    Themes().SetThemeType(1);

    Themes().DeleteUserTheme(0);
    EXPECT_EQ(Themes().GetThemeType(), 1);
    EXPECT_EQ(TypeTwoIds(), (std::vector<std::uint32_t>{2201}));
    for (const std::string& path : datatree::UserThemePaths(services.GetAppDir(), gone))
        EXPECT_FALSE(os::FileExists(path) || os::DirExists(path)) << path;
    EXPECT_EQ(Listed(1), (std::vector<std::uint32_t>{2201}));
    EXPECT_EQ(Listed(2), (std::vector<std::uint32_t>{2201}));
    for (int u = 0; u < 2; ++u) {
        const CUserResDscList& results = users.GetUser(u)->GetResults();
        EXPECT_EQ(results.GetCount(), 2u);
        for (std::uint32_t i = 0; i < results.GetCount(); ++i) EXPECT_EQ(results.GetAt(i)->themeId, 2201u);
    }
    EXPECT_EQ(Themes().GetSelected(), 0);
    Themes().SetThemeType(0);
    EXPECT_EQ(Themes().GetSelected(), 0);
    Themes().SetThemeType(2);
    EXPECT_EQ(Themes().GetSelected(), -1);
    Themes().SetThemeType(3);
    EXPECT_EQ(Themes().GetSelected(), -1);
    // Nothing of the deleted theme stays loaded.
    EXPECT_EQ(Items().GetNative().m_themeId, 0u);
    EXPECT_EQ(Items().GetCaps().GetCount(), 0u);
    // The other theme keeps its recording.
    EXPECT_TRUE(os::FileExists(treepaths::ItemSoundPath(2201, 2, true, 1, 2)));

    // Indexes past the end do nothing.
    Themes().DeleteUserTheme(1);
    Themes().DeleteUserTheme(0xFFFFFFFFu);
    EXPECT_EQ(Themes().GetCountOfType(2), 1u);
}

// What deletion cannot account for keeps its folder: recordings of a theme
// whose sentences do not load, and a file the theme is not made of. The id,
// the results and the descriptor go all the same, and no new theme moves
// into the folder that is left.
TEST_F(UserThemeTest, DeleteKeepsWhatItDoesNotKnow) {
    datatree::UserThemeRecord broken = UserTheme(2200, 1, 2, 2, {1});
    Build({broken, UserTheme(2201, 1, 2, 1)});
    os::RemoveFile(treepaths::ItemFilePath(2200, 2, 1));
    testsupport::WriteRaw(treepaths::ThemeDir(2201) + "/Pictures/extra.bmp", "keep");
    ASSERT_EQ(model.GetUserDscMng()->Add(), 0);
    ASSERT_EQ(model.GetUserDscMng()->GetUser(0)->GetResults().Store({2, 2200, 0x42, 0, 10}), 1);

    Themes().DeleteUserTheme(0);
    EXPECT_EQ(TypeTwoIds(), (std::vector<std::uint32_t>{2201}));
    EXPECT_EQ(model.GetUserDscMng()->GetUser(0)->GetResults().GetCount(), 0u);
    EXPECT_TRUE(os::FileExists(treepaths::ItemSoundPath(2200, 2, true, 1, 1)));
    EXPECT_FALSE(os::FileExists(treepaths::ThemeDscPath(2200, 2)));
    EXPECT_FALSE(os::DirExists(treepaths::ThemeLngDir(2200, 1)));
    EXPECT_FALSE(os::FileExists(treepaths::ThemeSoundPath(2200, 2, 0)));
    EXPECT_FALSE(os::DirExists(treepaths::ThemeDir(2200) + "/Pictures"));

    CThemeDsc* other = Themes().GetAtOfType(0, 2);
    EXPECT_EQ(Themes().DeleteUserThemeFiles(*other), 0);
    EXPECT_EQ(ReadRaw(treepaths::ThemeDir(2201) + "/Pictures/extra.bmp"), "keep");
    EXPECT_FALSE(os::FileExists(treepaths::ThemePicturePath(2201, 0)));
    EXPECT_FALSE(os::DirExists(treepaths::ThemeDir(2201) + "/Languages"));

    ASSERT_EQ(Themes().CreateUserTheme(), 1);
    EXPECT_EQ(Themes().GetAtOfType(1, 2)->GetId(), 2202u);
}

// A new theme is filled the way its editor does it: new names and sentences,
// written through the descriptor and the loaded lists, and found on the
// next start.
TEST_F(UserThemeTest, NewThemeTakesNamesAndSentences) {
    Build({});
    ASSERT_EQ(Themes().CreateUserTheme(), 0);
    Themes().SetThemeType(2);
    EXPECT_EQ(Items().LoadTheme(0, kSessionSentences), 100);  // no item files yet
    CEduItemsDsc* lists[2] = {&Items().GetNative(), &Items().GetLearned()};
    const char* texts[2][2] = {{"Guten Tag", "Danke"}, {"Good day", "Thank you"}};
    for (int side = 0; side < 2; ++side) {
        lists[side]->m_themeId = 2200;
        lists[side]->m_lngId = static_cast<std::uint32_t>(side + 1);
        CEduItemListRW rw;
        for (const char* t : texts[side]) ASSERT_GE(rw.Add(t), 0);
        rw.AssignIds(lists[side]->GetItems());
        ASSERT_EQ(lists[side]->GetItems().AssignFromList(rw), 1);
        ASSERT_EQ(lists[side]->Save(), 1);
    }
    CThemeDsc* d = Themes().GetAt(0);
    d->SetName(0, "Begruessung");
    d->SetName(1, "Greetings");
    d->SetSentenceCount(2);
    ASSERT_EQ(d->Save(), 1);

    CAppDscMng again;
    ASSERT_EQ(again.Load(), 1);
    ASSERT_EQ(again.GetThemeDscMng()->LoadThemes(), 1);
    again.GetThemeDscMng()->SetThemeType(2);
    ASSERT_EQ(again.GetThemeDscMng()->GetCount(), 1u);
    EXPECT_STREQ(again.GetThemeDscMng()->GetAt(0)->GetName(1), "Greetings");
    ASSERT_EQ(again.GetEduItemsDscMng()->LoadTheme(0, kSessionSentences), 1);
    const CEduItemListRO& learned = again.GetEduItemsDscMng()->GetLearned().GetItems();
    ASSERT_EQ(learned.GetViewCount(), 2u);
    EXPECT_STREQ(learned.GetViewItem(1)->m_pText, "Thank you");
    EXPECT_EQ(learned.GetViewItem(1)->m_id, 2u);
}

// ---- Creation and deletion cut short ----

// Native 1 and learned 2 with two themes of their own, beside a theme of
// the pair 1-3 (2400) and one of the pair 3-2 (2250), whose id lies in the
// range of the pair 1-2.
class CutShortThemeChange : public UserThemeTest {
protected:
    void SetUp() override {
        for (const auto& t : {UserTheme(2200, 1, 2, 3, {1, 3}), UserTheme(2201, 1, 2, 1),
                              UserTheme(2400, 1, 3, 2), UserTheme(2250, 3, 2, 2, {2})})
            ASSERT_TRUE(datatree::WriteUserTheme(services.GetAppDir(), t));
        tree.Config(1, 2).Texts({{144, "Thema"}, {145, "Topic"}, {146, "Tema"}});
        tree.Language(1, {1}, {2200, 2201, 2400}, true)
            .Language(2, {1}, {2200, 2250, 2201}, true)
            .Language(3, {1}, {2400, 2250}, true);
        tree.Theme(1, {1, 2, 3}, 3, 0);
        ASSERT_TRUE(datatree::WriteUserThemeDefaults(services.GetAppDir(), kSound, kPicture));
        ASSERT_TRUE(tree.Ok());
        copy = std::make_unique<testsupport::TreeCopy>(services.GetAppDir());
        others = OtherPairs();
    }

    // The tree as it was, and a model of it as a start makes it.
    std::unique_ptr<CAppDscMng> Start() {
        auto m = std::make_unique<CAppDscMng>();
        EXPECT_EQ(m->Load(), 1);
        EXPECT_EQ(m->GetThemeDscMng()->LoadThemes(), 1);
        return m;
    }
    std::unique_ptr<CAppDscMng> Restart() {
        copy->Restore();
        return Start();
    }

    // The files of the other pairs' themes and language 3's list.
    std::vector<std::pair<std::string, std::string>> OtherPairs() {
        auto all = testsupport::Snapshot(services.GetAppDir());
        std::vector<std::pair<std::string, std::string>> mine;
        for (auto& e : all)
            if (e.first.rfind("Themes/2400", 0) == 0 || e.first.rfind("Themes/2250", 0) == 0 ||
                e.first == "Languages/0003/UTList.dat")
                mine.push_back(e);
        return mine;
    }

    // What the next start finds: the ids of the pair's themes. Every theme is
    // whole or gone and every id of the pair's range used by a whole theme
    // or free; the other pairs' themes are as they were and nothing of a
    // cut-short write or change is left.
    std::vector<std::uint32_t> NextStart() {
        auto m = Start();
        CThemeDscMng& themes = *m->GetThemeDscMng();
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < themes.GetCountOfType(2); ++i)
            ids.push_back(themes.GetAtOfType(i, 2)->GetId());
        const auto n = Listed(1), l = Listed(2);
        auto has = [](const std::vector<std::uint32_t>& v, std::uint32_t id) {
            return std::find(v.begin(), v.end(), id) != v.end();
        };
        for (std::uint32_t id = 2200; id < 2300; ++id) {
            if (id == 2250) continue;  // the pair 3-2's
            CThemeDsc dsc;
            const bool whole = has(n, id) && has(l, id) && dsc.Load(id, 1, 2) == 1 && has(ids, id);
            const bool free = !has(n, id) && !has(l, id) && !os::EntryExists(treepaths::ThemeDir(id));
            EXPECT_TRUE(whole || free) << id;
        }
        EXPECT_TRUE(has(n, 2400));
        EXPECT_TRUE(has(l, 2250));
        EXPECT_EQ(OtherPairs(), others);
        EXPECT_EQ(testsupport::FindLeftovers(services.GetAppDir()), std::vector<std::string>{});
        return ids;
    }

    // Each step of the change cut short by a kill, then by a failure.
    // A kill leaves the change undone when its last step is still to come;
    // whether one can leave it done is told.
    void EveryStep(const std::function<int(CAppDscMng&)>& change, const std::vector<std::uint32_t>& before,
                   const std::vector<std::uint32_t>& after, bool killsCanFinish) {
        std::vector<std::string> steps;
        {
            auto m = Restart();
            steps = testsupport::RecordFsSteps([&] { change(*m); });
        }
        ASSERT_GE(steps.size(), 10u);
        int old = 0, fresh = 0;
        for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
            SCOPED_TRACE("killed before " + steps[static_cast<std::size_t>(n)]);
            auto m = Restart();
            ASSERT_TRUE(testsupport::RunKilledAtStep(n, [&] { change(*m); }));
            const auto found = NextStart();
            old += found == before;
            fresh += found == after;
            EXPECT_TRUE(found == before || found == after);
        }
        EXPECT_GT(old, 0);
        EXPECT_EQ(fresh > 0, killsCanFinish);
        for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
            SCOPED_TRACE("failed " + steps[static_cast<std::size_t>(n)]);
            auto m = Restart();
            int done = 0;
            {
                testsupport::FailFsStep fail(n);
                done = change(*m);
            }
            EXPECT_EQ(NextStart(), done ? after : before);
        }
    }

    std::unique_ptr<testsupport::TreeCopy> copy;
    std::vector<std::pair<std::string, std::string>> others;
};

TEST_F(CutShortThemeChange, ACreationCutShortAtAnyStepIsWholeOrGone) {
    // A theme is made only once its note is gone, with its last step.
    EveryStep([](CAppDscMng& m) { return m.GetThemeDscMng()->CreateUserTheme() >= 0 ? 1 : 0; }, {2200, 2201},
              {2200, 2201, 2202}, false);
}

TEST_F(CutShortThemeChange, ADeletionCutShortAtAnyStepIsWholeOrGone) {
    // A deletion has no result: whatever fails, it is over for the model.
    EveryStep(
        [](CAppDscMng& m) {
            m.GetThemeDscMng()->DeleteUserTheme(0);
            return 1;
        },
        {2200, 2201}, {2201}, true);
}

// A start deals with the notes of every pair, not only its own, and leaves
// alone a note that is not one of its own making.
TEST_F(CutShortThemeChange, AStartEndsTheChangesOfEveryPair) {
    testsupport::WriteRaw(treepaths::UserThemeNotePath(2250), "delete 2250 3 2\n");
    testsupport::WriteRaw(treepaths::UserThemeNotePath(2202), "remove everything\n");
    testsupport::WriteRaw(treepaths::UserThemeNotePath(2401), "create 2401 1 3\n");
    os::MakeDirs(treepaths::ThemeLngDir(2401, 3));
    testsupport::WriteRaw(treepaths::ThemeDscPath(2401, 3) + ".tmp", "what the theme does not know");
    EXPECT_EQ(CThemeDscMng::RecoverUserThemes(), 2);

    EXPECT_FALSE(os::EntryExists(treepaths::ThemeDir(2250)));
    EXPECT_FALSE(os::EntryExists(treepaths::UserThemeNotePath(2250)));
    EXPECT_EQ(Listed(3), (std::vector<std::uint32_t>{2400}));
    EXPECT_EQ(Listed(2), (std::vector<std::uint32_t>{2200, 2201}));
    // What is not the theme's own keeps its folder, and the note stays with it.
    EXPECT_TRUE(os::FileExists(treepaths::ThemeDscPath(2401, 3) + ".tmp"));
    EXPECT_TRUE(os::EntryExists(treepaths::UserThemeNotePath(2401)));
    EXPECT_EQ(ReadRaw(treepaths::UserThemeNotePath(2202)), "remove everything\n");

    // The pair 1-2 is as it was, and the id of the note left alone stays unused.
    auto m = Start();
    CThemeDscMng& themes = *m->GetThemeDscMng();
    ASSERT_EQ(themes.GetCountOfType(2), 2u);
    ASSERT_EQ(themes.CreateUserTheme(), 2);
    EXPECT_EQ(themes.GetAtOfType(2, 2)->GetId(), 2203u);
}

}  // namespace
