/*
 * Judges a finished test against the user's stored best, shows both and stores the result if it is
 * better. DecideTestResult turns the figures into texts, a verdict, a store flag and a sound
 * number without touching widgets or records. ShowResult collects its input, fills the boxes,
 * carries out the storing and takes the verdict back if that fails. The stored best has to be
 * looked up and turned into text before the storing. The list of mistakes is a second dialog,
 * created in the constructor and refilled for each result that has mistakes.
 */
#include "workspace/dialogs/DlgTestRes.h"

#include <QLabel>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "platform/Color.h"
#include "workspace/Colors.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/DlgMistakeList.h"
#include "workspace/dialogs/EduDialogParts.h"
#include "workspace/engine/Tester.h"

using namespace edudlg;

namespace {

constexpr std::uint32_t kValueColor = 0xFFFFFF;
// Numbers handed to GetAppSndPath; DecideTestResult picks between the two.
constexpr int kSoundStoredBetter = 8;
constexpr int kSoundOther = 7;

// With no items there is no rate to take, so the division is avoided and "?" shown.
QString Rate(std::uint32_t mistakes, std::uint32_t n) {
    return n ? Percent(SuccessPercent(mistakes, n)) : QStringLiteral("?");
}

}  // namespace

// Works from its arguments alone. The caller must therefore obtain `best` and `better` before it
// stores the result, or the result would be compared with itself.
CTestVerdict DecideTestResult(const CUserResDsc& result, const CUserResDsc* best, bool better,
                              std::uint32_t n) {
    CTestVerdict v;
    v.mistakes = QString::number(result.mistakes);
    v.success = Rate(result.mistakes, n);
    v.time = QString::fromStdString(FormatMinSec(result.seconds));
    const QString none = QStringLiteral("?");
    v.bestMistakes = best ? QString::number(best->mistakes) : none;
    // The best's rate is taken over the same n as this test's, not over a count kept with the
    // record.
    v.bestSuccess = best ? Rate(best->mistakes, n) : none;
    v.bestTime = best ? QString::fromStdString(FormatMinSec(best->seconds)) : none;
    if (result.themeId == 0) {
        // The mixed theme's results are shown, never kept.
        v.verdict = CTestVerdict::NONE;
    } else if (better) {
        v.verdict = CTestVerdict::BETTER;
        v.store = true;
    } else {
        v.verdict = CTestVerdict::NOT_BETTER;
    }
    // Any result that beats an earlier best earns the better sound. A first result must also
    // exceed 50 percent: at 50 it is stored but gets the other sound. With n 0 and no best, the
    // test is false before a rate is asked for.
    const bool fine = best || (n && SuccessPercent(result.mistakes, n) > 50);
    v.sound = v.store && fine ? kSoundStoredBetter : kSoundOther;
    return v;
}

TFrmTestRes::TFrmTestRes(CWorkspaceHost& host, QWidget* owner, const CTWETester& tester)
    : TDialogBase(host, owner) {
    // Gets the same owner as this dialog, not this dialog itself. Its constructor already fills it
    // from the tester.
    m_pMistakeList.reset(new TFrmMistakeList(host, owner, tester));
    setWindowTitle(UiText(txt::kThisTest));
    InitLayout();
    // Escape gives the same result as End.
    SetEscapeResult(2);
}

TFrmTestRes::~TFrmTestRes() = default;

