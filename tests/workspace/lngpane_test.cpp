// The language pane: the learnable languages as tiles, the choice of one with
// its confirmation and the load of the pair's themes, and Back.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "LngFixture.h"
#include "content/ThemeDsc.h"
#include "platform/Messages.h"
#include "support/ModalDriver.h"

namespace {

using lngtest::LngApp;
using wstest::WorkspaceApp;

// Three tiles to a page: three 144-pixel columns right of the side panel and
// one row below the heading.
const QSize kThreeTiles(177 + 3 * 152, 330);

std::uint16_t Toolbar(LngApp& app) {
    return app.Wnd()->GetToolbarState();
}
// Bits of the toolbar state (button k is bit k): Prev, Next, Back, Search,
// Print, Theme type, User, Language, About, Exit.
enum : std::uint16_t {
    PREV = 1 << 0,
    NEXT = 1 << 1,
    BACK = 1 << 2,
    SEARCH = 1 << 3,
    USER = 1 << 6,
    LANGUAGE = 1 << 7,
    ABOUT = 1 << 8,
    EXIT = 1 << 9,
};

// Makes the language's item file of the one theme unreadable (or readable
// again): its pair then loads without that theme.
void Break(LngApp& app, std::int32_t lngId, bool broken = true) {
    const std::string file = app.Path("Themes/0010/Languages/000" + std::to_string(lngId) + "/WordsDsc.dat");
    if (broken)
        std::filesystem::rename(file, file + ".away");
    else
        std::filesystem::rename(file + ".away", file);
}

// Starts as the program does: the learned language's themes, then the theme
// pane (a test pane here), and the Language button opens the pane.
void StartAndOpen(LngApp& app, std::int32_t learnedId) {
    if (learnedId != -1) {
        EXPECT_EQ(app.LoadThemes(), 1);
        EXPECT_EQ(app.Panes()->Switch(1, 1), 1);
    }
    if (learnedId == -1)
        EXPECT_EQ(app.Panes()->Switch(0, 1), 1);
    else
        QTest::mouseClick(app.Wnd()->m_pTlbBtnLng, Qt::LeftButton);
    app.log.calls.clear();
}

TEST(LanguagePane, ShowsTheLanguagesAlphabeticallyBesideItsSidePanel) {
    LngApp app;
    app.Init();
    app.Wnd()->show();
    ASSERT_EQ(app.Panes()->Switch(0, 1), 1);
    TFrameLng* f = app.LngFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(app.TileNames(), (std::vector<std::string>{"French", "German", "Spanish"}));
    for (TTileLabel* l : app.TileLabels()) {
        auto* item = dynamic_cast<CGfxItemPT*>(app.LngItems()->GetGrid().GetAt(GfxItemTag(l)));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->GetImage()->GetPicture().isNull()) << "the language's picture";
    }
    EXPECT_EQ(f->m_pLblUser2->text(), "-");
    EXPECT_EQ(f->m_pLblCount2->text(), "3");
    EXPECT_EQ(f->m_pLblPage2->text(), "1 / 1");
    EXPECT_EQ(f->m_pLblInfo->text(), "Choose");

    // Below the toolbar; the side panel full height with its three boxes
    // stacked, a caption over a value in each; the heading centred right of it.
    EXPECT_EQ(f->geometry(), app.Wnd()->GetPaneArea());
    EXPECT_EQ(f->m_pShpPanel->geometry(), QRect(0, 0, 169, f->height()));
    const int h = f->m_pLblUser1->height();
    EXPECT_EQ(f->m_pShpUser->geometry(), QRect(8, 16, 153, 2 * h + 8));
    EXPECT_EQ(f->m_pShpCount->geometry(), QRect(8, 16 + 2 * h + 8 + 6, 153, 2 * h + 8));
    EXPECT_EQ(f->m_pShpPage->y(), f->m_pShpCount->y() + 2 * h + 8 + 6);
    for (auto [box, caption, value] : {std::tuple{f->m_pShpUser, f->m_pLblUser1, f->m_pLblUser2},
                                       std::tuple{f->m_pShpCount, f->m_pLblCount1, f->m_pLblCount2},
                                       std::tuple{f->m_pShpPage, f->m_pLblPage1, f->m_pLblPage2}}) {
        EXPECT_EQ(caption->geometry(), QRect(10, box->y() + 4, 149, h));
        EXPECT_EQ(value->geometry(), QRect(10, box->y() + 4 + h, 149, h));
        EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    }
    EXPECT_EQ(f->m_pShpInfo->geometry(), QRect(140, 0, f->width() - 140, f->m_pLblInfo->height() + 16));
    EXPECT_EQ(f->m_pLblInfo->x(), 169 + (f->width() - f->m_pLblInfo->width() - 169) / 2);
    // The tiles begin 8 pixels right of the panel and below the heading.
    const CGfxItem* first = app.LngItems()->GetGrid().GetAt(0);
    EXPECT_EQ(first->GetShape()->pos(), QPoint(177, f->m_pShpInfo->height() + 8));

