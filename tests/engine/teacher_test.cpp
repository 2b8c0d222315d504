#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "base/Random.h"
#include "workspace/engine/Teacher.h"

using namespace enginetest;
using CSlot = CTWETeacher::CSlot;

namespace {

CTWEEducation::CParams Params(std::uint32_t n, std::uint32_t g, const std::vector<std::int32_t>& order,
                              std::uint32_t levels = 5) {
    CTWEEducation::CParams p;
    p.count = n;
    p.pageSize = g;
    p.order = order;
    p.levels = levels;
    return p;
}

std::uint32_t SlotOf(const CTWETeacher& t, const CTWEEducation::CItemRef* ref) {
    return static_cast<std::uint32_t>(static_cast<const CSlot*>(ref) - t.GetSlots().data());
}

// What the teach manager fills: slots at level 0 with age 0 are new.
std::uint32_t NewSlots(const CTWETeacher& t) {
    return static_cast<std::uint32_t>(std::count_if(
        t.GetSlots().begin(), t.GetSlots().end(), [](const CSlot& s) { return s.level == 0 && s.age == 0; }));
}

struct Asked {
    std::uint32_t slot, cell, item;
    bool operator==(const Asked&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Asked& a) {
    return os << "(" << a.slot << "," << a.cell << "," << a.item << ")";
}

}  // namespace

TEST(Teacher, FiveItemsOnThreeTilesAllRight) {
    auto order = Order(5);
    CTWETeacher t(Fixed({0, 2, 1}));
    ASSERT_EQ(t.Init(Params(5, 3, order)), 1);
    EXPECT_EQ(t.GetNewCount(), 3u);
    EXPECT_EQ(t.Current(), nullptr);

    const std::vector<Asked> want = {{0, 0, 100}, {1, 2, 102}, {2, 1, 101}, {0, 0, 103}, {1, 2, 104}};
    const std::vector<std::uint32_t> newAfter = {0, 1, 1, 0, 0};
    const std::vector<std::uint32_t> introducedAfter = {3, 4, 5, 5, 5};
    std::vector<Asked> got;
    for (std::size_t a = 0; a < want.size(); ++a) {
        ASSERT_TRUE(t.IsRunning()) << "answer " << a;
        const auto* ref = t.Next();
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(t.Current(), ref);
        got.push_back({SlotOf(t, ref), ref->cell, ref->item});
        t.Answer({true, nullptr});
        EXPECT_EQ(t.GetNewCount(), newAfter[a]) << "answer " << a;
        EXPECT_EQ(NewSlots(t), newAfter[a]) << "answer " << a;
        EXPECT_EQ(t.GetIntroduced(), introducedAfter[a]) << "answer " << a;
        EXPECT_EQ(t.Progress(), a + 1) << "answer " << a;
    }
    EXPECT_EQ(got, want);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.Next(), nullptr);

    t.Finish();
    std::set<std::uint32_t> ranks;
    for (const auto& st : t.GetStatistics()) {
        EXPECT_EQ(st.asked, 1u);
        EXPECT_EQ(st.right, 1u);
        ranks.insert(st.rank);
    }
    EXPECT_EQ(ranks.size(), 5u);
    // Equal rates keep the order of positions.
    for (std::uint32_t j = 0; j < 5; ++j) EXPECT_EQ(t.GetStatistics()[j].rank, j);
}

