#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/AppCfg.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "content/UserDsc.h"
#include "lib/ContentWriters.h"
#include "lib/UserWriter.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"
#include "support/FileLimit.h"
#include "support/FsFaults.h"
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
    // Dora and Eve did not load, so their files stay as they were.
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"00.dat", "01.dat", "02.dat", "03.dat", "04.dat", "notes.txt"}));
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
    // Ben's new file cannot be written while a folder is in the way of it.
    const std::string blocked = treepaths::UserStagedPath("00.dat");
    fs::create_directories(blocked + "/x");
    EXPECT_EQ(users.Save(), 0);
    fs::remove_all(blocked);
    ExpectOldFiles();
}

TEST_F(Users, AUsersFolderThatCannotBeMadeFailsTheSave) {
    testsupport::WriteRaw(UsersDir(), "a plain file");
    users.GetUser(users.Add())->SetName("Anna");
    users.SetCurrent(0);
    EXPECT_EQ(users.Save(), 0);
    EXPECT_EQ(LastUser(), "");
}

// ---- Files this run did not load, and saves cut short ----

// Each user as the tests tell them apart: the name and the number of results.
std::vector<std::string> Fingerprints(const CUserDscMng& users) {
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < users.GetCount(); ++i) {
        const CUserDsc* u = users.GetUser(static_cast<std::int32_t>(i));
        out.push_back(std::string(u->GetName()) + "/" + std::to_string(u->GetResults().GetCount()));
    }
    return out;
}

lexorin::os::FileStamp StampOf(const std::string& path) {
    lexorin::os::FileStamp stamp;
    EXPECT_TRUE(lexorin::os::GetFileStamp(path, stamp)) << path;
    return stamp;
}

// A file in the Users folder that does not load, and so must outlive every save.
struct ForeignFile {
    const char* what;
    std::function<void(Users&, const std::string& path)> make;
    bool unreadable = false;  // a valid user's file that this user may not read
};

class ForeignUserFiles : public Users {
protected:
    static std::vector<unsigned char> Valid(const std::string& name) {
        return datatree::UserFileBytes(User(name, {Res(1, 0x80000041u, 1, 45)}));
    }
    void PutPlain(const std::string& path, const std::vector<unsigned char>& plain) {
        fs::create_directories(UsersDir());
        CFile f;
        ASSERT_TRUE(datatree::OpenForWrite(f, path));
        ASSERT_EQ(f.Write(plain.data(), static_cast<std::uint32_t>(plain.size())), 1);
        ASSERT_EQ(f.Close(), 1);
    }
};