    // No language learned yet: no Back, no Search; the only learnable ones are
    // here, so Language is off too.
    EXPECT_EQ(Toolbar(app), USER | ABOUT | EXIT);
    EXPECT_EQ(app.Wnd()->GetHelpContext(), 0);
    wstest::SaveShot(app.Wnd(), "language_pane");

    // Hidden, the pane keeps nothing.
    ASSERT_EQ(app.Panes()->Switch(1, 0), 1);
    EXPECT_FALSE(app.lng->IsCreated());
    EXPECT_EQ(app.LngFrame(), nullptr);
    EXPECT_EQ(app.lng->GetItemMng(), nullptr);
}

TEST(LanguagePane, TheLearnedLanguageShowsChosenAndBackIsOffered) {
    LngApp app({.learnedId = 3});
    app.Init();
    StartAndOpen(app, 3);
    EXPECT_EQ(app.Panes()->GetActive(), 0);
    EXPECT_EQ(app.lng->GetOpeningLng(), app.IndexOf(3));
    EXPECT_EQ(app.TileColor("French"), CGfxItem::kSelectedColor);
    EXPECT_EQ(app.TileColor("German"), CGfxItem::kPlainColor);
    EXPECT_EQ(Toolbar(app), BACK | SEARCH | USER | ABOUT | EXIT);

    // The user's name once one is current (code 2).
    CUserDscMng* users = app.Host().GetDscMng().GetUserDscMng();
    const std::int32_t u = users->Add();
    users->GetUser(u)->SetName("Anna");
    users->SetCurrent(u);
    app.lng->Update(UPD_USER, 0);
    EXPECT_EQ(app.LngFrame()->m_pLblUser2->text(), "Anna");
}

TEST(LanguagePane, PagesThroughTheLanguagesWithPrevAndNext) {
    LngApp app({.learnable = 5, .learnedId = 2});
    app.Init(kThreeTiles);
    StartAndOpen(app, 2);
    ASSERT_EQ(app.LngItems()->GetTilesPerPage(), 3u);
    TFrameLng* f = app.LngFrame();
    EXPECT_EQ(app.TileNames(), (std::vector<std::string>{"Dutch", "French", "German"}));
    EXPECT_EQ(f->m_pLblPage2->text(), "1 / 2");
    EXPECT_EQ(f->m_pLblCount2->text(), "5");
    EXPECT_EQ(Toolbar(app), NEXT | BACK | SEARCH | USER | ABOUT | EXIT);

    QTest::mouseClick(app.Wnd()->m_pTlbBtnNext, Qt::LeftButton);
    EXPECT_EQ(app.TileNames(), (std::vector<std::string>{"Italian", "Spanish"}));
    EXPECT_EQ(f->m_pLblPage2->text(), "2 / 2");
    EXPECT_EQ(Toolbar(app), PREV | BACK | SEARCH | USER | ABOUT | EXIT);
    wstest::SaveShot(app.Wnd(), "language_pane_page2");

    QTest::mouseClick(app.Wnd()->m_pTlbBtnPrev, Qt::LeftButton);
    EXPECT_EQ(app.TileNames(), (std::vector<std::string>{"Dutch", "French", "German"}));
    EXPECT_EQ(app.TileColor("German"), CGfxItem::kSelectedColor);
}

TEST(LanguagePane, ToolbarMaskFollowsTheOpeningAndThePage) {
    struct Case {
        std::int32_t opening;
        std::uint32_t page, pages;
        std::uint16_t mask;
    };
    const Case cases[] = {
        {-1, 0, 1, 0xA8},
        {0, 0, 1, 0xAC},
        {-1, 0, 2, 0xAA},
        {2, 1, 2, 0xAD},
        {-1, 1, 3, 0xAB},
        {-1, 0, 0, 0xAA},
        {-1, CItemMng::kNone, 2, 0xA8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CLngPane::ToolbarMask(c.opening, c.page, c.pages), c.mask)
            << c.opening << " " << c.page << " " << c.pages;
    }
}

