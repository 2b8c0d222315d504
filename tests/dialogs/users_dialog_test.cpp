// The users dialog through its widgets, over a tree with users of its own:
// adding, renaming, deleting and choosing users, the names it refuses, and
// what the active pane hears when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ThemeDialogsFixture.h"
#include "content/UserDsc.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"
#include "dialogs/DlgUserRes.h"
#include "dialogs/DlgUsers.h"
#include "lib/UserWriter.h"
#include "support/FakeHost.h"
#include "support/ModalDriver.h"
#include "support/TestPanes.h"
#include "support/TreeBuilder.h"
#include "workspace/UiText.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PaneLog;
using testsupport::TestPane;

// The UI texts by number, as the tree is written with them. The tests expect these exact words in
// captions and messages, so a change here must be made in the expectations too. Text 131 is shown
// after the refused name, as in "Anna is already taken.".
const std::map<std::uint32_t, std::string> kTexts = {{0, "OK"},
                                                     {1, "Cancel"},
                                                     {2, "Yes"},
                                                     {3, "No"},
                                                     {23, "Users"},
                                                     {24, "Name"},
                                                     {25, "Results"},
                                                     {126, "Content error"},
                                                     {131, "is already taken."},
                                                     {132, "Delete this user?"},
                                                     {190, "This name cannot be stored."}};

// A plain aggregate, so a test can name just the fields it cares about. A name's place in the
// vector is both its file number and the index the tests expect for that user. Without names no
// file and no folder is written, whatever writeFiles says.
struct TreeUsers {
    std::vector<std::string> names = {};  // written as Users/00.dat, 01.dat, ...
    std::string lastUser = {};            // the configuration's last user
    bool writeFiles = true;               // false: no Users folder at all
};

// A tree with English and one learned language, its users, the fake host
// over it, the main window and test panes, the theme pane active.
class UsersApp {
public:
    // Order matters here: the tree, the last user's name and the user files have to be in place
    // before LoadContent reads them, and the main window and panes come after the content. The
    // checks are EXPECT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    explicit UsersApp(const TreeUsers& u = {}) {
        testsupport::TreeBuilder tree(m_host.Services());
        tree.Config(1, 2).Texts(kTexts).Language(1, {10}).Language(2, {10}).Theme(10, {1, 2}, 4, 2);
        EXPECT_TRUE(tree.Ok());
        m_host.Services().GetCfg()->SetLastUserName(u.lastUser.c_str());
        if (u.writeFiles && !u.names.empty()) {
            fs::create_directories(m_host.Services() / "Users");
            for (std::size_t i = 0; i < u.names.size(); ++i) {
                datatree::UserFile f;
                f.textSet = 1;
                f.name = u.names[i];
                // Numbers below ten get a leading zero: index 3 gives Users/03.dat, index 12 gives
                // Users/12.dat.
                const std::string file = (i < 10 ? "Users/0" : "Users/") + std::to_string(i) + ".dat";
                EXPECT_TRUE(datatree::WriteUserFile(m_host.Services() / file, f));
            }
        }
        EXPECT_EQ(m_host.LoadContent(), 1);
        m_host.MakeMainWnd();
        // Pane numbers 0 to 3 get a test pane, any other number gets null. The lambda keeps this,
        // and the panes report into this object's log, so a UsersApp has to stay where it was
        // built.
        m_host.GetPaneMng().SetPaneFactory([this](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            return i < 4 ? new TestPane(host, i, log, 0) : nullptr;
        });
        EXPECT_EQ(m_host.GetPaneMng().Create(), 1);
    }

    // Makes the theme pane the active one; the log then starts afresh.
    void ActivateThemePane() {
        // ASSERT leaves only this method when it fails; the calling test runs on.
        ASSERT_EQ(m_host.GetPaneMng().Switch(CAppPaneMng::PANE_THEME, 0), 1);
        // Switching makes its own entries in the log. With them cleared, what a test finds there
        // later was caused by the dialog.
        log.calls.clear();
    }

    // A new dialog, shown (not modally: the test drives it from here).
    TFrmUsers& Open() {
        // The dialog belongs to this object, so the returned reference lives until the next Open
        // or the end of the UsersApp. It is a child of the main window as well, and deleting it
        // here first takes it out of that window's children.
        m_dlg = std::make_unique<TFrmUsers>(m_host, m_host.GetMainWnd());
        m_dlg->show();
        // Mouse clicks, focus and geometry are dependable only once the window is really on the
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
        return *m_dlg;
    }

    testsupport::FakeHost& Host() { return m_host; }
    CUserDscMng& Users() { return *m_host.GetDscMng().GetUserDscMng(); }
    // Reads the names from the user manager and not from the widgets, so a test can tell a changed
    // list row from a changed user. The strings are the stored bytes, in the UI code page.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (std::uint32_t i = 0; i < Users().GetCount(); ++i)
            out.emplace_back(Users().GetUser(static_cast<std::int32_t>(i))->GetName());
        return out;
    }

    // Declared before m_host and so destroyed after it: the panes made for the host write here and
    // must not outlive the log.
    PaneLog log;

