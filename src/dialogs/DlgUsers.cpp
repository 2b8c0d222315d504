/*
 * Manages the list of users: choosing the current one, adding, renaming and deleting, and opening
 * a user's results. A list row is also the user's index in m_users, so both must change together
 * and in the same order. Adding, renaming and deleting take effect in m_users at once; only the
 * choice of the current user waits for OK. Programmatic changes to the controls are made with
 * signals blocked, after which the code brings the buttons up to date itself.
 */
#include "dialogs/DlgUsers.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "base/AppCfg.h"
#include "content/AppDscMng.h"
#include "content/UserDsc.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "dialogs/DlgUserRes.h"
#include "platform/CodePage.h"
#include "workspace/Pane.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

// The dialog's frame and controls, horizontally, as designed.
constexpr int kMargin = 8;
constexpr int kInner = 16;  // the list's left edge
constexpr int kListWidth = TFrmUsers::kClientWidth - 2 * kInner;
constexpr int kListRows = 10;         // rows the list shows
constexpr int kSignButtonWidth = 32;  // + and -
constexpr int kSignGap = 6;
constexpr int kButtonWidth = 113;  // Results, OK, Cancel
// Shares what the three buttons leave between the two gaps. A client width of 375 would give (375
// - 16 - 339) / 2 = 10; an odd remainder leaves one pixel at the right.
constexpr int kButtonGap = (TFrmUsers::kClientWidth - 2 * kMargin - 3 * kButtonWidth) / 2;

}  // namespace

