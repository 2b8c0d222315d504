/*
 * Lists the mistakes of a test and shows, for the row chosen, the item's native text, its learned
 * text and the answer given. The constructor creates the widgets and everything that hangs on the
 * native language, then fills the dialog once. A later Fill takes over the learned language, the
 * session flags and the tester's mistakes as they are then. Row changes and clicks end in one
 * handler, which decodes with the charsets stored earlier, so these must be set before a row is
 * chosen. The tester is held by reference and has to outlive the dialog.
 */
#include "workspace/dialogs/DlgMistakeList.h"

#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "content/ThemeDsc.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "platform/CodePage.h"
#include "platform/Fonts.h"
#include "workspace/Colors.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/EduDialogParts.h"
#include "workspace/engine/Tester.h"

using namespace edudlg;

namespace {

// A null language gives the default font; Fill relies on this when no learned language is current.
QFont ScreenFont(const CLngDsc* lng) {
    if (!lng) return QFont();
    const CFontDsc& f = lng->GetFont(0);
    return lexorin::MakeFont(f.GetFaceName(), f.GetCharset(), f.GetSize());
}

QLineEdit* NewReadOnly(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, Qt::white);
    e->setPalette(pal);
    return e;
}

// Height of an edit line in its font.
int EditHeight(const QLineEdit* e) {
    // Measures the font the edit has now, so setFont must come first. A line height of 16 gives
    // 24.
    return QFontMetrics(e->font()).height() + 8;
}

}  // namespace

TFrmMistakeList::TFrmMistakeList(CWorkspaceHost& host, QWidget* owner, const CTWETester& tester)
    : TDialogBase(host, owner), m_tester(tester) {
    InitLayout();
    // The same result as OK: there is nothing here to cancel.
    SetEscapeResult(1);
}

void TFrmMistakeList::InitLayout() {
    const int t = QFontMetrics(font()).height();
    m_pShpFrame = new dlgparts::TShape(this);
    m_pSttCaption = NewTitleBand(this, UiText(txt::kYourMistakes), m_host.GetUiFont(1));
    m_pLsbMistakes = new QListWidget(this);
    m_pSttLng1 = new dlgparts::TLabelBand(this);
    m_pTxtLng1 = NewReadOnly(this);
    m_pSttLng2 = new dlgparts::TLabelBand(this);
    m_pTxtLng2 = NewReadOnly(this);
    m_pSttMistake = new dlgparts::TLabelBand(this);
    m_pSttMistake->setText(UiText(txt::kYourAnswer));
    m_pTxtMistake = NewReadOnly(this);
    m_pBtnExOk = NewButton(this, txt::kOk, 164);

    // The native charset, font and caption are taken once, here; Fill repeats this work for the
    // learned language.
    CLngDsc& native = m_host.GetDscMng().GetLngDscMng()->GetNative();
    m_nativeCharset = native.GetFont(0).GetCharset();
    m_pTxtLng1->setFont(ScreenFont(&native));
    m_pSttLng1->setText(UiText(txt::LanguageName(native.GetId())) + QLatin1Char(':'));

    // The height stays 0 until Fill knows where the lowest control ends.
    m_pShpFrame->setGeometry(8, 8, kWidth - 16, 0);
    m_pSttCaption->setGeometry(8, 8, kWidth - 16, m_pSttCaption->height());
    // Qt's bottom() is y + height - 1, hence the + 1. A caption at y 8 with height 20 has bottom
    // 27, so the list starts at 44.
    const int listTop = m_pSttCaption->geometry().bottom() + 1 + 16;
    m_pLsbMistakes->setGeometry(24, listTop, 129, 137);
    // Each edit sits on its label's lower third, below the label's text.
    const int labelH = m_pSttLng1->BandHeight();
    m_pSttLng1->setGeometry(168, listTop, 241, labelH);
    m_pTxtLng1->setGeometry(240, listTop + (labelH / 3) * 2, 177, EditHeight(m_pTxtLng1));
    m_pSttLng2->setGeometry(168, m_pTxtLng1->geometry().bottom() + 1 + 6, 241, labelH);
    // Size without a position: it hangs below the learned text, whose height Fill works out.
    m_pSttMistake->resize(241, labelH);
    m_pBtnExOk->resize(m_pBtnExOk->width(), t + 8);

    m_pLsbMistakes->setObjectName("m_pLsbMistakes");
    m_pTxtLng1->setObjectName("m_pTxtLng1");
    m_pTxtLng2->setObjectName("m_pTxtLng2");
    m_pTxtMistake->setObjectName("m_pTxtMistake");
    m_pBtnExOk->setObjectName("m_pBtnExOk");
    connect(m_pLsbMistakes, &QListWidget::currentRowChanged, this, [this] { m_pLsbMistakesClick(); });
    // Clicking the row that is already current changes no row, so the click is connected too. The
    // handler may then run twice for one click, which does no harm as it just sets the same texts
    // again.
    connect(m_pLsbMistakes, &QListWidget::itemClicked, this, [this] { m_pLsbMistakesClick(); });
    connect(m_pBtnExOk, &QAbstractButton::clicked, this, [this] { m_pBtnExOkClick(); });
    // Comes last because Fill reads the label heights and positions set above.
    Fill();
}

