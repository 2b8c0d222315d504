// Tiles: their controls, layout, looks and painting, and the grid.
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <set>

#include "WorkspaceFixture.h"
#include "content/FontDsc.h"
#include "platform/Color.h"
#include "platform/Fonts.h"
#include "support/TempTree.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/GfxItemMng.h"

namespace {

using wstest::SaveShot;

// A parent with two fonts of different heights.
class TileFixture : public ::testing::Test {
protected:
    // The two fonts differ only in size, so a height worked out from the wrong font changes the
    // expected geometry. Tests may still change params or the fonts before they call Create.
    TileFixture() {
        m_parent.resize(800, 600);
        m_font1.Set("DejaVu Sans", 0, 10);
        m_font2.Set("DejaVu Sans", 0, 14);
        params.parent = &m_parent;
        params.firstFont = &m_font1;
        params.secondFont = &m_font2;
        params.x = 20;
        params.y = 30;
        // Both handlers note the id that GfxItemTag reads from the sending control, so a test sees
        // which tile was hit and not which of its controls. They capture this and are therefore
        // tied to the life of the fixture.
        params.mouseDown = [this](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
            presses.push_back({GfxItemTag(sender), button});
        };
        params.mouseMove = [this](QWidget* sender, Qt::KeyboardModifiers, int, int) {
            moves.push_back(GfxItemTag(sender));
        };
        // The heights are measured from fonts with the same face, character set and size as
        // m_font1 and m_font2, so the expected rectangles follow the metrics of the machine that
        // runs the tests and not fixed pixel numbers.
        h1 = QFontMetrics(lexorin::MakeFont("DejaVu Sans", 0, 10)).height();
        h2 = QFontMetrics(lexorin::MakeFont("DejaVu Sans", 0, 14)).height();
    }

    // A bitmap of the given height.
    std::string Picture(int height, const char* name) {
        // The picture is one plain colour, which TilesPaintTheirLook looks for again in the
        // painted window. EXPECT is used for the save because gtest's ASSERT macros need a
        // function that returns void.
        QImage img(100, height, QImage::Format_RGB32);
        img.fill(QColor(30, 140, 60));
        const std::string path = m_dir / name;
        EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
        return path;
    }

