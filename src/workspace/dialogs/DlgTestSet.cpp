/*
 * Shows the best results for the theme and lets the user set difficulty and time limit before a
 * test starts. Prepare must succeed before the dialog is opened: it finds the settings record, the
 * ids and the item count, and fills the ranking and the controls from them. Start writes the
 * controls back into that same record, while End leaves the record as it was. BuildRanking and
 * TestTimes do the selecting and reckoning from their arguments, apart from the widgets.
 */
#include "workspace/dialogs/DlgTestSet.h"

#include <QTreeWidget>
#include <algorithm>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "content/EduSettings.h"
#include "content/UserRes.h"
#include "controls/ButtonEx.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgList.h"
#include "controls/ImgRadioButton.h"
#include "workspace/Colors.h"
#include "workspace/MaskEdit.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/EduDialogParts.h"

using namespace edudlg;

namespace {

constexpr int kListX = 8;
constexpr int kListWidth = 480;
constexpr int kListHeight = 121;
constexpr int kFieldWidth = 61;
// The controls' x inside their panel (at 16 and 248 in the dialog).
constexpr int kLeftX = 16 - kListX;
constexpr int kRightX = 248 - kListX;

TImgRadioButton* NewRadio(QWidget* parent, TImgList* images, txt::UiTextId textId, const char* name) {
    TImgRadioButton* b = NewImgRadio(parent, images, textId);
    b->setObjectName(name);
    return b;
}

}  // namespace

// Gives the first three places, plus the current user's own row if he is not among them. A user in
// fourth place makes four rows, numbered 1 to 4; one in second place adds none. The rows carry
// result pointers taken from the ranking, not copies, so they must be used before it is
// invalidated.
std::vector<CRankRow> BuildRanking(const CUserResList& ranking, std::int32_t currentUser) {
    std::vector<CRankRow> rows;
    bool shown = false;
    for (std::uint32_t p = 1; p <= 3; ++p) {
        CUserResEntry e;
        e.position = p;
        // Fewer than three results end the loop early; an empty ranking leaves just the own row
        // added below.
        if (ranking.GetByPosition(e) != 1) break;
        const bool own = e.user == currentUser;
        rows.push_back({e.user, p, e.pResult, own});
        shown = shown || own;
    }
    // The user's row is there even without a result. Position 0 and a null result then mark him as
    // unranked, and AddRankRow shows "?" for them.
    if (!shown) {
        CUserResEntry e;
        e.user = currentUser;
        if (ranking.GetByUser(e) == 1)
            rows.push_back({currentUser, e.position, e.pResult, true});
        else
            rows.push_back({currentUser, 0, nullptr, true});
    }
    return rows;
}

// Works out the times for the two fields. With a default of 10 seconds per item and 30 items, the
// test gets 300 seconds. Own times replace the defaults, but an own test time of 0 counts as not
// set and still gives 300. The own item time is handed on as recorded.
void TestTimes(const CEduSettings& record, std::uint32_t items, bool ownTimes, std::uint32_t& perTest,
               std::uint32_t& perItem) {
    // Multiplied in 64 bits and capped at the 32-bit maximum: 100000 seconds times 50000 items
    // would otherwise wrap to 705032704.
    const std::uint64_t defaultTest =
        std::min<std::uint64_t>(std::uint64_t{record.defaultTimePerItem} * items, 0xFFFFFFFFu);
    if (ownTimes) {
        perTest = record.timePerTest ? record.timePerTest : static_cast<std::uint32_t>(defaultTest);
        perItem = record.timePerItem;
    } else {
        perItem = record.defaultTimePerItem;
        perTest = static_cast<std::uint32_t>(defaultTest);
    }
}

