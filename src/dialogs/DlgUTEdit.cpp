/*
 * Edits one theme through a CUTEditSession: two name fields, a list of sentence pairs shown by
 * their native text, and two fields for the selected pair. The list mirrors the session row for
 * row, so a row number serves as the session's index and both must change together. InitLayout has
 * to run before Load, as it sets the character set the learned texts are decoded with. Add, Delete
 * and Change work on the session at once, and the first two end in m_pLsbUTItemsClick, which
 * refills the fields and sets the buttons. The names are handed to the session only when OK saves.
 */
#include "dialogs/DlgUTEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "content/UTEditSession.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "platform/CodePage.h"
#include "platform/Fonts.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

constexpr int kMargin = dlgparts::kMargin;
constexpr int kInner = 24;
constexpr int kPanelWidth = TFrmUTEdit::kClientWidth - 2 * kMargin;
// The item bands stand right of the list, the list takes what is left.
constexpr int kItemBandLeft = TFrmUTEdit::kClientWidth - kInner - TFrmUTEdit::kBandWidth;
// 505 - 24 - 249 puts the item bands at 232, which leaves the list 232 - 16 - 24 = 192 pixels.
constexpr int kListWidth = kItemBandLeft - 16 - kInner;
// An edit starts this far into its band and ends as far past it.
constexpr int kEditIndent = 8;
constexpr int kButtonWidth = dlgparts::kButtonWidth;
constexpr int kSetHeight = 25;

// "<language name>:" as the label bands show it.
QString LabelOf(const CLngDsc* lng) {
    // Without a language the label is just the colon.
    return UiString(lng ? lng->GetName() : "") + QLatin1Char(':');
}

}  // namespace