void TFrmMistakeList::Fill() {
    CAppDscMng& dsc = m_host.GetDscMng();
    const CLngDsc* learned = dsc.GetLngDscMng()->GetCurrentLng();
    const CLngDsc& native = dsc.GetLngDscMng()->GetNative();
    m_learnedCharset = learned ? learned->GetFont(0).GetCharset() : 0;
    m_pTxtLng2->setFont(ScreenFont(learned));
    // The choose variant's answer is the native text of the tile clicked, the
    // type variant's a typed learned text.
    const bool choose = (dsc.GetThemeDscMng()->GetSessionFlags() & kSessionChoose) != 0;
    m_pTxtMistake->setFont(choose ? ScreenFont(&native) : ScreenFont(learned));
    // Must follow the same choice as the font, since the row handler decodes the answer with it.
    m_answerCharset = choose ? m_nativeCharset : m_learnedCharset;
    m_pSttLng2->setText(learned ? UiText(txt::LanguageName(learned->GetId())) + QLatin1Char(':') : QString());

    // The fonts decide the edits' heights.
    const int labelH = m_pSttLng1->height();
    m_pTxtLng2->setGeometry(240, m_pSttLng2->y() + (labelH / 3) * 2, 177, EditHeight(m_pTxtLng2));
    m_pSttMistake->move(168, m_pTxtLng2->geometry().bottom() + 1 + 6);
    m_pTxtMistake->setGeometry(240, m_pSttMistake->y() + (labelH / 3) * 2, 177, EditHeight(m_pTxtMistake));
    // The frame ends 16 below the list or the last edit, whichever reaches lower. With lowest at
    // 200 and the frame at y 8, its height is 208 and OK goes to 224.
    const int lowest = std::max(m_pLsbMistakes->geometry().bottom(), m_pTxtMistake->geometry().bottom()) + 1;
    m_pShpFrame->resize(m_pShpFrame->width(), lowest - m_pShpFrame->y() + 16);
    const int okTop = m_pShpFrame->geometry().bottom() + 1 + 8;
    m_pBtnExOk->move(m_pBtnExOk->x(), okTop);
    setFixedSize(kWidth, okTop + m_pBtnExOk->height() + 8);

    // Clearing moves the current row, which would run the handler on a half-built list.
    m_pLsbMistakes->blockSignals(true);
    m_pLsbMistakes->clear();
    const QString word = UiText(txt::kMistake);
    for (std::uint32_t i = 1; i <= m_tester.GetMistakeCount(); ++i)
        m_pLsbMistakes->addItem(QString::number(i) + QStringLiteral(". ") + word);
    m_pLsbMistakes->blockSignals(false);
    if (m_pLsbMistakes->count() > 0) m_pLsbMistakes->setCurrentRow(0);
    // Called directly because an empty list signals no row change; the handler then clears the
    // three fields.
    m_pLsbMistakesClick();
}

void TFrmMistakeList::m_pLsbMistakesClick() {
    const int row = m_pLsbMistakes->currentRow();
    // The row is -1 when none is chosen and must be tested before the cast, which would make it
    // 4294967295. Rows count from 0 although their captions count from 1.
    const CTWETester::CMistake* m = row >= 0 ? m_tester.GetMistake(static_cast<std::uint32_t>(row)) : nullptr;
    if (!m) {
        for (QLineEdit* e : {m_pTxtLng1, m_pTxtLng2, m_pTxtMistake}) e->clear();
        return;
    }
    CEduItemsDscMng* items = m_host.GetDscMng().GetEduItemsDscMng();
    // The mistake holds the item's number, not its texts, so they come from the item lists as they
    // stand now. An entry that is not found shows as empty text.
    const CEduItemListRO::CEntry* n = items->GetNative().GetItems().GetViewItem(m->item);
    const CEduItemListRO::CEntry* l = items->GetLearned().GetItems().GetViewItem(m->item);
    m_pTxtLng1->setText(lexorin::Decode(n ? n->m_pText : "", m_nativeCharset));
    m_pTxtLng2->setText(lexorin::Decode(l ? l->m_pText : "", m_learnedCharset));
    m_pTxtMistake->setText(lexorin::Decode(m->answer.GetText(), m_answerCharset));
    // setText leaves the cursor at the end, which would scroll a long text out to its tail;
    // position 0 shows its beginning.
    for (QLineEdit* e : {m_pTxtLng1, m_pTxtLng2, m_pTxtMistake}) e->setCursorPosition(0);
}

void TFrmMistakeList::m_pBtnExOkClick() {
    done(1);
}

void TFrmMistakeList::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
