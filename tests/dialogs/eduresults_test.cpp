// The dialogs that close an answer or a session: the teach popup and
// results table, the test result with its verdict and sound, the mistakes.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "platform/CodePage.h"
#include "support/EduTree.h"
#include "workspace/dialogs/DlgEduItem.h"
#include "workspace/dialogs/DlgEduRes.h"
#include "workspace/dialogs/DlgMistakeList.h"
#include "workspace/dialogs/DlgTestRes.h"
#include "workspace/engine/Tester.h"
#include "workspace/items/GfxItem.h"

namespace {

using edutest::EduApp;
constexpr std::uint32_t L1 = kDifficultyLevel1, L2 = kDifficultyLevel2, L3 = kDifficultyLevel3;

// Where the label draws its one line of text, in its parent's coordinates.
QRect TextRect(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const QRect inside = label->contentsRect();
    // QLabel reports -1 while no indent has been set; taken as it is, that would shift the
    // rectangle one pixel to the left.
    const int indent = std::max(label->indent(), 0);
    return QRect(label->x() + inside.x() + indent, label->y() + inside.y(),
                 fm.horizontalAdvance(label->text()), fm.height());
}

// Each caption's text stays clear of the field that covers the caption's lower part.
void ExpectCaptionsReadable(const std::vector<std::pair<QLabel*, QWidget*>>& pairs) {
    // Both rectangles are in parent coordinates, so a caption and its field must share a parent
    // for the comparison to mean anything.
    for (const auto& [caption, field] : pairs) {
        EXPECT_FALSE(TextRect(caption).intersects(field->geometry()))
            << caption->text().toStdString() << " " << TextRect(caption).y() << "+"
            << TextRect(caption).height() << " under " << field->geometry().y();
        // The field does sit on the caption's lower part.
        EXPECT_LT(field->y(), caption->y() + caption->height()) << caption->text().toStdString();
    }
}

// The values are passed by position. The rank decides the row: a higher rank is a weaker item and
// comes earlier in the results, so rank 0 ends up last when the ranks differ.
CTWETeacher::CItemStat Stat(std::uint32_t item, std::uint32_t asked, std::uint32_t right,
                            std::uint32_t rank) {
    return {item, asked, right, rank};
}

TEST(TeachResults, RowsFromTheWeakestAndTheMeanOfTheRates) {
    struct Case {
        const char* name;
        std::vector<CTWETeacher::CItemStat> stats;
        std::vector<std::uint32_t> items, rates;
        bool rated;
        std::uint32_t mean;
    };
    // A rate is right * 100 / asked with the fraction cut, and the mean is taken over those cut
    // rates, not over the summed answers. One of three and two of three give 33 and 66, and (33 +
    // 66) / 2 is cut to 49, where 3 right of 6 asked would give 50. In the first case (100 + 50 +
    // 75) / 3 = 75, against 7 of 10 = 70.
    const Case cases[] = {
        {"rates 100, 50, 75",
         {Stat(0, 2, 2, 0), Stat(1, 4, 2, 2), Stat(2, 4, 3, 1)},
         {1, 2, 0},
         {50, 75, 100},
         true,
         75},
        {"a third and two thirds: the mean of the cut rates",
         {Stat(0, 3, 1, 1), Stat(1, 3, 2, 0)},
         {0, 1},
         {33, 66},
         true,
         49},
        {"equal rates keep one row each",
         {Stat(0, 1, 1, 1), Stat(1, 1, 1, 0)},
         {0, 1},
         {100, 100},
         true,
         100},
        // A record never asked has no rate and stays out of the mean.
        {"never asked", {Stat(0, 0, 0, 1), Stat(1, 2, 1, 0)}, {0, 1}, {0, 50}, true, 50},
        {"nothing asked at all", {Stat(0, 0, 0, 0)}, {0}, {0}, false, 0},
        // Ranks that repeat still give every record its row.
        {"repeated ranks", {Stat(0, 1, 1, 0), Stat(1, 1, 0, 0)}, {0, 1}, {100, 0}, true, 50},
    };
    for (const Case& c : cases) {
        const CTeachResults r = BuildTeachResults(c.stats);
        // The row count is asserted because the loop indexes the expected items and rates by row.
        ASSERT_EQ(r.rows.size(), c.items.size()) << c.name;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            EXPECT_EQ(r.rows[i].item, c.items[i]) << c.name;
            EXPECT_EQ(r.rows[i].rate, c.rates[i]) << c.name;
        }
        EXPECT_EQ(r.rated, c.rated) << c.name;
        EXPECT_EQ(r.mean, c.mean) << c.name;
    }
    // The wrong answers are what remains of those asked: 5 - 3 = 2.
    const CTeachResults r = BuildTeachResults({Stat(0, 5, 3, 0)});
    EXPECT_EQ(r.rows[0].wrong, 2u);
    EXPECT_EQ(r.rows[0].asked, 5u);
}

