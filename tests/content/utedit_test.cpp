// The editing of a user-created theme: loading it (and refusing one whose
// files cannot be read), the pairs, the ids a save gives them, the own
// recordings of deleted pairs, and saves that change every file they must or,
// when the disk fills, none at all.
#include <string>
#include <utility>
#include <vector>

#include "ContentFixture.h"
#include "content/UTEditSession.h"
#include "platform/os/FileSystem.h"
#include "support/FileLimit.h"
#include "support/UserThemeTree.h"

namespace {

namespace os = lexorin::os;
using testsupport::ReadRaw;
using testsupport::UserTheme;

class UTEditTest : public ContentTest {
protected:
    // Native 1 and learned 2 with one built-in theme and the user-created
    // themes given; type 2 is then the current type.
    void Build(const std::vector<datatree::UserThemeRecord>& themes) {
        std::vector<std::uint32_t> ids;
        for (const auto& t : themes) {
            ASSERT_TRUE(datatree::WriteUserTheme(services.GetAppDir(), t));
            ids.push_back(t.themeId);
        }
        tree.Config(1, 2).Texts({{144, "Thema"}, {145, "Topic"}});
        tree.Language(1, {1}, ids, true).Language(2, {1}, ids, true).Theme(1, {1, 2}, 3, 2);
        ASSERT_TRUE(datatree::WriteUserThemeDefaults(services.GetAppDir(), datatree::SmallWave(20),
                                                     datatree::SmallBitmap(4, 4, 0x00FF00)));
        ASSERT_TRUE(tree.Ok());
        LoadPair();
    }

    // The (id, text) entries of a sentence file as the program reads it.
    static std::vector<std::pair<std::uint32_t, std::string>> Sentences(std::uint32_t theme,
                                                                        std::int32_t lng) {
        CEduItemsDsc dsc;
        std::vector<std::pair<std::uint32_t, std::string>> out;
        if (dsc.Load(theme, static_cast<std::uint32_t>(lng), treepaths::kKindSentences) != 1) return out;
        for (std::uint32_t i = 0; i < dsc.GetItems().GetCount(); ++i)
            out.emplace_back(dsc.GetItems().GetEntry(i)->m_id, dsc.GetItems().GetEntry(i)->m_pText);
        return out;
    }
    static std::string File(std::uint32_t theme, std::int32_t lng, bool sentences) {
        return sentences ? treepaths::ItemFilePath(theme, lng, treepaths::kKindSentences)
                         : treepaths::ThemeDscPath(theme, lng);
    }
    static std::string Recording(std::uint32_t theme, std::uint32_t item) {
        return treepaths::ItemSoundPath(theme, 2, true, treepaths::kKindSentences, item);
    }
    // The bytes of the four files a save may write.
    static std::vector<std::string> FourFiles(std::uint32_t theme) {
        return {ReadRaw(File(theme, 1, false)), ReadRaw(File(theme, 2, false)), ReadRaw(File(theme, 1, true)),
                ReadRaw(File(theme, 2, true))};
    }

