#include "workspace/items/TeachItemMng.h"

CTeachItemMng::CTeachItemMng(const CEduPorts& ports, std::unique_ptr<CTeachDialogs> dialogs)
    : CEduItemMng(ports), m_pDialogs(std::move(dialogs)) {
    m_pEngine = std::make_unique<CTWETeacher>(ports.pick);
}

CTeachItemMng::~CTeachItemMng() {
    // The popup's tile goes with the dialogs; the base's Reset then runs alone.
    m_pDialogs.reset();
}

int CTeachItemMng::Init(CPane* pane) {
    if (CEduItemMng::Init(pane) != 1) return 0;
    // The popup's tile is made for each session's item kind.
    if (!m_pDialogs || m_pDialogs->Init(m_flags) != 1) {
        Reset();
        return 0;
    }
    return 1;
}

void CTeachItemMng::Reset() {
    if (m_pDialogs) m_pDialogs->ClearTile();
    CEduItemMng::Reset();
}

void CTeachItemMng::FillPage() {
    // New slots (never answered, never aged) are those that came onto the page.
    const std::uint32_t n = m_pEngine->GetNewCount();
    std::uint32_t placed = 0;
    for (const CTWETeacher::CSlot& s : GetTeacher().GetSlots()) {
        if (placed >= n) break;
        if (s.level != 0 || s.age != 0) continue;
        if (const CGfxItemContent* content = GetContent(s.item)) m_ports.grid->SetContent(s.cell, *content);
        if (s.cell < m_cells.size()) m_cells[s.cell] = s.item;
        ++placed;
    }
}

int CTeachItemMng::Start() {
    return StartSession(kLevels);
}

void CTeachItemMng::SettingsDialog() {
    if (SettingsDue()) SettingsDone(m_pDialogs->Settings());
}

void CTeachItemMng::ResultsDialog() {
    ResultsDone(m_pDialogs->Results(GetTeacher().GetStatistics()));
}

void CTeachItemMng::AnswerByClick(std::uint32_t item) {
    Answer(true, item, nullptr);
}

void CTeachItemMng::AnswerByText(const char* text) {
    Answer(false, kNone, text);
}

void CTeachItemMng::ShowItemPopup(std::uint32_t item) {
    m_pDialogs->ShowItem(item);
}