    // Tiles are locals of the test bodies or sit in the grid of the derived fixture, so they are
    // destroyed before this parent, which would otherwise delete its child widgets first.
    QWidget m_parent;
    CFontDsc m_font1, m_font2;
    CGfxItemCreateParams params;
    testsupport::TempDir m_dir;
    int h1 = 0, h2 = 0;
    std::vector<std::pair<std::uint32_t, Qt::MouseButton>> presses;
    std::vector<std::uint32_t> moves;
};

TEST_F(TileFixture, EachClassLaysItsControlsOut) {
    // With equal heights a layout that mixed up the two fonts would still pass, so the test stops
    // here if the machine gives such fonts.
    ASSERT_NE(h1, h2);
    const int x = 20, y = 30;
    CGfxItemT t;
    CGfxItemPT pt;
    CGfxItemTPT tpt;
    CGfxItemTT tt;
    // The list type is spelled out because pointers to four different classes have no common type
    // that the loop could deduce.
    for (CGfxItem* tile : std::initializer_list<CGfxItem*>{&t, &pt, &tpt, &tt})
        ASSERT_EQ(tile->Create(params), 1);

    // With h1 = 16 the shape is 76 high and the label 48, which leaves 14 pixels above it and 14
    // below.
    EXPECT_EQ(t.GetShape()->geometry(), QRect(x, y, 144, 3 * h1 + 28));
    EXPECT_EQ(t.GetLabel1()->geometry(), QRect(x + 8, y + 14, 128, 3 * h1));

    // With h1 = 16 the shape is 134 high, the picture covers 14 to 110 and the label 98 to 130.
    // The label is two lines high but aligned to the bottom, so a single line stays below the
    // picture and a second one rises over it.
    EXPECT_EQ(pt.GetShape()->geometry(), QRect(x, y, 144, h1 + 118));
    EXPECT_EQ(pt.GetImage()->geometry(), QRect(x + 8, y + 14, 128, 96));
    EXPECT_EQ(pt.GetLabel1()->geometry(), QRect(x + 8, y + 114 - h1, 128, 2 * h1));
    EXPECT_TRUE(pt.GetLabel1()->alignment() & Qt::AlignBottom);

    // The same idea at both ends: with h1 = 16 and h2 = 22 the picture covers 24 to 120, the first
    // label 4 to 36 and the second 102 to 146 of a shape 150 high. The alignments keep single
    // lines clear of the picture.
    EXPECT_EQ(tpt.GetShape()->geometry(), QRect(x, y, 144, h1 + h2 + 112));
    EXPECT_EQ(tpt.GetLabel1()->geometry(), QRect(x + 8, y + 4, 128, 2 * h1));
    EXPECT_EQ(tpt.GetImage()->geometry(), QRect(x + 8, y + h1 + 8, 128, 96));
    EXPECT_EQ(tpt.GetLabel2()->geometry(), QRect(x + 8, y + h1 + 8 + 100 - h2, 128, 2 * h2));
    EXPECT_TRUE(tpt.GetLabel1()->alignment() & Qt::AlignTop);
    EXPECT_TRUE(tpt.GetLabel2()->alignment() & Qt::AlignBottom);

    EXPECT_EQ(tt.GetShape()->geometry(), QRect(x, y, 144, 3 * h1 + 3 * h2 + 20));
    EXPECT_EQ(tt.GetLabel1()->geometry(), QRect(x + 8, y + 8, 128, 3 * h1));
    EXPECT_EQ(tt.GetLabel2()->geometry(), QRect(x + 8, y + 3 * h1 + 12, 128, 3 * h2));
    EXPECT_EQ(tt.GetLabel2()->palette().color(QPalette::WindowText), QColor(128, 0, 0));

    // Created hidden; GetSize reports the shape.
    std::int32_t w = -1, h = -1;
    // The size starts at -1 so that a value GetSize failed to write would not pass for a real one.
    tt.GetSize(w, h);
    EXPECT_EQ(QSize(w, h), tt.GetShape()->size());
    // The parent is not shown in this test, so isVisible would be false in any case; isVisibleTo
    // tells whether the control itself is hidden.
    EXPECT_FALSE(tt.GetShape()->isVisibleTo(&m_parent));
    EXPECT_FALSE(tt.GetLabel2()->isVisibleTo(&m_parent));

    // Creating again replaces the controls; destroying frees them.
    const int children = static_cast<int>(m_parent.children().size());
    // The child count must be the same straight after the second Create, so the old controls have
    // to be gone by then. One merely scheduled for later deletion would still be a child and be
    // counted.
    ASSERT_EQ(tt.Create(params), 1);
    EXPECT_EQ(static_cast<int>(m_parent.children().size()), children);
    tt.DestroyControls();
    EXPECT_EQ(tt.GetShape(), nullptr);
    // This class has three controls: the shape and two labels.
    EXPECT_EQ(static_cast<int>(m_parent.children().size()), children - 3);
}

TEST_F(TileFixture, WithoutAParentNoControls) {
    CGfxItemPT tile;
    params.parent = nullptr;
    EXPECT_EQ(tile.Create(params), 0);
    EXPECT_EQ(tile.GetShape(), nullptr);
    EXPECT_EQ(tile.GetImage(), nullptr);
    // The presets differ from each other and from any real size, so the checks below show that
    // GetSize leaves both arguments alone when there is no shape.
    std::int32_t w = 5, h = 6;
    tile.GetSize(w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 6);
    tile.SetState(CGfxItem::STATE_SHOW);  // harmless
}

TEST_F(TileFixture, ContentGoesIntoEveryControl) {
    CGfxItemTPT tile;
    ASSERT_EQ(tile.Create(params), 1);
    const std::string pic = Picture(96, "p.bmp");
    tile.SetContent({42, "Hund", pic.c_str(), "der Hund"});
    EXPECT_EQ(tile.GetLabel1()->text(), "Hund");
    EXPECT_EQ(tile.GetLabel2()->text(), "der Hund");
    // The picture keeps the 100 by 96 pixels of its file although the box is 128 wide, so it is
    // not stretched to fit.
    EXPECT_EQ(tile.GetImage()->GetPicture().size(), QSize(100, 96));
    for (QObject* c : std::initializer_list<QObject*>{tile.GetShape(), tile.GetLabel1(), tile.GetImage(),
                                                      tile.GetLabel2()})
        EXPECT_EQ(GfxItemTag(c), 42u);

    // Texts are read in their font's code page.
    CGfxItemTT tt;
    // 204 is the Windows character set for Russian, whose code page reads the three bytes below as
    // Cyrillic letters. It is set before Create, and on the first font only.
    m_font1.Set("DejaVu Sans", 204, 10);
    ASSERT_EQ(tt.Create(params), 1);
    // The third field is the second text here, whereas the class with a picture between two texts
    // takes it as the picture's path and has its second text in the fourth.
    tt.SetContent({1, "\xC4\xEE\xEC", "Haus", nullptr});
    EXPECT_EQ(tt.GetLabel1()->text(), QString::fromUtf8("Дом"));
    EXPECT_EQ(tt.GetLabel2()->text(), "Haus");
}

TEST_F(TileFixture, APictureIsCentredInItsBox) {
    CGfxItemTPT tall, shortOne, huge, broken;
    for (CGfxItemTPT* t : {&tall, &shortOne, &huge, &broken}) ASSERT_EQ(t->Create(params), 1);
    const std::string p96 = Picture(96, "a.bmp"), p48 = Picture(48, "b.bmp"), p120 = Picture(120, "c.bmp");
    tall.SetContent({1, "a", p96.c_str(), "b"});
    shortOne.SetContent({1, "a", p48.c_str(), "b"});
    huge.SetContent({1, "a", p120.c_str(), "b"});
    // The picture's box starts at 30 + h1 + 8 and is 96 high. The control moves by half the
    // difference: (96 - 48) / 2 = 24 down for the low picture, (96 - 120) / 2 = -12, so 12 up, for
    // the high one.
    EXPECT_EQ(tall.GetImage()->y(), 30 + h1 + 8);
    EXPECT_EQ(shortOne.GetImage()->y(), tall.GetImage()->y() + 24);
    EXPECT_EQ(huge.GetImage()->y(), tall.GetImage()->y() - 12);
    // The second text stays where the layout put it.
    EXPECT_EQ(shortOne.GetLabel2()->y(), tall.GetLabel2()->y());

    // Unreadable and missing pictures show none, and the tile still fills.
    testsupport::WriteRaw(m_dir / "bad.bmp", "BM this is no bitmap");
    // The first file begins with the BMP signature but has no usable header after it, so the name
    // and first bytes alone do not make it a picture. One tile takes all the paths in turn, and
    // each must leave it in the same condition.
    for (const std::string& path : {m_dir / "bad.bmp", m_dir / "missing.bmp", std::string()}) {
        broken.SetContent({9, "x", path.c_str(), "y"});
        EXPECT_TRUE(broken.GetImage()->GetPicture().isNull()) << path;
        // Without a picture the control sits where one of the full 96 pixels would, which is the
        // place the layout gave it.
        EXPECT_EQ(broken.GetImage()->y(), tall.GetImage()->y()) << path;
        EXPECT_EQ(broken.GetLabel2()->text(), "y");
        EXPECT_EQ(GfxItemTag(broken.GetImage()), 9u);
    }
    CGfxItemPT pt;
    ASSERT_EQ(pt.Create(params), 1);
    pt.SetContent({3, "z", nullptr, nullptr});
    EXPECT_TRUE(pt.GetImage()->GetPicture().isNull());
}

TEST_F(TileFixture, StatesSetVisibilityPenAndBackground) {
    // As the cases use them, the state bits are 1 hide, 2 show, 4 selected, 8 normal, 0x10 wrong
    // and 0x20 hover, so 10 is shown and normal and 6 is shown and selected. The mark is no state
    // bit but a field of the tile.
    struct Case {
        const char* name;
        std::uint32_t mark;
        std::vector<std::uint32_t> states;
        bool visible;
        int pen;
        std::uint32_t brush;
    };
    // The brush and pen expected are those after the last state. Selected beats normal when both
    // bits are set, hover widens the pen but keeps the background, and calls with only show or
    // hide bits leave the look as it was.
    const Case cases[] = {
        {"created", 0, {}, false, 2, 0xC0C0C0},
        {"hide wins over show", 0, {2, 1 | 2}, false, 2, 0xC0C0C0},
        {"normal page", 0, {10}, true, 2, 0xC0C0C0},
        {"marked normal", 1, {10}, true, 2, 0xAFE3ED},
        {"selected over the mark", 1, {10, 4 | 8}, true, 4, 0x8AC5FF},
        {"shown as selected", 0, {6}, true, 4, 0x8AC5FF},
        {"hover on a marked tile", 1, {2, 0x20}, true, 4, 0xAFE3ED},
        {"hover", 0, {2, 0x20}, true, 4, 0xC0C0C0},
        {"wrong", 0, {10, 0x10}, true, 4, 0x0000D5},
        {"normal after wrong", 1, {10, 0x10, 8}, true, 2, 0xAFE3ED},
        {"show alone keeps the look", 0, {6, 1, 2}, true, 4, 0x8AC5FF},
        {"selected alone", 0, {10, 4}, true, 4, 0x8AC5FF},
    };
    // A new tile for each case keeps the look of one case out of the next, while the states inside
    // a case build on each other in order.
    for (const Case& c : cases) {
        CGfxItemTT tile;
        ASSERT_EQ(tile.Create(params), 1);
        // The mark is set before any SetState call, so that the look chosen there can depend on
        // it.
        tile.m_mark = c.mark;
        for (std::uint32_t s : c.states) tile.SetState(s);
        EXPECT_EQ(tile.GetShape()->isVisibleTo(&m_parent), c.visible) << c.name;
        EXPECT_EQ(tile.GetLabel1()->isVisibleTo(&m_parent), c.visible) << c.name;
        EXPECT_EQ(tile.GetLabel2()->isVisibleTo(&m_parent), c.visible) << c.name;
        EXPECT_EQ(tile.GetShape()->GetPenWidth(), c.pen) << c.name;
        EXPECT_EQ(tile.GetShape()->GetBrushColor(), c.brush) << c.name;
    }
}

TEST_F(TileFixture, TilesPaintTheirLook) {
    // One tile per class and look, side by side.
    struct Look {
        std::uint32_t mark, state, brush;
        int pen;
    };
    // Every state here includes the show bit 2; without it a tile would stay hidden and be missing
    // from the grabbed image.
    const Look looks[] = {{0, 10, 0xC0C0C0, 2},
                          {1, 10, 0xAFE3ED, 2},
                          {0, 6, 0x8AC5FF, 4},
                          {0, 0x10 | 2, 0x0000D5, 4},
                          {1, 0x20 | 2, 0xAFE3ED, 4}};
    const std::string pic = Picture(80, "p.bmp");
    CGfxItemT protoT;
    CGfxItemPT protoPT;
    CGfxItemTPT protoTPT;
    CGfxItemTT protoTT;
    // The row number is the index into this array, so the order decides which class a row holds.
    // The prototypes are only asked for new instances and never get controls of their own.
    const CGfxItem* protos[] = {&protoT, &protoPT, &protoTPT, &protoTT};
    std::vector<std::unique_ptr<CGfxItem>> tiles;
    // A tile is 144 wide and takes 152 with its gap, so five of them and the left margin of 8 need
    // 768 pixels.
    m_parent.resize(5 * 152 + 8, 4 * 200);
    // The white background gives the corner check below a colour that none of the brushes has.
    QPalette pal = m_parent.palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_parent.setPalette(pal);
    m_parent.setAutoFillBackground(true);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            params.x = 8 + col * 152;
            params.y = 8 + row * 200;
            auto tile = std::unique_ptr<CGfxItem>(protos[row]->NewInstance());
            ASSERT_EQ(tile->Create(params), 1);
            tile->m_mark = looks[col].mark;
            tile->SetContent(
                {1, "Schmetterling im Garten", row == 3 ? "der Schmetterling" : pic.c_str(), "le papillon"});
            tile->SetState(looks[col].state);
            tiles.push_back(std::move(tile));
        }
    }
    const QImage img = m_parent.grab().toImage();
    SaveShot(&m_parent, "tiles");
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            // The tiles were added row by row, so the tile in row 2 and column 3 is number 2 * 5 +
            // 3 = 13.
            const QRect r = tiles[static_cast<std::size_t>(row * 5 + col)]->GetShape()->geometry();
            const Look& l = looks[col];
            // Background just inside the pen, on the left edge's middle.
            const QColor inside = img.pixelColor(r.left() + l.pen + 1, r.center().y());
            // The sample lies 3 pixels inside the left edge for a pen of 2 and 5 for a pen of 4.
            // The labels and pictures start 8 pixels in, so no text or picture can cover it.
            EXPECT_EQ(inside, lexorin::ColorFromRef(l.brush)) << row << "," << col;
            // The pen: black across its width, then the background.
            EXPECT_EQ(img.pixelColor(r.left() + l.pen / 2, r.center().y()), QColor(Qt::black))
                << row << "," << col;
            // Outside the round corner the parent shows.
            EXPECT_EQ(img.pixelColor(r.left(), r.top()), QColor(Qt::white)) << row << "," << col;
        }
    }
    // The picture of a word tile shows inside it.
    const QRect pictureBox = static_cast<CGfxItemPT*>(tiles[5].get())->GetImage()->geometry();
    // Tile 5 is the first of row 1, which holds the class with a picture above one text. The point
    // lies inside the 100 by 80 picture whether that starts at the left of its box or is centred
    // across the 128 pixels.
    EXPECT_EQ(img.pixelColor(pictureBox.left() + 50, pictureBox.top() + 40), QColor(30, 140, 60));
}