    CUTEditSession session{Items()};
};

TEST_F(UTEditTest, ANewThemeStartsEmptyWritesNothingUntilChangedThenBothLanguages) {
    Build({});
    const std::int32_t index = Themes().CreateUserTheme();
    ASSERT_EQ(index, 0);
    const std::uint32_t id = Themes().GetAtOfType(0, 2)->GetId();
    Themes().SetThemeType(0);

    ASSERT_EQ(session.Load(0), 1);
    EXPECT_EQ(Themes().GetThemeType(), 0) << "the theme type is restored";
    EXPECT_EQ(session.GetCount(), 0u);
    EXPECT_EQ(session.GetFlags(), 0u);
    EXPECT_EQ(session.Save("Thema 1", "Topic 1"), CUTEditSession::SAVE_OK);
    EXPECT_FALSE(os::FileExists(File(id, 1, true))) << "no change, no item files";

    ASSERT_EQ(session.Add("Good morning", "Buenos dias"), 0);
    EXPECT_EQ(session.GetFlags(), CUTEditSession::FLAG_ITEMS);
    ASSERT_EQ(session.Save("Greetings", "Saludos"), CUTEditSession::SAVE_OK);
    using Entries = std::vector<std::pair<std::uint32_t, std::string>>;
    EXPECT_EQ(Sentences(id, 1), (Entries{{1, "Good morning"}}));
    EXPECT_EQ(Sentences(id, 2), (Entries{{1, "Buenos dias"}}));
    CThemeDsc back;
    ASSERT_EQ(back.Load(id, 1, 2), 1);
    EXPECT_EQ(back.GetSentenceCount(), 1u);
    EXPECT_STREQ(back.GetName(0), "Greetings");
    EXPECT_STREQ(back.GetName(1), "Saludos");
    EXPECT_EQ(Themes().GetAtOfType(0, 2)->GetSentenceCount(), 1u);
    EXPECT_FALSE(os::FileExists(treepaths::StagedFilePath(File(id, 2, true)))) << "nothing left beside";
    // The loaded lists hold what was saved.
    ASSERT_EQ(Items().GetLearned().GetItems().GetViewCount(), 1u);
    EXPECT_STREQ(Items().GetLearned().GetItems().GetViewItem(0)->m_pText, "Buenos dias");
}

TEST_F(UTEditTest, PairsAreUniqueOnlyAsAWholeAndTheLimitHolds) {
    Build({UserTheme(2200, 1, 2, 0)});
    ASSERT_EQ(session.Load(0), 1);
    ASSERT_EQ(session.Add("a", "b"), 0);
    struct Case {
        const char* native;
        const char* learned;
        std::int32_t skip;
        bool unique;
    };
    for (const Case& c : {Case{"a", "b", -1, false}, Case{"a", "c", -1, true}, Case{"c", "b", -1, true},
                          Case{"A", "b", -1, true}, Case{"a", "b", 0, true}}) {
        EXPECT_EQ(session.IsUnique(c.native, c.learned, c.skip), c.unique)
            << c.native << "/" << c.learned << " skip " << c.skip;
    }
    for (std::uint32_t i = 1; i < CUTEditSession::kMaxPairs; ++i)
        ASSERT_GE(session.Add(std::to_string(i).c_str(), "x"), 0);
    EXPECT_EQ(session.GetCount(), 99u);
    EXPECT_EQ(session.Add("one more", "x"), -1);
    EXPECT_EQ(session.GetCount(), 99u) << "neither side keeps half a pair";
}

TEST_F(UTEditTest, ByteLimitsOfNamesAndTexts) {
    struct Case {
        std::string bytes;
        std::size_t max;
        bool fits;
    };
    const std::vector<Case> cases = {{"", 32, true},
                                     {std::string(32, 'n'), 32, true},
                                     {std::string(33, 'n'), 32, false},
                                     {std::string(48, 't'), 48, true},
                                     {std::string(49, 't'), 48, false},
                                     // 24 double-byte letters of a code page like Shift_JIS
                                     {std::string(48, '\x82'), 48, true},
                                     {std::string(50, '\x82'), 48, false},
                                     {std::string("a\0b", 3), 48, false}};
    for (const Case& c : cases) EXPECT_EQ(CUTEditSession::Fits(c.bytes, c.max), c.fits) << c.bytes.size();
    EXPECT_FALSE(CUTEditSession::IsValidName(""));
    EXPECT_FALSE(CUTEditSession::IsValidText(""));
    EXPECT_TRUE(CUTEditSession::IsValidText(std::string(48, 't')));
    EXPECT_FALSE(CUTEditSession::IsValidName(std::string(33, 'n')));

    // A save with a text past the limit writes nothing.
    Build({UserTheme(2200, 1, 2, 2)});
    ASSERT_EQ(session.Load(0), 1);
    const auto before = FourFiles(2200);
    ASSERT_EQ(session.Set(0, std::string(49, 'x').c_str(), "y"), 1);
    EXPECT_EQ(session.Save("Own", "Mine"), CUTEditSession::SAVE_UNFIT);
    ASSERT_EQ(session.Set(0, "x", "y"), 1);
    EXPECT_EQ(session.Save(std::string(33, 'n'), "Mine"), CUTEditSession::SAVE_OK)
        << "replaced texts alone leave the names alone";
    session.AddFlags(CUTEditSession::FLAG_NAMES);
    EXPECT_EQ(session.Save(std::string(33, 'n'), "Mine"), CUTEditSession::SAVE_UNFIT);
    EXPECT_EQ(session.Save("", "Mine"), CUTEditSession::SAVE_UNFIT);
    EXPECT_EQ(ReadRaw(File(2200, 1, false)), before[0]);
}

// Kept pairs get their file ids back; new ones the smallest ids no kept pair
// bears; the recording of a deleted pair goes before its id is given again.
TEST_F(UTEditTest, DeletedIdsAreReusedAndTheirRecordingsGoFirst) {
    auto theme = UserTheme(2200, 1, 2, 4, {2, 3});
    Build({theme});
    ASSERT_EQ(session.Load(0), 1);
    ASSERT_EQ(session.GetCount(), 4u);
    ASSERT_TRUE(os::FileExists(Recording(2200, 2)));

    session.Remove(1);  // id 2, recorded
    session.Remove(2);  // id 4 (the third of 1, 3, 4)
    ASSERT_EQ(session.Add("new a", "nuevo a"), 2);
    ASSERT_EQ(session.Add("new b", "nuevo b"), 3);
    ASSERT_EQ(session.Add("new c", "nuevo c"), 4);
    ASSERT_EQ(session.Save("Own", "Mine"), CUTEditSession::SAVE_OK);

    std::vector<std::uint32_t> ids;
    for (const auto& e : Sentences(2200, 2)) ids.push_back(e.first);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 3, 2, 4, 5}));
    ASSERT_EQ(Sentences(2200, 1).size(), 5u);
    EXPECT_EQ(Sentences(2200, 1)[2], (std::pair<std::uint32_t, std::string>{2, "new a"}));
    EXPECT_FALSE(os::FileExists(Recording(2200, 2))) << "new a must not inherit the recording of id 2";
    EXPECT_TRUE(os::FileExists(Recording(2200, 3)));
    CThemeDsc back;
    ASSERT_EQ(back.Load(2200, 1, 2), 1);
    EXPECT_EQ(back.GetSentenceCount(), 5u);
}

