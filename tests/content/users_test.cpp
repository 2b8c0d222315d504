#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppCfg.h"
#include "base/File.h"
#include "content/UserDsc.h"
#include "lib/UserWriter.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"
#include "support/FileLimit.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kTextSet = 3;

CUserResDsc Res(std::uint32_t theme, std::uint32_t flags, std::uint32_t mistakes, std::uint32_t seconds) {
    CUserResDsc r;
    r.langId = 2;
    r.themeId = theme;
    r.flags = flags;
    r.mistakes = mistakes;
    r.seconds = seconds;
    return r;
}

datatree::UserFile User(const std::string& name, std::vector<CUserResDsc> results = {}) {
    datatree::UserFile u;
    u.textSet = kTextSet;
    u.name = name;
    u.results = std::move(results);
    return u;
}

class Users : public ::testing::Test {
protected:
    void SetUp() override { services.GetCfg()->SetTextSetId(static_cast<std::int32_t>(kTextSet)); }

    std::string UsersDir() const { return services / "Users"; }
    std::string UserFilePath(const std::string& name) const { return UsersDir() + "/" + name; }
    void Put(const std::string& name, const datatree::UserFile& u) {
        fs::create_directories(UsersDir());
        ASSERT_TRUE(datatree::WriteUserFile(UserFilePath(name), u));
    }
    void PutRaw(const std::string& name, std::vector<unsigned char> plain) {
        // Through the data-file object, so the bytes are scrambled as on disk.
        fs::create_directories(UsersDir());
        CFile& f = services.GetAppFile();
        ASSERT_EQ(f.Open(UserFilePath(name).c_str(), CFile::ModeWrite, true), 1);
        ASSERT_EQ(f.Write(plain.data(), static_cast<std::uint32_t>(plain.size())), 1);
        ASSERT_EQ(f.Close(), 1);
    }
    // Every entry of the Users folder, hidden ones included.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(UsersDir()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (std::uint32_t i = 0; i < users.GetCount(); ++i)
            out.emplace_back(users.GetUser(static_cast<int>(i))->GetName());
        return out;
    }
    std::string LastUser() {
        char buf[CAppCfg::kLastUserField];
        services.GetCfg()->GetLastUserName(buf, sizeof buf);
        return buf;
    }

    testsupport::TestServices services;
    CUserDscMng users;
};

TEST_F(Users, SettingsRecordFollowsKindAndVariantFlags) {
    struct Case {
        std::uint32_t flags;
        int record;
    } cases[] = {
        {0x2 | 0x80, 3},
        {0x1 | 0x40, 0},
        {0x2 | 0x40, 2},
        {0x1 | 0x80, 1},
        {0x0, 0},   // neither kind nor variant: words, choose
        {0x49, 0},  // the session flags after a theme load
        {0x2 | 0x80 | 0xF0000000u | 0x120, 3},
    };
    CUserDsc user;
    for (const auto& c : cases)
        EXPECT_EQ(&user.GetSettings(c.flags), &user.GetRecord(c.record)) << std::hex << c.flags;

    // The records start at their defaults and are changed in place.
    EXPECT_EQ(user.GetRecord(0), (CEduSettings{kDifficultyLevel1, kTimeModePerTest, 0, 20, 20}));
    EXPECT_EQ(user.GetRecord(1), (CEduSettings{kDifficultyLevel2, kTimeModePerTest, 0, 30, 30}));
    EXPECT_EQ(user.GetRecord(2), (CEduSettings{kDifficultyLevel1, kTimeModePerTest, 0, 20, 20}));
    EXPECT_EQ(user.GetRecord(3), (CEduSettings{kDifficultyLevel2, kTimeModePerTest, 0, 40, 40}));
    user.GetSettings(0x82).timePerItem = 7;
    EXPECT_EQ(user.GetRecord(3).timePerItem, 7u);
    user.Reset();
    EXPECT_EQ(user.GetRecord(3).timePerItem, 40u);
}

