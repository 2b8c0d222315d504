// The list pane: the loaded theme's items page by page, their sounds, the
// user's own recordings (made with a sound device of the test's own and a
// simulated clock) and the dialog that deletes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <fstream>
#include <functional>

#include "WorkspaceFixture.h"
#include "base/AppTextList.h"
#include "controls/ButtonEx.h"
#include "controls/ImgButton.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DlgParts.h"
#include "platform/Color.h"
#include "platform/WaveAudio.h"
#include "platform/os/FileSystem.h"
#include "support/ModalDriver.h"
#include "workspace/ListPane.h"
#include "workspace/dialogs/DlgDelUsrSnd.h"
#include "workspace/items/ListItemMng.h"

namespace {

using testsupport::TreeBuilder;
using wstest::SaveShot;

// While a recording runs SimAudio has both bits set. When it ends only this one goes and the file
// bit stays, which is how a finished but unsaved recording is told from none at all.
constexpr std::uint32_t kRecording = CWorkspaceAudio::STATE_RECORDING;
constexpr std::uint32_t kFile = CWorkspaceAudio::STATE_FILE;
// The toolbar's state has a bit per button; About (button 8) is always on.
constexpr std::uint16_t kAbout = 1u << 8;
// What the toolbar shows on any page of the list. The tests add TLB_NEXT or TLB_PREV to it as the
// page allows, so a list with a single page shows exactly this value.
constexpr std::uint16_t kListToolbar = TFrmMain::TLB_BACK | TFrmMain::TLB_PRINT | kAbout;

// A sound device that behaves as the real one does: a recording holds the
// recording state until it is stopped or its time is up, and a save writes
// the file, which fails without a folder to take it.
class SimAudio : public testsupport::FakeAudio {
public:
    // The call is noted before anything can refuse it, so a failed attempt is in the call list
    // too. Without a device the result is still 0 and the state stays as it was, so a zero result
    // alone does not mean that a recording runs; only the state tells that.
    std::uint32_t Record(std::uint32_t ms, std::uint16_t bits, std::uint32_t rate) override {
        FakeAudio::Record(ms, bits, rate);
        if (recordResult) return recordResult;
        if (device) state |= kFile | kRecording;
        return 0;
    }
    // The file bit is left set on purpose: a recording stopped early must still be there for
    // SaveRecording, which refuses when the bit is missing.
    std::uint32_t Stop() override {
        FakeAudio::Stop();
        state &= ~(kRecording | STATE_PLAYING);
        return 0;
    }
    // The checks run in order: no device succeeds without writing, no recorded file is an error,
    // then a forced saveResult wins over the real write. An ofstream makes no folders, so a file
    // that turns up here also shows that the caller made the whole path beforehand.
    std::uint32_t SaveRecording(const char* path) override {
        FakeAudio::SaveRecording(path);
        if (!device) return 0;
        if (!(state & kFile)) return lexorin::MCIERR_FILE_NOT_SAVED;
        if (saveResult) return saveResult;
        std::ofstream out(path, std::ios::binary);
        out << "RIFF";
        return out.good() ? 0 : lexorin::MCIERR_FILE_NOT_SAVED;
    }
    // Drops all three bits, so after a close nothing is left to save and the next recording starts
    // from a clean state.
    void CloseFile() override {
        FakeAudio::CloseFile();
        state &= ~(kFile | kRecording | STATE_PLAYING);
    }

    // False stands for a machine without sound input: Record and SaveRecording then return 0 but
    // change no state and write no file.
    bool device = true;
    // Any value but 0 is returned by Record as its error, and the state then keeps its bits
    // unchanged.
    std::uint32_t recordResult = 0;
    std::uint32_t saveResult = 0;
};

// The fake host on a simulated clock: each wait moves it on, and a running
// recording ends once its six seconds are up, as the device reports it.
class ListHost : public testsupport::FakeHost {
public:
    // The order matters. The depth goes up first, so that IsWaiting holds for clicks made from
    // onWait; the clock moves before the callback, which therefore gets the time including this
    // step; and the recording bit falls last, so the callback of the final step still sees the
    // recording running.
    void Wait(std::uint32_t ms) override {
        ++m_depth;
        waited += ms;
        if (onWait) onWait(waited);
        if (waited >= CListItemMng::kRecordMs) sim.state &= ~kRecording;
        --m_depth;
    }
    // A depth and not a flag, so that a wait started from within onWait does not end the waiting
    // state of the outer one when it returns.
    bool IsWaiting() const override { return m_depth > 0; }
    // The program and the test share this one device, so a test can set its results beforehand and
    // read its calls and state afterwards.
    CWorkspaceAudio& GetAudio() override { return sim; }