private:
    testsupport::FakeHost m_host;
    // Declared after m_host and so destroyed before it. In the other order the main window could
    // delete its child dialog first, and this pointer would then delete it a second time.
    std::unique_ptr<TFrmUsers> m_dlg;
};

// The list as the user sees it, top to bottom. toStdString gives UTF-8, so the rows equal Names()
// byte for byte only while the names are plain ASCII.
std::vector<std::string> Rows(const TFrmUsers& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.m_pLsbUsers->count(); ++i)
        out.push_back(d.m_pLsbUsers->item(i)->text().toStdString());
    return out;
}

// Delete, Results, OK; then Add.
std::string Buttons(const TFrmUsers& d) {
    std::string s;
    // One digit per button, 1 for enabled. "0001" is a name to add with no row chosen; "1111" is a
    // chosen row, whose name in the edit keeps Add enabled too.
    for (const TButtonEx* b : {d.m_pBtnExDel, d.m_pBtnExRes, d.m_pBtnExOk, d.m_pBtnExAdd})
        s += b->isEnabled() ? '1' : '0';
    return s;
}

// visualItemRect is in the coordinates of the viewport, so the click has to go to the viewport and
// not to the list itself. The row must exist.
void ClickRow(TFrmUsers& d, int row) {
    QListWidget* list = d.m_pLsbUsers;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void Click(TButtonEx* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

// Everything is selected first so that the keys replace the old name instead of adding to it. An
// empty text would type nothing and leave the old name standing, which is why tests that need an
// empty edit call clear() instead.
void Type(TFrmUsers& d, const QString& text) {
    d.m_pTxtUser->setFocus();
    d.m_pTxtUser->selectAll();
    QTest::keyClicks(d.m_pTxtUser, text);
}

// Return goes straight to the name edit. What it does depends on the list: with a chosen row it
// renames that user, without one it adds a new user.
void Enter(TFrmUsers& d) {
    QTest::keyClick(d.m_pTxtUser, Qt::Key_Return);
}

TEST(UsersDialog, OpensWithTheCurrentUserChosenAndItsCaptions) {
    UsersApp app({.names = {"Anna", "Bea", "Cid"}, .lastUser = "Bea"});
    TFrmUsers& d = app.Open();
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"Anna", "Bea", "Cid"}));
    // The last user's name is looked up among the users: "Bea" is the second file, 01.dat, hence
    // row 1.
    EXPECT_EQ(d.GetSelectedRow(), 1);
    EXPECT_EQ(d.m_pTxtUser->text(), "Bea");
    EXPECT_EQ(Buttons(d), "1111");
    EXPECT_EQ(d.m_pSttLbl1->text(), "Users");
    EXPECT_EQ(d.m_pSttLbl2->text(), "Name");
    EXPECT_EQ(d.m_pBtnExAdd->text(), "+");
    EXPECT_EQ(d.m_pBtnExDel->text(), "-");
    EXPECT_EQ(d.m_pBtnExRes->text(), "Results");
    EXPECT_EQ(d.m_pBtnExOk->text(), "OK");
    EXPECT_EQ(d.m_pBtnExCancel->text(), "Cancel");
    // This limit is what cuts the overlong name in the Add test below.
    EXPECT_EQ(d.m_pTxtUser->maxLength(), 15);
    EXPECT_EQ(d.m_pSttLbl1->font(), app.Host().GetUiFont(1));
    EXPECT_EQ(d.font(), app.Host().GetUiFont(0));
}

