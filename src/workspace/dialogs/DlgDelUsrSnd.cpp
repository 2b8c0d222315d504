/*
 * Asks whether the recordings of the selected item or of the whole list are to go, with two radio
 * buttons in a panel and OK and Cancel below it. The constructor creates the widgets, gives both
 * radio buttons one image list and then has InitLayout set the texts and derive the sizes from
 * them. The handlers delete nothing: they end the dialog with a result code, and the choice stays
 * readable in the radio buttons. EnableSelected adjusts the choice to what the list offers.
 */
#include "workspace/dialogs/DlgDelUsrSnd.h"

#include <QFontMetrics>
#include <algorithm>

#include "base/UiTextIds.h"
#include "controls/ButtonEx.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DlgParts.h"
#include "workspace/Colors.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kMargin = 8;
// The choices stand this far inside the panel.
constexpr int kIndent = 16;

}  // namespace

TFrmDelUsrSnd::TFrmDelUsrSnd(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttLbl1(new dlgparts::TTitleBand(this)),
      m_pBtnExOk(new TButtonEx(this)),
      m_pBtnExCancel(new TButtonEx(this)),
      m_pILstMain(std::make_unique<TImgList>(16, 16)),
      m_pIRdbSelected(new TImgRadioButton(this)),
      m_pIRdbAll(new TImgRadioButton(this)) {
    setObjectName(QStringLiteral("TFrmDelUsrSnd"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pSttLbl1->setObjectName(QStringLiteral("m_pSttLbl1"));
    m_pBtnExOk->setObjectName(QStringLiteral("m_pBtnExOk"));
    m_pBtnExCancel->setObjectName(QStringLiteral("m_pBtnExCancel"));
    m_pIRdbSelected->setObjectName(QStringLiteral("m_pIRdbSelected"));
    m_pIRdbAll->setObjectName(QStringLiteral("m_pIRdbAll"));

    // The radio buttons' faces, checked, unchecked, disabled checked and
    // disabled unchecked: their default image indexes 0 to 3.
    lexorin::AddFaceBitmaps(*m_pILstMain, lexorin::kRadioFacesFirst, lexorin::kRadioFacesFirst + 3);
    // The dialog owns the list and the buttons get only its address, so the list must not be
    // replaced without calling SetImages again.
    for (TImgRadioButton* r : {m_pIRdbSelected, m_pIRdbAll}) {
        r->SetColor(lexorin::kPanelColor);
        r->SetImages(m_pILstMain.get());
    }
    m_pIRdbSelected->SetChecked(true);

    for (TButtonEx* b : {m_pBtnExOk, m_pBtnExCancel}) b->SetDialogColors(0xC9C9C9);
    connect(m_pBtnExOk, &TButtonEx::clicked, this, &TFrmDelUsrSnd::m_pBtnExOkClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmDelUsrSnd::m_pBtnExCancelClick);
    SetEscapeResult(kCancel);

    // Comes last because it measures and places the widgets created above.
    InitLayout();
}

// The radio buttons forget the image list when it goes before them.
TFrmDelUsrSnd::~TFrmDelUsrSnd() = default;

// Texts and fonts come first, since AutoResize and every position below depend on them.
void TFrmDelUsrSnd::InitLayout() {
    setFont(m_host.GetUiFont(0));
    const int textHeight = QFontMetrics(font()).height();
    m_pSttLbl1->setFont(m_host.GetUiFont(1));

    m_pSttLbl1->setText(UiText(txt::kDeleteMyRecordings));
    m_pIRdbSelected->setText(UiText(txt::kOfTheSelectedItem));
    m_pIRdbAll->setText(UiText(txt::kOfAllItemsInTheList));
    m_pBtnExOk->setText(UiText(txt::kOk));
    m_pBtnExCancel->setText(UiText(txt::kCancel));

    m_pIRdbSelected->AutoResize();
    m_pIRdbAll->AutoResize();
    // The panel holds the longer choice; in English it keeps its form width.
    const int choices = std::max(m_pIRdbSelected->width(), m_pIRdbAll->width());
    // A longer choice of 180 pixels needs 180 + 32 = 212, so the panel stays at 233; one of 220
    // widens it to 252.
    const int frameWidth = std::max(kMinFrameWidth, choices + 2 * kIndent);

    m_pSttLbl1->setGeometry(kMargin, kMargin, frameWidth, m_pSttLbl1->BandHeight());
    const int headingBottom = m_pSttLbl1->y() + m_pSttLbl1->height();
    m_pIRdbSelected->move(kMargin + kIndent, headingBottom + 12);
    m_pIRdbAll->move(kMargin + kIndent, m_pIRdbSelected->y() + m_pIRdbSelected->height() + 8);
    // The panel's top line lies on the band's bottom line.
    const int frameTop = headingBottom - 1;
    m_pShpFrame->setGeometry(kMargin, frameTop, frameWidth,
                             m_pIRdbAll->y() + m_pIRdbSelected->height() - frameTop + 12);
    // The radio buttons are the panel's siblings, not its children, so the panel has to lie at the
    // bottom of the stack or it would cover them and the band.
    m_pShpFrame->lower();

    const int buttonTop = m_pShpFrame->y() + m_pShpFrame->height() + 8;
    const int clientWidth = frameWidth + 2 * kMargin;
    m_pBtnExOk->setGeometry(kMargin, buttonTop, kButtonWidth, textHeight + 8);
    // Cancel is placed from the right edge: at the narrowest width of 233 + 16 = 249 it starts at
    // 249 - 8 - 113 = 128, just past OK, which ends at 121.
    m_pBtnExCancel->setGeometry(clientWidth - kMargin - kButtonWidth, buttonTop, kButtonWidth,
                                textHeight + 8);
    setFixedSize(clientWidth, buttonTop + textHeight + 8 + 8);
}

// Disabling also moves the check to the other button, so that a choice that is not offered cannot
// stay selected. Enabling again does not move it back.
void TFrmDelUsrSnd::EnableSelected(bool enable) {
    m_pIRdbSelected->setEnabled(enable);
    // Checking one unchecks the other.
    if (!enable) m_pIRdbAll->SetChecked(true);
}

void TFrmDelUsrSnd::m_pBtnExOkClick() {
    done(1);
}

void TFrmDelUsrSnd::m_pBtnExCancelClick() {
    done(kCancel);
}

void TFrmDelUsrSnd::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
