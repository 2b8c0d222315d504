/*
 * Lets the user set the time limit and difficulty of a teach run in two panels. InitLayout builds
 * the controls once; Prepare then fetches the settings record and copies it into them, and has to
 * succeed before there is anything to edit. The controls hold the changes until Start writes them
 * back, so End needs no undo. The record is not owned here: m_pRecord points straight at the
 * stored settings.
 */
#include "workspace/dialogs/DlgEduSet.h"

#include "content/AppDscMng.h"
#include "content/EduSettings.h"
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

constexpr int kWidth = 306;
constexpr int kPanelX = 8;
constexpr int kPanelWidth = 290;
// Children are placed relative to their panel, so x 16 in the dialog is 16 - 8 = 8 here.
constexpr int kInsideX = 16 - kPanelX;  // the controls' x, inside their panel
constexpr int kFieldWidth = 61;

}  // namespace

// The theme manager is kept by reference, but its session flags are read only in Prepare, so one
// dialog can serve different sessions.
TFrmEduSet::TFrmEduSet(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pILstMain(std::make_unique<TImgList>()),
      m_themes(*host.GetDscMng().GetThemeDscMng()) {
    lexorin::AddFaceBitmaps(*m_pILstMain, lexorin::kRadioFacesFirst, lexorin::kFacesLast);
    SetEscapeResult(2);
    InitLayout();
}

TFrmEduSet::~TFrmEduSet() = default;

// Creates the controls, places them from the top down and connects them last. Each panel is the
// parent of its own radio buttons, which keeps the two choices apart.
void TFrmEduSet::InitLayout() {
    const QFont heading = m_host.GetUiFont(1);
    const int t = QFontMetrics(font()).height();

    m_pPnlTime = new TGroupPanel(this, lexorin::kPanelColor);
    m_pSttTime = NewTitleBand(m_pPnlTime, UiText(txt::kTimeLimit), heading);
    m_pIRdbTPI = NewImgRadio(m_pPnlTime, m_pILstMain.get(), txt::kTimePerItem);
    m_pMskTxtTPI = NewTimeField(m_pPnlTime);
    m_pIRdbNTL = NewImgRadio(m_pPnlTime, m_pILstMain.get(), txt::kNoTimeLimit);
    m_pIChbUTL = NewImgCheck(m_pPnlTime, m_pILstMain.get(), txt::kUseMyOwnTime);

    m_pPnlDifficulty = new TGroupPanel(this, lexorin::kPanelColor);
    m_pSttDifficulty = NewTitleBand(m_pPnlDifficulty, UiText(txt::kDifficulty), heading);
    m_pIRdbDiff1 = NewImgRadio(m_pPnlDifficulty, m_pILstMain.get(), txt::kEasy);
    m_pIRdbDiff2 = NewImgRadio(m_pPnlDifficulty, m_pILstMain.get(), txt::kMedium);
    m_pIRdbDiff3 = NewImgRadio(m_pPnlDifficulty, m_pILstMain.get(), txt::kHard);

    m_pBtnExStart = NewButton(this, txt::kStart, 37);
    m_pBtnExEnd = NewButton(this, txt::kEnd, 157);

    // The row height of both groups.
    const int h = m_pIRdbTPI->height();
    // The height stays 0 until the rows are placed; it is set from the last one below.
    m_pPnlTime->setGeometry(kPanelX, 8, kPanelWidth, 0);
    m_pSttTime->setGeometry(0, 0, kPanelWidth, m_pSttTime->height());
    const int hh = m_pSttTime->height();
    m_pIRdbTPI->move(kInsideX, hh + 12);
    m_pMskTxtTPI->setGeometry(kInsideX, m_pIRdbTPI->geometry().bottom() + 1 + 6, kFieldWidth, t + 8);
    m_pIRdbNTL->move(kInsideX, m_pMskTxtTPI->geometry().bottom() + 1 + 8);
    m_pIChbUTL->move(kInsideX, m_pIRdbNTL->y() + h + 8);
    m_pPnlTime->resize(kPanelWidth, m_pIChbUTL->y() + h + 12);

    m_pSttDifficulty->setGeometry(0, 0, kPanelWidth, hh);
    m_pIRdbDiff1->move(kInsideX, hh + 12);
    m_pIRdbDiff2->move(kInsideX, m_pIRdbDiff1->y() + h + 8);
    m_pIRdbDiff3->move(kInsideX, m_pIRdbDiff2->y() + h + 8);
    // With a band of 20 and rows of 17 the buttons stand at 32, 57 and 82, and the panel is 82 +
    // 17 + 12 = 111 high.
    m_pPnlDifficulty->setGeometry(kPanelX, m_pPnlTime->geometry().bottom() + 1 + 16, kPanelWidth,
                                  m_pIRdbDiff3->y() + h + 12);

    const int buttonTop = m_pPnlDifficulty->geometry().bottom() + 1 + 8;
    for (TButtonEx* b : {m_pBtnExStart, m_pBtnExEnd}) b->setGeometry(b->x(), buttonTop, b->width(), t + 8);
    setFixedSize(kWidth, buttonTop + t + 8 + 8);

    // A change of choice toggles two buttons, one off and one on; only the one going on is
    // handled.
    connect(m_pIRdbTPI, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) m_pIRdbTPICheck();
    });
    connect(m_pIRdbNTL, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) m_pIRdbNTLCheck();
    });
    // Both directions matter here, so the state is not filtered.
    connect(m_pIChbUTL, &QAbstractButton::toggled, this, [this] { m_pIChbUTLCheck(); });
    connect(m_pBtnExStart, &QAbstractButton::clicked, this, [this] { m_pBtnExStartClick(); });
    connect(m_pBtnExEnd, &QAbstractButton::clicked, this, [this] { m_pBtnExEndClick(); });

    m_pPnlTime->setObjectName("m_pPnlTime");
    m_pIRdbTPI->setObjectName("m_pIRdbTPI");
    m_pMskTxtTPI->setObjectName("m_pMskTxtTPI");
    m_pIRdbNTL->setObjectName("m_pIRdbNTL");
    m_pIChbUTL->setObjectName("m_pIChbUTL");
    m_pIRdbDiff1->setObjectName("m_pIRdbDiff1");
    m_pIRdbDiff2->setObjectName("m_pIRdbDiff2");
    m_pIRdbDiff3->setObjectName("m_pIRdbDiff3");
    m_pBtnExStart->setObjectName("m_pBtnExStart");
    m_pBtnExEnd->setObjectName("m_pBtnExEnd");
}

