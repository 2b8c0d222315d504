/*
 * Keeps what both learning engines build on: a checked copy of the session's parameters, the
 * record bookkeeping and random arrangements that are verified before use. Init starts with Reset,
 * so an engine can be initialised again and a refused call leaves it empty. Arrange needs the
 * scratch that Init sizes to the page, so it comes after Init.
 */
#include "workspace/engine/Education.h"

#include <algorithm>

CTWEEducation::CPick CTWEEducation::PickFrom(CRandom& random) {
    return [&random](std::int32_t* out, std::uint32_t count, std::int32_t range) {
        return random.Pick(out, count, range);
    };
}

CTWEEducation::CTWEEducation(CPick pick) : m_pick(std::move(pick)) {}

// Pure in the class, yet it needs a body because the derived destructors call it.
CTWEEducation::~CTWEEducation() = default;

int CTWEEducation::Init(const CParams& params) {
    Reset();
    // Pages, refills and progress all divide by these.
    if (params.count == 0 || params.pageSize == 0) return 0;
    // Cells and m_current are signed 32-bit numbers, so larger counts could not be indexed.
    if (params.count > 0x7FFFFFFFu) return 0;
    const std::uint32_t page = std::min(params.pageSize, params.count);
    std::uint64_t length = params.count;
    // 10 items on pages of 4 leave 2 over, so the order must hold 12 positions. The sum is 64-bit
    // because padding could pass the 32-bit range.
    if (params.pad && params.count % page != 0) length += page - params.count % page;
    if (params.order.size() < length) return 0;
    if (!Allocate(m_items, static_cast<std::size_t>(length)) || !Allocate(m_seen, page)) {
        Reset();
        return 0;
    }
    std::copy_n(params.order.begin(), static_cast<std::size_t>(length), m_items.begin());
    m_count = params.count;
    m_pageSize = page;
    m_pad = params.pad;
    return 1;
}

void CTWEEducation::Reset() {
    m_count = 0;
    m_pageSize = 0;
    m_pad = false;
    Free(m_items);
    Free(m_records);
    Free(m_seen);
    m_recordCount = 0;
    m_askable = 0;
    m_introduced = 0;
    m_current = 0;
    m_newCount = 0;
    m_running = false;
}

const CTWEEducation::CItemRef* CTWEEducation::Current() const {
    // The sign is tested first, as -1 would turn into a huge index in the cast.
    if (m_current < 0 || static_cast<std::uint32_t>(m_current) >= m_askable) return nullptr;
    return &m_records[static_cast<std::size_t>(m_current)];
}

void CTWEEducation::Finish() {
    m_running = false;
}

const CTWEEducation::CItemRef* CTWEEducation::GetRecord(std::uint32_t i) const {
    return i < m_recordCount ? &m_records[i] : nullptr;
}

std::uint32_t CTWEEducation::GetRecordCount() const {
    return m_recordCount;
}

bool CTWEEducation::Arrange(std::int32_t* out, std::uint32_t count) {
    // More slots than the page has would overrun m_seen; such a call gets the plain order and
    // false.
    bool ok = count <= m_seen.size();
    if (ok) {
        ok = m_pick ? m_pick(out, count, static_cast<std::int32_t>(count))
                    : m_ownRandom.Pick(out, count, static_cast<std::int32_t>(count));
    }
    if (ok) {
        // A pick function of the caller's is checked: two slots on one tile
        // would hide an item for the whole session.
        std::fill_n(m_seen.begin(), count, std::uint8_t{0});
        for (std::uint32_t i = 0; i < count && ok; ++i) {
            const std::int32_t v = out[i];
            ok = v >= 0 && static_cast<std::uint32_t>(v) < count && !m_seen[static_cast<std::size_t>(v)];
            if (ok) m_seen[static_cast<std::size_t>(v)] = 1;
        }
    }
    if (!ok) {
        // A failed pick may have left out partly written or with repeats, so it is overwritten
        // whole.
        for (std::uint32_t i = 0; i < count; ++i) out[i] = static_cast<std::int32_t>(i);
    }
    return ok;
}
