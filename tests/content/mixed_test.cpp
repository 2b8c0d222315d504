#include <algorithm>
#include <numeric>
#include <set>

#include "ContentFixture.h"
#include "content/MixedTheme.h"

namespace {

using testsupport::TreeBuilder;

// Sentence themes 1000 to 1007 of type 1, whose counts the descriptors give as
// they are; the distribution tests set the counts in memory.
class MixedTest : public ContentTest {
protected:
    static constexpr std::uint32_t kThemes = 8;

    void SetUp() override {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < kThemes; ++i) ids.push_back(1000 + i);
        ids.push_back(1);
        tree.Config(1, 2).Language(1, ids).Language(2, ids);
        for (std::uint32_t i = 0; i < kThemes; ++i)
            tree.ThemeDsc(1000 + i, 1, 0, 10).ThemeDsc(1000 + i, 2, 0, 10);
        tree.Theme(1, {1, 2}, 0, 10);
        ASSERT_TRUE(tree.Ok());
        LoadPair();
        Themes().SetThemeType(1);
        Themes().SetSessionFlags(kSessionSentences | kSessionTest | kSessionChoose | kSessionMixed);
    }

    CUserThemeMng& Mixed() { return Themes().GetUserThemeMng(); }

    // Ticks the first counts.size() themes of type 1 with these sentence
    // counts and leaves the others unticked.
    void Tick(const std::vector<std::uint32_t>& counts) {
        for (std::uint32_t i = 0; i < kThemes; ++i) {
            CThemeDsc* d = Themes().GetAt(i);
            d->SetTicked(i < counts.size());
            if (i < counts.size()) d->SetSentenceCount(counts[i]);
        }
    }

    // Every prepared theme's picks are distinct and below its count, and
    // nothing lies past its taken count.
    static void ExpectSoundPicks(const CUserThemeMng& m) {
        for (std::uint32_t i = 0; i < m.GetCount(); ++i) {
            const CUserThemeItem* item = m.GetItem(i);
            ASSERT_NE(item, nullptr);
            std::set<std::int32_t> seen;
            for (std::uint32_t j = 0; j < item->m_taken; ++j) {
                std::int32_t p = item->GetPick(j);
                EXPECT_GE(p, 0);
                EXPECT_LT(static_cast<std::uint32_t>(p), item->m_available);
                EXPECT_TRUE(seen.insert(p).second) << "pick " << p << " twice in theme " << item->m_themeId;
            }
            EXPECT_EQ(item->GetPick(item->m_taken), -1);
            EXPECT_EQ(m.GetPick(i, item->m_taken), -1);
        }
        EXPECT_EQ(m.GetItem(m.GetCount()), nullptr);
    }
};

TEST_F(MixedTest, RequestIsSpreadOverTheTickedThemes) {
    struct Case {
        std::vector<std::uint32_t> counts;
        std::uint32_t requested;
        std::vector<std::uint32_t> taken;  // of the prepared themes, in order
        std::uint32_t requestedAfter;
    };
    const Case cases[] = {
        {{10, 10, 10}, 12, {4, 4, 4}, 12},  {{2, 10, 10}, 12, {2, 5, 5}, 12},
        {{1, 20, 20}, 30, {1, 15, 14}, 30}, {{5, 5, 5, 5, 5}, 2, {1, 1}, 2},
        {{10, 5, 15}, 50, {10, 5, 15}, 30},  // lowered to what the themes hold
        {{3, 0, 4}, 7, {3, 4}, 7},           // a ticked theme without sentences gives nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.counts) + " asked " + std::to_string(c.requested));
        Tick(c.counts);
        Mixed().SetRequested(c.requested);
        ASSERT_EQ(Mixed().Prepare(), 1);
        EXPECT_EQ(Mixed().GetRequested(), c.requestedAfter);
        ASSERT_EQ(Mixed().GetCount(), c.taken.size());
        std::uint32_t k = 0;
        for (std::uint32_t i = 0; i < Mixed().GetCount(); ++i) {
            while (c.counts[k] == 0) ++k;
            EXPECT_EQ(Mixed().GetThemeId(i), 1000 + k);
            EXPECT_EQ(Mixed().GetTaken(i), c.taken[i]) << "theme " << i;
            ++k;
        }
        ExpectSoundPicks(Mixed());
    }
    // A request of everything draws every item of every theme exactly once.
    Tick({4, 6});
    Mixed().SetRequested(10);
    ASSERT_EQ(Mixed().Prepare(), 1);
    for (std::uint32_t i = 0; i < 2; ++i) {
        std::vector<std::int32_t> picks;
        for (std::uint32_t j = 0; j < Mixed().GetTaken(i); ++j) picks.push_back(Mixed().GetPick(i, j));
        std::sort(picks.begin(), picks.end());
        std::vector<std::int32_t> all(i == 0 ? 4 : 6);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(picks, all);
    }
}