// On false m_pRecord is null and the Show methods must not be called, since they read it
// unchecked.
bool TFrmEduSet::Prepare() {
    m_pRecord = CurrentSettings(m_host, m_themes.GetSessionFlags());
    if (!m_pRecord) return false;
    ShowTimeMode();
    ShowDifficulty();
    CentreOnOwner();
    return true;
}

void TFrmEduSet::ShowTimeMode() {
    if (m_pRecord->timeMode & kTimeModePerItem)
        m_pIRdbTPI->SetChecked(true);
    else
        m_pIRdbNTL->SetChecked(true);
    m_pIChbUTL->SetChecked((m_pRecord->timeMode & kTimeModeOwnTimes) != 0);
    // The toggled signal comes only when a state changes. If the box already stood right, no
    // handler has run, so the time and the field are refreshed here in any case.
    ShowTime();
    UpdateField();
}

// Reads the check box, not the record, so it also serves while the user is switching between the
// default and the own time.
void TFrmEduSet::ShowTime() {
    SetTime(m_pMskTxtTPI, m_pIChbUTL->isChecked() ? m_pRecord->timePerItem : m_pRecord->defaultTimePerItem);
}

void TFrmEduSet::ShowDifficulty() {
    // The qualifier is needed: the member of the same name hides the function that the using
    // directive brings in.
    edudlg::ShowDifficulty(m_pIRdbDiff1, m_pIRdbDiff2, m_pIRdbDiff3, m_pRecord->difficulty);
}

void TFrmEduSet::UpdateField() {
    m_pMskTxtTPI->setEnabled(m_pIRdbTPI->isChecked() && m_pIChbUTL->isChecked());
}

void TFrmEduSet::m_pIRdbTPICheck() {
    UpdateField();
}

void TFrmEduSet::m_pIRdbNTLCheck() {
    UpdateField();
}

// The record is tested because the box may be toggled before Prepare has fetched one.
void TFrmEduSet::m_pIChbUTLCheck() {
    // Without the own time the field shows the default again; with it, the
    // field keeps what it shows and may be changed.
    if (!m_pIChbUTL->isChecked() && m_pRecord) ShowTime();
    UpdateField();
}

void TFrmEduSet::m_pBtnExStartClick() {
    if (m_pRecord) {
        // The two parts are independent bits: the own-time flag is stored even when no limit is
        // chosen, and so survives until a limit is wanted again.
        m_pRecord->timeMode = (m_pIRdbNTL->isChecked() ? kTimeModeNone : kTimeModePerItem) |
                              (m_pIChbUTL->isChecked() ? kTimeModeOwnTimes : 0);
        m_pRecord->timePerItem = SecondsOf(m_pMskTxtTPI->GetEditText());
        // Only the first two buttons are passed, so the third level shows itself by neither being
        // checked.
        m_pRecord->difficulty = CheckedDifficulty(m_pIRdbDiff1, m_pIRdbDiff2);
    }
    done(1);
}

// The record is left alone; the next Prepare overwrites the controls' unsaved state from it.
void TFrmEduSet::m_pBtnExEndClick() {
    done(2);
}

void TFrmEduSet::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