TEST(UsersDialog, LaysItselfOutFromTheTextHeight) {
    UsersApp app({.names = {"Anna"}});
    TFrmUsers& d = app.Open();
    // Heights are compared with the font's own height, so the test holds for whatever font the
    // machine supplies.
    const int h = QFontMetrics(d.font()).height();
    const QRect band1 = d.m_pSttLbl1->geometry(), list = d.m_pLsbUsers->geometry();
    const QRect band2 = d.m_pSttLbl2->geometry(), edit = d.m_pTxtUser->geometry();
    const QRect frame = d.m_pShpFrame->geometry();
    EXPECT_EQ(d.width(), 369);
    EXPECT_EQ(band1.width(), list.width());
    EXPECT_EQ(band1.left(), list.left());
    EXPECT_EQ(list.top(), band1.bottom()) << "the list overlaps the band's last row";
    EXPECT_EQ(band2.width(), list.width());
    // QRect::bottom() is the last row inside the rectangle, so the + 1 steps to the first free row
    // and the 16 is the gap. A list ending at row 200 puts the second band at 217.
    EXPECT_EQ(band2.top(), list.bottom() + 1 + 16);
    EXPECT_EQ(edit.top(), band2.bottom() + 1 + 8);
    for (const TButtonEx* b : {d.m_pBtnExAdd, d.m_pBtnExDel}) {
        EXPECT_EQ(b->y(), edit.y());
        EXPECT_EQ(b->height(), edit.height());
        EXPECT_GT(b->x(), edit.right()) << "+ and - stand right of the name";
        EXPECT_LE(b->geometry().right(), list.right());
    }
    // Both sides are last rows here, so no + 1 is needed: the frame ends 16 rows below the edit.
    EXPECT_EQ(frame.bottom(), edit.bottom() + 16);
    EXPECT_TRUE(frame.contains(list) && frame.contains(band1) && frame.contains(edit));
    const QRect ok = d.m_pBtnExOk->geometry();
    EXPECT_EQ(ok.top(), frame.bottom() + 1 + 8);
    EXPECT_EQ(ok.height(), h + 8);
    EXPECT_EQ(d.height(), ok.bottom() + 1 + 8);
    // Results, OK, Cancel: one row of equal buttons across the width.
    EXPECT_LT(d.m_pBtnExRes->x(), ok.x());
    EXPECT_LT(ok.x(), d.m_pBtnExCancel->x());
    for (const TButtonEx* b : {d.m_pBtnExRes, d.m_pBtnExCancel}) {
        EXPECT_EQ(b->y(), ok.y());
        EXPECT_EQ(b->size(), ok.size());
    }
    // The button row must be centred: Results stands as far inside the frame's left edge as Cancel
    // ends inside the right one, with equal margins around the frame. With the frame at 8 and
    // Results at 12, the inset is 4 and Cancel's last column must be 369 - 1 - 8 - 4 = 356.
    EXPECT_EQ(d.m_pBtnExRes->x() - frame.x(),
              d.width() - 1 - d.m_pBtnExCancel->geometry().right() - frame.x());
}

TEST(UsersDialog, WithoutUsersTheNameTakesTheFocusAndTheFirstUserMakesTheFolder) {
    UsersApp app({.writeFiles = false});
    // Checked before anything else, since otherwise the folder found after Save would prove
    // nothing.
    ASSERT_FALSE(fs::exists(app.Host().Services() / "Users"));
    TFrmUsers& d = app.Open();
    EXPECT_EQ(d.m_pLsbUsers->count(), 0);
    EXPECT_EQ(d.focusWidget(), d.m_pTxtUser);
    EXPECT_EQ(Buttons(d), "0000");
    QTest::keyClicks(d.m_pTxtUser, "Zoe");
    EXPECT_EQ(Buttons(d), "0001") << "Add with a name";
    Click(d.m_pBtnExAdd);
    EXPECT_EQ(Rows(d), std::vector<std::string>{"Zoe"});
    EXPECT_EQ(d.GetSelectedRow(), 0);
    EXPECT_EQ(Buttons(d), "1111");
    // Adding and choosing are separate steps: Add puts the user in the list and selects his row,
    // but the current user changes only with OK.
    EXPECT_EQ(app.Users().GetCurrent(), -1) << "added, not yet chosen";
    Click(d.m_pBtnExOk);
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(app.Users().GetCurrent(), 0);

    // The save at exit makes the folder and the user's file.
    ASSERT_EQ(app.Users().Save(), 1);
    // A second object reads the file back, so the check covers what reached the disk and not what
    // the manager holds in memory.
    CUserDsc back;
    ASSERT_EQ(back.Load((app.Host().Services() / "Users/00.dat").c_str()), 1);
    EXPECT_STREQ(back.GetName(), "Zoe");
    char last[CAppCfg::kLastUserField];
    app.Host().Services().GetCfg()->GetLastUserName(last, sizeof last);
    EXPECT_STREQ(last, "Zoe");
}