void TFrmTestRes::InitLayout() {
    const QFont heading = m_host.GetUiFont(1);
    const int t = QFontMetrics(font()).height();

    // The frame and panels are siblings of the controls, not their parents, so all positions below
    // are in dialog coordinates and stacking order matters.
    m_pBvlFrame = new dlgparts::TShape(this);
    m_pShpTestRes = new TGroupPanel(this, lexorin::kFormColor);
    m_pShpBestRes = new TGroupPanel(this, lexorin::kFormColor);
    m_pSttTestRes = NewTitleBand(this, UiText(txt::kThisTest), heading);
    m_pSttBestRes = NewTitleBand(this, UiText(txt::kYourBest), heading);
    auto caption = [this](txt::UiTextId id) {
        auto* s = new dlgparts::TLabelBand(this);
        s->setText(UiText(id));
        return s;
    };
    auto value = [this] { return new TStaticBox(this, kValueColor, Qt::AlignCenter); };
    m_pSttTRMistake1 = caption(txt::kResultMistakes);
    m_pSttTRMistake2 = value();
    m_pSttTRSuccess1 = caption(txt::kResultSuccess);
    m_pSttTRSuccess2 = value();
    m_pSttTRTime1 = caption(txt::kResultTime);
    m_pSttTRTime2 = value();
    m_pSttBRMistake1 = caption(txt::kResultMistakes);
    m_pSttBRMistake2 = value();
    m_pSttBRSuccess1 = caption(txt::kResultSuccess);
    m_pSttBRSuccess2 = value();
    m_pSttBRTime1 = caption(txt::kResultTime);
    m_pSttBRTime2 = value();
    m_pLblInfo = new QLabel(this);
    m_pLblInfo->setAlignment(Qt::AlignCenter);
    m_pLblInfo->setTextFormat(Qt::PlainText);
    m_pBtnExMistake = NewButton(this, txt::kMistakesButton, 20);
    m_pBtnExRetry = NewButton(this, txt::kRetry, 140);
    m_pBtnExEnd = NewButton(this, txt::kEnd, 260);

    // Top to bottom.
    m_pBvlFrame->setGeometry(8, 8, kWidth - 16, 0);
    // The value boxes take the heading's height as well.
    const int hh = m_pSttTestRes->height();
    const int headingTop = m_pBvlFrame->y() + 16;
    m_pSttTestRes->setGeometry(24, headingTop, 169, hh);
    m_pSttBestRes->setGeometry(200, headingTop, 169, hh);
    // A value box covers its caption's lower third, below the caption's text.
    const int captionH = m_pSttTRMistake1->BandHeight();
    int captionTop = headingTop + hh + 16;
    int valueBottom = 0;
    // Each row holds this test's caption and box, then the best's, so both halves of the dialog
    // share one height per figure.
    QLabel* const rows[3][4] = {{m_pSttTRMistake1, m_pSttTRMistake2, m_pSttBRMistake1, m_pSttBRMistake2},
                                {m_pSttTRSuccess1, m_pSttTRSuccess2, m_pSttBRSuccess1, m_pSttBRSuccess2},
                                {m_pSttTRTime1, m_pSttTRTime2, m_pSttBRTime1, m_pSttBRTime2}};
    for (auto& row : rows) {
        // With captionTop 60, captionH 30 and hh 20, the box starts at 80 and ends at 100, and the
        // next caption starts at 106.
        const int valueTop = captionTop + (captionH / 3) * 2;
        row[0]->setGeometry(40, captionTop, 129, captionH);
        row[1]->setGeometry(112, valueTop, 65, hh);
        row[2]->setGeometry(216, captionTop, 129, captionH);
        row[3]->setGeometry(288, valueTop, 65, hh);
        valueBottom = valueTop + hh;
        captionTop = valueBottom + 6;
    }
    // One pixel up, so that the panel's top edge falls on the heading's last pixel row.
    const int panelTop = headingTop + hh - 1;
    m_pShpTestRes->setGeometry(24, panelTop, 169, valueBottom - panelTop + 16);
    m_pShpBestRes->setGeometry(200, panelTop, 169, valueBottom - panelTop + 16);
    const int infoTop = m_pShpTestRes->geometry().bottom() + 1 + 16;
    m_pLblInfo->setGeometry(m_pBvlFrame->x(), infoTop, m_pBvlFrame->width(), t);
    // The frame was placed with height 0; now that the info line is placed, it can be closed 16
    // below it.
    m_pBvlFrame->resize(m_pBvlFrame->width(), infoTop + t - m_pBvlFrame->y() + 16);
    const int buttonTop = m_pBvlFrame->geometry().bottom() + 1 + 8;
    // The x and width set by NewButton are kept; the top and height are set here.
    for (TButtonEx* b : {m_pBtnExMistake, m_pBtnExRetry, m_pBtnExEnd})
        b->setGeometry(b->x(), buttonTop, b->width(), t + 8);
    setFixedSize(kWidth, buttonTop + t + 8 + 8);
    // The headings and boxes lie over their panels.
    for (QWidget* w : {static_cast<QWidget*>(m_pSttTestRes), static_cast<QWidget*>(m_pSttBestRes)})
        w->raise();
    for (auto& row : rows)
        for (QLabel* s : row) s->raise();

    m_pSttTRMistake2->setObjectName("m_pSttTRMistake2");
    m_pSttTRSuccess2->setObjectName("m_pSttTRSuccess2");
    m_pSttTRTime2->setObjectName("m_pSttTRTime2");
    m_pSttBRMistake2->setObjectName("m_pSttBRMistake2");
    m_pSttBRSuccess2->setObjectName("m_pSttBRSuccess2");
    m_pSttBRTime2->setObjectName("m_pSttBRTime2");
    m_pLblInfo->setObjectName("m_pLblInfo");
    m_pBtnExMistake->setObjectName("m_pBtnExMistake");
    m_pBtnExRetry->setObjectName("m_pBtnExRetry");
    m_pBtnExEnd->setObjectName("m_pBtnExEnd");
    connect(m_pBtnExMistake, &QAbstractButton::clicked, this, [this] { m_pBtnExMistakeClick(); });
    connect(m_pBtnExRetry, &QAbstractButton::clicked, this, [this] { m_pBtnExRetryClick(); });
    connect(m_pBtnExEnd, &QAbstractButton::clicked, this, [this] { m_pBtnExEndClick(); });
}

