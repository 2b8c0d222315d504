// The dialogs of themes and results over a tree of their own: English and
// German with built-in themes of both built-in types, one's own themes as
// given, users with results, the fake host, the main window and test panes
// whose updates are logged with their values.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/AppCfg.h"
#include "controls/ButtonEx.h"
#include "lib/ContentWriters.h"
#include "lib/UserThemeFiles.h"
#include "lib/UserWriter.h"
#include "support/FakeHost.h"
#include "support/ModalDriver.h"
#include "support/TestPanes.h"
#include "support/TreeBuilder.h"
#include "support/UserThemeTree.h"

namespace themedlg {

// Writes a small installation to disk, starts the fake host over it and gives tests the means to
// drive dialogs there. A Tree describes the content; the App constructor turns it into files,
// loads them, and then makes the main window and the panes. Open() shows a dialog for the test to
// work with the click helpers, and pane updates collect in a list the test can read. OnNext() has
// to be called before the step that opens a modal dialog, since that step does not return until
// the dialog closes.
inline const std::map<std::uint32_t, std::string> kTexts = {
    {0, "OK"},
    {1, "Cancel"},
    {2, "Yes"},
    {3, "No"},
    {29, "Words"},
    {30, "Sentences"},
    {35, "Choose"},
    {36, "Type"},
    {39, "Themes"},
    {40, "Items in the ticked themes: %d"},
    {44, "Place"},
    {46, "Mistakes"},
    {47, "Success"},
    {48, "Time"},
    {49, "Difficulty"},
    {72, "Kind of test"},
    {73, "Best results"},
    {74, "Theme"},
    {75, "My themes"},
    {76, "Theme"},
    {77, "Sentences"},
    {78, "New"},
    {79, "Delete"},
    {80, "Edit"},
    {81, "Name of the theme"},
    {82, "Sentences"},
    {83, "Add"},
    {84, "Change"},
    {85, "Theme type"},
    {86, "Themes"},
    {87, "Number"},
    {88, "Sorted by name"},
    {89, "My themes..."},
    {107, "Easy"},
    {108, "Medium"},
    {109, "Hard"},
    {110, "Words and sentences"},
    {111, "Phrases"},
    {112, "My themes"},
    {113, "All themes"},
    {126, "Content error"},
    {135, "This pair is there already."},
    {136, "Delete this theme?"},
    {137, "English"},
    {138, "German"},
    {139, "Russian"},
    {144, "My theme"},
    {145, "Mein Thema"},
    {146, "Moya tema"},
    {200, "Not in this language."},
    {201, "Too long."},
    {202, "A text does not fit."},
    {203, "Not saved."},
};

// One built-in theme of the tree.
struct BuiltIn {
    std::uint32_t id;
    // Zero in either count writes no item file of that kind: by default theme 2 has only words and
    // theme 1000 only sentences.
    std::uint32_t words;
    std::uint32_t sentences;
    std::uint32_t flags = 0x6;
};

// An aggregate with defaults, so a test can name just the fields it changes. App reads it during
// construction only and keeps no reference.
struct Tree {
    std::vector<BuiltIn> builtIn = {{1, 4, 2}, {2, 3, 0}, {3, 5, 1, 0x2}, {1000, 0, 6}};
    std::vector<datatree::UserThemeRecord> userThemes = {};
    std::int32_t themeType = 3;
    std::uint8_t sortFlag = 0;
    // Has to differ from 1, the id the constructor gives the other language; otherwise both would
    // write the same files.
    std::int32_t learnedId = 2;
    std::uint8_t learnedCharset = 0;  // of the learned language's fonts
    std::vector<datatree::UserFile> users = {};
};

// The test panes, each logging its updates as "U<pane>(<code>,<value>)".
class UpdatePane : public testsupport::TestPane {
public:
    // Keeps a reference to the caller's list, which must outlive the pane.
    UpdatePane(CWorkspaceHost& host, std::uint32_t index, testsupport::PaneLog& log,
               std::vector<std::string>& updates)
        : TestPane(host, index, log, 0), m_index(index), m_updates(updates) {}
    void Update(std::int32_t code, std::int32_t value) override {
        // Update(5, 7) on pane 2 adds "U2(5,7)". The entry goes to this list, not to the PaneLog
        // handed to the base class.
        m_updates.push_back("U" + std::to_string(m_index) + "(" + std::to_string(code) + "," +
                            std::to_string(value) + ")");
    }

private:
    std::uint32_t m_index;
    std::vector<std::string>& m_updates;
};

class App {
public:
    // The order matters: the files must be on disk before LoadContent(), and the main window and
    // pane factory in place before the panes are created. Failures are recorded with EXPECT, since
    // the ASSERT macros return from the function and cannot be used in a constructor; building
    // goes on after one.
    explicit App(const Tree& t = {}) {
        testsupport::TestServices& s = m_host.Services();
        testsupport::TreeBuilder tree(s);
        std::vector<std::uint32_t> builtIn, own;
        for (const BuiltIn& b : t.builtIn) builtIn.push_back(b.id);
        for (const auto& u : t.userThemes) {
            EXPECT_TRUE(datatree::WriteUserTheme(s.GetAppDir(), u));
            own.push_back(u.themeId);
        }
        tree.Config(1, t.learnedId).Texts(kTexts).Language(1, builtIn, own, true);
        // This descriptor is filled in directly, so that both its fonts carry the Tree's charset.
        datatree::LngDscRecord learned;
        learned.id = t.learnedId;
        learned.themes = builtIn;
        learned.firstText = "first";
        learned.secondText = "second";
        learned.screenFont.charset = t.learnedCharset;
        learned.printFont.charset = t.learnedCharset;
        EXPECT_TRUE(datatree::WriteLngDsc(treepaths::LngDscPath(t.learnedId), learned));
        // The same own theme ids that language 1 received above.
        EXPECT_TRUE(datatree::WriteUTList(treepaths::UTListPath(t.learnedId),
                                          static_cast<std::uint32_t>(t.learnedId), own));
        // Named "Theme <id>" in English and "Thema <id>" in the learned language.
        for (const BuiltIn& b : t.builtIn) {
            // Both languages get the same counts, so items pair up. Theme 1 with 4 words and 2
            // sentences makes two item files for each language, four in all.
            for (std::int32_t lng : {1, t.learnedId}) {
                tree.ThemeDsc(b.id, lng, b.words, b.sentences, b.flags,
                              (lng == 1 ? "Theme " : "Thema ") + std::to_string(b.id));
                if (b.words)
                    tree.ItemFile(b.id, lng, 0, testsupport::TreeBuilder::MakeItems(0, b.words, lng));
                if (b.sentences)
                    tree.ItemFile(b.id, lng, 1, testsupport::TreeBuilder::MakeItems(1, b.sentences, lng));
            }
        }
        EXPECT_TRUE(datatree::WriteUserThemeDefaults(s.GetAppDir(), datatree::SmallWave(20),
                                                     datatree::SmallBitmap(4, 4, 0x00FF00)));
        if (!t.users.empty()) {
            std::filesystem::create_directories(s / "Users");
            for (std::size_t i = 0; i < t.users.size(); ++i) {
                datatree::UserFile f = t.users[i];
                // Overrides whatever the test put in this field.
                f.textSet = 1;
                // Two digits at least: user 0 goes to Users/00.dat, user 12 to Users/12.dat.
                const std::string file = (i < 10 ? "Users/0" : "Users/") + std::to_string(i) + ".dat";
                EXPECT_TRUE(datatree::WriteUserFile(s / file, f));
            }
        }
        // The builder's results are not looked at call by call; it is asked once, after its last
        // file.
        EXPECT_TRUE(tree.Ok());
        s.GetCfg()->SetSortFlag(t.sortFlag);
        EXPECT_EQ(m_host.LoadContent(), 1);
        EXPECT_NE(Lngs().GetCurrent(), -1);
        EXPECT_EQ(Themes().LoadThemes(), 1);
        Themes().SetThemeType(t.themeType);
        m_host.MakeMainWnd();
        // Panes 0 to 3 exist, other indices give null. The panes refer to this object's log and
        // updates, so the App must stay where it was built.
        m_host.GetPaneMng().SetPaneFactory([this](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            return i < 4 ? new UpdatePane(host, i, log, updates) : nullptr;
        });
        EXPECT_EQ(m_host.GetPaneMng().Create(), 1);
        EXPECT_EQ(m_host.GetPaneMng().Switch(CAppPaneMng::PANE_THEME, 0), 1);
        // Drops what creating and switching the panes logged, so a test sees only the updates it
        // causes itself.
        updates.clear();
    }

