// The learning pane with its real frame, tiles, answer field and session
// dialogs over a small tree: its layout for each kind of session, its
// labels, and sessions answered through the widgets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cctype>

#include "base/TreePaths.h"
#include "controls/ButtonEx.h"
#include "controls/ImgButton.h"
#include "platform/CodePage.h"
#include "support/EduTree.h"
#include "workspace/MaskEdit.h"
#include "workspace/dialogs/DlgEduItem.h"
#include "workspace/dialogs/DlgEduRes.h"
#include "workspace/dialogs/DlgEduSet.h"
#include "workspace/dialogs/DlgMistakeList.h"
#include "workspace/dialogs/DlgTestRes.h"
#include "workspace/dialogs/DlgTestSet.h"
#include "workspace/items/TeachItemMng.h"
#include "workspace/items/TestItemMng.h"

namespace {

using edutest::EduApp;
// A session kind is one flag from each of three pairs, ORed together: words or sentences, teach or
// test, choose or type. The layout, the labels and the stored result all depend on this
// combination.
constexpr std::uint32_t kChooseTeachWords = kSessionWords | kSessionTeach | kSessionChoose;
constexpr std::uint32_t kTypeTestSentences = kSessionSentences | kSessionTest | kSessionType;

// Gives the first y below the widget in its parent's coordinates, so it compares only with
// siblings. A box whose y is Bottom(w) + 6 leaves six free pixels under w; QRect::bottom() would
// be one less.
int Bottom(const QWidget* w) {
    return w->y() + w->height();
}

// Closes whatever settings dialog comes with End.
void End(QWidget* w) {
    // The teach and the test settings dialogs both name this button the same, so one helper serves
    // every kind of session and fits OnNextModal as a callback.
    EduApp::ClickChild(w, "m_pBtnExEnd");
}

// The checks run inside the callback for the settings dialog, the moment when the pane is laid out
// and no item has been asked yet. Closing that dialog with End takes the program back to pane 1,
// which the outer wait looks for.
TEST(EduPaneLayout, FollowsTheKindOfSession) {
    // One kind of session with what its layout must show. Words or sentences decide the frame
    // width, choose decides between text label and typed field, and test decides whether the
    // mistakes box shows.
    struct Case {
        std::uint32_t flags;
        int frameWidth;
        bool choose, test;
    };
    for (const Case c : {Case{kChooseTeachWords, 276, true, false},
                         Case{kSessionWords | kSessionTest | kSessionChoose, 276, true, true},
                         Case{kSessionSentences | kSessionTeach | kSessionType, 404, false, false},
                         Case{kTypeTestSentences, 404, false, true}}) {
        EduApp app;
        // Set by the callback and checked after the wait. Without it a dialog that never opened
        // would skip all the layout checks and the test would still pass.
        bool checked = false;
        // Looked at while the settings dialog is open over the laid-out pane.
        testsupport::OnNextModal([&](QWidget* dialog) {
            checked = true;
            TFrameEdu* f = app.Frame();
            // A failed ASSERT leaves only this lambda, not the test around it.
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->m_pShpFrame->width(), c.frameWidth) << c.flags;
            // isVisibleTo(f) asks whether the child would show if the frame did, so the result
            // doesn't depend on the windows above the frame.
            EXPECT_EQ(f->m_pLblText->isVisibleTo(f), c.choose);
            EXPECT_EQ(f->m_pIBtnReplay->isVisibleTo(f), c.choose);
            EXPECT_EQ(f->m_pMskTxtText->isVisibleTo(f), !c.choose);
            EXPECT_EQ(f->m_pShpMistake->isVisibleTo(f), c.test);
            // The mistakes box stands between position and time in a test; a teach
            // run has the time right under the position.
            EXPECT_EQ(f->m_pShpTime->y(), Bottom(c.test ? f->m_pShpMistake : f->m_pShpPos) + 6) << c.flags;
            // The mistakes box keeps its place under the position box even when hidden. In a teach
            // run it therefore has the same y as the time box, and only its visibility keeps the
            // two from overlapping.
            EXPECT_EQ(f->m_pShpMistake->y(), Bottom(f->m_pShpPos) + 6);
            // The answer box holds the answer frame and the 33 x 29 replay button.
            EXPECT_EQ(f->m_pIBtnReplay->size(), QSize(33, 29));
            // Eight pixels above and below the answer frame, but at least 39 so that the 29 pixel
            // high button keeps ten to spare. A frame 20 high gives max(36, 39) = 39, one 30 high
            // gives 46.
            EXPECT_EQ(f->m_pShpInfo->height(), std::max(f->m_pShpFrame->height() + 16, 39));
            // The frame is centred in the space right of the panel. With a pane 800 wide, a panel
            // of 169 and a frame of 276 this is (800 - 276 - 169) / 2 + 169 = 177 + 169 = 346; the
            // division drops the half pixel.
            EXPECT_EQ(f->m_pShpFrame->x(),
                      (f->width() - f->m_pShpFrame->width() - f->m_pShpPanel->width()) / 2 +
                          f->m_pShpPanel->width());
            // The tiles lie right of the panel and below the answer box.
            CGfxItem* tile = app.Mng()->GetGrid().GetAt(0);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->GetShape()->x(), 169 + 8);
            EXPECT_EQ(tile->GetShape()->y(), f->m_pShpInfo->height() + 8);
            // Only Back while the pane is up.
            EXPECT_EQ(app.Host().GetMainWnd()->GetToolbarState(), (1u << 2) | (1u << 8));
            // The flags in the name give each of the four cases its own picture of the pane. The
            // dialog's picture is named only by teach or test, so two cases share each name.
            EduApp::Shot(f, (std::string("edupane_") + std::to_string(c.flags)).c_str());
            EduApp::Shot(dialog, c.test ? "dlg_testset_empty" : "dlg_eduset");
            End(dialog);
        });
        // The callback has to be registered before this call, and it holds references to this
        // round's app, case and flag. The wait below must see it finish before the loop body ends.
        app.Post(c.flags);
        ASSERT_TRUE(EduApp::WaitFor([&] { return app.Host().GetPaneMng().GetActive() == 1; })) << c.flags;
        EXPECT_TRUE(checked);
    }
}