// Each shape is created ahead of the controls it surrounds, since Qt stacks later siblings on top.
// Only what depends on the native language is set up here; the learned side waits for InitLayout.
TFrmUTEdit::TFrmUTEdit(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpUTName(new dlgparts::TShape(this)),
      m_pSttUTName(new dlgparts::TTitleBand(this)),
      m_pSttUTName1(new dlgparts::TLabelBand(this)),
      m_pTxtUTName1(new QLineEdit(this)),
      m_pSttUTName2(new dlgparts::TLabelBand(this)),
      m_pTxtUTName2(new QLineEdit(this)),
      m_pShpUTItems(new dlgparts::TShape(this)),
      m_pSttUTItems(new dlgparts::TTitleBand(this)),
      m_pLsbUTItems(new QListWidget(this)),
      m_pSttUTItem1(new dlgparts::TLabelBand(this)),
      m_pTxtUTItem1(new QLineEdit(this)),
      m_pSttUTItem2(new dlgparts::TLabelBand(this)),
      m_pTxtUTItem2(new QLineEdit(this)),
      m_pBtnExAdd(new TButtonEx(this)),
      m_pBtnExDel(new TButtonEx(this)),
      m_pBtnExSet(new TButtonEx(this)),
      m_pBtnExOk(new TButtonEx(this)),
      m_pBtnExCancel(new TButtonEx(this)),
      m_pSession(std::make_unique<CUTEditSession>(*host.GetDscMng().GetEduItemsDscMng())) {
    setObjectName(QStringLiteral("TFrmUTEdit"));
    const std::pair<QWidget*, const char*> names[] = {
        {m_pShpUTName, "m_pShpUTName"},   {m_pSttUTName, "m_pSttUTName"},
        {m_pSttUTName1, "m_pSttUTName1"}, {m_pTxtUTName1, "m_pTxtUTName1"},
        {m_pSttUTName2, "m_pSttUTName2"}, {m_pTxtUTName2, "m_pTxtUTName2"},
        {m_pShpUTItems, "m_pShpUTItems"}, {m_pSttUTItems, "m_pSttUTItems"},
        {m_pLsbUTItems, "m_pLsbUTItems"}, {m_pSttUTItem1, "m_pSttUTItem1"},
        {m_pTxtUTItem1, "m_pTxtUTItem1"}, {m_pSttUTItem2, "m_pSttUTItem2"},
        {m_pTxtUTItem2, "m_pTxtUTItem2"}, {m_pBtnExAdd, "m_pBtnExAdd"},
        {m_pBtnExDel, "m_pBtnExDel"},     {m_pBtnExSet, "m_pBtnExSet"},
        {m_pBtnExOk, "m_pBtnExOk"},       {m_pBtnExCancel, "m_pBtnExCancel"}};
    for (const auto& [w, name] : names) w->setObjectName(QLatin1String(name));
    SetEscapeResult(kCancel);

    const QFont heading = m_host.GetUiFont(1);
    m_pSttUTName->setFont(heading);
    m_pSttUTItems->setFont(heading);
    m_pSttUTName->setText(UiText(TXT_NAMES));
    m_pSttUTItems->setText(UiText(TXT_ITEMS));
    m_pBtnExAdd->setText(UiText(TXT_ADD));
    m_pBtnExDel->setText(UiText(TXT_DELETE));
    m_pBtnExSet->setText(UiText(TXT_SET));
    m_pBtnExOk->setText(UiText(txt::kOk));
    m_pBtnExCancel->setText(UiText(txt::kCancel));
    for (TButtonEx* b : {m_pBtnExAdd, m_pBtnExDel, m_pBtnExSet, m_pBtnExOk, m_pBtnExCancel})
        b->SetDialogColors();

    // The native side: its labels, its code page and its font.
    CLngDsc& native = host.GetDscMng().GetLngDscMng()->GetNative();
    // Kept for the dialog's life: the native texts are limited, encoded and decoded with this one
    // value, so that what is read back is what was stored.
    m_nativeCharset = native.GetFont(0).GetCharset();
    m_pSttUTName1->setText(LabelOf(&native));
    m_pSttUTItem1->setText(LabelOf(&native));
    dlgparts::LimitToCodePage(m_pTxtUTName1, m_nativeCharset, CUTEditSession::kNameMaxBytes);
    dlgparts::LimitToCodePage(m_pTxtUTItem1, m_nativeCharset, CUTEditSession::kTextMaxBytes);

    m_pLsbUTItems->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pLsbUTItems->setUniformItemSizes(true);
    // itemClicked also comes for a row already selected, and then puts the stored pair back over
    // text typed but not applied; the selection signal covers the keyboard. A click that moves the
    // selection may run the handler twice, which does no harm because it only reads the session
    // again.
    connect(m_pLsbUTItems, &QListWidget::itemClicked, this, [this] { m_pLsbUTItemsClick(); });
    connect(m_pLsbUTItems, &QListWidget::itemSelectionChanged, this, &TFrmUTEdit::m_pLsbUTItemsClick);
    // textChanged is sent for setText as well as for typing, so Load also passes through
    // OnUTNameChange and has to clear the flag afterwards.
    for (QLineEdit* e : {m_pTxtUTName1, m_pTxtUTName2})
        connect(e, &QLineEdit::textChanged, this, [this] { OnUTNameChange(); });
    for (QLineEdit* e : {m_pTxtUTItem1, m_pTxtUTItem2}) {
        connect(e, &QLineEdit::textChanged, this, [this] { OnUTItemChange(); });
        // Lets eventFilter see Enter before the field does.
        e->installEventFilter(this);
    }
    connect(m_pBtnExAdd, &TButtonEx::clicked, this, &TFrmUTEdit::m_pBtnExAddClick);
    connect(m_pBtnExDel, &TButtonEx::clicked, this, &TFrmUTEdit::m_pBtnExDelClick);
    connect(m_pBtnExSet, &TButtonEx::clicked, this, &TFrmUTEdit::m_pBtnExSetClick);
    connect(m_pBtnExOk, &TButtonEx::clicked, this, &TFrmUTEdit::m_pBtnExOkClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmUTEdit::m_pBtnExCancelClick);
}

// Defined here because deleting m_pSession needs the complete CUTEditSession, which the header
// only declares.
TFrmUTEdit::~TFrmUTEdit() = default;

void TFrmUTEdit::InitLayout() {
    CLngDscMng& lngs = *m_host.GetDscMng().GetLngDscMng();
    const CLngDsc* learned = lngs.GetCurrentLng();
    // Falls back to 0 when no language is being learned. It must be set before the limits below,
    // which take it as an argument.
    m_learnedCharset = learned ? learned->GetFont(0).GetCharset() : 0;
    m_pSttUTName2->setText(LabelOf(learned));
    m_pSttUTItem2->setText(LabelOf(learned));
    dlgparts::LimitToCodePage(m_pTxtUTName2, m_learnedCharset, CUTEditSession::kNameMaxBytes);
    dlgparts::LimitToCodePage(m_pTxtUTItem2, m_learnedCharset, CUTEditSession::kTextMaxBytes);
    const QFont nativeFont = dlgparts::ScreenFont(&lngs.GetNative(), font());
    const QFont learnedFont = dlgparts::ScreenFont(learned, font());
    // Fonts come before any geometry: the height of an edit is its size hint, which depends on the
    // font.
    m_pTxtUTName1->setFont(nativeFont);
    m_pTxtUTItem1->setFont(nativeFont);
    m_pTxtUTName2->setFont(learnedFont);
    m_pTxtUTItem2->setFont(learnedFont);

    const int h = QFontMetrics(font()).height();
    const int titleHeight = m_pSttUTName->BandHeight();
    // A band holds its label above the edit that sits on its lower third.
    const auto band = [](dlgparts::TLabelBand* label, QLineEdit* edit, int left, int top) {
        // The label is placed first, as its FieldTop is then used as the edit's y in the dialog.
        label->setGeometry(left, top, kBandWidth, label->BandHeight());
        edit->setGeometry(left + kEditIndent, label->FieldTop(), kBandWidth, edit->sizeHint().height());
    };

    m_pSttUTName->setGeometry(kMargin, kMargin, kPanelWidth, titleHeight);
    band(m_pSttUTName1, m_pTxtUTName1, kInner, m_pSttUTName->y() + titleHeight + 16);
    // QRect's bottom is the last row inside, so + 1 gives the first free one: an edit at 50 with
    // height 20 has bottom 69, and the next band starts at 70 + 6 = 76.
    band(m_pSttUTName2, m_pTxtUTName2, kInner, m_pTxtUTName1->geometry().bottom() + 1 + 6);
    const int namesBottom = m_pTxtUTName2->geometry().bottom() + 1 + 16;
    m_pShpUTName->setGeometry(kMargin, kMargin, kPanelWidth, namesBottom - kMargin);

    const int itemsTop = namesBottom + 16;
    m_pSttUTItems->setGeometry(kMargin, itemsTop, kPanelWidth, titleHeight);
    const int listTop = itemsTop + titleHeight + 16;
    band(m_pSttUTItem1, m_pTxtUTItem1, kItemBandLeft, listTop);
    band(m_pSttUTItem2, m_pTxtUTItem2, kItemBandLeft, m_pTxtUTItem1->geometry().bottom() + 1 + 6);
    const int buttonLeft = kItemBandLeft + kEditIndent;
    m_pBtnExAdd->setGeometry(buttonLeft, m_pTxtUTItem2->geometry().bottom() + 1 + 8, kButtonWidth, h + 8);
    m_pBtnExDel->setGeometry(buttonLeft, m_pBtnExAdd->geometry().bottom() + 1 + 8, kButtonWidth, h + 8);
    m_pBtnExSet->setGeometry(buttonLeft, m_pBtnExDel->geometry().bottom() + 1 + 8, kButtonWidth, kSetHeight);
    // The column of fields and buttons sets the height, and the list is stretched to end level
    // with the Change button.
    const int listBottom = m_pBtnExSet->geometry().bottom() + 1;
    m_pLsbUTItems->setGeometry(kInner, listTop, kListWidth, listBottom - listTop);
    const int itemsBottom = listBottom + 16;
    m_pShpUTItems->setGeometry(kMargin, itemsTop, kPanelWidth, itemsBottom - itemsTop);

    const int okTop = itemsBottom + 8;
    // The two buttons stand 8 apart around the middle: 505 / 2 is 252, so OK ends at 248 and
    // Cancel starts at 256.
    m_pBtnExOk->setGeometry(kClientWidth / 2 - 4 - kButtonWidth, okTop, kButtonWidth, h + 8);
    m_pBtnExCancel->setGeometry(kClientWidth / 2 + 4, okTop, kButtonWidth, h + 8);
    setFixedSize(kClientWidth, okTop + h + 8 + 8);
    CentreOnOwner();
}

QString TFrmUTEdit::NativeString(const char* bytes) const {
    return lexorin::Decode(bytes, m_nativeCharset);
}

QString TFrmUTEdit::LearnedString(const char* bytes) const {
    return lexorin::Decode(bytes, m_learnedCharset);
}

int TFrmUTEdit::Load(std::uint32_t index) {
    const int result = m_pSession->Load(index);
    // On failure no control has been touched yet, so the fields and the list still show the theme
    // loaded before.
    if (result != 1) return result;
    const CThemeDsc* theme = m_pSession->GetTheme();
    m_pTxtUTName1->setText(NativeString(theme->GetName(0)));
    m_pTxtUTName2->setText(LearnedString(theme->GetName(1)));
    {
        // Keeps the click handler from running while the list is only partly filled.
        const QSignalBlocker block(m_pLsbUTItems);
        m_pLsbUTItems->clear();
        for (std::uint32_t i = 0; i < m_pSession->GetCount(); ++i)
            m_pLsbUTItems->addItem(NativeString(m_pSession->GetNativeText(i)));
    }
    // The first pair is selected, or none in an empty theme. SelectRow sends no signal, hence the
    // direct call of the handler after it.
    SelectRow(m_pLsbUTItems->count() > 0 ? 0 : -1);
    m_pLsbUTItemsClick();
    // Filling the names counts as no change.
    m_pSession->ClearFlags();
    return 1;
}

std::uint32_t TFrmUTEdit::GetFlags() const {
    return m_pSession->GetFlags();
}

bool TFrmUTEdit::IsUnique(std::int32_t skip) const {
    std::string native, learned;
    // A text its page cannot hold is in no pair.
    if (!lexorin::Encode(m_pTxtUTItem1->text(), m_nativeCharset, native) ||
        !lexorin::Encode(m_pTxtUTItem2->text(), m_learnedCharset, learned))
        return true;
    return m_pSession->IsUnique(native.c_str(), learned.c_str(), skip);
}

bool TFrmUTEdit::FieldTexts(std::string& native, std::string& learned) {
    // Encoding comes first because validity is judged on the bytes, not on the characters. The
    // chain stops at the first failure, so after false the two strings may be half filled and must
    // not be used.
    const bool ok = lexorin::Encode(m_pTxtUTItem1->text(), m_nativeCharset, native) &&
                    lexorin::Encode(m_pTxtUTItem2->text(), m_learnedCharset, learned) &&
                    CUTEditSession::IsValidText(native) && CUTEditSession::IsValidText(learned);
    if (!ok) m_host.MsgBox(dlgparts::UiTextBytes(TXT_UNFIT).c_str(), MB_OK);
    return ok;
}

// Asks for the selection, not the current row, since a list can have a current item that is not
// selected. -1 means none.
int TFrmUTEdit::GetSelectedRow() const {
    const QList<QListWidgetItem*> selected = m_pLsbUTItems->selectedItems();
    return selected.isEmpty() ? -1 : m_pLsbUTItems->row(selected.first());
}

// Any row outside the list, such as -1, clears both the selection and the current item. Signals
// are held back, so callers run m_pLsbUTItemsClick themselves once list and session agree.
void TFrmUTEdit::SelectRow(int row) {
    const QSignalBlocker block(m_pLsbUTItems);
    if (row < 0 || row >= m_pLsbUTItems->count()) {
        m_pLsbUTItems->clearSelection();
        m_pLsbUTItems->setCurrentItem(nullptr);
        return;
    }
    m_pLsbUTItems->setCurrentRow(row);
    m_pLsbUTItems->scrollToItem(m_pLsbUTItems->item(row));
}

// ---- handlers ----

void TFrmUTEdit::OnUTNameChange() {
    m_pBtnExOk->setEnabled(!m_pTxtUTName1->text().isEmpty() && !m_pTxtUTName2->text().isEmpty());
    // Set by every edit and not taken back when the old name is typed again; OK then saves all the
    // same.
    m_pSession->AddFlags(CUTEditSession::FLAG_NAMES);
}

void TFrmUTEdit::m_pLsbUTItemsClick() {
    const int row = GetSelectedRow();
    {
        // Without the blocks OnUTItemChange would run between the two fields, with one text of the
        // new pair and one of the old. It is called once at the end instead.
        const QSignalBlocker block1(m_pTxtUTItem1);
        const QSignalBlocker block2(m_pTxtUTItem2);
        if (row >= 0) {
            m_pTxtUTItem1->setText(NativeString(m_pSession->GetNativeText(static_cast<std::uint32_t>(row))));
            m_pTxtUTItem2->setText(
                LearnedString(m_pSession->GetLearnedText(static_cast<std::uint32_t>(row))));
        } else {
            m_pTxtUTItem1->clear();
            m_pTxtUTItem2->clear();
        }
    }
    m_pBtnExDel->setEnabled(row >= 0);
    OnUTItemChange();
}

void TFrmUTEdit::OnUTItemChange() {
    const bool filled = !m_pTxtUTItem1->text().isEmpty() && !m_pTxtUTItem2->text().isEmpty();
    // Only Add is bound by the limit: with the session full, Change stays available because it
    // replaces a pair.
    m_pBtnExAdd->setEnabled(filled && m_pSession->GetCount() < CUTEditSession::kMaxPairs);
    m_pBtnExSet->setEnabled(filled && GetSelectedRow() >= 0);
}

void TFrmUTEdit::OnUTItemKeyDown(int key) {
    // Enter replaces the selected pair's texts; it never adds one.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_pBtnExSet->isEnabled()) m_pBtnExSetClick();
}

bool TFrmUTEdit::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == m_pTxtUTItem1 || watched == m_pTxtUTItem2) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnUTItemKeyDown(key);
            // Enter is swallowed even when Change is disabled, so that it does not go on to the
            // dialog's own handling of the key.
            return true;
        }
    }
    return TDialogBase::eventFilter(watched, e);
}