TFrmTestSet::TFrmTestSet(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pILstMain(std::make_unique<TImgList>()),
      m_themes(*host.GetDscMng().GetThemeDscMng()) {
    // The faces must be in the list before InitLayout, which hands the list to the buttons and
    // then reads their sizes for the layout.
    lexorin::AddFaceBitmaps(*m_pILstMain, lexorin::kRadioFacesFirst, lexorin::kFacesLast);
    // Escape gives the same result as End, so the settings stay unchanged.
    SetEscapeResult(2);
    InitLayout();
}

TFrmTestSet::~TFrmTestSet() = default;

void TFrmTestSet::InitLayout() {
    const QFont heading = m_host.GetUiFont(1);
    const int t = QFontMetrics(font()).height();

    m_pSttRes = NewTitleBand(this, UiText(txt::kBestResults), heading);
    // The order of the columns must match the six texts that AddRankRow passes. Their widths add
    // up to 477 of the list's 480.
    m_pLsvRes = NewReportList(this, {{UiText(txt::kPlace), 53, false},
                                     {UiText(txt::kUser), 114, false},
                                     {UiText(txt::kMistakes), 67, true},
                                     {UiText(txt::kSuccess), 84, true},
                                     {UiText(txt::kTime), 60, true},
                                     {UiText(txt::kDifficultyColumn), 99, false}});
    // The selected row marks the current user, so the keyboard is kept from moving it.
    m_pLsvRes->setFocusPolicy(Qt::NoFocus);

    m_pPnlDifficulty = new TGroupPanel(this, lexorin::kPanelColor);
    m_pSttDifficulty = NewTitleBand(m_pPnlDifficulty, UiText(txt::kDifficulty), heading);
    m_pIRdbDiff1 = NewRadio(m_pPnlDifficulty, m_pILstMain.get(), txt::kEasy, "m_pIRdbDiff1");
    m_pIRdbDiff2 = NewRadio(m_pPnlDifficulty, m_pILstMain.get(), txt::kMedium, "m_pIRdbDiff2");
    m_pIRdbDiff3 = NewRadio(m_pPnlDifficulty, m_pILstMain.get(), txt::kHard, "m_pIRdbDiff3");

    m_pPnlTime = new TGroupPanel(this, lexorin::kPanelColor);
    m_pSttTime = NewTitleBand(m_pPnlTime, UiText(txt::kTimeLimit), heading);
    m_pIRdbTPT = NewRadio(m_pPnlTime, m_pILstMain.get(), txt::kTimePerTest, "m_pIRdbTPT");
    m_pMskTxtTPT = NewTimeField(m_pPnlTime);
    m_pIRdbTPI = NewRadio(m_pPnlTime, m_pILstMain.get(), txt::kTimePerItem, "m_pIRdbTPI");
    m_pMskTxtTPI = NewTimeField(m_pPnlTime);
    m_pIRdbNTL = NewRadio(m_pPnlTime, m_pILstMain.get(), txt::kNoTimeLimit, "m_pIRdbNTL");
    m_pIChbUTL = NewImgCheck(m_pPnlTime, m_pILstMain.get(), txt::kUseMyOwnTime);

    m_pBtnExStart = NewButton(this, txt::kStart, 131);
    m_pBtnExEnd = NewButton(this, txt::kEnd, 251);

    // The ranking.
    const int hh = m_pSttRes->height();
    m_pSttRes->setGeometry(kListX, 8, kListWidth, hh);
    // The list starts on the heading's last pixel row, so the two edges coincide.
    m_pLsvRes->setGeometry(kListX, m_pSttRes->geometry().bottom() + 1 - 1, kListWidth, kListHeight);

    // The difficulty, the three buttons side by side and spread evenly.
    const int h = m_pIRdbDiff1->height();
    // From here on, positions of controls inside a panel are relative to that panel, not to the
    // dialog.
    m_pSttDifficulty->setGeometry(0, 0, kListWidth, hh);
    const int buttonsTop = hh + 12;
    const int sum = m_pIRdbDiff1->width() + m_pIRdbDiff2->width() + m_pIRdbDiff3->width();
    // Four equal spaces: one at either side and two between the buttons. The margin is reckoned
    // from what the gaps leave, so rounding falls to the outside. Widths adding up to 301 give
    // gaps of 44, a left margin of 45 and 46 at the right.
    const int gap = (kListWidth - sum) / 4;
    const int margin = (kListWidth - sum - 2 * gap) / 2;
    m_pIRdbDiff1->move(margin, buttonsTop);
    m_pIRdbDiff2->move(m_pIRdbDiff1->geometry().right() + 1 + gap, buttonsTop);
    m_pIRdbDiff3->move(m_pIRdbDiff2->geometry().right() + 1 + gap, buttonsTop);
    m_pPnlDifficulty->setGeometry(kListX, m_pLsvRes->geometry().bottom() + 1 + 16, kListWidth,
                                  buttonsTop + h + 12);

    // The time.
    m_pSttTime->setGeometry(0, 0, kListWidth, hh);
    // The two panels have headings of equal height, so buttonsTop serves here too.
    m_pIRdbTPT->move(kLeftX, buttonsTop);
    m_pIRdbTPI->move(kRightX, buttonsTop);
    const int fieldTop = buttonsTop + h + 6;
    m_pMskTxtTPT->setGeometry(kLeftX, fieldTop, kFieldWidth, t + 8);
    m_pMskTxtTPI->setGeometry(kRightX, fieldTop, kFieldWidth, t + 8);
    const int lastRow = m_pMskTxtTPT->geometry().bottom() + 1 + 8;
    m_pIRdbNTL->move(kLeftX, lastRow);
    m_pIChbUTL->move(kRightX, lastRow);
    m_pPnlTime->setGeometry(kListX, m_pPnlDifficulty->geometry().bottom() + 1 + 16, kListWidth,
                            lastRow + h + 12);

    const int buttonTop = m_pPnlTime->geometry().bottom() + 1 + 8;
    for (TButtonEx* b : {m_pBtnExStart, m_pBtnExEnd}) b->setGeometry(b->x(), buttonTop, b->width(), t + 8);
    setFixedSize(kWidth, buttonTop + t + 8 + 8);

    m_pLsvRes->setObjectName("m_pLsvRes");
    m_pMskTxtTPT->setObjectName("m_pMskTxtTPT");
    m_pMskTxtTPI->setObjectName("m_pMskTxtTPI");
    m_pIChbUTL->setObjectName("m_pIChbUTL");
    m_pBtnExStart->setObjectName("m_pBtnExStart");
    m_pBtnExEnd->setObjectName("m_pBtnExEnd");

    // A choice toggles two buttons, the one going off and the one coming on. Reacting to the
    // latter is enough, because UpdateFields reads the state of the buttons itself.
    for (TImgRadioButton* b : {m_pIRdbNTL, m_pIRdbTPT, m_pIRdbTPI}) {
        connect(b, &QAbstractButton::toggled, this, [this, b](bool on) {
            if (!on) return;
            if (b == m_pIRdbNTL) m_pIRdbNTLCheck();
            if (b == m_pIRdbTPT) m_pIRdbTPTCheck();
            if (b == m_pIRdbTPI) m_pIRdbTPICheck();
        });
    }
    // Both directions matter here: switching off brings the default times back.
    connect(m_pIChbUTL, &QAbstractButton::toggled, this, [this] { m_pIChbUTLCheck(); });
    connect(m_pBtnExStart, &QAbstractButton::clicked, this, [this] { m_pBtnExStartClick(); });
    connect(m_pBtnExEnd, &QAbstractButton::clicked, this, [this] { m_pBtnExEndClick(); });
}

// The count, the ids and the record come first because the fill and show methods below read them
// from the members.
bool TFrmTestSet::Prepare() {
    CAppDscMng& dsc = m_host.GetDscMng();
    const CThemeDsc* theme = m_themes.GetAt(static_cast<std::uint32_t>(m_themes.GetSelected()));
    CEduItemsDscMng* items = dsc.GetEduItemsDscMng();
    m_count = items->GetNative().GetItems().GetViewCount();
    // The mixed theme may have no theme selected: its language is the learned one.
    const CLngDsc* learned = dsc.GetLngDscMng()->GetCurrentLng();
    m_lngId = theme ? theme->GetLngId(1) : learned ? learned->GetId() : 0;
    // The id is taken from the loaded items, so it is there even when no theme is selected.
    m_themeId = items->GetNative().m_themeId;
    m_pRecord = CurrentSettings(m_host, m_themes.GetSessionFlags());
    // Leaves before the ranking and controls are touched; they may still show an earlier state, so
    // the caller should not open the dialog.
    if (!m_pRecord) return false;
    FillRanking();
    ShowDifficulty();
    ShowTimeMode();
    CentreOnOwner();
    return true;
}

void TFrmTestSet::FillRanking() {
    CUserDscMng* users = m_host.GetDscMng().GetUserDscMng();
    m_pLsvRes->clear();
    CUserResList& ranking = users->GetResList();
    // A build that fails is discarded, so that no unfinished ranking is read below.
    if (ranking.Build(m_lngId, m_themeId, m_themes.GetSessionFlags()) != 1) ranking.Invalidate();
    for (const CRankRow& row : BuildRanking(ranking, users->GetCurrent())) {
        AddRankRow(row.result, row.user, row.position);
        // The row was just appended, so it is the last one.
        if (row.selected) dlgparts::SelectReportRow(m_pLsvRes, m_pLsvRes->topLevelItemCount() - 1);
    }
    // The ranking points into the users' results, which change when a test is stored.
    ranking.Invalidate();
}

// A user who is not found gets an empty name. A null result shows "?" in all other columns,
// whatever the position.
void TFrmTestSet::AddRankRow(const CUserResDsc* result, std::int32_t user, std::uint32_t position) {
    const CUserDsc* u = m_host.GetDscMng().GetUserDscMng()->GetUser(user);
    const QString name = UiString(u ? u->GetName() : "");
    const QString none = QStringLiteral("?");
    if (!result) {
        AddRow(m_pLsvRes, {none, name, none, none, none, none});
        return;
    }
    // Every user's rate is taken over the items the theme has now.
    AddRow(m_pLsvRes,
           {QString::number(position), name, QString::number(result->mistakes),
            m_count ? Percent(SuccessPercent(result->mistakes, m_count)) : none,
            QString::fromStdString(FormatMinSec(result->seconds)), UiText(DifficultyTextId(result->flags))});
}

void TFrmTestSet::ShowTimeMode() {
    const std::uint32_t mode = m_pRecord->timeMode;
    // The flags are tested in this order, so no limit wins over per test. Per item is what
    // remains, also for a record with no mode flag set.
    if (mode & kTimeModeNone)
        m_pIRdbNTL->SetChecked(true);
    else if (mode & kTimeModePerTest)
        m_pIRdbTPT->SetChecked(true);
    else
        m_pIRdbTPI->SetChecked(true);
    // Must precede ShowTimes, which reads the check box to choose between own and default times.
    m_pIChbUTL->SetChecked((mode & kTimeModeOwnTimes) != 0);
    // Called outright because a check box that already had the right state signals no change,
    // while the record or the item count may be new.
    ShowTimes();
    UpdateFields();
}

void TFrmTestSet::ShowTimes() {
    std::uint32_t perTest = 0, perItem = 0;
    TestTimes(*m_pRecord, m_count, m_pIChbUTL->isChecked(), perTest, perItem);
    SetTime(m_pMskTxtTPT, perTest);
    SetTime(m_pMskTxtTPI, perItem);
}

void TFrmTestSet::ShowDifficulty() {
    // Qualified because this method hides the helper of the same name; without the prefix the call
    // would not reach it.
    edudlg::ShowDifficulty(m_pIRdbDiff1, m_pIRdbDiff2, m_pIRdbDiff3, m_pRecord->difficulty);
}

// A field can be edited when own times are on and its own mode is chosen. With no time limit both
// stay disabled, whatever the check box says.
void TFrmTestSet::UpdateFields() {
    const bool own = m_pIChbUTL->isChecked();
    m_pMskTxtTPT->setEnabled(own && m_pIRdbTPT->isChecked());
    m_pMskTxtTPI->setEnabled(own && m_pIRdbTPI->isChecked());
}

void TFrmTestSet::m_pIRdbNTLCheck() {
    UpdateFields();
}

void TFrmTestSet::m_pIRdbTPTCheck() {
    UpdateFields();
}

void TFrmTestSet::m_pIRdbTPICheck() {
    UpdateFields();
}

void TFrmTestSet::m_pIChbUTLCheck() {
    // Without the own times both fields show the defaults again; with them,
    // the fields keep what they show.
    if (!m_pIChbUTL->isChecked() && m_pRecord) ShowTimes();
    UpdateFields();
}

void TFrmTestSet::m_pBtnExStartClick() {
    if (m_pRecord) {
        // One mode flag, with the own-times flag added to it. The flags are independent, so own
        // times can be remembered along with no limit.
        m_pRecord->timeMode = (m_pIRdbNTL->isChecked()   ? kTimeModeNone
                               : m_pIRdbTPT->isChecked() ? kTimeModePerTest
                                                         : kTimeModePerItem) |
                              (m_pIChbUTL->isChecked() ? kTimeModeOwnTimes : 0);
        // Both fields are read, enabled or not, so the record takes over whatever they show.
        m_pRecord->timePerTest = SecondsOf(m_pMskTxtTPT->GetEditText());
        m_pRecord->timePerItem = SecondsOf(m_pMskTxtTPI->GetEditText());
        // The third button need not be passed: it is the one left when neither of these is
        // checked.
        m_pRecord->difficulty = CheckedDifficulty(m_pIRdbDiff1, m_pIRdbDiff2);
    }
    done(1);
}

void TFrmTestSet::m_pBtnExEndClick() {
    // Nothing is written, so the next Prepare shows the recorded settings again.
    done(2);
}

void TFrmTestSet::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