TEST_F(Users, WithoutAFolderNoneLoadAndTheFirstSaveMakesIt) {
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCount(), 0u);
    EXPECT_EQ(users.GetCurrent(), -1);
    ASSERT_EQ(users.Save(), 1);
    EXPECT_TRUE(lexorin::os::DirExists(UsersDir()));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(Users, LoadsEveryFieldAndSavesRenumberedInListOrder) {
    datatree::UserFile anna = User("Anna", {Res(1, 0x80000041u, 1, 45), Res(1000, 0x40000082u, 0, 120)});
    anna.settings[1] = {kDifficultyLevel3, kTimeModePerItem | kTimeModeOwnTimes, 300, 12, 30};
    Put("00.dat", anna);
    Put("01.dat", User("Ben", {Res(1, 0x40000041u, 1, 45)}));
    Put("05.dat", User("Cleo"));
    datatree::UserFile foreign = User("Dora");
    foreign.textSet = kTextSet + 1;
    Put("03.dat", foreign);
    datatree::UserFile future = User("Eve");
    future.version = 2;
    Put("04.dat", future);
    Put("notes.txt", User("Fay"));  // not a user file's name

    ASSERT_EQ(users.Load(), 1);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Anna", "Ben", "Cleo"}));
    const CUserDsc* a = users.GetUser(0);
    EXPECT_EQ(a->GetRecord(1), anna.settings[1]);
    EXPECT_EQ(a->GetRecord(0), CEduSettings::Default(0));
    ASSERT_EQ(a->GetResults().GetCount(), 2u);
    EXPECT_EQ(a->GetResults().GetAt(1)->themeId, 1000u);
    EXPECT_EQ(a->GetResults().GetAt(1)->flags, 0x40000082u);

    ASSERT_EQ(users.Save(), 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"00.dat", "01.dat", "02.dat", "notes.txt"}));
    // The files are those a writer of the format makes.
    datatree::UserFile cleo = User("Cleo");
    std::vector<unsigned char> disk;
    ASSERT_TRUE(datatree::ReadUnscrambled(UserFilePath("02.dat"), disk));
    EXPECT_EQ(disk, datatree::UserFileBytes(cleo));
    ASSERT_TRUE(datatree::ReadUnscrambled(UserFilePath("00.dat"), disk));
    EXPECT_EQ(disk, datatree::UserFileBytes(anna));

    CUserDscMng again;
    ASSERT_EQ(again.Load(), 1);
    EXPECT_EQ(again.GetCount(), 3u);
    EXPECT_STREQ(again.GetUser(2)->GetName(), "Cleo");
}

TEST_F(Users, DamagedFilesAreRejectedWhole) {
    std::vector<unsigned char> good =
        datatree::UserFileBytes(User("Anna", {Res(1, 0x80000041u, 1, 45), Res(2, 0x80000041u, 1, 45)}));
    CUserDsc user;
    // Every file cut short fails and leaves the user reset, whatever it read before.
    for (std::size_t len = 0; len < good.size(); ++len) {
        PutRaw("00.dat", std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(len)));
        user.SetName("stale");
        user.GetRecord(2).timePerItem = 99;
        user.GetResults().Store(Res(9, 0x41, 0, 0));
        ASSERT_EQ(user.Load(UserFilePath("00.dat").c_str()), 0) << len;
        EXPECT_STREQ(user.GetName(), "");
        EXPECT_EQ(user.GetRecord(2), CEduSettings::Default(2));
        EXPECT_EQ(user.GetResults().GetCount(), 0u);
    }
    PutRaw("00.dat", good);
    EXPECT_EQ(user.Load(UserFilePath("00.dat").c_str()), 1);
    EXPECT_EQ(user.GetResults().GetCount(), 2u);

    // Counts and lengths beyond the file, and a name without its zero.
    auto patched = [&](std::size_t at, std::uint32_t v) {
        std::vector<unsigned char> b = good;
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
        return b;
    };
    const std::size_t nameLen = 8, countAt = 12 + 5 + 80;
    std::vector<std::vector<unsigned char>> bad = {
        patched(nameLen, 0xFFFFFFFFu), patched(nameLen, 0x7FFFFFFFu),
        patched(nameLen, 0),           patched(nameLen, 4) /* "Ann" and then 'a' where the zero must be */,
        patched(countAt, 3),           patched(countAt, 0xFFFFFFFFu),
        patched(countAt, 0x0CCCCCCDu) /* count * 20 wraps to 4 */};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        PutRaw("00.dat", bad[i]);
        EXPECT_EQ(user.Load(UserFilePath("00.dat").c_str()), 0) << i;
    }
    EXPECT_EQ(user.Load(UserFilePath("missing.dat").c_str()), 0);
}

TEST_F(Users, LastUserOfTheConfigurationBecomesCurrent) {
    Put("00.dat", User("Anna"));
    Put("01.dat", User("Ben"));
    Put("02.dat", User("Anna"));
    Put("03.dat", User("anna"));
    services.GetCfg()->SetLastUserName("Anna");
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCurrent(), 2);  // the last of that name, compared with case

    services.GetCfg()->SetLastUserName("Zoe");
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCurrent(), -1);
}

