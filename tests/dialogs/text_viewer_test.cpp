// The information box's text viewer: its pages for a line height and an
// area, and where it draws each line, over a canvas of fixed metrics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/TextViewer.h"

namespace {

// Every character is 7 pixels wide; every line `height` pixels high. Draws
// are logged.
class FakeCanvas : public CTextCanvas {
public:
    explicit FakeCanvas(std::int32_t height) : m_height(height) {}

    struct Draw {
        std::int32_t x, y;
        std::string text;
        bool operator==(const Draw&) const = default;
    };

    std::int32_t GetTextHeight() override { return m_height; }
    std::int32_t GetTextWidth(const char* text) override {
        return static_cast<std::int32_t>(std::string(text).size()) * kCharWidth;
    }
    void TextRect(const CTextArea& clip, std::int32_t x, std::int32_t y, const char* text) override {
        clips.push_back(clip);
        draws.push_back({x, y, text});
    }

    static constexpr std::int32_t kCharWidth = 7;
    std::vector<Draw> draws;
    std::vector<CTextArea> clips;

private:
    std::int32_t m_height;
};

// The box's text area inside its frame: 398 x 143.
constexpr CTextArea kArea{25, 105, 423, 248};

void AddLines(CTextViewer& v, const std::vector<std::string>& lines) {
    for (const auto& l : lines) ASSERT_GE(v.GetLines().Add(l.c_str()), 0);
}

TEST(TextViewer, PagesForTheLineHeight) {
    struct Case {
        std::int32_t lineHeight;
        int lines;
        std::int32_t perPage, pages, top;
    };
    const Case cases[] = {
        // 7 lines of 20 in 143: 3 pixels spare, the page starts 1 below the top.
        {20, 5, 7, 1, kArea.top + 1},
        {20, 7, 7, 1, kArea.top + 1},
        {20, 8, 7, 2, kArea.top + 1},
        {20, 15, 7, 3, kArea.top + 1},
        {13, 5, 11, 1, kArea.top + 0},  // 143 = 11 x 13
        {22, 5, 6, 1, kArea.top + 5},
        {20, 0, 7, 0, kArea.top + 1},
        // A font without height, or a line higher than the area: one line a page.
        {0, 5, 1, 5, kArea.top + 71},
        {-3, 2, 1, 2, kArea.top + 71},
        {200, 3, 1, 3, kArea.top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineHeight << " px, " << c.lines << " lines");
        FakeCanvas canvas(c.lineHeight);
        CTextViewer v;
        for (int i = 0; i < c.lines; ++i) v.GetLines().Add("line");
        v.Layout(&canvas, kArea);
        EXPECT_EQ(v.GetLinesPerPage(), c.perPage);
        EXPECT_EQ(v.GetPageCount(), c.pages);
        EXPECT_EQ(v.GetTop(), c.top);
        EXPECT_EQ(v.GetCurrentPage(), -1);
        EXPECT_TRUE(canvas.draws.empty()) << "the layout draws nothing";
    }
}

TEST(TextViewer, CentresBarLinesAndIndentsTheOthers) {
    FakeCanvas canvas(20);
    CTextViewer v;
    const std::string wide(60, 'w');  // 420 pixels, wider than the area's 398
    const std::string exact(398 / 7 + 1, 'e');
    AddLines(v, {"|Lexorin", "plain", "|", "|" + wide, wide, "|" + exact, ""});
    v.Layout(&canvas, kArea);
    v.PaintPage(0);
    const std::int32_t top = kArea.top + 1;
    const std::int32_t left = kArea.left;
    const std::vector<FakeCanvas::Draw> expected = {
        {left + (398 - 7 * 7) / 2, top, "Lexorin"},
        {left + 4, top + 20, "plain"},
        // A bar alone draws an empty text, in the middle.
        {left + 398 / 2, top + 40, ""},
        // Wider than the area: from its left edge, clipped at its right.
        {left, top + 60, wide},
        {left + 4, top + 80, wide},
        {left, top + 100, exact},
        {left + 4, top + 120, ""},
    };
    EXPECT_EQ(canvas.draws, expected);
    for (const CTextArea& clip : canvas.clips) {
        EXPECT_EQ(clip.left, kArea.left);
        EXPECT_EQ(clip.top, kArea.top);
        EXPECT_EQ(clip.right, kArea.right);
        EXPECT_EQ(clip.bottom, kArea.bottom);
    }
    EXPECT_EQ(v.GetCurrentPage(), 0);
}

TEST(TextViewer, PaintsOnlyPagesThatExist) {
    FakeCanvas canvas(20);
    CTextViewer v;
    for (int i = 0; i < 15; ++i) v.GetLines().Add(("l" + std::to_string(i)).c_str());
    v.Layout(&canvas, kArea);

    // The last page holds the rest, from the same top as a full page.
    v.PaintPage(2);
    ASSERT_EQ(canvas.draws.size(), 1u);
    EXPECT_EQ(canvas.draws[0], (FakeCanvas::Draw{kArea.left + 4, kArea.top + 1, "l14"}));
    EXPECT_EQ(v.GetCurrentPage(), 2);

    canvas.draws.clear();
    v.PaintPage(1);
    ASSERT_EQ(canvas.draws.size(), 7u);
    EXPECT_EQ(canvas.draws.front().text, "l7");
    EXPECT_EQ(canvas.draws.back().text, "l13");

    // Past the end, and -1: nothing drawn, the page stays.
    for (std::int32_t page : {3, 100, -1}) {
        canvas.draws.clear();
        v.PaintPage(page);
        EXPECT_TRUE(canvas.draws.empty()) << page;
        EXPECT_EQ(v.GetCurrentPage(), 1) << page;
    }

    // Painting the current page again draws it again; a new layout forgets it.
    v.PaintPage(v.GetCurrentPage());
    EXPECT_EQ(canvas.draws.size(), 7u);
    v.Layout(&canvas, kArea);
    EXPECT_EQ(v.GetCurrentPage(), -1);

    // No lines: no page to paint.
    CTextViewer empty;
    empty.Layout(&canvas, kArea);
    canvas.draws.clear();
    empty.PaintPage(0);
    EXPECT_TRUE(canvas.draws.empty());
    EXPECT_EQ(empty.GetCurrentPage(), -1);
}

}  // namespace
