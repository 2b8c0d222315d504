// CGfxItemMng: a grid of identical tiles that fills an area row by row; its
// tiles are addressed by index, row after row.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "workspace/items/GfxItem.h"

// The area and the tile class of a grid.
struct CGfxItemMngLayout {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t hGap = 0;
    std::int32_t vGap = 0;
    // Used for every tile, its x and y overwritten with the tile's place.
    CGfxItemCreateParams* params = nullptr;
    // A tile of the wanted class; only its NewInstance is used.
    const CGfxItem* prototype = nullptr;
    // The most tiles wanted.
    std::uint32_t maximum = 0;
    // Out: the tiles made.
    std::uint32_t count = 0;
};

class CGfxItemMng {
public:
    CGfxItemMng() = default;
    ~CGfxItemMng();
    CGfxItemMng(const CGfxItemMng&) = delete;
    CGfxItemMng& operator=(const CGfxItemMng&) = delete;

    // Builds the grid (all tiles hidden): 1, or 0 with an empty grid, also
    // when not one tile fits or none is wanted.
    int Create(CGfxItemMngLayout& layout);
    void DestroyAll();

    void SetContent(std::uint32_t index, const CGfxItemContent& content);
    // 0 and nothing done unless first <= last < count.
    int SetStateRange(std::uint32_t first, std::uint32_t last, std::uint32_t flags);
    int SetState(std::uint32_t index, std::uint32_t flags) { return SetStateRange(index, index, flags); }
    CGfxItem* GetAt(std::uint32_t index) const;
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_items.size()); }

private:
    std::vector<std::unique_ptr<CGfxItem>> m_items;
};
