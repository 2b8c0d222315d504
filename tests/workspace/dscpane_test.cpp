// The description pane: a phrase theme's grammar description from its file,
// with the user and the theme beside it, and what a missing or damaged file
// leaves behind.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "LngFixture.h"
#include "base/File.h"
#include "content/ThemeDsc.h"
#include "lib/Writers.h"
#include "platform/Messages.h"

namespace {

using wstest::WorkspaceApp;

// Bits of the toolbar state (button k is bit k).
enum : std::uint16_t { BACK = 1 << 2, ABOUT = 1 << 8 };

// English and German sharing a word theme and phrase themes with grammar
// descriptions, some of whose files are missing or damaged.
class DscApp : public lngtest::LngApp {
public:
    DscApp() : LngApp({.learnable = 1, .learnedId = 2}) {
        testsupport::TreeBuilder tree(Host().Services());
        tree.Language(1, {10, 1000, 1001, 1002, 1003, 1004, 1005, 1006})
            .Language(2, {10, 1000, 1001, 1002, 1003, 1004, 1005, 1006});
        tree.Theme(1000, {1, 2}, 0, 2, 0xE, "Greetings")
            .Theme(1001, {1, 2}, 0, 2, 0xE, "At the restaurant with the whole family")
            .Theme(1002, {1, 2}, 0, 2, 0xE, "No file")
            .Theme(1003, {1, 2}, 0, 2, 0xE, "Another theme's file")
            .Theme(1004, {1, 2}, 0, 2, 0xE, "Cut short")
            .Theme(1005, {1, 2}, 0, 2, 0x6, "No grammar")
            .Theme(1006, {1, 2}, 0, 2, 0xE, "Empty");
        tree.Grammar(1000, 1, 2,
                     "Guten Tag!\r\nSie hei\xDF"
                     "en Anna.")
            .Grammar(1001, 1, 2, "Die Rechnung, bitte.")
            .Grammar(1003, 1, 2, "")
            .Grammar(1006, 1, 2, "");
        // Theme 1003's place holds the file of theme 1000; 1004's is cut short.
        std::filesystem::copy_file(Path("Themes/1000/Languages/0001/Grammar0002Dsc.dat"),
                                   Path("Themes/1003/Languages/0001/Grammar0002Dsc.dat"),
                                   std::filesystem::copy_options::overwrite_existing);
        datatree::WriteGrammar(treepaths::GrammarPath(1004, 1, 2), 1004, 1, 2, "A longer text than is left");
        std::filesystem::resize_file(Path("Themes/1004/Languages/0001/Grammar0002Dsc.dat"), 24);
        EXPECT_TRUE(tree.Ok());
    }