TEST_F(UTEditTest, APairAddedAndDeletedInOneVisitDeletesNoRecording) {
    Build({UserTheme(2200, 1, 2, 2, {1, 2})});
    ASSERT_EQ(session.Load(0), 1);
    ASSERT_EQ(session.Add("x", "y"), 2);
    session.Remove(2);
    ASSERT_EQ(session.Save("Own", "Mine"), CUTEditSession::SAVE_OK);
    EXPECT_TRUE(os::FileExists(Recording(2200, 1)));
    EXPECT_TRUE(os::FileExists(Recording(2200, 2)));
}

TEST_F(UTEditTest, NamesAloneWriteTheDescriptorsTextsAloneTheSentences) {
    Build({UserTheme(2200, 1, 2, 2)});
    ASSERT_EQ(session.Load(0), 1);
    const auto before = FourFiles(2200);
    session.AddFlags(CUTEditSession::FLAG_NAMES);
    ASSERT_EQ(session.Save("Renamed", "Umbenannt"), CUTEditSession::SAVE_OK);
    auto after = FourFiles(2200);
    EXPECT_NE(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);

    ASSERT_EQ(session.Load(0), 1);
    ASSERT_EQ(session.Set(0, session.GetNativeText(0), session.GetLearnedText(0)), 1);
    EXPECT_EQ(session.GetFlags(), CUTEditSession::FLAG_TEXTS);
    ASSERT_EQ(session.Set(1, "changed", "cambiado"), 1);
    ASSERT_EQ(session.Save("ignored", "ignored"), CUTEditSession::SAVE_OK);
    const auto last = FourFiles(2200);
    EXPECT_EQ(last[0], after[0]);
    EXPECT_EQ(last[1], after[1]);
    EXPECT_EQ(Sentences(2200, 2)[1], (std::pair<std::uint32_t, std::string>{2, "cambiado"}));
    CThemeDsc back;
    ASSERT_EQ(back.Load(2200, 1, 2), 1);
    EXPECT_STREQ(back.GetName(0), "Renamed");
}

