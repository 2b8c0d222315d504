// The session setup dialog over its real image radio buttons and check box:
// what a theme offers, the moves of choices it does not offer, the radio
// buttons' events as the loop delivers them, and the session flags of OK.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <string>

#include "ThemeFixture.h"
#include "workspace/dialogs/DlgUserThemeSet.h"

namespace {

using themetest::ThemeApp;

// A test tree: two word themes (no sentences) for the mixed theme to count.
class SetupFixture {
public:
    SetupFixture() : m_app({{10, 4, 0}, {11, 4, 0}}) {
        EXPECT_EQ(m_app.Host().LoadContent(), 1);
        EXPECT_EQ(m_app.Themes()->LoadThemes(), 1);
        m_dlg = std::make_unique<TFrmThemeSet>(m_app.Host(), nullptr);
    }

    TFrmThemeSet& Dlg() { return *m_dlg; }
    ThemeApp& App() { return m_app; }
    CThemeDscMng* Themes() { return m_app.Themes(); }
    void TickThemes(bool ticked) {
        for (std::uint32_t i = 0; i < Themes()->GetCount(); ++i) Themes()->GetAt(i)->SetTicked(ticked);
    }

    // What each control offers: "-" hidden, "e" enabled, "d" disabled, "*" checked.
    std::string State() {
        TFrmThemeSet& d = *m_dlg;
        const std::pair<const char*, QWidget*> controls[] = {
            {"i1", d.m_pIRdbItem1},   {"i2", d.m_pIRdbItem2}, {"i3", d.m_pIRdbItem3},
            {"w1", d.m_pIRdbWork1},   {"w2", d.m_pIRdbWork2}, {"w3", d.m_pIRdbWork3},
            {"v1", d.m_pIRdbEdu1},    {"v2", d.m_pIRdbEdu2},  {"box", d.m_pIChbUserTheme},
            {"uts", d.m_pBtnExUTSet}, {"ok", d.m_pBtnExOk}};
        std::string s;
        for (const auto& [name, w] : controls) {
            if (!s.empty()) s += ' ';
            s += name;
            s += ' ';
            if (w->isHidden()) {
                s += '-';
                continue;
            }
            s += w->isEnabled() ? 'e' : 'd';
            if (auto* t = qobject_cast<TImgToggle*>(w); t && t->isChecked()) s += '*';
        }
        return s;
    }

    // Prepares for the theme and lets the radio buttons' events run, as the
    // dialog's own loop does once it is shown.
    int Open(CThemeDsc& theme) {
        const int rc = m_dlg->Prepare(&theme);
        if (rc == 1) {
            m_dlg->show();
            QTest::qWait(0);
        }
        return rc;
    }
    // Clicks a control and lets its events run.
    void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, w->height() / 2));
        QTest::qWait(0);
    }

private:
    ThemeApp m_app;
    std::unique_ptr<TFrmThemeSet> m_dlg;
};

struct T {
    std::uint32_t id, words, sentences, flags;
};

// A theme descriptor with the numbers the dialog reads.
void MakeTheme(CThemeDsc& t, const T& numbers) {
    t.SetId(numbers.id);
    t.SetWordCount(numbers.words);
    t.SetSentenceCount(numbers.sentences);
    t.SetFlags(numbers.flags);
}

