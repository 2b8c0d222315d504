/*
 * Searches the items for a text in the native or the learned language, lists the hits by number
 * and shows the texts and theme of the selected one. The hits stay in the item manager; a list row
 * is the index for GetFindItem, so the list and the last Find must belong together. The search
 * field's modified flag serves as the sign that a search is due: typing, a change of language or
 * of the whole-word box sets it, and running a search clears it. The constructor sets up all that
 * does not depend on the learned language. Prepare adds the rest and has to run before the dialog
 * is shown, again after that language changes.
 */
#include "dialogs/DlgSearch.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <string>

#include "base/TreePaths.h"
#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "controls/ImgButton.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgList.h"
#include "controls/ImgRadioButton.h"
#include "controls/Resources.h"
#include "dialogs/DlgParts.h"
#include "platform/CodePage.h"
#include "workspace/Colors.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

// The dialog's columns, horizontally: the panels fill the client but for
// the margin; the hit list and the fields beside it are centred on them.
constexpr int kMargin = dlgparts::kMargin;
constexpr int kPanelWidth = TFrmSearch::kClientWidth - 2 * kMargin;
constexpr int kColumnGap = 8;
// Centres the two columns and their gap in the panel. If the panel were 400 wide and the columns
// with their gap 380, 10 would be left on each side.
constexpr int kLeft =
    kMargin + (kPanelWidth - (TFrmSearch::kListWidth + kColumnGap + TFrmSearch::kLabelWidth)) / 2;
constexpr int kFieldLeft = kLeft + TFrmSearch::kListWidth + kColumnGap;
constexpr int kRight = kFieldLeft + TFrmSearch::kLabelWidth;
constexpr int kSearchButtonWidth = 96;
// Counted back from the right edge of the fields, so the button ends flush with them; the search
// field then takes what is left up to the column gap.
constexpr int kSearchButtonLeft = kRight - kSearchButtonWidth;
constexpr int kCancelWidth = dlgparts::kButtonWidth;
// Between the learned text and the play button beside it.
constexpr int kPlayGap = 4;

// Sets both pairs of roles because line edits paint with Base and Text while a label paints with
// Window and WindowText. Black text goes with the white ground, so the fields stay readable under
// a dark system palette.
void SetWhite(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
}

}  // namespace

