// The learning pane over a small tree of its own: English native, German
// learned, one theme of words and sentences with pictures and sounds, a
// current user, and test panes in place of the other panes of the program.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/AppDscMng.h"
#include "platform/Messages.h"
#include "support/FakeHost.h"
#include "support/ModalDriver.h"
#include "support/TestPanes.h"
#include "support/TreeBuilder.h"
#include "workspace/EduPane.h"
#include "workspace/items/EduItemMng.h"

namespace edutest {

// Builds a content tree on disk, loads it through a fake host and drives the real learning pane by
// mouse clicks and posted messages. The constants are the tree's texts and item pairs; EduApp
// writes them, loads the content, makes the window and panes, then picks the theme and user. A
// test calls Begin to start a session, WaitAsked to learn which item is up, and ClickTile to
// answer. Nothing moves unless Qt's event loop runs, so the waiting helpers pump it while they
// poll.
inline const std::map<std::uint32_t, std::string> kEduTexts = {
    {0, "OK"},
    {2, "Yes"},
    {3, "No"},
    {4, "End"},
    {5, "Start"},
    {6, "Retry"},
    {7, "Continue"},
    {41, "Best results"},
    {42, "Time limit"},
    {43, "Difficulty"},
    {44, "Place"},
    {45, "User"},
    {46, "Mistakes"},
    {47, "Success"},
    {48, "Time"},
    {49, "Difficulty"},
    {50, "No time limit"},
    {51, "Time per test"},
    {52, "Time per item"},
    {53, "Use my own time"},
    {54, "This test"},
    {55, "Your best"},
    {56, "A new best result!"},
    {57, "Your best result stands."},
    {58, "Mistakes"},
    {59, "Success"},
    {60, "Time"},
    {61, "Mistakes"},
    {62, "Your mistakes"},
    {63, "Your answer"},
    {64, "Mistake"},
    {65, "Average success"},
    {66, "Item"},
    {67, "Asked"},
    {68, "The right answer"},
    {97, "User"},
    {101, "Theme"},
    {103, "Mistakes"},
    {104, "Position"},
    {105, "Time"},
    {107, "Easy"},
    {108, "Medium"},
    {109, "Hard"},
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
    {127, "User interface error"},
    {129, "Stop the test?"},
    {130, "Stop teaching?"},
    {137, "English"},
    {138, "German"},
};

struct Word {
    const char* native;
    const char* learned;
};

// The escape \xFC ends before the r, which is no hex digit; a following letter from a to f would
// be read as part of it.
inline const std::vector<Word> kWords = {{"house", "Haus"},  {"table", "Tisch"}, {"chair", "Stuhl"},
                                         {"door", "T\xFCr"}, {"bed", "Bett"},    {"lamp", "Lampe"}};
inline const std::vector<Word> kSentences = {
    {"Good day", "Guten Tag"}, {"Thank you", "Danke"}, {"See you soon", "Bis bald"}};

// Not copyable, because the host is not, so the `this` held by the pane factory stays good for the
// object's life. `words` may be at most the size of kWords, which is indexed without a check.
class EduApp {
public:
    // `words` of the words above and all sentences, under a theme of that name.
    explicit EduApp(std::size_t words = 6, const std::string& themeName = "Household") {
        testsupport::TreeBuilder tree(m_host.Services());
        // Language 1 is the native one, 2 the learned one and 10 the theme; the calls below repeat
        // these numbers and have to agree with them.
        tree.Config(1, 2).Texts(kEduTexts).Language(1, {10}).Language(2, {10});
        testsupport::TreeBuilder::Items w1, w2, s1, s2;
        for (std::size_t i = 0; i < words; ++i) {
            // Ids start at 1 and both languages share them, which is what pairs the texts: i = 0
            // gives id 1 to "house" and "Haus".
            const auto id = static_cast<std::uint32_t>(i + 1);
            w1.push_back({id, kWords[i].native});
            w2.push_back({id, kWords[i].learned});
            tree.WordPicture(10, id).ItemSound(10, 2, 0, id, false);
        }
        for (std::size_t i = 0; i < kSentences.size(); ++i) {
            const auto id = static_cast<std::uint32_t>(i + 1);
            s1.push_back({id, kSentences[i].native});
            s2.push_back({id, kSentences[i].learned});
            tree.ItemSound(10, 2, 1, id, false);
        }
        // The 3 is the number of sentences, so it has to change along with kSentences.
        tree.ThemeDsc(10, 1, static_cast<std::uint32_t>(words), 3, 0x6, themeName)
            .ThemeDsc(10, 2, static_cast<std::uint32_t>(words), 3, 0x6, "Haushalt")
            .ItemFile(10, 1, 0, w1)
            .ItemFile(10, 2, 0, w2)
            .ItemFile(10, 1, 1, s1)
            .ItemFile(10, 2, 1, s2);
        // EXPECT rather than ASSERT, since GoogleTest's fatal checks return from the function and
        // cannot be used in a constructor. After a failure here the set-up goes on.
        EXPECT_TRUE(tree.Ok());

        EXPECT_EQ(m_host.LoadContent(), 1);
        m_host.MakeMainWnd();
        // The factory has to be in place before Create, which gets its panes from it. The learning
        // pane is tested for first, so the limit of 4 cannot shut it out.
        m_host.GetPaneMng().SetPaneFactory([this](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            if (i == CAppPaneMng::PANE_LEARNING) return pane = new CEduPane(host);
            if (i >= 4) return nullptr;
            return new testsupport::TestPane(host, i, log, 0);
        });
        EXPECT_EQ(m_host.GetPaneMng().Create(), 1);
        CAppDscMng& dsc = m_host.GetDscMng();
        EXPECT_EQ(dsc.GetLngDscMng()->GetCurrentLng()->GetId(), 2);
        EXPECT_EQ(dsc.GetThemeDscMng()->LoadThemes(), 1);
        dsc.GetThemeDscMng()->SetSelected(0);
        CUserDscMng* users = dsc.GetUserDscMng();
        const std::int32_t u = users->Add();
        users->GetUser(u)->SetName("Anna");
        users->SetCurrent(u);
        m_host.GetMainWnd()->show();
        Pump();
    }

