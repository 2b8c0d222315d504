/*
 * Checks that a pick draws distinct numbers from 0 up to but not including the range, that
 * impossible requests are refused, and that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "base/Random.h"

namespace {

TEST(Random, PickWithCountEqualToRangeIsAPermutation) {
    CRandom r(7);
    for (int range : {1, 2, 5, 40}) {
        // A slot that Pick left unwritten would keep its -1, sort to the front and break the
        // comparison.
        std::vector<std::int32_t> out(static_cast<std::size_t>(range), -1);
        ASSERT_TRUE(r.Pick(out.data(), static_cast<std::uint32_t>(range), range));
        std::sort(out.begin(), out.end());
        std::vector<std::int32_t> all(static_cast<std::size_t>(range));
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(out, all) << "range " << range;
    }
}

TEST(Random, PicksAreDistinctAndInRange) {
    CRandom r(11);
    for (int round = 0; round < 200; ++round) {
        std::int32_t out[6];
        ASSERT_TRUE(r.Pick(out, 6, 20));
        std::set<std::int32_t> seen(out, out + 6);
        EXPECT_EQ(seen.size(), 6u);
        EXPECT_GE(*seen.begin(), 0);
        EXPECT_LT(*seen.rbegin(), 20);
    }
}

TEST(Random, ImpossiblePicksFailInsteadOfLooping) {
    CRandom r(3);
    std::int32_t out[4] = {-1, -1, -1, -1};
    EXPECT_FALSE(r.Pick(out, 4, 3));
    EXPECT_FALSE(r.Pick(out, 2, 0));
    // The refused picks have not written to the first slot, while a pick of nothing succeeds even
    // from an empty range.
    EXPECT_EQ(out[0], -1);
    EXPECT_TRUE(r.Pick(out, 0, 0));
}

TEST(Random, ASeedReplaysTheSameDraws) {
    CRandom a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());
}

}  // namespace
