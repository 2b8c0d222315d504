// TFrmTestSet: the settings of a test, shown before its clock starts. At the
// top the ranking of this test: the three best users and, when the current
// user is not among them, his own place; below, the difficulty level and the
// time limit (per test, per item or none) with the default times or the
// user's own. Start writes the choices into his settings record (1); End
// leaves it as it was (2).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/DialogBase.h"

namespace dlgparts {
class TTitleBand;
}  // namespace dlgparts

class CThemeDscMng;
class CUserResList;
class QTreeWidget;
class TButtonEx;
class TImgCheckBox;
class TImgList;
class TImgRadioButton;
class TMaskEdit;
struct CEduSettings;
struct CUserResDsc;

namespace edudlg {
class TGroupPanel;
}  // namespace edudlg

// One row of the ranking: a user's result at his position; without a result
// (position 0) the current user's row of "?".
struct CRankRow {
    std::int32_t user = -1;
    std::uint32_t position = 0;
    const CUserResDsc* result = nullptr;
    bool selected = false;
};
// Positions 1 to 3 of a built ranking, then the current user's own row when
// he is not among them; his row is the selected one.
std::vector<CRankRow> BuildRanking(const CUserResList& ranking, std::int32_t currentUser);

// The times the fields show: with the own times the record's (per test, or
// the default per item times N when the record has none), else the defaults.
void TestTimes(const CEduSettings& record, std::uint32_t items, bool ownTimes, std::uint32_t& perTest,
               std::uint32_t& perItem);

class TFrmTestSet : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1006;
    static constexpr int kWidth = 496;

    TFrmTestSet(CWorkspaceHost& host, QWidget* owner);
    ~TFrmTestSet() override;

    // The selected theme, the number of items, the current user's record,
    // then the ranking, the difficulty and the time mode: false without a user.
    bool Prepare();
    void FillRanking();
    void ShowTimeMode();
    void ShowTimes();
    void ShowDifficulty();

    CEduSettings* GetRecord() const { return m_pRecord; }

    dlgparts::TTitleBand* m_pSttRes;
    QTreeWidget* m_pLsvRes;
    edudlg::TGroupPanel* m_pPnlDifficulty;
    dlgparts::TTitleBand* m_pSttDifficulty;
    TImgRadioButton* m_pIRdbDiff1;
    TImgRadioButton* m_pIRdbDiff2;
    TImgRadioButton* m_pIRdbDiff3;
    edudlg::TGroupPanel* m_pPnlTime;
    dlgparts::TTitleBand* m_pSttTime;
    TImgRadioButton* m_pIRdbTPT;
    TMaskEdit* m_pMskTxtTPT;
    TImgRadioButton* m_pIRdbTPI;
    TMaskEdit* m_pMskTxtTPI;
    TImgRadioButton* m_pIRdbNTL;
    TImgCheckBox* m_pIChbUTL;
    TButtonEx* m_pBtnExStart;
    TButtonEx* m_pBtnExEnd;
    std::unique_ptr<TImgList> m_pILstMain;

protected:
    void FormHelp() override;

private:
    void InitLayout();
    void AddRankRow(const CUserResDsc* result, std::int32_t user, std::uint32_t position);
    // Each field is open exactly with its time mode and the own times.
    void UpdateFields();
    void m_pIRdbNTLCheck();
    void m_pIRdbTPTCheck();
    void m_pIRdbTPICheck();
    void m_pIChbUTLCheck();
    void m_pBtnExStartClick();
    void m_pBtnExEndClick();

    CThemeDscMng& m_themes;
    std::uint32_t m_count = 0;  // N
    std::int32_t m_lngId = 0;
    std::uint32_t m_themeId = 0;
    CEduSettings* m_pRecord = nullptr;
};
