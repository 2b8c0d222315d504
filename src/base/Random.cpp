#include "base/Random.h"

#include <vector>

std::int32_t CRandom::Next() {
    return static_cast<std::int32_t>(m_engine() & 0x7FFFFFFFu);
}

std::int32_t CRandom::Below(std::int32_t range) {
    if (range < 1) return 0;
    return std::uniform_int_distribution<std::int32_t>(0, range - 1)(m_engine);
}

bool CRandom::Pick(std::int32_t* out, std::uint32_t count, std::int32_t range) {
    if (count == 0) return true;
    if (!out || range < 1 || count > static_cast<std::uint32_t>(range)) return false;
    // Rejection as long as most values are free; a partial shuffle once the
    // picks would crowd the range, so the time stays bounded either way.
    if (count <= static_cast<std::uint32_t>(range) / 2) {
        for (std::uint32_t i = 0; i < count;) {
            std::int32_t v = Below(range);
            bool taken = false;
            for (std::uint32_t j = 0; j < i && !taken; ++j) taken = out[j] == v;
            if (!taken) out[i++] = v;
        }
        return true;
    }
    std::vector<std::int32_t> pool(static_cast<std::size_t>(range));
    for (std::int32_t v = 0; v < range; ++v) pool[static_cast<std::size_t>(v)] = v;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto j = i + static_cast<std::uint32_t>(Below(range - static_cast<std::int32_t>(i)));
        std::swap(pool[i], pool[j]);
        out[i] = pool[i];
    }
    return true;
}
