// Whole teach and test sessions through the learning managers, on ports of
// the tests' own: exact time, seeded draws, scripted dialogs and events that
// arrive while the program waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/EduFakes.h"
#include "workspace/Pane.h"

namespace {

using edufakes::Session;
constexpr std::uint32_t kNone = CItemMng::kNone;
constexpr std::uint32_t kChooseTeach = kSessionWords | kSessionTeach | kSessionChoose;
constexpr std::uint32_t kTypeTeach = kSessionWords | kSessionTeach | kSessionType;
constexpr std::uint32_t kChooseTest = kSessionWords | kSessionTest | kSessionChoose;
constexpr std::uint32_t kTypeTest = kSessionWords | kSessionTest | kSessionType;

std::set<std::uint32_t> ShownItems(const Session& s) {
    std::set<std::uint32_t> items;
    for (const auto& t : s.grid.tiles)
        if (t.shown) items.insert(t.id);
    return items;
}

TEST(TeachSession, EveryAnswerRightEndsWithTheResultsTable) {
    for (std::uint32_t flags : {kChooseTeach, kTypeTeach}) {
        Session s(3);
        s.items.flags = flags;
        s.items.SetCount(8);
        s.grid.capacity = 5;
        ASSERT_TRUE(s.Begin());
        EXPECT_EQ(s.teachDialogs->settings, 1);
        // The first page: the first G items of the order, every tile shown.
        const std::vector<std::int32_t>& order = s.mng->GetOrder();
        std::set<std::uint32_t> first(order.begin(), order.begin() + 5);
        EXPECT_EQ(ShownItems(s), first);
        EXPECT_EQ(s.view.Last(UPD_POSITION), 0);

        const int answers = s.Run([](int) { return true; });
        // Pages of at most nine tiles ask every item once.
        EXPECT_EQ(answers, 8) << flags;
        EXPECT_EQ(s.teachDialogs->results, 1);
        EXPECT_TRUE(s.teachDialogs->popups.empty());
        ASSERT_EQ(s.teachDialogs->stats.size(), 8u);
        for (const auto& st : s.teachDialogs->stats) {
            EXPECT_EQ(st.asked, 1u);
            EXPECT_EQ(st.right, 1u);
        }
        EXPECT_EQ(s.view.Last(UPD_POSITION), 8);
        EXPECT_FALSE(s.timer.active);
        // End of the results: back to the themes.
        EXPECT_EQ(s.switches, 1);
        // Choose: each item was spoken and answered with the right sound.
        // A right answer sounds 0006 in the choose variant; in the type
        // variant the item speaks again.
        EXPECT_EQ(std::count(s.audio.played.begin(), s.audio.played.end(), "app6"),
                  flags & kSessionChoose ? 8 : 0);
    }
}

TEST(TeachSession, WrongAnswersShowThePopupAndRetryStartsAgain) {
    Session s(5);
    s.items.SetCount(4);
    s.grid.capacity = 4;
    ASSERT_EQ(s.Init(), 1);
    s.teachDialogs->resultsResults = {4, 2};  // Retry, then End
    ASSERT_EQ(s.mng->Start(), 1);
    s.Deliver();
    // The first three answers wrong.
    std::vector<std::uint32_t> wrongAsked;
    int answers = s.Run([&](int n) {
        if (n < 3) wrongAsked.push_back(s.Asked());
        return n >= 3;
    });
    EXPECT_GT(answers, 4);
    EXPECT_EQ(s.teachDialogs->results, 1);
    // The popup came after every wrong answer, with the item that was asked.
    EXPECT_EQ(s.teachDialogs->popups, wrongAsked);
    EXPECT_EQ(std::count(s.audio.played.begin(), s.audio.played.end(), "app3") +
                  std::count(s.audio.played.begin(), s.audio.played.end(), "app4") +
                  std::count(s.audio.played.begin(), s.audio.played.end(), "app5"),
              static_cast<long>(s.teachDialogs->popups.size()));
    // Retry asked for the settings again and runs a new session.
    EXPECT_EQ(s.switches, 0);
    EXPECT_EQ(s.teachDialogs->settings, 2);
    EXPECT_TRUE(s.timer.active);
    answers = s.Run([](int) { return true; });
    EXPECT_EQ(answers, 4);
    EXPECT_EQ(s.teachDialogs->results, 2);
    EXPECT_EQ(s.switches, 1);
}

TEST(TeachSession, AWrongClickMarksTheTileAndRaisesTheAlert) {
    Session s(2);
    ASSERT_TRUE(s.Begin());
    ASSERT_TRUE(s.NextItem());
    const std::uint32_t wrong = s.WrongItem();
    const std::uint32_t cell = s.mng->CellOfItem(wrong);
    s.view.updates.clear();
    s.grid.log.clear();
    s.mng->AnswerByClick(wrong);
    // Alert on, the tile wrong, then after the feedback alert off and the tile normal.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {UPD_POSITION, 0}, {UPD_ALERT, 1}, {UPD_ALERT, 0}};
    EXPECT_EQ(s.view.updates, expected);
    ASSERT_EQ(s.grid.log.size(), 2u);
    EXPECT_EQ(s.grid.log[0], std::make_pair(cell, std::uint32_t{CGfxItem::STATE_WRONG}));
    EXPECT_EQ(s.grid.log[1], std::make_pair(cell, std::uint32_t{CGfxItem::STATE_NORMAL}));
    EXPECT_EQ(s.teachDialogs->popups.size(), 1u);
}

TEST(TestSession, AllWrongCountsEveryItemAndStoresNothingHere) {
    Session s(4);
    s.items.flags = kChooseTest;
    s.items.SetCount(7);
    s.grid.capacity = 3;
    ASSERT_TRUE(s.Begin());
    const int answers = s.Run([](int) { return false; });
    EXPECT_EQ(answers, 7);
    ASSERT_EQ(s.testDialogs->results, 1);
    EXPECT_EQ(s.testDialogs->result.mistakes, 7u);
    EXPECT_EQ(s.view.Last(UPD_MISTAKES), 7);
    // The answer kept for each mistake is the native text of the tile clicked.
    ASSERT_EQ(s.testDialogs->mistakes.size(), 7u);
    for (const auto& m : s.testDialogs->mistakes) {
        EXPECT_EQ(m.answer[0], 'n');
        EXPECT_NE(m.answer, s.items.native[m.item]);
    }
    EXPECT_EQ(s.testDialogs->result.langId, 2);
    EXPECT_EQ(s.testDialogs->result.themeId, 7u);
    EXPECT_EQ(s.testDialogs->result.flags, kChooseTest | kDifficultyLevel1);
}

TEST(TestSession, GroupsFillTheirTilesAndRetryShowsAllAgain) {
    // Without pad the third group of N = 7, G = 3 fills one tile and hides two;
    // with pad (the choose variant) it fills all three.
    for (std::uint32_t flags : {kTypeTest, kChooseTest}) {
        Session s(9);
        s.items.flags = flags;
        s.items.SetCount(7);
        s.grid.capacity = 3;
        ASSERT_EQ(s.Init(), 1);
        s.testDialogs->resultsResults = {4};
        ASSERT_EQ(s.mng->Start(), 1);
        s.Deliver();
        EXPECT_EQ(s.grid.ShownCount(), 3u);
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(s.NextItem());
            s.AnswerAsked(true);
        }
        ASSERT_TRUE(s.NextItem());
        const bool pad = flags & kSessionChoose;
        EXPECT_EQ(s.grid.ShownCount(), pad ? 3u : 1u) << flags;
        if (!pad) {
            EXPECT_EQ(s.mng->GetCellTable()[1], kNone);
            EXPECT_EQ(s.mng->GetCellTable()[2], kNone);
        }
        s.AnswerAsked(true);
        // Retry: all three tiles, the labels back to zero.
        EXPECT_EQ(s.testDialogs->results, 1);
        EXPECT_EQ(s.grid.ShownCount(), 3u);
        EXPECT_EQ(s.view.Last(UPD_MISTAKES), 0);
        EXPECT_EQ(s.view.Last(UPD_POSITION), 0);
        for (const auto& t : s.grid.tiles) EXPECT_EQ(t.state, CGfxItem::STATE_SHOW | CGfxItem::STATE_NORMAL);
    }
}