TEST(UsersDialog, WithNoCurrentUserNothingIsChosenUntilARowIsClicked) {
    // "Nobody" matches no user, so no user is current and the dialog opens without a chosen row.
    UsersApp app({.names = {"Anna", "Bea"}, .lastUser = "Nobody"});
    TFrmUsers& d = app.Open();
    EXPECT_EQ(d.GetSelectedRow(), -1);
    EXPECT_TRUE(d.m_pTxtUser->text().isEmpty());
    EXPECT_EQ(Buttons(d), "0000");
    Click(d.m_pBtnExOk);
    EXPECT_TRUE(d.isVisible()) << "OK without a row does nothing";
    // A mouse click never reaches the handler of a disabled button, so the handler is called
    // directly too: it has to stand a missing row by itself.
    d.m_pBtnExOkClick();
    EXPECT_TRUE(d.isVisible());
    ClickRow(d, 1);
    EXPECT_EQ(d.m_pTxtUser->text(), "Bea");
    EXPECT_EQ(Buttons(d), "1111");
    // A name typed over it, then a click on the row already chosen, puts the
    // row's name back.
    Type(d, "Somebody");
    // The selection does not change with this click, so a dialog that listened for selection
    // changes alone would leave "Somebody" in the edit.
    ClickRow(d, 1);
    EXPECT_EQ(d.m_pTxtUser->text(), "Bea");
}

