// The workspace over a temporary tree of its own: the fake host's content
// model, the real main window and pane manager, and small panes of the tests'
// own in place of the program's.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/FakeHost.h"
#include "support/TestPanes.h"
#include "support/TreeBuilder.h"

namespace wstest {

using testsupport::PaneLog;
using testsupport::TestPane;

inline const std::map<std::uint32_t, std::string> kTexts = {
    {0, "OK"},           {2, "Yes"},
    {3, "No"},           {114, "Prev"},
    {115, "Next"},       {116, "Back"},
    {117, "Search"},     {118, "Print"},
    {119, "Theme type"}, {120, "User"},
    {121, "Language"},   {122, "About"},
    {123, "Exit"},       {127, "User interface error"}};

struct TreeOptions {
    int learnable = 1;            // languages that share the theme with English
    std::int32_t learnedId = -1;  // the configured learned language
};

class WorkspaceApp {
public:
    explicit WorkspaceApp(const TreeOptions& o = {}) {
        testsupport::TreeBuilder tree(m_host.Services());
        tree.Config(1, o.learnedId).Texts(kTexts);
        std::vector<std::int32_t> lngs{1};
        tree.Language(1, {10});
        for (int i = 0; i < o.learnable; ++i) {
            tree.Language(2 + i, {10});
            lngs.push_back(2 + i);
        }
        tree.Theme(10, lngs, 4, 2);
        EXPECT_TRUE(tree.Ok());
    }

    // Loads the content and makes the main window with the program's panes.
    int Init() {
        if (m_host.LoadContent() != 1) return 0;
        m_host.MakeMainWnd();
        return Panes()->Create();
    }
    // Loads the content and makes the main window and the panes of the factory.
    void InitWithPanes(CAppPaneMng::PaneFactory factory) {
        ASSERT_EQ(m_host.LoadContent(), 1);
        m_host.MakeMainWnd();
        Panes()->SetPaneFactory(std::move(factory));
        ASSERT_EQ(Panes()->Create(), 1);
    }
    // Test panes 0 to 3 (pane 4 missing), each with `items` items.
    void InitWithTestPanes(std::uint32_t items = 0) {
        InitWithPanes([this, items](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            if (i >= 4) return nullptr;
            auto* p = new TestPane(host, i, log, items);
            panes[i] = p;
            return p;
        });
    }

    testsupport::FakeHost& Host() { return m_host; }
    TFrmMain* Wnd() { return m_host.GetMainWnd(); }
    CAppPaneMng* Panes() { return &m_host.GetPaneMng(); }

    // Lets queued events run.
    static void Pump(int ms = 20) { QTest::qWait(ms); }

    PaneLog log;
    TestPane* panes[5] = {};

private:
    testsupport::FakeHost m_host;
};

// Writes a picture of the widget when LEXORIN_SHOTS names a folder, to look at.
inline void SaveShot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

}  // namespace wstest
