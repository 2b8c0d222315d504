// One user's best results: which themes are listed, the place among all
// users, the success and the time as shown, the four result types, and the
// dialog the users dialog opens and keeps.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTest>

#include "ThemeDialogsFixture.h"
#include "content/EduSettings.h"
#include "dialogs/DlgUserRes.h"
#include "dialogs/DlgUsers.h"

namespace {

using themedlg::App;
using themedlg::Click;
using themedlg::Column;
using Strings = std::vector<std::string>;

// The language comes last and defaults to 2, the one the rows are built for below; another value
// makes a result that must not count.
CUserResDsc Result(std::uint32_t theme, std::uint32_t flags, std::uint32_t mistakes, std::uint32_t seconds,
                   std::int32_t lang = 2) {
    CUserResDsc r;
    r.langId = lang;
    r.themeId = theme;
    r.flags = flags;
    r.mistakes = mistakes;
    r.seconds = seconds;
    return r;
}

datatree::UserFile User(const std::string& name, std::vector<CUserResDsc> results) {
    datatree::UserFile f;
    f.name = name;
    f.results = std::move(results);
    return f;
}

// Theme 1 (4 words, 2 sentences), 2 (3 words), 3 (list only), 1000 (6
// sentences); Anna, Bea and Carl, who has no result.
themedlg::Tree ResultsTree() {
    // Some results are there to be left out. Anna's for theme 3 belongs to a theme that gets no
    // row, and her last, without mistakes and in 1 second, is in language 3: if languages were
    // mixed, it would displace her result of 3725 seconds for theme 1.
    return {.users = {User("Anna", {Result(1, 0x41, 1, 3725), Result(2, 0x41 | 0x40000000, 5, 59),
                                    Result(3, 0x41, 0, 10), Result(1, 0x82 | 0x80000000, 1, 60),
                                    Result(1, 0x41, 0, 1, 3)}),
                      User("Bea", {Result(1, 0x41 | 0x80000000, 0, 100), Result(1000, 0x42, 3, 61)}),
                      User("Carl", {})}};
}

TEST(UserResultRules, TheRowsOfAUser) {
    App app(ResultsTree());
    struct Case {
        std::int32_t user;
        std::uint32_t flags;
        Strings themes;
        // Of each row: position, mistakes, success, seconds, level text (0: no result).
        std::vector<std::array<std::uint32_t, 5>> cells;
    };
    // Success is the share of items without a mistake: theme 1 has 4 words, so 1 mistake gives 75,
    // and 1 mistake in its 2 sentences gives 50. Theme 2 has 3 words and 5 mistakes, which stops
    // at 0 and must not wrap below it. Anna is second in theme 1 because Bea has no mistakes
    // there. A theme without a result keeps its row, filled with zeros, as for Carl.
    const std::vector<Case> cases = {
        {0, 0x41, {"Theme 1", "Theme 2"}, {{2, 1, 75, 3725, 109}, {1, 5, 0, 59, 108}}},
        {1, 0x41, {"Theme 1", "Theme 2"}, {{1, 0, 100, 100, 107}, {0, 0, 0, 0, 0}}},
        {2, 0x41, {"Theme 1", "Theme 2"}, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        {0, 0x81, {"Theme 1", "Theme 2"}, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        {0, 0x82, {"Theme 1", "Theme 1000"}, {{1, 1, 50, 60, 107}, {0, 0, 0, 0, 0}}},
        {1, 0x42, {"Theme 1", "Theme 1000"}, {{0, 0, 0, 0, 0}, {1, 3, 50, 61, 109}}},
    };
    for (const Case& c : cases) {
        const auto rows = TFrmUserRes::BuildRows(app.Themes(), app.Users(), 2, c.user, c.flags);
        Strings themes;
        for (const CUserResRow& r : rows) themes.emplace_back(r.pTheme->GetName(0));
        EXPECT_EQ(themes, c.themes) << c.user << " " << c.flags;
        // The loop below indexes the expected cells by row, so a different number of rows has to
        // end the test here.
        ASSERT_EQ(rows.size(), c.cells.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CUserResRow& r = rows[i];
            const std::array<std::uint32_t, 5> got = {r.position, r.mistakes, r.success, r.seconds,
                                                      r.difficultyText};
            // A real result has a level text from 107 to 109, so 0 in the last cell can stand for
            // no result. The zeros elsewhere could not: success 0 is also a real value.
            EXPECT_EQ(r.hasResult, c.cells[i][4] != 0);
            EXPECT_EQ(got, c.cells[i]) << c.user << " " << c.flags << " row " << i;
        }
    }
}

TEST(UserResultRules, TimesAndLevels) {
    struct Case {
        std::uint32_t seconds;
        const char* shown;
    };
    // Minutes do not roll over into hours: 3725 is 62 x 60 + 5, shown as 62:05, and 6000 seconds
    // need three digits for the minutes.
    for (const Case& c :
         {Case{0, "00:00"}, Case{59, "00:59"}, Case{60, "01:00"}, Case{3725, "62:05"}, Case{6000, "100:00"}})
        EXPECT_EQ(TFrmUserRes::FormatTime(c.seconds), c.shown);
    // The top bit is looked at first: with both upper bits set the text is 107, not 108. 109 is
    // also what a result with none of these bits gets, as Anna's first one shows.
    EXPECT_EQ(DifficultyTextId(0xC0000041), 107u);
    EXPECT_EQ(DifficultyTextId(0x40000041), 108u);
    EXPECT_EQ(DifficultyTextId(0x20000041), 109u);
    // The argument is the row of the type box, so the order of its entries and this mapping must
    // change together. Rows 0 and 1 share the low bit 1, words; rows 2 and 3 share the bit 2,
    // sentences.
    EXPECT_EQ(TFrmUserRes::ResultFlags(0), 0x41u);
    EXPECT_EQ(TFrmUserRes::ResultFlags(1), 0x81u);
    EXPECT_EQ(TFrmUserRes::ResultFlags(2), 0x42u);
    EXPECT_EQ(TFrmUserRes::ResultFlags(3), 0x82u);
}

TEST(UserResultsDialog, ShowsTheRowsOfTheChosenTypeAndRefillsOnlyOnAnother) {
    App app(ResultsTree());
    auto& d = app.Open<TFrmUserRes>();
    ASSERT_EQ(d.m_pCmbType->count(), 4);
    EXPECT_EQ(d.m_pCmbType->itemText(0), "Words - Choose");
    EXPECT_EQ(d.m_pCmbType->itemText(3), "Sentences - Type");
    EXPECT_EQ(d.m_pLsvRes->headerItem()->text(0), "Theme");
    EXPECT_EQ(d.m_pLsvRes->headerItem()->text(1), "Place");
    EXPECT_EQ(d.m_pLsvRes->header()->sectionSize(3), 84);
    d.Fill(0);
    EXPECT_EQ(Column(d.m_pLsvRes, 0), (Strings{"Theme 1", "Theme 2"}));
    EXPECT_EQ(Column(d.m_pLsvRes, 1), (Strings{"2", "1"}));
    EXPECT_EQ(Column(d.m_pLsvRes, 3), (Strings{"75%", "0%"}));
    EXPECT_EQ(Column(d.m_pLsvRes, 4), (Strings{"62:05", "00:59"}));
    EXPECT_EQ(Column(d.m_pLsvRes, 5), (Strings{"Hard", "Medium"}));
    EXPECT_EQ(d.m_pLsvRes->topLevelItem(0)->textAlignment(4) & Qt::AlignHCenter, Qt::AlignHCenter);
    // The count is read after the explicit fill, so the steps below measure just what the type box
    // causes.
    const int fills = d.GetFillCount();

    d.m_pCmbType->setCurrentIndex(0);
    EXPECT_EQ(d.GetFillCount(), fills) << "the same row fills nothing";
    // Row 2 stands for 0x42. Anna's one sentence result has 0x82, so both themes are listed
    // without a result, and the cells show a question mark where the row data holds zeros.
    d.m_pCmbType->setCurrentIndex(2);
    EXPECT_EQ(d.GetFillCount(), fills + 1);
    EXPECT_EQ(Column(d.m_pLsvRes, 0), (Strings{"Theme 1", "Theme 1000"}));
    EXPECT_EQ(Column(d.m_pLsvRes, 2), (Strings{"?", "?"}));
    EXPECT_EQ(Column(d.m_pLsvRes, 5), (Strings{"?", "?"}));
    Click(d.m_pBtnExOk);
    EXPECT_EQ(d.result(), 1);
}

TEST(UserResultsDialog, LaysItselfOutFromTheTextHeight) {
    App app;
    auto& d = app.Open<TFrmUserRes>();
    const int h = QFontMetrics(d.font()).height();
    const auto g = [](const QWidget* w) { return w->geometry(); };
    EXPECT_EQ(d.width(), 545);
    EXPECT_EQ(d.m_pSttType->width(), d.m_pLsvRes->width());
    EXPECT_EQ(d.m_pCmbType->width(), d.m_pLsvRes->width());
    // With no 1 added, the box starts on the last pixel row of the heading above it, so the two
    // overlap by one row. The list and its heading below do the same.
    EXPECT_EQ(d.m_pCmbType->y(), g(d.m_pSttType).bottom());
    EXPECT_EQ(d.m_pSttRes->y(), g(d.m_pCmbType).bottom() + 1 + 16);
    EXPECT_EQ(d.m_pLsvRes->y(), g(d.m_pSttRes).bottom());
    EXPECT_EQ(g(d.m_pShpFrame).bottom(), g(d.m_pLsvRes).bottom() + 16);
    EXPECT_EQ(d.m_pBtnExOk->y(), g(d.m_pShpFrame).bottom() + 1 + 8);
    EXPECT_EQ(d.m_pBtnExOk->height(), h + 8);
    // The left margin is x and the right one is width - 1 - right. They are equal exactly when x +
    // right is width - 1.
    EXPECT_EQ(d.m_pBtnExOk->x() + g(d.m_pBtnExOk).right(), d.width() - 1) << "centred";
    EXPECT_EQ(d.height(), g(d.m_pBtnExOk).bottom() + 1 + 8);
}

TEST(UserResultsDialog, WithoutALearnedLanguageTheListStaysEmpty) {
    App app(ResultsTree());
    // The language is taken away before the dialog opens, so both the opening and the fill have to
    // cope with an index of -1 and end with no rows.
    app.Lngs().SetCurrent(-1);
    auto& d = app.Open<TFrmUserRes>();
    d.Fill(0);
    EXPECT_EQ(d.m_pLsvRes->topLevelItemCount(), 0);
}

// The users dialog opens it for the selected user and keeps it, with the
// result type chosen, while it lives.
TEST(UserResultsDialog, TheUsersDialogOpensItForTheSelectedUserAndKeepsIt) {
    App app(ResultsTree());
    auto& users = app.Open<TFrmUsers>();
    QListWidget* list = users.m_pLsbUsers;
    // Qt delivers an item view's mouse events to its viewport, and visualItemRect is in the
    // viewport's coordinates, so the click goes there. Item 1 is Bea.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    TFrmUserRes* first = nullptr;
    themedlg::OnNext<TFrmUserRes>([&first](TFrmUserRes& d) {
        first = &d;
        EXPECT_EQ(d.GetUser(), 1);
        EXPECT_EQ(Column(d.m_pLsvRes, 1), (Strings{"1", "?"}));
        // This choice is made for the second showing, which must come up with it for another user.
        d.m_pCmbType->setCurrentIndex(2);
        Click(d.m_pBtnExOk);
    });
    Click(users.m_pBtnExRes);
    // The pointer is set inside the callback. If the dialog did not open, the test must stop here,
    // since the pointer is compared and followed further down.
    ASSERT_NE(first, nullptr);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    themedlg::OnNext<TFrmUserRes>([first](TFrmUserRes& d) {
        EXPECT_EQ(&d, first) << "kept";
        EXPECT_EQ(d.GetUser(), 2);
        EXPECT_EQ(d.m_pCmbType->currentIndex(), 2) << "the type chosen stays";
        // The kept type, row 2, decides the themes for Carl too: he has no results, yet the
        // sentence themes are listed. The word themes here would mean that the list was filled for
        // another type than the box shows.
        EXPECT_EQ(Column(d.m_pLsvRes, 0), (Strings{"Theme 1", "Theme 1000"}));
        QTest::keyClick(&d, Qt::Key_F1);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Click(users.m_pBtnExRes);
    EXPECT_EQ(app.Host().helpContexts, (std::vector<int>{1011}));
    // Reading through the pointer is possible because the users dialog still lives and keeps this
    // one hidden; Escape closed it without destroying it.
    EXPECT_FALSE(first->isVisible());
}

TEST(UserResultsDialog, Pictures) {
    if (qgetenv("LEXORIN_SHOTS").isEmpty()) GTEST_SKIP() << "LEXORIN_SHOTS is not set";
    App app(ResultsTree());
    auto& d = app.Open<TFrmUserRes>();
    // The list is filled for Anna, whose rows have results, so that the picture shows more than
    // question marks.
    d.Fill(0);
    themedlg::Shot(&d, "userres_dialog");
}

}  // namespace