// The page refills once 60 % of it is learned, with half the learned items.
TEST(Teacher, RefillThreshold) {
    struct Case {
        std::uint32_t n, g, rights, newCount;
    };
    const Case cases[] = {
        {4, 3, 1, 0},  // 1 of 3: 33 %
        {5, 4, 2, 0},  // 2 of 4: 50 %
        {6, 5, 2, 0},  // 2 of 5: 40 %
        {6, 5, 3, 1},  // 3 of 5: 60 %, half of 3 is 1
        {8, 6, 4, 2},  // 4 of 6: 66 %, half of 4 is 2
        {7, 6, 4, 1},  // as above, but only one position left
    };
    for (const Case& c : cases) {
        auto order = Order(c.n);
        CTWETeacher t(InOrder());
        ASSERT_EQ(t.Init(Params(c.n, c.g, order)), 1);
        for (std::uint32_t a = 0; a < c.rights; ++a) {
            ASSERT_NE(t.Next(), nullptr);
            t.Answer({true, nullptr});
        }
        EXPECT_EQ(t.GetNewCount(), c.newCount) << c.n << "/" << c.g << " after " << c.rights;
        EXPECT_EQ(NewSlots(t), c.newCount) << c.n << "/" << c.g << " after " << c.rights;
        EXPECT_EQ(t.GetIntroduced(), c.g + c.newCount);
    }
}

