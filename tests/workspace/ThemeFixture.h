// The theme pane over a tree of the test's own: English native, German
// learned, the program's theme pane with test panes in the other places,
// and the modal dialogs met by the test's handlers in turn.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/TreePaths.h"
#include "controls/ButtonEx.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DlgAbout.h"
#include "lib/ContentWriters.h"
#include "support/FakeHost.h"
#include "support/TestPanes.h"
#include "support/TreeBuilder.h"
#include "workspace/ThemePane.h"
#include "workspace/dialogs/DlgThemeSet.h"
#include "workspace/items/ThemeItemMng.h"

namespace themetest {

inline const std::map<std::uint32_t, std::string> kTexts = {
    {0, "OK"},           {1, "Cancel"},          {27, "Items"},
    {28, "Activity"},    {29, "Words"},          {30, "Sentences"},
    {31, "Grammar"},     {32, "List"},           {33, "Teach"},
    {34, "Test"},        {35, "Choose"},         {36, "Type"},
    {37, "Mixed theme"}, {38, "Themes..."},      {94, "Choose a theme"},
    {97, "User"},        {98, "Language"},       {99, "Theme type"},
    {100, "Page"},       {102, "Count"},         {110, "Words and sentences"},
    {111, "Phrases"},    {112, "My themes"},     {113, "All themes"},
    {114, "Prev"},       {115, "Next"},          {116, "Back"},
    {117, "Search"},     {118, "Print"},         {119, "Theme type"},
    {120, "User"},       {121, "Language"},      {122, "About"},
    {123, "Exit"},       {126, "Content error"}, {127, "User interface error"},
    {137, "English"},    {138, "German"}};

// One theme of the tree: its id, word and sentence counts and flags.
struct ThemeSpec {
    std::uint32_t id;
    std::uint32_t words;
    std::uint32_t sentences;
    std::uint32_t flags = 0x6;
    std::string name = "Theme";
};

// Meets the modal dialogs the code under test opens, with the handlers given,
// in turn; a dialog nobody expects fails the test and is closed.
class ModalScript {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalScript() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Meet(); });
        m_timer.start();
    }
    ~ModalScript() { m_timer.stop(); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    void Then(Handler handler) { m_handlers.push_back(std::move(handler)); }
    bool AllMet() const { return m_handlers.empty(); }
    int met = 0;

private:
    void Meet() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || m_meeting) return;
        m_meeting = true;
        ++met;
        if (m_handlers.empty()) {
            ADD_FAILURE() << "an unexpected dialog " << w->metaObject()->className();
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(2);
        } else {
            Handler h = std::move(m_handlers.front());
            m_handlers.pop_front();
            h(w);
        }
        m_meeting = false;
    }

    QTimer m_timer;
    std::deque<Handler> m_handlers;
    bool m_meeting = false;
};

// The setup dialog's answer: clicks the named radio buttons (and the mixed
// theme box when asked), lets their events run, then OK or Cancel.
inline ModalScript::Handler AnswerSetup(std::vector<const char*> radios, bool ok = true,
                                        bool toggleBox = false,
                                        std::function<void(TFrmThemeSet*)> look = {}) {
    return [radios, ok, toggleBox, look](QWidget* w) {
        auto* dlg = qobject_cast<TFrmThemeSet*>(w);
        ASSERT_NE(dlg, nullptr) << "the session setup was expected";
        QTest::qWait(0);
        for (const char* name : radios) {
            auto* b = dlg->findChild<TImgRadioButton*>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(4, b->height() / 2));
            // Its events run before the next click, as between two clicks of a user.
            QTest::qWait(0);
        }
        if (toggleBox) QTest::mouseClick(dlg->m_pIChbUserTheme, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QTest::qWait(0);
        if (look) look(dlg);
        QTest::mouseClick(ok ? dlg->m_pBtnExOk : dlg->m_pBtnExCancel, Qt::LeftButton);
    };
}

class ThemeApp {
public:
    static constexpr std::int32_t kNative = 1;
    static constexpr std::int32_t kLearned = 2;