void TFrmUTEdit::m_pBtnExAddClick() {
    // The handler can also be called directly, so the button's state, which stands for filled
    // fields and room for a pair, is checked here too.
    if (!m_pBtnExAdd->isEnabled()) return;
    std::string native, learned;
    if (!FieldTexts(native, learned)) return;
    // -1 skips no pair: the new one is compared with all that are there.
    if (!m_pSession->IsUnique(native.c_str(), learned.c_str(), -1)) {
        m_host.MsgBox(dlgparts::UiTextBytes(TXT_PAIR_EXISTS).c_str(), MB_OK);
        return;
    }
    const std::int32_t at = m_pSession->Add(native.c_str(), learned.c_str());
    // When the session refuses the pair the list is left alone, so the two stay in step.
    if (at < 0) return;
    {
        const QSignalBlocker block(m_pLsbUTItems);
        // The list appends, so its rows match the session's as long as the new pair is the last
        // one there too. The text is decoded from the stored bytes, not copied from the field.
        m_pLsbUTItems->addItem(NativeString(native.c_str()));
    }
    SelectRow(at);
    m_pLsbUTItemsClick();
}

void TFrmUTEdit::m_pBtnExDelClick() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    m_pSession->Remove(static_cast<std::uint32_t>(row));
    {
        // Taking out the selected item moves the selection; the handler must wait until the new
        // row is chosen below.
        const QSignalBlocker block(m_pLsbUTItems);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete m_pLsbUTItems->takeItem(row);
    }
    const int count = m_pLsbUTItems->count();
    // The pair that moves up is selected, or the new last one: deleting row 1 of 5 selects row 1
    // again, deleting row 4 gives min(4, 3) = 3. An empty list selects nothing.
    SelectRow(count == 0 ? -1 : std::min(row, count - 1));
    m_pLsbUTItemsClick();
}