// A wrong first answer, then right answers to that item: levels 1, 2, 3 and
// the top. The other items are answered right; one of them is reviewed at the
// top and keeps its wait.
TEST(Teacher, WrongThenRightClimbsLevelByLevel) {
    auto order = Order(3);
    CTWETeacher t(InOrder());
    ASSERT_EQ(t.Init(Params(3, 3, order)), 1);
    struct Seen {
        std::uint32_t level, need, wait;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> target;
    std::vector<std::uint32_t> slots;
    std::uint32_t topReviewWait = 0;
    for (int a = 0; a < 20 && t.IsRunning(); ++a) {
        const std::uint32_t s = SlotOf(t, t.Next());
        slots.push_back(s);
        const std::uint32_t waitBefore = t.GetSlots()[s].wait;
        const bool reviewAtTop = t.GetSlots()[s].level == 4;
        t.Answer({!(s == 0 && target.empty()), nullptr});
        const CSlot& slot = t.GetSlots()[s];
        if (s == 0) target.push_back({slot.level, slot.need, slot.wait});
        if (reviewAtTop) {
            EXPECT_EQ(slot.wait, waitBefore - 1) << "a learned item keeps its wait";
            EXPECT_EQ(slot.level, 4u);
            ++topReviewWait;
        }
    }
    EXPECT_FALSE(t.IsRunning());
    const std::vector<Seen> want = {{1, 3, 2}, {2, 2, 4}, {3, 1, 6}, {4, 0, 8}};
    EXPECT_EQ(target, want);
    // 0 wrong, 1, 2 to the top, 0 at level 1 (lowest), 1 reviewed at the top
    // because the lowest would repeat, then 0 twice more.
    EXPECT_EQ(slots, (std::vector<std::uint32_t>{0, 1, 2, 0, 1, 0, 2, 0}));
    EXPECT_GE(topReviewWait, 1u);
    t.Finish();
    EXPECT_EQ(t.GetStatistics()[0].asked, 4u);
    EXPECT_EQ(t.GetStatistics()[0].right, 3u);
    EXPECT_EQ(t.GetStatistics()[0].rank, 2u);  // 75 % after two items at 100 %
}

// A wrong answer keeps the need unless it was 0; a level that stays the same
// renews only the wait.
TEST(Teacher, WrongAnswerKeepsNeedAndRenewsWait) {
    auto order = Order(2);
    CTWETeacher t(InOrder());
    ASSERT_EQ(t.Init(Params(2, 2, order)), 1);
    ASSERT_EQ(SlotOf(t, t.Next()), 0u);
    t.Answer({false, nullptr});  // slot 0: level 1, need 3, wait 2
    ASSERT_EQ(SlotOf(t, t.Next()), 1u);
    t.Answer({false, nullptr});  // slot 1 likewise; slot 0 waits 1
    const CSlot before = t.GetSlots()[0];
    ASSERT_EQ(SlotOf(t, t.Next()), 0u);
    t.Answer({false, nullptr});
    const CSlot& after = t.GetSlots()[0];
    EXPECT_EQ(after.level, 1u);
    EXPECT_EQ(after.need, 3u);
    EXPECT_EQ(after.wait, 2u);
    EXPECT_EQ(after.age, before.age + 1) << "age is not reset when the level stays";
    EXPECT_EQ(after.asked, 2u);
    EXPECT_EQ(after.right, 0u);
}

// Reviews take the levels in turn: when two levels are due at once, the one
// after the level reviewed last wins, wrapping from the top to level 1.
TEST(Teacher, DueLevelsTakeTurns) {
    // Slots 0 and 1 alternate wrong and right and stay at level 2, slot 2 and
    // slot 4 are learned at once, slot 3 is always wrong and holds level 1,
    // the lowest. From answer 16 on, level 2 and the top are both due at
    // every review.
    auto order = Order(5);
    CTWETeacher t(InOrder());
    ASSERT_EQ(t.Init(Params(5, 5, order)), 1);
    std::vector<std::uint32_t> answers(5, 0);
    std::vector<std::uint32_t> reviewed;
    for (int a = 0; a <= 30; ++a) {
        const auto& lv = t.GetLevels();
        const bool bothDue = t.GetLowest() == 1 && lv[2].count && lv[4].count &&
                             t.GetSlots()[lv[2].cursor].wait == 0 && t.GetSlots()[lv[4].cursor].wait == 0;
        const std::uint32_t s = SlotOf(t, t.Next());
        if (a >= 16 && a % 2 == 0) {
            EXPECT_TRUE(bothDue) << "answer " << a;
            reviewed.push_back(t.GetSlots()[s].level);
        }
        bool right = true;
        if (s <= 1) right = answers[s] % 2 == 1;
        if (s == 3) right = false;
        ++answers[s];
        t.Answer({right, nullptr});
    }
    EXPECT_EQ(reviewed, (std::vector<std::uint32_t>{4, 2, 4, 2, 4, 2, 4, 2}));
}

// A page of one tile brings in the next item when its item is learned, so
// the session reaches every item.
TEST(Teacher, SingleTilePageAsksEveryItem) {
    auto order = Order(6);
    CRandom random(7);
    CTWETeacher t(CTWEEducation::PickFrom(random));
    ASSERT_EQ(t.Init(Params(6, 1, order)), 1);
    std::mt19937 answers(3);
    std::uint32_t count = 0;
    std::vector<std::uint32_t> items;
    while (t.IsRunning() && count < 1000) {
        const auto* ref = t.Next();
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(ref->cell, 0u);
        if (items.empty() || items.back() != ref->item) items.push_back(ref->item);
        t.Answer({answers() % 3 != 0, nullptr});
        if (t.IsRunning() && t.GetNewCount()) {
            EXPECT_EQ(NewSlots(t), 1u);
        }
        ++count;
    }
    ASSERT_FALSE(t.IsRunning());
    EXPECT_EQ(items, (std::vector<std::uint32_t>{100, 101, 102, 103, 104, 105}));
    EXPECT_EQ(t.Progress(), 6u);
    t.Finish();
    std::set<std::uint32_t> ranks;
    for (const auto& st : t.GetStatistics()) {
        EXPECT_GE(st.asked, 1u);
        ranks.insert(st.rank);
    }
    EXPECT_EQ(ranks.size(), 6u);
}

TEST(Teacher, NothingToAskOutsideASession) {
    auto order = Order(4);
    CTWETeacher t(InOrder());
    EXPECT_EQ(t.Next(), nullptr);
    EXPECT_EQ(t.Current(), nullptr);
    EXPECT_EQ(t.Progress(), 0u);
    t.Answer({true, nullptr});
    t.Finish();

    ASSERT_EQ(t.Init(Params(4, 2, order)), 1);
    EXPECT_EQ(t.Current(), nullptr) << "nothing asked yet";
    t.Answer({true, nullptr});  // before the first Next: ignored
    EXPECT_EQ(t.GetSlots()[0].asked, 0u);
    EXPECT_EQ(t.Progress(), 0u);

    ASSERT_NE(t.Next(), nullptr);
    t.Stop();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.Next(), nullptr);
    t.Answer({true, nullptr});
    EXPECT_EQ(t.GetSlots()[0].asked, 0u);

    t.Reset();
    EXPECT_EQ(t.Current(), nullptr);
    EXPECT_EQ(t.GetRecordCount(), 0u);
    EXPECT_TRUE(t.GetStatistics().empty());
}

