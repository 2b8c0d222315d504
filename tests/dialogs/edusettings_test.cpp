// The settings dialogs of a session: the teach settings, and the test
// settings with their ranking; the figures and time fields they share.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgRadioButton.h"
#include "support/EduTree.h"
#include "workspace/MaskEdit.h"
#include "workspace/dialogs/DlgEduSet.h"
#include "workspace/dialogs/DlgTestSet.h"
#include "workspace/dialogs/EduDialogParts.h"

namespace {

using edutest::EduApp;
using namespace edudlg;
constexpr std::uint32_t L1 = kDifficultyLevel1, L2 = kDifficultyLevel2, L3 = kDifficultyLevel3;

TEST(TimeFields, FormatReadAndLimitMinutesAndSeconds) {
    // There is no hour part: 3725 seconds are 62 * 60 + 5, and 6000 need three places for the
    // minutes. The same pairs are read in both directions, so the two functions must undo one
    // another.
    for (auto [seconds, text] : {std::pair{0u, "00:00"}, std::pair{65u, "01:05"}, std::pair{3725u, "62:05"},
                                 std::pair{6000u, "100:00"}}) {
        EXPECT_EQ(FormatMinSec(seconds), text);
        EXPECT_EQ(SecondsOf(text), seconds);
    }
    // Leading blanks, digits up to another character, none giving 0.
    EXPECT_EQ(SecondsOf(" 2: 7x"), 127u);
    // Neither part begins with a digit, so both count as 0 and no error is raised.
    EXPECT_EQ(SecondsOf("ab:cd"), 0u);
    // What may be typed runs from 5 seconds to 59:59, both ends included, and the seconds part has
    // to stay below 60. So 12:75 is refused although SecondsOf could make a number of it.
    for (auto [text, typable] :
         {std::pair{"00:04", false}, std::pair{"00:05", true}, std::pair{"59:59", true},
          std::pair{"60:00", false}, std::pair{"12:75", false}, std::pair{"00:00", false},
          std::pair{"01:00", true}}) {
        EXPECT_EQ(IsTypableTime(text), typable) << text;
    }
}

// Types into a time field at a caret position.
std::string TypeAt(TMaskEdit* field, const std::string& start, int caret, const char* keys) {
    // A new time field starts disabled, and a disabled widget ignores key events, so the typing
    // would have no effect.
    field->setEnabled(true);
    EXPECT_TRUE(field->SetEditText(start));
    // The caret counts characters from 0 with the colon at 2, so 3 is the tens and 4 the units of
    // the seconds.
    field->SetCaret(caret);
    QTest::keyClicks(field, keys);
    return field->GetEditText();
}

TEST(TimeFields, TypingOutsideTheLimitsIsUndone) {
    QWidget parent;
    TMaskEdit* field = NewTimeField(&parent);
    EXPECT_FALSE(field->isEnabled());
    // A key replaces the character at the caret and the whole text is then judged: 00:04 lies
    // under the lower limit, 60:00 over the upper one, and 12:75 has too many seconds, so the old
    // text comes back in these three cases.
    EXPECT_EQ(TypeAt(field, "00:05", 4, "4"), "00:05");
    EXPECT_EQ(TypeAt(field, "50:00", 0, "6"), "50:00");
    EXPECT_EQ(TypeAt(field, "12:15", 3, "7"), "12:15");
    // The limits themselves can be typed: 00:05 here, 59:59 in the next line.
    EXPECT_EQ(TypeAt(field, "00:06", 4, "5"), "00:05");
    EXPECT_EQ(TypeAt(field, "50:59", 1, "9"), "59:59");
    // The colon is passed over, letters are refused.
    EXPECT_EQ(TypeAt(field, "01:00", 0, "12:34"), "12:34");
    // The refused letters leave the text as it was set.
    EXPECT_EQ(TypeAt(field, "01:00", 0, "ab"), "01:00");
    // A time of more than 99 minutes gets the places it needs.
    SetTime(field, 6000);
    // The typing limits do not bind SetTime, which shows default times above them. The next call
    // brings the field back to two places for the minutes.
    EXPECT_EQ(field->GetEditText(), "100:00");
    SetTime(field, 90);
    EXPECT_EQ(field->GetEditText(), "01:30");
}

class TeachSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The session flags are set before the dialog is built, as is done for the other dialogs
        // here.
        app.Host().GetDscMng().GetThemeDscMng()->SetSessionFlags(kSessionWords | kSessionTeach |
                                                                 kSessionType);
        dlg = std::make_unique<TFrmEduSet>(app.Host(), app.Host().GetMainWnd());
    }
    // This is a reference into the user's settings, so assigning to it prepares what Prepare will
    // read, and reading it after Start sees what was written. The key leaves out kSessionTeach and
    // still reaches the record the dialog uses.
    CEduSettings& Record() { return app.User()->GetSettings(kSessionWords | kSessionType); }
    // Members are destroyed in reverse order, so the dialog goes before the application it was
    // built on. Keep this one first.
    EduApp app;
    std::unique_ptr<TFrmEduSet> dlg;
};

