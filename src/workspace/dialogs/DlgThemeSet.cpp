/*
 * Builds the session setup dialog, opens or closes its choices to suit one theme and turns the
 * checked buttons into session flags. The constructor makes and places the widgets once; Prepare
 * then works downwards for each theme, from item kind to work to variant, because each level
 * depends on the one above. The toggle handlers run the same update methods again from the level
 * that changed. Between openings the checked buttons themselves hold the choice.
 */
#include "workspace/dialogs/DlgThemeSet.h"

#include <QFontMetrics>
#include <QPainter>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "content/ThemeDsc.h"
#include "dialogs/DlgParts.h"
#include "platform/Color.h"
#include "workspace/Colors.h"
#include "workspace/MainWnd.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

// A group of choices: a panel in the panel colour with an etched edge.
class TGroupBox : public QFrame {
public:
    explicit TGroupBox(QWidget* parent) : QFrame(parent) {}

protected:
    // Two one-pixel rectangles, the light one drawn second and shifted by one pixel. At a width of
    // 353 the dark one covers columns 0 to 351 and the light one 1 to 352, since drawRect reaches
    // one pixel past the width it is given.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), lexorin::ColorFromRef(lexorin::kPanelColor));
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(r.adjusted(1, 1, 0, 0));
    }
};

// Gives back the pointer it got, so a widget is made, named and stored in one expression;
// Named<QFrame> also turns the local TGroupBox into the type of the member.
template <class T>
T* Named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

bool CheckedAndEnabled(const TImgToggle* b) {
    return b->isChecked() && b->isEnabled();
}

// A choice left over from an earlier theme that this one does not offer; Prepare moves it. Hidden
// buttons are disabled as well, so asking for the enabled state is enough.
bool CheckedButDisabled(const TImgToggle* b) {
    return b->isChecked() && !b->isEnabled();
}

}  // namespace