TEST_F(TileFixture, EveryControlReportsTheMouseWithTheTilesId) {
    m_parent.show();
    CGfxItemTPT tile;
    ASSERT_EQ(tile.Create(params), 1);
    const std::string pic = Picture(96, "p.bmp");
    tile.SetContent({7, "a", pic.c_str(), "b"});
    tile.SetState(10);
    QTest::mouseClick(tile.GetLabel1(), Qt::LeftButton);
    QTest::mouseClick(tile.GetImage(), Qt::RightButton);
    // This point is 3 pixels from the left, outside the labels and the picture, as a user would
    // have to click to hit the shape itself.
    QTest::mouseClick(tile.GetShape(), Qt::LeftButton, {}, QPoint(3, tile.GetShape()->height() - 3));
    QTest::mouseMove(tile.GetLabel2(), QPoint(5, 5));
    EXPECT_EQ(presses, (std::vector<std::pair<std::uint32_t, Qt::MouseButton>>{
                           {7, Qt::LeftButton}, {7, Qt::RightButton}, {7, Qt::LeftButton}}));
    // The number of move events is left open and only the last one is compared; the assertion
    // keeps back() from being called on an empty list.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), 7u);
}

// ---- the grid ----

class GridFixture : public TileFixture {
protected:
    // Builds an area that is exactly as wide as the given number of columns plus extra pixels. It
    // also stores the size of a probe tile in w and h, so a test must call it before it uses them.
    CGfxItemMngLayout Layout(int columnsWide, int extra, std::uint32_t maximum) {
        CGfxItemT probe;
        EXPECT_EQ(probe.Create(params), 1);
        probe.GetSize(w, h);
        CGfxItemMngLayout l;
        l.left = 10;
        l.top = 20;
        l.hGap = 8;
        l.vGap = 6;
        // Three tiles of 144 with two gaps of 8 make 448 pixels. Gaps count only between tiles,
        // hence one fewer than the columns.
        l.right = l.left + columnsWide * w + (columnsWide - 1) * l.hGap + extra;
        l.bottom = l.top + 2 * h + l.vGap;  // two rows
        // The layout keeps pointers to the fixture's params and prototype, so a change made to
        // params after this call still reaches a later Create.
        l.params = &params;
        l.prototype = &m_proto;
        l.maximum = maximum;
        return l;
    }
    CGfxItemT m_proto;
    std::int32_t w = 0, h = 0;
    CGfxItemMng grid;
};