TEST_F(TeachSettings, ShowTheRecord) {
    struct Case {
        // The values stand for level, time mode, time per test, own time per item and default time
        // per item, in this order.
        CEduSettings record;
        bool perItem, own, enabled;
        const char* time;
        int level;
    };
    // The field shows the own time if the box is ticked and the default otherwise: 25 and 20 give
    // 00:25 in the fourth case and 00:20 in the third. It is open when the mode is per item and
    // the box is ticked, so the fourth case shows its own time in a closed field. The last
    // record's odd level value selects the third button.
    const Case cases[] = {
        {{L2, kTimeModePerItem | kTimeModeOwnTimes, 0, 90, 20}, true, true, true, "01:30", 2},
        {{L1, kTimeModeNone, 0, 20, 20}, false, false, false, "00:20", 1},
        // A test left a time per test: no time limit here.
        {{L3, kTimeModePerTest, 300, 25, 20}, false, false, false, "00:20", 3},
        {{L1, kTimeModeNone | kTimeModeOwnTimes, 0, 25, 20}, false, true, false, "00:25", 1},
        {{0x12345678, kTimeModePerItem, 0, 25, 20}, true, false, false, "00:20", 3},
    };
    // One dialog serves all the cases, so Prepare must set each control anew and leave nothing
    // over from the record before.
    for (const Case& c : cases) {
        Record() = c.record;
        ASSERT_TRUE(dlg->Prepare());
        EXPECT_EQ(dlg->m_pIRdbTPI->isChecked(), c.perItem);
        EXPECT_EQ(dlg->m_pIRdbNTL->isChecked(), !c.perItem);
        EXPECT_EQ(dlg->m_pIChbUTL->isChecked(), c.own);
        EXPECT_EQ(dlg->m_pMskTxtTPI->isEnabled(), c.enabled);
        EXPECT_EQ(dlg->m_pMskTxtTPI->GetEditText(), c.time);
        TImgRadioButton* levels[] = {dlg->m_pIRdbDiff1, dlg->m_pIRdbDiff2, dlg->m_pIRdbDiff3};
        for (int l = 1; l <= 3; ++l) EXPECT_EQ(levels[l - 1]->isChecked(), l == c.level);
    }
}