// The names the Add button takes and refuses, each in a dialog of its own
// over users Anna and Bea.
TEST(UsersDialog, AddTakesNewNamesAndRefusesTheOthersWithAMessage) {
    struct Case {
        const char* what;
        std::uint8_t uiCharset;
        QString typed;
        const char* stored;   // the new user's name; null: none added
        const char* message;  // the message shown; null: none
    };
    // 21 characters; the first 15 are "Maximilianus-Au".
    const QString tooLong = QStringLiteral("Maximilianus-Augustus");
    const std::vector<Case> cases = {
        {"a new name", 0, "Carla", "Carla", nullptr},
        {"a name in another letter case", 0, "anna", "anna", nullptr},
        {"a name of another user", 0, "Anna", nullptr, "Anna is already taken."},
        {"the longest name", 0, "Bartholomew-Jon", "Bartholomew-Jon", nullptr},
        {"a longer name is cut to 15 characters", 0, tooLong, "Maximilianus-Au", nullptr},
        {"letters of the UI code page", 0, QString::fromUtf8("Zoë Brontë"), "Zo\xEB Bront\xEB", nullptr},
        {"a letter the UI code page lacks", 0, QString::fromUtf8("Łukasz"), nullptr,
         "This name cannot be stored."},
        {"the same letter in a code page that has it", 238, QString::fromUtf8("Łukasz"), "\xA3ukasz",
         nullptr},
        {"a sign no code page has", 0, QString::fromUtf8("Ann \xF0\x9F\x98\x80"), nullptr,
         "This name cannot be stored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The charset is set before the app is built, so that the load and the dialog both work
        // with it. It outlives the app, and is therefore put back to 0 at the end of each round.
        SetUiCharset(c.uiCharset);
        UsersApp app({.names = {"Anna", "Bea"}});
        TFrmUsers& d = app.Open();
        // Pasted, as a keyboard could not type every one of them.
        d.m_pTxtUser->setText(c.typed);
        // The button is enabled even for names that will be refused: any text will do for that,
        // and the name is judged only on the click.
        ASSERT_TRUE(d.m_pBtnExAdd->isEnabled());
        Click(d.m_pBtnExAdd);
        std::vector<std::string> names{"Anna", "Bea"};
        if (c.stored) names.emplace_back(c.stored);
        EXPECT_EQ(app.Names(), names);
        // Only the counts are compared, as the two lists are encoded differently: "Zoë" is three
        // bytes in the stored name and four in the UTF-8 of the row.
        EXPECT_EQ(Rows(d).size(), names.size());
        // A new user lands behind Anna and Bea, at row 2, and is chosen. After a refusal the
        // dialog stays as it opened, with no row chosen, since no last user was given.
        EXPECT_EQ(d.GetSelectedRow(), c.stored ? 2 : -1);
        EXPECT_EQ(app.Host().messages,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        // The edit takes over the stored name, so after the long name was cut both show the same
        // 15 characters.
        if (c.stored) {
            EXPECT_EQ(d.m_pTxtUser->text(), d.m_pLsbUsers->item(2)->text());
        }
        EXPECT_TRUE(app.Host().errors.empty());
        SetUiCharset(0);
    }
}

TEST(UsersDialog, EnterAddsWithoutARowAndRenamesTheChosenOne) {
    UsersApp app({.names = {"Anna", "Bea"}, .lastUser = "Bea"});
    app.Users().SetCurrent(-1);
    TFrmUsers& d = app.Open();
    // The renaming below needs a chosen row, since Enter would otherwise add a user. Bea's row is
    // expected even though the current user was reset just before the dialog opened.
    ASSERT_EQ(d.GetSelectedRow(), 1);
    // Renamed to a free name: the row and the user follow.
    Type(d, "Beatrix");
    Enter(d);
    EXPECT_EQ(app.Names(), (std::vector<std::string>{"Anna", "Beatrix"}));
    EXPECT_EQ(Rows(d), app.Names());
    // To his own name, or to another user's: nothing, and no message.
    Enter(d);
    Type(d, "Anna");
    Enter(d);
    EXPECT_EQ(app.Names(), (std::vector<std::string>{"Anna", "Beatrix"}));
    // Enter is quiet about a taken name, unlike the Add button, which shows the "already taken"
    // message for it.
    EXPECT_TRUE(app.Host().messages.empty());
    // An empty name: nothing.
    d.m_pTxtUser->clear();
    Enter(d);
    EXPECT_EQ(app.Names(), (std::vector<std::string>{"Anna", "Beatrix"}));
    // An unfit name is refused with the message.
    d.m_pTxtUser->setText(QString::fromUtf8("Łucja"));
    Enter(d);
    EXPECT_EQ(app.Names(), (std::vector<std::string>{"Anna", "Beatrix"}));
    EXPECT_EQ(app.Host().messages, std::vector<std::string>{"This name cannot be stored."});

    // Without a row Enter adds.
    UsersApp fresh({.names = {"Anna"}, .lastUser = "-"});
    TFrmUsers& e = fresh.Open();
    Type(e, "Bob");
    Enter(e);
    EXPECT_EQ(fresh.Names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(e.GetSelectedRow(), 1);
}

TEST(UsersDialog, AHundredUsersTakeNoMoreButCanStillBeRenamed) {
    UsersApp app;
    // These 99 go straight into the manager before the dialog opens, which then lists them. Only
    // the hundredth is added through the button, so that the limit is met in the dialog itself.
    for (int i = 0; i < 99; ++i) {
        const std::int32_t k = app.Users().Add();
        app.Users().GetUser(k)->SetName(("User " + std::to_string(i)).c_str());
    }
    TFrmUsers& d = app.Open();
    Type(d, "User 99");
    Click(d.m_pBtnExAdd);
    ASSERT_EQ(app.Users().GetCount(), 100u);
    EXPECT_FALSE(d.m_pBtnExAdd->isEnabled()) << "the hundredth user is the last one";
    // The 101st: neither the button nor Enter without a row adds him.
    Click(d.m_pBtnExAdd);
    // With a row still chosen Enter would rename the hundredth user, and the adding path would go
    // untested.
    d.m_pLsbUsers->clearSelection();
    Type(d, "One more");
    EXPECT_FALSE(d.m_pBtnExAdd->isEnabled());
    Click(d.m_pBtnExAdd);
    Enter(d);
    EXPECT_EQ(app.Users().GetCount(), 100u);
    // The limit is kept silently: no message tells of it.
    EXPECT_TRUE(app.Host().messages.empty());
    // Renaming still works.
    ClickRow(d, 0);
    Type(d, "First");
    Enter(d);
    EXPECT_STREQ(app.Users().GetUser(0)->GetName(), "First");
    // Once one goes, Add is offered again.
    app.Host().answers = {IDYES};
    Click(d.m_pBtnExDel);
    EXPECT_EQ(app.Users().GetCount(), 99u);
    EXPECT_TRUE(d.m_pBtnExAdd->isEnabled());
}

TEST(UsersDialog, DeleteAsksFirstAndChoosesTheNextRow) {
    UsersApp app({.names = {"Anna", "Bea", "Cid", "Dan"}, .lastUser = "Cid"});
    TFrmUsers& d = app.Open();
    ClickRow(d, 0);
    // No: nothing goes.
    Click(d.m_pBtnExDel);
    // No answer was set in the host, and the question then counts as answered with no.
    EXPECT_EQ(app.Host().messages, std::vector<std::string>{"Delete this user?"});
    EXPECT_EQ(app.Users().GetCount(), 4u);
    // Yes: the row goes, the row now at its place is chosen, and the same
    // person stays current.
    app.Host().answers = {IDYES};
    Click(d.m_pBtnExDel);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"Bea", "Cid", "Dan"}));
    EXPECT_EQ(d.GetSelectedRow(), 0);
    EXPECT_EQ(d.m_pTxtUser->text(), "Bea");
    // Compared by name, because the index moves: Cid was user 2 and is user 1 once Anna is gone. A
    // current index left at 2 would point to Dan.
    EXPECT_STREQ(app.Users().GetUser(app.Users().GetCurrent())->GetName(), "Cid");
    // The last row: the new last row is chosen.
    ClickRow(d, 2);
    app.Host().answers = {IDYES};
    Click(d.m_pBtnExDel);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"Bea", "Cid"}));
    EXPECT_EQ(d.GetSelectedRow(), 1);
    EXPECT_EQ(d.m_pTxtUser->text(), "Cid");
    // The current user: none is current any more.
    app.Host().answers = {IDYES};
    // Cid is both the chosen row and the current user here. No click comes between this deletion
    // and the last one; each works on the row the previous deletion left chosen.
    Click(d.m_pBtnExDel);
    EXPECT_EQ(app.Users().GetCurrent(), -1);
    // The only row: nothing is chosen, and only Add stays.
    app.Host().answers = {IDYES};
    Click(d.m_pBtnExDel);
    EXPECT_EQ(d.m_pLsbUsers->count(), 0);
    EXPECT_EQ(d.GetSelectedRow(), -1);
    // Add stays enabled here, while a dialog opened without users starts with "0000".
    EXPECT_EQ(Buttons(d), "0001");
    EXPECT_EQ(app.Users().GetCount(), 0u);
}