TEST_F(GridFixture, ColumnsAndRowsFillTheArea) {
    struct Case {
        int columnsWide, extra;
        std::uint32_t maximum, count;
    };
    // Exactly three tiles and two gaps: three columns; a pixel less: two.
    for (const Case c :
         {Case{3, 0, 99, 6}, Case{3, -1, 99, 4}, Case{3, 0, 5, 5}, Case{1, 0, 99, 2}, Case{3, 0, 1, 1}}) {
        // The expected counts are columns times two rows, cut off at the maximum: 3 * 2 = 6, one
        // pixel less gives 2 * 2 = 4, and a maximum of 5 cuts the 6 to 5.
        CGfxItemMngLayout l = Layout(c.columnsWide, c.extra, c.maximum);
        ASSERT_EQ(grid.Create(l), 1);
        EXPECT_EQ(l.count, c.count);
        EXPECT_EQ(grid.GetCount(), c.count);
        const int columns = c.extra < 0 ? c.columnsWide - 1 : c.columnsWide;
        for (std::uint32_t i = 0; i < c.count; ++i) {
            // Tiles run along a row first. With three columns tile 4 is in column 4 % 3 = 1 and
            // row 4 / 3 = 1.
            const QPoint at(l.left + int(i % std::uint32_t(columns)) * (w + 8),
                            l.top + int(i / std::uint32_t(columns)) * (h + 6));
            EXPECT_EQ(grid.GetAt(i)->GetShape()->pos(), at) << i;
            EXPECT_FALSE(grid.GetAt(i)->GetShape()->isVisibleTo(&m_parent));
        }
    }
}

