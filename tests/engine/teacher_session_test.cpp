// Seeded random teach sessions with a learner who is right at a fixed chance;
// the engine's bookkeeping is checked after every answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "base/Random.h"
#include "workspace/engine/Teacher.h"

using namespace enginetest;
using CSlot = CTWETeacher::CSlot;

namespace {

struct Session {
    std::uint32_t n, g;
    // The share of right answers, from 0 to 1. It steers the learner, not the engine.
    double chance;
    std::uint32_t seed;
    std::string Name() const {
        return std::to_string(n) + " items, " + std::to_string(g) + " tiles, chance " +
               std::to_string(chance) + ", seed " + std::to_string(seed);
    }
};

// Everything that must hold between two answers. Returns an empty text or
// what is wrong.
std::string CheckState(const CTWETeacher& t, std::uint32_t answers, const std::vector<std::uint32_t>& cells) {
    const auto& slots = t.GetSlots();
    const auto& levels = t.GetLevels();
    const auto& stats = t.GetStatistics();
    // The page size is asked of the engine and not taken from the session, which may want more
    // tiles than there are items.
    const std::uint32_t g = t.GetPageSize(), n = t.GetItemCount(),
                        top = static_cast<std::uint32_t>(levels.size()) - 1;

    std::vector<std::uint32_t> perLevel(levels.size(), 0);
    std::vector<bool> onPage(n, false);
    std::uint64_t asked = 0, right = 0;
    for (std::uint32_t i = 0; i < g; ++i) {
        const CSlot& s = slots[i];
        if (s.cell != cells[i]) return "slot " + std::to_string(i) + " changed its cell";
        // Checked before the level is used as an index in the next line. The test of the
        // statistics index below guards onPage in the same way, by coming first in its condition.
        if (s.level > top) return "level out of range";
        ++perLevel[s.level];
        if (s.stat >= t.GetIntroduced() || onPage[s.stat])
            return "statistics index not a distinct introduced position";
        onPage[s.stat] = true;
        if (s.item != static_cast<std::uint32_t>(t.GetItems()[s.stat])) return "slot shows the wrong item";
        if (s.right > s.asked) return "more right than asked";
        // While an item is on the page, its answers are counted from its slot; for the others they
        // come from the statistics. The second loop skips the items on the page, so none is
        // counted twice.
        asked += s.asked;
        right += s.right;
    }
    for (std::uint32_t j = 0; j < n; ++j) {
        if (onPage[j]) continue;
        if (j >= t.GetIntroduced() && stats[j].asked) return "position not yet introduced has answers";
        asked += stats[j].asked;
        right += stats[j].right;
    }
    if (asked != answers)
        return "statistics count " + std::to_string(asked) + " answers of " + std::to_string(answers);
    if (right > asked) return "more right than asked in all";

    // Starts at the top and takes the first occupied level; after that it no longer equals top and
    // stays. Counts of 0, 2, 0, 3 give 1.
    std::uint32_t lowest = top;
    for (std::uint32_t l = 0; l <= top; ++l) {
        if (levels[l].count != perLevel[l])
            return "level " + std::to_string(l) + " count does not match its slots";
        if (levels[l].count && lowest == top) lowest = l;
        // The cursor matters just for an occupied level. That of an empty one may point anywhere
        // and is not checked.
        if (levels[l].count && (levels[l].cursor >= g || slots[levels[l].cursor].level != l))
            return "cursor of level " + std::to_string(l) + " is not on a slot of that level";
    }
    if (t.GetLowest() != lowest) return "lowest is not the lowest occupied level";

    const bool complete = perLevel[top] == g && t.GetIntroduced() == n;
    if (t.IsRunning() == complete) return complete ? "complete but still running" : "stopped before the end";
    // The page holds g distinct introduced items, so introduced - g have left it; those on the top
    // level are added. With 10 items, 4 tiles, 7 introduced and 2 at the top this is 2 + 7 - 4 =
    // 5, and at the end 4 + 10 - 4 = 10.
    if (t.Progress() != perLevel[top] + t.GetIntroduced() - g) return "progress";
    if (complete != (t.Progress() == n)) return "progress reaches N exactly at the end";

    std::uint32_t fresh = 0;
    for (const CSlot& s : slots) fresh += s.level == 0 && s.age == 0;
    if (fresh != t.GetNewCount()) return "new slots do not match the new count";
    return {};
}

}  // namespace