// A theme whose sentence files exist but cannot be used is not taken for a
// new one: the editor gets the load's error and nothing to overwrite them with.
TEST_F(UTEditTest, UnreadableSentencesAreRefusedNotOverwritten) {
    Build({UserTheme(2200, 1, 2, 3), UserTheme(2201, 1, 2, 2), UserTheme(2202, 1, 2, 2)});
    testsupport::WriteRaw(File(2200, 2, true), "not an item file");
    // No id in common: items on both sides that do not pair up.
    datatree::WriteItemFile(File(2201, 2, true), 2201, 2, {{7, "siete"}, {8, "ocho"}});
    os::RemoveFile(File(2202, 1, true));  // one side gone, the other full

    struct Case {
        std::uint32_t index;
        std::uint32_t id;
        int result;
    };
    for (const Case& c : {Case{0, 2200, 100}, Case{1, 2201, 102}, Case{2, 2202, 100}}) {
        const auto before = FourFiles(c.id);
        EXPECT_EQ(session.Load(c.index), c.result) << c.id;
        EXPECT_EQ(session.GetTheme(), nullptr);
        EXPECT_EQ(session.Add("a", "b"), 0);
        EXPECT_EQ(session.Save("x", "y"), CUTEditSession::SAVE_FAILED) << "nothing is open to be saved";
        EXPECT_EQ(FourFiles(c.id), before);
    }
}

TEST_F(UTEditTest, AThemeEmptiedEarlierOpensEmpty) {
    Build({UserTheme(2200, 1, 2, 2)});
    ASSERT_EQ(session.Load(0), 1);
    session.Remove(0);
    session.Remove(0);
    ASSERT_EQ(session.Save("Own", "Mine"), CUTEditSession::SAVE_OK);
    EXPECT_TRUE(Sentences(2200, 1).empty());
    ASSERT_TRUE(os::FileExists(File(2200, 1, true)));

    ASSERT_EQ(session.Load(0), 1) << "files without an item are a theme without sentences";
    EXPECT_EQ(session.GetCount(), 0u);
    ASSERT_EQ(session.Add("again", "otra vez"), 0);
    ASSERT_EQ(session.Save("Own", "Mine"), CUTEditSession::SAVE_OK);
    EXPECT_EQ(Sentences(2200, 2), (std::vector<std::pair<std::uint32_t, std::string>>{{1, "otra vez"}}));
}

// A disk that fills while the second language's file is written: the first
// language's new file never replaces its old one, the recordings of the
// deleted pairs stay, and the same save succeeds once there is room.
TEST_F(UTEditTest, ASaveThatCannotWriteEveryFileChangesNone) {
    Build({UserTheme(2200, 1, 2, 3, {2})});
    ASSERT_EQ(session.Load(0), 1);
    const auto before = FourFiles(2200);
    session.Remove(1);
    // Short native texts, long learned ones: only the learned file outgrows the limit.
    for (int i = 0; i < 20; ++i)
        ASSERT_GE(session.Add(std::to_string(i).c_str(), std::string(40, 'L').c_str()), 0);
    session.AddFlags(CUTEditSession::FLAG_NAMES);
    {
        testsupport::FileSizeLimit full(600);
        EXPECT_EQ(session.Save("Renamed", "Umbenannt"), CUTEditSession::SAVE_FAILED);
    }
    EXPECT_EQ(FourFiles(2200), before);
    EXPECT_TRUE(os::FileExists(Recording(2200, 2)));
    EXPECT_EQ(Themes().GetAtOfType(0, 2)->GetSentenceCount(), 3u);
    EXPECT_STREQ(Themes().GetAtOfType(0, 2)->GetName(0), "Own 2200");
    for (int lng : {1, 2}) {
        for (bool sentences : {false, true})
            EXPECT_FALSE(os::FileExists(treepaths::StagedFilePath(File(2200, lng, sentences))));
    }

    ASSERT_EQ(session.Save("Renamed", "Umbenannt"), CUTEditSession::SAVE_OK);
    EXPECT_EQ(Sentences(2200, 2).size(), 22u);
    EXPECT_FALSE(os::FileExists(Recording(2200, 2)));
    EXPECT_EQ(Themes().GetAtOfType(0, 2)->GetSentenceCount(), 22u);
}

}  // namespace
