/*
 * Runs a teaching session by spaced repetition: each slot of the page holds one item at a level,
 * from 0 for new items to the top for learned ones. Next chooses between the lowest occupied level
 * and a review from a higher one. Answer scores the current slot, counts down the waits, moves the
 * item by its success rate and advances the cursor of the level it was on. Once the top holds 60
 * percent of the page, learned items give way to new ones, and the session stops when only the top
 * is occupied. Finish then turns the collected counts into ranks.
 */
#include "workspace/engine/Teacher.h"

#include <algorithm>

namespace {
// Marks a level that cannot be reviewed; as the largest value it loses against any real wait.
constexpr std::uint32_t kNothingDue = 0xFFFFFFFFu;
}

CTWETeacher::CTWETeacher(CPick pick) : CTWEEducation(std::move(pick)) {}

CTWETeacher::~CTWETeacher() = default;

int CTWETeacher::Init(const CParams& params) {
    if (!CTWEEducation::Init(params)) return 0;
    // Relevel divides by the number of levels less 2, so fewer than three cannot work.
    if (params.levels < 3) {
        Reset();
        return 0;
    }
    const std::uint32_t levels = params.levels;
    std::vector<std::int32_t> cells;
    if (!Allocate(m_levels, levels) || !Allocate(m_stats, m_count) || !Allocate(m_refill, m_pageSize) ||
        !Allocate(m_slots, m_pageSize) || !Allocate(cells, m_pageSize)) {
        Reset();
        return 0;
    }
    m_levelCount = levels;
    m_levels[0] = {m_pageSize, 0, 0, 1};
    // With 5 levels, levels 1 to 4 get waits of 2, 4, 6, 8 and need 3, 2, 1, 0 right answers. A
    // new item needs just one, so an item known at once goes straight to the top.
    for (std::uint32_t i = 1; i < levels; ++i) m_levels[i] = {0, 0, 2 * i, levels - 1 - i};
    for (std::uint32_t j = 0; j < m_count; ++j)
        m_stats[j] = {static_cast<std::uint32_t>(m_items[j]), 0, 0, 0};

    // Cell c shows the item at position c; the slot order visits the cells
    // in random order.
    if (!Arrange(cells.data(), m_pageSize)) {
        Reset();
        return 0;
    }
    for (std::uint32_t j = 0; j < m_pageSize; ++j) {
        const auto p = static_cast<std::uint32_t>(cells[j]);
        CSlot& s = m_slots[j];
        s.cell = p;
        s.item = static_cast<std::uint32_t>(m_items[p]);
        // The position in the order is also the index of the item's statistics, which stay behind
        // when the slot gets another item.
        s.stat = p;
        s.level = 0;
        s.wait = m_levels[0].wait;
        s.need = m_levels[0].need;
    }
    m_introduced = m_pageSize;
    // No slot is current until the first Next, so an Answer before it is ignored.
    m_current = -1;
    m_newCount = m_pageSize;
    m_running = true;
    return 1;
}

void CTWETeacher::Reset() {
    Free(m_slots);
    Free(m_levels);
    Free(m_stats);
    Free(m_refill);
    m_levelCount = 0;
    m_lowest = 0;
    m_lastReview = -1;
    m_lowestTurn = false;
    CTWEEducation::Reset();
}

const CTWEEducation::CItemRef* CTWETeacher::Next() {
    if (!m_running) return nullptr;
    m_newCount = 0;
    // True when the lowest level could only offer the slot asked last. After a pick from the
    // lowest level a review is tried first, and the lowest level is used again if none is due.
    const bool lowestRepeats = static_cast<std::int32_t>(m_levels[m_lowest].cursor) == m_current;
    if (!m_lowestTurn && !lowestRepeats)
        PickLowest();
    else if (PickReview() == -1)
        PickLowest();
    return &Slot();
}

const CTWEEducation::CItemRef* CTWETeacher::Current() const {
    if (m_current < 0 || static_cast<std::size_t>(m_current) >= m_slots.size()) return nullptr;
    return &m_slots[static_cast<std::size_t>(m_current)];
}

void CTWETeacher::PickLowest() {
    m_current = static_cast<std::int32_t>(m_levels[m_lowest].cursor);
    m_lowestTurn = true;
}