TEST_F(Users, SaveRemembersTheCurrentUserWithinTheField) {
    const std::string longName = "Maximiliane-Sophie von Lindenau";  // from a file written elsewhere
    Put("00.dat", User("Anna"));
    Put("01.dat", User(longName));
    ASSERT_EQ(users.Load(), 1);

    // No current user: the field keeps what it held.
    services.GetCfg()->SetLastUserName("Ben");
    ASSERT_EQ(users.Save(), 1);
    EXPECT_EQ(LastUser(), "Ben");

    users.SetCurrent(1);
    ASSERT_EQ(users.Save(), 1);
    EXPECT_EQ(LastUser(), longName.substr(0, 18));
    const unsigned char* block = services.GetCfg()->GetBlock();
    EXPECT_EQ(block[CAppCfg::kLastUserOffset + 18], 0);
    // ... and he is found again by it.
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCurrent(), 1);

    // A field that a foreign configuration left without its zero is read within it.
    for (int i = 0; i < CAppCfg::kLastUserField; ++i)
        services.GetCfg()->GetBlock()[CAppCfg::kLastUserOffset + i] = 'x';
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCurrent(), -1);
}

TEST_F(Users, AUserOfExactlyTheRememberedNameStaysCurrent) {
    // An 18-character name fills the field whole; a longer name that merely
    // starts with it must not take his place.
    const std::string exact = "Alexandra Bergmann";  // 18 characters
    ASSERT_EQ(exact.size(), 18u);
    Put("00.dat", User(exact));
    Put("01.dat", User(exact + "-Lindenau"));
    services.GetCfg()->SetLastUserName(exact.c_str());
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCurrent(), 0);

    // Without him, the longer name is still found by its first characters.
    fs::remove(UserFilePath("00.dat"));
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCurrent(), 0);
    EXPECT_EQ(std::string(users.GetUser(0)->GetName()), exact + "-Lindenau");
}

TEST_F(Users, DeleteKeepsTheSameUserCurrent) {
    struct Case {
        std::int32_t current, deleted, expected;  // current after, as an index
    } cases[] = {
        {2, 0, 1},                           // one before him goes: the same person, one lower
        {2, 2, -1},                          // he goes: none
        {0, 2, 0},                           // one after him goes: unchanged
        {-1, 1, -1}, {1, 3, 1}, {1, -1, 1},  // past the end: nothing happens
    };
    for (const auto& c : cases) {
        users.Clear();
        for (const char* n : {"A", "B", "C"}) users.GetUser(users.Add())->SetName(n);
        users.SetCurrent(c.current);
        std::string who = c.current >= 0 ? users.GetUser(c.current)->GetName() : "";
        users.Delete(c.deleted);
        EXPECT_EQ(users.GetCurrent(), c.expected) << c.current << " " << c.deleted;
        if (c.expected >= 0) {
            EXPECT_EQ(users.GetUser(c.expected)->GetName(), who);
        }
        EXPECT_EQ(users.GetCount(), static_cast<std::uint32_t>(c.deleted >= 0 && c.deleted < 3 ? 2 : 3));
    }
}

TEST_F(Users, DeletedUsersLeaveTheFolderAndTheConfigurationKeepsTheirName) {
    Put("00.dat", User("Anna"));
    Put("01.dat", User("Ben"));
    Put("02.dat", User("Cleo"));
    services.GetCfg()->SetLastUserName("Cleo");
    ASSERT_EQ(users.Load(), 1);
    ASSERT_EQ(users.GetCurrent(), 2);
    users.Delete(2);
    users.Delete(0);
    ASSERT_EQ(users.Save(), 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"00.dat"}));
    EXPECT_EQ(LastUser(), "Cleo");
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ben"}));
    EXPECT_EQ(users.GetCurrent(), -1);
}

