// The mixed theme: a session over items drawn at random from the ticked
// themes of the theme type in force. CUserThemeMng spreads the requested
// number of items over those themes and draws each theme's share; the item
// loader then takes the drawn items theme by theme, in draw order.
#pragma once

#include <cstdint>
#include <memory>

#include "content/MixedSelection.h"

class CThemeDscMng;

// One ticked theme of the prepared mixed theme with the items drawn from it.
class CUserThemeItem {
public:
    CUserThemeItem() = default;
    CUserThemeItem(const CUserThemeItem&) = delete;
    CUserThemeItem& operator=(const CUserThemeItem&) = delete;

    // Draws `taken` distinct view indexes below `available`: 1, or 0 when the
    // picks cannot be held or drawn. Nothing to draw is 1.
    int Pick();
    // The pick at the index, or -1 at and past `taken`.
    std::int32_t GetPick(std::uint32_t index) const;

    std::int32_t m_themeId = -1;
    std::uint32_t m_available = 0;  // the theme's count of the session's kind
    std::uint32_t m_taken = 0;      // how many items this theme gives

private:
    // Values below `available`; held as the signed numbers the draw fills in
    // (a count beyond the signed range is drawn below that range).
    std::unique_ptr<std::int32_t[]> m_pPicks;
    std::uint32_t m_pickCapacity = 0;
};

class CUserThemeMng : public CMixedSelection {
public:
    explicit CUserThemeMng(CThemeDscMng& owner) : m_owner(owner) {}
    CUserThemeMng(const CUserThemeMng&) = delete;
    CUserThemeMng& operator=(const CUserThemeMng&) = delete;

    // Over the owner's current theme type: the number of ticked themes that
    // hold items of the kind (0x1 words, 0x2 sentences) and the sum of those
    // items. Either output may be null.
    void CountChecked(std::uint32_t kind, std::uint32_t* themes, std::uint32_t* items) const;

    // Spreads the request over the ticked themes of the session's kind and
    // draws every theme's items: 1, or 0 when there is nothing to draw or no
    // room for the draw. The request is lowered to what the themes hold.
    int Prepare() override;

    std::uint32_t GetRequested() const override { return m_requested; }
    // The mixed-theme dialog sets the number of items asked for.
    void SetRequested(std::uint32_t n) { m_requested = n; }

    std::uint32_t GetCount() const override { return m_count; }
    // The prepared theme at the index, or null at and past the count.
    const CUserThemeItem* GetItem(std::uint32_t index) const;

    std::uint32_t GetThemeId(std::uint32_t i) const override;
    std::uint32_t GetTaken(std::uint32_t i) const override;
    std::int32_t GetPick(std::uint32_t i, std::uint32_t j) const override;

private:
    CThemeDscMng& m_owner;
    std::unique_ptr<CUserThemeItem[]> m_pItems;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_count = 0;
    std::uint32_t m_requested = 0;
};
