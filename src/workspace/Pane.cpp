#include "workspace/Pane.h"

#include "workspace/MainWnd.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/ItemMng.h"

CPane::CPane(CWorkspaceHost& host) : m_host(host), m_pOwner(host.GetMainWnd()) {}

CPane::~CPane() {
    CPane::DestroyContent();
}

void CPane::DestroyContent() {
    m_pItemMng.reset();
    if (m_pFrame) {
        delete m_pFrame.data();
        m_pFrame = nullptr;
    }
    m_created = 0;
}

int CPane::ShowPage(std::int32_t page) {
    // Only a paged manager has pages; the learning pane's has none, and a pane
    // whose content could not be rebuilt has no manager at all.
    auto* mng = m_created ? dynamic_cast<CItemMngPS*>(m_pItemMng.get()) : nullptr;
    if (!mng) return 0;
    std::uint32_t p = static_cast<std::uint32_t>(page);
    if (page == -1)
        p = mng->GetCurrentPage() - 1;
    else if (page == -2)
        p = mng->GetCurrentPage() + 1;
    return mng->ShowPage(p) == 1 ? 1 : 0;
}

CPanePS::~CPanePS() = default;
