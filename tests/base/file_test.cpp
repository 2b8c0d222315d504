/*
 * Tests the file layer on real files in temporary folders: the scrambling CFile, two loaders that
 * read through it, and the atomic replacement of files. A typical test writes through CFile and
 * compares the raw bytes on disk with the plain ones, or plants raw bytes and expects a load to
 * refuse them. Bytes written through CFile appear under the target name only after a successful
 * Close, so Close comes before they are looked for on disk. Open, Read, Write and Close answer 1
 * for success and 0 for failure.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "base/AppCfg.h"
#include "base/AppTextList.h"
#include "base/DataKey.h"
#include "base/File.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"
#include "support/FileLimit.h"
#include "support/TempTree.h"

namespace {

using testsupport::FileSizeLimit;
using testsupport::ReadRaw;
using testsupport::TempDir;
using testsupport::WriteRaw;

// Returns the bytes as they lie on disk, so Close has to come before ReadRaw. The true passed to
// Open turns the scrambling on; callers give f its key first, and a new Open starts again at key
// byte 0.
std::string WriteScrambled(CFile& f, const std::string& path, const std::string& plain) {
    EXPECT_EQ(f.Open(path.c_str(), CFile::ModeWrite, true), 1);
    EXPECT_EQ(f.Write(plain.data(), static_cast<std::uint32_t>(plain.size())), 1);
    EXPECT_EQ(f.Close(), 1);
    return ReadRaw(path);
}

TEST(File, ScramblesWithTheKeyFromEachFilesStart) {
    TempDir dir;
    CFile f;
    datatree::UseDataKey(f);
    std::string plain(30, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7);
    std::string disk = WriteScrambled(f, dir / "a.dat", plain);
    ASSERT_EQ(disk.size(), plain.size());
    for (std::size_t k = 0; k < plain.size(); ++k) {
        EXPECT_EQ(static_cast<unsigned char>(disk[k]),
                  static_cast<unsigned char>(plain[k]) ^ lexorin::kDataKey[k % 11])
            << "byte " << k;
    }
    // Byte 11 is combined with key byte 0 again.
    EXPECT_EQ(static_cast<unsigned char>(disk[11]) ^ static_cast<unsigned char>(plain[11]),
              lexorin::kDataKey[0]);

    // Reading back in pieces of 4 and 26 bytes makes the second Read begin at key byte 4. A key
    // that restarted with each Read would garble the text from byte 4 on.
    ASSERT_EQ(f.Open((dir / "a.dat").c_str(), CFile::ModeRead, true), 1);
    std::string back(plain.size(), '\0');
    ASSERT_EQ(f.Read(back.data(), 4), 1);
    ASSERT_EQ(f.Read(back.data() + 4, static_cast<std::uint32_t>(plain.size() - 4)), 1);
    EXPECT_EQ(back, plain);
}

TEST(File, EveryByteMeetsItsKeyByteWhereverAReadOrWriteStarts) {
    // Pieces of every length and start, across the points where the key and
    // the word-wide runs wrap.
    TempDir dir;
    CFile f;
    datatree::UseDataKey(f);
    std::string plain(3000, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 31 + i / 7);
    // 704 is 64 * 11 and also a multiple of 8, so a piece of that size leaves the key phase as it
    // was, while 703 and 705 move it by one byte. The 0 checks that an empty piece succeeds and
    // moves nothing.
    const std::uint32_t pieces[] = {1, 7, 8, 3, 703, 704, 705, 11, 0, 64, 9};

    ASSERT_EQ(f.Open((dir / "b.dat").c_str(), CFile::ModeWrite, true), 1);
    std::size_t at = 0;
    for (std::size_t k = 0; at < plain.size(); ++k) {
        // One pass over the pieces covers 2215 bytes, so the list starts again and the last piece
        // is cut: after 2937 bytes the 704 shrinks to 63.
        const std::size_t n = std::min<std::size_t>(pieces[k % std::size(pieces)], plain.size() - at);
        ASSERT_EQ(f.Write(plain.data() + at, static_cast<std::uint32_t>(n)), 1);
        at += n;
    }
    ASSERT_EQ(f.Close(), 1);
    const std::string disk = ReadRaw(dir / "b.dat");
    ASSERT_EQ(disk.size(), plain.size());
    for (std::size_t k = 0; k < plain.size(); ++k) {
        ASSERT_EQ(static_cast<unsigned char>(disk[k]),
                  static_cast<unsigned char>(plain[k]) ^ lexorin::kDataKey[k % 11])
            << "byte " << k;
    }

    ASSERT_EQ(f.Open((dir / "b.dat").c_str(), CFile::ModeRead, true), 1);
    std::string back(plain.size(), '\0');
    at = 0;
    // Starting at index 3 puts the reads at 0, 3, 706 and 1410, whereas the writes started at 0,
    // 1, 8, 16 and 19, so the pieces of the two passes do not line up.
    for (std::size_t k = 3; at < plain.size(); ++k) {
        const std::size_t n = std::min<std::size_t>(pieces[k % std::size(pieces)], plain.size() - at);
        ASSERT_EQ(f.Read(back.data() + at, static_cast<std::uint32_t>(n)), 1);
        at += n;
    }
    EXPECT_EQ(back, plain);
}

TEST(File, ReadsAreExact) {
    TempDir dir;
    WriteRaw(dir / "ten", std::string(10, 'x'));
    CFile f;
    ASSERT_EQ(f.Open((dir / "ten").c_str(), CFile::ModeRead, false), 1);
    char buf[16];
    EXPECT_EQ(f.Read(buf, 4), 1);
    EXPECT_EQ(f.Remaining(), 6u);
    EXPECT_EQ(f.Read(buf, 8), 0);
    EXPECT_EQ(f.Remaining(), 6u) << "a short read consumes nothing";
    EXPECT_EQ(f.Read(buf, 0), 1);
}

TEST(File, OpeningAnotherFileClosesTheFirst) {
    TempDir dir;
    CFile f;
    datatree::UseDataKey(f);
    WriteScrambled(f, dir / "one", "abcdefghijklmnop");
    WriteScrambled(f, dir / "two", "ABCDEFGHIJKLMNOP");
    ASSERT_EQ(f.Open((dir / "one").c_str(), CFile::ModeRead, true), 1);
    char c[3] = {};
    f.Read(c, 2);
    // Opens without a Close in between. Position and key must both start over, or the first bytes
    // of the second file would meet key bytes 2 and 3.
    ASSERT_EQ(f.Open((dir / "two").c_str(), CFile::ModeRead, true), 1);
    EXPECT_EQ(f.GetPosition(), 0u);
    f.Read(c, 2);
    EXPECT_STREQ(c, "AB");
    EXPECT_EQ(f.Open((dir / "missing").c_str(), CFile::ModeRead, true), 0);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Read(c, 1), 0);
}

TEST(File, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir / "users.dat";
    WriteRaw(path, "the old contents");
    CFile f;
    {
        // The 4096 bytes exceed the limit of 64, yet Write still answers 1 and the failure appears
        // at Close. A caller therefore has to check Close before it takes the data as stored.
        FileSizeLimit limit(64);
        ASSERT_EQ(f.Open(path.c_str(), CFile::ModeWrite, true), 1);
        std::string big(4096, 'n');
        ASSERT_EQ(f.Write(big.data(), static_cast<std::uint32_t>(big.size())), 1);
        EXPECT_EQ(f.Close(), 0);
    }
    EXPECT_EQ(ReadRaw(path), "the old contents");
    EXPECT_EQ(lexorin::os::ListDir(dir.Path(), "*", false), std::vector<std::string>{"users.dat"})
        << "no temporary file is left behind";

    // A writer that gives up drops its bytes the same way.
    ASSERT_EQ(f.Open(path.c_str(), CFile::ModeWrite, true), 1);
    f.Write("new", 3);
    f.Abort();
    EXPECT_EQ(ReadRaw(path), "the old contents");

    // A folder that is not there cannot take the file.
    EXPECT_EQ(f.Open((dir / "no/such/file.dat").c_str(), CFile::ModeWrite, true), 0);
}

TEST(AppCfg, LoadsAndSavesTheRawBlock) {
    testsupport::TestServices dir;
    CFile& f = dir.GetAppFile();
    CAppCfg cfg;
    // No settings file exists yet, which gives 64. A file that is present but too short gives 65
    // further down, so callers can tell the two apart.
    EXPECT_EQ(cfg.Load(f), 64);

    lexorin::os::MakeDir(dir / "Data");
    CAppCfg written;
    written.SetTextSetId(1);
    written.SetLearnedLngId(3);
    written.SetThemeType(2);
    written.SetSortFlag(1);
    written.SetLastUserName("ABCDEFGHIJKLMNOPQR");  // 18 characters fill the field
    ASSERT_EQ(written.Save(f), 1);
    ASSERT_EQ(cfg.Load(f), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cfg.GetBlock()), 32),
              std::string(reinterpret_cast<const char*>(written.GetBlock()), 32));
    EXPECT_EQ(cfg.GetLearnedLngId(), 3);
    EXPECT_EQ(cfg.GetBlock()[31], 0);
    char name[32];
    cfg.GetLastUserName(name, sizeof name);
    EXPECT_STREQ(name, "ABCDEFGHIJKLMNOPQR");

    // 31 bytes are too few.
    std::string raw = ReadRaw(dir / "Data/AppCfg.dat");
    WriteRaw(dir / "Data/AppCfg.dat", raw.substr(0, 31));
    EXPECT_EQ(cfg.Load(f), 65);
}

TEST(AppCfg, TheLastUserFieldIsBounded) {
    CAppCfg cfg;
    cfg.SetLastUserName("a name far longer than the field can hold");
    char name[64];
    cfg.GetLastUserName(name, sizeof name);
    EXPECT_STREQ(name, "a name far longer ");
    // A foreign block whose field has no zero is still read within the field.
    for (int i = 13; i < 32; ++i) cfg.GetBlock()[i] = 'x';
    // The field covers bytes 13 to 31. All 19 now hold 'x', and the getter stops after 18
    // characters, leaving out the last byte, which a stored name keeps zero.
    cfg.GetLastUserName(name, sizeof name);
    EXPECT_EQ(std::string(name), std::string(18, 'x'));
}

TEST(AppTextList, LoadsTextsByIdAndRejectsDamage) {
    testsupport::TestServices dir;
    ASSERT_TRUE(datatree::WriteAppText(dir / "Data/AppText.dat", 7, {{0, "OK"}, {3, "No"}}));
    CFile& f = dir.GetAppFile();
    CAppTextList texts;
    ASSERT_EQ(texts.Load(f), 1);
    EXPECT_EQ(texts.GetTextSetId(), 7u);
    EXPECT_STREQ(texts.GetText(0), "OK");
    // Id 1 lies between the stored ids 0 and 3 and reads as empty text; id 4 is past the highest
    // and gives null.
    EXPECT_STREQ(texts.GetText(1), "");
    EXPECT_STREQ(texts.GetText(3), "No");
    EXPECT_EQ(texts.GetText(4), nullptr);

    std::string raw = ReadRaw(dir / "Data/AppText.dat");
    WriteRaw(dir / "Data/AppText.dat", raw.substr(0, raw.size() - 2));
    // The object still holds the texts of the good load; a failed one must drop them and the set
    // id rather than leave a mixture.
    EXPECT_EQ(texts.Load(f), 0);
    EXPECT_EQ(texts.GetTextSetId(), 0u);
    EXPECT_EQ(texts.GetText(0), nullptr);
}

// A file larger than its kind can be is refused before a byte of it is read,
// so a huge (here sparse) file costs nothing; one at the bound reads.
TEST(File, AFileBeyondItsBoundIsRefusedUnread) {
    TempDir dir;
    const std::string path = dir / "huge.dat";
    WriteRaw(path, "abc");
    // Stretches the 3-byte file to 200 GiB without storing data, so only a size check made before
    // reading can finish within the second allowed below.
    ASSERT_EQ(::truncate(path.c_str(), 200LL << 30), 0);
    std::vector<unsigned char> bytes;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(lexorin::os::ReadWholeFile(path, bytes, 1u << 20));
    CFile f;
    EXPECT_EQ(f.Open(path.c_str(), CFile::ModeRead, true), 0);  // the bound of a caller that names none
    EXPECT_FALSE(f.IsOpen());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    struct Case {
        std::size_t size;
        std::uint32_t bound;
        bool reads;
    } cases[] = {{0, 0, true}, {10, 10, true}, {11, 10, false}, {70000, 70000, true}, {70001, 70000, false}};
    for (const Case& c : cases) {
        WriteRaw(path, std::string(c.size, 'x'));
        EXPECT_EQ(lexorin::os::ReadWholeFile(path, bytes, c.bound), c.reads) << c.size;
        // bytes is shared by the cases, so this also shows that a refusal empties it: the 11-byte
        // case follows one that left 10 bytes.
        EXPECT_EQ(bytes.size(), c.reads ? c.size : 0u);
        EXPECT_EQ(f.Open(path.c_str(), CFile::ModeRead, false, c.bound), c.reads ? 1 : 0) << c.size;
        EXPECT_EQ(f.Remaining(), c.reads ? c.size : 0u);
        f.Close();
    }
}

// The temporary file a writer leaves when it is killed goes with the next
// replacement of the same file; those of other files, those a writer still
// holds and files that only look alike stay.
TEST(AtomicFile, ACommitRemovesTheTemporariesKilledWritersLeftOfItsFile) {
    TempDir dir;
    const std::string target = dir / "UTList.dat";
    auto killedWriter = [](const std::string& path) {
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            lexorin::os::AtomicFile f;
            f.Begin(path);
            f.Write("half", 4);
            ::_exit(0);  // no cleanup: as a kill
        }
        // Waiting makes sure that the child has left its temporary and no longer holds it when the
        // lambda returns.
        int status = 0;
        ::waitpid(pid, &status, 0);
    };
    killedWriter(target);
    killedWriter(target);
    killedWriter(dir / "AppCfg.dat");
    WriteRaw(dir / ".UTList.dat.notes", "not a temporary");
    WriteRaw(dir / ".UTList.dat.Ab12", "not one either");
    lexorin::os::AtomicFile live;
    ASSERT_TRUE(live.Begin(target));
    auto temps = [&](const std::string& name) {
        int n = 0;
        for (const std::string& f : lexorin::os::ListDir(dir.Path(), "*", false))
            n += lexorin::os::IsTempOf(f, name) ? 1 : 0;
        return n;
    };
    // Two killed writers and the live one. The two look-alike files are in the folder too, and
    // IsTempOf does not count them.
    ASSERT_EQ(temps("UTList.dat"), 3);
    ASSERT_EQ(temps("AppCfg.dat"), 1);

    ASSERT_TRUE(lexorin::os::WriteWholeFile(target, "new", 3));
    EXPECT_EQ(ReadRaw(target), "new");
    EXPECT_EQ(temps("UTList.dat"), 1);  // the live writer's
    EXPECT_EQ(temps("AppCfg.dat"), 1);
    EXPECT_EQ(ReadRaw(dir / ".UTList.dat.notes"), "not a temporary");
    EXPECT_EQ(ReadRaw(dir / ".UTList.dat.Ab12"), "not one either");
    ASSERT_TRUE(live.Write("live", 4));
    ASSERT_TRUE(live.Commit());
    EXPECT_EQ(ReadRaw(target), "live");
    EXPECT_EQ(temps("UTList.dat"), 0);

    // The result is the number of files removed. AppCfg.dat itself was never created, so a
    // temporary can be cleared away without its target.
    EXPECT_EQ(lexorin::os::RemoveStaleTemps(dir.Path(), "*.dat"), 1);
    EXPECT_EQ(temps("AppCfg.dat"), 0);
}

}  // namespace