TEST_F(TeachSettings, TheOwnTimeBoxAndStartWriteTheRecord) {
    Record() = {L2, kTimeModePerItem | kTimeModeOwnTimes, 0, 90, 20};
    ASSERT_TRUE(dlg->Prepare());
    // Clearing the box shows the default; ticking it again keeps it and opens the field.
    QTest::mouseClick(dlg->m_pIChbUTL, Qt::LeftButton);
    EXPECT_EQ(dlg->m_pMskTxtTPI->GetEditText(), "00:20");
    EXPECT_FALSE(dlg->m_pMskTxtTPI->isEnabled());
    QTest::mouseClick(dlg->m_pIChbUTL, Qt::LeftButton);
    // The 90 seconds of the record do not return: clearing the box replaced the text in the field,
    // and ticking it again just opens the field.
    EXPECT_EQ(dlg->m_pMskTxtTPI->GetEditText(), "00:20");
    EXPECT_TRUE(dlg->m_pMskTxtTPI->isEnabled());
    // No time limit closes the field.
    QTest::mouseClick(dlg->m_pIRdbNTL, Qt::LeftButton);
    EXPECT_FALSE(dlg->m_pMskTxtTPI->isEnabled());
    QTest::mouseClick(dlg->m_pIRdbTPI, Qt::LeftButton);
    EXPECT_TRUE(dlg->m_pMskTxtTPI->isEnabled());
    // Typing overwrites from the first place and skips the colon. From 00:20 the text passes
    // through 01:20 and 01:40 to 01:45, within the limits at each key, and is stored as 105
    // seconds.
    dlg->m_pMskTxtTPI->SetCaret(0);
    QTest::keyClicks(dlg->m_pMskTxtTPI, "0145");
    QTest::mouseClick(dlg->m_pIRdbDiff3, Qt::LeftButton);
    EduApp::ClickChild(dlg.get(), "m_pBtnExStart");
    EXPECT_EQ(dlg->result(), 1);
    // The default of 20 stays beside the own time, so clearing the box later can still offer it.
    EXPECT_EQ(Record(), (CEduSettings{L3, kTimeModePerItem | kTimeModeOwnTimes, 0, 105, 20}));

    // Start with the box clear: the default becomes the time per item, no own-time bit.
    Record() = {L1, kTimeModePerTest | kTimeModeOwnTimes, 0, 90, 20};
    ASSERT_TRUE(dlg->Prepare());
    QTest::mouseClick(dlg->m_pIChbUTL, Qt::LeftButton);
    EduApp::ClickChild(dlg.get(), "m_pBtnExStart");
    // Teaching offers no time per test, so that mode is written back as no limit. The former 90 is
    // replaced by the default of 20.
    EXPECT_EQ(Record(), (CEduSettings{L1, kTimeModeNone, 0, 20, 20}));

    // End leaves the record as it was.
    const CEduSettings before = Record();
    ASSERT_TRUE(dlg->Prepare());
    QTest::mouseClick(dlg->m_pIRdbDiff2, Qt::LeftButton);
    EduApp::ClickChild(dlg.get(), "m_pBtnExEnd");
    EXPECT_EQ(dlg->result(), 2);
    // The choice of the second level lived in the controls alone, and leaving with End drops it.
    EXPECT_EQ(Record(), before);
    // Its help.
    dlg->show();
    QTest::keyClick(dlg.get(), Qt::Key_F1);
    EXPECT_EQ(app.Host().helpContexts, std::vector<int>{1003});
    dlg->hide();
}

TEST_F(TeachSettings, LaysItsGroupsOutTopToBottom) {
    ASSERT_TRUE(dlg->Prepare());
    EXPECT_EQ(dlg->width(), 306);
    // Radio buttons and check box are measured against one height taken from the widget, so the
    // layout is checked under whatever font the platform gives.
    const int h = dlg->m_pIRdbTPI->height();
    EXPECT_EQ(dlg->m_pPnlTime->geometry(), QRect(8, 8, 290, dlg->m_pIChbUTL->y() + h + 12));
    EXPECT_EQ(dlg->m_pIRdbTPI->y(), dlg->m_pSttTime->height() + 12);
    EXPECT_EQ(dlg->m_pPnlDifficulty->y(), dlg->m_pPnlTime->geometry().bottom() + 1 + 16);
    // Neighbouring buttons are h + 8 apart, and the third is two such steps below the first.
    EXPECT_EQ(dlg->m_pIRdbDiff3->y(), dlg->m_pIRdbDiff1->y() + 2 * (h + 8));
    EXPECT_EQ(dlg->m_pMskTxtTPI->width(), 61);
    EXPECT_EQ(dlg->height(),
              dlg->m_pPnlDifficulty->geometry().bottom() + 1 + 8 + dlg->m_pBtnExStart->height() + 8);
}