TFrmThemeSet::TFrmThemeSet(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pILstMain(std::make_unique<TImgList>()),
      m_pThemes(host.GetDscMng().GetThemeDscMng()) {
    setObjectName(QStringLiteral("TFrmThemeSet"));
    SetEscapeResult(kCancel);
    lexorin::AddFaceBitmaps(*m_pILstMain);

    m_pGrbItem = Named<QFrame>(new TGroupBox(this), "m_pGrbItem");
    // Kept under its own type because the member is a plain QLabel and BandHeight is needed for
    // the layout below.
    auto* itemHeading = Named(new dlgparts::TTitleBand(m_pGrbItem), "m_pSttItem");
    m_pSttItem = itemHeading;
    m_pIRdbItem1 = Named(new TImgRadioButton(m_pGrbItem), "m_pIRdbItem1");
    m_pIRdbItem2 = Named(new TImgRadioButton(m_pGrbItem), "m_pIRdbItem2");
    m_pIRdbItem3 = Named(new TImgRadioButton(m_pGrbItem), "m_pIRdbItem3");
    m_pGrbWork = Named<QFrame>(new TGroupBox(this), "m_pGrbWork");
    m_pSttWork = Named(new dlgparts::TTitleBand(m_pGrbWork), "m_pSttWork");
    m_pIRdbWork1 = Named(new TImgRadioButton(m_pGrbWork), "m_pIRdbWork1");
    m_pIRdbWork2 = Named(new TImgRadioButton(m_pGrbWork), "m_pIRdbWork2");
    m_pIRdbWork3 = Named(new TImgRadioButton(m_pGrbWork), "m_pIRdbWork3");
    // The variants are a radio group of their own beside the works.
    m_pPnlEdu = Named(new QWidget(m_pGrbWork), "m_pPnlEdu");
    m_pIRdbEdu1 = Named(new TImgRadioButton(m_pPnlEdu), "m_pIRdbEdu1");
    m_pIRdbEdu2 = Named(new TImgRadioButton(m_pPnlEdu), "m_pIRdbEdu2");
    m_pIChbUserTheme = Named(new TImgCheckBox(m_pPnlEdu), "m_pIChbUserTheme");
    m_pBtnExUTSet = Named(new TButtonEx(this), "m_pBtnExUTSet");
    m_pBtnExOk = Named(new TButtonEx(this), "m_pBtnExOk");
    m_pBtnExCancel = Named(new TButtonEx(this), "m_pBtnExCancel");

    // Dialog text in the first UI font, the headings in the second.
    const int textHeight = QFontMetrics(font()).height();
    const QFont headingFont = m_host.GetUiFont(1);
    m_pSttItem->setFont(headingFont);
    m_pSttWork->setFont(headingFont);

    m_pSttItem->setText(UiText(txt::kItems));
    m_pSttWork->setText(UiText(txt::kActivity));
    const std::pair<TImgToggle*, txt::UiTextId> captions[] = {
        {m_pIRdbItem1, txt::kWords}, {m_pIRdbItem2, txt::kSentences}, {m_pIRdbItem3, txt::kGrammar},
        {m_pIRdbWork1, txt::kList},  {m_pIRdbWork2, txt::kTeach},     {m_pIRdbWork3, txt::kTest},
        {m_pIRdbEdu1, txt::kChoose}, {m_pIRdbEdu2, txt::kType},       {m_pIChbUserTheme, txt::kMixedTheme}};
    // AutoResize comes last, after the images and the caption; the row height of the whole layout
    // is read from a button sized here.
    for (const auto& [toggle, id] : captions) {
        toggle->SetImages(m_pILstMain.get());
        toggle->SetColor(lexorin::kPanelColor);
        toggle->setText(UiText(id));
        toggle->AutoResize();
    }
    m_pIChbUserTheme->SetIndexOn(4);
    m_pIChbUserTheme->SetIndexOff(5);
    m_pIChbUserTheme->SetIndexDisOn(6);
    m_pIChbUserTheme->SetIndexDisOff(7);
    m_pBtnExUTSet->setText(UiText(txt::kMixedThemeButton));
    m_pBtnExOk->setText(UiText(txt::kOk));
    m_pBtnExCancel->setText(UiText(txt::kCancel));
    for (TButtonEx* b : {m_pBtnExUTSet, m_pBtnExOk, m_pBtnExCancel}) b->SetDialogColors(0xC9C9C9);
    m_pBtnExUTSet->setEnabled(false);

    // Top to bottom from the row height of a sized radio button.
    const int row = m_pIRdbItem1->height();
    const int headingHeight = itemHeading->BandHeight();
    m_pGrbItem->move(kGroupLeft, kGroupTop);
    m_pSttItem->setGeometry(0, 0, kGroupWidth, headingHeight);
    m_pIRdbItem1->move(kRadioLeft, headingHeight + 12);
    m_pIRdbItem2->move(kRadioLeft, m_pIRdbItem1->y() + row + 8);
    m_pIRdbItem3->move(kRadioLeft, m_pIRdbItem1->y());
    // Two rows only, as the third button shares the place of the first. With a heading of 24 and
    // rows of 20 the buttons stand at 36 and 64 and the group is 96 high.
    m_pGrbItem->resize(kGroupWidth, m_pIRdbItem2->y() + row + 12);

    m_pGrbWork->move(kGroupLeft, m_pGrbItem->y() + m_pGrbItem->height() + 12);
    m_pSttWork->setGeometry(0, 0, kGroupWidth, headingHeight);
    m_pIRdbWork1->move(kRadioLeft, headingHeight + 12);
    m_pIRdbWork2->move(kRadioLeft, m_pIRdbWork1->y() + row + 8);
    m_pIRdbWork3->move(kRadioLeft, m_pIRdbWork2->y() + row + 8);
    m_pGrbWork->resize(kGroupWidth, m_pIRdbWork3->y() + row + 12);
    m_pIRdbEdu1->move(0, 0);
    m_pIRdbEdu2->move(0, m_pIRdbEdu1->y() + row + 8);
    m_pIChbUserTheme->move(0, m_pIRdbEdu2->y() + row + 8);
    // Starts level with the first work and uses the same step of row + 8, so the three variants
    // line up with the three works.
    m_pPnlEdu->setGeometry(kEduLeft, m_pIRdbWork1->y(), kEduWidth, m_pIChbUserTheme->y() + row);

    const int buttonTop = m_pGrbWork->y() + m_pGrbWork->height() + 8;
    m_pBtnExUTSet->setGeometry(8, buttonTop, kButtonWidth, textHeight + 8);
    m_pBtnExOk->setGeometry(128, buttonTop, kButtonWidth, textHeight + 8);
    m_pBtnExCancel->setGeometry(248, buttonTop, kButtonWidth, textHeight + 8);
    setFixedSize(kClientWidth, buttonTop + textHeight + 8 + 8);

    connect(m_pIRdbItem1, &TImgToggle::OnCheck, this, &TFrmThemeSet::m_pIRdbItemCheck);
    connect(m_pIRdbItem2, &TImgToggle::OnCheck, this, &TFrmThemeSet::m_pIRdbItemCheck);
    // Leaving the grammar matters as much as choosing it, because the works and variants open
    // again; for words and sentences the check event alone is enough.
    connect(m_pIRdbItem3, &TImgToggle::OnCheck, this, &TFrmThemeSet::m_pIRdbItem3Check);
    connect(m_pIRdbItem3, &TImgToggle::OnUnCheck, this, &TFrmThemeSet::m_pIRdbItem3Check);
    connect(m_pIRdbWork1, &TImgToggle::OnCheck, this, &TFrmThemeSet::m_pIRdbWork1Check);
    connect(m_pIRdbWork1, &TImgToggle::OnUnCheck, this, &TFrmThemeSet::m_pIRdbWork1Check);
    connect(m_pIChbUserTheme, &TImgToggle::OnCheck, this, &TFrmThemeSet::m_pIChbUserThemeCheck);
    connect(m_pIChbUserTheme, &TImgToggle::OnUnCheck, this, &TFrmThemeSet::m_pIChbUserThemeCheck);
    connect(m_pBtnExUTSet, &QAbstractButton::clicked, this, &TFrmThemeSet::m_pBtnExUTSetClick);
    connect(m_pBtnExOk, &QAbstractButton::clicked, this, &TFrmThemeSet::m_pBtnExOkClick);
    connect(m_pBtnExCancel, &QAbstractButton::clicked, this, &TFrmThemeSet::m_pBtnExCancelClick);
}

TFrmThemeSet::~TFrmThemeSet() = default;

void TFrmThemeSet::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}