TFrmUsers::TFrmUsers(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttLbl1(new dlgparts::TTitleBand(this)),
      m_pLsbUsers(new QListWidget(this)),
      m_pSttLbl2(new dlgparts::TTitleBand(this)),
      m_pTxtUser(new QLineEdit(this)),
      m_pBtnExAdd(new TButtonEx(this)),
      m_pBtnExDel(new TButtonEx(this)),
      m_pBtnExRes(new TButtonEx(this)),
      m_pBtnExOk(new TButtonEx(this)),
      m_pBtnExCancel(new TButtonEx(this)),
      m_users(*host.GetDscMng().GetUserDscMng()) {
    setObjectName(QStringLiteral("TFrmUsers"));
    m_pShpFrame->setObjectName(QStringLiteral("m_pShpFrame"));
    m_pSttLbl1->setObjectName(QStringLiteral("m_pSttLbl1"));
    m_pLsbUsers->setObjectName(QStringLiteral("m_pLsbUsers"));
    m_pSttLbl2->setObjectName(QStringLiteral("m_pSttLbl2"));
    m_pTxtUser->setObjectName(QStringLiteral("m_pTxtUser"));
    m_pBtnExAdd->setObjectName(QStringLiteral("m_pBtnExAdd"));
    m_pBtnExDel->setObjectName(QStringLiteral("m_pBtnExDel"));
    m_pBtnExRes->setObjectName(QStringLiteral("m_pBtnExRes"));
    m_pBtnExOk->setObjectName(QStringLiteral("m_pBtnExOk"));
    m_pBtnExCancel->setObjectName(QStringLiteral("m_pBtnExCancel"));

    // Escape and the window manager's close leave as Cancel does.
    SetEscapeResult(kCancel);

    m_pLsbUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pLsbUsers->setUniformItemSizes(true);
    // The rule of a click runs also on a click on the row already selected,
    // which changes no selection: it puts back the row's name.
    connect(m_pLsbUsers, &QListWidget::itemClicked, this, [this] { m_pLsbUsersClick(); });
    // A click on another row sets off both this signal and itemClicked, so the handler may run
    // twice and must give the same result each time.
    connect(m_pLsbUsers, &QListWidget::itemSelectionChanged, this, &TFrmUsers::m_pLsbUsersClick);
    connect(m_pLsbUsers, &QListWidget::itemDoubleClicked, this, [this] { m_pLsbUsersDblClick(); });
    connect(m_pTxtUser, &QLineEdit::textChanged, this, [this] { m_pTxtUserChange(); });
    // QLineEdit sends this signal for Return and for Enter, so one key code stands for both.
    connect(m_pTxtUser, &QLineEdit::returnPressed, this, [this] { m_pTxtUserKeyDown(Qt::Key_Return); });
    for (TButtonEx* b : {m_pBtnExAdd, m_pBtnExDel, m_pBtnExRes, m_pBtnExOk, m_pBtnExCancel})
        b->SetDialogColors();
    connect(m_pBtnExAdd, &TButtonEx::clicked, this, &TFrmUsers::m_pBtnExAddClick);
    connect(m_pBtnExDel, &TButtonEx::clicked, this, &TFrmUsers::m_pBtnExDelClick);
    connect(m_pBtnExRes, &TButtonEx::clicked, this, &TFrmUsers::m_pBtnExResClick);
    connect(m_pBtnExOk, &TButtonEx::clicked, this, &TFrmUsers::m_pBtnExOkClick);
    connect(m_pBtnExCancel, &TButtonEx::clicked, this, &TFrmUsers::m_pBtnExCancelClick);

    // Comes last, since it fills the list and sets the button states through the handlers.
    FormCreate();
}

TFrmUsers::~TFrmUsers() = default;

void TFrmUsers::FormCreate() {
    m_pSttLbl1->setText(UiText(TXT_USERS));
    m_pSttLbl2->setText(UiText(TXT_NAME));
    m_pBtnExAdd->setText(QStringLiteral("+"));
    m_pBtnExDel->setText(QStringLiteral("-"));
    m_pBtnExRes->setText(UiText(TXT_RESULTS));
    m_pBtnExOk->setText(UiText(txt::kOk));
    m_pBtnExCancel->setText(UiText(txt::kCancel));
    // Set before FillList() puts the first name into the field, because QLineEdit also cuts text
    // set by code to this length.
    m_pTxtUser->setMaxLength(kNameMax);
    Layout();
    FillList();
    // Without users there is nothing to select, so typing a name is the first possible step.
    if (m_pLsbUsers->count() == 0) m_pTxtUser->setFocus();
    CentreOnOwner();
}

// Places the controls from top to bottom, each from the edge of the one above, and ends by fixing
// the window size. Changing one height therefore moves everything below it.
void TFrmUsers::Layout() {
    const int h = QFontMetrics(font()).height();
    const QFont heading = m_host.GetUiFont(1);
    m_pSttLbl1->setFont(heading);
    m_pSttLbl2->setFont(heading);
    // A band keeps the height of its text in the heading font, and takes the
    // list's width.
    const int bandHeight = m_pSttLbl1->BandHeight();

    m_pSttLbl1->setGeometry(kInner, kInner, kListWidth, bandHeight);
    // The list overlaps the band's last pixel row.
    const int listTop = m_pSttLbl1->y() + m_pSttLbl1->height() - 1;
    // Each row is allowed the font height plus 2. With a height of 16 and a frame of 1, ten rows
    // need 10 * 18 + 2 = 182 pixels.
    const int listHeight = kListRows * (h + 2) + 2 * m_pLsbUsers->frameWidth();
    m_pLsbUsers->setGeometry(kInner, listTop, kListWidth, listHeight);

    m_pSttLbl2->setGeometry(kInner, listTop + listHeight + 16, kListWidth, bandHeight);
    const int editTop = m_pSttLbl2->y() + m_pSttLbl2->height() + 8;
    const int editHeight = m_pTxtUser->sizeHint().height();
    // The two sign buttons are set from the right edge inwards, and the edit field takes what is
    // left: the list's width less 76, for two buttons of 32 and two gaps of 6.
    const int delLeft = kInner + kListWidth - kSignButtonWidth;
    const int addLeft = delLeft - kSignGap - kSignButtonWidth;
    m_pTxtUser->setGeometry(kInner, editTop, addLeft - kSignGap - kInner, editHeight);
    m_pBtnExAdd->setGeometry(addLeft, editTop, kSignButtonWidth, editHeight);
    m_pBtnExDel->setGeometry(delLeft, editTop, kSignButtonWidth, editHeight);

    const int frameBottom = editTop + editHeight + 16;
    m_pShpFrame->setGeometry(kMargin, kMargin, kClientWidth - 2 * kMargin, frameBottom - kMargin);

    const int buttonTop = frameBottom + 8;
    int x = kMargin;
    for (TButtonEx* b : {m_pBtnExRes, m_pBtnExOk, m_pBtnExCancel}) {
        b->setGeometry(x, buttonTop, kButtonWidth, h + 8);
        x += kButtonWidth + kButtonGap;
    }
    // The last two eights are the rest of the button's height, h + 8, and the space under it.
    setFixedSize(kClientWidth, buttonTop + h + 8 + 8);
}

void TFrmUsers::FillList() {
    {
        // Without this, clearing the list could run the click handler while rows and users do not
        // match.
        const QSignalBlocker block(m_pLsbUsers);
        m_pLsbUsers->clear();
        for (std::uint32_t i = 0; i < m_users.GetCount(); ++i)
            m_pLsbUsers->addItem(UiString(m_users.GetUser(static_cast<std::int32_t>(i))->GetName()));
    }
    // A current index outside the list ends up as no selection, because SelectRow() checks the
    // range.
    SelectRow(m_pLsbUsers->count() > 0 ? m_users.GetCurrent() : -1);
    m_pLsbUsersClick();
}

// Asks for the selected items and not the current row, as Qt can keep a current item that is not
// selected. Returns -1 without a selection.
int TFrmUsers::GetSelectedRow() const {
    const QList<QListWidgetItem*> selected = m_pLsbUsers->selectedItems();
    return selected.isEmpty() ? -1 : m_pLsbUsers->row(selected.first());
}

// Sends no signals from the list, so the caller must set the buttons and the name field
// afterwards, as FillList(), AddUser() and m_pBtnExDelClick() do.
void TFrmUsers::SelectRow(int row) {
    const QSignalBlocker block(m_pLsbUsers);
    if (row < 0 || row >= m_pLsbUsers->count()) {
        m_pLsbUsers->clearSelection();
        m_pLsbUsers->setCurrentItem(nullptr);
        return;
    }
    m_pLsbUsers->setCurrentRow(row);
    m_pLsbUsers->scrollToItem(m_pLsbUsers->item(row));
}

// Expects the bytes made by NameBytes(), since FindByName() compares with the stored names. A name
// already in use brings up a message and false.
bool TFrmUsers::CheckNewName(const char* name) {
    if (m_users.FindByName(name) == -1) return true;
    const std::string text = std::string(name) + " " + dlgparts::UiTextBytes(TXT_NAME_TAKEN);
    m_host.MsgBox(text.c_str(), MB_OK);
    return false;
}

// Checks the length twice, first in characters and then in bytes, because a letter can take more
// than one byte in some code pages. A zero byte is refused since the callers pass the name on as a
// C string, which would end there. On failure a message is shown and out is left empty.
bool TFrmUsers::NameBytes(std::string& out) {
    const QString name = m_pTxtUser->text();
    // The names are kept in the UI texts' code page; a letter it lacks
    // could not be stored, nor told apart from another one.
    const bool fits = name.size() <= kNameMax && lexorin::Encode(name, GetUiCharset(), out) &&
                      out.size() <= static_cast<std::size_t>(CAppCfg::kLastUserMax) &&
                      out.find('\0') == std::string::npos;
    if (!fits) {
        out.clear();
        m_host.MsgBox(dlgparts::UiTextBytes(TXT_NAME_UNFIT).c_str(), MB_OK);
    }
    return fits;
}

// ---- handlers ----

void TFrmUsers::m_pLsbUsersClick() {
    const int row = GetSelectedRow();
    // Without a selection the field keeps its text, so a name being typed, or the one left after
    // the last user is deleted, can still be added.
    if (row >= 0) {
        const QSignalBlocker block(m_pTxtUser);
        m_pTxtUser->setText(m_pLsbUsers->item(row)->text());
    }
    const bool selected = row >= 0;
    m_pBtnExDel->setEnabled(selected);
    m_pBtnExRes->setEnabled(selected);
    m_pBtnExOk->setEnabled(selected);
    // Called directly because the text was set with its signal blocked.
    m_pTxtUserChange();
}

void TFrmUsers::m_pLsbUsersDblClick() {
    m_pBtnExOkClick();
}

void TFrmUsers::m_pTxtUserChange() {
    // A selected row does not matter here: typing over its name and pressing + makes a new user,
    // while Return renames the selected one.
    m_pBtnExAdd->setEnabled(!m_pTxtUser->text().isEmpty() && m_users.GetCount() < CUserDscMng::kMaxUsers);
}

void TFrmUsers::m_pTxtUserKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    if (m_pTxtUser->text().isEmpty()) return;
    const int row = GetSelectedRow();
    if (row < 0) {
        // The button's state already holds the rule for the user limit, so Return adds only when +
        // would.
        if (m_pBtnExAdd->isEnabled()) AddUser();
    } else {
        RenameUser(row);
    }
}