TEST(TeacherSession, BookkeepingHoldsAfterEveryAnswer) {
    // 9 * 8 * 4 * 2 = 576 sessions, among them pages larger than the item count. The seed leaves
    // the chance out, so the four chances start from the same numbers.
    std::vector<Session> sessions;
    for (std::uint32_t n : {1u, 2u, 3u, 5u, 7u, 10u, 20u, 40u, 99u})
        for (std::uint32_t g : {1u, 2u, 3u, 4u, 5u, 8u, 10u, 20u})
            for (double chance : {1.0, 0.9, 0.6, 0.3})
                for (std::uint32_t seed : {1u, 2u})
                    sessions.push_back({n, g, chance, seed * 1000 + n * 10 + g});

    // Ends sessions in which a weak learner keeps falling back. These are checked after every
    // answer too, but skip the ranks.
    constexpr std::uint32_t kMaxAnswers = 3000;
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.Name());
        // The engine and the learner draw from separate generators, so an extra draw in one does
        // not shift the other.
        CRandom random(session.seed);
        std::mt19937 learner(session.seed);
        std::bernoulli_distribution isRight(session.chance);
        auto order = Order(session.n);
        std::shuffle(order.begin(), order.end(), learner);
        CTWETeacher t(CTWEEducation::PickFrom(random));
        CTWEEducation::CParams p;
        p.count = session.n;
        p.pageSize = session.g;
        p.order = order;
        p.levels = 5;
        ASSERT_EQ(t.Init(p), 1);

        // Taken before the first answer; the check compares every later state with it. The sorted
        // copy serves the permutation test, since the order by slot must be kept.
        std::vector<std::uint32_t> cells;
        for (const CSlot& s : t.GetSlots()) cells.push_back(s.cell);
        std::vector<std::uint32_t> sorted = cells;
        std::sort(sorted.begin(), sorted.end());
        for (std::uint32_t c = 0; c < sorted.size(); ++c) {
            ASSERT_EQ(sorted[c], c) << "cells are a permutation";
        }
        ASSERT_EQ(t.GetNewCount(), t.GetPageSize());

        std::uint32_t answers = 0;
        while (t.IsRunning() && answers < kMaxAnswers) {
            const auto* ref = t.Next();
            ASSERT_NE(ref, nullptr);
            ASSERT_EQ(t.Current(), ref);
            t.Answer({isRight(learner), nullptr});
            ++answers;
            const std::string fault = CheckState(t, answers, cells);
            ASSERT_TRUE(fault.empty()) << fault << " after answer " << answers;
        }
        // 3000 answers are ample at these chances, so a session still running here is stuck.
        if (session.chance >= 0.9) {
            ASSERT_FALSE(t.IsRunning()) << "a good learner finishes";
        }
        if (t.IsRunning()) continue;

        t.Finish();
        const auto& stats = t.GetStatistics();
        // Turns the ranks round, from item to rank into rank to item. The filler marks a free
        // place. As many distinct ranks as items, each below their number, leave no place free.
        std::vector<std::uint32_t> byRank(stats.size(), 0xFFFFFFFFu);
        for (std::uint32_t j = 0; j < stats.size(); ++j) {
            ASSERT_GE(stats[j].asked, 1u) << "every item was asked";
            ASSERT_LT(stats[j].rank, stats.size());
            ASSERT_EQ(byRank[stats[j].rank], 0xFFFFFFFFu) << "each rank belongs to one item";
            byRank[stats[j].rank] = j;
        }
        for (std::uint32_t r = 1; r < byRank.size(); ++r) {
            const auto& better = stats[byRank[r - 1]];
            const auto& worse = stats[byRank[r]];
            // Whole percentages, rounded down: 2 of 3 and 66 of 100 both give 66 and may stand in
            // either order. The check above for at least one question keeps the divisor from being
            // 0.
            ASSERT_GE(better.right * 100 / better.asked, worse.right * 100 / worse.asked) << "rank " << r;
        }
    }
}

// The same seed gives the same session.
TEST(TeacherSession, ReplaysFromTheSeed) {
    auto run = [](std::uint32_t seed) {
        CRandom random(seed);
        std::mt19937 learner(seed);
        auto order = Order(30);
        CTWETeacher t(CTWEEducation::PickFrom(random));
        CTWEEducation::CParams p;
        p.count = 30;
        p.pageSize = 8;
        p.order = order;
        p.levels = 5;
        std::vector<std::uint32_t> trace;
        // A failed Init gives an empty trace. The first comparison would accept two of those, but
        // the last one would not.
        if (!t.Init(p)) return trace;
        for (const auto& s : t.GetSlots()) trace.push_back(s.cell);
        while (t.IsRunning() && trace.size() < 5000) {
            // The trace holds the cells first and then the item of every question, so it covers
            // both the layout and the order of asking. The learner is right three times in four.
            trace.push_back(t.Next()->item);
            t.Answer({learner() % 4 != 0, nullptr});
        }
        return trace;
    };
    EXPECT_EQ(run(11), run(11));
    // Without this, an engine that ignored its seed would pass as well.
    EXPECT_NE(run(11), run(12));
}