// Users with results for the test of the loaded theme (language 2, theme 10,
// sentences typed): (name, mistakes, seconds).
class TestSettings : public ::testing::Test {
protected:
    static constexpr std::uint32_t kFlags = kSessionSentences | kSessionTest | kSessionType;
    void SetUp() override {
        app.Host().GetDscMng().GetThemeDscMng()->SetSessionFlags(kFlags);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with the
        // dialog still unset.
        ASSERT_EQ(app.Host().GetDscMng().GetEduItemsDscMng()->LoadTheme(0, kFlags), 1);
        dlg = std::make_unique<TFrmTestSet>(app.Host(), app.Host().GetMainWnd());
    }
    // The mistakes are signed and wider than the stored count, so a negative number can mean a
    // user without a result. The returned index is what Current takes.
    std::int32_t AddUser(const char* name, std::int64_t mistakes, std::uint32_t seconds = 60,
                         std::uint32_t difficulty = L1) {
        CUserDscMng* users = app.Host().GetDscMng().GetUserDscMng();
        const std::int32_t u = users->Add();
        users->GetUser(u)->SetName(name);
        if (mistakes >= 0) {
            CUserResDsc r;
            r.langId = 2;
            r.themeId = 10;
            // Language, theme and flags have to match the loaded theme and session, or the ranking
            // would not find the result.
            r.flags = kFlags | difficulty;
            r.mistakes = static_cast<std::uint32_t>(mistakes);
            r.seconds = seconds;
            users->GetUser(u)->GetResults().Store(r);
        }
        return u;
    }
    // The dialog picks up the new user at its next Prepare, so the tests call that after each
    // change.
    void Current(std::int32_t u) { app.Host().GetDscMng().GetUserDscMng()->SetCurrent(u); }
    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < dlg->m_pLsvRes->topLevelItemCount(); ++i) {
            std::vector<std::string> cells;
            for (int c = 0; c < 6; ++c)
                cells.push_back(dlg->m_pLsvRes->topLevelItem(i)->text(c).toStdString());
            rows.push_back(cells);
        }
        return rows;
    }
    int Selected() {
        for (int i = 0; i < dlg->m_pLsvRes->topLevelItemCount(); ++i)
            if (dlg->m_pLsvRes->topLevelItem(i)->isSelected()) return i;
        // No selected row gives -1, which differs from the index of any row.
        return -1;
    }
    CEduSettings& Record() { return app.User()->GetSettings(kFlags); }
    EduApp app;
    std::unique_ptr<TFrmTestSet> dlg;
};

TEST_F(TestSettings, TheRankingShowsTheBestThreeAndTheCurrentUser) {
    // Anna (the fixture's user, index 0) has no result yet.
    ASSERT_TRUE(dlg->Prepare());
    // A user without a result still gets a row, with a question mark for the place, and it is
    // selected.
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"?", "Anna", "?", "?", "?", "?"}}));
    EXPECT_EQ(Selected(), 0);

    const std::int32_t bert = AddUser("Bert", 0, 50);
    const std::int32_t cleo = AddUser("Cleo", 1, 600, L2);
    const std::int32_t dora = AddUser("Dora", 2);
    const std::int32_t emil = AddUser("Emil", 3);
    // The current user third: three rows, his selected.
    Current(dora);
    ASSERT_TRUE(dlg->Prepare());
    const auto rows = Rows();
    // Asserted because the rows are indexed below.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "Bert", "0", "100%", "00:50", "Easy"}));
    // Cleo's one mistake ranks her ahead of Dora's two in spite of ten minutes against one. One
    // mistake in three items shows 67%, not the 66 that cutting two thirds would give.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "Cleo", "1", "67%", "10:00", "Medium"}));
    EXPECT_EQ(rows[2][1], "Dora");
    EXPECT_EQ(Selected(), 2);
    // Fifth (with Anna's result the worst): rows 1 to 3 and his own place.
    AddUser("Fritz", 9);  // more mistakes than the theme has items now
    Current(emil);
    ASSERT_TRUE(dlg->Prepare());
    // The best three stay, and a user placed lower is added as a fourth row that carries his true
    // place.
    ASSERT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows()[3][0], "4");
    EXPECT_EQ(Selected(), 3);
    // Users are appended, so the last index belongs to Fritz.
    Current(static_cast<std::int32_t>(app.Host().GetDscMng().GetUserDscMng()->GetCount()) - 1);
    ASSERT_TRUE(dlg->Prepare());
    // Place 5 stands in the fourth row: Emil, who is fourth, is left out. Nine mistakes among
    // three sentences are shown as they are, with the rate held at 0%.
    EXPECT_EQ(Rows()[3], (std::vector<std::string>{"5", "Fritz", "9", "0%", "01:00", "Easy"}));
    EXPECT_EQ(Selected(), 3);
    // A user without a result is never ranked.
    Current(0);
    ASSERT_TRUE(dlg->Prepare());
    // Anna's row follows the best three without a place number.
    EXPECT_EQ(Rows().back()[0], "?");
    EXPECT_EQ(Rows().size(), 4u);
    (void)bert;
    (void)cleo;
}