TEST(Teacher, InitRefusesWhatItCannotRun) {
    auto order = Order(5);
    struct Case {
        const char* what;
        std::uint32_t n, g, levels;
        std::size_t orderSize;
        CTWEEducation::CPick pick;
    };
    const Case cases[] = {
        {"no items", 0, 3, 5, 5, InOrder()},
        {"no tiles", 5, 0, 5, 5, InOrder()},
        {"two levels", 5, 3, 2, 5, InOrder()},
        {"no levels", 5, 3, 0, 5, InOrder()},
        {"short order", 5, 3, 5, 4, InOrder()},
        {"failing pick", 5, 3, 5, 5, Fixed({})},
        {"repeating pick", 5, 3, 5, 5, Fixed({0, 2, 0})},
        {"pick out of range", 5, 3, 5, 5, Fixed({0, 3, 1})},
    };
    for (const Case& c : cases) {
        CTWETeacher t(InOrder());
        ASSERT_EQ(t.Init(Params(5, 3, order)), 1) << c.what;  // a session before, to be cleared
        auto p = Params(c.n, c.g, order, c.levels);
        p.order = std::span<const std::int32_t>(order.data(), c.orderSize);
        t.SetPick(c.pick);
        EXPECT_EQ(t.Init(p), 0) << c.what;
        EXPECT_FALSE(t.IsRunning()) << c.what;
        EXPECT_EQ(t.Next(), nullptr) << c.what;
        EXPECT_EQ(t.Progress(), 0u) << c.what;
        EXPECT_EQ(t.GetRecordCount(), 0u) << c.what;
    }
    // Three levels are enough: new, learning, learned.
    CTWETeacher t(InOrder());
    ASSERT_EQ(t.Init(Params(5, 3, order, 3)), 1);
    std::set<std::uint32_t> seen;
    for (int a = 0; a < 200 && t.IsRunning(); ++a) {
        const bool first = seen.insert(t.Next()->item).second;
        t.Answer({!first, nullptr});
    }
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.Progress(), 5u);
}

// Every answer right on pages of up to nine tiles: one answer per item.
// (Larger pages let learned items fall due before the page refills; the
// session simulator measures how many answers that adds.)
TEST(Teacher, AllRightTakesOneAnswerPerItemOnSmallPages) {
    for (std::uint32_t g = 1; g <= 9; ++g) {
        for (std::uint32_t n = 1; n <= 60; ++n) {
            auto order = Order(n);
            CRandom random(n * 31 + g);
            CTWETeacher t(CTWEEducation::PickFrom(random));
            ASSERT_EQ(t.Init(Params(n, g, order)), 1);
            std::uint32_t answers = 0;
            std::set<std::uint32_t> items;
            while (t.IsRunning() && answers <= n) {
                items.insert(t.Next()->item);
                t.Answer({true, nullptr});
                ++answers;
            }
            ASSERT_FALSE(t.IsRunning()) << n << " items on " << g;
            EXPECT_EQ(answers, n) << n << " items on " << g;
            EXPECT_EQ(items.size(), n);
            t.Finish();
            for (const auto& st : t.GetStatistics()) {
                EXPECT_EQ(st.asked, 1u);
                EXPECT_EQ(st.right, 1u);
            }
        }
    }
}
