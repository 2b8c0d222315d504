/*
 * Pins down how a user's best results are compared, stored, read back and ranked against those of
 * other users. The first tests drive a CUserResDscList directly with small records built by Res,
 * and the free functions that turn a result into a percentage or a text number. The Ranking
 * fixture puts such records into the users of a CUserDscMng and checks the one ranking object
 * which that manager owns. The ranking holds entries for the key last given to Build, so a test
 * must build before it asks, and a later Build replaces what an earlier one found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/File.h"
#include "content/EduSettings.h"
#include "content/UserDsc.h"
#include "content/UserRes.h"
#include "lib/UserWriter.h"
#include "support/TempTree.h"

namespace {

// A value joins a kind bit (0x1 words, 0x2 sentences) with a variant bit (0x40 choose, 0x80 type),
// so 0x81 is words-type.
constexpr std::uint32_t kWordsChoose = 0x41, kWordsType = 0x81, kSentencesChoose = 0x42;

// The defaults put a record under language 2, theme 1, words-choose, which is the key
// Ranking::Positions asks for unless told otherwise.
CUserResDsc Res(std::uint32_t mistakes, std::uint32_t seconds, std::uint32_t difficulty,
                std::uint32_t kind = kWordsChoose, std::uint32_t theme = 1, std::int32_t lang = 2) {
    CUserResDsc r;
    r.langId = lang;
    r.themeId = theme;
    r.flags = difficulty | kind;
    r.mistakes = mistakes;
    r.seconds = seconds;
    return r;
}

struct BetterCase {
    const char* what;
    // When false, old is ignored and the fresh result is compared with an empty list.
    bool stored;
    CUserResDsc old, fresh;
    bool better;
};

TEST(BestResult, BetterRuleTakesMistakesThenSecondsThenHarderLevel) {
    const std::uint32_t L1 = kDifficultyLevel1, L2 = kDifficultyLevel2, L3 = kDifficultyLevel3;
    // The rows change one criterion against another to prove the order. Res(2, 299, L1) beats
    // Res(2, 300, L3): mistakes tie, 299 seconds decide, and the easier level is not looked at.
    const BetterCase cases[] = {
        {"nothing stored, every item wrong", false, {}, Res(40, 999, L1), true},
        {"same mistakes and time, harder level", true, Res(3, 90, L2), Res(3, 90, L3), true},
        {"same mistakes and time, easier level", true, Res(3, 90, L2), Res(3, 90, L1), false},
        {"full tie", true, Res(3, 90, L2), Res(3, 90, L2), false},
        {"fewer mistakes, though slower", true, Res(2, 300, L2), Res(1, 600, L2), true},
        {"more mistakes, though faster", true, Res(2, 300, L2), Res(3, 10, L2), false},
        {"same mistakes, fewer seconds at an easier level", true, Res(2, 300, L3), Res(2, 299, L1), true},
        {"same mistakes, more seconds at a harder level", true, Res(2, 300, L1), Res(2, 301, L3), false},
        {"fewer mistakes at an easier level", true, Res(1, 50, L3), Res(0, 50, L1), true},
        {"counts compare unsigned", true, Res(0, 0, L2), Res(0xFFFFFFFFu, 0, L2), false},
        {"stored result of another variant does not count", true, Res(0, 1, L3, kWordsType), Res(9, 9, L1),
         true},
        {"stored result of another theme does not count", true, Res(0, 1, L3, kWordsChoose, 7), Res(9, 9, L1),
         true},
    };
    for (const auto& c : cases) {
        // A new list for each row keeps a stored result from deciding a later one.
        CUserResDscList list;
        if (c.stored) {
            ASSERT_EQ(list.Store(c.old), 1);
        }
        EXPECT_EQ(list.IsBetter(c.fresh), c.better) << c.what;
    }
}

TEST(BestResult, StoreKeepsOnePerKeyAndOnlyTheStoredBits) {
    CUserResDscList list;
    ASSERT_EQ(list.Store(Res(3, 60, kDifficultyLevel1, kWordsChoose)), 1);
    // The variant belongs to the key, so this result joins the first instead of replacing it.
    ASSERT_EQ(list.Store(Res(4, 70, kDifficultyLevel2, kWordsType)), 1);
    EXPECT_EQ(list.GetCount(), 2u);
    // A second words-choose result replaces the first, whatever its worth.
    ASSERT_EQ(list.Store(Res(9, 99, kDifficultyLevel3, kWordsChoose)), 1);
    ASSERT_EQ(list.GetCount(), 2u);
    // The replacement took over slot 0 and left slot 1 alone. The level is not part of the key,
    // since a level 3 result replaced a level 1 one.
    EXPECT_EQ(list.GetAt(0)->mistakes, 9u);
    EXPECT_EQ(list.GetAt(1)->mistakes, 4u);

    // The test bit of the session flags is not kept.
    CUserResDsc r = Res(1, 2, kDifficultyLevel2, 0x20 | kSentencesChoose);
    ASSERT_EQ(list.Store(r), 1);
    const CUserResDsc* s = list.Find(2, 1, kSentencesChoose);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags, kDifficultyLevel2 | kSentencesChoose);
    // The key must match whole: 0x82 is the same kind in the other variant, and the next line
    // differs in the language.
    EXPECT_EQ(list.Find(2, 1, 0x82), nullptr);
    EXPECT_EQ(list.Find(3, 1, kSentencesChoose), nullptr);
}

// The seconds run from 1 to 5 and serve as tags, so the checks can tell which records survived and
// in which order.
TEST(BestResult, RemoveThemeTakesEveryVariantAndKeepsTheOrderOfTheRest) {
    CUserResDscList list;
    list.Store(Res(0, 1, kDifficultyLevel1, kWordsChoose, 5));
    list.Store(Res(0, 2, kDifficultyLevel1, kWordsChoose, 1));
    list.Store(Res(0, 3, kDifficultyLevel1, kWordsType, 1));
    list.Store(Res(0, 4, kDifficultyLevel1, kWordsChoose, 1, 3));  // same theme, other language
    list.Store(Res(0, 5, kDifficultyLevel1, kSentencesChoose, 6));
    // Takes the records tagged 2 and 3. Tag 4 stays because a theme is removed for one language at
    // a time.
    list.RemoveTheme(2, 1);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(0)->seconds, 1u);
    EXPECT_EQ(list.GetAt(1)->seconds, 4u);
    EXPECT_EQ(list.GetAt(2)->seconds, 5u);
}

// The percentage is 100 less the share of mistakes rounded down: 1 of 3 gives 100 - 33 = 67, and 2
// of 3 gives 100 - 66 = 34. A count of zero gives 0 instead of a division by zero.
TEST(BestResult, SuccessPercentNeverWraps) {
    struct Case {
        std::uint32_t mistakes, count, percent;
    } cases[] = {
        {0, 10, 100},
        {1, 3, 67},
        {2, 3, 34},
        {3, 3, 0},
        {5, 3, 0},  // more mistakes than items
        {0, 0, 0},
        {1, 0xFFFFFFFFu, 100},
        {50000000u, 100000000u, 50},  // mistakes * 100 does not fit 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuccessPercent(c.mistakes, c.count), c.percent) << c.mistakes << " of " << c.count;
}

TEST(BestResult, DifficultyTextFollowsTheTopBits) {
    EXPECT_EQ(DifficultyTextId(kDifficultyLevel1 | kWordsChoose), 107u);
    EXPECT_EQ(DifficultyTextId(kDifficultyLevel2), 108u);
    EXPECT_EQ(DifficultyTextId(kDifficultyLevel3), 109u);
    // Flags without a level get the same text as level 3.
    EXPECT_EQ(DifficultyTextId(0), 109u);
}

// Reads a result list from the plain bytes of a user file's tail.
int ReadList(CUserResDscList& list, const std::vector<unsigned char>& bytes) {
    CFile f;
    // A buffer that does not open gives -1, which keeps it apart from the 0 of a failed Read.
    if (!f.OpenBuffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false)) return -1;
    return list.Read(f);
}

TEST(BestResult, ListReadTakesFlagsAsStoredAndRejectsAShortList) {
    datatree::UserFile u;
    u.results = {Res(1, 2, 0xF0000000u, 0xFF), Res(3, 4, kDifficultyLevel1)};
    std::vector<unsigned char> all = datatree::UserFileBytes(u);
    // The tail is the 4-byte count and two records of 20 bytes, 44 bytes in all.
    std::vector<unsigned char> tail(all.end() - 4 - 40, all.end());

    CUserResDscList list;
    ASSERT_EQ(ReadList(list, tail), 1);
    ASSERT_EQ(list.GetCount(), 2u);
    // Read keeps 0xF0000000 | 0xFF whole, whereas Store would have dropped bits such as 0x20.
    EXPECT_EQ(list.GetAt(0)->flags, 0xF00000FFu);
    EXPECT_EQ(list.GetAt(1)->seconds, 4u);

    // Cut inside the last record: nothing is kept, also not what was there before.
    tail.pop_back();
    EXPECT_EQ(ReadList(list, tail), 0);
    EXPECT_EQ(list.GetCount(), 0u);

    // A count far beyond the bytes fails before anything is allocated.
    std::vector<unsigned char> huge = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    // The failed read above emptied the list, so a record goes in first to show that this failure
    // clears it too.
    list.Store(Res(1, 1, kDifficultyLevel1));
    EXPECT_EQ(ReadList(list, huge), 0);
    EXPECT_EQ(list.GetCount(), 0u);
}

// The ranking over users in a temporary tree, each given his results.
class Ranking : public ::testing::Test {
protected:
    // Users are appended, so the order of the calls gives the user indices that the expected
    // positions follow.
    void AddUser(std::vector<CUserResDsc> results) {
        std::int32_t u = users.Add();
        ASSERT_GE(u, 0);
        for (const auto& r : results) ASSERT_EQ(users.GetUser(u)->GetResults().Store(r), 1);
    }
    // Positions of users 0..n-1 for the key, 0 for a user without an entry.
    std::vector<std::uint32_t> Positions(std::uint32_t flags = kWordsChoose, std::uint32_t theme = 1) {
        CUserResList& ranking = users.GetResList();
        // The ASSERT macros need a function returning void, so failures here are reported with
        // EXPECT and the loop goes on.
        EXPECT_EQ(ranking.Build(2, theme, flags), 1);
        std::vector<std::uint32_t> out;
        for (std::uint32_t u = 0; u < users.GetCount(); ++u) {
            CUserResEntry e;
            e.user = static_cast<std::int32_t>(u);
            out.push_back(ranking.GetByUser(e) ? e.position : 0);
            if (e.position) {
                // Both ways of asking agree.
                CUserResEntry byPos;
                byPos.position = e.position;
                EXPECT_EQ(ranking.GetByPosition(byPos), 1);
                EXPECT_EQ(byPos.user, static_cast<std::int32_t>(u));
                // Compares pointers, not contents: both lookups must lead to the same stored
                // record.
                EXPECT_EQ(byPos.pResult, e.pResult);
            }
        }
        return out;
    }

    // Declared before users, so it is constructed first and destroyed last.
    testsupport::TestServices services;
    CUserDscMng users;
};

TEST_F(Ranking, EqualResultsRankInUserOrderAndABetterOneGoesFirst) {
    for (int i = 0; i < 3; ++i) AddUser({Res(2, 60, kDifficultyLevel2)});
    EXPECT_EQ(Positions(), (std::vector<std::uint32_t>{1, 2, 3}));
    AddUser({Res(1, 60, kDifficultyLevel2)});
    // The newcomer with one mistake takes position 1 and moves the three tied users down by one,
    // still in user order.
    EXPECT_EQ(Positions(), (std::vector<std::uint32_t>{2, 3, 4, 1}));
}

TEST_F(Ranking, OrdersByMistakesThenSecondsThenLevelAndSkipsUsersWithoutResult) {
    AddUser({Res(1, 45, kDifficultyLevel1)});                   // 0: easier level
    AddUser({Res(1, 45, kDifficultyLevel2, kWordsType)});       // 1: another variant only
    AddUser({Res(1, 45, kDifficultyLevel2)});                   // 2: harder than 0
    AddUser({Res(1, 44, kDifficultyLevel1)});                   // 3: fewer seconds
    AddUser({Res(0, 900, kDifficultyLevel1)});                  // 4: fewest mistakes
    AddUser({Res(1, 45, kDifficultyLevel1, kWordsChoose, 9)});  // 5: another theme
    // User 4 leads with 0 mistakes despite 900 seconds, user 3 follows with 44 seconds, and user 2
    // beats user 0 by level. Users 1 and 5 have no result under this key.
    EXPECT_EQ(Positions(), (std::vector<std::uint32_t>{4, 0, 3, 2, 1, 0}));
    // Must come before the next call to Positions, which rebuilds the same ranking for another
    // key.
    EXPECT_EQ(users.GetResList().GetCount(), 4u);
    EXPECT_EQ(Positions(kWordsType), (std::vector<std::uint32_t>{0, 1, 0, 0, 0, 0}));
}

TEST_F(Ranking, PositionsOutsideTheRankingAreNotThere) {
    AddUser({Res(1, 1, kDifficultyLevel1)});
    AddUser({});
    CUserResList& ranking = users.GetResList();
    ASSERT_EQ(ranking.Build(2, 1, kWordsChoose), 1);
    // One user has a result, so 1 is the sole valid position; 0, one past the end and the largest
    // value must all fail.
    for (std::uint32_t p : {0u, 2u, 0xFFFFFFFFu}) {
        CUserResEntry e;
        e.position = p;
        EXPECT_EQ(ranking.GetByPosition(e), 0) << p;
    }
    CUserResEntry e;
    // User 1 exists but has no results, while -1 is no user at all.
    e.user = 1;
    EXPECT_EQ(ranking.GetByUser(e), 0);
    e.user = -1;
    EXPECT_EQ(ranking.GetByUser(e), 0);
    // A key nobody has gives an empty ranking, and so does one after a user went.
    ASSERT_EQ(ranking.Build(2, 1, kSentencesChoose), 1);
    EXPECT_EQ(ranking.GetCount(), 0u);
    ASSERT_EQ(ranking.Build(2, 1, kWordsChoose), 1);
    // Deleting a user empties the ranking at once, without another Build.
    users.Delete(0);
    EXPECT_EQ(ranking.GetCount(), 0u);
}

TEST_F(Ranking, RebuildsForMoreUsersThanBefore) {
    AddUser({Res(5, 5, kDifficultyLevel1)});
    EXPECT_EQ(Positions(), (std::vector<std::uint32_t>{1}));
    // Each added user makes fewer mistakes than those before, so user 4 ends up first and user 0
    // fifth.
    for (std::uint32_t m = 4; m > 0; --m) AddUser({Res(m, 5, kDifficultyLevel1)});
    EXPECT_EQ(Positions(), (std::vector<std::uint32_t>{5, 4, 3, 2, 1}));
    users.Delete(4);
    EXPECT_EQ(Positions(), (std::vector<std::uint32_t>{4, 3, 2, 1}));
}

}  // namespace
