// The item managers: alphabetical and random order, pages, selection and hover.
#include <gtest/gtest.h>

#include <QLocale>
#include <set>

#include "WorkspaceFixture.h"
#include "workspace/items/ItemMng.h"

namespace {

// A tile that notes every state it is given, by its index in the grid.
struct StateLog {
    std::vector<std::pair<int, std::uint32_t>> calls;
};

class LoggingTile : public CGfxItemT {
public:
    LoggingTile(StateLog* log, int* next) : m_log(log), m_next(next), m_index(next ? (*next)++ : -1) {}
    CGfxItem* NewInstance() const override { return new LoggingTile(m_log, m_next); }
    void SetState(std::uint32_t flags) override {
        if (m_log) m_log->calls.push_back({m_index, flags});
        CGfxItemT::SetState(flags);
    }

private:
    StateLog* m_log;
    int* m_next;
    int m_index;
};

// A pane that only notes its updates.
class UpdatePane : public CPanePS {
public:
    using CPanePS::CPanePS;
    int Create() override { return 1; }
    int Prepare(std::int32_t) override { return 1; }
    int Show(std::int32_t) override { return 1; }
    void Hide() override {}
    void Update(std::int32_t code, std::int32_t) override { updates.push_back(code); }
    std::vector<std::int32_t> updates;
};

// A paged manager of n items and g tiles; contents listed in `missing` are
// items that cannot be shown.
class PagedMng : public CItemMngPS {
public:
    PagedMng(QWidget* parent, std::uint32_t n, std::uint32_t g, StateLog* log)
        : m_parent(parent), m_n(n), m_g(g), m_log(log) {}

    const CGfxItemContent* GetContent(std::uint32_t position) override {
        if (missing.count(position)) return nullptr;
        m_text = "item " + std::to_string(position);
        m_content = {position, m_text.c_str(), nullptr, nullptr};
        return &m_content;
    }
    int Init(CPane* pane) override {
        AttachPane(pane);
        m_count = m_n;
        int next = 0;
        LoggingTile prototype(m_log, &next);
        next = 0;  // the prototype is never placed
        CGfxItemCreateParams params;
        params.parent = m_parent;
        CGfxItemMngLayout layout;
        layout.right = 4000;
        layout.bottom = 4000;
        layout.params = &params;
        layout.prototype = &prototype;
        layout.maximum = m_g;
        if (m_n > 0) {
            if (m_grid.Create(layout) != 1) {
                Reset();
                return 0;
            }
            m_tilesPerPage = layout.count;
            m_pageCount = (m_count + m_tilesPerPage - 1) / m_tilesPerPage;
        }
        m_initialised = 1;
        return 1;
    }
    void SetSizes(std::uint32_t n, std::uint32_t g) {
        m_count = n;
        m_tilesPerPage = g;
    }
    bool Visible(std::uint32_t tile) { return m_grid.GetAt(tile)->GetShape()->isVisibleTo(m_parent); }
    TTileShape* Shape(std::uint32_t tile) { return m_grid.GetAt(tile)->GetShape(); }
    std::set<std::uint32_t> missing;

private:
    QWidget* m_parent;
    std::uint32_t m_n, m_g;
    StateLog* m_log;
    std::string m_text;
    CGfxItemContent m_content;
};

class ItemMngFixture : public ::testing::Test {
protected:
    PagedMng& Make(std::uint32_t n, std::uint32_t g) {
        m_mng = std::make_unique<PagedMng>(&m_parent, n, g, &log);
        EXPECT_EQ(m_mng->Init(&pane), 1);
        log.calls.clear();
        return *m_mng;
    }
    std::vector<std::int32_t> Sort(const std::vector<const char*>& texts, std::uint8_t charset = 0,
                                   const QLocale& locale = QLocale(QLocale::English)) {
        PagedMng& m = Make(0, 1);
        m.SetSizes(static_cast<std::uint32_t>(texts.size()), 1);
        EXPECT_EQ(m.SortOrder(texts.data(), charset, locale), 1);
        return m.GetOrder();
    }