    // The session flags, the theme's items and the switch to the learning
    // pane as the theme pane posts it.
    void Post(std::uint32_t flags) {
        CAppDscMng& dsc = m_host.GetDscMng();
        dsc.GetThemeDscMng()->SetSessionFlags(flags);
        ASSERT_EQ(dsc.GetEduItemsDscMng()->LoadTheme(0, flags), 1);
        // The switch is only queued here; it happens once the event loop runs, in Begin during
        // WaitFor.
        lexorin::PostMessage(m_host.GetMainWnd(), lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_LEARNING, 1);
    }
    // Post, the settings dialog met by `settings` (default: its Start), and
    // the frame's tick made quick.
    void Begin(std::uint32_t flags, std::function<void(QWidget*)> settings = {}) {
        // Set before Post, so that the handler is ready when the dialog opens. It holds its own
        // copy of `settings`, as it runs later from the event loop.
        testsupport::OnNextModal([settings](QWidget* w) {
            if (settings)
                settings(w);
            else
                ClickChild(w, "m_pBtnExStart");
        });
        Post(flags);
        // A running timer is the sign that the dialog was answered and the session started. A
        // failed check inside Post returns from Post alone, so this wait is still reached and then
        // times out.
        ASSERT_TRUE(WaitFor([this] { return Frame() && Frame()->m_pTmrEdu->isActive(); }));
        Frame()->m_pTmrEdu->setInterval(20);
    }

    static void ClickChild(QWidget* w, const char* name) {
        auto* child = w->findChild<QWidget*>(name);
        ASSERT_NE(child, nullptr) << name;
        QTest::mouseClick(child, Qt::LeftButton, Qt::NoModifier, child->rect().center());
    }
    // Tests the condition before the first wait, so one that already holds costs no time. Only the
    // nominal 10 ms steps are counted: with 5000 it gives up after 501 waits, and slow event
    // handlers make the real time longer.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
        for (int waited = 0; !condition(); waited += 10) {
            if (waited > timeoutMs) return false;
            QTest::qWait(10);
        }
        return true;
    }
    static void Pump(int ms = 30) { QTest::qWait(ms); }
    // Writes a picture of the widget when LEXORIN_SHOTS names a folder, to look at.
    static void Shot(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("LEXORIN_SHOTS");
        if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }

    TFrameEdu* Frame() const { return pane ? pane->GetEduFrame() : nullptr; }
    CEduItemMng* Mng() const { return pane ? pane->GetActive() : nullptr; }
    // The item asked now, once the tick presented it.
    std::uint32_t WaitAsked() {
        // Stays kNone when the wait times out, so a caller can tell that nothing was asked.
        std::uint32_t item = CItemMng::kNone;
        WaitFor([&] {
            CEduItemMng* m = Mng();
            if (!m || m->IsPending() || m->IsBusy() || !m->GetEngine().IsRunning()) return false;
            const CTWEEducation::CItemRef* r = m->GetEngine().Current();
            if (r) item = r->item;
            return r != nullptr;
        });
        return item;
    }
    // The tile that shows the item.
    QWidget* TileOf(std::uint32_t item) {
        // Needs an active manager, as Mng() is used without a null check; an item without a tile
        // gives null, which ClickTile reports as a failure.
        CGfxItem* tile = Mng()->GetGrid().GetAt(Mng()->CellOfItem(item));
        return tile ? tile->GetShape() : nullptr;
    }
    void ClickTile(std::uint32_t item) {
        QWidget* shape = TileOf(item);
        ASSERT_NE(shape, nullptr);
        QTest::mouseClick(shape, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    }
    const char* Learned(std::uint32_t item) {
        // Reads the items Post loaded, so call it after Post and with an item they contain.
        return m_host.GetDscMng().GetEduItemsDscMng()->GetLearned().GetItems().GetViewItem(item)->m_pText;
    }

    testsupport::FakeHost& Host() { return m_host; }
    CUserDsc* User() {
        CUserDscMng* users = m_host.GetDscMng().GetUserDscMng();
        return users->GetUser(users->GetCurrent());
    }

    testsupport::PaneLog log;
    CEduPane* pane = nullptr;

private:
    // Declared last and so destroyed first: the host takes its panes down while `log`, which was
    // handed to them, still exists.
    testsupport::FakeHost m_host;
};

}  // namespace edutest