    explicit ThemeApp(const std::vector<ThemeSpec>& themes, bool pictures = true, bool sort = false) {
        testsupport::TreeBuilder tree(m_host.Services());
        tree.Config(kNative, kLearned).Texts(kTexts);
        m_host.Services().GetCfg()->SetThemeType(3);
        m_host.Services().GetCfg()->SetSortFlag(sort ? 1 : 0);
        std::vector<std::uint32_t> ids;
        for (const ThemeSpec& t : themes) ids.push_back(t.id);
        tree.Language(kNative, ids).Language(kLearned, ids);
        for (const ThemeSpec& t : themes) {
            tree.Theme(t.id, {kNative, kLearned}, t.words, t.sentences, t.flags, t.name);
            if (t.flags & 0x8) tree.Grammar(t.id, kNative, kLearned, "Grammar of " + std::to_string(t.id));
            if (pictures)
                datatree::WritePlainFile(treepaths::ThemePicturePath(t.id, 0),
                                         datatree::SmallBitmap(128, 96, 0x00C000 + t.id));
            datatree::WritePlainFile(treepaths::ThemeSoundPath(t.id, kLearned, 0), datatree::SmallWave(20));
        }
        EXPECT_TRUE(tree.Ok());
    }

    // The content as start-up and start load it, the main window, and the
    // program's theme pane among test panes; `shown` switches to it as the
    // start does.
    void Init(bool shown = true) {
        ASSERT_EQ(m_host.LoadContent(), 1);
        ASSERT_EQ(Themes()->LoadThemes(), 1);
        m_host.MakeMainWnd();
        Panes()->SetPaneFactory([this](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            if (i == CAppPaneMng::PANE_THEME) return new CThemePane(host);
            auto* p = new testsupport::TestPane(host, i, log, 0);
            panes[i] = p;
            return p;
        });
        ASSERT_EQ(Panes()->Create(), 1);
        Wnd()->show();
        Pump();
        m_host.audio.calls.clear();
        if (shown) {
            // The first show greets with the information box: closed as a
            // learner closes it.
            bool greeted = false;
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<TFrmAbout*>(QApplication::activeModalWidget())) {
                    greeted = true;
                    box->done(2);
                }
            });
            closer.start(5);
            ASSERT_EQ(Panes()->Switch(CAppPaneMng::PANE_THEME, 1), 1);
            for (int i = 0; i < 100 && !greeted; ++i) Pump(10);
            closer.stop();
            EXPECT_TRUE(greeted) << "the information box greets";
        }
    }

    // A current user, as the users dialog leaves one.
    void AddUser(const char* name = "Anna") {
        CUserDscMng* users = m_host.GetDscMng().GetUserDscMng();
        const std::int32_t i = users->Add();
        ASSERT_GE(i, 0);
        users->GetUser(i)->SetName(name);
        users->SetCurrent(i);
    }

    // Presses the tile of a position on the page shown and lets what it
    // posts run.
    void Click(std::uint32_t position) {
        CThemeItemMng* mng = Mng();
        ASSERT_NE(mng, nullptr);
        ASSERT_GT(mng->GetTilesPerPage(), 0u);
        CGfxItem* tile = mng->GetGrid().GetAt(position % mng->GetTilesPerPage());
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(tile->GetShape()->isVisible()) << "position " << position;
        QTest::mouseClick(tile->GetShape(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        Pump();
    }

    testsupport::FakeHost& Host() { return m_host; }
    TFrmMain* Wnd() { return m_host.GetMainWnd(); }
    CAppPaneMng* Panes() { return &m_host.GetPaneMng(); }
    CThemeDscMng* Themes() { return m_host.GetDscMng().GetThemeDscMng(); }
    CEduItemsDscMng* Items() { return m_host.GetDscMng().GetEduItemsDscMng(); }
    CThemePane* Pane() { return static_cast<CThemePane*>(Panes()->GetPane(CAppPaneMng::PANE_THEME)); }
    CThemeItemMng* Mng() { return Pane() ? Pane()->GetThemeItemMng() : nullptr; }
    TFrameTheme* Frame() { return Pane() ? Pane()->GetThemeFrame() : nullptr; }
    // The index among the current type's themes of the theme with that id.
    std::uint32_t IndexOf(std::uint32_t id) {
        for (std::uint32_t i = 0; i < Themes()->GetCount(); ++i)
            if (Themes()->GetAt(i)->GetId() == id) return i;
        return CItemMng::kNone;
    }
    // The position shown for the theme with that id.
    std::uint32_t PositionOf(std::uint32_t id) {
        const auto& order = Mng()->GetOrder();
        for (std::uint32_t p = 0; p < order.size(); ++p)
            if (Themes()->GetAt(static_cast<std::uint32_t>(order[p]))->GetId() == id) return p;
        return CItemMng::kNone;
    }

    static void Pump(int ms = 20) { QTest::qWait(ms); }

    testsupport::PaneLog log;
    testsupport::TestPane* panes[CAppPaneMng::PANE_COUNT] = {};

private:
    testsupport::FakeHost m_host;
};

}  // namespace themetest