    testsupport::FakeHost m_host;
    QWidget m_parent;
    UpdatePane pane{m_host};
    StateLog log;
    std::unique_ptr<PagedMng> m_mng;
};

TEST_F(ItemMngFixture, AlphabeticalOrderIsCaseBlindAndKeepsTies) {
    EXPECT_EQ(Sort({"b", "A", "a", "B", "a"}), (std::vector<std::int32_t>{1, 2, 4, 0, 3}));
    EXPECT_EQ(Sort({"only"}), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Sort({}), (std::vector<std::int32_t>{}));
    // Letters sort where the language puts them, not by their code: German
    // umlauts beside their vowel (bytes of windows-1252).
    EXPECT_EQ(Sort({"Zebra", "\xC4pfel", "Apfel", "B\xE4r", "Bahn"}, 0, QLocale(QLocale::German)),
              (std::vector<std::int32_t>{2, 1, 4, 3, 0}));
    // Cyrillic texts in windows-1251: "Вол", "абв", "Бук".
    EXPECT_EQ(Sort({"\xC2\xEE\xEB", "\xE0\xE1\xE2", "\xC1\xF3\xEA"}, 204, QLocale(QLocale::Russian)),
              (std::vector<std::int32_t>{1, 2, 0}));
}

TEST_F(ItemMngFixture, RandomOrderPadsToWholePages) {
    CRandom random(7);
    const CRandomPick pick = [&random](std::int32_t* out, std::uint32_t count, std::int32_t range) {
        return random.Pick(out, count, range);
    };
    struct Case {
        std::uint32_t n, g;
        bool pad;
        std::size_t length;
    };
    for (const Case c : {Case{7, 3, true, 9}, Case{7, 3, false, 7}, Case{6, 3, true, 6}, Case{1, 4, true, 4},
                         Case{2, 7, true, 7}, Case{0, 3, true, 0}}) {
        for (int round = 0; round < 50; ++round) {
            PagedMng& m = Make(0, 1);
            m.SetSizes(c.n, c.g);
            ASSERT_EQ(m.RandomOrder(c.pad, pick), 1);
            const std::vector<std::int32_t>& order = m.GetOrder();
            ASSERT_EQ(order.size(), c.length);
            // The first N are a permutation of the items.
            std::set<std::int32_t> first(order.begin(), order.begin() + c.n);
            EXPECT_EQ(first.size(), c.n);
            if (c.n) {
                EXPECT_EQ(*first.begin(), 0);
                EXPECT_EQ(*first.rbegin(), static_cast<std::int32_t>(c.n) - 1);
            }
            // Every entry names an item.
            for (std::int32_t item : order) {
                EXPECT_GE(item, 0);
                EXPECT_LT(item, static_cast<std::int32_t>(c.n)) << c.n << " items, " << c.g << " tiles";
            }
            // The padding repeats the items at the first positions, each once;
            // more tiles than items take the order over again.
            std::multiset<std::int32_t> padding(order.begin() + c.n, order.end()), expected;
            for (std::size_t i = 0; i < c.length - c.n; ++i) expected.insert(order[i % c.n]);
            EXPECT_EQ(padding, expected);
        }
    }
}

TEST_F(ItemMngFixture, PagesShowTheirPositions) {
    PagedMng& m = Make(7, 3);
    ASSERT_EQ(m.GetPageCount(), 3u);
    EXPECT_EQ(m.GetCurrentPage(), CItemMng::kNone);

    EXPECT_EQ(m.ShowPage(2), 1);
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, std::uint32_t>>{{0, 10}}));
    EXPECT_TRUE(m.Visible(0));
    EXPECT_FALSE(m.Visible(1));
    EXPECT_FALSE(m.Visible(2));
    EXPECT_EQ(GfxItemTag(m.Shape(0)), 6u);

    // Back to the first page: only the one tile shown is hidden first.
    log.calls.clear();
    EXPECT_EQ(m.ShowPage(0), 1);
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, std::uint32_t>>{{0, 1}, {0, 10}, {1, 10}, {2, 10}}));
    EXPECT_EQ(m.GetCurrentPage(), 0u);

    // Past the last page: refused, nothing changes.
    log.calls.clear();
    pane.updates.clear();
    EXPECT_EQ(m.ShowPage(3), 0);
    EXPECT_EQ(m.ShowPage(0xFFFFFFFF), 0);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(pane.updates.empty());
    EXPECT_EQ(m.GetCurrentPage(), 0u);

    // Each page shown tells the pane.
    EXPECT_EQ(m.ShowPage(1), 1);
    EXPECT_EQ(pane.updates, (std::vector<std::int32_t>{UPD_PAGE}));
}