// ---- what the theme offers ----

void TFrmThemeSet::UpdateItemChoices() {
    const CThemeDsc& t = *m_pTheme;
    // Words exist below 1000 and from 2000 on, the grammar description only
    // between; the two take the same place.
    const bool words = t.GetId() < 1000 || t.GetId() >= 2000;
    m_pIRdbItem1->setVisible(words);
    // With an id of 1500 this button is both hidden and disabled, whatever the word count, so a
    // check left on it counts as a choice to be moved.
    m_pIRdbItem1->setEnabled(words && t.GetWordCount() != 0);
    m_pIRdbItem2->setEnabled(t.GetSentenceCount() != 0);
    m_pIRdbItem3->setVisible(!words);
    m_pIRdbItem3->setEnabled(!words && (t.GetFlags() & kThemeGrammar));
}

void TFrmThemeSet::UpdateWorkChoices() {
    if (CheckedAndEnabled(m_pIRdbItem3)) {
        for (TImgRadioButton* b : {m_pIRdbWork1, m_pIRdbWork2, m_pIRdbWork3}) b->setEnabled(false);
        return;
    }
    const std::uint32_t flags = m_pTheme->GetFlags();
    m_pIRdbWork1->setEnabled(flags & kThemeListWork);
    m_pIRdbWork2->setEnabled(flags & kThemeTeachTest);
    m_pIRdbWork3->setEnabled(m_pIRdbWork2->isEnabled());
}

