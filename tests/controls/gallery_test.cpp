// Draws every face of the four controls, on a dialog's background, into the
// build tree (gallery/): one sheet per control with a caption under each
// face, and each face on its own. The sheets are for looking at; the test
// checks only that the states that should differ do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/ImgButton.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgList.h"
#include "controls/ImgRadioButton.h"
#include "platform/Color.h"

namespace {

// Red sits in the low byte and blue in the high one, so 0xC8B8B9 is red B9, green B8, blue C8, the
// reverse of the order qRgb uses.
constexpr std::uint32_t kFormColor = 0xC8B8B9;
constexpr std::uint32_t kControlColor = 0xB4A09F;

struct Face {
    QString name;
    QImage image;
};

// Gives each test a fresh window and photographs the controls made inside it. Take produces one
// Face, a test collects Faces into rows, and Write lays the rows out as a sheet. The raw pointers
// are children of host, so destroying host frees them.
class Gallery : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(400, 120);
        QPalette pal = host->palette();
        pal.setColor(QPalette::Window, lexorin::ColorFromRef(kFormColor));
        host->setPalette(pal);
        host->setAutoFillBackground(true);
        // Receives the focus whenever a face is to be drawn unfocused. It lies well away from (10,
        // 10), where the controls under test are placed, so it stays out of their pictures.
        elsewhere = new TButtonEx(host.get());
        elsewhere->setGeometry(300, 90, 60, 21);
        faces = new TImgList(16, 16, host.get());
        lexorin::AddFaceBitmaps(*faces);
        host->show();
        host->activateWindow();
        // The focused faces need an active window: a child of an inactive one does not get the
        // keyboard focus from setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        ASSERT_TRUE(QDir().mkpath(LEXORIN_GALLERY_DIR));
    }

    // Sends the event straight to the widget, so the look does not depend on where the real
    // pointer is. sendEvent delivers at once and takes no ownership, so the events can live on the
    // stack.
    static void Hover(QWidget* w, bool in) {
        if (in) {
            QEnterEvent e(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
            QApplication::sendEvent(w, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(w, &e);
        }
    }

    // The control as it stands on the form, with a margin of the form round it.
    QImage Shot(QWidget* w) {
        QApplication::processEvents();
        // Grabs from host and not from w, so that the form's colour fills the margin and whatever
        // the control leaves unpainted. A control of 113 x 25 at (10, 10) gives a picture of 121 x
        // 33 that starts at (6, 6).
        return host->grab(w->geometry().adjusted(-4, -4, 4, 4)).toImage();
    }

    // Sets a state, takes the picture, then puts the control back.
    Face Take(QWidget* w, const QString& name, bool enabled, bool focused, bool hot, bool pressed,
              const std::function<void()>& extra = {}) {
        w->setEnabled(enabled);
        if (focused)
            w->setFocus();
        else
            elsewhere->setFocus();
        Hover(w, hot);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setDown(pressed);
        // Has to follow the focus change, because focusing a radio button checks it: "focused
        // unchecked" clears that check here.
        if (extra) extra();
        Face f{name, Shot(w)};
        // The focus and the check mark are not put back. The next Take sets the focus itself, and
        // ToggleRow passes a check state with each face.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setDown(false);
        Hover(w, false);
        w->setEnabled(true);
        return f;
    }

    // One sheet: rows of faces, each with its caption below.
    static void Write(const QString& control, const std::vector<std::vector<Face>>& rows,
                      const std::vector<QString>& rowNames) {
        const QFont font("DejaVu Sans", 8);
        const QFontMetrics fm(font);
        const int label = 120;
        int cellW = 0, cellH = 0;
        for (const auto& row : rows)
            for (const auto& f : row) {
                // All cells share one size, so columns line up across the rows. Six pixels stay
                // free on either side of the picture or caption, whichever is wider: a picture 121
                // wide needs a cell of 133.
                cellW = std::max({cellW, f.image.width() + 12, fm.horizontalAdvance(f.name) + 12});
                cellH = std::max(cellH, f.image.height() + fm.height() + 14);
            }
        std::size_t columns = 0;
        for (const auto& row : rows) columns = std::max(columns, row.size());
        // Rows may differ in length; the longest sets the width. The extra 8 pixels are 4 above
        // the first row and 4 below the last.
        QImage sheet(label + cellW * static_cast<int>(columns), cellH * static_cast<int>(rows.size()) + 8,
                     QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setFont(font);
        p.setPen(Qt::black);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int y = 4 + static_cast<int>(r) * cellH;
            // rowNames is indexed by row, so it needs at least as many entries as rows.
            p.drawText(QRect(6, y, label - 10, cellH), Qt::AlignVCenter | Qt::TextWordWrap, rowNames[r]);
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const Face& f = rows[r][c];
                const int x = label + static_cast<int>(c) * cellW;
                p.drawImage(x + 6, y + 4, f.image);
                p.drawText(QRect(x, y + 6 + f.image.height(), cellW, fm.height() + 4), Qt::AlignHCenter,
                           f.name);
                QString file = control + "_" + rowNames[r] + "_" + f.name;
                // Turns each run of other characters into one underscore: "TButtonEx_disabled
                // colour AAAAAA_normal" is saved as tbuttonex_disabled_colour_aaaaaa_normal.png.
                // The sheet's own file keeps the control name's case.
                file.replace(QRegularExpression("[^A-Za-z0-9_]+"), "_");
                f.image.save(QStringLiteral(LEXORIN_GALLERY_DIR "/%1.png").arg(file.toLower()));
            }
        }
        // Finishes the painting before the image is written to disk.
        p.end();
        ASSERT_TRUE(sheet.save(QStringLiteral(LEXORIN_GALLERY_DIR "/%1.png").arg(control)));
    }

    // The faces of a check box or radio button in one alignment or look.
    std::vector<Face> ToggleRow(TImgToggle* t) {
        // ToggleSheet compares these faces by position, so a new face belongs at the end; anywhere
        // else it shifts the indexes used there.
        std::vector<Face> row;
        auto state = [t](bool checked) { return [t, checked] { t->SetChecked(checked); }; };
        row.push_back(Take(t, "unchecked", true, false, false, false, state(false)));
        row.push_back(Take(t, "checked", true, false, false, false, state(true)));
        row.push_back(Take(t, "disabled unchecked", false, false, false, false, state(false)));
        row.push_back(Take(t, "disabled checked", false, false, false, false, state(true)));
        row.push_back(Take(t, "focused unchecked", true, true, false, false, state(false)));
        row.push_back(Take(t, "focused checked", true, true, false, false, state(true)));
        // Taken checked, so that it can be compared with the "checked" face at index 1.
        row.push_back(Take(t, "hot", true, false, true, false, state(true)));
        return row;
    }

    template <class T>
    void ToggleSheet(const QString& control, int firstIndex, const QString& caption) {
        std::vector<std::vector<Face>> rows;
        // firstIndex is the first of four consecutive faces: with 4, checked is 4, unchecked 5,
        // disabled checked 6 and disabled unchecked 7. AutoResize comes after the images and the
        // caption because it fits the control to them.
        auto make = [&](bool withImages, TImgToggle::TAlignment alignment) {
            auto* t = new T(host.get());
            t->SetColor(kControlColor);
            if (withImages) t->SetImages(faces);
            t->SetIndexOn(firstIndex);
            t->SetIndexOff(firstIndex + 1);
            t->SetIndexDisOn(firstIndex + 2);
            t->SetIndexDisOff(firstIndex + 3);
            t->SetAlignment(alignment);
            t->setText(caption);
            t->move(10, 10);
            t->AutoResize();
            t->show();
            return t;
        };
        const std::vector<QString> names = {"left aligned", "right aligned", "without image list"};
        auto* left = make(true, TImgToggle::taLeftJustify);
        rows.push_back(ToggleRow(left));
        // Removed before the next control is made at the same spot, where both would land in one
        // picture. Two radio buttons under one parent would also form a group. The row keeps its
        // own images.
        delete left;
        auto* right = make(true, TImgToggle::taRightJustify);
        rows.push_back(ToggleRow(right));
        delete right;
        auto* plain = make(false, TImgToggle::taLeftJustify);
        rows.push_back(ToggleRow(plain));
        delete plain;
        Write(control, rows, names);

        for (const auto& row : rows) {
            EXPECT_NE(row[0].image, row[1].image);  // unchecked, checked
            EXPECT_NE(row[0].image, row[2].image);  // enabled, disabled
            EXPECT_NE(row[2].image, row[3].image);
            EXPECT_NE(row[1].image, row[5].image);  // focus shows
            EXPECT_EQ(row[1].image, row[6].image);  // the mouse alone changes nothing
        }
    }

    std::unique_ptr<QWidget> host;
    TButtonEx* elsewhere = nullptr;
    TImgList* faces = nullptr;
};

}  // namespace