TEST_F(TestSettings, TimesComeFromTheRecordOrTheDefaults) {
    struct Case {
        CEduSettings record;
        const char *perTest, *perItem;
        bool tpt, tpi, ntl, own;
    };
    // Three sentences: the default per test is three times the default per item.
    const Case cases[] = {
        // A new user: time per test, the box clear, default times.
        {{L1, kTimeModePerTest, 0, 20, 30}, "01:30", "00:30", true, false, false, false},
        {{L1, kTimeModePerTest | kTimeModeOwnTimes, 0, 20, 30}, "01:30", "00:20", true, false, false, true},
        {{L1, kTimeModePerItem | kTimeModeOwnTimes, 200, 20, 30}, "03:20", "00:20", false, true, false, true},
        {{L1, kTimeModeNone, 200, 20, 30}, "01:30", "00:30", false, false, true, false},
    };
    for (const Case& c : cases) {
        Record() = c.record;
        ASSERT_TRUE(dlg->Prepare());
        EXPECT_EQ(dlg->m_pMskTxtTPT->GetEditText(), c.perTest);
        EXPECT_EQ(dlg->m_pMskTxtTPI->GetEditText(), c.perItem);
        EXPECT_EQ(dlg->m_pIRdbTPT->isChecked(), c.tpt);
        EXPECT_EQ(dlg->m_pIRdbTPI->isChecked(), c.tpi);
        EXPECT_EQ(dlg->m_pIRdbNTL->isChecked(), c.ntl);
        EXPECT_EQ(dlg->m_pIChbUTL->isChecked(), c.own);
        // A field is open with its mode and the own times only.
        EXPECT_EQ(dlg->m_pMskTxtTPT->isEnabled(), c.own && c.tpt);
        EXPECT_EQ(dlg->m_pMskTxtTPI->isEnabled(), c.own && c.tpi);
    }
    std::uint32_t perTest = 0, perItem = 0;
    // Twelve items at 30 seconds make 360, which is 06:00.
    TestTimes({L1, kTimeModePerTest, 0, 0, 30}, 12, false, perTest, perItem);
    EXPECT_EQ(FormatMinSec(perTest), "06:00");
    EXPECT_EQ(FormatMinSec(perItem), "00:30");
    // Own times are asked for, but the stored time per test is 0, so the default applies: 99 * 40
    // = 3960 seconds, or 66:00, which is more than could be typed.
    TestTimes({L1, kTimeModePerTest, 0, 0, 40}, 99, true, perTest, perItem);
    EXPECT_EQ(FormatMinSec(perTest), "66:00");
}