TEST(SessionSetup, OffersWhatTheThemeHasAndMovesTheChoicesItHasNot) {
    struct Case {
        const char* name;
        std::uint32_t flags;  // the session flags at the first opening
        T theme;
        bool box;                 // the mixed theme ticked at an earlier opening
        std::uint32_t requested;  // items asked of the mixed theme (both themes ticked)
        int prepared;
        const char* state;      // after the events
        std::uint32_t written;  // by OK, when it can be pressed
    };
    const Case cases[] = {
        {"a word theme, words for the list", 0x49, T{10, 4, 2, 0x6}, false, 0, 1,
         "i1 e* i2 e i3 - w1 e* w2 e w3 e v1 d* v2 d box d uts d ok e", 0x49},
        {"no words while words were chosen", 0x49, T{12, 0, 10, 0x6}, false, 0, 1,
         "i1 d i2 e* i3 - w1 e* w2 e w3 e v1 d* v2 d box d uts d ok e", 0x4A},
        {"a phrase theme with grammar while words were chosen", 0x49, T{1500, 0, 3, 0xE}, false, 0, 1,
         "i1 - i2 e i3 e* w1 d* w2 d w3 d v1 d* v2 d box d uts d ok e", 0x4C},
        {"a phrase theme with neither grammar nor sentences", 0x49, T{1500, 0, 0, 0x6}, false, 0, 0, "", 0},
        {"the list only while teach was chosen", 0x51, T{13, 4, 2, 0x2}, false, 0, 1,
         "i1 e* i2 e i3 - w1 e* w2 d w3 d v1 d* v2 d box d uts d ok e", 0x49},
        {"teach and test only while the list was chosen", 0x49, T{15, 4, 2, 0x4}, false, 0, 1,
         "i1 e* i2 e i3 - w1 d w2 e* w3 e v1 e* v2 e box e uts d ok e", 0x51},
        {"neither list nor teach and test", 0x51, T{14, 4, 2, 0x0}, false, 0, 1,
         "i1 e* i2 e i3 - w1 d* w2 d w3 d v1 e* v2 e box e uts d ok e", 0x49},
        {"teach with the type variant", 0x91, T{10, 4, 2, 0x6}, false, 0, 1,
         "i1 e* i2 e i3 - w1 e w2 e* w3 e v1 e v2 e* box e uts d ok e", 0x91},
        {"test of sentences", 0x62, T{10, 4, 2, 0x6}, false, 0, 1,
         "i1 e i2 e* i3 - w1 e w2 e w3 e* v1 e* v2 e box e uts d ok e", 0x62},
        {"the mixed theme of words", 0x51, T{10, 4, 2, 0x6}, true, 5, 1,
         "i1 e* i2 e i3 - w1 e w2 e* w3 e v1 e* v2 e box e* uts e ok e", 0x151},
        {"the mixed theme with no number to draw", 0x51, T{10, 4, 2, 0x6}, true, 0, 1,
         "i1 e* i2 e i3 - w1 e w2 e* w3 e v1 e* v2 e box e* uts e ok d", 0},
        {"the mixed theme of sentences from themes without", 0x52, T{10, 4, 2, 0x6}, true, 5, 1,
         "i1 e i2 e* i3 - w1 e w2 e* w3 e v1 e* v2 e box e* uts e ok d", 0},
        {"the mixed box left ticked with the list", 0x49, T{10, 4, 2, 0x6}, true, 0, 1,
         "i1 e* i2 e i3 - w1 e* w2 e w3 e v1 d* v2 d box d* uts d ok e", 0x49},
        {"the grammar description with the box ticked and teach", 0x51, T{1500, 0, 3, 0xE}, true, 0, 1,
         "i1 - i2 e i3 e* w1 d w2 d* w3 d v1 d* v2 d box d* uts d ok e", 0x154},
    };
    for (const Case& c : cases) {
        SetupFixture f;
        f.Themes()->SetSessionFlags(c.flags);
        f.TickThemes(true);
        f.Themes()->GetUserThemeMng().SetRequested(c.requested);
        if (c.box) f.Dlg().m_pIChbUserTheme->SetChecked(true);
        CThemeDsc theme;
        MakeTheme(theme, c.theme);
        ASSERT_EQ(f.Open(theme), c.prepared) << c.name;
        if (c.prepared != 1) continue;
        EXPECT_EQ(f.State(), c.state) << c.name;
        if (f.Dlg().m_pBtnExOk->isEnabled()) {
            f.Click(f.Dlg().m_pBtnExOk);
            EXPECT_EQ(f.Dlg().result(), 1) << c.name;
            EXPECT_EQ(f.Themes()->GetSessionFlags(), c.written) << c.name;
        }
    }
}

