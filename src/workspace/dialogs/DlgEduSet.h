// TFrmEduSet: the settings of a teach run, shown before its clock starts.
// It edits the current user's settings record of the session's item kind and
// variant: a time per item or none, the user's own time per item (minutes
// and seconds) and the difficulty level. Start writes the choices into the
// record (1); End leaves it as it was (2).
#pragma once

#include <memory>

#include "dialogs/DialogBase.h"

namespace dlgparts {
class TTitleBand;
}  // namespace dlgparts

class CThemeDscMng;
class TButtonEx;
class TImgCheckBox;
class TImgList;
class TImgRadioButton;
class TMaskEdit;
struct CEduSettings;

namespace edudlg {
class TGroupPanel;
}  // namespace edudlg

class TFrmEduSet : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1003;

    TFrmEduSet(CWorkspaceHost& host, QWidget* owner);
    ~TFrmEduSet() override;

    // Takes the current user's record for the session flags and shows it:
    // false when there is no user.
    bool Prepare();
    void ShowTimeMode();
    void ShowTime();
    void ShowDifficulty();

    CEduSettings* GetRecord() const { return m_pRecord; }

    edudlg::TGroupPanel* m_pPnlTime;
    dlgparts::TTitleBand* m_pSttTime;
    TImgRadioButton* m_pIRdbTPI;
    TMaskEdit* m_pMskTxtTPI;
    TImgRadioButton* m_pIRdbNTL;
    TImgCheckBox* m_pIChbUTL;
    edudlg::TGroupPanel* m_pPnlDifficulty;
    dlgparts::TTitleBand* m_pSttDifficulty;
    TImgRadioButton* m_pIRdbDiff1;
    TImgRadioButton* m_pIRdbDiff2;
    TImgRadioButton* m_pIRdbDiff3;
    TButtonEx* m_pBtnExStart;
    TButtonEx* m_pBtnExEnd;
    std::unique_ptr<TImgList> m_pILstMain;

protected:
    void FormHelp() override;

private:
    void InitLayout();
    // The time field is open exactly with a time per item and the own time.
    void UpdateField();
    void m_pIRdbTPICheck();
    void m_pIRdbNTLCheck();
    void m_pIChbUTLCheck();
    void m_pBtnExStartClick();
    void m_pBtnExEndClick();

    CThemeDscMng& m_themes;
    CEduSettings* m_pRecord = nullptr;
};