TEST(LanguageChoice, ConfirmingLoadsTheNewPairAndLeadsToTheThemes) {
    struct Case {
        const char* name;
        std::int32_t learnedId;  // configured, its themes loaded at the start
        std::int32_t brokenNow;  // a language one of whose themes cannot be read from now on
        std::int32_t themeType;
        const char* click;
        int answer;
        // What follows:
        std::int32_t currentId;
        bool reloaded;      // a load that succeeds resets the session flags
        const char* calls;  // of the theme pane
        std::int32_t active;
        std::vector<std::pair<int, int>> errors;
        std::int32_t themeTypeAfter;
        std::uint16_t toolbar;  // when the language pane stays
    };
    const std::uint16_t stay = USER | ABOUT | EXIT;
    const Case cases[] = {
        {"cancel keeps the pane", -1, -1, 3, "German", 2, -1, false, "", 0, {}, 3, stay},
        {"cancel with a language learned",
         2,
         -1,
         3,
         "French",
         2,
         2,
         false,
         "",
         0,
         {},
         3,
         stay | BACK | SEARCH},
        {"a first language", -1, -1, 3, "Spanish", 1, 4, true, "P1(1) S1(1)", 1, {}, 3, 0},
        {"the learned language again: no new load",
         2,
         -1,
         3,
         "German",
         1,
         2,
         false,
         "P1(0) S1(0)",
         1,
         {},
         3,
         0},
        {"another language", 2, -1, 3, "French", 1, 3, true, "P1(1) S1(1)", 1, {}, 3, 0},
        {"a language whose one theme cannot be read loads without it",
         2,
         3,
         3,
         "French",
         1,
         3,
         true,
         "P1(1) S1(1)",
         1,
         {},
         3,
         0},
        {"a theme type the new pair lacks gives all themes",
         2,
         -1,
         1,
         "French",
         1,
         3,
         true,
         "P1(1) S1(1)",
         1,
         {},
         3,
         0},
        {"a theme type the new pair has stays", 2, -1, 0, "French", 1, 3, true, "P1(1) S1(1)", 1, {}, 0, 0},
    };
    for (const Case& c : cases) {
        LngApp app({.learnedId = c.learnedId});
        app.Init();
        app.Themes()->SetThemeType(c.themeType);
        StartAndOpen(app, c.learnedId);
        ASSERT_EQ(app.Panes()->GetActive(), 0) << c.name;
        if (c.brokenNow != -1) Break(app, c.brokenNow);
        app.Themes()->SetSessionFlags(0x1234);
        app.Host().audio.calls.clear();

        ASSERT_TRUE(app.Choose(c.click, c.answer)) << c.name;
        EXPECT_EQ(app.confirmed, std::vector<std::string>{c.click}) << c.name;
        // The language says its name as it is offered.
        const std::int32_t clickedId = c.click == std::string("German")   ? 2
                                       : c.click == std::string("French") ? 3
                                                                          : 4;
        EXPECT_EQ(app.Host().audio.calls,
                  std::vector<std::string>{
                      "play " + app.Path("Languages/000" + std::to_string(clickedId) + "/Sound/0001.wav")})
            << c.name;
        EXPECT_EQ(app.CurrentId(), c.currentId) << c.name;
        EXPECT_EQ(app.Themes()->GetSessionFlags() != 0x1234, c.reloaded) << c.name;
        EXPECT_EQ(app.log.Joined(), c.calls) << c.name;
        EXPECT_EQ(app.Panes()->GetActive(), c.active) << c.name;
        EXPECT_EQ(app.Host().errors, c.errors) << c.name;
        EXPECT_EQ(app.Themes()->GetThemeType(), c.themeTypeAfter) << c.name;
        if (c.active == 0) {
            // The pane stays as it was, the clicked tile chosen, and its
            // toolbar says what is possible now.
            EXPECT_EQ(app.TileColor(c.click), CGfxItem::kSelectedColor) << c.name;
            EXPECT_EQ(Toolbar(app), c.toolbar) << c.name;
        } else {
            EXPECT_FALSE(app.lng->IsCreated()) << c.name;
            EXPECT_EQ(CLngPane::IsPairLoaded(app.Host()), c.currentId != -1) << c.name;
        }
    }
}