void TFrmThemeSet::UpdateVariantChoices() {
    const bool on = !CheckedAndEnabled(m_pIRdbItem3) && !CheckedAndEnabled(m_pIRdbWork1);
    // The first variant stands for all three controls, which are switched together here; when its
    // state is already right nothing is touched.
    if (m_pIRdbEdu1->isEnabled() == on) return;
    m_pIRdbEdu1->setEnabled(on);
    m_pIRdbEdu2->setEnabled(on);
    m_pIChbUserTheme->setEnabled(on);
    // Without the tick the mixed-theme button is off already and OK does not depend on the
    // variants, so both need work only when the box is ticked.
    if (m_pIChbUserTheme->isChecked()) {
        m_pBtnExUTSet->setEnabled(on);
        UpdateOkButton();
    }
}

void TFrmThemeSet::UpdateOkButton() {
    bool ok = true;
    if (CheckedAndEnabled(m_pIChbUserTheme)) {
        // A mixed theme needs items of the kind in its ticked themes, and a
        // number of them to draw.
        CUserThemeMng& mixed = m_pThemes->GetUserThemeMng();
        // Counted for the kind checked now: ticked themes that hold only words give 0 once
        // sentences are chosen, and OK goes off.
        std::uint32_t items = 0;
        mixed.CountChecked(m_pIRdbItem1->isChecked() ? kSessionWords : kSessionSentences, nullptr, &items);
        ok = items != 0 && mixed.GetRequested() != 0;
    }
    m_pBtnExOk->setEnabled(ok);
}

// Each group falls back to its last button when no flag matches, so flags of 0 give grammar, test
// and type. The result may be something the theme does not offer; Prepare corrects that right
// after.
void TFrmThemeSet::RestoreChoices() {
    const std::uint32_t flags = m_pThemes->GetSessionFlags();
    (flags & kSessionWords       ? m_pIRdbItem1
     : flags & kSessionSentences ? m_pIRdbItem2
                                 : m_pIRdbItem3)
        ->SetChecked(true);
    (flags & kSessionList    ? m_pIRdbWork1
     : flags & kSessionTeach ? m_pIRdbWork2
                             : m_pIRdbWork3)
        ->SetChecked(true);
    (flags & kSessionChoose ? m_pIRdbEdu1 : m_pIRdbEdu2)->SetChecked(true);
    m_restored = 1;
}

int TFrmThemeSet::Prepare(CThemeDsc* theme) {
    if (!theme) return 0;
    m_pTheme = theme;
    UpdateItemChoices();
    if (!m_pIRdbItem1->isEnabled() && !m_pIRdbItem2->isEnabled() && !m_pIRdbItem3->isEnabled()) return 0;
    // Both read the checks as the last theme left them. When a move below changes the grammar or
    // list button, its queued event runs the updates again with the new state.
    UpdateWorkChoices();
    UpdateVariantChoices();
    // The session flags give the first choices; afterwards the radio buttons
    // keep what the user or a move below left.
    if (!m_restored) RestoreChoices();

    // A choice the theme does not offer moves to one it does.
    if (CheckedButDisabled(m_pIRdbItem1)) {
        (m_pIRdbItem3->isEnabled() ? m_pIRdbItem3 : m_pIRdbItem2)->SetChecked(true);
    }
    // At least one kind is enabled here, or Prepare would have returned 0, so a single move always
    // ends on an enabled button. Words without grammar on offer go to sentences, for example.
    if (CheckedButDisabled(m_pIRdbItem2)) {
        (m_pIRdbItem1->isEnabled() ? m_pIRdbItem1 : m_pIRdbItem3)->SetChecked(true);
    }
    if (CheckedButDisabled(m_pIRdbItem3)) {
        (m_pIRdbItem1->isEnabled() ? m_pIRdbItem1 : m_pIRdbItem2)->SetChecked(true);
    }
    if (CheckedButDisabled(m_pIRdbWork1)) m_pIRdbWork2->SetChecked(true);
    // With all three works disabled, as for the grammar, a checked list goes to teach in the line
    // above and comes back here, so the choice ends on list.
    if (CheckedButDisabled(m_pIRdbWork2) || CheckedButDisabled(m_pIRdbWork3)) m_pIRdbWork1->SetChecked(true);

    // The ticked themes may have changed since the last opening, with nothing
    // here to run the check again; the events of the moves above still follow.
    UpdateOkButton();
    return 1;
}