TEST(TeachResults, TheTableShowsTheItemsTexts) {
    EduApp app(3);
    app.Host().GetDscMng().GetThemeDscMng()->SetSessionFlags(kSessionWords | kSessionTeach | kSessionChoose);
    ASSERT_EQ(app.Host().GetDscMng().GetEduItemsDscMng()->LoadTheme(0, kSessionWords), 1);
    TFrmEduRes dlg(app.Host(), app.Host().GetMainWnd());
    // Ranks 1, 2 and 0 put item 1 first, then item 0, then item 2. Item 1 was not asked, so its
    // rate shows as a question mark and the caption averages the other two: (60 + 100) / 2 = 80.
    dlg.Fill({Stat(0, 5, 3, 1), Stat(1, 0, 0, 2), Stat(2, 2, 2, 0)});
    EXPECT_EQ(dlg.m_pSttRes->text(), "Average success (80%)");
    ASSERT_EQ(dlg.m_pLsvRes->topLevelItemCount(), 3);
    const std::vector<std::vector<QString>> expected = {
        {"table", "?", "0", "0"}, {"house", "60%", "2", "5"}, {"chair", "100%", "0", "2"}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(dlg.m_pLsvRes->topLevelItem(i)->text(c), expected[i][c]);
    // The alignment is a set of flags that may hold a vertical part too, so it is masked before
    // comparing.
    EXPECT_EQ(dlg.m_pLsvRes->topLevelItem(0)->textAlignment(1) & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(dlg.width(), 417);
    // The width is 417 less a margin of 8 on both sides. QRect::bottom() is the last pixel row
    // inside the rectangle, so the table starts on the caption's last row and not below it.
    EXPECT_EQ(dlg.m_pLsvRes->geometry(), QRect(8, dlg.m_pSttRes->geometry().bottom(), 401, 217));
    EduApp::ClickChild(&dlg, "m_pBtnExRetry");
    // The caller tells the buttons apart by the dialog's result: 4 asks for another round, 2 ends.
    EXPECT_EQ(dlg.result(), 4);
    EduApp::ClickChild(&dlg, "m_pBtnExEnd");
    EXPECT_EQ(dlg.result(), 2);
}

TEST(TeachPopup, ShowsTheItemInItsTileAndSpeaksOnALeftClick) {
    // Words and sentences use different tile classes, so the whole run is repeated with a fresh
    // application for both kinds; the recorded sounds start empty again as well.
    for (std::uint32_t kind : {kSessionWords, kSessionSentences}) {
        EduApp app;
        ASSERT_EQ(app.Host().GetDscMng().GetEduItemsDscMng()->LoadTheme(0, kind), 1);
        TFrmEduItem dlg(app.Host(), app.Host().GetMainWnd());
        ASSERT_EQ(dlg.Prepare(kind | kSessionTeach), 1);
        CGfxItem* tile = dlg.GetTile();
        // Asserted, since everything below goes through this pointer.
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(dynamic_cast<CGfxItemTPT*>(tile) != nullptr, kind == kSessionWords);
        EXPECT_EQ(dynamic_cast<CGfxItemTT*>(tile) != nullptr, kind == kSessionSentences);
        // Centred; the popup's height follows the tile.
        EXPECT_EQ(tile->GetShape()->x(), (257 - 144) / 2);
        // Adding 1 to bottom() gives the first pixel row below a rectangle. The frame ends 16
        // pixels below the tile, and the dialog adds 8, the button's height and another 8.
        EXPECT_EQ(dlg.m_pShpFrame->geometry().bottom() + 1, tile->GetShape()->geometry().bottom() + 1 + 16);
        EXPECT_EQ(dlg.height(),
                  dlg.m_pShpFrame->geometry().bottom() + 1 + 8 + dlg.m_pBtnExContinue->height() + 8);
        dlg.ShowItem(1);
        // The dialog has not been shown yet, so isVisible() would be false here; isVisibleTo()
        // tells whether the tile would appear along with the dialog.
        EXPECT_TRUE(tile->GetShape()->isVisibleTo(&dlg));
        EXPECT_EQ(tile->GetShape()->GetBrushColor(), CGfxItem::kSelectedColor);
        // The second label is reached through the concrete tile class, so the cast has to follow
        // the same kind that chose the tile.
        QLabel* second = kind == kSessionWords ? static_cast<CGfxItemTPT*>(tile)->GetLabel2()
                                               : static_cast<CGfxItemTT*>(tile)->GetLabel2();
        const auto& texts = kind == kSessionWords ? edutest::kWords : edutest::kSentences;
        EXPECT_EQ(second->text(), lexorin::Decode(texts[1].learned, 0));
        // Right button: nothing; left: the pronunciation, each time.
        dlg.show();
        QTest::mouseClick(tile->GetShape(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        // Checked before the left clicks, since a sound started by the right button could not be
        // told from theirs afterwards.
        EXPECT_TRUE(app.Host().audio.calls.empty());
        QTest::mouseClick(tile->GetShape(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // The label lies on the tile and takes the mouse itself, so a click on it has to speak
        // just as one on the tile's own surface does. Two clicks make two equal entries in the
        // recorded calls.
        QTest::mouseClick(second, Qt::LeftButton);
        const std::string sound =
            "play " + treepaths::ItemSoundPath(10, 2, false, kind == kSessionWords ? 0 : 1, 2);
        EXPECT_EQ(app.Host().audio.calls, (std::vector<std::string>{sound, sound}));
        EduApp::ClickChild(&dlg, "m_pBtnExContinue");
        EXPECT_EQ(dlg.result(), 1);
        // Without its tile the popup shows only its heading and Continue.
        dlg.ClearTile();
        EXPECT_EQ(dlg.GetTile(), nullptr);
        // Nothing is expected afterwards: the step passes when the call copes with the missing
        // tile and returns.
        dlg.ShowItem(1);
    }
}

TEST(TestVerdict, DecidesWhatIsShownStoredAndHeard) {
    // The results share language, kind and variant, so a case differs from the next in theme,
    // mistakes, time and level alone.
    auto result = [](std::uint32_t theme, std::uint32_t mistakes, std::uint32_t seconds,
                     std::uint32_t level) {
        CUserResDsc r;
        r.langId = 2;
        r.themeId = theme;
        r.flags = kSessionWords | kSessionTest | kSessionChoose | level;
        r.mistakes = mistakes;
        r.seconds = seconds;
        return r;
    };
    struct Case {
        const char* name;
        CUserResDsc result;
        bool hasBest;
        CUserResDsc best;
        std::uint32_t n;
        const char *mistakes, *success, *time, *bestSuccess;
        CTestVerdict::EVerdict verdict;
        int sound;
    };
    // Fewer mistakes win, whatever the time: 15 in 30 seconds lose to 2 in 900. With mistakes and
    // time equal the harder level wins, and a full tie is no improvement. Sound 8 needs a better
    // result and a rate above 50%: 10 mistakes in 20 give 50% and sound 7, 49 in 100 give 51% and
    // sound 8. Minutes run on past the hour, so 3725 seconds read 62:05. A best with 30 mistakes
    // among 20 items shows 0%, not a negative rate.
    const Case cases[] = {
        {"no mistakes, the first result",
         result(10, 0, 65, L1),
         false,
         {},
         20,
         "0",
         "100%",
         "01:05",
         "?",
         CTestVerdict::BETTER,
         8},
        {"all wrong",
         result(10, 20, 65, L1),
         false,
         {},
         20,
         "20",
         "0%",
         "01:05",
         "?",
         CTestVerdict::BETTER,
         7},
        {"a first result at 50%",
         result(10, 10, 65, L1),
         false,
         {},
         20,
         "10",
         "50%",
         "01:05",
         "?",
         CTestVerdict::BETTER,
         7},
        {"a first result at 51%",
         result(10, 49, 65, L1),
         false,
         {},
         100,
         "49",
         "51%",
         "01:05",
         "?",
         CTestVerdict::BETTER,
         8},
        {"a tie but easier", result(10, 3, 600, L1), true, result(10, 3, 600, L2), 20, "3", "85%", "10:00",
         "85%", CTestVerdict::NOT_BETTER, 7},
        {"a tie but harder", result(10, 3, 600, L3), true, result(10, 3, 600, L2), 20, "3", "85%", "10:00",
         "85%", CTestVerdict::BETTER, 8},
        {"a full tie", result(10, 3, 600, L2), true, result(10, 3, 600, L2), 20, "3", "85%", "10:00", "85%",
         CTestVerdict::NOT_BETTER, 7},
        {"a worse rate beside a better best", result(10, 15, 30, L1), true, result(10, 2, 900, L1), 20, "15",
         "25%", "00:30", "90%", CTestVerdict::NOT_BETTER, 7},
        {"the mixed theme",
         result(0, 0, 3725, L1),
         false,
         {},
         20,
         "0",
         "100%",
         "62:05",
         "?",
         CTestVerdict::NONE,
         7},
        {"a best with more mistakes than the theme has items", result(10, 1, 6000, L1), true,
         result(10, 30, 5, L1), 20, "1", "95%", "100:00", "0%", CTestVerdict::BETTER, 8},
    };
    for (const Case& c : cases) {
        // The rule of the stored results decides what is better.
        CUserResDscList stored;
        if (c.hasBest) stored.Store(c.best);
        // The lookup passes over the level: in the tie cases a result at another level still finds
        // the stored one, whose 85% is expected as the best. With an empty list there is no best,
        // and the texts show question marks.
        const CUserResDsc* best = stored.Find(c.result.langId, c.result.themeId, c.result.flags);
        // The comparison with the stored results is made outside and handed in as a flag; the
        // decision adds the theme's rule, so the mixed theme gets no verdict even at 100%.
        const CTestVerdict v = DecideTestResult(c.result, best, stored.IsBetter(c.result), c.n);
        EXPECT_EQ(v.mistakes, c.mistakes) << c.name;
        EXPECT_EQ(v.success, c.success) << c.name;
        EXPECT_EQ(v.time, c.time) << c.name;
        EXPECT_EQ(v.bestSuccess, c.bestSuccess) << c.name;
        EXPECT_EQ(v.bestMistakes == "?", !c.hasBest) << c.name;
        EXPECT_EQ(v.verdict, c.verdict) << c.name;
        // Storing goes with the verdict alone and not with the sound: a first result at 0% is
        // stored although it gets sound 7.
        EXPECT_EQ(v.store, c.verdict == CTestVerdict::BETTER) << c.name;
        EXPECT_EQ(v.sound, c.sound) << c.name;
    }
}

// A finished test of the loaded words with the given answers right or wrong.
struct FinishedTest {
    // The items are asked in index order, and the page size equals the count, so they make up a
    // single page. A false at position i therefore becomes a mistake on item i.
    explicit FinishedTest(const std::vector<bool>& right) {
        std::vector<std::int32_t> order;
        for (std::size_t i = 0; i < right.size(); ++i) order.push_back(static_cast<std::int32_t>(i));
        CTWEEducation::CParams p;
        p.count = static_cast<std::uint32_t>(right.size());
        p.pageSize = p.count;
        p.order = order;
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // so a failed Init is reported while the constructor runs on.
        EXPECT_EQ(tester.Init(p), 1);
        for (bool r : right) {
            // Next moves on to the item that Answer then judges, so the two calls go in pairs and
            // in this order.
            tester.Next();
            // The wrong answers carry this text, which the mistakes dialog shows again later.
            tester.Answer({r, r ? "" : "Hous"});
        }
        tester.Finish();
    }
    CTWETester tester;
};

TEST(TestResults, StoresABetterResultAndShowsTheBestBeforeIt) {
    EduApp app(4);
    const std::uint32_t flags = kSessionWords | kSessionTest | kSessionType;
    app.Host().GetDscMng().GetThemeDscMng()->SetSessionFlags(flags);
    ASSERT_EQ(app.Host().GetDscMng().GetEduItemsDscMng()->LoadTheme(0, flags), 1);
    // One wrong among four makes the 75% below. The finished test is declared before the dialog
    // that gets its tester, so it is destroyed after it.
    FinishedTest test({true, false, true, true});
    TFrmTestRes dlg(app.Host(), app.Host().GetMainWnd(), test.tester);
    CUserResDsc r;
    r.langId = 2;
    r.themeId = 10;
    r.flags = flags | L2;
    r.mistakes = 1;
    r.seconds = 90;
    // The old result is faster but has one more mistake, so the new one must replace it. It has to
    // be in the user's results before ShowResult, which reads the best first and stores
    // afterwards.
    CUserResDsc old = r;
    old.mistakes = 2;
    old.seconds = 30;
    app.User()->GetResults().Store(old);
    dlg.ShowResult(r);
    EXPECT_EQ(dlg.m_pSttTRMistake2->text(), "1");
    EXPECT_EQ(dlg.m_pSttTRSuccess2->text(), "75%");
    EXPECT_EQ(dlg.m_pSttTRTime2->text(), "01:30");
    // The best as it stood before: two mistakes in half a minute.
    EXPECT_EQ(dlg.m_pSttBRMistake2->text(), "2");
    EXPECT_EQ(dlg.m_pSttBRSuccess2->text(), "50%");
    EXPECT_EQ(dlg.m_pSttBRTime2->text(), "00:30");
    EXPECT_EQ(dlg.m_pLblInfo->text(), "A new best result!");
    EXPECT_EQ(dlg.m_pLblInfo->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Looked up without a level, yet it finds the result stored at level 2, since the level does
    // not take part in the key.
    const CUserResDsc* stored = app.User()->GetResults().Find(2, 10, flags);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mistakes, 1u);
    // The flags are cut to the stored bits on the way in, so they are compared under the same
    // mask.
    EXPECT_EQ(stored->flags, (flags | L2) & CUserResDsc::kStoredBits);
    EXPECT_EQ(app.Host().audio.calls, std::vector<std::string>{"play " + treepaths::AppSoundPath(8)});
    EXPECT_TRUE(dlg.m_pBtnExMistake->isEnabled());
    // ShowResult has also filled the mistakes dialog, with the one wrong answer.
    EXPECT_EQ(dlg.GetMistakeList()->m_pLsbMistakes->count(), 1);

    // The same again is no better: nothing stored, the verdict in black.
    app.Host().audio.calls.clear();
    // The stored best now equals this result in mistakes, time and level, and a full tie does not
    // count as better.
    dlg.ShowResult(r);
    EXPECT_EQ(dlg.m_pLblInfo->text(), "Your best result stands.");
    EXPECT_EQ(dlg.m_pLblInfo->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(app.Host().audio.calls, std::vector<std::string>{"play " + treepaths::AppSoundPath(7)});

    // No mistakes: the list is left as it was, its button disabled.
    FinishedTest clean({true, true, true, true});
    TFrmTestRes clear(app.Host(), app.Host().GetMainWnd(), clean.tester);
    r.mistakes = 0;
    // No mistakes beat the stored one, so this call stores a result. The count for the mixed theme
    // is therefore taken after it.
    clear.ShowResult(r);
    EXPECT_FALSE(clear.m_pBtnExMistake->isEnabled());
    EXPECT_EQ(clear.GetMistakeList()->m_pLsbMistakes->count(), 0);
    EXPECT_EQ(clear.m_pSttTRSuccess2->text(), "100%");

    // The mixed theme: no best, no verdict, nothing stored.
    const std::uint32_t before = app.User()->GetResults().GetCount();
    r.themeId = 0;
    clear.ShowResult(r);
    EXPECT_EQ(clear.m_pSttBRMistake2->text(), "?");
    EXPECT_EQ(clear.m_pLblInfo->text(), "");
    // A count that stays the same shows that no entry for theme 0 was added.
    EXPECT_EQ(app.User()->GetResults().GetCount(), before);
    ExpectCaptionsReadable({{clear.m_pSttTRMistake1, clear.m_pSttTRMistake2},
                            {clear.m_pSttTRSuccess1, clear.m_pSttTRSuccess2},
                            {clear.m_pSttTRTime1, clear.m_pSttTRTime2},
                            {clear.m_pSttBRMistake1, clear.m_pSttBRMistake2},
                            {clear.m_pSttBRSuccess1, clear.m_pSttBRSuccess2},
                            {clear.m_pSttBRTime1, clear.m_pSttBRTime2}});
    EduApp::ClickChild(&clear, "m_pBtnExRetry");
    EXPECT_EQ(clear.result(), 4);
}

TEST(MistakeList, ListsEachMistakeWithItsTexts) {
    // The session variant decides the font of the answer field, so both are run, with a fresh
    // application for each.
    for (std::uint32_t variant : {kSessionChoose, kSessionType}) {
        EduApp app(4);
        const std::uint32_t flags = kSessionWords | kSessionTest | variant;
        app.Host().GetDscMng().GetThemeDscMng()->SetSessionFlags(flags);
        ASSERT_EQ(app.Host().GetDscMng().GetEduItemsDscMng()->LoadTheme(0, flags), 1);
        // Items 0 and 2 are wrong. The list numbers the mistakes and not the items, so item 2
        // appears as the second entry.
        FinishedTest test({false, true, false, true});
        TFrmMistakeList dlg(app.Host(), app.Host().GetMainWnd(), test.tester);
        dlg.Fill();
        ASSERT_EQ(dlg.m_pLsbMistakes->count(), 2);
        EXPECT_EQ(dlg.m_pLsbMistakes->item(0)->text(), "1. Mistake");
        EXPECT_EQ(dlg.m_pLsbMistakes->item(1)->text(), "2. Mistake");
        // The first is chosen and shown.
        EXPECT_EQ(dlg.m_pLsbMistakes->currentRow(), 0);
        EXPECT_EQ(dlg.m_pTxtLng1->text(), "house");
        EXPECT_EQ(dlg.m_pTxtLng2->text(), "Haus");
        EXPECT_EQ(dlg.m_pTxtMistake->text(), "Hous");
        // Moving the current row is enough to change the texts; no further call to the dialog is
        // made.
        dlg.m_pLsbMistakes->setCurrentRow(1);
        EXPECT_EQ(dlg.m_pTxtLng1->text(), "chair");
        EXPECT_EQ(dlg.m_pTxtLng2->text(), "Stuhl");
        EXPECT_EQ(dlg.m_pSttLng1->text(), "English:");
        EXPECT_EQ(dlg.m_pSttLng2->text(), "German:");
        EXPECT_TRUE(dlg.m_pTxtMistake->isReadOnly());
        // The answer's font: the native language's in the choose variant, else the learned one's.
        EXPECT_EQ(dlg.m_pTxtMistake->font(),
                  variant == kSessionChoose ? dlg.m_pTxtLng1->font() : dlg.m_pTxtLng2->font());
        EXPECT_EQ(dlg.width(), 441);
        ExpectCaptionsReadable({{dlg.m_pSttLng1, dlg.m_pTxtLng1},
                                {dlg.m_pSttLng2, dlg.m_pTxtLng2},
                                {dlg.m_pSttMistake, dlg.m_pTxtMistake}});
        // The list begins 16 pixels below the caption, counted from the first row under it.
        EXPECT_EQ(dlg.m_pLsbMistakes->geometry(),
                  QRect(24, dlg.m_pSttCaption->geometry().bottom() + 1 + 16, 129, 137));
        EduApp::ClickChild(&dlg, "m_pBtnExOk");
        // The value 1 equals QDialog::Accepted.
        EXPECT_EQ(dlg.result(), 1);
    }
}

}  // namespace