// Check boxes use faces 4 to 7 of the shared list, radio buttons 0 to 3.
TEST_F(Gallery, ImgCheckBox) {
    ToggleSheet<TImgCheckBox>("TImgCheckBox", 4, "Timed test");
}

TEST_F(Gallery, ImgRadioButton) {
    ToggleSheet<TImgRadioButton>("TImgRadioButton", 0, "Per item");
}

TEST_F(Gallery, ButtonEx) {
    std::vector<std::vector<Face>> rows;
    // Both values have three equal bytes, so the byte order does not matter. Their order must
    // match the row names passed to Write.
    for (std::uint32_t disabled : {0xAAAAAAu, 0xC9C9C9u}) {
        auto* b = new TButtonEx(host.get());
        b->SetDialogColors(disabled);
        b->setText("Continue");
        b->setGeometry(10, 10, 113, 25);
        b->show();
        std::vector<Face> row;
        row.push_back(Take(b, "normal", true, false, false, false));
        row.push_back(Take(b, "hot", true, false, true, false));
        row.push_back(Take(b, "focused", true, true, false, false));
        // Focus and mouse are on the button too, as they would be during a real click.
        row.push_back(Take(b, "pressed", true, true, true, true));
        row.push_back(Take(b, "disabled", false, false, false, false));
        EXPECT_NE(row[0].image, row[1].image);
        // Mouse and focus give this button the same look.
        EXPECT_EQ(row[1].image, row[2].image);
        EXPECT_NE(row[2].image, row[3].image);
        EXPECT_NE(row[0].image, row[4].image);
        rows.push_back(row);
        delete b;
    }
    Write("TButtonEx", rows, {"disabled colour AAAAAA", "disabled colour C9C9C9"});
}