// How each way out leaves the current user, and that every one refreshes the
// active pane's user label.
TEST(UsersDialog, OkChoosesTheUserAndEveryCloseRefreshesTheActivePane) {
    struct Case {
        const char* what;
        // Each way out is a function run on the prepared dialog, so all of them start from the
        // same list and the same chosen row.
        std::function<void(TFrmUsers&)> close;
        int result;
        const char* current;  // afterwards
    };
    const std::vector<Case> cases = {
        {"OK", [](TFrmUsers& d) { Click(d.m_pBtnExOk); }, 1, "Cid"},
        {"a double click on the row",
         [](TFrmUsers& d) {
             QListWidget* l = d.m_pLsbUsers;
             // Row 2 exists only because the loop below adds Cid before it calls this.
             QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
         },
         1, "Cid"},
        {"Cancel", [](TFrmUsers& d) { Click(d.m_pBtnExCancel); }, 2, "Anna"},
        {"Escape", [](TFrmUsers& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2, "Anna"},
        {"the window manager", [](TFrmUsers& d) { d.close(); }, 2, "Anna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UsersApp app({.names = {"Anna", "Bea"}, .lastUser = "Anna"});
        app.ActivateThemePane();
        TFrmUsers& d = app.Open();
        // A new user, and a renamed one: both stay, whichever way it closes.
        Type(d, "Cid");
        Click(d.m_pBtnExAdd);
        // Adding Cid left his row chosen. Bea's row is clicked to rename her, then Cid's again, so
        // that OK would make Cid current while the other ways out must leave Anna.
        ClickRow(d, 1);
        Type(d, "Bice");
        Enter(d);
        ClickRow(d, 2);
        // Adding, renaming and choosing rows leave the pane alone; it hears nothing until the
        // dialog closes.
        EXPECT_TRUE(app.log.calls.empty());
        c.close(d);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), c.result);
        EXPECT_STREQ(app.Users().GetUser(app.Users().GetCurrent())->GetName(), c.current);
        EXPECT_EQ(app.Names(), (std::vector<std::string>{"Anna", "Bice", "Cid"}));
        EXPECT_EQ(app.log.Joined(), "U1(2)");
    }
}

