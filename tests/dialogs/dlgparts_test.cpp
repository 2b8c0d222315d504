// The shared dialog parts: lists as high as whole rows of their own kind, and
// the row of buttons under a dialog's panel.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include "controls/ButtonEx.h"
#include "dialogs/DlgParts.h"

namespace {

TEST(DialogParts, ListsShowWholeRows) {
    QDialog dialog;
    std::vector<QListWidget*> lists;
    for (const bool checkable : {false, true}) {
        auto* list = new QListWidget(&dialog);
        for (int i = 0; i < 20; ++i) {
            auto* row = new QListWidgetItem(QStringLiteral("Row %1").arg(i), list);
            if (checkable) row->setCheckState(Qt::Checked);
        }
        list->setCurrentRow(3);
        // The list already has its rows and a current row, so the height must be worked out
        // without leaving a trace in either. The count of 20 and the row 3 checked below would
        // show a leftover.
        list->setGeometry(0, checkable ? 200 : 0, 200, dlgparts::ListHeightForRows(list, 7, checkable));
        lists.push_back(list);
    }
    auto* report = new QTreeWidget(&dialog);
    dlgparts::SetUpReportList(report, {{"Theme", 110, false}, {"Place", 53, true}});
    report->setGeometry(0, 400, 180, dlgparts::ReportListHeightForRows(report, 5));
    // These rows come after the height was set, so that height had to be found while the report
    // was still empty.
    for (int i = 0; i < 12; ++i) new QTreeWidgetItem(report, {QStringLiteral("Theme %1").arg(i), "1"});
    dialog.resize(400, 700);
    dialog.show();
    // Viewport sizes settle when the dialog is laid out on show, so they are read after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (QListWidget* list : lists) {
        EXPECT_EQ(list->count(), 20) << "the probe is gone";
        EXPECT_EQ(list->currentRow(), 3);
        EXPECT_EQ(list->viewport()->height(), 7 * list->sizeHintForRow(0));
    }
    EXPECT_EQ(report->viewport()->height(), 5 * report->sizeHintForRow(0));
}

TEST(DialogParts, TheButtonRowSpansTheClientAreaOrIsCentred) {
    QDialog dialog;
    const int h = QFontMetrics(dialog.font()).height();
    struct Case {
        int buttons;
        std::vector<int> lefts;
    };
    // A button is 113 wide in a row of 493: a single or middle one sits at (493 - 113) / 2 = 190,
    // the outer ones at 8 and 493 - 8 - 113 = 372.
    for (const Case& c : {Case{1, {190}}, Case{2, {8, 372}}, Case{3, {8, 190, 372}}}) {
        std::vector<TButtonEx*> row;
        for (int i = 0; i < c.buttons; ++i) row.push_back(new TButtonEx(&dialog));
        dlgparts::LayOutButtonRow(&dialog, 493, 100, row);
        std::vector<int> lefts;
        for (TButtonEx* b : row) {
            lefts.push_back(b->x());
            EXPECT_EQ(b->geometry(), QRect(b->x(), 100, 113, h + 8));
        }
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(dialog.size(), QSize(493, 100 + h + 8 + 8));
        // The same dialog serves the next case, and deleting a child widget also takes it off its
        // parent.
        for (TButtonEx* b : row) delete b;
    }
}

}  // namespace