TEST(TestSession, TimeOutsPerItemAnswerNothing) {
    for (std::uint32_t flags : {kChooseTest, kTypeTest}) {
        Session s(6);
        s.items.flags = flags;
        s.items.SetCount(3);
        s.items.settings = {kDifficultyLevel1, kTimeModePerItem, 0, 5, 20};
        ASSERT_TRUE(s.Begin());
        ASSERT_TRUE(s.NextItem());  // the first tick presents it, 5 seconds left
        s.audio.Take();
        s.grid.log.clear();
        for (int i = 0; i < 5; ++i) s.Tick();
        // Warnings at 4, 3, 2 and 1 seconds left, alternating, then the time-out.
        const std::vector<std::string> expected = {"app0", "app1", "app0", "app1", "app2"};
        EXPECT_EQ(s.audio.played, expected) << flags;
        EXPECT_EQ(s.view.Last(UPD_CLOCK), 0);
        EXPECT_EQ(s.view.Last(UPD_MISTAKES), 1);
        // No tile was marked wrong for it.
        for (const auto& [cell, state] : s.grid.log) EXPECT_NE(state, std::uint32_t{CGfxItem::STATE_WRONG});
        s.Run([](int) { return true; });
        ASSERT_EQ(s.testDialogs->mistakes.size(), 1u);
        EXPECT_EQ(s.testDialogs->mistakes[0].answer, "");
        EXPECT_EQ(s.testDialogs->result.mistakes, 1u);
    }
}

