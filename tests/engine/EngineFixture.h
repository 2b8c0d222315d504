// Helpers shared by the engine tests: pick functions with known results and
// an order of distinct item indexes.
#pragma once

#include <cstdint>
#include <numeric>
#include <vector>

#include "workspace/engine/Education.h"

namespace enginetest {

// Gives the arrangement as it stands (the first count entries), or fails when
// it is too short.
inline CTWEEducation::CPick Fixed(std::vector<std::int32_t> arrangement) {
    return [arrangement](std::int32_t* out, std::uint32_t count, std::int32_t) {
        if (count > arrangement.size()) return false;
        for (std::uint32_t i = 0; i < count; ++i) out[i] = arrangement[i];
        return true;
    };
}

// 0, 1, 2, ...: the slots visit the cells in order.
inline CTWEEducation::CPick InOrder() {
    return [](std::int32_t* out, std::uint32_t count, std::int32_t) {
        std::iota(out, out + count, 0);
        return true;
    };
}

// Item indexes that cannot be mistaken for positions: position i holds 100 + i.
inline std::vector<std::int32_t> Order(std::uint32_t n) {
    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 100);
    return order;
}

}  // namespace enginetest