// Two programs that differ only in the theme's name are compared with each other instead of with
// fixed numbers, so the test doesn't depend on the height of the font.
TEST(EduPaneLayout, ALongThemeNameTakesTwoLinesAndMovesTheBoxesDown) {
    EduApp shortName(6, "Home");
    testsupport::OnNextModal(End);
    shortName.Post(kChooseTeachWords);
    ASSERT_TRUE(EduApp::WaitFor([&] { return shortName.Frame() != nullptr; }));
    EduApp longName(6, "Around the house and the garden");
    testsupport::OnNextModal(End);
    longName.Post(kChooseTeachWords);
    ASSERT_TRUE(EduApp::WaitFor([&] { return longName.Frame() != nullptr; }));
    // The short name's label is one line high and serves as the unit. If it is 16, the long label
    // must be 32, the theme box 16 higher, and the position and time boxes 16 further down.
    const int line = shortName.Frame()->m_pLblTheme2->height();
    EXPECT_EQ(longName.Frame()->m_pLblTheme2->height(), 2 * line);
    EXPECT_EQ(longName.Frame()->m_pShpTheme->height(), shortName.Frame()->m_pShpTheme->height() + line);
    EXPECT_EQ(longName.Frame()->m_pShpPos->y(), shortName.Frame()->m_pShpPos->y() + line);
    EXPECT_EQ(longName.Frame()->m_pShpTime->y(), shortName.Frame()->m_pShpTime->y() + line);
}

