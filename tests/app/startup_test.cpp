#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QLabel>
#include <QTest>
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/DlgMsgBox.h"
#include "base/File.h"
#include "controls/ButtonEx.h"
#include "lib/AppFonts.h"
#include "lib/Content.h"
#include "lib/Writers.h"
#include "platform/Messages.h"
#include "platform/os/FileSystem.h"
#include "support/FileLimit.h"
#include "support/ModalDriver.h"
#include "support/TempTree.h"
#include "support/TreeBuilder.h"

namespace {

using testsupport::ReadRaw;
using testsupport::TempDir;
using testsupport::WriteRaw;

const std::map<std::uint32_t, std::string> kTexts = {{0, "OK"},
                                                     {2, "Yes"},
                                                     {3, "No"},
                                                     {124, "Text set error"},
                                                     {125, "Configuration file error"},
                                                     {126, "Content error"}};

// The application object over a tree of the test's own, with its messages
// answered by clicking the box's first button and recorded.
class AppFixture {
public:
    AppFixture() : m_dir(m_tree.Dir()) {
        g_AppFile = &m_file;
        m_app = std::make_unique<CApp>();
        g_App = m_app.get();
        m_app->SetDataRootOverride(m_dir.Path().c_str());
        lexorin::os::MakeDir(m_dir / "Data");
    }

    // English native, German learned, and one theme they share.
    void WriteContent() {
        // The builder writes below the services in force.
        SetAppServices(&m_tree);
        testsupport::TreeBuilder tree(m_tree);
        tree.Language(1, {10}).Language(2, {10}).Theme(10, {1, 2}, 4, 2);
        SetAppServices(m_app.get());
        ASSERT_TRUE(tree.Ok());
        const datatree::FontSource font{"DejaVu Sans", 0, 10};
        ASSERT_TRUE(datatree::WriteAppFonts(m_dir / "Data/AppFonts.dat", 1, font, font));
    }
    ~AppFixture() {
        m_app.reset();
        g_App = nullptr;
        g_AppFile = nullptr;
    }

    void WriteTexts(std::uint32_t textSet) {
        ASSERT_TRUE(datatree::WriteAppText(m_dir / "Data/AppText.dat", textSet, kTexts));
    }
    void WriteCfg(std::int32_t textSet) {
        CAppCfg cfg;
        cfg.SetTextSetId(textSet);
        ASSERT_TRUE(datatree::WriteAppCfg(m_dir / "Data/AppCfg.dat", cfg));
    }

    // Answers the next message box and records its text.
    void ExpectMessage() {
        testsupport::OnNextModal([this](QWidget* w) {
            auto* box = qobject_cast<TFrmMsgBox*>(w);
            ASSERT_NE(box, nullptr);
            m_messages.push_back(box->m_pLblText->text().toStdString());
            m_buttons.push_back(box->m_pBtnEx1->text().toStdString());
            QTest::mouseClick(box->m_pBtnEx1, Qt::LeftButton);
        });
    }

