// The item managers: the presenters of the panes. A manager binds N items
// (languages, themes or theme items) to a grid of tiles, keeps the order in
// which they are shown, the selected and the hovered position, and, for the
// paged managers, the page shown. Position p is shown on page p / G in tile
// p mod G, G being the number of tiles.
#pragma once

#include <QLocale>
#include <cstdint>
#include <vector>

#include "base/Random.h"
#include "workspace/items/GfxItemMng.h"

class CPane;

class CItemMng {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    CItemMng() = default;
    CItemMng(const CItemMng&) = delete;
    CItemMng& operator=(const CItemMng&) = delete;

    // What tile shows the position; null for an item that cannot be shown.
    virtual const CGfxItemContent* GetContent(std::uint32_t position) = 0;
    virtual ~CItemMng();
    // (Re)builds the manager for the pane: 1, or 0 with the manager reset.
    virtual int Init(CPane* pane) = 0;
    virtual void Reset();
    virtual void Select(std::uint32_t position) = 0;
    virtual void Hover(std::uint32_t position) = 0;

    // Resets the manager (its own Reset) and remembers the pane: 1.
    int AttachPane(CPane* pane);
    // The alphabetical order of the N texts (8-bit, in the code page of the
    // charset), case-insensitive in the collation of the locale; equal texts
    // keep their item order. 1, or 0 when texts are missing.
    int SortOrder(const char* const* texts, std::uint8_t charset, const QLocale& locale = SortLocale());
    // The collation the lists sort in: the learner's system's, or English
    // where the system has none of its own (C).
    static QLocale SortLocale();
    // A random order of the N items drawn with `pick`; with pad, lengthened
    // to whole pages by repeating the items of the first positions, each
    // once. 1 or 0.
    int RandomOrder(bool pad, const CRandomPick& pick);

    bool IsInitialised() const { return m_initialised != 0; }
    CPane* GetPane() const { return m_pPane; }
    std::uint32_t GetCount() const { return m_count; }
    std::uint32_t GetTilesPerPage() const { return m_tilesPerPage; }
    const std::vector<std::int32_t>& GetOrder() const { return m_order; }
    std::uint32_t GetSelected() const { return m_selected; }
    std::uint32_t GetHover() const { return m_hover; }
    CGfxItemMng& GetGrid() { return m_grid; }

protected:
    std::uint8_t m_initialised = 0;
    CGfxItemMng m_grid;
    CPane* m_pPane = nullptr;
    std::uint32_t m_count = 0;         // N
    std::uint32_t m_tilesPerPage = 0;  // G
    // The item at each position; empty when not built.
    std::vector<std::int32_t> m_order;
    std::uint32_t m_selected = kNone;
    std::uint32_t m_hover = kNone;
};

// A manager that shows its items page by page.
class CItemMngPS : public CItemMng {
public:
    ~CItemMngPS() override;
    void Reset() override;
    void Select(std::uint32_t position) override;
    void Hover(std::uint32_t position) override;
    // Shows page p: 1, or 0 for a page past the last (an empty list still
    // refreshes its page label for page 0 and gives 1).
    virtual int ShowPage(std::uint32_t page);

    std::uint32_t GetPageCount() const { return m_pageCount; }
    std::uint32_t GetCurrentPage() const { return m_currentPage; }

protected:
    // Whether the position lies on the page shown.
    bool IsOnCurrentPage(std::uint32_t position) const;

    std::uint32_t m_pageCount = 0;
    std::uint32_t m_currentPage = kNone;
};
