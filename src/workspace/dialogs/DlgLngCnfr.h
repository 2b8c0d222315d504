// TFrmLngCnfr: asks the learner to confirm the language he clicked: its
// picture and name under a heading, with OK (1) and Cancel (2).
#pragma once

#include <QLabel>
#include <cstdint>

#include "dialogs/DialogBase.h"

class TButtonEx;
namespace dlgparts {
class TTitleBand;
}  // namespace dlgparts

class TFrmLngCnfr : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 249;
    static constexpr int kButtonWidth = 113;
    static constexpr int kPictureWidth = 128;
    static constexpr int kPictureHeight = 96;

    // For the learnable language with this index.
    TFrmLngCnfr(CWorkspaceHost& host, QWidget* owner, std::int32_t lngIndex);

    void m_pBtnExOkClick();
    void m_pBtnExCancelClick();

    dlgparts::TTitleBand* m_pSttLbl1;
    QWidget* m_pShpFrame;
    QLabel* m_pImgLngPic;
    QLabel* m_pLblLngName;
    TButtonEx* m_pBtnExOk;
    TButtonEx* m_pBtnExCancel;

protected:
    void FormHelp() override;
};