TEST_F(ItemMngFixture, AnEmptyListOnlyRefreshesItsPageLabel) {
    PagedMng& m = Make(0, 3);
    EXPECT_EQ(m.GetPageCount(), 0u);
    pane.updates.clear();
    EXPECT_EQ(m.ShowPage(0), 1);
    EXPECT_EQ(pane.updates, (std::vector<std::int32_t>{UPD_PAGE}));
    EXPECT_EQ(m.ShowPage(1), 0);

    PagedMng& one = Make(2, 3);
    EXPECT_EQ(one.GetPageCount(), 1u);
    EXPECT_EQ(one.ShowPage(1), 0);
}

TEST_F(ItemMngFixture, AnItemThatCannotBeShownLeavesItsTileHidden) {
    PagedMng& m = Make(6, 3);
    m.missing = {4};
    m.Select(5);
    ASSERT_EQ(m.ShowPage(1), 1);
    EXPECT_TRUE(m.Visible(0));
    EXPECT_FALSE(m.Visible(1));
    EXPECT_TRUE(m.Visible(2));
    // The selection mark is on the tile of its own item.
    EXPECT_EQ(GfxItemTag(m.Shape(2)), 5u);
    EXPECT_EQ(m.Shape(2)->GetBrushColor(), CGfxItem::kSelectedColor);
}

TEST_F(ItemMngFixture, SelectionAndHoverMarkTheirTiles) {
    PagedMng& m = Make(7, 3);
    ASSERT_EQ(m.ShowPage(0), 1);
    auto look = [&](std::uint32_t tile) {
        return std::pair{m.Shape(tile)->GetPenWidth(), m.Shape(tile)->GetBrushColor()};
    };
    const auto normal = std::pair{2, CGfxItem::kPlainColor},
               selected = std::pair{4, CGfxItem::kSelectedColor},
               hovered = std::pair{4, CGfxItem::kPlainColor};

    // Select then hover the same: no hover look.
    m.Select(1);
    m.Hover(1);
    EXPECT_EQ(look(1), selected);
    EXPECT_EQ(m.GetHover(), CItemMng::kNone);

    // Hover elsewhere, then move on: the old hover turns normal.
    m.Hover(2);
    EXPECT_EQ(look(2), hovered);
    m.Hover(0);
    EXPECT_EQ(look(2), normal);
    EXPECT_EQ(look(0), hovered);

    // Hover then select the same: selected, and a later hover elsewhere
    // leaves it selected.
    m.Select(0);
    EXPECT_EQ(look(0), selected);
    EXPECT_EQ(look(1), normal);
    m.Hover(2);
    EXPECT_EQ(look(0), selected);
    EXPECT_EQ(look(2), hovered);

    // Selecting the selected again changes nothing.
    log.calls.clear();
    m.Select(0);
    EXPECT_TRUE(log.calls.empty());

    // The selection survives paging; the hover mark does not come back.
    m.Select(4);
    ASSERT_EQ(m.ShowPage(1), 1);
    EXPECT_EQ(look(1), selected);
    EXPECT_EQ(look(2), normal);
    ASSERT_EQ(m.ShowPage(0), 1);
    EXPECT_EQ(look(1), normal);
    EXPECT_EQ(look(2), normal);
    EXPECT_EQ(m.GetSelected(), 4u);

    // A selection off the page shown is not drawn on this page.
    log.calls.clear();
    m.Select(6);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(ItemMngFixture, ResetForgetsEverything) {
    PagedMng& m = Make(7, 3);
    ASSERT_EQ(m.ShowPage(1), 1);
    m.Select(3);
    m.Hover(4);
    EXPECT_TRUE(m.IsInitialised());
    EXPECT_EQ(m.GetPane(), &pane);
    m.Reset();
    EXPECT_FALSE(m.IsInitialised());
    EXPECT_EQ(m.GetPane(), nullptr);
    EXPECT_EQ(m.GetCount(), 0u);
    EXPECT_EQ(m.GetTilesPerPage(), 0u);
    EXPECT_EQ(m.GetPageCount(), 0u);
    EXPECT_EQ(m.GetCurrentPage(), CItemMng::kNone);
    EXPECT_EQ(m.GetSelected(), CItemMng::kNone);
    EXPECT_EQ(m.GetHover(), CItemMng::kNone);
    EXPECT_EQ(m.GetGrid().GetCount(), 0u);
    EXPECT_TRUE(m.GetOrder().empty());
    // And it can be built again.
    EXPECT_EQ(m.Init(&pane), 1);
    EXPECT_EQ(m.ShowPage(2), 1);
}

}  // namespace