TEST_F(ForeignUserFiles, AFileThatDidNotLoadOutlivesLoadAndSaveUntouched) {
    auto patched = [](std::vector<unsigned char> b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
        return b;
    };
    const std::size_t countAt = 12 + 4 + 80;  // after version, text set, "Eve" and the records
    const std::vector<ForeignFile> cases = {
        {"random bytes",
         [](Users&, const std::string& path) {
             std::mt19937 rng(7);
             std::string bytes(300, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             testsupport::WriteRaw(path, bytes);
         }},
        {"empty", [](Users&, const std::string& path) { testsupport::WriteRaw(path, ""); }},
        {"cut short",
         [this](Users&, const std::string& path) {
             std::vector<unsigned char> b = Valid("Eve");
             b.resize(b.size() - 7);
             PutPlain(path, b);
         }},
        {"an older format version",
         [this, patched](Users&, const std::string& path) { PutPlain(path, patched(Valid("Eve"), 0, 0)); }},
        {"a newer format version",
         [this, patched](Users&, const std::string& path) { PutPlain(path, patched(Valid("Eve"), 0, 2)); }},
        {"another text set",
         [this, patched](Users&, const std::string& path) {
             PutPlain(path, patched(Valid("Eve"), 4, kTextSet + 1));
         }},
        {"a huge result count",
         [this, patched](Users&, const std::string& path) {
             PutPlain(path, patched(Valid("Eve"), countAt, 0xFFFFFFFFu));
         }},
        {"200 GB, sparse",
         [this](Users&, const std::string& path) {
             PutPlain(path, Valid("Eve"));
             ASSERT_EQ(::truncate(path.c_str(), 200LL << 30), 0);
         }},
        {"not readable for its permissions",
         [this](Users&, const std::string& path) {
             PutPlain(path, Valid("Eve"));
             ASSERT_EQ(::chmod(path.c_str(), 0), 0);
         },
         true},
    };
    for (const ForeignFile& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(UsersDir());
        Put("00.dat", User("Anna"));
        Put("02.dat", User("Ben"));
        Put("03.dat", User("Cleo"));
        const std::string foreign = UserFilePath("01.dat");
        c.make(*this, foreign);
        const lexorin::os::FileStamp stamp = StampOf(foreign);
        const bool small = stamp.size < (1u << 20);
        const std::string bytes = small ? testsupport::ReadRaw(foreign) : std::string();
        // Root reads any file; the seam refuses this one as the file system would.
        std::unique_ptr<testsupport::DenyReads> deny;
        if (c.unreadable) deny = std::make_unique<testsupport::DenyReads>("/01.dat");

        ASSERT_EQ(users.Load(), 1);
        ASSERT_EQ(Names(), (std::vector<std::string>{"Anna", "Ben", "Cleo"}));
        // Renumbered, the three would want 00 to 02; the file keeps its name.
        users.Delete(0);
        users.GetUser(users.Add())->SetName("Dan");
        ASSERT_EQ(users.Save(), 1);
        ASSERT_EQ(users.Save(), 1);  // and once more, from what it wrote
        EXPECT_EQ(StampOf(foreign), stamp);
        if (small) {
            EXPECT_EQ(testsupport::ReadRaw(foreign), bytes);
        }
        EXPECT_EQ(Entries(), (std::vector<std::string>{"00.dat", "01.dat", "02.dat", "03.dat"}));

        CUserDscMng again;
        ASSERT_EQ(again.Load(), 1);
        EXPECT_EQ(Fingerprints(again), (std::vector<std::string>{"Ben/0", "Cleo/0", "Dan/0"}));
        deny.reset();
        ::chmod(foreign.c_str(), 0644);
    }
}

TEST_F(ForeignUserFiles, UsersBeyondTheHundredthStayOnDisk) {
    // 05.dat does not load; 00..99 without it and a0.dat make a hundred
    // users, and zz.dat is the hundred and first.
    for (int i = 0; i < 100; ++i)
        if (i != 5)
            Put(treepaths::UserFileName(static_cast<std::uint32_t>(i)), User("U" + std::to_string(i)));
    Put("a0.dat", User("A0"));
    Put("zz.dat", User("Extra"));
    testsupport::WriteRaw(UserFilePath("05.dat"), "damaged");
    const std::string extra = testsupport::ReadRaw(UserFilePath("zz.dat"));

    ASSERT_EQ(users.Load(), 1);
    ASSERT_EQ(users.GetCount(), 100u);
    users.Delete(0);
    users.GetUser(users.Add())->SetName("New");
    std::vector<std::string> saved = Fingerprints(users);
    ASSERT_EQ(users.Save(), 1);

    EXPECT_EQ(testsupport::ReadRaw(UserFilePath("05.dat")), "damaged");
    EXPECT_EQ(testsupport::ReadRaw(UserFilePath("zz.dat")), extra);
    CUserDscMng again;
    ASSERT_EQ(again.Load(), 1);
    EXPECT_EQ(Fingerprints(again), saved);
    EXPECT_EQ(again.FindByName("Extra"), -1);

    // A hundred and one users have no hundred and one names: nothing is written.
    const auto before = testsupport::Snapshot(UsersDir());
    again.GetUser(again.Add())->SetName("One too many");
    EXPECT_EQ(again.Save(), 0);
    EXPECT_EQ(testsupport::Snapshot(UsersDir()), before);
}

// A save that a kill or a failing disk cuts short at any of its steps
// leaves the old users or the new ones for the next start: nobody twice, nobody lost.
class CutShortSave : public Users {
protected:
    void SetUp() override {
        Users::SetUp();
        Put("00.dat", User("Anna"));
        Put("01.dat", User("Ben"));
        Put("02.dat", User("Cleo"));
        testsupport::WriteRaw(UserFilePath("03.dat"), "not a user");
        Put("04.dat", User("Eve"));
        copy = std::make_unique<testsupport::TreeCopy>(services.GetAppDir());
    }
    // Back to the old users, loaded and changed into the new ones: Anna and
    // Eve go, Ben has a hundred results, Dan is new.
    void Prepare() {
        copy->Restore();
        ASSERT_EQ(users.Load(), 1);
        ASSERT_EQ(Fingerprints(users), kOld);
        users.Delete(3);
        users.Delete(0);
        for (std::uint32_t r = 0; r < 100; ++r) users.GetUser(0)->GetResults().Store(Res(r + 1, 0x41, r, r));
        users.GetUser(users.Add())->SetName("Dan");
        users.SetCurrent(2);
        ASSERT_EQ(Fingerprints(users), kNew);
    }
    // What the next start finds; it leaves nothing of the cut save behind,
    // and a save from there keeps it.
    std::vector<std::string> NextStart() {
        CUserDscMng next;
        EXPECT_EQ(next.Load(), 1);
        EXPECT_EQ(testsupport::FindLeftovers(UsersDir()), std::vector<std::string>{});
        EXPECT_EQ(testsupport::ReadRaw(UserFilePath("03.dat")), "not a user");
        std::vector<std::string> found = Fingerprints(next);
        EXPECT_EQ(next.Save(), 1);
        CUserDscMng after;
        EXPECT_EQ(after.Load(), 1);
        EXPECT_EQ(Fingerprints(after), found);
        return found;
    }

    const std::vector<std::string> kOld = {"Anna/0", "Ben/0", "Cleo/0", "Eve/0"};
    const std::vector<std::string> kNew = {"Ben/100", "Cleo/0", "Dan/0"};
    std::unique_ptr<testsupport::TreeCopy> copy;
};

TEST_F(CutShortSave, AKillAtAnyStepLeavesTheOldOrTheNewUsers) {
    Prepare();
    const std::vector<std::string> steps = testsupport::RecordFsSteps([&] { ASSERT_EQ(users.Save(), 1); });
    ASSERT_GE(steps.size(), 15u);
    int old = 0, fresh = 0;
    for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
        SCOPED_TRACE("killed before " + steps[static_cast<std::size_t>(n)]);
        Prepare();
        ASSERT_TRUE(testsupport::RunKilledAtStep(n, [&] { users.Save(); }));
        const std::vector<std::string> found = NextStart();
        if (found == kOld)
            ++old;
        else if (found == kNew)
            ++fresh;
        else
            ADD_FAILURE() << "neither the old nor the new users";
    }
    // The switch lies between the first step and the last.
    EXPECT_GT(old, 0);
    EXPECT_GT(fresh, 0);
}