// Prepares the dialog but does not open it; the caller does that afterwards. Call it once for each
// finished test, as it may store the result.
void TFrmTestRes::ShowResult(const CUserResDsc& result) {
    // With no mistakes the list is not refilled and may still hold older rows; the disabled button
    // keeps them from being opened.
    m_pBtnExMistake->setEnabled(result.mistakes > 0);
    if (result.mistakes > 0 && m_pMistakeList) m_pMistakeList->Fill();

    CAppDscMng& dsc = m_host.GetDscMng();
    const std::uint32_t n = dsc.GetEduItemsDscMng()->GetNative().GetItems().GetViewCount();
    CUserDscMng* users = dsc.GetUserDscMng();
    // May be null. Then there is no best and `better` is false, so an ordinary theme is given as
    // not better and nothing is stored.
    CUserDsc* user = users->GetUser(users->GetCurrent());
    // The best as it stood before this test; the mixed theme has none.
    const CUserResDsc* stored = user && result.themeId != 0
                                    ? user->GetResults().Find(result.langId, result.themeId, result.flags)
                                    : nullptr;
    // Asked before Store, while the earlier best is still in place.
    const bool better = user && result.themeId != 0 && user->GetResults().IsBetter(result);
    CTestVerdict v = DecideTestResult(result, stored, better, n);

    m_pSttTRMistake2->setText(v.mistakes);
    m_pSttTRSuccess2->setText(v.success);
    m_pSttTRTime2->setText(v.time);
    m_pSttBRMistake2->setText(v.bestMistakes);
    m_pSttBRSuccess2->setText(v.bestSuccess);
    m_pSttBRTime2->setText(v.bestTime);

    // The figures above are texts of their own: storing overwrites the record they came from.
    if (v.store && user && user->GetResults().Store(result) != 1) {
        // Not kept after all (no memory): the verdict does not claim it was.
        v.verdict = CTestVerdict::NOT_BETTER;
        v.store = false;
        // The better sound stands for a stored result, so it is withdrawn together with the
        // verdict.
        v.sound = kSoundOther;
    }
    if (v.verdict == CTestVerdict::NONE) {
        // Removes the line that an earlier call may have left.
        m_pLblInfo->setText(QString());
    } else {
        const bool isBetter = v.verdict == CTestVerdict::BETTER;
        m_pLblInfo->setText(UiText(isBetter ? txt::kNewBestResult : txt::kBestResultStands));
        // palette() gives a read-only reference, so a copy is changed and set back.
        QPalette pal = m_pLblInfo->palette();
        pal.setColor(QPalette::WindowText, lexorin::ColorFromRef(isBetter ? kBetterColor : kNotBetterColor));
        m_pLblInfo->setPalette(pal);
    }
    m_host.GetAppSndPath(v.sound, m_soundPath);
    // A null text means there is nothing to play.
    if (m_soundPath.GetText()) m_host.GetAudio().Play(m_soundPath.GetText());
    CentreOnOwner();
}

void TFrmTestRes::m_pBtnExMistakeClick() {
    if (!m_pMistakeList) return;
    // Centred at each opening, since the owner may have been moved meanwhile.
    m_pMistakeList->CentreOnOwner();
    // Runs modally over this dialog, which stays open. The list's result is of no interest, as it
    // changes nothing.
    m_pMistakeList->exec();
}

void TFrmTestRes::m_pBtnExRetryClick() {
    done(4);
}

void TFrmTestRes::m_pBtnExEndClick() {
    done(2);
}

void TFrmTestRes::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
