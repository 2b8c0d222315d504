/*
 * Checks the image check box and radio button, and the image list behind their faces, by driving
 * real widgets and comparing their reported state and geometry with the pixels they draw. The
 * fixture builds a form with the eight faces and a spare button for the focus; a test adds
 * controls through CheckBox or Radio and then calls Show, which the focus and drawing checks rely
 * on. Check box handlers run inside the setter, whereas radio button handlers arrive as posted
 * messages, so radio tests run the event loop before they read a log or counter. Everything on the
 * form belongs to its top window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgList.h"
#include "controls/ImgRadioButton.h"
#include "platform/Messages.h"

namespace {

constexpr std::uint32_t kBack = 0xB4A09F;  // a dialog's control colour
// The same colour as it appears in a grabbed image. SetColor takes blue in the high byte and qRgb
// takes red first, so 0xB4A09F becomes red 9F, green A0, blue B4.
const QRgb kBackRgb = qRgb(0x9F, 0xA0, 0xB4);

using Pixels = std::set<std::pair<int, int>>;

// Collects the positions of exact matches, leaving alpha out of the comparison. Positions count
// from the corner of the image passed in, so for a copied part they are relative to that part. Two
// sets are equal only if the same pixels match, which is stricter than comparing counts.
Pixels PixelsOf(const QImage& img, QRgb colour) {
    Pixels found;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) found.insert({x, y});
    return found;
}

// The focus rectangle is drawn by inverting what lies beneath it. On the control colour 9F A0 B4
// its dots come out as 60 5F 4B.
QRgb Inverted(QRgb c) {
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

// Every posted message the watched widgets receive, by receiver.
class PostedCounter : public QObject {
public:
    void Watch(QObject* o) { o->installEventFilter(this); }
    // Each comparison adds 0 or 1, so a receiver listed twice counts twice.
    int CountFor(QObject* o) const {
        int n = 0;
        for (QObject* r : receivers) n += r == o;
        return n;
    }
    // One entry for each message, in order of arrival, with repeats kept.
    std::vector<QObject*> receivers;

protected:
    // Notes a message when it is delivered, not when it is posted, so the event loop must run
    // before the list is read. Returning false lets the message go on to the widget, whose handler
    // still runs.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (lexorin::AsPostedMessage(e)) receivers.push_back(watched);
        return false;
    }
};

// A form with the shared faces: radio buttons at 0-3, check boxes at 4-7.
class ImgToggleForm : public ::testing::Test {
protected:
    // Leaves the window hidden, so that a test can build its controls and set their states before
    // calling Show.
    void SetUp() override {
        top = std::make_unique<QWidget>();
        top->resize(360, 240);
        faces = new TImgList(16, 16, top.get());
        ASSERT_EQ(lexorin::AddFaceBitmaps(*faces), 8);
        other = new TButtonEx(top.get());
        other->setGeometry(250, 200, 97, 21);
    }

    // Waits for activation and not just for exposure, because the focus tests need a window that
    // can hold the keyboard focus.
    void Show() {
        top->show();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top.get()));
    }

    // Without a parent argument the box goes on the form itself. AutoResize comes last because the
    // fitted size depends on the images and the caption.
    TImgCheckBox* CheckBox(const QString& caption, QWidget* parent = nullptr) {
        auto* b = new TImgCheckBox(parent ? parent : top.get());
        b->SetColor(kBack);
        b->SetImages(faces);
        b->SetIndexOn(4);
        b->SetIndexOff(5);
        b->SetIndexDisOn(6);
        b->SetIndexDisOff(7);
        b->setText(caption);
        b->AutoResize();
        return b;
    }

    // Sets no indexes, unlike CheckBox, so the button keeps those it was constructed with.
    TImgRadioButton* Radio(const QString& caption, QWidget* parent = nullptr) {
        auto* b = new TImgRadioButton(parent ? parent : top.get());
        b->SetColor(kBack);
        b->SetImages(faces);
        b->setText(caption);
        b->AutoResize();
        return b;
    }

    // The face in the image at the given offset, compared with a face of the list.
    bool ShowsFace(const QImage& img, QPoint at, int index) const {
        // A transparent pixel of the face must show the control colour and any other pixel must
        // show the face's own colour. This catches both a wrong face and a cut-away part that was
        // painted over.
        const QImage face = faces->Get(index).toImage();
        const QImage part = img.copy(QRect(at, face.size()));
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QRgb f = face.pixel(x, y);
                if (qAlpha(f) == 0) {
                    if ((part.pixel(x, y) & 0xFFFFFF) != (kBackRgb & 0xFFFFFF)) return false;
                } else if ((part.pixel(x, y) & 0xFFFFFF) != (f & 0xFFFFFF)) {
                    return false;
                }
            }
        return true;
    }

    std::unique_ptr<QWidget> top;
    TImgList* faces = nullptr;
    TButtonEx* other = nullptr;
};

}  // namespace

// ---- faces and image list ----

TEST(ImgList, FacesAreSixteenSquareWithTheirBlueCutAway) {
    // A list made without a size also cuts 16 x 16 images, as the size check below shows.
    TImgList list;
    ASSERT_EQ(lexorin::AddFaceBitmaps(list), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Converted so that alpha can be read whatever format the pixmap hands back.
        const QImage img = list.Get(i).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(16, 16));
        // Corners lie outside the disc and the rounded square; the middle is face.
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(img.pixel(8, 8)), 255);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (qAlpha(img.pixel(x, y))) {
                    // In an image pixel the low byte is blue, so 0x0000FF is the pure blue that is
                    // cut away. Any left visible would mean that the masking missed a pixel.
                    EXPECT_NE(img.pixel(x, y) & 0xFFFFFF, 0x0000FFu);
                }
    }
    // Checked and unchecked, enabled and disabled: eight different faces.
    std::set<std::vector<QRgb>> distinct;
    for (int i = 0; i < 8; ++i) {
        const QImage img = list.Get(i).toImage().convertToFormat(QImage::Format_ARGB32);
        // ARGB32 uses four bytes a pixel, so the rows follow each other without padding and 16 x
        // 16 pixels are 256 consecutive values. The set drops equal images, so two identical faces
        // would bring its size below 8.
        distinct.insert(std::vector<QRgb>(reinterpret_cast<const QRgb*>(img.constBits()),
                                          reinterpret_cast<const QRgb*>(img.constBits()) + 256));
    }
    EXPECT_EQ(distinct.size(), 8u);
    // An index past the end or below zero gives a null pixmap. The bitmap numbers 134 and 143 give
    // none either; eight numbers lie between them, as many as there are faces.
    EXPECT_TRUE(list.Get(8).isNull());
    EXPECT_TRUE(list.Get(-1).isNull());
    EXPECT_TRUE(lexorin::FaceBitmap(134).isNull());
    EXPECT_TRUE(lexorin::FaceBitmap(143).isNull());
}

TEST(ImgList, StripIsCutIntoImagesOfTheListsSize) {
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(qRgb(0, 0, 255));
    // Column 20 falls in the second image, at 20 - 16 = 4, which is where the check below looks
    // for it.
    strip.setPixel(20, 3, qRgb(10, 20, 30));
    TImgList list;
    // The mask colour has blue in its high byte, so 0xFF0000 matches the strip's qRgb(0, 0, 255).
    // The result is the index of the first image added, here 0, while the 48 pixel strip adds
    // three.
    EXPECT_EQ(list.AddMasked(strip, 0xFF0000), 0);
    ASSERT_EQ(list.Count(), 3);
    const QImage second = list.Get(1).toImage().convertToFormat(QImage::Format_ARGB32);
    // qRgb is fully opaque, so this checks the alpha of the kept pixel as well as its colour.
    EXPECT_EQ(second.pixel(4, 3), qRgb(10, 20, 30));
    EXPECT_EQ(qAlpha(second.pixel(5, 3)), 0);
    // A null image is refused with -1 and leaves the list as it was.
    EXPECT_EQ(list.AddMasked(QImage(), 0xFF0000), -1);
    EXPECT_EQ(list.Count(), 3);
}

// ---- check box ----

TEST_F(ImgToggleForm, CheckBoxEventsRunInsideTheSetterAndOnlyOnChange) {
    auto* box = CheckBox("Words");
    Show();
    std::vector<std::string> log;
    // True only while SetChecked is running, so a log entry tells whether its handler ran within
    // the call or later.
    bool inside = false;
    QObject::connect(box, &TImgToggle::OnCheck, [&](QObject* sender) {
        EXPECT_EQ(sender, box);
        log.push_back(std::string("check") + (inside ? " inside" : " after") +
                      (box->isChecked() ? " checked" : " unchecked"));
    });
    QObject::connect(box, &TImgToggle::OnUnCheck, [&](QObject* sender) {
        EXPECT_EQ(sender, box);
        log.push_back(std::string("uncheck") + (inside ? " inside" : " after") +
                      (box->isChecked() ? " checked" : " unchecked"));
    });

    struct Step {
        const char* what;
        bool value;
        std::vector<std::string> expected;
    };
    // Each step starts from the state the one before left, so the order matters: "true again" is a
    // repeat only because "true" came first.
    const Step steps[] = {
        {"false while unchecked", false, {}},
        {"true", true, {"check inside checked"}},
        {"true again", true, {}},
        {"false", false, {"uncheck inside unchecked"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        log.clear();
        inside = true;
        box->SetChecked(s.value);
        inside = false;
        // Gives a late handler the chance to run. It would be logged as "after", or as an extra
        // entry, and fail the comparison.
        QCoreApplication::processEvents();
        EXPECT_EQ(log, s.expected);
    }

    // Clicks and the space bar toggle, each firing once.
    log.clear();
    // The steps ended unchecked, so this click checks the box and the next clears it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(box->isChecked());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    // The word "after" says only that no SetChecked call of this test was running; these changes
    // come from input.
    EXPECT_EQ(log, (std::vector<std::string>{"check after checked", "uncheck after unchecked",
                                             "check after checked"}));
    EXPECT_TRUE(box->GetTabStop());
}

TEST_F(ImgToggleForm, FaceFollowsEnabledAndChecked) {
    auto* box = CheckBox("Sentences");
    Show();
    struct Case {
        bool enabled, checked;
        int index;
    };
    // The four cases cover both states of both flags. SetChecked works on a disabled box too,
    // which the last two cases rely on.
    for (const Case& c :
         {Case{true, true, 4}, Case{true, false, 5}, Case{false, true, 6}, Case{false, false, 7}}) {
        SCOPED_TRACE(c.index);
        box->setEnabled(c.enabled);
        box->SetChecked(c.checked);
        EXPECT_EQ(box->FaceIndex(), c.index);
        // The index alone could be right while the drawing is stale, so the pixels are checked as
        // well.
        EXPECT_TRUE(ShowsFace(box->grab().toImage(), box->FaceRect().topLeft(), c.index));
    }
    // An index outside the list draws no face at all.
    box->setEnabled(true);
    // The list holds indexes 0 to 7, so 40 names no image. All 16 x 16 = 256 pixels of the face
    // area must then be the control colour.
    box->SetIndexOff(40);
    box->SetChecked(false);
    const QImage blank = box->grab().toImage().copy(box->FaceRect());
    EXPECT_EQ(PixelsOf(blank, kBackRgb).size(), 256u);
}

TEST_F(ImgToggleForm, DisabledCaptionIsGreyOverAWhiteCopyOnePixelDownRight) {
    auto* box = CheckBox(QString());
    QFont f("DejaVu Sans", 11);
    f.setStyleStrategy(QFont::NoAntialias);  // exact pen colours, pixel for pixel
    box->setFont(f);
    box->setText("Hear and type");
    box->AutoResize();
    Show();

    box->setEnabled(false);
    const QImage img = box->grab().toImage();
    // One pixel larger than the caption each way, to take in the white copy that is shifted right
    // and down.
    const QRect caption(box->CaptionPos(), box->CaptionExtent() + QSize(1, 1));
    const QImage text = img.copy(caption);
    const Pixels grey = PixelsOf(text, qRgb(0x60, 0x60, 0x60));
    const Pixels white = PixelsOf(text, qRgb(255, 255, 255));
    // Keeps the loops below from passing merely because nothing was drawn.
    ASSERT_GT(grey.size(), 40u);
    ASSERT_GT(white.size(), 10u);
    // Each grey pixel has the white copy (or grey again) one pixel down and
    // right, and each white pixel is the shifted copy of a grey one.
    for (auto [x, y] : grey)
        EXPECT_TRUE(white.count({x + 1, y + 1}) || grey.count({x + 1, y + 1})) << x << "," << y;
    // The reverse does not hold for white alone: grey lies on top and hides part of the white
    // copy, so a grey pixel's neighbour may be grey.
    for (auto [x, y] : white) EXPECT_TRUE(grey.count({x - 1, y - 1})) << x << "," << y;
    EXPECT_TRUE(PixelsOf(text, qRgb(0, 0, 0)).empty());

    // Enabled, the caption is one copy in the text colour.
    box->setEnabled(true);
    const QImage on = box->grab().toImage().copy(caption);
    // The same glyphs in another colour, so the counts agree. They would differ if the white copy
    // had covered any of the grey one.
    EXPECT_EQ(PixelsOf(on, qRgb(0, 0, 0)).size(), grey.size());
    EXPECT_TRUE(PixelsOf(on, qRgb(255, 255, 255)).empty());
}

TEST_F(ImgToggleForm, AutoSizeFitsImageAndCaptionNeverBelowTheImage) {
    auto* box = CheckBox("x");
    Show();
    struct Case {
        int pixelSize;
        const char* caption;
    };
    // The small font and the empty caption test the lower limit on the height, the large font the
    // case where the text decides it.
    for (const Case& c : {Case{6, ""}, Case{6, "Tiny font"}, Case{12, "Timed test"}, Case{28, "Large"}}) {
        SCOPED_TRACE(c.caption);
        QFont f("DejaVu Sans");
        f.setPixelSize(c.pixelSize);
        box->setFont(f);
        box->setText(c.caption);
        // Nothing resizes it but the next drawing.
        QApplication::processEvents();
        // Runs the event loop once more, for events that the first round may have posted.
        QTest::qWait(1);
        const QFontMetrics fm(f);
        const int tw = fm.horizontalAdvance(QString::fromLatin1(c.caption));
        const int th = fm.height();
        // An empty caption gives a width of 16 + 0 + 6 = 22. A line height of 12 or less leaves
        // the height at 16, since 12 + 4 is no more than the image needs.
        EXPECT_EQ(box->size(), QSize(16 + tw + 6, std::max(th + 4, 16)));
        EXPECT_GE(box->height(), 16);
    }

    // Without AutoSize the control keeps its size until a form asks.
    box->SetAutoSize(false);
    box->resize(200, 40);
    box->setText("Other caption");
    QApplication::processEvents();
    EXPECT_EQ(box->size(), QSize(200, 40));
    // An explicit request fits the control even though AutoSize is off.
    box->AutoResize();
    EXPECT_EQ(box->size(), box->FittedSize());
}

TEST_F(ImgToggleForm, AlignmentPlacesImageCaptionAndFocusRectangle) {
    auto* box = CheckBox("Alphabetical");
    // Off, so that drawing does not undo the fixed size of 150 x 24 on which the expected
    // positions rest.
    box->SetAutoSize(false);
    box->resize(150, 24);
    Show();
    const QSize text = box->CaptionExtent();
    const int th = text.height();
    const int tw = text.width();
    struct Case {
        TImgToggle::TAlignment alignment;
        int imageX, captionX, focusLeft;
    };
    // On the left the image ends at 16, the caption starts 4 further on at 20, and the focus
    // rectangle starts 2 before it at 18. On the right the image starts at 150 - 16 = 134 and the
    // caption ends 4 before that, at 130. taCenter gives the same places as taLeftJustify.
    const Case cases[] = {
        {TImgToggle::taLeftJustify, 0, 20, 18},
        {TImgToggle::taCenter, 0, 20, 18},
        {TImgToggle::taRightJustify, 134, 130 - tw, 128 - tw},
    };
    box->setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        box->SetAlignment(c.alignment);
        EXPECT_EQ(box->FaceRect(), QRect(c.imageX, 4, 16, 16));
        // With a line height of 14 the caption would start at (24 - 14) / 2 = 5 and the focus
        // rectangle at (24 - 14 - 4) / 2 = 3. The image is at (24 - 16) / 2 = 4 whatever the font.
        EXPECT_EQ(box->CaptionPos(), QPoint(c.captionX, (24 - th) / 2));
        EXPECT_EQ(box->FocusRect(), QRect(c.focusLeft, (24 - th - 4) / 2, tw + 4, th + 3));
        const QImage img = box->grab().toImage();
        EXPECT_TRUE(ShowsFace(img, QPoint(c.imageX, 4), 5));
        // The focus rectangle frames the caption, on whichever side it is.
        const QRect r = box->FocusRect();
        // Dots fall where x + y is even. If the corner's sum is odd, as for (18, 3), the first dot
        // is one pixel to the right, at (19, 3).
        const QPoint dot = r.topLeft() + QPoint((r.left() + r.top()) % 2, 0);
        EXPECT_EQ(img.pixel(dot) & 0xFFFFFF, Inverted(kBackRgb) & 0xFFFFFF);
        EXPECT_LE(r.left(), c.captionX - 2);
        EXPECT_GE(r.right(), c.captionX + tw);
        if (c.alignment == TImgToggle::taRightJustify) {
            // right() is the last column inside the rectangle: 128 - tw + tw + 4 - 1 = 131, clear
            // of the image at 134.
            EXPECT_LT(r.right(), c.imageX);
        }
    }
}

TEST_F(ImgToggleForm, FocusRectangleShowsWhileFocusedAndOnlyThen) {
    auto* box = CheckBox("Test");
    auto* radio = Radio("Teach");
    radio->move(0, 40);
    Show();
    // The casts give both pointers one type, which the braced list needs.
    for (TImgToggle* t : {static_cast<TImgToggle*>(box), static_cast<TImgToggle*>(radio)}) {
        SCOPED_TRACE(t->text().toStdString());
        const QRect r = t->FocusRect();
        // The dotted outline: every other pixel of the rectangle's edge.
        Pixels dots;
        // Corners belong to two edges and are inserted twice; the set keeps them once.
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y : {r.top(), r.bottom()})
                if ((x + y) % 2 == 0) dots.insert({x, y});
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x : {r.left(), r.right()})
                if ((x + y) % 2 == 0) dots.insert({x, y});
        // Each call grabs the control afresh. That is one more drawing, so it also shows that
        // redrawing does not invert the dots away.
        auto inverted = [&] { return PixelsOf(t->grab().toImage(), Inverted(kBackRgb)); };

        // Makes the start independent of which widget got the focus when the window was activated.
        other->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(inverted().empty());
        EXPECT_FALSE(t->IsFocusDrawn());
        // The second round shows that the rectangle comes back after it has been removed once.
        for (int round = 0; round < 2; ++round) {
            t->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(inverted(), dots);
            EXPECT_TRUE(t->IsFocusDrawn());
            // Drawn again while focused, it is still there, not inverted away.
            t->repaint();
            EXPECT_EQ(inverted(), dots);
            other->setFocus();
            QApplication::processEvents();
            EXPECT_TRUE(inverted().empty());
            EXPECT_FALSE(t->IsFocusDrawn());
        }
    }
}

TEST_F(ImgToggleForm, WithoutImagesTheStylesIndicatorStandsIn) {
    // Made directly and not through CheckBox, so it has no image list.
    auto* plain = new TImgCheckBox(top.get());
    plain->SetColor(kBack);
    plain->setText("Plain");
    auto* box = CheckBox("Faces");
    box->move(0, 40);
    Show();
    const QStyle* s = plain->style();
    // The size is asked of the style in use, so the test does not depend on one look.
    EXPECT_EQ(plain->ImageSize(), QSize(s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, plain),
                                        s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, plain)));
    plain->AutoResize();
    EXPECT_EQ(plain->size(), plain->FittedSize());
    // Something is drawn where the box goes, and it changes with the state.
    const QImage off = plain->grab().toImage().copy(plain->FaceRect());
    plain->SetChecked(true);
    const QImage on = plain->grab().toImage().copy(plain->FaceRect());
    EXPECT_NE(off, on);
    // Fewer background pixels than the area has means that something was painted there.
    EXPECT_LT(PixelsOf(off, kBackRgb).size(), static_cast<std::size_t>(off.width() * off.height()));
    // A click still toggles it.
    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(plain->isChecked());

    // Destroying the list turns its users plain, and they go on drawing.
    delete faces;
    // Cleared because the fixture still holds the pointer. Qt has already taken the deleted list
    // off its parent, so the window does not delete it again.
    faces = nullptr;
    EXPECT_EQ(box->GetImages(), nullptr);
    // With the list gone, the box takes the same indicator size as the one that never had images.
    EXPECT_EQ(box->ImageSize(), plain->ImageSize());
    EXPECT_FALSE(box->grab().isNull());
}

TEST_F(ImgToggleForm, AmpersandIsDrawnAndGivesNoShortcut) {
    auto* box = CheckBox("Salt && &pepper");
    Show();
    // horizontalAdvance measures ampersands as ordinary characters, so equal widths mean that the
    // caption is not shortened for a mnemonic.
    EXPECT_EQ(box->CaptionExtent().width(), box->fontMetrics().horizontalAdvance("Salt && &pepper"));
    other->setFocus();
    // Sent to the other button, because a shortcut would work from anywhere in the window. Qt
    // would normally read "&p" in a button's text as Alt+P.
    QTest::keyClick(other, Qt::Key_P, Qt::AltModifier);
    QTest::qWait(300);  // a shortcut would click after a short delay
    EXPECT_FALSE(box->isChecked());
}

// ---- radio button ----

TEST_F(ImgToggleForm, RadioEventsAreDeferredUncheckFirstAndSeeFinalStates) {
    auto* a = Radio("Choose");
    auto* b = Radio("Type");
    b->move(0, 30);
    // Checked before any handler is connected, and the events are run before the log exists, so
    // nothing from the setup can end up in it.
    a->SetChecked(true);
    Show();
    QCoreApplication::processEvents();

    std::vector<std::string> log;
    // Records both buttons' states at the moment the handler runs. An uncheck handler that still
    // saw B off would show that it ran before the change was complete.
    auto record = [&](const char* what, TImgRadioButton* who) {
        log.push_back(std::string(what) + (who == a ? " A" : " B") + " with A " +
                      (a->isChecked() ? "on" : "off") + ", B " + (b->isChecked() ? "on" : "off"));
    };
    for (TImgRadioButton* r : {a, b}) {
        QObject::connect(r, &TImgToggle::OnCheck, [&, r] { record("check", r); });
        QObject::connect(r, &TImgToggle::OnUnCheck, [&, r] { record("uncheck", r); });
    }

    b->click();
    // The states change at once; the handlers wait for the event loop.
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    // The tab stop moves together with the check, without waiting for the messages.
    EXPECT_FALSE(a->GetTabStop());
    EXPECT_TRUE(b->GetTabStop());
    EXPECT_TRUE(log.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"uncheck A with A off, B on", "check B with A off, B on"}));

    // From code, the same order.
    log.clear();
    a->SetChecked(true);
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(log.empty());
    // Without this turn of the event loop the log would stay empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"uncheck B with A on, B off", "check A with A on, B off"}));

    // A real click on B, through the window.
    log.clear();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"uncheck A with A off, B on", "check B with A off, B on"}));
}

TEST_F(ImgToggleForm, RadioChangesThatPostNothing) {
    auto* a = Radio("Per item");
    auto* b = Radio("Per test");
    auto* c = Radio("No limit");
    b->move(0, 30);
    c->move(0, 60);
    Show();
    int aChecks = 0, aUnchecks = 0;
    QObject::connect(a, &TImgToggle::OnCheck, [&] { ++aChecks; });
    QObject::connect(a, &TImgToggle::OnUnCheck, [&] { ++aUnchecks; });
    a->SetChecked(true);
    QCoreApplication::processEvents();
    // The message for this first check must be delivered before the counter starts watching, or it
    // would be counted against the steps below.
    ASSERT_EQ(aChecks, 1);

    PostedCounter posted;
    for (QObject* o : {a, b, c}) posted.Watch(o);
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"click on the checked button", [&] { QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"space on the checked button",
         [&] {
             a->setFocus();
             QTest::keyClick(a, Qt::Key_Space);
         }},
        {"checked set again", [&] { a->SetChecked(true); }},
        {"unchecked button set unchecked", [&] { b->SetChecked(false); }},
    };
    // No step changes anything, so all of them start with a checked and the list of receivers
    // stays empty throughout.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        QCoreApplication::processEvents();
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(posted.receivers.empty());
    }
    EXPECT_EQ(aChecks, 1);
    EXPECT_EQ(aUnchecks, 0);

    // b and c have no handlers: checking them posts nothing for themselves,
    // while a still hears of its uncheck.
    b->SetChecked(true);
    c->SetChecked(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(posted.CountFor(a), 1);
    EXPECT_EQ(posted.CountFor(b), 0);
    EXPECT_EQ(posted.CountFor(c), 0);
    EXPECT_EQ(aUnchecks, 1);

    // Code may leave a group with none checked.
    c->SetChecked(false);
    for (auto* r : {a, b, c}) EXPECT_FALSE(r->isChecked());
    // With none checked, no button of the group is a tab stop.
    for (auto* r : {a, b, c}) EXPECT_FALSE(r->GetTabStop());
}

TEST_F(ImgToggleForm, HandlerDisconnectedBeforeTheMessageArrivesDoesNotRun) {
    auto* a = Radio("One");
    Show();
    int checks = 0;
    auto connection = QObject::connect(a, &TImgToggle::OnCheck, [&] { ++checks; });
    // The handler is still connected here and is removed before the event loop runs. It must
    // therefore be looked up on delivery and not fixed when the check changes.
    a->SetChecked(true);
    QObject::disconnect(connection);
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 0);
}

namespace {
// A button of a class of its own, which is no member of the plain buttons' group.
class TDerivedRadio : public TImgRadioButton {
public:
    using TImgRadioButton::TImgRadioButton;
};
}  // namespace

TEST_F(ImgToggleForm, GroupsAreTheButtonsOfOneParentAndOfExactlyTheClass) {
    // The outer group's panel holds the inner group's panel, as the session
    // setup lays them out.
    auto* outer = new QWidget(top.get());
    outer->setGeometry(0, 0, 300, 200);
    auto* r1 = Radio("Words", outer);
    auto* r2 = Radio("Sentences", outer);
    r2->move(0, 30);
    // Shares its parent with r1 and r2 but not their class, so it can stay checked beside either
    // of them.
    auto* derived = new TDerivedRadio(outer);
    derived->move(0, 60);
    auto* inner = new QWidget(outer);
    inner->setGeometry(120, 0, 150, 120);
    auto* s1 = Radio("Choose", inner);
    auto* s2 = Radio("Type", inner);
    s2->move(0, 30);
    Show();

    // All three stay checked together because each is in a group of its own: the derived button,
    // the outer pair and the inner pair.
    derived->SetChecked(true);
    r1->SetChecked(true);
    s1->SetChecked(true);
    EXPECT_TRUE(r1->isChecked());
    EXPECT_TRUE(s1->isChecked());
    EXPECT_TRUE(derived->isChecked());

    // Only r1 shares both parent and class with r2, so it alone is unchecked.
    r2->SetChecked(true);
    EXPECT_FALSE(r1->isChecked());
    EXPECT_TRUE(s1->isChecked());
    EXPECT_TRUE(derived->isChecked());

    s2->SetChecked(true);
    EXPECT_FALSE(s1->isChecked());
    EXPECT_TRUE(r2->isChecked());
    EXPECT_TRUE(derived->isChecked());

    // The focus checks a button, within its own group only.
    s1->setFocus();
    EXPECT_TRUE(s1->isChecked());
    EXPECT_FALSE(s2->isChecked());
    EXPECT_TRUE(r2->isChecked());
    r1->setFocus();
    EXPECT_TRUE(r1->isChecked());
    EXPECT_FALSE(r2->isChecked());
    EXPECT_TRUE(s1->isChecked());

    // A button without a parent has no group and checks alone.
    TImgRadioButton alone;
    alone.SetChecked(true);
    EXPECT_TRUE(alone.isChecked());
}

TEST_F(ImgToggleForm, TabEntersAGroupAtItsCheckedButtonArrowsMoveWithin) {
    auto* before = new TButtonEx(top.get());
    before->setGeometry(10, 10, 97, 21);
    auto* panel = new QWidget(top.get());
    panel->setGeometry(10, 40, 200, 120);
    auto* r1 = Radio("Easy", panel);
    auto* r2 = Radio("Medium", panel);
    auto* r3 = Radio("Hard", panel);
    auto* r4 = Radio("Off", panel);
    r2->move(0, 25);
    r3->move(0, 50);
    r4->move(0, 75);
    // Placed last in the group, so that the arrow keys meet it exactly where they wrap round.
    r4->setEnabled(false);
    auto* after = new TButtonEx(top.get());
    after->setGeometry(10, 170, 97, 21);
    // The whole chain is spelled out, ending at the fixture's button, so that Tab does not depend
    // on the order in which the widgets were made.
    QWidget::setTabOrder(before, r1);
    QWidget::setTabOrder(r1, r2);
    QWidget::setTabOrder(r2, r3);
    QWidget::setTabOrder(r3, r4);
    QWidget::setTabOrder(r4, after);
    QWidget::setTabOrder(after, other);
    r2->SetChecked(true);
    Show();

    // Sends the key to whichever widget has the focus now, so each press goes on from where the
    // last one landed.
    auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    };
    before->setFocus();
    press(Qt::Key_Tab);
    // r1 comes next in the chain but is unchecked and so no tab stop; Tab passes it and lands on
    // r2.
    EXPECT_EQ(QApplication::focusWidget(), r2);
    press(Qt::Key_Tab);
    // r3 is no tab stop and r4 is disabled, so one press leaves the group.
    EXPECT_EQ(QApplication::focusWidget(), after);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), r2);

    struct Move {
        Qt::Key key;
        TImgRadioButton* lands;
    };
    // Down and Right go on, Up and Left go back, round the ends; the disabled
    // button is passed over.
    const Move moves[] = {{Qt::Key_Down, r3}, {Qt::Key_Down, r1}, {Qt::Key_Right, r2},
                          {Qt::Key_Up, r1},   {Qt::Key_Left, r3}, {Qt::Key_Up, r2}};
    for (const auto& m : moves) {
        press(m.key);
        EXPECT_EQ(QApplication::focusWidget(), m.lands);
        // Focus, check and tab stop must move together: the button landed on has both and the
        // other three, r4 included, have neither.
        for (auto* r : {r1, r2, r3, r4}) {
            EXPECT_EQ(r->isChecked(), r == m.lands);
            EXPECT_EQ(r->GetTabStop(), r == m.lands);
        }
    }

    // Having moved, Tab leaves the group and comes back to the new choice.
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), r3);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), r3);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    // Going backwards, r2 and r1 are passed over because the tab stop is now on r3.
    EXPECT_EQ(QApplication::focusWidget(), before);
}