std::int32_t CTWETeacher::PickReview() {
    // Entry e stands for level e + 1. The smallest wait wins; on equal waits
    // the level after the one reviewed last, so the levels take turns.
    const std::uint32_t entries = m_levelCount - 1;
    const std::uint32_t last =
        m_lastReview >= 0 ? static_cast<std::uint32_t>(m_lastReview) : m_levelCount - 2;
    std::uint32_t winner = 0, winValue = 0, winOrder = 0;
    for (std::uint32_t e = 0; e < entries; ++e) {
        // Ranks the entries for ties. With 4 entries and entry 1 reviewed last, entries 0 to 3 get
        // 1, 0, 3, 2, so entry 2 goes first and entry 1 last.
        const std::uint32_t order = (last + entries - e) % entries;
        const CLevel& lv = m_levels[e + 1];
        const std::uint32_t value =
            (e + 1 > m_lowest && lv.count > 0) ? m_slots[lv.cursor].wait : kNothingDue;
        if (e == 0 || value < winValue || (value == winValue && order > winOrder)) {
            winner = e;
            winValue = value;
            winOrder = order;
        }
    }
    // A review that is not yet due is refused only while the lowest level has another slot to
    // offer; otherwise it is taken early rather than asking the same slot twice running.
    if (winValue != 0 && static_cast<std::int32_t>(m_levels[m_lowest].cursor) != m_current) return -1;
    m_current = static_cast<std::int32_t>(m_levels[winner + 1].cursor);
    m_lastReview = static_cast<std::int32_t>(winner);
    m_lowestTurn = false;
    return m_current;
}

void CTWETeacher::Answer(const CAnswer& answer) {
    if (!m_running || !Current()) return;
    CSlot& s = Slot();
    ++s.asked;
    if (answer.right) {
        if (s.need > 0) --s.need;
        ++s.right;
    } else if (s.need == 0) {
        // A wrong answer on a learned item makes it need an answer again, which lets Relevel take
        // it off the top.
        s.need = 1;
    }
    // Remembered now because Relevel may move the slot to another level or even give it a new
    // item.
    const std::uint32_t old = s.level;
    // Ageing comes before Relevel so that the wait given there starts at its full length.
    AgeAll();
    Relevel();
    if (!m_running) return;
    if (old == m_lowest && m_levels[old].count == 0)
        FindLowest();
    else
        AdvanceCursor(old);
}

void CTWETeacher::AgeAll() {
    for (CSlot& s : m_slots) {
        if (s.wait > 0) --s.wait;
        ++s.age;
    }
}

void CTWETeacher::Relevel() {
    CSlot& s = Slot();
    const std::uint32_t top = m_levelCount - 1;
    if (s.need == 0) {
        // A learned item answered right again keeps its wait.
        if (s.level != top) MoveToLevel(top);
        return;
    }
    // With 6 levels the step is 25: a rate of 60 passes 0, 25 and 50 and gives level 3, and 100
    // gives level 4. The top, level 5, is reached only when need falls to 0.
    const std::uint64_t rate = std::uint64_t{s.right} * 100 / s.asked;
    const std::uint64_t step = 100 / (m_levelCount - 2);
    std::uint32_t n = 1;
    for (std::uint32_t e = 0; e + 3 <= m_levelCount; ++e)
        if (rate >= e * step) n = 1 + e;
    if (n == s.level)
        s.wait = m_levels[n].wait;
    else
        MoveToLevel(n);
}

void CTWETeacher::MoveToLevel(std::uint32_t n) {
    CSlot& s = Slot();
    --m_levels[s.level].count;
    s.level = n;
    s.wait = m_levels[n].wait;
    s.age = 0;
    // A move never lowers what is still needed. With 5 levels, a new item answered wrong goes to
    // level 1 and its need rises from 1 to 3.
    s.need = std::max(s.need, m_levels[n].need);
    CLevel& lv = m_levels[n];
    // The cursor of an empty level is stale, so the first slot to arrive becomes its cursor.
    if (lv.count == 0) lv.cursor = static_cast<std::uint32_t>(m_current);
    ++lv.count;
    const std::uint32_t top = m_levelCount - 1;
    if (n == top && std::uint64_t{lv.count} * 100 / m_pageSize >= 60 && m_introduced < m_count) {
        Refill();
        // The refill put items on level 0, so the lowest level has to be looked for again from
        // there.
        n = 0;
    }
    if (n < m_lowest) FindLowest();
}

void CTWETeacher::FindLowest() {
    std::uint32_t i = 0;
    while (i + 1 < m_levelCount && m_levels[i].count == 0) ++i;
    m_lowest = i;
    // Everything on the page is learned; a top level this full would have been refilled if items
    // were left to introduce.
    if (m_lowest == m_levelCount - 1) m_running = false;
}

