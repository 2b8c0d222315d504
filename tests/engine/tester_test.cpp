/*
 * Drives CTWETester through scripted and random tests and checks which items each group shows,
 * which it asks and which end as mistakes. The calls follow one order: Init lays the first group,
 * Next hands out a position, Answer records the result and lays a new group once the current one
 * is used up, and Finish closes the test. GetNewCount links these steps: it is nonzero from the
 * laying of a group until the next call of Next. Items are numbered from 100 by position, so
 * answer a belongs to item 100 + a.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "base/Random.h"
#include "workspace/engine/Tester.h"

using namespace enginetest;

namespace {

// p.order is a view, not a copy, so the caller's vector must stay alive while the parameters are
// in use.
CTWEEducation::CParams Params(std::uint32_t n, std::uint32_t g, const std::vector<std::int32_t>& order,
                              bool pad = false) {
    CTWEEducation::CParams p;
    p.count = n;
    p.pageSize = g;
    p.order = order;
    p.pad = pad;
    return p;
}

// The padded order of the item manager: the first positions repeated after
// the last, up to a multiple of the page.
std::vector<std::int32_t> PaddedOrder(std::uint32_t n, std::uint32_t g) {
    auto order = Order(n);
    // For 7 on 3 the last page holds one item, so 3 - 1 = 2 positions are repeated and the order
    // has 9 entries. When n is a multiple of g, nothing is added.
    for (std::uint32_t i = 0; n % g && i < g - n % g; ++i) order.push_back(order[i]);
    return order;
}

// The two counts differ only where a padded last group repeats items: 7 on 3 padded ends with 3
// shown but 1 asked.
struct Group {
    std::uint32_t records;  // shown
    std::uint32_t asked;
    std::vector<std::uint32_t> items;  // in record order
    bool operator==(const Group&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Group& g) {
    os << "{" << g.records << " shown, " << g.asked << " asked:";
    for (auto i : g.items) os << " " << i;
    return os << "}";
}

std::string Mistakes(const CTWETester& t) {
    std::string out;
    for (std::uint32_t i = 0; i < t.GetMistakeCount(); ++i) {
        const auto* m = t.GetMistake(i);
        // "(none)" stands for a null text. No expected string contains it, so an answer given
        // without a text must come back with an empty one, as in "102= ".
        out += std::to_string(m->item) + "=" + (m->answer.GetText() ? m->answer.GetText() : "(none)") + " ";
    }
    return out;
}

}  // namespace

// Groups, the order of asking and the mistakes, for one answer script each.
// A script holds one letter per answer: r right, w wrong with the text "w<n>",
// e an empty answer (a time-out of the item), n an answer without a text; the
// test ends after the script (Finish), as when its time runs out.
TEST(Tester, GroupsAndMistakes) {
    struct Case {
        const char* what;
        std::uint32_t n, g;
        bool pad;
        std::string script;
        std::vector<Group> groups;
        std::string mistakes;
    };
    const Case cases[] = {
        {"7 on 3",
         7,
         3,
         false,
         "rrrrrrr",
         {{3, 3, {100, 101, 102}}, {3, 3, {103, 104, 105}}, {1, 1, {106}}},
         ""},
        {"7 on 3 padded",
         7,
         3,
         true,
         "rrrrrrr",
         {{3, 3, {100, 101, 102}}, {3, 3, {103, 104, 105}}, {3, 1, {106, 100, 101}}},
         ""},
        {"3 on 5", 3, 5, false, "rrr", {{3, 3, {100, 101, 102}}}, ""},
        {"time runs out after 4",
         7,
         3,
         false,
         "rrrr",
         {{3, 3, {100, 101, 102}}, {3, 3, {103, 104, 105}}},
         "104= 105= 106= "},
        {"time runs out after 4, padded",
         7,
         3,
         true,
         "rrrr",
         {{3, 3, {100, 101, 102}}, {3, 3, {103, 104, 105}}},
         "104= 105= 106= "},
        {"all wrong",
         4,
         3,
         false,
         "wwww",
         {{3, 3, {100, 101, 102}}, {1, 1, {103}}},
         "100=w0 101=w1 102=w2 103=w3 "},
        {"item time-outs and empty answers",
         5,
         2,
         false,
         "renrw",
         {{2, 2, {100, 101}}, {2, 2, {102, 103}}, {1, 1, {104}}},
         "101= 102= 104=w4 "},
        {"nothing answered", 5, 2, true, "", {{2, 2, {100, 101}}}, "100= 101= 102= 103= 104= "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = c.pad ? PaddedOrder(c.n, c.g) : Order(c.n);
        // The seed is fixed for each case, so a failure repeats. The expected groups name no cells
        // and hold for any arrangement.
        CRandom random(c.n * 7 + c.g);
        CTWETester t(CTWEEducation::PickFrom(random));
        ASSERT_EQ(t.Init(Params(c.n, c.g, order, c.pad)), 1);
        EXPECT_EQ(t.Progress(), 0u);

        std::vector<Group> groups;
        std::vector<std::uint32_t> askedItems;
        // One round more than there are answers, so that a group laid by Init or by the last
        // answer is still seen. With the empty script it is the only round and records 100 and
        // 101; after a complete script it shows that no extra group appears.
        for (std::size_t a = 0; a <= c.script.size(); ++a) {
            if (t.GetNewCount()) {
                // A new group: its records sit in distinct cells below the record count.
                Group g{t.GetRecordCount(), t.GetToAsk(), {}};
                std::vector<bool> used(t.GetPageSize(), false);
                for (std::uint32_t i = 0; i < t.GetRecordCount(); ++i) {
                    const auto* r = t.GetRecord(i);
                    ASSERT_LT(r->cell, t.GetRecordCount());
                    ASSERT_FALSE(used[r->cell]);
                    used[r->cell] = true;
                    g.items.push_back(r->item);
                }
                EXPECT_EQ(t.GetNewCount(), g.records);
                EXPECT_EQ(t.GetRecord(t.GetRecordCount()), nullptr);
                groups.push_back(g);
            }
            if (a == c.script.size()) break;
            const auto* ref = t.Next();
            ASSERT_NE(ref, nullptr);
            EXPECT_EQ(t.GetNewCount(), 0u);
            EXPECT_EQ(t.Current(), ref);
            askedItems.push_back(ref->item);
            const char s = c.script[a];
            // The text carries the answer's index, which shows that each mistake kept its own
            // answer: w at answer 4 is expected as "104=w4".
            const std::string text = s == 'w' ? "w" + std::to_string(a) : "";
            t.Answer({s == 'r', s == 'n' ? nullptr : text.c_str()});
            EXPECT_EQ(t.Progress(), a + 1);
        }
        EXPECT_EQ(groups, c.groups);
        for (std::size_t a = 0; a < askedItems.size(); ++a)
            EXPECT_EQ(askedItems[a], 100 + a) << "in order of position";

        // Measured against n, not the padded order: 7 on 3 padded has 9 entries but ends after 7
        // answers, because the repeats are never asked.
        const bool complete = c.script.size() == c.n;
        EXPECT_EQ(t.IsRunning(), !complete);
        if (complete) {
            EXPECT_EQ(t.Current(), nullptr) << "nothing is asked after the last answer";
            EXPECT_EQ(t.Next(), nullptr);
        }
        // Finish turns the items not yet answered into mistakes with an empty text, even those
        // whose group was never laid: after "rrrr" on 7 items, 106 is added though it was not
        // shown.
        t.Finish();
        EXPECT_FALSE(t.IsRunning());
        EXPECT_EQ(Mistakes(t), c.mistakes);
        EXPECT_EQ(t.GetMistake(t.GetMistakeCount()), nullptr);
        EXPECT_EQ(t.Current(), nullptr);
    }
}

TEST(Tester, StopAndResetEndTheTest) {
    auto order = Order(5);
    CTWETester t(InOrder());
    ASSERT_EQ(t.Init(Params(5, 2, order)), 1);
    ASSERT_NE(t.Next(), nullptr);
    t.Answer({false, "x"});
    // Unlike Finish, Stop adds no mistakes for the items left, so the count below stays at the one
    // wrong answer.
    t.Stop();
    EXPECT_EQ(t.Next(), nullptr);
    t.Answer({false, "y"});
    EXPECT_EQ(t.GetMistakeCount(), 1u) << "answers after Stop are ignored";
    EXPECT_EQ(t.Progress(), 1u);

    // A new Init (a retry) starts without the old mistakes.
    ASSERT_EQ(t.Init(Params(5, 2, order)), 1);
    EXPECT_EQ(t.GetMistakeCount(), 0u);
    EXPECT_EQ(t.Progress(), 0u);
    t.Reset();
    EXPECT_EQ(t.Next(), nullptr);
    EXPECT_EQ(t.Current(), nullptr);
    EXPECT_EQ(t.Progress(), 0u);
    // After Reset there is no test to close, so the five unanswered items must not turn up as
    // mistakes.
    t.Finish();
    EXPECT_EQ(t.GetMistakeCount(), 0u);
}

TEST(Tester, InitRefusesWhatItCannotRun) {
    // Nine entries: the 7 items and two repeats. The cases cut this by orderSize: 6 is one short
    // of the items, 8 one short of the full third page that padding needs.
    const auto padded = PaddedOrder(7, 3);
    struct Case {
        const char* what;
        std::uint32_t n, g;
        bool pad;
        std::size_t orderSize;
        CTWEEducation::CPick pick;
    };
    const Case cases[] = {
        {"no items", 0, 3, false, 7, InOrder()},     {"no tiles", 7, 0, false, 7, InOrder()},
        {"short order", 7, 3, false, 6, InOrder()},  {"padding missing", 7, 3, true, 8, InOrder()},
        {"failing pick", 7, 3, false, 7, Fixed({})}, {"repeating pick", 7, 3, false, 7, Fixed({1, 1, 0})},
    };
    for (const Case& c : cases) {
        CTWETester t(c.pick);
        auto p = Params(c.n, c.g, padded, c.pad);
        p.order = std::span<const std::int32_t>(padded.data(), c.orderSize);
        EXPECT_EQ(t.Init(p), 0) << c.what;
        EXPECT_FALSE(t.IsRunning()) << c.what;
        EXPECT_EQ(t.Next(), nullptr) << c.what;
        EXPECT_EQ(t.Progress(), 0u) << c.what;
    }
}

// A pick that fails after the first group leaves the cells in order, and the
// test still asks every item once.
TEST(Tester, LaterFailingPickKeepsTheTestGoing) {
    int calls = 0;
    CTWETester t([&calls](std::int32_t* out, std::uint32_t count, std::int32_t) {
        if (calls++ > 0) return false;
        // Reverses the cells: with a count of 2, record 0 gets cell 1. That tells a picked
        // arrangement from the fallback, where record 0 has cell 0.
        for (std::uint32_t i = 0; i < count; ++i) out[i] = static_cast<std::int32_t>(count - 1 - i);
        return true;
    });
    auto order = Order(5);
    ASSERT_EQ(t.Init(Params(5, 2, order)), 1);
    EXPECT_EQ(t.GetRecord(0)->cell, 1u);
    std::vector<std::uint32_t> items;
    while (t.IsRunning()) {
        items.push_back(t.Next()->item);
        t.Answer({true, nullptr});
        // Holds after the second and the fourth answer. The last group has a single record, which
        // can only sit in cell 0, so it is the group of 102 and 103 that really shows the
        // fallback.
        if (t.IsRunning() && t.GetNewCount()) {
            EXPECT_EQ(t.GetRecord(0)->cell, 0u);
        }
    }
    EXPECT_EQ(items, (std::vector<std::uint32_t>{100, 101, 102, 103, 104}));
}

// Random tests: every item is asked exactly once, each group's cells are a
// permutation, and the mistakes are exactly the wrong answers and the items
// left when time ran out, in the order of asking.
TEST(Tester, RandomTestsAskEveryItemOnce) {
    std::mt19937 gen(5);
    for (int run = 0; run < 300; ++run) {
        const std::uint32_t n = 1 + gen() % 120, g = 1 + gen() % 25;
        const bool pad = gen() % 2;
        // About one run in three finishes early, after 0 to n answers; the others answer
        // everything.
        const std::uint32_t stopAfter = gen() % 3 == 0 ? static_cast<std::uint32_t>(gen() % (n + 1)) : n;
        SCOPED_TRACE(std::to_string(n) + " items, " + std::to_string(g) + " tiles" + (pad ? ", padded" : "") +
                     ", finish after " + std::to_string(stopAfter));
        // A page larger than the test needs no repeats: 5 items on 20 tiles take 5 entries, not
        // 20, and Init has to accept that.
        auto order = pad ? PaddedOrder(n, std::min(g, n)) : Order(n);
        CRandom random(static_cast<std::uint32_t>(run));
        CTWETester t(CTWEEducation::PickFrom(random));
        ASSERT_EQ(t.Init(Params(n, g, order, pad)), 1);
        std::vector<std::uint32_t> expectMistakes;
        for (std::uint32_t a = 0; a < stopAfter; ++a) {
            ASSERT_TRUE(t.IsRunning());
            const auto* ref = t.Next();
            ASSERT_NE(ref, nullptr);
            ASSERT_EQ(ref->item, 100 + a);
            const bool right = gen() % 4 != 0;
            if (!right) expectMistakes.push_back(ref->item);
            t.Answer({right, "x"});
            ASSERT_EQ(t.Progress(), a + 1);
            // Looks at the groups laid by an answer; the one laid by Init is not checked here.
            if (t.IsRunning() && t.GetNewCount()) {
                std::vector<bool> used(t.GetRecordCount(), false);
                for (std::uint32_t i = 0; i < t.GetRecordCount(); ++i) {
                    const auto cell = t.GetRecord(i)->cell;
                    ASSERT_LT(cell, t.GetRecordCount());
                    ASSERT_FALSE(used[cell]);
                    used[cell] = true;
                }
                ASSERT_EQ(t.GetRecordCount(), pad ? t.GetPageSize() : t.GetToAsk());
            }
        }
        ASSERT_EQ(t.IsRunning(), stopAfter < n);
        t.Finish();
        // Items left over come after the wrong answers: with 5 items, a finish after 3 and a wrong
        // 101, the list is 101, 103, 104.
        for (std::uint32_t i = stopAfter; i < n; ++i) expectMistakes.push_back(100 + i);
        ASSERT_EQ(t.GetMistakeCount(), expectMistakes.size());
        for (std::uint32_t i = 0; i < expectMistakes.size(); ++i) {
            ASSERT_EQ(t.GetMistake(i)->item, expectMistakes[i]);
        }
    }
}