TEST_F(Users, AddFindAndSetCurrent) {
    EXPECT_EQ(users.FindByName("Anna"), -1);
    std::int32_t a = users.Add();
    EXPECT_EQ(a, 0);
    EXPECT_STREQ(users.GetUser(a)->GetName(), "");
    users.GetUser(a)->SetName("Anna");
    users.GetUser(users.Add())->SetName("Ben");
    users.GetUser(users.Add())->SetName("Anna");
    EXPECT_EQ(users.FindByName("Anna"), 0);
    EXPECT_EQ(users.FindByName("anna"), -1);
    EXPECT_EQ(users.FindByName("Ben"), 1);
    users.SetCurrent(1);
    for (std::int32_t ignored : {3, -1, 0x7FFFFFFF}) users.SetCurrent(ignored);
    EXPECT_EQ(users.GetCurrent(), 1);
    EXPECT_EQ(users.GetUser(3), nullptr);
    EXPECT_EQ(users.GetUser(-1), nullptr);
    users.Clear();
    EXPECT_EQ(users.GetCount(), 0u);
    EXPECT_EQ(users.GetCurrent(), -1);
}

TEST_F(Users, RemovingAThemesResultsReachesEveryUser) {
    for (int i = 0; i < 2; ++i) {
        CUserDsc* u = users.GetUser(users.Add());
        u->GetResults().Store(Res(1000, 0x41, 1, 1));
        u->GetResults().Store(Res(1000, 0x82, 1, 1));
        u->GetResults().Store(Res(1001, 0x41, 1, 1));
    }
    ASSERT_EQ(users.GetResList().Build(2, 1000, 0x41), 1);
    users.RemoveThemeResults(2, 1000);
    EXPECT_EQ(users.GetResList().GetCount(), 0u);
    for (std::int32_t i = 0; i < 2; ++i) {
        ASSERT_EQ(users.GetUser(i)->GetResults().GetCount(), 1u);
        EXPECT_EQ(users.GetUser(i)->GetResults().GetAt(0)->themeId, 1001u);
    }
}

TEST_F(Users, AtMostAHundredAreLoaded) {
    for (int i = 0; i < 100; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d.dat", i);
        Put(name, User("U" + std::to_string(i)));
    }
    Put("zz.dat", User("Extra"));
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCount(), 100u);
    EXPECT_EQ(users.FindByName("Extra"), -1);
}

// A save that fails must leave every file of the last good save as it was.
class FailingSave : public Users {
protected:
    void SetUp() override {
        Users::SetUp();
        Put("00.dat", User("Anna"));
        Put("01.dat", User("Ben"));
        Put("02.dat", User("Cleo"));
        services.GetCfg()->SetLastUserName("Cleo");
        ASSERT_EQ(users.Load(), 1);
        for (const char* n : {"00.dat", "01.dat", "02.dat"})
            before.push_back(testsupport::ReadRaw(UserFilePath(n)));
        // Renumbering and new content, so a partial save would show.
        users.Delete(0);
        users.SetCurrent(0);
        for (std::uint32_t r = 0; r < 100; ++r) users.GetUser(1)->GetResults().Store(Res(r + 1, 0x41, r, r));
    }
    void ExpectOldFiles() {
        EXPECT_EQ(Entries(), (std::vector<std::string>{"00.dat", "01.dat", "02.dat"}));
        const char* names[] = {"00.dat", "01.dat", "02.dat"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(testsupport::ReadRaw(UserFilePath(names[i])), before[static_cast<std::size_t>(i)])
                << names[i];
        EXPECT_EQ(LastUser(), "Cleo");
    }
    std::vector<std::string> before;
};

TEST_F(FailingSave, AFullDiskPartWayLeavesTheOldFiles) {
    {
        // Ben's new file fits, Cleo's with her hundred results does not.
        testsupport::FileSizeLimit limit(1000);
        EXPECT_EQ(users.Save(), 0);
    }
    ExpectOldFiles();
    // Once there is room again, everything is saved.
    ASSERT_EQ(users.Save(), 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"00.dat", "01.dat"}));
    EXPECT_EQ(LastUser(), "Ben");
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ben", "Cleo"}));
    EXPECT_EQ(users.GetUser(1)->GetResults().GetCount(), 100u);
}

TEST_F(FailingSave, AUserFileNameTakenByAFolderLeavesTheOldFiles) {
    // 01.dat.tmp cannot be made while a folder of that name is in the way.
    fs::create_directories(UserFilePath("01.dat.tmp") + "/x");
    EXPECT_EQ(users.Save(), 0);
    fs::remove_all(UserFilePath("01.dat.tmp"));
    ExpectOldFiles();
}

TEST_F(Users, AUsersFolderThatCannotBeMadeFailsTheSave) {
    testsupport::WriteRaw(UsersDir(), "a plain file");
    users.GetUser(users.Add())->SetName("Anna");
    users.SetCurrent(0);
    EXPECT_EQ(users.Save(), 0);
    EXPECT_EQ(LastUser(), "");
}

}  // namespace