    // Started on the theme pane (a test pane), the themes of every type shown.
    void Start() {
        Init();
        Themes()->SetThemeType(CThemeDscMng::kTypeAll);
        ASSERT_EQ(LoadThemes(), 1);
        ASSERT_EQ(Panes()->Switch(1, 1), 1);
        Wnd()->SetHelpContext(0);
        log.calls.clear();
    }
    // The theme pane's click on the theme with the grammar description chosen.
    void OpenDescription(std::uint32_t themeId) {
        Themes()->SetSelected(static_cast<std::uint32_t>(Themes()->IndexOfId(themeId)));
        lexorin::PostMessage(Wnd(), lexorin::WM_APP_PANE_SWITCH, 4, 1);
        WorkspaceApp::Pump();
    }
    TFrameDsc* Frame() { return dsc->GetDscFrame(); }
    std::string Text() { return Frame()->m_pRchTxtDsc->toPlainText().toStdString(); }
};

TEST(DescriptionPane, ShowsTheGrammarOfTheSelectedThemeBesideUserAndTheme) {
    DscApp app;
    app.Start();
    app.Wnd()->show();
    CUserDscMng* users = app.Host().GetDscMng().GetUserDscMng();
    const std::int32_t u = users->Add();
    users->GetUser(u)->SetName("Anna");
    users->SetCurrent(u);

    app.OpenDescription(1000);
    ASSERT_EQ(app.Panes()->GetActive(), 4);
    EXPECT_EQ(app.log.Joined(), "H1");
    TFrameDsc* f = app.Frame();
    EXPECT_TRUE(f->isVisible());
    // The text decoded from its code page, line ends as the platform has them.
    EXPECT_EQ(app.Text(), "Guten Tag!\nSie hei\u00DFen Anna.");
    EXPECT_TRUE(f->m_pRchTxtDsc->isReadOnly());
    EXPECT_EQ(f->m_pLblUser2->text(), "Anna");
    EXPECT_EQ(f->m_pLblTheme2->text(), "Greetings 1");
    EXPECT_EQ(f->m_pLblInfo->text(), "Grammar");
    EXPECT_EQ(app.Wnd()->GetToolbarState(), BACK | ABOUT);
    EXPECT_EQ(app.Wnd()->GetHelpContext(), 1005);
    EXPECT_TRUE(app.Host().errors.empty());

    // The layout: the side panel with two boxes, the heading, and the text
    // 8 pixels inside its frame.
    EXPECT_EQ(f->geometry(), app.Wnd()->GetPaneArea());
    EXPECT_EQ(f->m_pShpPanel->geometry(), QRect(0, 0, 169, f->height()));
    const int h = f->m_pLblUser1->height();
    EXPECT_EQ(f->m_pShpUser->geometry(), QRect(8, 16, 153, 2 * h + 8));
    EXPECT_EQ(f->m_pShpTheme->geometry(), QRect(8, 16 + 2 * h + 8 + 6, 153, 2 * h + 8));
    EXPECT_EQ(f->m_pLblTheme1->y(), f->m_pShpTheme->y() + 4);
    EXPECT_EQ(f->m_pLblTheme2->y(), f->m_pLblTheme1->y() + h);
    const int infoH = f->m_pLblInfo->height() + 16;
    EXPECT_EQ(f->m_pShpInfo->geometry(), QRect(140, 0, f->width() - 140, infoH));
    EXPECT_EQ(f->m_pShpDsc->geometry(), QRect(177, infoH + 8, f->width() - 185, f->height() - infoH - 16));
    EXPECT_EQ(f->m_pRchTxtDsc->geometry(), f->m_pShpDsc->geometry().adjusted(8, 8, -8, -8));
    EXPECT_EQ(f->m_pRchTxtDsc->focusPolicy() & Qt::TabFocus, 0);
    wstest::SaveShot(app.Wnd(), "description_pane");

    // Back leads to the theme pane, which keeps its page.
    QTest::mouseClick(app.Wnd()->m_pTlbBtnBack, Qt::LeftButton);
    WorkspaceApp::Pump();
    EXPECT_EQ(app.Panes()->GetActive(), 1);
    EXPECT_EQ(app.log.Joined(), "H1 P1(0) S1(0)");
    EXPECT_FALSE(f->isVisible());
    // The frame is kept, with its text, until the next description.
    EXPECT_EQ(app.Frame(), f);
}

TEST(DescriptionPane, AnotherThemeReplacesTheTextAndALongNameTakesTwoLines) {
    DscApp app;
    app.Start();
    app.OpenDescription(1000);
    ASSERT_EQ(app.Panes()->GetActive(), 4);
    const int h = app.Frame()->m_pLblTheme1->height();
    EXPECT_EQ(app.Frame()->m_pShpTheme->height(), 2 * h + 8);
    app.dsc->Back();
    WorkspaceApp::Pump();

    app.OpenDescription(1001);
    ASSERT_EQ(app.Panes()->GetActive(), 4);
    EXPECT_EQ(app.Text(), "Die Rechnung, bitte.");
    TFrameDsc* f = app.Frame();
    EXPECT_EQ(f->m_pLblTheme2->text(), "At the restaurant with the whole family 1");
    EXPECT_EQ(f->m_pLblTheme2->size(), QSize(149, 2 * h));
    EXPECT_EQ(f->m_pShpTheme->height(), 3 * h + 8);
    wstest::SaveShot(app.Wnd(), "description_pane_long_name");
}

// A name too long for two lines of the frame's font keeps its two lines and
// is drawn whole, in a smaller font; one that fits keeps the frame's font.
TEST(DescriptionPane, ANameTooLongForTwoLinesIsDrawnWholeInASmallerFont) {
    DscApp app;
    app.Start();
    app.OpenDescription(1001);
    ASSERT_EQ(app.Panes()->GetActive(), 4);
    TFrameDsc* f = app.Frame();
    auto* name = static_cast<TBoxLabel*>(f->m_pLblTheme2);
    const auto wrapped = [&](const QFont& font) {
        return QFontMetrics(font).boundingRect(QRect(0, 0, name->width(), 10000), Qt::TextWordWrap,
                                               name->text());
    };
    ASSERT_GT(wrapped(f->font()).height(), name->height()) << "the name needs more than its two lines";
    EXPECT_EQ(name->height(), 2 * f->m_pLblTheme1->height());
    EXPECT_LE(wrapped(name->DrawnFont()).height(), name->height());
    EXPECT_LE(wrapped(name->DrawnFont()).width(), name->width());
    EXPECT_LT(name->DrawnFont().pixelSize(), f->font().pixelSize());
    wstest::SaveShot(app.Wnd(), "description_pane_longer_name");

    app.dsc->Back();
    WorkspaceApp::Pump();
    app.OpenDescription(1000);
    EXPECT_EQ(name->DrawnFont().pixelSize(), f->font().pixelSize());
}

TEST(DescriptionPane, AMissingOrDamagedGrammarLeavesTheThemePaneWorking) {
    struct Case {
        const char* name;
        std::uint32_t theme;
        bool shown;
        const char* text;
    };
    const Case cases[] = {
        {"no file", 1002, false, ""},
        {"the file of another theme", 1003, false, ""},
        {"a file cut short", 1004, false, ""},
        {"a theme without a description", 1005, false, ""},
        {"an empty description", 1006, true, ""},
        {"a whole one", 1000, true, "Guten Tag!\nSie hei\u00DFen Anna."},
    };
    for (const Case& c : cases) {
        DscApp app;
        app.Start();
        const std::uint16_t themeToolbar = app.Wnd()->GetToolbarState();
        app.OpenDescription(c.theme);
        EXPECT_EQ(app.Panes()->GetActive(), c.shown ? 4 : 1) << c.name;
        if (c.shown) {
            EXPECT_EQ(app.Text(), c.text) << c.name;
            EXPECT_TRUE(app.Host().errors.empty()) << c.name;
            continue;
        }
        // The numbered message, and the theme pane as it was, its toolbar too.
        EXPECT_EQ(app.Host().errors, (std::vector<std::pair<int, int>>{{127, 131}})) << c.name;
        EXPECT_EQ(app.log.Joined(), "") << c.name;
        EXPECT_TRUE(app.panes[1]->GetFrame()->isVisibleTo(app.Wnd())) << c.name;
        EXPECT_FALSE(app.Frame()->isVisibleTo(app.Wnd())) << c.name;
        EXPECT_EQ(app.Wnd()->GetToolbarState(), themeToolbar) << c.name;
        EXPECT_EQ(app.Wnd()->GetHelpContext(), 0) << c.name;
    }
}

TEST(DescriptionPane, AFailedDescriptionAfterAGoodOneShowsNoStaleText) {
    DscApp app;
    app.Start();
    app.OpenDescription(1000);
    app.dsc->Back();
    WorkspaceApp::Pump();
    app.OpenDescription(1002);
    EXPECT_EQ(app.Panes()->GetActive(), 1);
    // Next time a good one shows its own text only.
    app.OpenDescription(1001);
    EXPECT_EQ(app.Text(), "Die Rechnung, bitte.");
}

TEST(DescriptionPane, OnlyLabelsWithoutALoadAndUpdatesOnlyForItsCode) {
    DscApp app;
    app.Start();
    app.Themes()->SetSelected(static_cast<std::uint32_t>(app.Themes()->IndexOfId(1002)));
    // Without the load the pane prepares even for a theme without its file.
    EXPECT_EQ(app.dsc->Prepare(0), 1);
    EXPECT_EQ(app.Frame()->m_pLblTheme2->text(), "No file 1");
    EXPECT_EQ(app.Text(), "");
    // Hidden, its labels do not touch the toolbar of the pane shown.
    const std::uint16_t toolbar = app.Wnd()->GetToolbarState();
    app.dsc->Update(UPD_LABELS, 0);
    app.dsc->Update(UPD_USER, 0);
    EXPECT_EQ(app.Wnd()->GetToolbarState(), toolbar);
}

TEST(DescriptionPane, TheStoredTextEndsAtItsFirstZeroOrItsLength) {
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t length;
        std::uint8_t charset;
        QString text;
    };
    const Case cases[] = {
        {"ends with its zero", std::string("abc\0", 4), 4, 0, "abc"},
        {"a zero early", std::string("ab\0cd", 5), 5, 0, "ab"},
        {"no zero within the length", "abcdef", 3, 0, "abc"},
        {"empty", std::string("\0", 1), 1, 0, ""},
        {"nothing", "", 0, 0, ""},
        {"windows-1252",
         "Stra\xDF"
         "e",
         6, 0, QString::fromUtf8("Stra\u00DFe")},
        {"windows-1251", "\xC4\xE0", 2, 204, QString::fromUtf8("\u0414\u0430")},
        {"line ends", "a\r\nb\nc", 6, 0, "a\nb\nc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDscPane::GrammarText(c.bytes.data(), c.length, c.charset), c.text) << c.name;
    }
    EXPECT_EQ(CDscPane::GrammarText(nullptr, 5, 0), "");
}

}  // namespace