TEST(UsersDialog, ClosesWithoutAnActivePane) {
    // ActivateThemePane is left out on purpose of the case: with no active pane the dialog has
    // nobody to tell when it closes, and must still close with its result.
    UsersApp app({.names = {"Anna"}, .lastUser = "Anna"});
    TFrmUsers& d = app.Open();
    Click(d.m_pBtnExOk);
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(app.log.calls.empty());
}

TEST(UsersDialog, F1AsksForTheUsersHelp) {
    UsersApp app({.names = {"Anna"}});
    TFrmUsers& d = app.Open();
    // F1 is sent to two child widgets in turn, and both must end in the dialog's own help context
    // without closing it.
    QTest::keyClick(d.m_pTxtUser, Qt::Key_F1);
    QTest::keyClick(d.m_pLsbUsers, Qt::Key_F1);
    EXPECT_EQ(app.Host().helpContexts, (std::vector<int>{1011, 1011}));
    EXPECT_TRUE(d.isVisible());
}

TEST(UsersDialog, ResultsOpensTheBestResultsOfTheSelectedUser) {
    UsersApp app({.names = {"Anna"}, .lastUser = "Anna"});
    TFrmUsers& d = app.Open();
    ASSERT_TRUE(d.m_pBtnExRes->isEnabled());
    bool shown = false;
    // Set up before the click, because the click opens the results dialog and comes back only
    // after that has closed. The callback runs while it is open, and its click on OK is what ends
    // it.
    themedlg::OnNext<TFrmUserRes>([&shown](TFrmUserRes& res) {
        shown = true;
        EXPECT_EQ(res.GetUser(), 0);
        Click(res.m_pBtnExOk);
    });
    Click(d.m_pBtnExRes);
    // Without this check the test would pass even if no results dialog opened, as the expectations
    // inside the callback would never run.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(app.Host().messages.empty());
    EXPECT_TRUE(d.isVisible());
}

TEST(UsersDialog, TheUserButtonOpensItModallyOnTheMainWindowAndFreesIt) {
    UsersApp app({.names = {"Anna", "Bea"}, .lastUser = "Anna"});
    app.ActivateThemePane();
    TFrmMain* wnd = app.Host().GetMainWnd();
    bool met = false;
    // The button's handler below does not return while the dialog is open, so everything done with
    // the dialog happens in this callback. met tells the test afterwards that it got past the type
    // check.
    testsupport::OnNextModal([&](QWidget* w) {
        auto* d = qobject_cast<TFrmUsers*>(w);
        ASSERT_NE(d, nullptr);
        met = true;
        EXPECT_EQ(d->parentWidget(), wnd);
        EXPECT_TRUE(d->isModal());
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        ClickRow(*d, 1);
        Click(d->m_pBtnExOk);
    });
    wnd->m_pTlbBtnUserClick();
    EXPECT_TRUE(met);
    EXPECT_EQ(app.Users().GetCurrent(), 1);
    EXPECT_EQ(app.log.Joined(), "U1(2)");
    // As a child of the main window, a dialog that was not freed would stay until the window goes,
    // one more with every click on the button.
    EXPECT_TRUE(wnd->findChildren<TFrmUsers*>().isEmpty()) << "freed once closed";
}

// Pictures of the dialog to look at, written when LEXORIN_SHOTS names a folder.
TEST(UsersDialog, Pictures) {
    // Without the variable the test is reported as skipped, not as passed, and no window is
    // opened.
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "LEXORIN_SHOTS is not set";
    UsersApp app({.names = {"Anna", "Bea", "Carla", "Dominik"}, .lastUser = "Bea"});
    TFrmUsers& d = app.Open();
    d.grab().save(QString::fromLocal8Bit(dir) + "/users_dialog.png");
}

}  // namespace