    SimAudio sim;
    // Never set back to 0. A second recording on the same host would start from the time already
    // used and end too early, so a test makes a new ListApp for each recording.
    std::uint32_t waited = 0;
    std::function<void(std::uint32_t)> onWait;

private:
    int m_depth = 0;
};

std::map<std::uint32_t, std::string> Texts() {
    auto texts = wstest::kTexts;
    // Inserting into a map leaves an id that kTexts already has as it is, so these entries only
    // add to the shared texts and cannot change one of them.
    texts.insert({{1, "Cancel"},
                  {69, "Delete my recordings"},
                  {70, "Of the selected item"},
                  {71, "Of all items in the list"},
                  {95, "Listen and record"},
                  {97, "User"},
                  {100, "Page"},
                  {101, "Theme"},
                  {102, "Number of items"},
                  {106, "Recording..."},
                  {128, "Your recording could not be saved."}});
    return texts;
}

// English (1) and German (2) with these themes: 10 with 30 words (pictures
// for items 1 and 2, a damaged one for item 3, a pronunciation for item 1)
// and 5 sentences; 11, sorted,
// with five words; 12 with three sentences and a long name; 13 with three
// words and no sound folder at all.
class ListApp {
public:
    // The steps depend on each other: the tree is written before LoadContent reads it, the factory
    // is in place before Create asks it for panes, and the themes are loaded last. The short wait
    // lets the shown window handle its first events before a test measures or clicks.
    ListApp() {
        TreeBuilder tree(m_host.Services());
        tree.Config(1, 2).Texts(Texts());
        for (std::int32_t lng : {1, 2}) tree.Language(lng, {10, 11, 12, 13});
        tree.Theme(10, {1, 2}, 30, 5, 0x6, "Animals");
        tree.WordPicture(10, 1).WordPicture(10, 2).ItemSound(10, 2, 0, 1, false);
        // The text begins with the two letters of a bitmap file but has no valid header after
        // them, so item 3 has a picture file that fails to load, while item 4 has no file at all.
        // The page test checks both on tiles 2 and 3.
        testsupport::WriteRaw(treepaths::WordPicturePath(10, 3), "BM this is no bitmap");
        // Items 2 and 4 differ only in case here and not at all in German, which gives the sort a
        // tie. Without case the order of the ids is 2, 4, 3, 5, 1; a sort by character code would
        // put Cherry before apple.
        const TreeBuilder::Items fruit1 = {
            {1, "pear"}, {2, "Apple"}, {3, "banana"}, {4, "apple"}, {5, "Cherry"}};
        const TreeBuilder::Items fruit2 = {
            {1, "Birne"}, {2, "Apfel"}, {3, "Banane"}, {4, "Apfel"}, {5, "Kirsche"}};
        tree.ThemeDsc(11, 1, 5, 0, 0x7, "Fruit").ThemeDsc(11, 2, 5, 0, 0x7, "Obst");
        tree.ItemFile(11, 1, 0, fruit1).ItemFile(11, 2, 0, fruit2);
        tree.Theme(12, {1, 2}, 0, 3, 0x6, "Asking the way to the station");
        tree.Theme(13, {1, 2}, 3, 0, 0x6, "Colours");
        EXPECT_TRUE(tree.Ok());
        EXPECT_EQ(m_host.LoadContent(), 1);
        m_host.MakeMainWnd();
        // Only the list pane is real. The theme pane is a test pane that writes to `log`, so tests
        // can see when Back reaches it, and the others stay null. The lambda keeps `this`, so a
        // ListApp must stay where it was built.
        m_host.GetPaneMng().SetPaneFactory([this](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            if (i == CAppPaneMng::PANE_LIST) return CAppPaneMng::NewPane(i, host);
            if (i != CAppPaneMng::PANE_THEME) return nullptr;
            themePane = new testsupport::TestPane(host, i, log, 0);
            return themePane;
        });
        EXPECT_EQ(m_host.GetPaneMng().Create(), 1);
        EXPECT_EQ(Dsc().GetThemeDscMng()->LoadThemes(), 1);
        Wnd()->show();
        QTest::qWait(20);
    }

    // Loads a theme's words or sentences and switches to the list pane: the
    // switch's result.
    int Open(std::uint32_t themeId, bool words = true) {
        // The loaders take an index and not an id, hence the lookup. The theme has to be selected
        // and its items loaded before the switch, because the list pane refuses to open with
        // nothing loaded. An unknown id is reported but does not stop the function, so callers
        // must use ids the constructor made.
        CThemeDscMng* themes = Dsc().GetThemeDscMng();
        const std::int32_t index = themes->IndexOfId(themeId);
        EXPECT_GE(index, 0);
        themes->SetSelected(static_cast<std::uint32_t>(index));
        EXPECT_EQ(Dsc().GetEduItemsDscMng()->LoadTheme(static_cast<std::uint32_t>(index),
                                                       words ? kSessionWords : kSessionSentences),
                  1);
        return m_host.GetPaneMng().Switch(CAppPaneMng::PANE_LIST, 0);
    }
    // A user of that name becomes current.
    void AddUser(const char* name) {
        CUserDscMng* users = Dsc().GetUserDscMng();
        const std::int32_t i = users->Add();
        users->GetUser(i)->SetName(name);
        users->SetCurrent(i);
    }

    ListHost& Host() { return m_host; }
    CAppDscMng& Dsc() { return m_host.GetDscMng(); }
    TFrmMain* Wnd() { return m_host.GetMainWnd(); }
    CListPane* Pane() { return static_cast<CListPane*>(m_host.GetPaneMng().GetPane(CAppPaneMng::PANE_LIST)); }
    TFrameList* Frame() { return Pane()->GetFrameList(); }
    CListItemMng* Mng() { return Pane()->GetListItemMng(); }
    // The number is a place on the page shown and not an item: with g tiles per page, tile 0 on
    // the second page holds item g. Only on the first page of an unsorted theme are the two the
    // same.
    CGfxItem* Tile(std::uint32_t i) { return Mng()->GetGrid().GetAt(i); }
    QWidget* TileShape(std::uint32_t i) { return Tile(i)->GetShape(); }
    std::string Path(const std::string& rel) { return m_host.Services() / rel; }
    // The own recording of an item of theme 10 or 13 in German.
    std::string OwnWord(std::uint32_t theme, std::uint32_t id) {
        // Ids count from 1 while tiles and items count from 0, so a click on tile 1 goes with id
        // 2. OwnWord(10, 2) gives Themes/0010/Languages/0002/Sound/User/Words/0002.wav below the
        // services folder.
        return Path("Themes/" + treepaths::Number4(static_cast<std::int32_t>(theme)) +
                    "/Languages/0002/Sound/User/Words/" + treepaths::Number4(static_cast<std::int32_t>(id)) +
                    ".wav");
    }
    // The click goes straight to the middle of the tile's widget and is handled before the call
    // returns, so its effects can be checked on the next line.
    void Click(std::uint32_t tile, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(TileShape(tile), button);
    }
    std::vector<std::string>& Calls() { return m_host.sim.calls; }