// Sends the update codes straight to the pane, without a running session, so each label is tested
// for values a short session would not reach. A typed test is used because it shows both the
// mistakes box and the answer field.
TEST(EduPaneLabels, ShowPositionClockMistakesAndAlert) {
    EduApp app;
    testsupport::OnNextModal(End);
    app.Post(kTypeTestSentences);
    ASSERT_TRUE(EduApp::WaitFor([&] { return app.Frame() != nullptr; }));
    TFrameEdu* f = app.Frame();
    struct Case {
        std::int32_t code, value;
        QLabel* label;
        const char* text;
    };
    // Seconds become minutes and seconds of at least two digits: 65 is 1 * 60 + 5, so 01:05. A
    // negative time shows as zero, and there are no hours: 6000 / 60 gives 100:00. The position is
    // set against the three items loaded.
    for (const Case c :
         {Case{UPD_CLOCK, 0, f->m_pLblTime2, "00:00"}, Case{UPD_CLOCK, 65, f->m_pLblTime2, "01:05"},
          Case{UPD_CLOCK, -1, f->m_pLblTime2, "00:00"}, Case{UPD_CLOCK, 6000, f->m_pLblTime2, "100:00"},
          Case{UPD_POSITION, 2, f->m_pLblPos2, "02 / 03"}, Case{UPD_MISTAKES, 7, f->m_pLblMistake2, "07"}}) {
        app.pane->Update(c.code, c.value);
        EXPECT_EQ(c.label->text(), c.text) << c.code << " " << c.value;
    }
    // Code 2 (a new user, for the other panes) changes nothing here.
    const QString user = f->m_pLblUser2->text();
    EXPECT_EQ(user, "Anna");
    // The name must really change first; otherwise an update that did rewrite the label would
    // leave the same text and go unnoticed.
    app.User()->SetName("Bert");
    app.pane->Update(UPD_USER, 0);
    EXPECT_EQ(f->m_pLblUser2->text(), user);
    // The alert colours the answer frame and the visible answer field.
    app.pane->Update(UPD_ALERT, 1);
    // The brush colour keeps red in its lowest byte, so 0x0000FF here and QColor(255, 0, 0) below
    // are the same red.
    EXPECT_EQ(f->m_pShpFrame->GetBrushColor(), 0x0000FFu);
    EXPECT_EQ(f->m_pMskTxtText->palette().color(QPalette::Base), QColor(255, 0, 0));
    app.pane->Update(UPD_ALERT, 0);
    EXPECT_EQ(f->m_pShpFrame->GetBrushColor(), 0xFFFFFFu);
    EXPECT_EQ(f->m_pMskTxtText->palette().color(QPalette::Base), QColor(255, 255, 255));
}

