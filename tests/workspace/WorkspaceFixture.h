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
#include "lib/AppFonts.h"
#include "lib/Content.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"
#include "support/TempTree.h"
#include "support/TreeBuilder.h"
#include "workspace/MainWnd.h"
#include "workspace/Pane.h"
#include "workspace/PaneMng.h"
#include "workspace/items/ItemMng.h"

namespace wstest {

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

// A paged manager over n items with one-text tiles on a frame.
class TestItemMng : public CItemMngPS {
public:
    TestItemMng(QWidget* frame, std::uint32_t n) : m_frame(frame), m_n(n) {}

    const CGfxItemContent* GetContent(std::uint32_t position) override {
        m_text = "Item " + std::to_string(position);
        m_content = {position, m_text.c_str(), nullptr, nullptr};
        return &m_content;
    }
    int Init(CPane* pane) override {
        AttachPane(pane);
        m_count = m_n;
        CGfxItemCreateParams params;
        params.parent = m_frame;
        CGfxItemT prototype;
        CGfxItemMngLayout layout;
        layout.left = 8;
        layout.top = 8;
        layout.right = 8 + 3 * 144 + 2 * 8;  // three tiles a page
        layout.bottom = 400;
        layout.hGap = layout.vGap = 8;
        layout.params = &params;
        layout.prototype = &prototype;
        layout.maximum = 3;
        if (m_grid.Create(layout) != 1) {
            Reset();
            return 0;
        }
        m_tilesPerPage = layout.count;
        m_pageCount = (m_count + m_tilesPerPage - 1) / m_tilesPerPage;
        m_order.resize(m_count);
        for (std::uint32_t i = 0; i < m_count; ++i) m_order[i] = static_cast<std::int32_t>(i);
        m_initialised = 1;
        return 1;
    }

private:
    QWidget* m_frame;
    std::uint32_t m_n;
    std::string m_text;
    CGfxItemContent m_content;
};

// What the test panes did, in order: "P1(0)" prepare of pane 1 with 0, "S1(0)"
// show, "H1" hide, "U1(3)" update, "B1" back.
struct PaneLog {
    std::vector<std::string> calls;
    std::string Joined() const {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }
};

// A pane of the tests: a frame on the main window, a paged manager of
// `items` items (none with 0), and scripted results. Its preparation sets a
// toolbar mask of its own, as the program's panes do.
class TestPane : public CPanePS {
public:
    TestPane(std::uint32_t index, PaneLog& log, std::uint32_t items)
        : m_index(index), m_log(log), m_items(items) {}

    int Create() override {
        m_pFrame = new QWidget(m_pOwner);
        m_pFrame->hide();
        if (m_items) {
            m_pItemMng = new TestItemMng(m_pFrame, m_items);
            if (m_pItemMng->Init(this) != 1) {
                DestroyContent();
                return 0;
            }
        }
        m_created = 1;
        return 1;
    }
    int Prepare(std::int32_t param) override {
        Log("P", param);
        if (!m_created && Create() != 1) return 0;
        if (g_App) g_App->GetAppUI()->EnableToolbar(prepareMask);
        return prepareResult;
    }
    int Show(std::int32_t param) override {
        Log("S", param);
        if (m_pFrame) {
            m_pFrame->setGeometry(m_pOwner->GetPaneArea());
            m_pFrame->show();
        }
        if (auto* mng = dynamic_cast<CItemMngPS*>(m_pItemMng)) mng->ShowPage(0);
        if (m_pOwner) m_pOwner->SetHelpContext(helpContext);
        if (g_App) g_App->GetAppUI()->EnableToolbar(showMask);
        return showResult;
    }
    void Hide() override {
        Log("H");
        if (m_pFrame) m_pFrame->hide();
    }
    void Update(std::int32_t code, std::int32_t) override { Log("U", code); }
    void Back() override { Log("B"); }