    CApp& App() { return *m_app; }
    const TempDir& Dir() const { return m_dir; }
    std::vector<std::string> m_messages;
    std::vector<std::string> m_buttons;  // the caption of each box's first button

private:
    testsupport::TestServices m_tree;  // builds the files; the application reads them
    const TempDir& m_dir;
    CFile m_file;
    std::unique_ptr<CApp> m_app;
};

TEST(StartUp, EachMissingOrForeignFileStopsWithItsMessage) {
    struct Case {
        const char* name;
        int texts;  // text set of AppText.dat, 0: none
        int cfg;    // text set of AppCfg.dat, 0: none, -2: a short file
        const char* message;
    };
    const Case cases[] = {
        {"no UI texts", 0, 1, "Error occured while loading application text file."},
        {"no configuration", 1, 0, "Configuration file error: 0064"},
        {"short configuration", 1, -2, "Configuration file error: 0065"},
        {"another text set", 2, 1, "Text set error: 0032"},
        {"no languages", 1, 1, "Content error: 0096"},
    };
    for (const auto& c : cases) {
        AppFixture fx;
        if (c.texts) fx.WriteTexts(static_cast<std::uint32_t>(c.texts));
        if (c.cfg > 0) fx.WriteCfg(c.cfg);
        if (c.cfg == -2) WriteRaw(fx.Dir() / "Data/AppCfg.dat", std::string(31, '\x01'));
        fx.ExpectMessage();
        EXPECT_EQ(fx.App().Init(), 0) << c.name;
        EXPECT_EQ(fx.m_messages, std::vector<std::string>{c.message}) << c.name;
        // The box says OK even when it reports that there are no UI texts.
        EXPECT_EQ(fx.m_buttons, std::vector<std::string>{"OK"}) << c.name;
        EXPECT_EQ(c.cfg == 0, !lexorin::os::FileExists(fx.Dir() / "Data/AppCfg.dat"))
            << c.name << ": no default configuration is written";
    }
}

TEST(StartUp, AGoodTreeStartsQuietly) {
    AppFixture fx;
    fx.WriteTexts(1);
    fx.WriteCfg(1);
    fx.WriteContent();
    EXPECT_EQ(fx.App().Init(), 1);
    EXPECT_TRUE(fx.m_messages.empty());
    EXPECT_EQ(fx.App().GetDscMng().GetLngDscMng()->GetCount(), 1u);
    EXPECT_STREQ(fx.App().GetAppDir(), fx.Dir().Path().c_str());
}

TEST(Exit, AConfigurationThatCannotBeWrittenKeepsTheOldOne) {
    AppFixture fx;
    fx.WriteTexts(1);
    fx.WriteCfg(1);
    fx.WriteContent();
    ASSERT_EQ(fx.App().Init(), 1);
    const std::string before = ReadRaw(fx.Dir() / "Data/AppCfg.dat");
    fx.App().GetCfg()->SetThemeType(1);

    {
        testsupport::FileSizeLimit limit(8);  // the 32 bytes no longer fit, as on a full disk
        fx.ExpectMessage();
        fx.App().Exit();
    }

    EXPECT_EQ(fx.m_messages, std::vector<std::string>{"Configuration file error: 0066"});
    EXPECT_EQ(ReadRaw(fx.Dir() / "Data/AppCfg.dat"), before);
}

TEST(Services, ErrorTexts) {
    AppFixture fx;
    fx.WriteTexts(1);
    fx.WriteCfg(1);
    fx.WriteContent();
    ASSERT_EQ(fx.App().Init(), 1);
    EXPECT_EQ(fx.App().ErrorText(126, 7), "Content error: 0007");
    EXPECT_EQ(fx.App().ErrorText(125, 64), "Configuration file error: 0064");
    EXPECT_EQ(fx.App().ErrorText(127, 131), "Unknow error occured.");  // no such header text
    EXPECT_EQ(fx.App().ErrorText(-1, 0), "Error occured while loading application text file.");
}

TEST(Services, WrongAnswerSoundsAreDrawnAnew) {
    AppFixture fx;
    fx.App().SetAppDir();
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        CText path;
        fx.App().GetAppSndPath(3, path);
        seen.insert(path.GetText());
    }
    const std::string root = fx.Dir().Path();
    EXPECT_EQ(seen, (std::set<std::string>{root + "/Data/Sound/0003.wav", root + "/Data/Sound/0004.wav",
                                           root + "/Data/Sound/0005.wav"}));
    CText tick;
    fx.App().GetAppSndPath(0, tick);
    EXPECT_EQ(std::string(tick.GetText()), root + "/Data/Sound/0000.wav");
}

// A receiver that notes whether the application was waiting when a posted
// message reached it.
class Probe : public QObject {
public:
    explicit Probe(const CApp& app) : m_app(app) {}
    bool event(QEvent* e) override {
        if (lexorin::AsPostedMessage(e)) {
            busyWhenDelivered.push_back(m_app.IsWaiting());
            return true;
        }
        return QObject::event(e);
    }
    std::vector<bool> busyWhenDelivered;

private:
    const CApp& m_app;
};

TEST(Services, WaitDispatchesPostedMessagesWhileBusy) {
    AppFixture fx;
    Probe probe(fx.App());
    lexorin::PostMessage(&probe, lexorin::WM_APP_PANE_SWITCH, 1, 0);
    // Posted well inside the wait, so a loaded machine still delivers it there.
    QTimer::singleShot(20, [&] { lexorin::PostMessage(&probe, lexorin::MM_MCINOTIFY, 1, 2); });
    EXPECT_FALSE(fx.App().IsWaiting());
    fx.App().Wait(300);
    EXPECT_FALSE(fx.App().IsWaiting());
    EXPECT_EQ(probe.busyWhenDelivered, (std::vector<bool>{true, true}));

    // Even a wait of 0 delivers what is already queued.
    lexorin::PostMessage(&probe, lexorin::WM_APP_REQUEST);
    fx.App().Wait(0);
    EXPECT_EQ(probe.busyWhenDelivered.size(), 3u);
}

}  // namespace