TEST(SessionSetup, TheMovesEventsRunFromTheLoop) {
    // Words were chosen; the phrase theme moves the choice to its grammar
    // description, whose event then disables the works.
    SetupFixture f;
    CThemeDsc theme;
    MakeTheme(theme, T{1500, 0, 3, 0xE});
    ASSERT_EQ(f.Dlg().Prepare(&theme), 1);
    EXPECT_EQ(f.State(), "i1 - i2 e i3 e* w1 e* w2 e w3 e v1 e* v2 e box e uts d ok e") << "before the loop";
    QTest::qWait(0);
    EXPECT_EQ(f.State(), "i1 - i2 e i3 e* w1 d* w2 d w3 d v1 d* v2 d box d uts d ok e");

    // The user's own changes run the same way: sentences give back the works,
    // teach the variants.
    f.Dlg().show();
    f.Click(f.Dlg().m_pIRdbItem2);
    EXPECT_EQ(f.State(), "i1 - i2 e* i3 e w1 e* w2 e w3 e v1 d* v2 d box d uts d ok e");
    f.Click(f.Dlg().m_pIRdbWork2);
    EXPECT_EQ(f.State(), "i1 - i2 e* i3 e w1 e w2 e* w3 e v1 e* v2 e box e uts d ok e");
    f.Click(f.Dlg().m_pIChbUserTheme);
    EXPECT_EQ(f.State(), "i1 - i2 e* i3 e w1 e w2 e* w3 e v1 e* v2 e box e* uts e ok d") << "nothing to draw";
    f.Click(f.Dlg().m_pIChbUserTheme);
    EXPECT_EQ(f.State(), "i1 - i2 e* i3 e w1 e w2 e* w3 e v1 e* v2 e box e uts d ok e");
}

TEST(SessionSetup, ChoicesComeFromTheFlagsOnceAndStayAfterCancel) {
    SetupFixture f;
    CThemeDsc theme;
    MakeTheme(theme, T{10, 4, 2, 0x6});
    ASSERT_EQ(f.Open(theme), 1);
    f.Click(f.Dlg().m_pIRdbItem2);
    f.Click(f.Dlg().m_pIRdbWork2);
    f.Click(f.Dlg().m_pIRdbEdu2);
    f.Click(f.Dlg().m_pBtnExCancel);
    EXPECT_EQ(f.Dlg().result(), 2);
    EXPECT_EQ(f.Themes()->GetSessionFlags(), kSessionDefault);

    // A new load of the themes resets the flags; the dialog keeps the user's
    // choices all the same, and OK writes them.
    f.Themes()->SetSessionFlags(kSessionDefault);
    ASSERT_EQ(f.Open(theme), 1);
    EXPECT_EQ(f.State(), "i1 e i2 e* i3 - w1 e w2 e* w3 e v1 e v2 e* box e uts d ok e");
    f.Click(f.Dlg().m_pBtnExOk);
    EXPECT_EQ(f.Themes()->GetSessionFlags(), 0x92u);
}

TEST(SessionSetup, OkIsCheckedAgainAtEveryOpening) {
    // Teach of a mixed theme that has items; between two openings the
    // ticked themes change (as with another theme type) and nothing in the
    // dialog does.
    SetupFixture f;
    f.Themes()->SetSessionFlags(0x51);
    f.TickThemes(true);
    f.Themes()->GetUserThemeMng().SetRequested(5);
    CThemeDsc theme;
    MakeTheme(theme, T{10, 4, 2, 0x6});
    ASSERT_EQ(f.Open(theme), 1);
    f.Click(f.Dlg().m_pIChbUserTheme);
    EXPECT_TRUE(f.Dlg().m_pBtnExOk->isEnabled());
    f.Click(f.Dlg().m_pBtnExCancel);

    f.TickThemes(false);
    ASSERT_EQ(f.Open(theme), 1);
    EXPECT_FALSE(f.Dlg().m_pBtnExOk->isEnabled());
    f.Click(f.Dlg().m_pIChbUserTheme);
    EXPECT_TRUE(f.Dlg().m_pBtnExOk->isEnabled());
}