TFrmSearch::TFrmSearch(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpSet(new dlgparts::TShape(this)),
      m_pSttSet(new dlgparts::TTitleBand(this)),
      m_pTxtSearch(new QLineEdit(this)),
      m_pBtnExSearch(new TButtonEx(this)),
      m_pIRdbNatLng(new TImgRadioButton(this)),
      m_pIRdbEduLng(new TImgRadioButton(this)),
      m_pIChbWholeWord(new TImgCheckBox(this)),
      m_pShpRes(new dlgparts::TShape(this)),
      m_pSttRes(new dlgparts::TTitleBand(this)),
      m_pLsbRes(new QListWidget(this)),
      m_pSttNativeLng(new dlgparts::TLabelBand(this)),
      m_pTxtNativeLng(new QLineEdit(this)),
      m_pSttEduLng(new dlgparts::TLabelBand(this)),
      m_pTxtEduLng(new QLineEdit(this)),
      m_pIBtnPlay(new TImgButton(this)),
      m_pSttTheme1(new dlgparts::TLabelBand(this)),
      m_pSttTheme2(new QLabel(this)),
      m_pBtnExCancel(new TButtonEx(this)),
      m_pILstMain(std::make_unique<TImgList>()) {
    setObjectName(QStringLiteral("TFrmSearch"));
    const std::pair<QWidget*, const char*> names[] = {
        {m_pShpSet, "m_pShpSet"},
        {m_pSttSet, "m_pSttSet"},
        {m_pTxtSearch, "m_pTxtSearch"},
        {m_pBtnExSearch, "m_pBtnExSearch"},
        {m_pIRdbNatLng, "m_pIRdbNatLng"},
        {m_pIRdbEduLng, "m_pIRdbEduLng"},
        {m_pIChbWholeWord, "m_pIChbWholeWord"},
        {m_pShpRes, "m_pShpRes"},
        {m_pSttRes, "m_pSttRes"},
        {m_pLsbRes, "m_pLsbRes"},
        {m_pSttNativeLng, "m_pSttNativeLng"},
        {m_pTxtNativeLng, "m_pTxtNativeLng"},
        {m_pSttEduLng, "m_pSttEduLng"},
        {m_pTxtEduLng, "m_pTxtEduLng"},
        {m_pIBtnPlay, "m_pIBtnPlay"},
        {m_pSttTheme1, "m_pSttTheme1"},
        {m_pSttTheme2, "m_pSttTheme2"},
        {m_pBtnExCancel, "m_pBtnExCancel"},
    };
    for (const auto& [w, name] : names) w->setObjectName(QLatin1String(name));
    SetEscapeResult(kCancel);

    // The round play button: the shared mask, its own face, the warm face
    // under the mouse and while pressed.
    InitAppResources();
    m_pIBtnPlay->SetBmpMask(QPixmap(QStringLiteral(":/round_mask.png")));
    m_pIBtnPlay->SetBmpMain(QPixmap(QStringLiteral(":/play_main.png")));
    m_pIBtnPlay->SetBmpRollover(QPixmap(QStringLiteral(":/play_over.png")));
    // Takes the face set on the line before, so the rollover picture has to be set first.
    m_pIBtnPlay->SetBmpClick(m_pIBtnPlay->GetBmpRollover());
    // The radio buttons' faces, then the check box's.
    lexorin::AddFaceBitmaps(*m_pILstMain);

    m_pTxtSearch->setMaxLength(kTextMax);
    // Set before the signals are connected, so this does not reach OnChangeSrcLng; Prepare calls
    // that once the learned language is known.
    m_pIRdbNatLng->setChecked(true);
    for (QLineEdit* e : {m_pTxtSearch, m_pTxtNativeLng, m_pTxtEduLng}) SetWhite(e);
    // These two only show a hit. The search field is the one the user types in.
    for (QLineEdit* e : {m_pTxtNativeLng, m_pTxtEduLng}) e->setReadOnly(true);
    SetWhite(m_pSttTheme2);
    // A QLabel does not paint its own background by default; without this the white set above
    // would not show.
    m_pSttTheme2->setAutoFillBackground(true);
    m_pSttTheme2->setIndent(3);
    m_pSttTheme2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLsbRes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pLsbRes->setUniformItemSizes(true);
    for (TButtonEx* b : {m_pBtnExSearch, m_pBtnExCancel}) b->SetDialogColors();

    // Only OnCheck is connected for the radio buttons, as the one being switched off needs no
    // handling. The check box below needs both signals, since turning it off changes the search as
    // much as turning it on.
    connect(m_pIRdbNatLng, &TImgToggle::OnCheck, this, [this] { OnChangeSrcLng(); });
    connect(m_pIRdbEduLng, &TImgToggle::OnCheck, this, [this] { OnChangeSrcLng(); });
    connect(m_pIChbWholeWord, &TImgToggle::OnCheck, this, [this] { m_pIChbWholeWordCheck(); });
    connect(m_pIChbWholeWord, &TImgToggle::OnUnCheck, this, [this] { m_pIChbWholeWordCheck(); });
    connect(m_pTxtSearch, &QLineEdit::textChanged, this, [this] { m_pTxtSearchChange(); });
    connect(m_pTxtSearch, &QLineEdit::returnPressed, this, [this] { m_pTxtSearchKeyDown(Qt::Key_Return); });
    connect(m_pBtnExSearch, &TButtonEx::clicked, this, &TFrmSearch::m_pBtnExSearchClick);
    // A click on the row already shown shows it again, as any click does.
    connect(m_pLsbRes, &QListWidget::itemClicked, this, [this] { m_pLsbResClick(); });
    // Covers moves by keyboard, which raise no click. A click on another row can run the handler
    // twice, which merely writes the same texts again.
    connect(m_pLsbRes, &QListWidget::itemSelectionChanged, this, &TFrmSearch::m_pLsbResClick);
    connect(m_pIBtnPlay, &TImgButton::clicked, this, &TFrmSearch::m_pIBtnPlayClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmSearch::m_pBtnExCancelClick);

    InitLayout();
    // The field is still empty and has sent no textChanged, so the Search button is brought into
    // its disabled state by hand.
    m_pTxtSearchChange();
}

TFrmSearch::~TFrmSearch() = default;

std::uint8_t TFrmSearch::NativeCharset() {
    return dlgparts::NativeCharset(m_host);
}

std::uint8_t TFrmSearch::LearnedCharset() {
    const CLngDsc* lng = m_host.GetDscMng().GetLngDscMng()->GetCurrentLng();
    // With no current learned language the native character set is used, so callers get a usable
    // value either way.
    return lng ? lng->GetFont(0).GetCharset() : NativeCharset();
}

// Places everything whose position is fixed by the native texts and fonts. Tops and heights given
// as 0 below are provisional: they depend on the height of the learned text, and LayoutLearned
// fills them in at the end.
void TFrmSearch::InitLayout() {
    const int h = QFontMetrics(font()).height();
    const QFont heading = m_host.GetUiFont(1);
    m_pSttSet->setFont(heading);
    m_pSttRes->setFont(heading);
    const QFont nativeFont = dlgparts::ScreenFont(&m_host.GetDscMng().GetLngDscMng()->GetNative());
    m_pTxtNativeLng->setFont(nativeFont);
    m_pSttTheme2->setFont(nativeFont);

    const QString nativeName =
        UiText(txt::LanguageName(m_host.GetDscMng().GetLngDscMng()->GetNative().GetId()));
    m_pSttSet->setText(UiText(TXT_SETTINGS));
    m_pSttRes->setText(UiText(TXT_RESULTS));
    m_pBtnExSearch->setText(UiText(TXT_SEARCH));
    m_pIRdbNatLng->setText(nativeName);
    m_pIChbWholeWord->setText(UiText(TXT_WHOLE_WORD));
    m_pSttNativeLng->setText(nativeName + QLatin1Char(':'));
    m_pSttTheme1->setText(UiText(TXT_THEME));
    m_pBtnExCancel->setText(UiText(txt::kCancel));

    // The image controls draw from the shared list on the panel's colour.
    for (TImgRadioButton* r : {m_pIRdbNatLng, m_pIRdbEduLng}) {
        r->SetImages(m_pILstMain.get());
        r->SetColor(lexorin::kPanelColor);
    }
    m_pIChbWholeWord->SetImages(m_pILstMain.get());
    // The image list holds the radio faces first, so the check box starts at 4: on, off, disabled
    // on, disabled off. A change in the order in which the faces are added has to be followed
    // here.
    m_pIChbWholeWord->SetIndexOn(4);
    m_pIChbWholeWord->SetIndexOff(5);
    m_pIChbWholeWord->SetIndexDisOn(6);
    m_pIChbWholeWord->SetIndexDisOff(7);
    m_pIChbWholeWord->SetColor(lexorin::kPanelColor);
    // Sized before the placing starts, because the positions below are worked out from their width
    // and height. The learned radio button waits for its text in Prepare.
    m_pIRdbNatLng->AutoResize();
    m_pIChbWholeWord->AutoResize();

    // The search settings.
    m_pSttSet->setGeometry(kMargin, kMargin, kPanelWidth, m_pSttSet->BandHeight());
    const int setBandBottom = m_pSttSet->y() + m_pSttSet->height();
    const int searchTop = setBandBottom + 16;
    const int searchHeight = m_pTxtSearch->sizeHint().height();
    m_pTxtSearch->setGeometry(kLeft, searchTop, kSearchButtonLeft - kColumnGap - kLeft, searchHeight);
    m_pBtnExSearch->setGeometry(kSearchButtonLeft, searchTop, kSearchButtonWidth, h + 8);
    const int radioTop = searchTop + searchHeight + 12;
    m_pIRdbNatLng->move(kLeft, radioTop);
    m_pIRdbEduLng->move(kLeft, radioTop + m_pIRdbNatLng->height() + 8);
    m_pIChbWholeWord->move(kRight - m_pIChbWholeWord->width(), radioTop);
    const int setTop = setBandBottom - 1;
    // The learned radio button has not been sized to a text yet, so the native one's height is
    // used for it.
    const int setBottom = m_pIRdbEduLng->y() + m_pIRdbNatLng->height() + 12;
    // Begins one pixel above the band's lower end, so that the panel and its band join without a
    // gap.
    m_pShpSet->setGeometry(kMargin, setTop, kPanelWidth, setBottom - setTop);

    // The results: the bands and the panel, the hit list and the fields.
    m_pSttRes->setGeometry(kMargin, setBottom + 16, kPanelWidth, m_pSttRes->BandHeight());
    const int resBandBottom = m_pSttRes->y() + m_pSttRes->height();
    const int listTop = resBandBottom + 16;
    m_pLsbRes->setGeometry(kLeft, listTop, kListWidth, 0);
    const int labelHeight = m_pSttNativeLng->BandHeight();
    m_pSttNativeLng->setGeometry(kFieldLeft, listTop, kLabelWidth, labelHeight);
    const int nativeHeight = m_pTxtNativeLng->sizeHint().height();
    // FieldTop is asked for after the label has its geometry, as the field's place follows from
    // the label's. The same order holds for the learned text and the theme.
    m_pTxtNativeLng->setGeometry(kFieldLeft, m_pSttNativeLng->FieldTop(), kLabelWidth, nativeHeight);
    const int eduLabelTop = m_pTxtNativeLng->y() + nativeHeight + 6;
    m_pSttEduLng->setGeometry(kFieldLeft, eduLabelTop, kLabelWidth, labelHeight);
    m_pSttTheme1->setGeometry(kFieldLeft, 0, kLabelWidth, m_pSttTheme1->BandHeight());
    m_pSttTheme2->setGeometry(kFieldLeft, 0, kLabelWidth, nativeHeight);
    m_pShpRes->setGeometry(kMargin, resBandBottom - 1, kPanelWidth, 0);
    m_pBtnExCancel->setGeometry(kMargin + kPanelWidth - kCancelWidth, 0, kCancelWidth, h + 8);
    LayoutLearned();
}

// Works down the right column from the learned text, then fits the list, the panel, Cancel and the
// dialog's height to it. It runs again whenever the learned font changes, because a taller font
// pushes all of these down. Widths and left edges set by InitLayout are kept.
void TFrmSearch::LayoutLearned() {
    const int h = QFontMetrics(font()).height();
    // The learned text leaves room for the play button at its right.
    const int eduTop = m_pSttEduLng->FieldTop();
    const int eduHeight = m_pTxtEduLng->sizeHint().height();
    const int playWidth = m_pIBtnPlay->width();
    m_pTxtEduLng->setGeometry(kFieldLeft, eduTop, kLabelWidth - playWidth - kPlayGap, eduHeight);
    // Centred on the text field, then raised by 2 pixels: a field 30 high and a button 20 high
    // give (30 - 20) / 2 - 2 = 3 below the field's top.
    m_pIBtnPlay->move(kRight - playWidth, eduTop + (eduHeight - m_pIBtnPlay->height()) / 2 - 2);
    const int theme1Top = eduTop + eduHeight + 6;
    m_pSttTheme1->move(kFieldLeft, theme1Top);
    m_pSttTheme2->move(kFieldLeft, m_pSttTheme1->FieldTop());
    const int listBottom = m_pSttTheme2->y() + m_pSttTheme2->height();
    // The list ends level with the theme name, so both columns share one lower edge.
    m_pLsbRes->resize(kListWidth, listBottom - m_pLsbRes->y());
    const int resBottom = listBottom + 16;
    m_pShpRes->resize(kPanelWidth, resBottom - m_pShpRes->y());
    const int cancelTop = resBottom + 8;
    m_pBtnExCancel->setGeometry(m_pBtnExCancel->x(), cancelTop, m_pBtnExCancel->width(), h + 8);
    // Cancel is h + 8 high and has 8 pixels below it. With h = 16 and cancelTop = 400 the dialog
    // becomes 432 high.
    setFixedSize(kClientWidth, cancelTop + h + 8 + 8);
}

void TFrmSearch::Prepare() {
    const CLngDsc* lng = m_host.GetDscMng().GetLngDscMng()->GetCurrentLng();
    const std::int32_t id = lng ? lng->GetId() : 0;
    // With the language unchanged nothing is touched, so the last search text, hits and shown item
    // are still there when the dialog is opened again.
    if (id == m_preparedLngId) return;
    m_preparedLngId = id;
    const QString name = UiText(txt::LanguageName(id));
    m_pIRdbEduLng->setText(name);
    m_pIRdbEduLng->AutoResize();
    m_pSttEduLng->setText(name + QLatin1Char(':'));
    // The font has to be set before LayoutLearned, which takes the field's height from its size
    // hint.
    m_pTxtEduLng->setFont(dlgparts::ScreenFont(lng));
    LayoutLearned();

    // The next search runs even with the text of the last one.
    OnChangeSrcLng();
    m_pTxtSearchChange();
    // The old hits would be decoded with the new language's character set, so they go, together
    // with the fields that show one of them.
    ClearHits();
    ClearFields();
    // LayoutLearned may have changed the dialog's height, which would leave it off centre.
    CentreOnOwner();
}

void TFrmSearch::ClearHits() {
    // Clearing can change the selection and so call m_pLsbResClick. With that blocked the fields
    // keep their texts, and callers that want them empty call ClearFields too.
    const QSignalBlocker block(m_pLsbRes);
    m_pLsbRes->clear();
}

void TFrmSearch::ClearFields() {
    m_pTxtNativeLng->clear();
    m_pTxtEduLng->clear();
    m_pSttTheme2->clear();
}

// ---- handlers ----

void TFrmSearch::OnChangeSrcLng() {
    const CLngDscMng& lngs = *m_host.GetDscMng().GetLngDscMng();
    // The text is typed in the language being searched, so the field needs a font that has its
    // letters.
    m_pTxtSearch->setFont(
        dlgparts::ScreenFont(m_pIRdbNatLng->isChecked() ? &lngs.GetNative() : lngs.GetCurrentLng()));
    // The same text in the other language is a new search. Without this, Enter would be ignored
    // until the user edited the text.
    m_pTxtSearch->setModified(true);
}

void TFrmSearch::m_pIChbWholeWordCheck() {
    m_pTxtSearch->setModified(true);
}

void TFrmSearch::m_pTxtSearchChange() {
    m_pBtnExSearch->setEnabled(!m_pTxtSearch->text().isEmpty());
}

void TFrmSearch::m_pTxtSearchKeyDown(int key) {
    // Enter searches, whether or not the Search button is enabled.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) m_pBtnExSearchClick();
}

void TFrmSearch::m_pBtnExSearchClick() {
    // The same search does not run twice in a row.
    if (!m_pTxtSearch->isModified()) return;
    const bool native = m_pIRdbNatLng->isChecked();
    // The texts are kept in their language's code page: a letter it lacks
    // can be found nowhere, and the user is told so rather than shown no hit.
    std::string text;
    // A zero character is refused as well, because Find receives a C string and would stop at it:
    // "ab", zero, "cd" would be searched for as "ab".
    if (!lexorin::Encode(m_pTxtSearch->text(), native ? NativeCharset() : LearnedCharset(), text) ||
        text.find('\0') != std::string::npos) {
        m_host.MsgBox(dlgparts::UiTextBytes(TXT_TEXT_UNFIT).c_str(), MB_OK);
        // The flag is still set at this point, so another Enter repeats the message instead of
        // doing nothing.
        return;
    }
    // Cleared before the result is known, so a search that fails or finds nothing also counts as
    // done until the text or a setting changes.
    m_pTxtSearch->setModified(false);
    dlgparts::CWaitCursor wait(m_host);
    ClearHits();

    CEduItemsDscMng& items = *m_host.GetDscMng().GetEduItemsDscMng();
    const int rc = items.Find(text.c_str(), m_pIChbWholeWord->isChecked(), native);
    // 1 is a complete search and 103 one that stopped at the hit limit. Both leave hits to show,
    // so 103 goes on and is reported at the end.
    if (rc != 1 && rc != 103) {
        // The list stays empty, and so do the fields it would fill.
        ClearFields();
        // The normal cursor comes back before a message box opens; waiting for the end of the
        // scope would keep the wait cursor while the user has to answer.
        wait.Restore();
        m_host.ShowError(ERR_HDR_CONTENT, rc);
        return;
    }
    const std::uint32_t n = items.GetFindCount();
    if (n == 0) {
        ClearFields();
        wait.Restore();
        m_host.MsgBox(dlgparts::UiTextBytes(TXT_NO_HIT).c_str(), MB_OK);
        return;
    }
    {
        const QSignalBlocker block(m_pLsbRes);
        // Labels count from 1 while rows and hits count from 0: label "01" is row 0 and hit 0. Two
        // digits are the minimum width, so a hundredth hit reads "100".
        for (std::uint32_t i = 1; i <= n; ++i) m_pLsbRes->addItem(QString::asprintf("%02u", i));
        // Selected with signals blocked, so the fields are filled once, by the direct call below.
        m_pLsbRes->setCurrentRow(0);
    }
    m_pLsbResClick();
    wait.Restore();
    // Comes last, so the first hit is already visible behind the message.
    if (rc == 103) m_host.MsgBox(dlgparts::UiTextBytes(TXT_HIT_LIMIT).c_str(), MB_OK);
}

void TFrmSearch::m_pLsbResClick() {
    const int row = m_pLsbRes->currentRow();
    // A list can have a current row that is not selected, so both are checked. The row test comes
    // first because item(-1) is null.
    if (row < 0 || !m_pLsbRes->item(row)->isSelected()) return;
    CAppDscMng& model = m_host.GetDscMng();
    const CEduItemsDscMng::CFindItem* hit =
        model.GetEduItemsDscMng()->GetFindItem(static_cast<std::uint32_t>(row));
    if (!hit) return;
    m_pTxtNativeLng->setText(lexorin::Decode(hit->m_nativeText.GetText(), NativeCharset()));
    m_pTxtEduLng->setText(lexorin::Decode(hit->m_learnedText.GetText(), LearnedCharset()));
    // Setting a text leaves the cursor at its end, which would scroll a long text so that its
    // beginning is hidden.
    m_pTxtNativeLng->setCursorPosition(0);
    m_pTxtEduLng->setCursorPosition(0);
    // The theme by its id: themes made or deleted since the search have moved
    // the others, and a theme that is gone names none.
    CThemeDscMng& themes = *model.GetThemeDscMng();
    const std::int32_t index = themes.IndexOfId(hit->m_themeId);
    const CThemeDsc* theme =
        index < 0 ? nullptr : themes.GetAtOfType(static_cast<std::uint32_t>(index), CThemeDscMng::kTypeAll);
    // A missing theme empties the field, so the name of the previous hit does not stay beside this
    // one.
    m_pSttTheme2->setText(theme ? dlgparts::NativeThemeName(m_host, *theme) : QString());
}

void TFrmSearch::m_pIBtnPlayClick() {
    const int row = m_pLsbRes->currentRow();
    // The same test as for showing a hit: without a selected row the button does nothing.
    if (row >= 0 && m_pLsbRes->item(row)->isSelected()) PlayItemSnd(row);
}

void TFrmSearch::PlayItemSnd(std::int32_t index) {
    CWorkspaceAudio& audio = m_host.GetAudio();
    // A click during playback is ignored; it neither restarts the sound nor queues another. The
    // state is a set of bits, hence the mask.
    if (audio.GetState() & CWorkspaceAudio::STATE_PLAYING) return;
    CAppDscMng& model = m_host.GetDscMng();
    const CEduItemsDscMng::CFindItem* hit =
        model.GetEduItemsDscMng()->GetFindItem(static_cast<std::uint32_t>(index));
    if (!hit) return;
    CThemeDscMng& themes = *model.GetThemeDscMng();
    const std::int32_t themeIndex = themes.IndexOfId(hit->m_themeId);
    // The sound's path is built from the theme, so a hit whose theme has since been deleted cannot
    // be played, though its texts can still be shown.
    if (themeIndex < 0) return;
    const CThemeDsc* theme =
        themes.GetAtOfType(static_cast<std::uint32_t>(themeIndex), CThemeDscMng::kTypeAll);
    if (!theme) return;
    const std::uint32_t themeId = theme->GetId();
    const std::int32_t lngId = theme->GetLngId(1);
    // A name's sound is the theme's own; an item of a user-created theme has
    // no pronunciation but the user's recording.
    const std::string path = hit->m_kind < 0
                                 ? treepaths::ThemeSoundPath(themeId, lngId, 0)
                                 : treepaths::ItemSoundPath(themeId, lngId, ThemeTypeOfId(themeId) == 2,
                                                            hit->m_kind, hit->m_itemId);
    audio.Play(path.c_str());
}

void TFrmSearch::m_pBtnExCancelClick() {
    done(kCancel);
}

// Overridden so that the focus returns to the search field however done is reached, before the
// base class ends the dialog.
void TFrmSearch::done(int result) {
    m_pTxtSearch->setFocus();
    TDialogBase::done(result);
}

void TFrmSearch::showEvent(QShowEvent* e) {
    TDialogBase::showEvent(e);
    activateWindow();
    // Set after the base class has handled the event and the window is active, so the user can
    // type a search at once each time the dialog appears.
    m_pTxtSearch->setFocus();
}

void TFrmSearch::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