TEST_F(Gallery, ImgButton) {
    std::vector<std::vector<Face>> rows;
    std::vector<QString> names;
    const QPixmap mask(":/round_mask.png");
    for (const char* name : {"play", "replay", "record", "stop", "delete"}) {
        auto* b = new TImgButton(host.get());
        b->move(10, 10);
        const QPixmap over(QString(":/%1_over.png").arg(name));
        b->SetBmpMask(mask);
        // The main bitmap sizes the button, which is why the loop sets a position and no size.
        b->SetBmpMain(QPixmap(QString(":/%1_main.png").arg(name)));
        b->SetBmpRollover(over);
        b->SetBmpClick(over);
        b->SetBmpDisable(QPixmap(QString(":/%1_disabled.png").arg(name)));
        b->show();
        std::vector<Face> row;
        row.push_back(Take(b, "normal", true, false, false, false));
        row.push_back(Take(b, "hot", true, false, true, false));
        row.push_back(Take(b, "focused", true, true, false, false));
        row.push_back(Take(b, "pressed", true, false, false, true));
        // Kept for the sheet; no comparison below reads it.
        row.push_back(Take(b, "disabled", false, false, false, false));
        EXPECT_NE(row[0].image, row[1].image);
        EXPECT_EQ(row[0].image, row[2].image);  // no focus mark
        EXPECT_EQ(row[1].image, row[3].image);  // pressed shows the rollover bitmap
        rows.push_back(row);
        names.push_back(name);
        delete b;
    }
    Write("TImgButton", rows, names);
}