TEST(TestSession, TheTestsTimeEndsItInTheMiddleOfAGroup) {
    Session s(8);
    s.items.flags = kChooseTest;
    s.items.SetCount(6);
    s.grid.capacity = 6;
    s.items.settings = {kDifficultyLevel2, kTimeModePerTest, 10, 5, 20};
    ASSERT_TRUE(s.Begin());
    ASSERT_TRUE(s.NextItem());
    s.AnswerAsked(true);
    // The answer's feedback does not count: 10 seconds of ticks end the test.
    int ticks = 0;
    while (s.testDialogs->results == 0 && ticks < 20) {
        s.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 9);
    EXPECT_EQ(s.testDialogs->result.mistakes, 5u);
    EXPECT_EQ(s.testDialogs->result.seconds, 10u);
    EXPECT_EQ(s.testDialogs->result.flags, kChooseTest | kDifficultyLevel2);
    for (const auto& m : s.testDialogs->mistakes) EXPECT_EQ(m.answer, "");
}

TEST(Session, TheClocksCountTheWholeSecondsOfTheirTicks) {
    // The timer's ticks come a few milliseconds early or late, and starting
    // the pronunciation takes a few of its own: the item's five seconds still
    // show 5, 4, 3, 2, 1 and run out at the fifth tick after it came.
    const std::uint32_t jitter[] = {997, 1003, 998, 1002, 999, 1001, 996};
    Session s(12);
    s.items.flags = kChooseTest;
    s.items.SetCount(3);
    s.items.settings = {kDifficultyLevel1, kTimeModePerItem, 0, 5, 20};
    s.audio.playCostMs = 8;
    ASSERT_TRUE(s.Begin());
    ASSERT_TRUE(s.NextItem());
    EXPECT_EQ(s.view.Last(UPD_CLOCK), 5);
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.view.Last(UPD_MISTAKES), 0) << "timed out after " << i << " ticks";
        s.TickAfter(jitter[i]);
        shown.push_back(s.view.Last(UPD_CLOCK));
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
    EXPECT_EQ(s.view.Last(UPD_MISTAKES), 1);

    // Counting up, each second shows once.
    Session up(13);
    up.audio.playCostMs = 8;
    ASSERT_TRUE(up.Begin());
    shown.clear();
    for (std::uint32_t ms : jitter) {
        up.TickAfter(ms);
        shown.push_back(up.view.Last(UPD_CLOCK));
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(Session, WithoutALimitTheClockCountsUpAndNothingTimesOut) {
    Session s;
    ASSERT_TRUE(s.Begin());
    for (int i = 0; i < 100; ++i) s.Tick();
    EXPECT_EQ(s.view.Last(UPD_CLOCK), 100);
    EXPECT_TRUE(s.audio.Take().size() == 1) << "only the first item's pronunciation";
    EXPECT_NE(s.Asked(), kNone);
}

TEST(Session, TheStopQuestionFreezesTheClock) {
    Session s;
    s.items.flags = kChooseTest;
    ASSERT_TRUE(s.Begin());
    for (int i = 0; i < 5; ++i) s.Tick();
    ASSERT_EQ(s.view.Last(UPD_CLOCK), 5);
    // No: a minute spent on the question does not count.
    s.view.during = [&] { s.clock.now += 60000; };
    s.view.answers = {IDNO};
    s.mng->QueryStop();
    EXPECT_EQ(s.view.asked, std::vector<std::uint32_t>{129});
    EXPECT_TRUE(s.timer.active);
    s.Tick();
    EXPECT_EQ(s.view.Last(UPD_CLOCK), 6);
    EXPECT_EQ(s.switches + static_cast<int>(s.poster.queue.size()), 0);
    // Yes: the engine stops and the pane goes back to the themes.
    s.view.answers = {IDYES};
    s.mng->QueryStop();
    EXPECT_FALSE(s.mng->GetEngine().IsRunning());
    EXPECT_FALSE(s.timer.active);
    s.Deliver();
    EXPECT_EQ(s.switches, 1);
    EXPECT_EQ(s.testDialogs->results, 0);
}

TEST(Session, TheTeachQuestionAndBackWithNothingRunning) {
    Session s;
    ASSERT_EQ(s.Init(), 1);
    ASSERT_EQ(s.mng->Start(), 1);
    // Back before the settings came up: the question, No, and no tick starts.
    s.mng->QueryStop();
    EXPECT_EQ(s.view.asked, std::vector<std::uint32_t>{130});
    EXPECT_FALSE(s.timer.active);
    s.Deliver();
    EXPECT_TRUE(s.timer.active);
    // A cancelled settings dialog: stopped before any item, back to the themes.
    Session c;
    ASSERT_EQ(c.Init(), 1);
    c.teachDialogs->settingsResults = {2};
    ASSERT_EQ(c.mng->Start(), 1);
    c.Deliver();
    EXPECT_FALSE(c.mng->GetEngine().IsRunning());
    EXPECT_EQ(c.view.lines.size(), 0u);
    c.Deliver();
    EXPECT_EQ(c.switches, 1);
    // Back once it is over goes without a question.
    c.mng->QueryStop();
    c.Deliver();
    EXPECT_EQ(c.switches, 2);
    EXPECT_TRUE(c.view.asked.empty());
}

TEST(Session, TheSettingsWaitForTheStopQuestion) {
    // Back before the settings came up: their request arrives while the
    // question is open and waits for its answer.
    for (int answer : {IDNO, IDYES}) {
        Session s;
        s.items.flags = kChooseTest;
        ASSERT_EQ(s.Init(), 1);
        ASSERT_EQ(s.mng->Start(), 1);
        int settingsDuring = -1;
        s.view.during = [&] {
            s.Deliver();
            settingsDuring = s.testDialogs->settings;
        };
        s.view.answers = {answer};
        s.mng->QueryStop();
        s.view.during = nullptr;
        EXPECT_EQ(settingsDuring, 0) << answer;
        s.Deliver();
        if (answer == IDNO) {
            // The settings come after the question; the clock then runs as usual.
            EXPECT_EQ(s.testDialogs->settings, 1);
            EXPECT_TRUE(s.timer.active);
            for (int i = 0; i < 3; ++i) s.Tick();
            EXPECT_EQ(s.view.Last(UPD_POSITION), 0);
            EXPECT_NE(s.Asked(), kNone);
        } else {
            EXPECT_EQ(s.testDialogs->settings, 0);
            EXPECT_FALSE(s.timer.active);
            EXPECT_EQ(s.switches, 1);
        }
    }
}

TEST(Session, AnAnswerPausesForItsSoundAndTheClocksDoNotMove) {
    struct Case {
        const char* name;
        std::uint32_t duration, result;
        bool endless;
        std::uint64_t pause;
    };
    const Case cases[] = {
        {"no device: nothing plays", 0, 0, false, 500},
        {"a sound of 1.2 s", 1200, 0, false, 2000},
        {"a sound that cannot play", 800, 263, false, 1000},
        {"a sound whose end never comes", 0, 0, true, 61 * 500},
    };
    for (const Case& c : cases) {
        Session s;
        s.items.flags = kChooseTest;
        ASSERT_TRUE(s.Begin());
        ASSERT_TRUE(s.NextItem());
        s.Tick();
        s.Tick();
        s.audio.durationMs = c.duration;
        s.audio.result = c.result;
        s.audio.endless = c.endless;
        s.waiter.total = 0;
        s.AnswerAsked(true);
        EXPECT_EQ(s.waiter.total, c.pause) << c.name;
        s.audio.endless = false;
        s.audio.result = 0;
        s.Tick();
        // Three ticks before the answer, one after: the feedback took no time.
        EXPECT_EQ(s.view.Last(UPD_CLOCK), 4) << c.name;
        EXPECT_FALSE(s.mng->IsBusy());
    }
}

TEST(Session, EventsDuringTheFeedbackAreIgnored) {
    for (std::uint32_t flags : {kChooseTeach, kTypeTest}) {
        Session s(11);
        s.items.flags = flags;
        ASSERT_TRUE(s.Begin());
        ASSERT_TRUE(s.NextItem());
        const std::uint32_t asked = s.Asked();
        const std::uint32_t progressBefore = s.mng->GetEngine().Progress();
        int during = 0;
        s.waiter.during = [&] {
            ++during;
            // Enter, clicks, a tick and replay, all while the answer waits.
            s.mng->AnswerByText(s.items.learned[asked].c_str());
            s.mng->AnswerByClick(asked);
            s.mng->Tick();
            s.mng->Replay();
        };
        s.audio.Take();
        s.AnswerAsked(false);
        s.waiter.during = nullptr;
        EXPECT_GT(during, 0);
        EXPECT_EQ(s.mng->GetEngine().Progress(), progressBefore + (flags & kSessionTest ? 1u : 0u));
        // Only the feedback sound played.
        EXPECT_EQ(s.audio.played.size(), 1u) << flags;
        // The next item comes with the next tick, not before.
        EXPECT_TRUE(s.mng->IsPending());
        s.mng->AnswerByClick(asked);
        s.mng->AnswerByText("x");
        EXPECT_EQ(s.mng->GetEngine().Progress(), progressBefore + (flags & kSessionTest ? 1u : 0u));
    }
}

TEST(Session, TheOtherVariantsAnswerAndAnswersWithNothingAskedAreIgnored) {
    Session s;
    s.items.flags = kChooseTest;
    ASSERT_EQ(s.Init(), 1);
    // Before the start and before the settings: nothing to answer.
    s.mng->AnswerByClick(0);
    ASSERT_EQ(s.mng->Start(), 1);
    s.mng->AnswerByClick(0);
    s.Deliver();
    s.mng->AnswerByClick(0);
    EXPECT_EQ(s.mng->GetEngine().Progress(), 0u);
    ASSERT_TRUE(s.NextItem());
    // A typed answer in the choose variant, and a tag that names no item.
    s.mng->AnswerByText(s.items.learned[s.Asked()].c_str());
    s.mng->AnswerByClick(99);
    EXPECT_EQ(s.mng->GetEngine().Progress(), 0u);
    EXPECT_FALSE(s.mng->IsBusy());
}

TEST(Session, TwoItemsOfTheSameLearnedTextAreBothRight) {
    Session s;
    s.items.flags = kChooseTest;
    s.items.SetCount(4);
    s.items.learned = {"Bank", "Bank", "Tisch", "Stuhl"};
    s.grid.capacity = 4;
    ASSERT_TRUE(s.Begin());
    int n = 0;
    while (s.NextItem()) {
        const std::uint32_t asked = s.Asked();
        const std::uint32_t twin = asked == 0 ? 1 : asked == 1 ? 0 : asked;
        s.mng->AnswerByClick(twin);
        ++n;
    }
    EXPECT_EQ(n, 4);
    EXPECT_EQ(s.testDialogs->result.mistakes, 0u);
}

TEST(Session, ReplayPlaysTheAskedItemOnlyWhenItCan) {
    Session s;
    ASSERT_EQ(s.Init(), 1);
    ASSERT_EQ(s.mng->Start(), 1);
    s.Deliver();
    // Before the first tick a teach session has no current item.
    s.mng->Replay();
    EXPECT_TRUE(s.audio.Take().empty());
    ASSERT_TRUE(s.NextItem());
    const std::uint32_t asked = s.Asked();
    EXPECT_EQ(s.audio.Take(), std::vector<std::string>{"snd" + std::to_string(asked)});
    s.mng->Replay();
    EXPECT_EQ(s.audio.Take(), std::vector<std::string>{"snd" + std::to_string(asked)});
    // Not over a sound that still plays.
    s.audio.durationMs = 3000;
    s.mng->Replay();
    s.mng->Replay();
    EXPECT_EQ(s.audio.Take().size(), 1u);
    // An item without a sound plays nothing, not the last path.
    s.clock.now += 5000;
    s.items.noSound.insert(asked);
    s.mng->Replay();
    EXPECT_TRUE(s.audio.Take().empty());
}

TEST(Session, ReplayWaitsForTheNextItem) {
    // Between an answer and the next tick nothing is asked: the test's next
    // item is not given away early, nor the last one spoken again.
    for (std::uint32_t flags : {kChooseTest, kChooseTeach}) {
        Session s(14);
        s.items.flags = flags;
        ASSERT_TRUE(s.Begin());
        ASSERT_TRUE(s.NextItem());
        s.AnswerAsked(true);
        ASSERT_TRUE(s.mng->IsPending());
        s.audio.Take();
        s.mng->Replay();
        EXPECT_TRUE(s.audio.Take().empty()) << flags;
    }
}

TEST(Session, ItemsWithoutSoundOrPictureStillRun) {
    Session s;
    s.items.SetCount(3);
    s.items.noSound = {0, 1, 2};
    s.items.noPicture = {1};
    s.audio.durationMs = 400;
    ASSERT_TRUE(s.Begin());
    for (const auto& t : s.grid.tiles) EXPECT_EQ(t.picture, t.id == 1 ? "" : "pic" + std::to_string(t.id));
    // Type variant: a right answer without a pronunciation pauses a second.
    Session t;
    t.items.flags = kTypeTeach;
    t.items.SetCount(2);
    t.items.noSound = {0, 1};
    ASSERT_TRUE(t.Begin());
    ASSERT_TRUE(t.NextItem());
    EXPECT_TRUE(t.audio.Take().empty());
    t.waiter.total = 0;
    t.AnswerAsked(true);
    EXPECT_EQ(t.waiter.total, 1000u);
    EXPECT_EQ(t.Run([](int) { return true; }), 1);
    EXPECT_EQ(t.teachDialogs->results, 1);
}

TEST(Session, TypedAnswersSeeTheHiddenLettersOfTheDifficulty) {
    struct Case {
        std::uint32_t difficulty;
        const char* mask;
        std::int32_t cursor;
    };
    for (const Case c : {Case{kDifficultyLevel1, "\\Gl\\tl\\n\\ \\Tl\\g;1;*", 1},
                         Case{kDifficultyLevel2, "\\Glll\\n\\ >l<l\\g;1;*", 1},
                         Case{kDifficultyLevel3, ">l<llll\\ >l<ll;1;*", 0}}) {
        Session s;
        s.items.flags = kTypeTest;
        s.items.SetCount(1);
        s.items.learned = {"Guten Tag"};
        s.items.settings.difficulty = c.difficulty;
        ASSERT_TRUE(s.Begin());
        ASSERT_TRUE(s.NextItem());
        EXPECT_EQ(s.view.answer, c.mask);
        EXPECT_EQ(s.view.cursor, c.cursor);
        EXPECT_FALSE(s.view.readOnly);
        // The asked tile is marked.
        EXPECT_EQ(s.grid.tiles[0].state, CGfxItem::STATE_SELECTED);
        s.mng->AnswerByText("Guten Tag");
        EXPECT_TRUE(s.view.readOnly);
        EXPECT_EQ(s.testDialogs->result.mistakes, 0u);
    }
}

TEST(Session, AStaleSettingsRequestIsDropped) {
    Session s;
    ASSERT_EQ(s.Init(), 1);
    ASSERT_EQ(s.mng->Start(), 1);
    // The pane was entered again before the first request arrived.
    ASSERT_EQ(s.mng->Init(nullptr), 1);
    ASSERT_EQ(s.mng->Start(), 1);
    s.Deliver();
    EXPECT_EQ(s.dropped, 1);
    EXPECT_EQ(s.teachDialogs->settings, 1);
    // A request of a reset session goes unanswered too.
    ASSERT_EQ(s.mng->Start(), 1);
    s.mng->Reset();
    s.Deliver();
    EXPECT_EQ(s.dropped, 2);
    EXPECT_EQ(s.teachDialogs->settings, 1);
}

TEST(Session, HoverHighlightsAnyTileButTheOneAnswered) {
    Session s;
    s.items.SetCount(4);
    ASSERT_TRUE(s.Begin());
    ASSERT_TRUE(s.NextItem());
    const std::uint32_t a = s.grid.tiles[0].id, b = s.grid.tiles[1].id;
    s.mng->Hover(a);
    EXPECT_EQ(s.grid.tiles[0].state, CGfxItem::STATE_HOVER);
    s.mng->Hover(b);
    EXPECT_EQ(s.grid.tiles[0].state, CGfxItem::STATE_NORMAL);
    EXPECT_EQ(s.grid.tiles[1].state, CGfxItem::STATE_HOVER);
    // While tile 0 is answered, hovering it leaves its mark alone.
    s.waiter.during = [&] { s.mng->Hover(s.mng->GetSelected()); };
    s.mng->AnswerByClick(a);
    s.waiter.during = nullptr;
    EXPECT_EQ(s.mng->GetHover(), kNone);
    // The type variant has no hover.
    Session t;
    t.items.flags = kTypeTeach;
    ASSERT_TRUE(t.Begin());
    t.grid.log.clear();
    t.mng->Hover(t.grid.tiles[0].id);
    EXPECT_TRUE(t.grid.log.empty());
}

TEST(Session, InitFailsWithoutUserTilesOrDialogs) {
    Session a;
    a.items.hasUser = false;
    EXPECT_EQ(a.Init(), 0);
    Session b;
    b.grid.capacity = 0;
    EXPECT_EQ(b.Init(), 0);
    Session c;
    c.items.SetCount(0);
    EXPECT_EQ(c.Init(), 0);
    // The choose variant takes at most 20 words or 10 sentences.
    for (auto [flags, expected] :
         {std::pair{kChooseTeach, 20u}, std::pair{kSessionSentences | kSessionTeach | kSessionChoose, 10u},
          std::pair{kTypeTeach, 30u}}) {
        Session d;
        d.items.flags = flags;
        d.items.SetCount(40);
        d.grid.capacity = 30;
        ASSERT_EQ(d.Init(), 1);
        EXPECT_EQ(d.mng->GetTilesPerPage(), expected);
        EXPECT_EQ(d.grid.words, (flags & kSessionWords) != 0);
    }
}

TEST(Session, ElapsedTimeLeavesOutFeedbackAndPopups) {
    Session s;
    s.items.flags = kChooseTeach;
    s.items.SetCount(3);
    s.audio.durationMs = 1500;
    ASSERT_EQ(s.Init(), 1);
    s.teachDialogs->onPopup = [&] { s.clock.now += 30000; };
    ASSERT_EQ(s.mng->Start(), 1);
    s.Deliver();
    const int answers = s.Run([](int n) { return n != 0; });
    EXPECT_GT(answers, 3);
    EXPECT_EQ(s.teachDialogs->popups.size(), 1u);
    // One tick before each answer; nothing of the two seconds of each
    // feedback or of the half minute of the popup.
    EXPECT_EQ(s.mng->GetElapsed(), static_cast<std::uint32_t>(answers));
}

}  // namespace