TEST_F(CutShortSave, AFailureAtAnyStepLeavesTheUsersItReports) {
    Prepare();
    const std::size_t steps = testsupport::RecordFsSteps([&] { ASSERT_EQ(users.Save(), 1); }).size();
    for (int n = 0; n < static_cast<int>(steps); ++n) {
        SCOPED_TRACE("step " + std::to_string(n) + " failed");
        Prepare();
        int rc = 0;
        {
            testsupport::FailFsStep fail(n);
            rc = users.Save();
            EXPECT_TRUE(fail.Hit());
        }
        EXPECT_EQ(NextStart(), rc == 1 ? kNew : kOld) << rc;
    }
}

// A start that cannot finish a save that was switched to (its disk fails
// there) reads the users as they will be once it is finished, and the next
// save finishes it first.
TEST_F(CutShortSave, AStartThatCannotFinishTheSaveReadsTheNewUsers) {
    Prepare();
    const std::vector<std::string> steps = testsupport::RecordFsSteps([&] { ASSERT_EQ(users.Save(), 1); });
    const std::string switched = "rename " + treepaths::UsersSaveListPath();
    const auto at = std::find(steps.begin(), steps.end(), switched);
    ASSERT_NE(at, steps.end());
    Prepare();
    ASSERT_TRUE(
        testsupport::RunKilledAtStep(static_cast<int>(at - steps.begin()) + 1, [&] { users.Save(); }));

    CUserDscMng next;
    {
        testsupport::FailFsStep fail(0);
        ASSERT_EQ(next.Load(), 1);
        EXPECT_TRUE(fail.Hit());
    }
    EXPECT_EQ(Fingerprints(next), kNew);
    EXPECT_TRUE(lexorin::os::FileExists(treepaths::UsersSaveListPath()));
    next.GetUser(2)->SetName("Dana");
    ASSERT_EQ(next.Save(), 1);
    EXPECT_EQ(testsupport::FindLeftovers(UsersDir()), std::vector<std::string>{});
    CUserDscMng after;
    ASSERT_EQ(after.Load(), 1);
    EXPECT_EQ(Fingerprints(after), (std::vector<std::string>{"Ben/100", "Cleo/0", "Dana/0"}));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"00.dat", "01.dat", "02.dat", "03.dat"}));
}

// A list of a save that is not one this program wrote is left alone, and so
// is every user file: the save fails rather than guess.
TEST_F(CutShortSave, AListThatDoesNotReadStopsTheSave) {
    Prepare();
    testsupport::WriteRaw(treepaths::UsersSaveListPath(), "users save 1\nnew ../x\nend\n");
    const auto before = testsupport::Snapshot(UsersDir());
    EXPECT_EQ(users.Save(), 0);
    EXPECT_EQ(testsupport::Snapshot(UsersDir()), before);
    CUserDscMng next;
    ASSERT_EQ(next.Load(), 1);
    EXPECT_EQ(Fingerprints(next), kOld);
    EXPECT_EQ(testsupport::Snapshot(UsersDir()), before);
}

// What saves that never switched left goes at the next load: their staged
// users, the temporary files of cut-short writes and the temporaries older
// versions named NN.dat.tmp. Temporaries a writer still holds stay, and so
// does whatever else is in the folder.
TEST_F(Users, LeftoversOfCutShortSavesGoAtTheNextLoad) {
    Put("00.dat", User("Anna"));
    for (const char* name : {".00.dat.new", ".01.dat.new", "00.dat.tmp", ".00.dat.Ab12Cd", "..save.x1Y2z3",
                             "..00.dat.new.QwErTy"})
        Put(name, User("Ghost"));
    testsupport::WriteRaw(UserFilePath(".notes"), "mine");
    testsupport::WriteRaw(UserFilePath(".00.dat.toolong"), "mine too");
    lexorin::os::AtomicFile live;
    ASSERT_TRUE(live.Begin(UserFilePath("01.dat")));

    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna"}));
    std::vector<std::string> left = Entries();
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left[0], ".00.dat.toolong");
    EXPECT_TRUE(lexorin::os::IsTempOf(left[1], "01.dat")) << left[1];  // the live writer's
    EXPECT_EQ(left[2], ".notes");
    EXPECT_EQ(left[3], "00.dat");
    live.Abort();
}

}  // namespace