    // Declared before the host: members are destroyed in reverse order, so the log is still alive
    // while the host takes down the pane that writes to it.
    testsupport::PaneLog log;
    testsupport::TestPane* themePane = nullptr;

private:
    ListHost m_host;
};

QString Text(QLabel* l) {
    return l->text();
}

std::string Label1(CGfxItem* t) {
    // The cast is not checked. It holds for both kinds of tile the list uses, since each has its
    // first label from CGfxItemT.
    return static_cast<CGfxItemT*>(t)->GetLabel1()->text().toStdString();
}

// ---- pages, tiles and labels ----

TEST(ListPane, ShowsAWordThemePageByPageWithPicturesAndBothTexts) {
    ListApp app;
    app.AddUser("Anna");
    ASSERT_EQ(app.Open(10), 1);
    CListItemMng* mng = app.Mng();
    EXPECT_TRUE(app.Frame()->isVisible());
    EXPECT_EQ(app.Wnd()->GetHelpContext(), HELP_LIST);
    const std::uint32_t g = mng->GetTilesPerPage();
    ASSERT_GT(g, 1u);
    ASSERT_LT(g, 30u);
    // The number of tiles depends on the room in the frame, so the test works out the pages by
    // rounding up instead of fixing them. With 12 tiles, (30 + 11) / 12 gives 3 pages. The checks
    // above on g make sure there is more than one page to turn.
    const std::uint32_t pages = (30 + g - 1) / g;
    EXPECT_EQ(mng->GetPageCount(), pages);
    EXPECT_EQ(Text(app.Frame()->m_pLblUser2), "Anna");
    EXPECT_EQ(Text(app.Frame()->m_pLblTheme2), "Animals 1");
    EXPECT_EQ(Text(app.Frame()->m_pLblItemCnt2), "30");
    EXPECT_EQ(Text(app.Frame()->m_pLblPage2), QString("1 / %1").arg(pages));
    EXPECT_EQ(app.Wnd()->GetToolbarState(), kListToolbar | TFrmMain::TLB_NEXT);

    // Words: the native text above the picture, the learned one below; a
    // picture that is damaged or missing leaves its place empty.
    auto* first = dynamic_cast<CGfxItemTPT*>(app.Tile(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Label1(first), "w1-1");
    EXPECT_EQ(first->GetLabel2()->text(), "w1-2");
    EXPECT_FALSE(first->GetImage()->GetPicture().isNull());
    // Tile 2 has the damaged picture and tile 3 none. Both must still be visible with their texts,
    // so a picture that fails to load never costs the item its tile.
    for (std::uint32_t t : {2u, 3u}) {
        auto* tile = static_cast<CGfxItemTPT*>(app.Tile(t));
        EXPECT_TRUE(tile->GetImage()->GetPicture().isNull()) << t;
        EXPECT_TRUE(tile->GetShape()->isVisible()) << t;
        EXPECT_EQ(tile->GetLabel2()->text().toStdString(), "w" + std::to_string(t + 1) + "-2");
    }
    SaveShot(app.Frame(), "list_words");

    // Next to the last page, whose tiles past the end stay hidden, and back.
    for (std::uint32_t p = 1; p < pages; ++p) app.Wnd()->m_pTlbBtnNextClick();
    EXPECT_EQ(mng->GetCurrentPage(), pages - 1);
    EXPECT_EQ(Text(app.Frame()->m_pLblPage2), QString("%1 / %1").arg(pages));
    EXPECT_EQ(app.Wnd()->GetToolbarState(), kListToolbar | TFrmMain::TLB_PREV);
    // With 12 tiles and 3 pages this is 30 - 24 = 6, so tiles 0 to 5 are visible and 6 to 11
    // hidden. The first of them holds word 25, as ids count from 1.
    const std::uint32_t onLast = 30 - (pages - 1) * g;
    EXPECT_EQ(Label1(app.Tile(0)), "w" + std::to_string((pages - 1) * g + 1) + "-1");
    for (std::uint32_t t = 0; t < g; ++t) EXPECT_EQ(app.TileShape(t)->isVisible(), t < onLast) << t;
    app.Wnd()->m_pTlbBtnPrevClick();
    EXPECT_EQ(mng->GetCurrentPage(), pages - 2);
}

TEST(ListPane, OrdersAndTilesByTheTheme) {
    struct Case {
        std::uint32_t theme;
        bool words;
        const char* firstTexts;  // native texts of the first tiles, joined
        const char* page;
        bool picturesAndTwoTexts;
    };
    const Case cases[] = {
        // Sorted: alphabetical without case, equal texts in list order.
        {11, true, "Apple apple banana Cherry pear", "1 / 1", true},
        {10, false, "s1-1 s2-1 s3-1 s4-1 s5-1", "1 / 1", false},
    };
    for (const Case& c : cases) {
        ListApp app;
        ASSERT_EQ(app.Open(c.theme, c.words), 1) << c.theme;
        std::string texts;
        // Tiles are read in page order, so the joined string shows the order of the list itself.
        // All five must fit on one page, which the label check below confirms.
        for (std::uint32_t t = 0; t < 5; ++t) texts += (t ? " " : "") + Label1(app.Tile(t));
        EXPECT_EQ(texts, c.firstTexts);
        EXPECT_EQ(Text(app.Frame()->m_pLblPage2), c.page);
        // The count is shown with at least two digits, so 5 becomes 05 while the 30 of theme 10
        // stays as it is.
        EXPECT_EQ(Text(app.Frame()->m_pLblItemCnt2), "05");
        // One page: neither Prev nor Next.
        EXPECT_EQ(app.Wnd()->GetToolbarState(), kListToolbar);
        // Words get tiles with a picture between two texts, sentences tiles with two texts only.
        // The cast gives null for the wrong kind, so it tells the two apart.
        EXPECT_EQ(dynamic_cast<CGfxItemTPT*>(app.Tile(0)) != nullptr, c.picturesAndTwoTexts);
        if (!c.words) {
            auto* tt = dynamic_cast<CGfxItemTT*>(app.Tile(0));
            ASSERT_NE(tt, nullptr);
            EXPECT_EQ(tt->GetLabel2()->text(), "s1-2");
            SaveShot(app.Frame(), "list_sentences");
        }
    }
}

TEST(ListPane, ALongThemeNameTakesTwoLinesAndMovesTheBoxesBelow) {
    ListApp app;
    ASSERT_EQ(app.Open(10), 1);
    TFrameList* f = app.Frame();
    const int line = QFontMetrics(f->font()).height();
    const auto bottom = [](QWidget* w) { return w->y() + w->height(); };
    // Checks the boxes from the top down, each placed from the bottom of the one above, so one
    // wrong height shows in all that follow. With a line of 16 pixels the theme box is 16 + 16 + 8
    // = 40 high for a short name and 56 for one of two lines.
    const auto checkStack = [&](int themeLines) {
        EXPECT_EQ(f->m_pLblTheme2->height(), themeLines * line);
        EXPECT_EQ(f->m_pShpTheme->height(), line + themeLines * line + 8);
        EXPECT_EQ(f->m_pShpItemCnt->y(), bottom(f->m_pShpTheme) + 6);
        EXPECT_EQ(f->m_pLblItemCnt1->y(), f->m_pShpItemCnt->y() + 4);
        EXPECT_EQ(f->m_pLblItemCnt2->y(), bottom(f->m_pLblItemCnt1));
        EXPECT_EQ(f->m_pShpPage->y(), bottom(f->m_pShpItemCnt) + 6);
        EXPECT_EQ(f->m_pShpRecord->y(), bottom(f->m_pShpPage) + 6);
        EXPECT_EQ(f->m_pIBtnRecord->y(), f->m_pShpRecord->y() + 8);
        EXPECT_EQ(f->m_pLblRecord->y(), bottom(f->m_pIBtnRecord) + 8);
        EXPECT_EQ(bottom(f->m_pShpRecord), bottom(f->m_pLblRecord) + 4);
    };
    checkStack(1);
    const int pageTop = f->m_pShpPage->y();
    // The side panel as laid out: boxes 153 wide at x 8, values in dark red.
    EXPECT_EQ(f->m_pShpPanel->geometry(), QRect(0, 0, 169, f->height()));
    EXPECT_EQ(f->m_pShpUser->geometry(), QRect(8, 16, 153, 2 * line + 8));
    EXPECT_EQ(f->m_pShpTheme->y(), bottom(f->m_pShpUser) + 6);
    EXPECT_EQ(f->m_pShpInfo->geometry(), QRect(140, 0, f->width() - 140, f->m_pLblInfo->height() + 16));
    // A colour reference has red in its lowest byte, so 0x000080 is a half-strength red and not a
    // blue.
    EXPECT_EQ(f->m_pLblPage2->palette().color(QPalette::WindowText), lexorin::ColorFromRef(0x000080));
    EXPECT_EQ(f->geometry(), app.Wnd()->GetPaneArea());
    // The buttons side by side inside the record box.
    EXPECT_LT(bottom(f->m_pIBtnRecord), bottom(f->m_pShpRecord));
    EXPECT_LT(f->m_pIBtnRecord->x() + f->m_pIBtnRecord->width(), f->m_pIBtnStop->x());
    EXPECT_LT(f->m_pIBtnStop->x() + f->m_pIBtnStop->width(), f->m_pIBtnDelete->x());
    EXPECT_LE(f->m_pIBtnDelete->x() + f->m_pIBtnDelete->width(), 8 + 153);

    app.Wnd()->m_pTlbBtnBackClick();
    // Back is only posted, so the event loop must run before the list is opened again. The frame
    // outlives the hidden pane, which is why `f` can still be used below.
    QTest::qWait(20);
    ASSERT_EQ(app.Open(12, false), 1);
    EXPECT_EQ(Text(f->m_pLblTheme2), "Asking the way to the station 1");
    checkStack(2);
    // Only the theme name grew, by one line, so the page box has moved by exactly that much.
    EXPECT_EQ(f->m_pShpPage->y(), pageTop + line);
    SaveShot(f, "list_long_name");
}

TEST(ListPane, BackGoesToTheThemesAndAFailedPreparationKeepsThem) {
    ListApp app;
    ASSERT_EQ(app.Host().GetPaneMng().Switch(CAppPaneMng::PANE_THEME, 0), 1);
    const std::uint16_t themeToolbar = app.Wnd()->GetToolbarState();
    // No theme loaded: nothing to list; the theme pane stays with its toolbar.
    app.Dsc().GetEduItemsDscMng()->Unload();
    EXPECT_EQ(app.Host().GetPaneMng().Switch(CAppPaneMng::PANE_LIST, 0), 0);
    EXPECT_EQ(app.Host().GetPaneMng().GetActive(), CAppPaneMng::PANE_THEME);
    EXPECT_EQ(app.Wnd()->GetToolbarState(), themeToolbar);
    // The list pane has never been shown here, so it may have no frame yet; no frame and a hidden
    // frame are equally right.
    EXPECT_FALSE(app.Pane()->GetFrame() && app.Pane()->GetFrame()->isVisible());

    ASSERT_EQ(app.Open(10), 1);
    app.Click(0);
    // Opening the list has left its own entries in the log, so it is emptied to leave just what
    // Back causes.
    app.log.calls.clear();
    app.Wnd()->m_pTlbBtnBackClick();
    EXPECT_EQ(app.log.Joined(), "") << "Back is posted";
    QTest::qWait(20);
    EXPECT_EQ(app.log.Joined(), "P1(0) S1(0)");
    EXPECT_EQ(app.Host().GetPaneMng().GetActive(), CAppPaneMng::PANE_THEME);
    EXPECT_FALSE(app.Frame()->isVisible());
    EXPECT_EQ(app.Mng()->GetGrid().GetCount(), 0u) << "hidden, the pane keeps no tiles";

    // Shown again: a fresh start on page 0 with nothing selected.
    ASSERT_EQ(app.Open(10), 1);
    EXPECT_EQ(app.Mng()->GetCurrentPage(), 0u);
    EXPECT_EQ(app.Mng()->GetSelected(), CItemMng::kNone);
    EXPECT_FALSE(app.Frame()->m_pIBtnRecord->isEnabled());
}

// ---- sounds ----

TEST(ListPane, ALeftClickPlaysThePronunciationARightClickTheOwnRecording) {
    ListApp app;
    TreeBuilder(app.Host().Services()).ItemSound(10, 2, 0, 2, true);
    ASSERT_EQ(app.Open(10), 1);
    const std::string shipped1 = app.Path("Themes/0010/Languages/0002/Sound/Words/0001.wav");
    const std::string shipped3 = app.Path("Themes/0010/Languages/0002/Sound/Words/0003.wav");
    EXPECT_EQ(app.Frame()->m_pIBtnDelete->isEnabled(), true) << "item 2 has its recording";

    app.Click(0);
    app.Click(0);
    EXPECT_EQ(app.Mng()->GetSelected(), 0u);
    EXPECT_TRUE(app.Frame()->m_pIBtnRecord->isEnabled());
    // A missing sound is asked for all the same and stops nothing.
    app.Click(2);
    // Without an own recording a right click only selects.
    app.Click(0, Qt::RightButton);
    EXPECT_EQ(app.Mng()->GetSelected(), 0u);
    app.Click(1, Qt::RightButton);
    EXPECT_EQ(app.Mng()->GetSelected(), 1u);
    // Five clicks but four plays: a second click on the selected tile plays again, the missing
    // sound of item 3 is still asked for, and the right click on item 1 is the one that plays
    // nothing.
    EXPECT_EQ(app.Calls(), (std::vector<std::string>{"play " + shipped1, "play " + shipped1,
                                                     "play " + shipped3, "play " + app.OwnWord(10, 2)}));
    // The recorded item's tile is marked.
    EXPECT_EQ(app.Tile(1)->m_mark & 1u, 1u);
    // The selected colour covers the mark of a recorded item, so the selection has to move to
    // another tile before the marked colour of tile 1 can show.
    app.Click(0);
    EXPECT_EQ(app.Tile(1)->GetShape()->GetBrushColor(), CGfxItem::kMarkedColor);
    EXPECT_EQ(app.Tile(2)->GetShape()->GetBrushColor(), CGfxItem::kPlainColor);
}

TEST(ListPane, TheRecordButtonNeedsASelectionOnThePageShown) {
    ListApp app;
    ASSERT_EQ(app.Open(10), 1);
    TFrameList* f = app.Frame();
    EXPECT_FALSE(f->m_pIBtnRecord->isEnabled());
    EXPECT_FALSE(f->m_pIBtnStop->isEnabled());
    EXPECT_FALSE(f->m_pIBtnDelete->isEnabled());
    app.Click(1);
    EXPECT_TRUE(f->m_pIBtnRecord->isEnabled());
    // The item stays selected while another page is shown, but its tile is not there to be
    // recorded for, so the button goes off and comes back with the page.
    app.Wnd()->m_pTlbBtnNextClick();
    EXPECT_FALSE(f->m_pIBtnRecord->isEnabled());
    app.Wnd()->m_pTlbBtnPrevClick();
    EXPECT_TRUE(f->m_pIBtnRecord->isEnabled());
}

// ---- recording ----

TEST(ListRecording, RecordsTheSelectedItemUntilItsEndAndSavesIt) {
    struct Case {
        const char* name;
        bool device;
        std::uint32_t recordResult, saveResult;
        std::uint32_t stopAt;  // ms of the simulated clock; 0: the recording runs to its end
        std::uint32_t waited;
        bool saved;
        bool message;
    };
    const Case cases[] = {
        {"to its natural end", true, 0, 0, 0, 6000, true, false},
        {"stopped after two seconds", true, 0, 0, 2000, 2000, true, false},
        {"the save fails", true, 0, lexorin::MCIERR_FILE_NOT_SAVED, 0, 6000, false, true},
        {"no device", false, 0, 0, 0, 0, false, false},
        {"the recording cannot start", true, lexorin::MCIERR_WAVE_INPUTSUNSUITABLE, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        ListApp app;
        ListHost& host = app.Host();
        host.sim.device = c.device;
        host.sim.recordResult = c.recordResult;
        host.sim.saveResult = c.saveResult;
        // Theme 13 has no sound folder yet: the whole path is made.
        ASSERT_EQ(app.Open(13), 1);
        app.Click(1);
        TFrameList* f = app.Frame();
        // The click that selected the item has also asked for its pronunciation; that entry is
        // dropped so that the list starts with the recording.
        app.Calls().clear();
        bool checkedDuring = false;
        // The callback holds references to locals of this round, so nothing may wait on the host
        // once the round is over.
        host.onWait = [&](std::uint32_t ms) {
            // Compared for equality so that the checks run once. The pane's waits must land
            // exactly on 400; if their length changes so that they miss it, checkedDuring stays
            // false and the check after the click fails.
            if (ms == 400) {
                checkedDuring = true;
                EXPECT_FALSE(f->m_pIBtnRecord->isEnabled()) << c.name;
                EXPECT_TRUE(f->m_pIBtnStop->isEnabled()) << c.name;
                EXPECT_FALSE(f->m_pIBtnDelete->isEnabled()) << c.name;
                EXPECT_TRUE(f->m_pLblRecord->isVisible()) << c.name;
                SaveShot(f, "list_recording");
            }
            // The clock has already moved on when the callback runs, so a stopAt of 0 matches no
            // step. At 2000 the click clears the recording bit and the pane leaves its waiting
            // with 2000 on the clock.
            if (ms == c.stopAt) QTest::mouseClick(f->m_pIBtnStop, Qt::LeftButton);
        };
        // The pane waits inside this click, so the call returns only after the recording has ended
        // and been saved or given up. That is why the results can be checked directly below.
        QTest::mouseClick(f->m_pIBtnRecord, Qt::LeftButton);

        const bool started = c.device && c.recordResult == 0;
        EXPECT_EQ(checkedDuring, started) << c.name;
        EXPECT_EQ(host.waited, c.waited) << c.name;
        // The attempt is noted in every case. A stop appears only when the user pressed the
        // button, as a recording that runs out needs none, and the close follows even a failed
        // save, so the device is not left with an open file.
        std::vector<std::string> calls{"record 6000"};
        if (started) {
            if (c.stopAt) calls.push_back("stop");
            calls.push_back("save " + app.OwnWord(13, 2));
            calls.push_back("close");
        }
        EXPECT_EQ(app.Calls(), calls) << c.name;
        EXPECT_EQ(lexorin::os::FileExists(app.OwnWord(13, 2)), c.saved) << c.name;
        // Item 1 is the word with id 2. The whole value is compared, so no flag other than the
        // recording bit may have been set.
        EXPECT_EQ(app.Dsc().GetEduItemsDscMng()->GetCaps().GetFlags(1), c.saved ? 1u : 0u) << c.name;
        EXPECT_EQ(app.Tile(1)->m_mark & 1u, c.saved ? 1u : 0u) << c.name;
        // Only a failed save tells the user something. A missing device or a recording that cannot
        // start ends quietly.
        EXPECT_EQ(host.messages, c.message ? std::vector<std::string>{"Your recording could not be saved."}
                                           : std::vector<std::string>{})
            << c.name;
        // Idle again: record on, stop off, delete on with a recording.
        EXPECT_TRUE(f->m_pIBtnRecord->isEnabled()) << c.name;
        EXPECT_FALSE(f->m_pIBtnStop->isEnabled()) << c.name;
        EXPECT_EQ(f->m_pIBtnDelete->isEnabled(), c.saved) << c.name;
        EXPECT_FALSE(f->m_pLblRecord->isVisible()) << c.name;
        EXPECT_EQ(host.sim.state & (kFile | kRecording), 0u) << c.name;
        // The recorded item keeps its selected look; the mark shows once
        // another is selected.
        EXPECT_EQ(app.Tile(1)->GetShape()->GetBrushColor(), CGfxItem::kSelectedColor) << c.name;
        app.Click(0);
        EXPECT_EQ(app.Tile(1)->GetShape()->GetBrushColor(),
                  c.saved ? CGfxItem::kMarkedColor : CGfxItem::kPlainColor)
            << c.name;
    }
}

TEST(ListRecording, TheTilesAndTheToolbarWaitWhileTheMouseStillHovers) {
    ListApp app;
    ListHost& host = app.Host();
    ASSERT_EQ(app.Open(10), 1);
    app.Click(0);
    app.Calls().clear();
    TFrameList* f = app.Frame();
    // All of this happens from inside the pane's wait, a second into the recording. The clicks and
    // toolbar commands must be dropped and not kept for later, while the mouse move still changes
    // the hover.
    host.onWait = [&](std::uint32_t ms) {
        if (ms != 1000) return;
        app.Click(3);
        app.Click(0, Qt::RightButton);
        app.Wnd()->m_pTlbBtnNextClick();
        app.Wnd()->m_pTlbBtnBackClick();
        // Sent to the tile directly, so the result does not depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(app.TileShape(2), &move);
    };
    QTest::mouseClick(f->m_pIBtnRecord, Qt::LeftButton);
    // Back is normally posted, so the loop runs once more to show that no switch was left waiting.
    QTest::qWait(20);
    EXPECT_EQ(app.Mng()->GetSelected(), 0u);
    EXPECT_EQ(app.Mng()->GetCurrentPage(), 0u);
    EXPECT_EQ(app.Mng()->GetHover(), 2u);
    EXPECT_EQ(app.Host().GetPaneMng().GetActive(), CAppPaneMng::PANE_LIST);
    // No play is among the calls, though two tiles were clicked, and the recording went on to its
    // own end without a stop.
    EXPECT_EQ(app.Calls(), (std::vector<std::string>{"record 6000", "save " + app.OwnWord(10, 1), "close"}));
    EXPECT_TRUE(lexorin::os::FileExists(app.OwnWord(10, 1)));
}

// ---- deleting ----

// Drives the next deletion dialog: checks which choices it offers, picks one
// and presses OK (1) or Cancel (2).
void AnswerDeletion(bool selectedOffered, bool all, int result, bool* met) {
    // Must be called before the click that opens the dialog, because that click does not return
    // until the dialog is closed. Everything is copied into the callback except what `met` points
    // to, which has to live until then; it stays false if no dialog appears.
    testsupport::OnNextModal([=](QWidget* w) {
        auto* d = qobject_cast<TFrmDelUsrSnd*>(w);
        ASSERT_NE(d, nullptr);
        *met = true;
        EXPECT_EQ(d->m_pIRdbSelected->isEnabled(), selectedOffered);
        if (!selectedOffered) {
            EXPECT_TRUE(d->m_pIRdbAll->isChecked());
        }
        QTest::mouseClick(all ? d->m_pIRdbAll : d->m_pIRdbSelected, Qt::LeftButton);
        QTest::qWait(10);
        // When the choice for the selected item is disabled, a click on it has no effect, so the
        // choice for all items must be the one checked whichever was asked for.
        EXPECT_EQ(d->m_pIRdbAll->isChecked(), all || !selectedOffered);
        EXPECT_NE(d->m_pIRdbSelected->isChecked(), d->m_pIRdbAll->isChecked());
        QTest::mouseClick(result == 1 ? d->m_pBtnExOk : d->m_pBtnExCancel, Qt::LeftButton);
    });
}

TEST(ListDeletion, DeletesTheSelectedItemsRecordingOrAllOfThem) {
    struct Case {
        const char* name;
        std::int32_t select;  // tile on page 0, -1 none; page 1 with 100 + tile
        bool selectedOffered;
        bool all;
        int result;
        const char* left;  // items whose recordings are left, of 1, 2, 5
    };
    const Case cases[] = {
        {"the selected one", 1, true, false, 1, "1 5"},
        {"all, chosen", 1, true, true, 1, ""},
        {"cancelled", 1, true, true, 2, "1 2 5"},
        {"nothing selected: all", -1, false, true, 1, ""},
        {"a selection without recording: all", 2, false, true, 1, ""},
        {"a selection on another page: all", 100, false, true, 1, ""},
        {"a recording also marked for printing", 4, true, false, 1, "1 2"},
    };
    for (const Case& c : cases) {
        ListApp app;
        TreeBuilder tree(app.Host().Services());
        // The recordings have to be on disk before the theme is opened, since the marks that
        // enable the delete button are set up by then.
        for (std::uint32_t id : {1u, 2u, 5u}) tree.ItemSound(10, 2, 0, id, true);
        ASSERT_EQ(app.Open(10), 1);
        CEduItemsCaps& caps = app.Dsc().GetEduItemsDscMng()->GetCaps();
        ASSERT_EQ(caps.GetRecorded(), 3u);
        // Adds the printing flag to word 5, which also has a recording. Deleting that recording
        // must clear its own bit and leave this one.
        caps.SetFlags(4, CEduItemsCaps::kPrint);
        // Selects a tile on the second page and returns, so there is a selection but not on the
        // page shown. The dialog must then offer only the deletion of all recordings.
        if (c.select >= 100) {
            app.Wnd()->m_pTlbBtnNextClick();
            app.Click(static_cast<std::uint32_t>(c.select - 100));
            app.Wnd()->m_pTlbBtnPrevClick();
        } else if (c.select >= 0) {
            app.Click(static_cast<std::uint32_t>(c.select));
        }
        // The mouse rests on tile 0, which keeps its hover look.
        app.Mng()->Hover(0);
        bool met = false;
        AnswerDeletion(c.selectedOffered, c.all, c.result, &met);
        QTest::mouseClick(app.Frame()->m_pIBtnDelete, Qt::LeftButton);
        EXPECT_TRUE(met) << c.name;

        std::string left;
        for (std::uint32_t id : {1u, 2u, 5u}) {
            if (lexorin::os::FileExists(app.OwnWord(10, id)))
                left += (left.empty() ? "" : " ") + std::to_string(id);
        }
        EXPECT_EQ(left, c.left) << c.name;
        // The folder goes with the last recording in it and stays as long as one is left, or when
        // the dialog is cancelled.
        EXPECT_EQ(lexorin::os::DirExists(app.Path("Themes/0010/Languages/0002/Sound/User/Words")),
                  *c.left != 0)
            << c.name;
        // The marks and the tiles follow the files; the printing mark stays.
        for (std::uint32_t item : {0u, 1u, 4u}) {
            const bool recorded = lexorin::os::FileExists(app.OwnWord(10, item + 1));
            // The file on disk is the measure: flag and tile mark must both agree with it. Theme
            // 10 is not sorted and page 0 is shown, so item, tile and id - 1 are the same number
            // here.
            EXPECT_EQ(caps.GetFlags(item) & 1u, recorded ? 1u : 0u) << c.name << " " << item;
            EXPECT_EQ(app.Tile(item)->m_mark & 1u, recorded ? 1u : 0u) << c.name << " " << item;
        }
        EXPECT_EQ(caps.GetFlags(4) & CEduItemsCaps::kPrint, CEduItemsCaps::kPrint) << c.name;
        EXPECT_EQ(app.Frame()->m_pIBtnDelete->isEnabled(), *c.left != 0) << c.name;
        if (c.all && c.result == 1) {
            // Every tile is plain at once, the hovered one with its hover pen;
            // the selected one keeps its look.
            EXPECT_EQ(app.Tile(0)->GetShape()->GetBrushColor(), CGfxItem::kPlainColor) << c.name;
            EXPECT_EQ(app.Tile(0)->GetShape()->GetPenWidth(), 4) << c.name;
            if (c.select != 4) {
                // Tile 4 had a recording and so the marked colour; plain now means that the tile
                // was drawn again without waiting for a page change.
                EXPECT_EQ(app.Tile(4)->GetShape()->GetBrushColor(), CGfxItem::kPlainColor) << c.name;
                EXPECT_EQ(app.Tile(4)->GetShape()->GetPenWidth(), 2) << c.name;
            }
            // Leaves out no selection and the one on the other page, as neither has a selected
            // tile here to look at.
            if (c.select > 0 && c.select < 100) {
                EXPECT_EQ(app.Tile(static_cast<std::uint32_t>(c.select))->GetShape()->GetBrushColor(),
                          CGfxItem::kSelectedColor)
                    << c.name;
            }
        }
    }
}

TEST(ListDeletion, TheDialogKeepsItsChoiceUntilThePaneIsLeft) {
    ListApp app;
    TreeBuilder tree(app.Host().Services());
    for (std::uint32_t id : {1u, 2u, 3u}) tree.ItemSound(10, 2, 0, id, true);
    ASSERT_EQ(app.Open(10), 1);
    app.Click(0);
    bool met = false;
    AnswerDeletion(true, true, 2, &met);
    QTest::mouseClick(app.Frame()->m_pIBtnDelete, Qt::LeftButton);
    ASSERT_TRUE(met);
    // The item manager keeps the dialog after it closes, which is what lets the last choice
    // survive until the next opening.
    TFrmDelUsrSnd* dialog = app.Mng()->GetDelDialog();
    ASSERT_NE(dialog, nullptr);
    // Opened again: the same dialog with the last choice; Escape cancels and
    // F1 asks for the list's help.
    testsupport::OnNextModal([&](QWidget* w) {
        EXPECT_EQ(w, dialog);
        EXPECT_TRUE(dialog->m_pIRdbAll->isChecked());
        QTest::keyClick(w, Qt::Key_F1);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(app.Frame()->m_pIBtnDelete, Qt::LeftButton);
    // Escape gives the same result as the Cancel button, so nothing was deleted in either round
    // and all three recordings are still counted.
    EXPECT_EQ(dialog->result(), 2);
    EXPECT_EQ(app.Host().helpContexts, std::vector<int>{HELP_LIST});
    EXPECT_EQ(app.Dsc().GetEduItemsDscMng()->GetCaps().GetRecorded(), 3u);
    // A QPointer turns null when its object is destroyed, which a plain pointer cannot show.
    QPointer<TFrmDelUsrSnd> gone(dialog);
    app.Wnd()->m_pTlbBtnBackClick();
    QTest::qWait(20);
    EXPECT_TRUE(gone.isNull()) << "leaving the pane deletes the dialog";
}

TEST(ListDeletion, TheDialogLaysItsChoicesOutOnItsPanel) {
    ListApp app;
    // The dialog is never run here: its layout is complete once it is constructed, so it can be
    // measured at once.
    TFrmDelUsrSnd d(app.Host(), app.Wnd());
    const int t = QFontMetrics(d.font()).height();
    const auto bottom = [](QWidget* w) { return w->y() + w->height(); };
    EXPECT_EQ(d.m_pSttLbl1->text(), "Delete my recordings");
    EXPECT_EQ(d.m_pIRdbSelected->text(), "Of the selected item");
    EXPECT_EQ(d.m_pIRdbAll->text(), "Of all items in the list");
    EXPECT_TRUE(d.m_pIRdbSelected->isChecked());
    EXPECT_EQ(d.m_pSttLbl1->width(), d.m_pShpFrame->width());
    EXPECT_EQ(d.m_pIRdbSelected->y(), bottom(d.m_pSttLbl1) + 12);
    EXPECT_EQ(d.m_pIRdbAll->y(), bottom(d.m_pIRdbSelected) + 8);
    // The frame starts on the last row of pixels of the label above it, so the two overlap by one
    // row instead of leaving a gap.
    EXPECT_EQ(d.m_pShpFrame->y(), bottom(d.m_pSttLbl1) - 1);
    EXPECT_EQ(bottom(d.m_pShpFrame), d.m_pIRdbAll->y() + d.m_pIRdbSelected->height() + 12);
    EXPECT_EQ(d.m_pBtnExOk->geometry(), QRect(8, bottom(d.m_pShpFrame) + 8, 113, t + 8));
    EXPECT_EQ(d.m_pBtnExCancel->y(), d.m_pBtnExOk->y());
    EXPECT_EQ(d.height(), bottom(d.m_pBtnExOk) + 8);
    EXPECT_GE(d.m_pShpFrame->width(), 233);
    EXPECT_LE(d.m_pIRdbAll->x() + d.m_pIRdbAll->width(), d.m_pShpFrame->x() + d.m_pShpFrame->width());
    EXPECT_EQ(d.m_pIRdbSelected->GetColor(), 0xB4A09Fu);
    // Disabling the choice for the selected item also moves the check to the other one, so the
    // dialog never stands on a choice that cannot be made.
    d.EnableSelected(false);
    EXPECT_FALSE(d.m_pIRdbSelected->isEnabled());
    EXPECT_TRUE(d.m_pIRdbAll->isChecked());
    EXPECT_FALSE(d.m_pIRdbSelected->isChecked());
    d.EnableSelected(true);
    SaveShot(&d, "del_usr_snd");
}

}  // namespace
