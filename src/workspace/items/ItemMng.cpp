#include "workspace/items/ItemMng.h"

#include <QCollator>
#include <QString>
#include <algorithm>
#include <numeric>

#include "platform/CodePage.h"
#include "workspace/Pane.h"

// ---- CItemMng ----

CItemMng::~CItemMng() {
    CItemMng::Reset();
}

void CItemMng::Reset() {
    m_grid.DestroyAll();
    m_pPane = nullptr;
    m_count = 0;
    m_tilesPerPage = 0;
    m_hover = kNone;
    m_selected = kNone;
    m_order.clear();
    m_initialised = 0;
}

int CItemMng::AttachPane(CPane* pane) {
    Reset();
    m_pPane = pane;
    return 1;
}

QLocale CItemMng::SortLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

int CItemMng::SortOrder(const char* const* texts, std::uint8_t charset, const QLocale& locale) {
    m_order.clear();
    if (!texts && m_count > 0) return 0;
    std::vector<QString> decoded;
    decoded.reserve(m_count);
    for (std::uint32_t i = 0; i < m_count; ++i) decoded.push_back(lexorin::Decode(texts[i], charset));

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort by the sign of the comparison: ascending, and equal texts
    // in item order. It yields a whole permutation even for a collation that
    // is not consistent.
    m_order.resize(m_count);
    std::iota(m_order.begin(), m_order.end(), 0);
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::int32_t a, std::int32_t b) {
        return collator.compare(decoded[static_cast<std::size_t>(a)], decoded[static_cast<std::size_t>(b)]) <
               0;
    });
    return 1;
}

int CItemMng::RandomOrder(bool pad, const CRandomPick& pick) {
    m_order.clear();
    if (!pick) return 0;
    const std::uint32_t n = m_count, g = m_tilesPerPage;
    std::uint32_t length = n;
    if (pad && g > 0 && n % g != 0) length = n + g - n % g;
    m_order.resize(length);
    if (n > 0 && !pick(m_order.data(), n, static_cast<std::int32_t>(n))) {
        m_order.clear();
        return 0;
    }
    const std::uint32_t extra = length - n;
    if (extra > 0) {
        // The padding repeats the items of the first positions, each once, in
        // an order of its own. With more tiles than items the positions are
        // taken round again: a position past N would be padding itself.
        std::int32_t* tail = m_order.data() + n;
        if (!pick(tail, extra, static_cast<std::int32_t>(extra))) {
            m_order.clear();
            return 0;
        }
        for (std::uint32_t i = 0; i < extra; ++i)
            tail[i] = m_order[static_cast<std::size_t>(static_cast<std::uint32_t>(tail[i]) % n)];
    }
    return 1;
}

// ---- CItemMngPS ----

CItemMngPS::~CItemMngPS() {
    CItemMngPS::Reset();
}

void CItemMngPS::Reset() {
    m_pageCount = 0;
    m_currentPage = kNone;
    m_hover = kNone;
    CItemMng::Reset();
}

bool CItemMngPS::IsOnCurrentPage(std::uint32_t position) const {
    return m_tilesPerPage > 0 && m_currentPage != kNone && position != kNone &&
           position / m_tilesPerPage == m_currentPage;
}

void CItemMngPS::Select(std::uint32_t position) {
    if (position == m_selected) return;
    if (m_selected != kNone && IsOnCurrentPage(m_selected)) {
        m_grid.SetState(m_selected % m_tilesPerPage, CGfxItem::STATE_NORMAL);
    }
    m_selected = position;
    if (IsOnCurrentPage(position)) m_grid.SetState(position % m_tilesPerPage, CGfxItem::STATE_SELECTED);
}

void CItemMngPS::Hover(std::uint32_t position) {
    if (position == m_hover) return;
    if (m_hover != kNone && m_hover != m_selected && IsOnCurrentPage(m_hover)) {
        m_grid.SetState(m_hover % m_tilesPerPage, CGfxItem::STATE_NORMAL);
    }
    if (position == m_selected) {
        // The selected tile keeps its look.
        m_hover = kNone;
        return;
    }
    if (IsOnCurrentPage(position)) m_grid.SetState(position % m_tilesPerPage, CGfxItem::STATE_HOVER);
    m_hover = position;
}

int CItemMngPS::ShowPage(std::uint32_t page) {
    if (page >= m_pageCount) {
        if (page != 0) return 0;
        // An empty list: only the page label and the toolbar.
        if (m_pPane) m_pPane->Update(UPD_PAGE, 0);
        return 1;
    }
    const std::uint32_t g = m_tilesPerPage;
    if (g == 0) return 0;

    // Hide the tiles of the page shown, the filled part of a last page only.
    if (m_currentPage < m_pageCount) {
        const std::uint64_t shownFirst = std::uint64_t(m_currentPage) * g;
        const std::uint64_t k = std::min<std::uint64_t>(g, m_count - shownFirst);
        if (k > 0) m_grid.SetStateRange(0, static_cast<std::uint32_t>(k - 1), CGfxItem::STATE_HIDE);
    }

    const std::uint32_t first = page * g;
    const std::uint32_t last = std::min(first + g - 1, m_count - 1);
    // Position p always takes tile p mod G, so the selection and hover marks
    // meet the tile that shows their item; an item that cannot be shown
    // leaves its tile hidden.
    for (std::uint32_t pos = first; pos <= last; ++pos) {
        const std::uint32_t tile = pos - first;
        if (const CGfxItemContent* content = GetContent(pos)) {
            m_grid.SetContent(tile, *content);
            m_grid.SetState(tile, CGfxItem::STATE_SHOW | CGfxItem::STATE_NORMAL);
        } else {
            m_grid.SetState(tile, CGfxItem::STATE_HIDE);
        }
    }
    if (m_selected != kNone && m_selected >= first && m_selected <= last) {
        m_grid.SetState(m_selected - first, CGfxItem::STATE_SELECTED);
    }
    m_currentPage = page;
    if (m_pPane) m_pPane->Update(UPD_PAGE, 0);
    return 1;
}