void TFrmUsers::m_pBtnExAddClick() {
    AddUser();
}

void TFrmUsers::AddUser() {
    // Checked again before anything is created, so the limit does not rest on the button state
    // alone.
    if (m_pTxtUser->text().isEmpty() || m_users.GetCount() >= CUserDscMng::kMaxUsers) return;
    std::string name;
    if (!NameBytes(name) || !CheckNewName(name.c_str())) return;
    const std::int32_t index = m_users.Add();
    CUserDsc* user = index < 0 ? nullptr : m_users.GetUser(index);
    // The user is created before he can be named; if the name is refused he is deleted again, so
    // that no unnamed user stays in m_users without a row.
    if (user && !user->SetName(name.c_str())) {
        m_users.Delete(index);
        user = nullptr;
    }
    if (!user) {
        m_host.ShowError(ERR_HDR_CONTENT, 101);
        return;
    }
    // Reads the name back from the user, so the field and the list show what was really stored.
    const QString shown = UiString(user->GetName());
    {
        const QSignalBlocker block(m_pTxtUser);
        m_pTxtUser->setText(shown);
    }
    {
        const QSignalBlocker block(m_pLsbUsers);
        m_pLsbUsers->addItem(shown);
    }
    // Takes the new index as the row just appended, which holds only if Add() puts users at the
    // end.
    SelectRow(index);
    m_pBtnExDel->setEnabled(true);
    m_pBtnExRes->setEnabled(true);
    m_pBtnExOk->setEnabled(true);
    // Reaching the limit with this user has to turn + off.
    m_pTxtUserChange();
}

