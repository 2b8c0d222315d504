/*
 * Runs a test session by putting a CTWETester into the engine slot of the base class and passing
 * answers on to the base's Answer. Each page is filled from the engine's records, which go both to
 * the grid and to m_cells. The settings and results dialogs sit behind the port, and their return
 * codes go straight to SettingsDone and ResultsDone.
 */
#include "workspace/items/TestItemMng.h"

#include <algorithm>

#include "content/EduSettings.h"

CTestItemMng::CTestItemMng(const CEduPorts& ports, std::unique_ptr<CTestDialogs> dialogs)
    : CEduItemMng(ports), m_pDialogs(std::move(dialogs)) {
    // GetTester casts m_pEngine to CTWETester without a check, so the engine must stay of this
    // class.
    m_pEngine = std::make_unique<CTWETester>(ports.pick);
}

CTestItemMng::~CTestItemMng() {
    m_pDialogs.reset();
}

int CTestItemMng::Init(CPane* pane) {
    if (CEduItemMng::Init(pane) != 1) return 0;
    if (!m_pDialogs || m_pDialogs->Init(m_flags, GetTester()) != 1) {
        Reset();
        return 0;
    }
    return 1;
}

void CTestItemMng::FillPage() {
    const std::uint32_t n = m_pEngine->GetNewCount();
    if (n == 0) return;
    // With 5 new items, 12 tiles and 5 records, 5 are placed and cells 5 to 11 are hidden below.
    const std::uint32_t placed = std::min({n, m_tilesPerPage, m_pEngine->GetRecordCount()});
    for (std::uint32_t i = 0; i < placed; ++i) {
        const CTWEEducation::CItemRef* r = m_pEngine->GetRecord(i);
        if (const CGfxItemContent* content = GetContent(r->item)) m_ports.grid->SetContent(r->cell, *content);
        if (r->cell < m_cells.size()) m_cells[r->cell] = r->item;
    }
    // A short last group: the cells without a record are hidden and show nothing.
    if (placed < m_tilesPerPage) {
        m_ports.grid->SetStateRange(placed, m_tilesPerPage - 1, CGfxItem::STATE_HIDE);
        std::fill(m_cells.begin() + placed, m_cells.end(), kNone);
    }
}

int CTestItemMng::Start() {
    // The test engine has no levels.
    return StartSession(0);
}

void CTestItemMng::SettingsDialog() {
    if (SettingsDue()) SettingsDone(m_pDialogs->Settings());
}

CUserResDsc CTestItemMng::MakeResult() const {
    CUserResDsc r;
    r.langId = m_ports.items->GetLearnedLngId();
    r.themeId = m_ports.items->GetThemeId();
    // The difficulty shares one word with the session flags; without settings it adds no bits.
    r.flags = m_flags | (m_pSettings ? m_pSettings->difficulty : 0);
    r.mistakes = GetTester().GetMistakeCount();
    r.seconds = m_elapsed;
    return r;
}

void CTestItemMng::ResultsDialog() {
    ResultsDone(m_pDialogs->Results(MakeResult(), GetTester()));
}

void CTestItemMng::AnswerByClick(std::uint32_t item) {
    Answer(true, item, nullptr);
}

void CTestItemMng::AnswerByText(const char* text) {
    Answer(false, kNone, text);
}

std::uint32_t CTestItemMng::MistakeCount() const {
    return GetTester().GetMistakeCount();
}