    // A new dialog of that class, shown (not modally: the test drives it).
    template <class D>
    D& Open() {
        auto* d = new D(m_host, m_host.GetMainWnd());
        // Kept until the App goes, so the returned reference outlasts closing the dialog, and
        // opening another does not disturb it.
        m_dialogs.emplace_back(d);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        return *d;
    }

    testsupport::FakeHost& Host() { return m_host; }
    const std::string& Root() { return m_host.Services().Dir().Path(); }
    CLngDscMng& Lngs() { return *m_host.GetDscMng().GetLngDscMng(); }
    CThemeDscMng& Themes() { return *m_host.GetDscMng().GetThemeDscMng(); }
    CEduItemsDscMng& Items() { return *m_host.GetDscMng().GetEduItemsDscMng(); }
    CUserDscMng& Users() { return *m_host.GetDscMng().GetUserDscMng(); }
    CAppCfg& Cfg() { return *m_host.Services().GetCfg(); }
    // Built anew on each call, in the order the manager holds the themes at that moment.
    std::vector<std::uint32_t> OwnIds() {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < Themes().GetCountOfType(2); ++i)
            ids.push_back(Themes().GetAtOfType(i, 2)->GetId());
        return ids;
    }

    // Declared before m_host, and so destroyed after it: the panes hold references to both lists.
    testsupport::PaneLog log;
    std::vector<std::string> updates;

private:
    testsupport::FakeHost m_host;
    // Declared after m_host, and so destroyed first. The dialogs are children of the main window,
    // which would otherwise delete them before their unique_ptr does.
    std::vector<std::unique_ptr<QWidget>> m_dialogs;
};

