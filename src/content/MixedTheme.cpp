#include "content/MixedTheme.h"

#include <algorithm>
#include <limits>
#include <new>

#include "base/AppServices.h"
#include "base/Random.h"
#include "content/ThemeDsc.h"

namespace {

// An array is kept while it is large enough and not more than this much larger.
constexpr std::uint32_t kSpareSlack = 10;

bool NeedsNewArray(std::uint32_t capacity, std::uint32_t n) {
    return capacity < n || capacity - n > kSpareSlack;
}

// The descriptor's count of the kind: words for 0x1, sentences for 0x2.
std::uint32_t CountOfKind(const CThemeDsc& d, std::uint32_t kind) {
    if (kind & kSessionWords) return d.GetWordCount();
    if (kind & kSessionSentences) return d.GetSentenceCount();
    return 0;
}

}  // namespace

// ---- CUserThemeItem ----

int CUserThemeItem::Pick() {
    if (m_taken == 0) return 1;
    if (NeedsNewArray(m_pickCapacity, m_taken)) {
        m_pPicks.reset(new (std::nothrow) std::int32_t[m_taken]);
        m_pickCapacity = m_pPicks ? m_taken : 0;
        if (!m_pPicks) return 0;
    }
    const auto range = static_cast<std::int32_t>(std::min<std::uint32_t>(
        m_available, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())));
    return AppServices().GetRandom().Pick(m_pPicks.get(), m_taken, range) ? 1 : 0;
}

std::int32_t CUserThemeItem::GetPick(std::uint32_t index) const {
    return index < m_taken && index < m_pickCapacity ? m_pPicks[index] : -1;
}

// ---- CUserThemeMng ----

void CUserThemeMng::CountChecked(std::uint32_t kind, std::uint32_t* themes, std::uint32_t* items) const {
    std::uint32_t themeCount = 0;
    // Counts of damaged files can be anything; their sum must not wrap.
    std::uint64_t total = 0;
    const std::uint32_t n = m_owner.GetCount();
    for (std::uint32_t i = 0; i < n; ++i) {
        const CThemeDsc* d = m_owner.GetAt(i);
        if (!d || !d->IsTicked()) continue;
        std::uint32_t count = CountOfKind(*d, kind);
        total += count;
        if (count != 0) ++themeCount;
    }
    if (themes) *themes = themeCount;
    if (items) *items = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
}

int CUserThemeMng::Prepare() {
    const std::uint32_t kind = m_owner.GetSessionFlags() & (kSessionWords | kSessionSentences);
    std::uint32_t themes = 0, total = 0;
    CountChecked(kind, &themes, &total);
    m_count = themes;
    if (m_requested > total) m_requested = total;
    if (m_count == 0 || m_requested == 0) {
        m_count = 0;
        return 0;
    }

    if (NeedsNewArray(m_capacity, m_count)) {
        m_pItems.reset(new (std::nothrow) CUserThemeItem[m_count]);
        m_capacity = m_pItems ? m_count : 0;
        if (!m_pItems) {
            m_count = 0;
            return 0;
        }
    }

    // The ticked themes with items of the kind, in descriptor order.
    std::uint32_t filled = 0;
    const std::uint32_t n = m_owner.GetCount();
    for (std::uint32_t i = 0; i < n && filled < m_count; ++i) {
        const CThemeDsc* d = m_owner.GetAt(i);
        if (!d || !d->IsTicked()) continue;
        std::uint32_t count = CountOfKind(*d, kind);
        if (count == 0) continue;
        CUserThemeItem& item = m_pItems[filled++];
        item.m_themeId = static_cast<std::int32_t>(d->GetId());
        item.m_available = count;
        item.m_taken = 0;
    }

    // Passes over the themes, each giving an equal share of what is still
    // missing, until the request is met. A theme that runs out drops out of
    // the share; the request never exceeds the sum, so one always remains.
    std::uint32_t distributed = 0;
    std::uint32_t active = m_count;
    while (distributed < m_requested && active > 0) {
        const std::uint32_t share = std::max<std::uint32_t>(1, (m_requested - distributed) / active);
        for (std::uint32_t i = 0; i < m_count && distributed < m_requested; ++i) {
            CUserThemeItem& item = m_pItems[i];
            if (item.m_taken >= item.m_available) continue;
            const std::uint32_t give = std::min(item.m_available - item.m_taken, share);
            item.m_taken += give;
            distributed += give;
            if (item.m_taken == item.m_available) --active;
        }
    }

    // The first pass gives every theme one item before any gets a second, so
    // the themes that give anything are the first ones.
    std::uint32_t giving = 0;
    while (giving < m_count && m_pItems[giving].m_taken > 0) ++giving;
    m_count = giving;
    for (std::uint32_t i = 0; i < m_count; ++i)
        if (!m_pItems[i].Pick()) return 0;
    return 1;
}

const CUserThemeItem* CUserThemeMng::GetItem(std::uint32_t index) const {
    return index < m_count ? &m_pItems[index] : nullptr;
}

std::uint32_t CUserThemeMng::GetThemeId(std::uint32_t i) const {
    const CUserThemeItem* item = GetItem(i);
    return item ? static_cast<std::uint32_t>(item->m_themeId) : 0;
}

std::uint32_t CUserThemeMng::GetTaken(std::uint32_t i) const {
    const CUserThemeItem* item = GetItem(i);
    return item ? item->m_taken : 0;
}

std::int32_t CUserThemeMng::GetPick(std::uint32_t i, std::uint32_t j) const {
    const CUserThemeItem* item = GetItem(i);
    return item ? item->GetPick(j) : -1;
}
