// The session dialogs as the learning managers reach them: made at a
// manager's first initialisation with the main window as their owner, kept
// for every later session and deleted with the manager.
#pragma once

#include "workspace/dialogs/DlgEduItem.h"
#include "workspace/dialogs/DlgEduRes.h"
#include "workspace/dialogs/DlgEduSet.h"
#include "workspace/dialogs/DlgTestRes.h"
#include "workspace/dialogs/DlgTestSet.h"
#include "workspace/dialogs/EduDialogParts.h"
#include "workspace/items/TeachItemMng.h"
#include "workspace/items/TestItemMng.h"

class CWorkspaceHost;

class CTeachSessionDialogs : public CTeachDialogs {
public:
    explicit CTeachSessionDialogs(CWorkspaceHost& host) : m_host(host) {}

    int Init(std::uint32_t sessionFlags) override;
    void ClearTile() override;
    int Settings() override;
    void ShowItem(std::uint32_t item) override;
    int Results(const std::vector<CTWETeacher::CItemStat>& statistics) override;

    TFrmEduSet* GetSettingsDialog() const { return m_pSet.get(); }
    TFrmEduRes* GetResultsDialog() const { return m_pRes.get(); }
    TFrmEduItem* GetItemDialog() const { return m_pItem.get(); }

private:
    CWorkspaceHost& m_host;
    // Deleted in reverse: the popup, the results, the settings.
    edudlg::CKeptDialog<TFrmEduSet> m_pSet;
    edudlg::CKeptDialog<TFrmEduRes> m_pRes;
    edudlg::CKeptDialog<TFrmEduItem> m_pItem;
};

class CTestSessionDialogs : public CTestDialogs {
public:
    explicit CTestSessionDialogs(CWorkspaceHost& host) : m_host(host) {}

    int Init(std::uint32_t sessionFlags, const CTWETester& tester) override;
    int Settings() override;
    int Results(const CUserResDsc& result, const CTWETester& tester) override;

    TFrmTestSet* GetSettingsDialog() const { return m_pSet.get(); }
    TFrmTestRes* GetResultsDialog() const { return m_pRes.get(); }

private:
    CWorkspaceHost& m_host;
    edudlg::CKeptDialog<TFrmTestSet> m_pSet;
    edudlg::CKeptDialog<TFrmTestRes> m_pRes;
};