// The texts of a report list's column.
inline std::vector<std::string> Column(const QTreeWidget* list, int column) {
    std::vector<std::string> out;
    // Top-level rows only, from top to bottom, so the result also shows the sort order.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.push_back(list->topLevelItem(i)->text(column).toStdString());
    return out;
}

inline void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// Item views take mouse input on their viewport, and visualItemRect() uses its coordinates. The
// row must exist and be scrolled into view.
inline void ClickRow(QTreeWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
}

inline void DoubleClickRow(QTreeWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    // The view accepts a double click only on the item pressed before it, so a plain click goes
    // first, at the same point.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Writes a picture of the widget when LEXORIN_SHOTS names a folder.
inline void Shot(QWidget* w, const char* name) {
    // An unset variable reads as empty and nothing is written. The folder must exist already,
    // since save() does not create it.
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Runs the action on the next modal dialog of class D once it is shown. A
// dialog the test itself shows is modal as well, so the class tells them
// apart; none appearing within seconds fails the test.
template <class D>
void OnNext(std::function<void(D&)> action) {
    // Timer and counter live on the heap because OnNext() returns long before the dialog appears;
    // either way out of the lambda frees both. The timer fires inside the modal dialog's own event
    // loop.
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action] {
        // A modal dialog of another class gives null here and counts as one more wait.
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            // Stopped before the action, which may run event loops of its own and would otherwise
            // be started again. deleteLater() is needed because the timer is still emitting and
            // its connection holds this lambda.
            timer->stop();
            timer->deleteLater();
            delete waited;
            action(*d);
        } else if (++*waited > 1000) {
            // Gives up on the 1001st miss, about five seconds at 5 ms each.
            timer->stop();
            timer->deleteLater();
            delete waited;
            ADD_FAILURE() << "no " << D::staticMetaObject.className() << " was shown";
        }
    });
    timer->start();
}

}  // namespace themedlg