TEST_F(MixedTest, OnlyTickedThemesOfTheCurrentTypeAndKindTakePart) {
    Tick({3, 5, 0});
    std::uint32_t themes = 99, items = 99;
    Mixed().CountChecked(kSessionSentences, &themes, &items);
    EXPECT_EQ(themes, 2u);
    EXPECT_EQ(items, 8u);
    Mixed().CountChecked(kSessionWords, &themes, &items);
    EXPECT_EQ(themes, 0u);
    EXPECT_EQ(items, 0u);
    Mixed().CountChecked(kSessionSentences, nullptr, &items);
    EXPECT_EQ(items, 8u);
    Mixed().CountChecked(kSessionSentences, &themes, nullptr);
    EXPECT_EQ(themes, 2u);

    // The ticked theme 1 of type 0 counts only while type 0 is in force.
    Themes().GetAtOfType(0, 0)->SetTicked(true);
    Mixed().CountChecked(kSessionSentences, &themes, &items);
    EXPECT_EQ(items, 8u);
    Themes().SetThemeType(3);
    Mixed().CountChecked(kSessionSentences, &themes, &items);
    EXPECT_EQ(themes, 3u);
    EXPECT_EQ(items, 18u);
    Themes().SetThemeType(1);

    // The words of the session's kind: none of these themes has any.
    Themes().SetSessionFlags(kSessionWords | kSessionMixed);
    Mixed().SetRequested(5);
    EXPECT_EQ(Mixed().Prepare(), 0);
    EXPECT_EQ(Mixed().GetCount(), 0u);
    EXPECT_EQ(Mixed().GetRequested(), 0u);
    Themes().SetSessionFlags(kSessionSentences | kSessionMixed);
    EXPECT_EQ(Mixed().Prepare(), 0);  // the lowered request stays lowered
    Mixed().SetRequested(5);
    EXPECT_EQ(Mixed().Prepare(), 1);
    Tick({});
    EXPECT_EQ(Mixed().Prepare(), 0);

    // Damaged counts of the type-1 files sum without wrapping.
    Tick({0xFFFFFFF0u, 0x20});
    Mixed().CountChecked(kSessionSentences, &themes, &items);
    EXPECT_EQ(items, 0xFFFFFFFFu);
    Mixed().SetRequested(40);
    ASSERT_EQ(Mixed().Prepare(), 1);
    EXPECT_EQ(Mixed().GetTaken(0), 20u);
    EXPECT_EQ(Mixed().GetTaken(1), 20u);
    ExpectSoundPicks(Mixed());
}

// Random ticks, counts and requests: the draws always add up to the request
// as lowered, no theme gives more than it has, the shares of the themes that
// still have items differ by one at most, and the picks are sound.
TEST_F(MixedTest, PropertiesOfRandomDraws) {
    CRandom rng(777);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::uint32_t> counts(1 + static_cast<std::uint32_t>(rng.Below(kThemes)));
        for (std::uint32_t& c : counts) c = static_cast<std::uint32_t>(rng.Below(4) == 0 ? 0 : rng.Below(40));
        Tick(counts);
        const std::uint32_t total = std::accumulate(counts.begin(), counts.end(), 0u);
        const auto nonEmpty = static_cast<std::uint32_t>(
            std::count_if(counts.begin(), counts.end(), [](std::uint32_t c) { return c != 0; }));
        const auto requested = static_cast<std::uint32_t>(rng.Below(160));
        Mixed().SetRequested(requested);
        const int r = Mixed().Prepare();
        const std::uint32_t expected = std::min(requested, total);
        EXPECT_EQ(Mixed().GetRequested(), expected);
        if (expected == 0) {
            EXPECT_EQ(r, 0);
            continue;
        }
        ASSERT_EQ(r, 1);
        EXPECT_LE(Mixed().GetCount(), nonEmpty);
        EXPECT_EQ(Mixed().GetCount(), std::min(nonEmpty, expected));
        std::uint32_t sum = 0, lo = UINT32_MAX, hi = 0;
        for (std::uint32_t i = 0; i < Mixed().GetCount(); ++i) {
            const CUserThemeItem* item = Mixed().GetItem(i);
            EXPECT_GT(item->m_taken, 0u);
            EXPECT_LE(item->m_taken, item->m_available);
            sum += item->m_taken;
            if (item->m_taken < item->m_available) {
                lo = std::min(lo, item->m_taken);
                hi = std::max(hi, item->m_taken);
            }
        }
        EXPECT_EQ(sum, expected);
        if (lo != UINT32_MAX) {
            EXPECT_LE(hi - lo, 1u);
        }
        ExpectSoundPicks(Mixed());
    }
}

// The themes' own selection feeds the item loader: a ticked theme whose
// descriptors count more sentences than its files share gives what it has.
TEST_F(MixedTest, MixedLoadDrawsFromTheTickedThemes) {
    tree.ItemFile(1000, 1, 1, TreeBuilder::MakeItems(1, 4, 1))
        .ItemFile(1000, 2, 1, TreeBuilder::MakeItems(1, 4, 2));
    tree.ItemFile(1001, 1, 1, TreeBuilder::MakeItems(1, 10, 1))
        .ItemFile(1001, 2, 1, TreeBuilder::MakeItems(1, 10, 2));
    ASSERT_TRUE(tree.Ok());
    Tick({6, 10});  // theme 1000 claims 6 but has 4
    Mixed().SetRequested(16);
    ASSERT_EQ(Items().LoadTheme(0, kSessionSentences | kSessionMixed), 1);
    const CEduItemsDsc& native = Items().GetNative();
    const CEduItemListRO& view = native.GetItems();
    // Theme 1000 draws all of 0 to 5; the two picks it does not hold are skipped.
    ASSERT_EQ(view.GetViewCount(), 14u);
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    std::uint32_t fromFirst = 0;
    for (std::uint32_t i = 0; i < view.GetViewCount(); ++i) {
        std::uint32_t theme = native.ThemeOfIndex(i);
        std::uint32_t id = view.GetViewItem(i)->m_id;
        EXPECT_TRUE(seen.insert({theme, id}).second);
        EXPECT_STREQ(Items().GetLearned().GetItems().GetViewItem(i)->m_pText,
                     TreeBuilder::ItemText(1, id, 2).c_str());
        if (theme == 1000) {
            EXPECT_EQ(seen.size(), i + 1);
            EXPECT_EQ(fromFirst, i);  // the first theme's items come first
            ++fromFirst;
        }
    }
    EXPECT_EQ(fromFirst, 4u);
    EXPECT_EQ(view.GetViewCount() - fromFirst, 10u);
}

}  // namespace