// ---- handlers ----

void TFrmThemeSet::m_pIRdbItemCheck(QObject* sender) {
    if (auto* b = qobject_cast<QWidget*>(sender); b && b->isEnabled()) UpdateOkButton();
}

void TFrmThemeSet::m_pIRdbItem3Check() {
    // A grammar button that is checked but not offered is no real choice; the uncheck event that
    // follows its move gets through and updates the rest.
    if (CheckedButDisabled(m_pIRdbItem3)) return;
    UpdateWorkChoices();
    UpdateVariantChoices();
}

void TFrmThemeSet::m_pIRdbWork1Check() {
    // With list disabled UpdateVariantChoices already ignores its check, so its events change
    // nothing for the variants.
    if (m_pIRdbWork1->isEnabled()) UpdateVariantChoices();
}

void TFrmThemeSet::m_pIChbUserThemeCheck() {
    m_pBtnExUTSet->setEnabled(m_pIChbUserTheme->isChecked());
    UpdateOkButton();
}

void TFrmThemeSet::m_pBtnExUTSetClick() {
    // Made at its first use with the main window as owner, for the kind
    // chosen now; what it ticks may make OK possible.
    if (!m_pFrmUserThemeSet)
        m_pFrmUserThemeSet = std::make_unique<TFrmUserThemeSet>(m_host, m_host.GetMainWnd());
    // Filled anew at each click, so ticks dropped by an earlier Cancel do not come back; any
    // result but 1 means there is nothing to show.
    if (m_pFrmUserThemeSet->Fill(m_pIRdbItem1->isChecked() ? kSessionWords : kSessionSentences) != 1) return;
    if (m_pFrmUserThemeSet->exec() == 1) UpdateOkButton();
}

// OK and Cancel both close through here, so the next use of the mixed-theme button makes a new
// dialog.
void TFrmThemeSet::done(int result) {
    m_pFrmUserThemeSet.reset();
    TDialogBase::done(result);
}

// Starts from nothing and takes one flag from each group, for example words, teach and type. The
// variant is added for list too, since its radio button stays checked while disabled.
void TFrmThemeSet::m_pBtnExOkClick() {
    std::uint32_t flags = m_pIRdbItem1->isChecked()   ? kSessionWords
                          : m_pIRdbItem2->isChecked() ? kSessionSentences
                                                      : kSessionGrammar;
    flags |= m_pIRdbWork1->isChecked()   ? kSessionList
             : m_pIRdbWork2->isChecked() ? kSessionTeach
                                         : kSessionTest;
    if (m_pIRdbEdu1->isChecked()) {
        flags |= kSessionChoose;
    } else if (m_pIRdbEdu2->isChecked()) {
        flags |= kSessionType;
    }
    // The tick also outlives a change to list, where a mix is not on offer, so it is left out of
    // the flags there.
    if (m_pIChbUserTheme->isChecked() && !m_pIRdbWork1->isChecked()) flags |= kSessionMixed;
    m_pThemes->SetSessionFlags(flags);
    done(1);
}

void TFrmThemeSet::m_pBtnExCancelClick() {
    done(kCancel);
}
