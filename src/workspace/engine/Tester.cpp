#include "workspace/engine/Tester.h"

#include <algorithm>

CTWETester::CTWETester(CPick pick) : CTWEEducation(std::move(pick)) {}

CTWETester::~CTWETester() = default;

int CTWETester::Init(const CParams& params) {
    if (!CTWEEducation::Init(params)) return 0;
    if (!Allocate(m_records, m_pageSize) || !Allocate(m_cells, m_pageSize)) {
        Reset();
        return 0;
    }
    // A mistake per item at most; room for all of them keeps the answers
    // from growing the list.
    try {
        m_mistakes.reserve(m_count);
    } catch (const std::exception&) {
        Reset();
        return 0;
    }
    m_toAsk = m_pageSize;
    if (!NextGroup()) {
        Reset();
        return 0;
    }
    m_running = true;
    return 1;
}

void CTWETester::Reset() {
    m_toAsk = 0;
    Free(m_cells);
    Free(m_mistakes);
    CTWEEducation::Reset();
}

bool CTWETester::NextGroup() {
    const std::uint32_t shown = m_pad ? m_pageSize : m_toAsk;
    m_newCount = shown;
    // A pick that fails in the middle of a test leaves the cells in order,
    // so the test still asks every item.
    const bool arranged = Arrange(m_cells.data(), shown);
    for (std::uint32_t i = 0; i < shown; ++i)
        m_records[i] = {static_cast<std::uint32_t>(m_cells[i]),
                        static_cast<std::uint32_t>(m_items[m_introduced + i])};
    m_recordCount = shown;
    m_askable = m_toAsk;
    m_introduced += m_toAsk;
    m_current = 0;
    return arranged;
}

const CTWEEducation::CItemRef* CTWETester::Next() {
    if (!m_running) return nullptr;
    m_newCount = 0;
    return Current();
}

void CTWETester::AddMistake(std::uint32_t item, const char* answer) {
    try {
        auto m = std::make_unique<CMistake>();
        m->item = item;
        m->answer = answer ? answer : "";
        m_mistakes.push_back(std::move(m));
    } catch (const std::exception&) {
        // Out of memory: the mistake is lost, the test goes on.
    }
}

void CTWETester::Answer(const CAnswer& answer) {
    const CItemRef* asked = m_running ? Current() : nullptr;
    if (!asked) return;
    if (!answer.right) AddMistake(asked->item, answer.text);
    ++m_current;
    if (static_cast<std::uint32_t>(m_current) < m_toAsk) return;
    m_toAsk = std::min(m_count - m_introduced, m_pageSize);
    if (m_toAsk == 0) {
        m_askable = 0;
        m_running = false;
    } else {
        NextGroup();
    }
}

std::uint32_t CTWETester::Progress() const {
    if (m_pageSize == 0) return 0;
    return (m_introduced - 1) / m_pageSize * m_pageSize + static_cast<std::uint32_t>(m_current);
}

void CTWETester::Finish() {
    for (std::uint32_t i = Progress(); i < m_count; ++i)
        AddMistake(static_cast<std::uint32_t>(m_items[i]), "");
    m_askable = 0;
    m_running = false;
}