void TFrmUTEdit::m_pBtnExSetClick() {
    const int row = GetSelectedRow();
    if (row < 0 || !m_pBtnExSet->isEnabled()) return;
    std::string native, learned;
    if (!FieldTexts(native, learned)) return;
    // The row itself is skipped, or a pair set again with its texts unchanged would be reported as
    // its own duplicate.
    if (!m_pSession->IsUnique(native.c_str(), learned.c_str(), row)) {
        m_host.MsgBox(dlgparts::UiTextBytes(TXT_PAIR_EXISTS).c_str(), MB_OK);
        return;
    }
    if (m_pSession->Set(static_cast<std::uint32_t>(row), native.c_str(), learned.c_str()) != 1) return;
    // The list shows only the native text, so a change to the learned one alone is not visible
    // there. The selection and the fields already hold the new pair.
    m_pLsbUTItems->item(row)->setText(NativeString(native.c_str()));
}

void TFrmUTEdit::m_pBtnExOkClick() {
    if (!m_pBtnExOk->isEnabled()) return;
    // With nothing changed OK closes without saving. Text typed into the pair fields but not put
    // in with Add or Change sets no flag and is not part of a save.
    if (m_pSession->GetFlags() == 0) {
        done(1);
        return;
    }
    std::string nativeName, learnedName;
    // Stays at this value when a name cannot be encoded, so that case gets the same message as a
    // refusal by Save, which is then not called.
    int result = CUTEditSession::SAVE_UNFIT;
    if (lexorin::Encode(m_pTxtUTName1->text(), m_nativeCharset, nativeName) &&
        lexorin::Encode(m_pTxtUTName2->text(), m_learnedCharset, learnedName))
        result = m_pSession->Save(nativeName, learnedName);
    if (result == CUTEditSession::SAVE_OK) {
        done(1);
        return;
    }
    // Nothing was written; the editor stays open with every change, to be
    // mended, saved again or dropped with Cancel.
    m_host.MsgBox(
        dlgparts::UiTextBytes(result == CUTEditSession::SAVE_UNFIT ? TXT_UNFIT : TXT_NOT_SAVED).c_str(),
        MB_OK);
}

void TFrmUTEdit::m_pBtnExCancelClick() {
    // Nothing needs undoing here: the changes are held in the session, and only OK calls its Save.
    done(kCancel);
}

void TFrmUTEdit::showEvent(QShowEvent* e) {
    TDialogBase::showEvent(e);
    activateWindow();
}

void TFrmUTEdit::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
