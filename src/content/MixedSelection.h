// What the item loader needs of the mixed theme: the prepared themes, each with
// the view indexes drawn from it. The selection itself (ticked themes, the
// requested count and the draw) lives with the themes.
#pragma once

#include <cstdint>

class CMixedSelection {
public:
    virtual ~CMixedSelection() = default;
    // Distributes the requested count over the ticked themes and draws the
    // picks: 1, or 0 when there is nothing to draw.
    virtual int Prepare() = 0;
    // The requested count as the preparation left it.
    virtual std::uint32_t GetRequested() const = 0;
    // The prepared themes, in order, and of each its id, its number of drawn
    // items and the drawn view indexes (-1 past the taken count).
    virtual std::uint32_t GetCount() const = 0;
    virtual std::uint32_t GetThemeId(std::uint32_t i) const = 0;
    virtual std::uint32_t GetTaken(std::uint32_t i) const = 0;
    virtual std::int32_t GetPick(std::uint32_t i, std::uint32_t j) const = 0;
};