void TFrmUsers::RenameUser(int row) {
    QListWidgetItem* item = m_pLsbUsers->item(row);
    CUserDsc* user = m_users.GetUser(row);
    // His own name, as the row shows it: nothing to do, even where the
    // code page could not give back the very bytes it was read from.
    if (!item || !user || item->text() == m_pTxtUser->text()) return;
    std::string name;
    if (!NameBytes(name)) return;
    // Another user's name: the rename is silently dropped.
    if (m_users.FindByName(name.c_str()) != -1) return;
    // A refused name leaves the row as it was; otherwise the row shows the name as stored.
    if (!user->SetName(name.c_str())) return;
    item->setText(UiString(user->GetName()));
}

void TFrmUsers::m_pBtnExDelClick() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    if (m_host.MsgBox(dlgparts::UiTextBytes(TXT_DELETE_ASK).c_str(), MB_YESNO) != IDYES) return;
    m_users.Delete(row);
    {
        const QSignalBlocker block(m_pLsbUsers);
        // takeItem() gives up ownership, so the item is deleted here. The rows below move up, in
        // step with the users.
        delete m_pLsbUsers->takeItem(row);
    }
    const int count = m_pLsbUsers->count();
    // Selects the user who moved into the gap, or the new last one: deleting row 2 of three
    // selects row 1. An empty list selects nothing, and the next call then turns off the buttons.
    SelectRow(count == 0 ? -1 : std::min(row, count - 1));
    m_pLsbUsersClick();
}

void TFrmUsers::m_pBtnExResClick() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    ShowUserResults(row);
}

void TFrmUsers::ShowUserResults(int index) {
    // Made on first use and kept, so the chosen result type is still set when another user's
    // results are opened.
    if (!m_pFrmUserRes) m_pFrmUserRes = std::make_unique<TFrmUserRes>(m_host, this);
    m_pFrmUserRes->Fill(index);
    m_pFrmUserRes->exec();
}

void TFrmUsers::m_pBtnExOkClick() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    // Set before done(), so that the pane update there already finds the new user.
    m_users.SetCurrent(row);
    done(1);
}

void TFrmUsers::m_pBtnExCancelClick() {
    // Undoes nothing: users added, renamed or deleted stay so, and only SetCurrent() is left out.
    done(kCancel);
}

void TFrmUsers::done(int result) {
    // Runs for every result, because even a cancelled dialog may have renamed or deleted users.
    dlgparts::UpdateActivePane(m_host, UPD_USER, 0);
    TDialogBase::done(result);
}

void TFrmUsers::showEvent(QShowEvent* e) {
    TDialogBase::showEvent(e);
    // A window without a frame gets the keyboard only when asked to take it.
    activateWindow();
}

void TFrmUsers::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
