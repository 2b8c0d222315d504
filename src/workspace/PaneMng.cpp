#include "workspace/PaneMng.h"

#include <new>

#include "workspace/DscPane.h"
#include "workspace/EduPane.h"
#include "workspace/ListPane.h"
#include "workspace/LngPane.h"
#include "workspace/MainWnd.h"
#include "workspace/Pane.h"
#include "workspace/ThemePane.h"
#include "workspace/WorkspaceHost.h"

namespace {

// Search, User, Language, Exit and Theme type: what works without a pane.
constexpr std::uint16_t kNoPaneMask = TFrmMain::TLB_SEARCH | TFrmMain::TLB_USER | TFrmMain::TLB_LANGUAGE |
                                      TFrmMain::TLB_EXIT | TFrmMain::TLB_THEME_TYPE;
static_assert(kNoPaneMask == 0x1E8);

}  // namespace

CAppPaneMng::CAppPaneMng(CWorkspaceHost& host) : m_host(host) {}

CAppPaneMng::~CAppPaneMng() {
    Destroy();
}

// The program's panes, each made as a bare object whose content its first
// preparation creates. A pane the program does not have leaves its slot
// empty, and a switch to it fails.
CPane* CAppPaneMng::NewPane(std::uint32_t index, CWorkspaceHost& host) {
    switch (index) {
        case PANE_LANGUAGE:
            return new CLngPane(host);

        case PANE_THEME:
            return new CThemePane(host);

        case PANE_LIST:
            return new CListPane(host);

        case PANE_LEARNING:
            return new CEduPane(host);

        case PANE_DESCRIPTION:
            return new CDscPane(host);

        default:
            return nullptr;
    }
}

int CAppPaneMng::Create() {
    Destroy();
    for (std::uint32_t i = 0; i < PANE_COUNT; ++i) {
        try {
            m_panes[i].reset(m_factory ? m_factory(i, m_host) : NewPane(i, m_host));
        } catch (const std::bad_alloc&) {
            Destroy();
            return 0;
        }
    }
    m_created = 1;
    return 1;
}

void CAppPaneMng::Destroy() {
    if (m_active != -1) {
        if (CPane* p = m_panes[m_active].get()) p->Hide();
        m_active = -1;
    }
    for (auto& p : m_panes) p.reset();
    m_created = 0;
}

CPane* CAppPaneMng::GetPane(std::uint32_t index) const {
    return m_created && index < PANE_COUNT ? m_panes[index].get() : nullptr;
}

int CAppPaneMng::Switch(std::uint32_t index, std::int32_t param) {
    CPane* pane = GetPane(index);
    if (!pane) return 0;
    TFrmMain* wnd = m_host.GetMainWnd();

    // A preparation may already set its own toolbar; when it fails, the pane
    // still shown keeps the toolbar it had.
    const std::uint16_t toolbar = wnd ? wnd->GetToolbarState() : 0;
    if (pane->Prepare(param) != 1) {
        if (wnd) wnd->SetToolbarState(toolbar);
        return 0;
    }
    const bool wasActive = m_active == static_cast<std::int32_t>(index);
    if (m_active != -1 && !wasActive) {
        if (CPane* old = m_panes[m_active].get()) old->Hide();
        m_active = -1;
    }
    if (pane->Show(param) != 1) {
        // The area below the toolbar stays empty, and the toolbar keeps the
        // commands that lead on without a pane.
        if (!wasActive) {
            pane->Hide();
            m_host.EnableToolbar(kNoPaneMask);
        }
        return 0;
    }
    m_active = static_cast<std::int32_t>(index);
    return 1;
}
