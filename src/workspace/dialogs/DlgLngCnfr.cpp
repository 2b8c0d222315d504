/*
 * Asks the user to confirm a language to learn, showing its picture and name. All the work is done
 * in the constructor: it looks the language up by index, sets the texts, stacks the widgets from
 * the top down and loads the picture. The handlers only return a result code; taking up the
 * language is left to the caller. Unlike the texts and sizes, the picture is optional.
 */
#include "workspace/dialogs/DlgLngCnfr.h"

#include "base/Text.h"
#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "platform/Bitmap.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kHelpContext = 1005;
constexpr int kMargin = 8;

}  // namespace

// The band starts as null and is created in the body, after the panel, because Qt stacks later
// siblings on top.
TFrmLngCnfr::TFrmLngCnfr(CWorkspaceHost& host, QWidget* owner, std::int32_t lngIndex)
    : TDialogBase(host, owner),
      m_pSttLbl1(nullptr),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pImgLngPic(new QLabel(this)),
      m_pLblLngName(new QLabel(this)),
      m_pBtnExOk(new TButtonEx(this)),
      m_pBtnExCancel(new TButtonEx(this)) {
    // The band lies over the panel.
    m_pSttLbl1 = new dlgparts::TTitleBand(this);
    setObjectName(QStringLiteral("TFrmLngCnfr"));
    m_pSttLbl1->setObjectName(QStringLiteral("m_pSttLbl1"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pImgLngPic->setObjectName(QStringLiteral("m_pImgLngPic"));
    m_pLblLngName->setObjectName(QStringLiteral("m_pLblLngName"));
    m_pBtnExOk->setObjectName(QStringLiteral("m_pBtnExOk"));
    m_pBtnExCancel->setObjectName(QStringLiteral("m_pBtnExCancel"));
    SetEscapeResult(kCancel);

    // The description may be null; the name and the picture are then left empty, and the dialog
    // still opens with both buttons working.
    const CLngDsc* lng = host.GetDscMng().GetLngDscMng()->GetAt(static_cast<std::uint32_t>(lngIndex));
    const int h = fontMetrics().height();

    m_pSttLbl1->setFont(host.GetUiFont(1));
    m_pSttLbl1->setText(UiText(txt::kLearnThisLanguage));
    m_pBtnExOk->setText(UiText(txt::kOk));
    m_pBtnExCancel->setText(UiText(txt::kCancel));
    // Without this QLabel would guess the format, and a name that looks like markup would be
    // rendered as such.
    m_pLblLngName->setTextFormat(Qt::PlainText);
    m_pLblLngName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pLblLngName->setText(lng ? UiString(lng->GetName()) : QString());

    // From the top down: the heading across the panel, the picture, the name,
    // then the buttons below the panel.
    const int panelWidth = kClientWidth - 2 * kMargin;
    // Only the position is known here; the size follows once the name's bottom edge is.
    m_pShpFrame->move(kMargin, kMargin);
    m_pSttLbl1->setGeometry(kMargin, kMargin, panelWidth, m_pSttLbl1->BandHeight());
    const int pictureTop = m_pSttLbl1->y() + m_pSttLbl1->height() + 16;
    // Half of the width left over goes to each side, which centres the picture in the panel.
    m_pImgLngPic->setGeometry(kMargin + (panelWidth - kPictureWidth) / 2, pictureTop, kPictureWidth,
                              kPictureHeight);
    m_pLblLngName->setGeometry(m_pImgLngPic->x(), pictureTop + kPictureHeight + 16, kPictureWidth, h);
    const int nameBottom = m_pLblLngName->y() + m_pLblLngName->height();
    // Leaves 16 pixels below the name: with its bottom at 200 the height is 200 - 8 + 16 = 208, so
    // the panel ends at 216.
    m_pShpFrame->resize(panelWidth, nameBottom - m_pShpFrame->y() + 16);
    const int buttonTop = m_pShpFrame->y() + m_pShpFrame->height() + 8;
    m_pBtnExOk->setGeometry(kMargin, buttonTop, kButtonWidth, h + 8);
    m_pBtnExCancel->setGeometry(kClientWidth - kMargin - kButtonWidth, buttonTop, kButtonWidth, h + 8);
    for (TButtonEx* b : {m_pBtnExOk, m_pBtnExCancel}) b->SetDialogColors();
    setFixedSize(kClientWidth, buttonTop + h + 8 + 8);

    // The picture fills its box; one that cannot be read leaves the box empty.
    m_pImgLngPic->setScaledContents(true);
    CText path;
    // The null test has to come first, as the path is asked of the description itself.
    if (lng && lng->GetPicturePath(0, path)) {
        const QImage image = lexorin::ReadBitmap(path.GetText());
        if (!image.isNull()) m_pImgLngPic->setPixmap(QPixmap::fromImage(image));
    }

    connect(m_pBtnExOk, &TButtonEx::clicked, this, &TFrmLngCnfr::m_pBtnExOkClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmLngCnfr::m_pBtnExCancelClick);
    // Comes after setFixedSize, since centring needs the final size.
    CentreOnOwner();
}

void TFrmLngCnfr::m_pBtnExOkClick() {
    done(1);
}

// Gives the same code as Escape, so the caller has one value to test for a refusal.
void TFrmLngCnfr::m_pBtnExCancelClick() {
    done(kCancel);
}

void TFrmLngCnfr::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