    int prepareResult = 1;
    int showResult = 1;
    std::uint16_t prepareMask = 0x4;
    std::uint16_t showMask = 0x1F8;
    int helpContext = 0;

private:
    void Log(const char* what, std::int32_t param) {
        m_log.calls.push_back(what + std::to_string(m_index) + "(" + std::to_string(param) + ")");
    }
    void Log(const char* what) { m_log.calls.push_back(what + std::to_string(m_index)); }

    std::uint32_t m_index;
    PaneLog& m_log;
    std::uint32_t m_items;
};

struct TreeOptions {
    int learnable = 1;               // languages that share the theme with English
    std::int32_t learnedId = -1;     // the configured learned language
    std::uint32_t fontsTextSet = 1;  // 0: no AppFonts.dat
    datatree::FontSource font1{"DejaVu Sans", 0, 10};
    datatree::FontSource font2{"DejaVu Sans", 0, 12};
};

class WorkspaceApp {
public:
    explicit WorkspaceApp(const TreeOptions& o = {}) : m_dir(m_tree.Dir()) {
        g_AppFile = &m_file;
        m_app = std::make_unique<CApp>();
        g_App = m_app.get();
        m_app->SetDataRootOverride(m_dir.Path().c_str());
        lexorin::os::MakeDir(m_dir / "Data");
        Write(o);
        m_catcher.setInterval(5);
        QObject::connect(&m_catcher, &QTimer::timeout, [this] { AnswerMessage(); });
        m_catcher.start();
    }
    ~WorkspaceApp() {
        m_catcher.stop();
        m_app.reset();
        g_App = nullptr;
        g_AppFile = nullptr;
    }

    int Init() { return m_app->Init(); }
    // Starts up and puts the tests' panes in place of the program's.
    void InitWithPanes(std::function<CPane*(std::uint32_t)> factory) {
        ASSERT_EQ(Init(), 1);
        Panes()->Destroy();
        Panes()->SetPaneFactory(std::move(factory));
        ASSERT_EQ(Panes()->Create(), 1);
    }
    // Test panes 0 to 3 (pane 4 missing), each with `items` items.
    void InitWithTestPanes(std::uint32_t items = 0) {
        InitWithPanes([this, items](std::uint32_t i) -> CPane* {
            if (i >= 4) return nullptr;
            auto* p = new TestPane(i, log, items);
            panes[i] = p;
            return p;
        });
    }

    CApp& App() { return *m_app; }
    TFrmMain* Wnd() { return m_app->GetAppUI()->GetMainWnd(); }
    CAppPaneMng* Panes() { return m_app->GetAppUI()->GetPaneMng(); }
    const testsupport::TempDir& Dir() const { return m_dir; }

    // Lets queued events run.
    static void Pump(int ms = 20) { QTest::qWait(ms); }

    // The message boxes answered so far, and whether to answer them.
    std::vector<std::string> messages;
    bool answerMessages = true;
    PaneLog log;
    TestPane* panes[5] = {};

private:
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
        for (int i = 0; i < o.learnable; ++i) {
            tree.Language(2 + i, {10});
            lngs.push_back(2 + i);
        }
        tree.Theme(10, lngs, 4, 2);
        SetAppServices(m_app.get());
        ASSERT_TRUE(tree.Ok());
    }

    void AnswerMessage() {
        if (!answerMessages) return;
        auto* box = qobject_cast<TFrmMsgBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        messages.push_back(box->m_pLblText->text().toStdString());
        QTest::mouseClick(box->m_pBtnEx1, Qt::LeftButton);
    }

    testsupport::TestServices m_tree;
    const testsupport::TempDir& m_dir;
    CFile m_file;
    std::unique_ptr<CApp> m_app;
    QTimer m_catcher;
};

// Writes a picture of the widget when LEXORIN_SHOTS names a folder, to look at.
inline void SaveShot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

}  // namespace wstest