TEST(SessionSetup, LayoutKeysAndTheMixedThemeButton) {
    SetupFixture f;
    TFrmThemeSet& d = f.Dlg();
    f.Themes()->SetSessionFlags(0x51);
    CThemeDsc theme;
    MakeTheme(theme, T{10, 4, 2, 0x6});
    ASSERT_EQ(f.Open(theme), 1);

    const int row = d.m_pIRdbItem1->height();
    const int t = QFontMetrics(d.font()).height();
    EXPECT_EQ(d.width(), 369);
    EXPECT_EQ(d.m_pGrbItem->geometry().left(), 8);
    EXPECT_EQ(d.m_pGrbItem->width(), 353);
    EXPECT_EQ(d.m_pSttItem->geometry(), QRect(0, 0, 353, d.m_pSttItem->height()));
    EXPECT_EQ(d.m_pIRdbItem1->pos(), QPoint(16, d.m_pSttItem->height() + 12));
    EXPECT_EQ(d.m_pIRdbItem2->y(), d.m_pIRdbItem1->y() + row + 8);
    EXPECT_EQ(d.m_pIRdbItem3->pos(), d.m_pIRdbItem1->pos());
    EXPECT_EQ(d.m_pGrbItem->height(), d.m_pIRdbItem2->y() + row + 12);
    EXPECT_EQ(d.m_pGrbWork->y(), d.m_pGrbItem->geometry().bottom() + 1 + 12);
    EXPECT_EQ(d.m_pIRdbWork3->y(), d.m_pIRdbWork1->y() + 2 * (row + 8));
    EXPECT_EQ(d.m_pPnlEdu->geometry(), QRect(184, d.m_pIRdbWork1->y(), 161, d.m_pIChbUserTheme->y() + row));
    EXPECT_EQ(d.m_pIChbUserTheme->y(), 2 * (row + 8));
    const int buttonTop = d.m_pGrbWork->geometry().bottom() + 1 + 8;
    EXPECT_EQ(d.m_pBtnExUTSet->geometry(), QRect(8, buttonTop, 113, t + 8));
    EXPECT_EQ(d.m_pBtnExOk->geometry(), QRect(128, buttonTop, 113, t + 8));
    EXPECT_EQ(d.m_pBtnExCancel->geometry(), QRect(248, buttonTop, 113, t + 8));
    EXPECT_EQ(d.height(), buttonTop + t + 16);
    EXPECT_EQ(d.m_pIRdbItem1->text(), "Words");
    EXPECT_EQ(d.m_pIChbUserTheme->text(), "Mixed theme");
    EXPECT_EQ(d.m_pIChbUserTheme->FaceIndex(), 5);

    // The mixed-theme button is there once the box is ticked; it opens the
    // mixed-theme dialog, and leaving that leaves this dialog as it was.
    f.Click(d.m_pIChbUserTheme);
    EXPECT_EQ(d.m_pIChbUserTheme->FaceIndex(), 4);
    ASSERT_TRUE(d.m_pBtnExUTSet->isEnabled());
    const std::string before = f.State();
    bool mixed = false;
    QTimer waiter;
    QObject::connect(&waiter, &QTimer::timeout, [&] {
        if (auto* m = qobject_cast<TFrmUserThemeSet*>(QApplication::activeModalWidget());
            m && m->isVisible()) {
            mixed = true;
            QTest::keyClick(m, Qt::Key_Escape);
        }
    });
    waiter.start(5);
    f.Click(d.m_pBtnExUTSet);
    waiter.stop();
    EXPECT_TRUE(mixed) << "the mixed-theme dialog";
    EXPECT_EQ(f.State(), before);
    EXPECT_TRUE(d.isVisible());

    // F1 asks for the dialog's help; Escape cancels.
    QTest::keyClick(&d, Qt::Key_F1);
    EXPECT_EQ(f.App().Host().helpContexts, std::vector<int>{1009});
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 2);
    EXPECT_EQ(f.Themes()->GetSessionFlags(), 0x51u);
}

}  // namespace