void CTWETeacher::AdvanceCursor(std::uint32_t level) {
    CLevel& lv = m_levels[level];
    if (lv.count == 0) return;
    std::uint32_t c = lv.cursor;
    // Goes round the slots once and ends at the start when no other slot has the level: from 3 on
    // a page of 4 it tries 0, 1, 2, 3.
    for (std::uint32_t i = 0; i < m_pageSize; ++i) {
        c = (c + 1) % m_pageSize;
        if (m_slots[c].level == level) break;
    }
    lv.cursor = c;
}

void CTWETeacher::Refill() {
    const std::uint32_t top = m_levelCount - 1;
    std::uint32_t held = 0;
    for (std::uint32_t i = 0; i < m_pageSize; ++i)
        if (m_slots[i].level == top) m_refill[held++] = i;
    // The longest at the top leave first; on equal ages the later slot.
    std::sort(m_refill.begin(), m_refill.begin() + held, [this](std::uint32_t a, std::uint32_t b) {
        if (m_slots[a].age != m_slots[b].age) return m_slots[a].age > m_slots[b].age;
        return a > b;
    });
    // At least one item, or a page of one tile would end the session with
    // items never asked.
    const std::uint32_t k = std::min({std::max(1u, m_levels[top].count / 2), m_count - m_introduced, held});
    // Six items at the top free 3 slots, or 2 if only 2 items are left to introduce. Just these
    // cells need new contents.
    m_newCount = k;
    for (std::uint32_t r = 0; r < k; ++r) {
        const std::uint32_t i = m_refill[r];
        CSlot& s = m_slots[i];
        if (r == 0 && m_levels[0].count == 0) m_levels[0].cursor = i;
        // The leaving item's counts are saved before the slot is overwritten, since Finish reads
        // only the items still on the page.
        m_stats[s.stat].asked = s.asked;
        m_stats[s.stat].right = s.right;
        s.stat = m_introduced;
        s.item = static_cast<std::uint32_t>(m_items[m_introduced]);
        ++m_introduced;
        s.level = 0;
        s.wait = m_levels[0].wait;
        s.need = m_levels[0].need;
        s.asked = 0;
        s.right = 0;
        s.age = 0;
    }
    m_levels[0].count += k;
    m_levels[top].count -= k;
    // The top level's cursor may stand on a slot just refilled; it moves to one still at the top,
    // or stays if none is left.
    if (m_slots[m_levels[top].cursor].level != top) AdvanceCursor(top);
}

std::uint32_t CTWETeacher::Progress() const {
    if (m_levelCount == 0) return 0;
    // Learned items on the page plus those already replaced: with a page of 10, 13 introduced and
    // 4 at the top, 4 + 13 - 10 = 7.
    return m_levels[m_levelCount - 1].count + m_introduced - m_pageSize;
}

void CTWETeacher::Finish() {
    if (m_stats.empty()) return;
    // Items replaced earlier had their counts stored by Refill; this adds those still in a slot.
    for (const CSlot& s : m_slots) {
        m_stats[s.stat].asked = s.asked;
        m_stats[s.stat].right = s.right;
    }
    std::vector<std::uint32_t> byRate;
    if (!Allocate(byRate, m_stats.size())) {
        // Without memory for sorting, the ranks follow the positions, so every item still has one
        // of its own.
        for (std::uint32_t j = 0; j < m_count; ++j) m_stats[j].rank = j;
        return;
    }
    for (std::uint32_t j = 0; j < m_count; ++j) byRate[j] = j;
    // Highest rate first; items never asked have no rate and come last;
    // equal rates keep the order of positions.
    auto rate = [this](std::uint32_t j) {
        const CItemStat& st = m_stats[j];
        // The -1 puts items never asked behind those asked but never right, whose rate is 0.
        return st.asked == 0 ? -1 : static_cast<std::int64_t>(std::uint64_t{st.right} * 100 / st.asked);
    };
    std::sort(byRate.begin(), byRate.end(), [&rate](std::uint32_t a, std::uint32_t b) {
        const std::int64_t ra = rate(a), rb = rate(b);
        // Comparing positions on equal rates gives a fixed result, which std::sort alone does not
        // promise.
        return ra != rb ? ra > rb : a < b;
    });
    // byRate lists positions by rank and is inverted here: 2, 0, 1 gives position 2 rank 0,
    // position 0 rank 1 and position 1 rank 2.
    for (std::uint32_t r = 0; r < m_count; ++r) m_stats[byRate[r]].rank = r;
}

const CTWEEducation::CItemRef* CTWETeacher::GetRecord(std::uint32_t i) const {
    // The index is a slot, not a tile: slots are in random order, and the record's cell names the
    // tile.
    return i < m_slots.size() ? &m_slots[i] : nullptr;
}

std::uint32_t CTWETeacher::GetRecordCount() const {
    return static_cast<std::uint32_t>(m_slots.size());
}
