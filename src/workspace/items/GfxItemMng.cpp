/*
 * Lays out equal tiles in rows over a rectangle and owns them. Create measures one real tile,
 * works out how many fit, makes the rest and places them from left to right and top to bottom.
 * Either the whole grid exists afterwards or none of it, and the other methods reach tiles by
 * index.
 */
#include "workspace/items/GfxItemMng.h"

CGfxItemMng::~CGfxItemMng() {
    DestroyAll();
}

void CGfxItemMng::DestroyAll() {
    m_items.clear();
}

int CGfxItemMng::Create(CGfxItemMngLayout& layout) {
    DestroyAll();
    layout.count = 0;
    if (!layout.prototype || !layout.params) return 0;
    CGfxItemCreateParams& params = *layout.params;

    // The first tile is created at the top left corner before anything is counted, because its
    // real size decides the grid. It then stays as tile 0, so both loops below start at 1.
    std::unique_ptr<CGfxItem> first(layout.prototype->NewInstance());
    if (!first) return 0;
    params.x = layout.left;
    params.y = layout.top;
    if (first->Create(params) != 1) return 0;
    std::int32_t w = 0, h = 0;
    first->GetSize(w, h);

    // A tile that has no size, an area that holds none, or a grid that is to
    // hold none: no grid.
    const std::int64_t cellW = std::int64_t(w) + layout.hGap, cellH = std::int64_t(h) + layout.vGap;
    // n tiles need only n - 1 gaps, so one gap is added to the width before dividing: a width of
    // 320 with tiles of 100 and a gap of 10 gives 330 / 110 = 3 columns. The 64-bit arithmetic
    // keeps extreme coordinates from overflowing.
    const std::int64_t columns =
        cellW > 0 ? (std::int64_t(layout.right) - layout.left + layout.hGap) / cellW : 0;
    const std::int64_t rows =
        cellH > 0 ? (std::int64_t(layout.bottom) - layout.top + layout.vGap) / cellH : 0;
    std::uint64_t count = columns > 0 && rows > 0 ? std::uint64_t(columns * rows) : 0;
    if (count > layout.maximum) count = layout.maximum;
    if (count == 0) return 0;

    m_items.reserve(count);
    m_items.push_back(std::move(first));
    for (std::uint64_t i = 1; i < count; ++i) {
        std::unique_ptr<CGfxItem> item(layout.prototype->NewInstance());
        if (!item) {
            DestroyAll();
            return 0;
        }
        m_items.push_back(std::move(item));
    }

    std::int64_t column = 0;
    std::int32_t x = layout.left, y = layout.top;
    for (std::uint64_t i = 1; i < count; ++i) {
        // Tile 0 already holds column 0. With 3 columns, tiles 1 and 2 move right and tile 3
        // starts the next row.
        if (++column < columns) {
            x += w + layout.hGap;
        } else {
            column = 0;
            x = layout.left;
            y += h + layout.vGap;
        }
        params.x = x;
        params.y = y;
        if (m_items[i]->Create(params) != 1) {
            DestroyAll();
            return 0;
        }
    }
    layout.count = static_cast<std::uint32_t>(count);
    return 1;
}

void CGfxItemMng::SetContent(std::uint32_t index, const CGfxItemContent& content) {
    if (CGfxItem* item = GetAt(index)) item->SetContent(content);
}

int CGfxItemMng::SetStateRange(std::uint32_t first, std::uint32_t last, std::uint32_t flags) {
    const std::uint32_t count = GetCount();
    if (last < first || first >= count || last >= count) return 0;
    // The check above keeps last below count, so i cannot wrap round and the loop ends.
    for (std::uint32_t i = first; i <= last; ++i) m_items[i]->SetState(flags);
    return 1;
}

CGfxItem* CGfxItemMng::GetAt(std::uint32_t index) const {
    return index < GetCount() ? m_items[index].get() : nullptr;
}