// One wrong answer, then right ones until the results table. Each dialog runs in a callback
// registered just before the step that opens it, and the flags set there prove afterwards that it
// came.
TEST(EduPaneSession, ATeachRunAnsweredByClicksEndsWithItsTable) {
    EduApp app(3);
    app.Begin(kChooseTeachWords);
    EXPECT_EQ(app.Host().GetMainWnd()->GetHelpContext(), HELP_TEACH);
    TFrameEdu* f = app.Frame();

    // The first answer wrong: the tile marked wrong, the alert, then the popup.
    std::uint32_t asked = app.WaitAsked();
    // kNone means that no item was asked in time. It has to be ruled out here because the number
    // is used below to look up texts and sounds.
    ASSERT_NE(asked, CItemMng::kNone);
    EduApp::Shot(f, "edupane_choose_asked");
    // The learned text shows, at level 1 with nothing hidden, and the item speaks.
    EXPECT_EQ(f->m_pLblText->text().toStdString(), lexorin::Decode(app.Learned(asked), 0).toStdString());
    CText sound;
    app.Host().GetDscMng().GetEduItemsDscMng()->GetLearned().GetSoundPath(asked, sound, false);
    EXPECT_EQ(app.Host().audio.calls.back(), std::string("play ") + sound.GetText());
    // With three items the next number, wrapped round, is always another item: 0 gives 1, 2 gives
    // 0.
    const std::uint32_t wrong = (asked + 1) % 3;
    bool popupShown = false, alertOn = false, markedWrong = false;
    testsupport::OnNextModal([&](QWidget* w) {
        auto* popup = qobject_cast<TFrmEduItem*>(w);
        ASSERT_NE(popup, nullptr);
        popupShown = true;
        // The popup's tile shows the asked item with both texts and speaks on a click.
        auto* tpt = dynamic_cast<CGfxItemTPT*>(popup->GetTile());
        ASSERT_NE(tpt, nullptr);
        EXPECT_EQ(tpt->GetLabel2()->text().toStdString(),
                  lexorin::Decode(app.Learned(asked), 0).toStdString());
        EXPECT_EQ(GfxItemTag(tpt->GetShape()), asked);
        // Counted relative to this point, because the sound for the wrong answer is already in the
        // list. The right button must add nothing, the left one exactly one call.
        const std::size_t before = app.Host().audio.calls.size();
        QTest::mouseClick(tpt->GetShape(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(app.Host().audio.calls.size(), before);
        QTest::mouseClick(tpt->GetShape(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(app.Host().audio.calls.size(), before + 1);
        EduApp::Shot(w, "dlg_eduitem");
        EduApp::ClickChild(w, "m_pBtnExContinue");
    });
    // Emptied so that the first entry afterwards is the sound of this answer and not the item's
    // pronunciation from before.
    app.Host().audio.calls.clear();
    // Fires while the click below is still being handled and its feedback waits. The alert and the
    // tile's mark can be seen only then; the alert is off again once the click returns.
    QTimer::singleShot(100, [&] {
        alertOn = f->m_pShpFrame->GetBrushColor() == 0x0000FF;
        CGfxItem* t = app.Mng()->GetGrid().GetAt(app.Mng()->CellOfItem(wrong));
        markedWrong = t && t->GetShape()->GetBrushColor() == CGfxItem::kWrongColor;
        EduApp::Shot(f, "edupane_choose_wrong");
    });
    app.ClickTile(wrong);
    EXPECT_TRUE(popupShown);
    EXPECT_TRUE(alertOn);
    EXPECT_TRUE(markedWrong);
    EXPECT_EQ(f->m_pShpFrame->GetBrushColor(), 0xFFFFFFu) << "the alert is off after the feedback";
    ASSERT_FALSE(app.Host().audio.calls.empty());
    // The first call belongs to the feedback, later ones to the popup's tile. Any of three sounds
    // may follow a wrong answer, so the test accepts each of them.
    const std::string wrongSound = app.Host().audio.calls.front();
    EXPECT_TRUE(wrongSound.find("0003.wav") != std::string::npos ||
                wrongSound.find("0004.wav") != std::string::npos ||
                wrongSound.find("0005.wav") != std::string::npos)
        << wrongSound;

    // Then every answer right, up to the results table.
    bool tableShown = false;
    // The popup has used up the earlier callback. Right answers open no popup, so the next dialog
    // is the results table.
    testsupport::OnNextModal([&](QWidget* w) {
        auto* res = qobject_cast<TFrmEduRes*>(w);
        ASSERT_NE(res, nullptr);
        tableShown = true;
        EXPECT_EQ(res->m_pLsvRes->topLevelItemCount(), 3);
        // The weakest item first: the one answered wrong once.
        EXPECT_EQ(res->m_pLsvRes->topLevelItem(0)->text(0).toStdString(), edutest::kWords[asked].native);
        EXPECT_NE(res->m_pLsvRes->topLevelItem(0)->text(2), "0");
        EXPECT_TRUE(res->m_pSttRes->text().startsWith("Average success ("));
        EduApp::Shot(w, "dlg_edures");
        EduApp::ClickChild(w, "m_pBtnExEnd");
    });
    // The limit of 30 ends the loop with a failed check instead of an endless run if the table
    // never comes.
    for (int n = 0; n < 30 && !tableShown; ++n) {
        const std::uint32_t item = app.WaitAsked();
        if (item == CItemMng::kNone) break;
        // Emptied before each click so that a sound found afterwards belongs to this answer.
        app.Host().audio.calls.clear();
        app.ClickTile(item);
        if (!tableShown) {
            EXPECT_TRUE(std::find(app.Host().audio.calls.begin(), app.Host().audio.calls.end(),
                                  "play " + treepaths::AppSoundPath(6)) != app.Host().audio.calls.end());
        }
    }
    EXPECT_TRUE(tableShown);
    // End: back to the themes.
    ASSERT_TRUE(EduApp::WaitFor([&] { return app.Host().GetPaneMng().GetActive() == 1; }));
    // The frame outlives the switch: it is only hidden, so the pointer taken at the start can
    // still be used here.
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->m_pTmrEdu->isActive());
    EXPECT_TRUE(app.Host().errors.empty());
}

// Runs a test from the settings through three typed answers to its result, the list of mistakes
// and the ranking in the next test's settings. The one planned mistake gives the numbers that all
// of these must show.
TEST(EduPaneSession, ATypedTestStoresItsResultAndListsItsMistakes) {
    EduApp app;
    app.Begin(kTypeTestSentences, [](QWidget* w) {
        auto* set = qobject_cast<TFrmTestSet*>(w);
        ASSERT_NE(set, nullptr);
        // No result yet: the current user's row of "?".
        ASSERT_EQ(set->m_pLsvRes->topLevelItemCount(), 1);
        EXPECT_EQ(set->m_pLsvRes->topLevelItem(0)->text(0), "?");
        EXPECT_EQ(set->m_pLsvRes->topLevelItem(0)->text(1), "Anna");
        EduApp::Shot(w, "dlg_testset");
        // Level 1 is chosen explicitly, since the letters typed below and the stored difficulty
        // depend on it.
        EduApp::ClickChild(w, "m_pIRdbDiff1");
        EduApp::ClickChild(w, "m_pBtnExStart");
    });
    TMaskEdit* field = app.Frame()->m_pMskTxtText;
    // Filled in the answer loop but read by the callback of the mistakes list, which runs only
    // after the last answer; hence the capture by reference.
    std::uint32_t wrongItem = CItemMng::kNone;
    bool resultShown = false, listShown = false;
    testsupport::OnNextModal([&](QWidget* w) {
        auto* res = qobject_cast<TFrmTestRes*>(w);
        ASSERT_NE(res, nullptr);
        resultShown = true;
        EXPECT_EQ(res->m_pSttTRMistake2->text(), "1");
        // Two of three right is 66.7 percent, shown rounded. With no earlier result the best one
        // reads "?", and even a run with a mistake counts as a new best.
        EXPECT_EQ(res->m_pSttTRSuccess2->text(), "67%");
        EXPECT_EQ(res->m_pSttBRMistake2->text(), "?");
        EXPECT_EQ(res->m_pLblInfo->text(), "A new best result!");
        EXPECT_EQ(res->m_pLblInfo->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_TRUE(res->m_pBtnExMistake->isEnabled());
        EduApp::Shot(w, "dlg_testres");
        // Registered inside the first dialog, before the click that opens the list on top of it.
        // That click returns once the list is closed, and only then is the result dialog ended.
        testsupport::OnNextModal([&](QWidget* l) {
            auto* list = qobject_cast<TFrmMistakeList*>(l);
            ASSERT_NE(list, nullptr);
            listShown = true;
            ASSERT_EQ(list->m_pLsbMistakes->count(), 1);
            EXPECT_EQ(list->m_pLsbMistakes->item(0)->text(), "1. Mistake");
            ASSERT_NE(wrongItem, CItemMng::kNone);
            EXPECT_EQ(list->m_pTxtLng1->text(), edutest::kSentences[wrongItem].native);
            EXPECT_EQ(list->m_pTxtLng2->text(), edutest::kSentences[wrongItem].learned);
            EXPECT_TRUE(list->m_pTxtMistake->text().contains("X"));
            EduApp::Shot(l, "dlg_mistakes");
            EduApp::ClickChild(l, "m_pBtnExOk");
        });
        EduApp::ClickChild(w, "m_pBtnExMistake");
        EduApp::ClickChild(w, "m_pBtnExEnd");
    });
    // Three sentences: the second answered wrong, the others right.
    for (int n = 0; n < 3; ++n) {
        const std::uint32_t item = app.WaitAsked();
        ASSERT_NE(item, CItemMng::kNone);
        ASSERT_FALSE(field->isReadOnly());
        // Asks the window for its focus widget instead of the field for its focus, which would
        // also need the window to be active.
        EXPECT_EQ(field->window()->focusWidget(), field);
        // At level 1 every second character is given; the caret stands at the first place.
        const std::string learned = app.Learned(item);
        EXPECT_EQ(field->cursorPosition(), 1);
        std::string typed;
        // Collects the letters at the odd places, the ones left open. "Guten Tag" has u, e, a
        // space and a there, so "uea" is typed: the space is already given. The cast keeps isalpha
        // defined for characters above 127.
        for (std::size_t i = 1; i < learned.size(); i += 2)
            if (std::isalpha(static_cast<unsigned char>(learned[i]))) typed += learned[i];
        if (n == 1) {
            typed = "X";
            wrongItem = item;
        }
        QTest::keyClicks(field, QString::fromLatin1(typed.c_str()));
        if (n == 0) EduApp::Shot(app.Frame(), "edupane_type_typed");
        if (n != 1) {
            // The field gives back the whole text, the given characters together with the typed
            // ones.
            EXPECT_EQ(field->GetEditText(), learned);
        }
        // Return hands in the answer. After the third one the result dialogs run before this call
        // comes back, so their flags can be checked right after the loop.
        QTest::keyClick(field, Qt::Key_Return);
    }
    EXPECT_TRUE(resultShown);
    EXPECT_TRUE(listShown);
    // Stored in the user's results in memory.
    const CUserResDsc* stored = app.User()->GetResults().Find(2, 10, kTypeTestSentences);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mistakes, 1u);
    EXPECT_EQ(stored->GetDifficulty(), kDifficultyLevel1);
    ASSERT_TRUE(EduApp::WaitFor([&] { return app.Host().GetPaneMng().GetActive() == 1; }));

    // The next test's settings rank the user first.
    bool ranked = false;
    testsupport::OnNextModal([&](QWidget* w) {
        auto* set = qobject_cast<TFrmTestSet*>(w);
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->m_pLsvRes->topLevelItemCount(), 1);
        QTreeWidgetItem* row = set->m_pLsvRes->topLevelItem(0);
        EXPECT_EQ(row->text(0), "1");
        EXPECT_EQ(row->text(2), "1");
        EXPECT_EQ(row->text(3), "67%");
        EXPECT_EQ(row->text(5), "Easy");
        EXPECT_TRUE(row->isSelected());
        ranked = true;
        End(w);
    });
    app.Post(kTypeTestSentences);
    // Waits for the callback and not for the pane, because pane 1 is already active before the
    // posted request is handled.
    ASSERT_TRUE(EduApp::WaitFor([&] { return ranked; }));
    ASSERT_TRUE(EduApp::WaitFor([&] { return app.Host().GetPaneMng().GetActive() == 1; }));
}

// The same button is pressed twice with different scripted answers. Each answer has to be in place
// before its click, since the question is asked while the click is handled.
TEST(EduPaneSession, BackAsksAndYesLeavesNoResumes) {
    EduApp app;
    app.Begin(kChooseTeachWords);
    ASSERT_NE(app.WaitAsked(), CItemMng::kNone);
    // No: the session goes on.
    app.Host().answers = {IDNO};
    QTest::mouseClick(app.Host().GetMainWnd()->m_pTlbBtnBack, Qt::LeftButton);
    EXPECT_EQ(app.Host().messages, std::vector<std::string>{"Stop teaching?"});
    // Gives a wrongly posted switch time to arrive; checked at once, the pane would look unchanged
    // in either case.
    EduApp::Pump(100);
    EXPECT_EQ(app.Host().GetPaneMng().GetActive(), 3);
    EXPECT_TRUE(app.Frame()->m_pTmrEdu->isActive());
    // Yes: back to the themes.
    app.Host().answers = {IDYES};
    QTest::mouseClick(app.Host().GetMainWnd()->m_pTlbBtnBack, Qt::LeftButton);
    ASSERT_TRUE(EduApp::WaitFor([&] { return app.Host().GetPaneMng().GetActive() == 1; }));
    EXPECT_FALSE(app.Mng()->IsInitialised()) << "hidden: the session and its tiles are gone";
    EXPECT_EQ(app.Mng()->GetGrid().GetCount(), 0u);
}

// Two requests for the learning pane are queued before either is handled. The settings may come up
// once only, and ending them must leave no session running.
TEST(EduPaneSession, ACancelledSettingsDialogLeavesAndAStaleRequestIsDropped) {
    EduApp app;
    int settingsShown = 0;
    std::function<void(QWidget*)> end = [&](QWidget* w) {
        ++settingsShown;
        End(w);
    };
    testsupport::OnNextModal(end);
    // The theme pane's switch twice in a row: the first request is overtaken.
    app.Post(kChooseTeachWords);
    lexorin::PostMessage(app.Host().GetMainWnd(), lexorin::WM_APP_PANE_SWITCH, 3, 1);
    ASSERT_TRUE(EduApp::WaitFor([&] { return app.Host().GetPaneMng().GetActive() == 1; }));
    // Lets whatever is still queued arrive. Without this a second settings dialog could come after
    // the count was checked.
    EduApp::Pump(200);
    EXPECT_EQ(settingsShown, 1);
    EXPECT_FALSE(app.Mng()->GetEngine().IsRunning());
    EXPECT_TRUE(app.Host().errors.empty());
}

TEST(EduPaneSession, ReplaySpeaksTheAskedItemAgain) {
    EduApp app;
    app.Begin(kChooseTeachWords);
    const std::uint32_t asked = app.WaitAsked();
    ASSERT_NE(asked, CItemMng::kNone);
    app.Host().audio.calls.clear();
    // A point near the middle of the 33 x 29 button.
    QTest::mouseClick(app.Frame()->m_pIBtnReplay, Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
    CText sound;
    app.Host().GetDscMng().GetEduItemsDscMng()->GetLearned().GetSoundPath(asked, sound, false);
    EXPECT_EQ(app.Host().audio.calls, std::vector<std::string>{std::string("play ") + sound.GetText()});
    // Not while a sound plays.
    app.Host().audio.state = CWorkspaceAudio::STATE_PLAYING;
    QTest::mouseClick(app.Frame()->m_pIBtnReplay, Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
    // The count is still that of the first click, so the second one added nothing.
    EXPECT_EQ(app.Host().audio.calls.size(), 1u);
    app.Host().audio.state = 0;
    app.Host().answers = {IDYES};
    app.pane->Back();
    ASSERT_TRUE(EduApp::WaitFor([&] { return app.Host().GetPaneMng().GetActive() == 1; }));
}

}  // namespace

namespace {

// Entering the learning pane needs loaded items and a current user. Each round takes one of them
// away and expects the same single error, with the pane not entered.
TEST(EduPaneBadInput, NothingLoadedOrNoUserFailsTheSwitchWithItsMessage) {
    // No items loaded (the theme's load failed), then no current user.
    for (int c = 0; c < 2; ++c) {
        EduApp app;
        CAppDscMng& dsc = app.Host().GetDscMng();
        dsc.GetThemeDscMng()->SetSessionFlags(kChooseTeachWords);
        if (c == 0) {
            dsc.GetEduItemsDscMng()->Unload();
        } else {
            // The items are loaded here, so the missing user is the only reason left for the
            // failure.
            ASSERT_EQ(dsc.GetEduItemsDscMng()->LoadTheme(0, kChooseTeachWords), 1);
            dsc.GetUserDscMng()->Delete(dsc.GetUserDscMng()->GetCurrent());
            ASSERT_EQ(dsc.GetUserDscMng()->GetCurrent(), -1);
        }
        lexorin::PostMessage(app.Host().GetMainWnd(), lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_LEARNING,
                             1);
        // A fixed time, as there is no event to wait for: the expected result is that the pane
        // does not come up.
        EduApp::Pump(100);
        EXPECT_EQ(app.Host().errors, (std::vector<std::pair<int, int>>{{ERR_HDR_UI, 131}})) << c;
        EXPECT_NE(app.Host().GetPaneMng().GetActive(), 3);
        // A failed switch must also undo its preparations: no waiting state left behind, and the
        // frame, which already exists, still hidden.
        EXPECT_FALSE(app.Host().IsWaiting());
        EXPECT_FALSE(app.Frame()->isVisible());
    }
}

}  // namespace