TEST_F(GridFixture, AGridThatHoldsNoTileIsEmpty) {
    // One area has a maximum of zero, the other is too narrow: zero columns, less one gap of 8,
    // plus w - 1 make w - 9 pixels. A braced list is evaluated from left to right, so the first
    // Layout has already set w when the second uses it.
    for (CGfxItemMngLayout l : {Layout(3, 0, 0), Layout(0, w - 1, 9)}) {
        EXPECT_EQ(grid.Create(l), 0);
        EXPECT_EQ(grid.GetCount(), 0u);
        EXPECT_EQ(l.count, 0u);
    }
    // No tile is left behind on the parent.
    const auto before = m_parent.children().size();
    // Layout creates a probe tile on the same parent, so the count also tells that the probe's
    // controls went away with it.
    CGfxItemMngLayout l = Layout(3, 0, 0);
    grid.Create(l);
    EXPECT_EQ(m_parent.children().size(), before);
}

TEST_F(GridFixture, IndexesBeyondTheGridAreRefused) {
    CGfxItemMngLayout l = Layout(3, 0, 99);
    ASSERT_EQ(grid.Create(l), 1);
    const std::uint32_t n = grid.GetCount();
    // Both ends of a range are included, so the last valid end is n - 1 and n is already refused.
    // A refused range must change nothing, not even the tiles in it that do exist, which the loop
    // below checks.
    EXPECT_EQ(grid.SetStateRange(0, 0xFFFFFFFF, 10), 0);
    EXPECT_EQ(grid.SetStateRange(2, 1, 10), 0);
    EXPECT_EQ(grid.SetStateRange(0, n, 10), 0);
    for (std::uint32_t i = 0; i < n; ++i) EXPECT_FALSE(grid.GetAt(i)->GetShape()->isVisibleTo(&m_parent));
    grid.SetContent(n, {5, "x", nullptr, nullptr});
    EXPECT_EQ(grid.GetAt(n), nullptr);
    // Starting at 1 leaves tile 0 hidden, so the checks catch a range that begins one too early or
    // ends one too soon.
    EXPECT_EQ(grid.SetStateRange(1, n - 1, 10), 1);
    EXPECT_FALSE(grid.GetAt(0)->GetShape()->isVisibleTo(&m_parent));
    EXPECT_TRUE(grid.GetAt(n - 1)->GetShape()->isVisibleTo(&m_parent));
    EXPECT_EQ(grid.SetState(0, 10), 1);
    grid.DestroyAll();
    EXPECT_EQ(grid.GetCount(), 0u);
}

