// The application over a temporary tree of its own, started up as the
// program starts up, with small panes of the tests' own in place of the
// program's, and every message box answered and recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/DlgMsgBox.h"
#include "base/File.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgAbout.h"
#include "lib/AppFonts.h"
#include "lib/Content.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"
#include "support/TempTree.h"
#include "support/TestPanes.h"
#include "support/TreeBuilder.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"

namespace apptest {

// Written to the tree as text set 1. Tests compare whole messages built from these strings, such
// as "User interface error: 0131" from entry 127, so rewording one changes what they must expect.
inline const std::map<std::uint32_t, std::string> kTexts = {{0, "OK"},
                                                            {2, "Yes"},
                                                            {3, "No"},
                                                            {114, "Prev"},
                                                            {115, "Next"},
                                                            {116, "Back"},
                                                            {117, "Search"},
                                                            {118, "Print"},
                                                            {119, "Theme type"},
                                                            {120, "User"},
                                                            {121, "Language"},
                                                            {122, "About"},
                                                            {123, "Exit"},
                                                            {124, "Text set error"},
                                                            {125, "Configuration file error"},
                                                            {126, "Content error"},
                                                            {127, "User interface error"}};

using testsupport::PaneLog;
using testsupport::TestPane;

// Tests fill this with designated initializers, so it must stay an aggregate, and the initializers
// must follow the order of the fields.
struct TreeOptions {
    int learnable = 1;               // languages that share the theme with English
    std::int32_t learnedId = -1;     // the configured learned language
    // The configuration names text set 1, so a file for another set, such as 2, makes Init return
    // 0 just as a missing file does.
    std::uint32_t fontsTextSet = 1;  // 0: no AppFonts.dat
    datatree::FontSource font1{"DejaVu Sans", 0, 10};
    datatree::FontSource font2{"DejaVu Sans", 0, 12};
};

// Only one may live at a time: g_App and g_AppFile point into it, and its destructor sets both to
// null. The constructor writes the data files, so a test can still change or replace them before
// it calls Init.
class PanesApp {
public:
    explicit PanesApp(const TreeOptions& o = {}) : m_dir(m_tree.Dir()) {
        g_AppFile = &m_file;
        m_app = std::make_unique<CApp>();
        g_App = m_app.get();
        m_app->SetDataRootOverride(m_dir.Path().c_str());
        lexorin::os::MakeDir(m_dir / "Data");
        Write(o);
        // A modal box blocks its caller in a nested event loop, where timers still fire. Polling
        // is therefore able to answer a box that opens in the middle of Init.
        m_catcher.setInterval(5);
        QObject::connect(&m_catcher, &QTimer::timeout, [this] { AnswerMessage(); });
        m_catcher.start();
    }
    ~PanesApp() {
        m_catcher.stop();
        // The application goes while both globals still point to live objects, and they are
        // cleared only afterwards.
        m_app.reset();
        g_App = nullptr;
        g_AppFile = nullptr;
    }

    int Init() { return m_app->Init(); }
    // Starts up and puts the tests' panes in place of the program's.
    void InitWithPanes(CAppPaneMng::PaneFactory factory) {
        // A failed ASSERT leaves only this function, and the calling test runs on.
        ASSERT_EQ(Init(), 1);
        Panes()->Destroy();
        Panes()->SetPaneFactory(std::move(factory));
        ASSERT_EQ(Panes()->Create(), 1);
    }
    // Test panes 0 to 3 (pane 4 missing), each with `items` items.
    void InitWithTestPanes(std::uint32_t items = 0) {
        // The factory stays with the pane manager after this call, so items is captured by value.
        // The pointers kept in panes serve the tests' access only; the fixture never deletes
        // through them.
        InitWithPanes([this, items](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            if (i >= 4) return nullptr;
            auto* p = new TestPane(host, i, log, items);
            panes[i] = p;
            return p;
        });
    }

    CApp& App() { return *m_app; }
    // Null after an Init that failed on the fonts.
    TFrmMain* Wnd() { return m_app->GetAppUI()->GetMainWnd(); }
    CAppPaneMng* Panes() { return m_app->GetAppUI()->GetPaneMng(); }
    const testsupport::TempDir& Dir() const { return m_dir; }

    // Lets queued events run.
    static void Pump(int ms = 20) { QTest::qWait(ms); }

    // The message boxes answered so far, and whether to answer them.
    std::vector<std::string> messages;
    // Set to false when a test drives a box itself; the About box is then left open too.
    bool answerMessages = true;
    PaneLog log;
    TestPane* panes[5] = {};

private:
    // A void function of its own because ASSERT macros cannot be used in a constructor.
    void Write(const TreeOptions& o) {
        ASSERT_TRUE(datatree::WriteAppText(m_dir / "Data/AppText.dat", 1, kTexts));
        CAppCfg cfg;
        cfg.SetTextSetId(1);
        cfg.SetLearnedLngId(o.learnedId);
        ASSERT_TRUE(datatree::WriteAppCfg(m_dir / "Data/AppCfg.dat", cfg));
        if (o.fontsTextSet) {
            ASSERT_TRUE(
                datatree::WriteAppFonts(m_dir / "Data/AppFonts.dat", o.fontsTextSet, o.font1, o.font2));
        }
        // The builder writes below the services in force.
        SetAppServices(&m_tree);
        testsupport::TreeBuilder tree(m_tree);
        std::vector<std::int32_t> lngs{1};
        tree.Language(1, {10});
        // With learnable 2 the languages are 1, 2 and 3, and theme 10 lists all three.
        for (int i = 0; i < o.learnable; ++i) {
            tree.Language(2 + i, {10});
            lngs.push_back(2 + i);
        }
        tree.Theme(10, lngs, 4, 2);
        // Comes before the check below, whose failure would return early and leave the builder's
        // services in force.
        SetAppServices(m_app.get());
        ASSERT_TRUE(tree.Ok());
    }

    void AnswerMessage() {
        if (!answerMessages) return;
        // The information box that greets on the theme pane: closed.
        if (auto* about = qobject_cast<TFrmAbout*>(QApplication::activeModalWidget())) {
            about->done(2);
            return;
        }
        auto* box = qobject_cast<TFrmMsgBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        // Marked before the click, so a later tick that finds the same box still open neither
        // records nor clicks it again.
        box->setProperty("answered", true);
        messages.push_back(box->m_pLblText->text().toStdString());
        QTest::mouseClick(box->m_pBtnEx1, Qt::LeftButton);
    }

    // m_dir refers into m_tree, so m_tree must be declared first.
    testsupport::TestServices m_tree;
    const testsupport::TempDir& m_dir;
    CFile m_file;
    std::unique_ptr<CApp> m_app;
    QTimer m_catcher;
};

}  // namespace apptest
