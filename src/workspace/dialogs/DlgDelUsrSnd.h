// TFrmDelUsrSnd: asks which of the user's own recordings the list pane is to
// delete: the selected item's, or every recording of the list. OK gives 1,
// Cancel (and Escape) 2; the choice stays for the next opening.
#pragma once

#include <memory>

#include "controls/ImgList.h"
#include "dialogs/DialogBase.h"

class QWidget;
class TButtonEx;
class TImgRadioButton;
namespace dlgparts {
class TTitleBand;
}  // namespace dlgparts

class TFrmDelUsrSnd : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1004;
    static constexpr int kButtonWidth = 113;
    // The narrowest the panel is; a longer caption widens it.
    static constexpr int kMinFrameWidth = 233;

    TFrmDelUsrSnd(CWorkspaceHost& host, QWidget* owner);
    ~TFrmDelUsrSnd() override;

    void InitLayout();
    // Offers the selected item's recording or not; without it, all recordings
    // are the choice.
    void EnableSelected(bool enable);

    void m_pBtnExOkClick();
    void m_pBtnExCancelClick();

    QWidget* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttLbl1;
    TButtonEx* m_pBtnExOk;
    TButtonEx* m_pBtnExCancel;
    std::unique_ptr<TImgList> m_pILstMain;
    TImgRadioButton* m_pIRdbSelected;
    TImgRadioButton* m_pIRdbAll;

protected:
    void FormHelp() override;
};