// Every copy of a handler's closure carries a serial of its own; the
// serials of the copies that were destroyed are kept.
std::set<int> g_freedHandlers;
// Serials are never given out twice, so one found in the set stands for exactly one destroyed
// object, even if its memory has been used again.
struct HandlerProbe {
    HandlerProbe() : serial(Next()) {}
    // Declaring the copy constructor suppresses the implicit move constructor, so moving a closure
    // copies its probe too and the new object gets its own serial.
    HandlerProbe(const HandlerProbe&) : serial(Next()) {}
    HandlerProbe& operator=(const HandlerProbe&) = delete;
    ~HandlerProbe() { g_freedHandlers.insert(serial); }
    static int Next() {
        static int n = 0;
        return ++n;
    }
    const int serial;
};

TEST_F(GridFixture, AClickOrMoveThatRebuildsTheGridRunsToItsEnd) {
    // A pane rebuilds its tiles from a tile's own handler (a click that
    // changes the list, a move over a page that is redrawn): the control that
    // called the handler is gone before the handler returns.
    m_parent.show();
    CGfxItemMngLayout l = Layout(3, 0, 99);
    int calls = 0;
    bool aliveAfterRebuild = true;
    // The argument is the probe inside the closure that is running. Its serial is copied before
    // Create, because afterwards the closure might be gone and must not be read to find that out.
    // The result is only ever lowered, so a later good call cannot hide an earlier bad one.
    auto rebuild = [&](const HandlerProbe& running) {
        const int me = running.serial;
        ++calls;
        grid.Create(l);
        aliveAfterRebuild = aliveAfterRebuild && g_freedHandlers.count(me) == 0;
    };
    HandlerProbe probe;
    // Each handler owns a copy of the probe, and that copy is the one it passes on. Layout was
    // called earlier, but it holds a pointer to params, so these handlers are in force for the
    // Create below.
    params.mouseDown = [rebuild, probe](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        rebuild(probe);
    };
    params.mouseMove = [rebuild, probe](QWidget*, Qt::KeyboardModifiers, int, int) { rebuild(probe); };
    ASSERT_EQ(grid.Create(l), 1);
    grid.SetStateRange(0, grid.GetCount() - 1, 10);
    // Sent as the window system sends it: nothing is delivered to the gone control afterwards.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The grid's tiles are instances of the prototype's class, which is what makes this cast
    // valid.
    QApplication::sendEvent(static_cast<CGfxItemT*>(grid.GetAt(0))->GetLabel1(), &press);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aliveAfterRebuild) << "the press handler was freed while it ran";
    // The press has replaced the tiles by new hidden ones, so they are shown again before the move
    // is sent.
    grid.SetStateRange(0, grid.GetCount() - 1, 10);
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The tile is fetched afresh, since pointers from before the press refer to tiles that are
    // gone. The shape is used this time, so both a label and a shape are covered.
    QApplication::sendEvent(grid.GetAt(1)->GetShape(), &move);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(aliveAfterRebuild) << "the move handler was freed while it ran";
    EXPECT_EQ(grid.GetCount(), 6u);
}

}  // namespace