TEST_F(TestSettings, StartStoresBothFieldsAndTheChoices) {
    Record() = {L1, kTimeModePerTest, 0, 20, 30};
    ASSERT_TRUE(dlg->Prepare());
    QTest::mouseClick(dlg->m_pIRdbTPI, Qt::LeftButton);
    QTest::mouseClick(dlg->m_pIRdbDiff2, Qt::LeftButton);
    EduApp::ClickChild(dlg.get(), "m_pBtnExStart");
    EXPECT_EQ(dlg->result(), 1);
    // The first Start keeps the default per test, which the own times then offer.
    EXPECT_EQ(Record(), (CEduSettings{L2, kTimeModePerItem, 90, 30, 30}));

    // The own times, typed.
    ASSERT_TRUE(dlg->Prepare());
    QTest::mouseClick(dlg->m_pIChbUTL, Qt::LeftButton);
    QTest::mouseClick(dlg->m_pIRdbTPT, Qt::LeftButton);
    EXPECT_TRUE(dlg->m_pMskTxtTPT->isEnabled());
    EXPECT_FALSE(dlg->m_pMskTxtTPI->isEnabled());
    dlg->m_pMskTxtTPT->SetCaret(0);
    // From 01:30 the keys lead through 02:30 to 02:10, which is 130 seconds. The time per item is
    // written back too, although its field was closed.
    QTest::keyClicks(dlg->m_pMskTxtTPT, "0210");
    EduApp::ClickChild(dlg.get(), "m_pBtnExStart");
    EXPECT_EQ(Record(), (CEduSettings{L2, kTimeModePerTest | kTimeModeOwnTimes, 130, 30, 30}));

    // A default per test above 59:59 is kept whole.
    Record() = {L1, kTimeModePerTest, 0, 20, 3000};
    ASSERT_TRUE(dlg->Prepare());
    // Three sentences at 3000 seconds make 9000, or 150:00. Such a time could not be typed, but
    // the limits apply to typing, so Start reads the field and stores the full value.
    EXPECT_EQ(dlg->m_pMskTxtTPT->GetEditText(), "150:00");
    EduApp::ClickChild(dlg.get(), "m_pBtnExStart");
    EXPECT_EQ(Record().timePerTest, 9000u);
}

TEST_F(TestSettings, TheMixedThemeHasNoRanking) {
    AddUser("Bert", 0);
    // Bert's result belongs to theme 10. Changing the loaded theme's id after the result was
    // stored leaves nobody to rank, so just the current user's row remains.
    app.Host().GetDscMng().GetEduItemsDscMng()->GetNative().m_themeId = 0;
    ASSERT_TRUE(dlg->Prepare());
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"?", "Anna", "?", "?", "?", "?"}}));
}

TEST_F(TestSettings, LaysItsGroupsOutTopToBottom) {
    ASSERT_TRUE(dlg->Prepare());
    EXPECT_EQ(dlg->width(), 496);
    // The table takes 496 less 8 on both sides and begins on the caption's last pixel row, which
    // is what bottom() returns.
    EXPECT_EQ(dlg->m_pLsvRes->geometry(), QRect(8, dlg->m_pSttRes->geometry().bottom(), 480, 121));
    EXPECT_EQ(dlg->m_pLsvRes->columnWidth(0), 53);
    EXPECT_EQ(dlg->m_pLsvRes->columnWidth(5), 99);
    EXPECT_EQ(dlg->m_pLsvRes->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dlg->m_pPnlDifficulty->y(), dlg->m_pLsvRes->geometry().bottom() + 1 + 16);
    // The difficulty buttons spread evenly over the panel.
    const int w = dlg->m_pPnlDifficulty->width();
    const int s = dlg->m_pIRdbDiff1->width() + dlg->m_pIRdbDiff2->width() + dlg->m_pIRdbDiff3->width();
    // A quarter of the free width goes between the buttons, and the rest is halved for the two
    // sides. With 283 pixels free the gap is 70 and the first button starts at (283 - 140) / 2 =
    // 71, so the remainder of the division falls to the sides.
    const int gap = (w - s) / 4;
    EXPECT_EQ(dlg->m_pIRdbDiff1->x(), (w - s - 2 * gap) / 2);
    EXPECT_EQ(dlg->m_pIRdbDiff2->x(), dlg->m_pIRdbDiff1->geometry().right() + 1 + gap);
    EXPECT_EQ(dlg->m_pIRdbTPT->y(), dlg->m_pIRdbDiff1->y());
    EXPECT_EQ(dlg->m_pIRdbTPI->x(), 240);
    dlg->show();
    QTest::keyClick(dlg.get(), Qt::Key_F1);
    // The whole vector is compared, so a single key press must ask for help exactly once.
    EXPECT_EQ(app.Host().helpContexts, std::vector<int>{1006});
    dlg->hide();
}

}  // namespace
