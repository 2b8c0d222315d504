// TFrmMistakeList: the mistakes of a test, one row each; for the chosen one
// the item's native and learned texts and the answer that was given.
#pragma once

#include "dialogs/DialogBase.h"

namespace dlgparts {
class TLabelBand;
class TShape;
class TTitleBand;
}  // namespace dlgparts

class CTWETester;
class QLabel;
class QLineEdit;
class QListWidget;
class TButtonEx;

class TFrmMistakeList : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1006;
    static constexpr int kWidth = 441;

    TFrmMistakeList(CWorkspaceHost& host, QWidget* owner, const CTWETester& tester);

    // Fonts, the learned language's caption, the layout and the rows; the
    // first row is chosen.
    void Fill();

    dlgparts::TShape* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttCaption;
    QListWidget* m_pLsbMistakes;
    dlgparts::TLabelBand* m_pSttLng1;
    QLineEdit* m_pTxtLng1;
    dlgparts::TLabelBand* m_pSttLng2;
    QLineEdit* m_pTxtLng2;
    dlgparts::TLabelBand* m_pSttMistake;
    QLineEdit* m_pTxtMistake;
    TButtonEx* m_pBtnExOk;

protected:
    void FormHelp() override;

private:
    void InitLayout();
    void m_pLsbMistakesClick();
    void m_pBtnExOkClick();

    const CTWETester& m_tester;
    std::uint8_t m_nativeCharset = 0;
    std::uint8_t m_learnedCharset = 0;
    std::uint8_t m_answerCharset = 0;
};