TEST(LanguageChoice, BackReturnsToTheThemesOfTheOpeningLanguage) {
    LngApp app({.learnedId = 2});
    app.Init();
    StartAndOpen(app, 2);
    app.Themes()->SetSessionFlags(0x1234);
    ASSERT_TRUE(app.Wnd()->m_pTlbBtnBack->isEnabled());
    QTest::mouseClick(app.Wnd()->m_pTlbBtnBack, Qt::LeftButton);
    WorkspaceApp::Pump();
    // Nothing changed: straight back, with no new load.
    EXPECT_EQ(app.CurrentId(), 2);
    EXPECT_EQ(app.Themes()->GetSessionFlags(), 0x1234u);
    EXPECT_EQ(app.log.Joined(), "P1(0) S1(0)");
    EXPECT_EQ(app.Panes()->GetActive(), 1);
    EXPECT_TRUE(app.Host().errors.empty());
}

TEST(LanguageChoice, WithoutALanguageAtTheOpeningBackDoesNothing) {
    LngApp app;
    app.Init();
    StartAndOpen(app, -1);
    EXPECT_FALSE(app.Wnd()->m_pTlbBtnBack->isEnabled());
    app.lng->Back();
    WorkspaceApp::Pump();
    EXPECT_EQ(app.log.Joined(), "");
    EXPECT_EQ(app.Panes()->GetActive(), 0);
    EXPECT_TRUE(app.Host().errors.empty());
}

TEST(LanguageChoice, AConfirmationOutlivingItsPaneChangesNothing) {
    LngApp app({.learnedId = 2});
    app.Init();
    StartAndOpen(app, 2);
    // A switch posted before the choice runs in the dialog's loop and takes
    // the pane's content away while it asks.
    std::uint32_t french = 0;
    while (app.Lngs()->GetAt(static_cast<std::uint32_t>(app.LngItems()->GetOrder()[french]))->GetId() != 3)
        ++french;
    lexorin::PostMessage(app.Wnd(), lexorin::WM_APP_PANE_SWITCH, 1, 0);
    testsupport::OnNextModal([](QWidget* w) {
        if (auto* d = qobject_cast<TFrmLngCnfr*>(w)) QTest::mouseClick(d->m_pBtnExOk, Qt::LeftButton);
    });
    app.LngItems()->Select(french);
    WorkspaceApp::Pump();
    EXPECT_EQ(app.log.Joined(), "P1(0) S1(0)");
    EXPECT_EQ(app.CurrentId(), 2);
    EXPECT_EQ(app.Panes()->GetActive(), 1);
    EXPECT_TRUE(app.Host().errors.empty());
}

TEST(LanguagePane, APaneThatCannotBeRebuiltLeavesAWorkingToolbar) {
    LngApp app({.learnable = 5, .learnedId = 2});
    app.Init(kThreeTiles);
    StartAndOpen(app, 2);
    ASSERT_EQ(Toolbar(app) & NEXT, NEXT);
    // Too small for a single tile: the pane cannot be rebuilt when it is
    // asked to show again.
    app.Wnd()->resize(300, 200);
    lexorin::PostMessage(app.Wnd(), lexorin::WM_APP_PANE_SWITCH, 0, 0);
    WorkspaceApp::Pump();
    EXPECT_EQ(app.Host().errors, (std::vector<std::pair<int, int>>{{127, 131}}));
    EXPECT_EQ(app.Panes()->GetActive(), 0);
    EXPECT_FALSE(app.lng->IsCreated());
    // Next, still on, finds no page; Back still leads to the themes.
    EXPECT_EQ(Toolbar(app), NEXT | BACK | SEARCH | USER | ABOUT | EXIT);
    QTest::mouseClick(app.Wnd()->m_pTlbBtnNext, Qt::LeftButton);
    EXPECT_EQ(app.lng->ShowPage(-2), 0);
    QTest::mouseClick(app.Wnd()->m_pTlbBtnBack, Qt::LeftButton);
    WorkspaceApp::Pump();
    EXPECT_EQ(app.Panes()->GetActive(), 1);
}

}  // namespace
