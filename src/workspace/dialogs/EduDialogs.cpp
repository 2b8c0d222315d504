/*
 * Creates the teach and test dialogs under the main window and runs them modally. Init comes
 * first: without its dialog, Settings or Results returns 2, while ClearTile and ShowItem do
 * nothing. Otherwise the dialog is prepared or filled before exec, whose result goes back to the
 * caller.
 */
#include "workspace/dialogs/EduDialogs.h"

#include "workspace/MainWnd.h"
#include "workspace/WorkspaceHost.h"

int CTeachSessionDialogs::Init(std::uint32_t sessionFlags) {
    QWidget* owner = m_host.GetMainWnd();
    // A holder turns null when the window deletes its dialog, so a later Init makes just the lost
    // ones again.
    if (!m_pSet) m_pSet.reset(new TFrmEduSet(m_host, owner));
    if (!m_pRes) m_pRes.reset(new TFrmEduRes(m_host, owner));
    if (!m_pItem) m_pItem.reset(new TFrmEduItem(m_host, owner));
    return m_pItem->Prepare(sessionFlags);
}

void CTeachSessionDialogs::ClearTile() {
    if (m_pItem) m_pItem->ClearTile();
}

int CTeachSessionDialogs::Settings() {
    // A failed Prepare gives the same 2 as a dialog that does not exist, and nothing is shown.
    if (!m_pSet || !m_pSet->Prepare()) return 2;
    return m_pSet->exec();
}

void CTeachSessionDialogs::ShowItem(std::uint32_t item) {
    if (!m_pItem) return;
    m_pItem->ShowItem(item);
    m_pItem->exec();
}

int CTeachSessionDialogs::Results(const std::vector<CTWETeacher::CItemStat>& statistics) {
    if (!m_pRes) return 2;
    m_pRes->Fill(statistics);
    return m_pRes->exec();
}

int CTestSessionDialogs::Init(std::uint32_t /*sessionFlags*/, const CTWETester& tester) {
    QWidget* owner = m_host.GetMainWnd();
    if (!m_pSet) m_pSet.reset(new TFrmTestSet(m_host, owner));
    if (!m_pRes) m_pRes.reset(new TFrmTestRes(m_host, owner, tester));
    return 1;
}

int CTestSessionDialogs::Settings() {
    if (!m_pSet || !m_pSet->Prepare()) return 2;
    return m_pSet->exec();
}

int CTestSessionDialogs::Results(const CUserResDsc& result, const CTWETester& /*tester*/) {
    if (!m_pRes) return 2;
    m_pRes->ShowResult(result);
    return m_pRes->exec();
}
