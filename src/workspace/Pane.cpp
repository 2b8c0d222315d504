/*
 * Holds what panes share: tearing down their content, and paging through their tiles. ShowPage
 * turns a request into a page number for the paged manager, while ShowPageState reads the
 * manager's state back into the label and the toolbar.
 */
#include "workspace/Pane.h"

#include <QLabel>

#include "workspace/MainWnd.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/ItemMng.h"

CPane::CPane(CWorkspaceHost& host) : m_host(host), m_pOwner(host.GetMainWnd()) {}

CPane::~CPane() {
    CPane::DestroyContent();
}

// The manager goes before the frame whose tiles it fills. The frame pointer is null if the main
// window has already deleted the frame, which prevents a second delete.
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
    // Unsigned arithmetic: the page before 0 wraps to 0xFFFFFFFF, and the manager's ShowPage
    // decides on it.
    std::uint32_t p = static_cast<std::uint32_t>(page);
    if (page == -1)
        p = mng->GetCurrentPage() - 1;
    else if (page == -2)
        p = mng->GetCurrentPage() + 1;
    return mng->ShowPage(p) == 1 ? 1 : 0;
}

CPanePS::~CPanePS() = default;

// Of 3 pages, page 0 gives Next, page 1 both and page 2 Prev.
std::uint16_t CPanePS::PageSteps(std::uint32_t page, std::uint32_t pageCount) {
    std::uint16_t steps = 0;
    if (page != CItemMng::kNone && page > 0) steps |= TFrmMain::TLB_PREV;
    if (page < pageCount - 1u) steps |= TFrmMain::TLB_NEXT;
    return steps;
}

CItemMngPS* CPanePS::GetPagedMng() const {
    return dynamic_cast<CItemMngPS*>(m_pItemMng.get());
}

void CPanePS::ShowPageState(QLabel* pageLabel, std::uint16_t mask) {
    const CItemMngPS* mng = GetPagedMng();
    const std::uint32_t page = mng ? mng->GetCurrentPage() : CItemMng::kNone;
    const std::uint32_t pages = mng ? mng->GetPageCount() : 0;
    m_host.EnableToolbar(static_cast<std::uint16_t>(mask | PageSteps(page, pages)));
    // No page shown reads 0 / 0.
    pageLabel->setText(QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
}
