// CTextViewer: lays lines of text out in pages that fit a rectangle of a
// canvas, and paints one page. A line that begins with "|" is drawn without
// the bar, centred; any other line from the left edge, 4 pixels in.
#pragma once

#include <cstdint>

#include "base/TextList.h"

// A rectangle: left and top inside, right and bottom just outside.
struct CTextArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
};

// What the viewer needs of a canvas: the line height and text widths of its
// font, and text drawn at a point on the brush colour, clipped to a rectangle.
class CTextCanvas {
public:
    virtual ~CTextCanvas() = default;
    virtual std::int32_t GetTextHeight() = 0;
    virtual std::int32_t GetTextWidth(const char* text) = 0;
    // (x, y) is the text's top left corner.
    virtual void TextRect(const CTextArea& clip, std::int32_t x, std::int32_t y, const char* text) = 0;
};

class CTextViewer {
public:
    // The left edge of a line that is not centred.
    static constexpr std::int32_t kIndent = 4;

    CTextViewer() = default;
    CTextViewer(const CTextViewer&) = delete;
    CTextViewer& operator=(const CTextViewer&) = delete;

    // The lines, filled before the layout.
    CTextListRW& GetLines() { return m_lines; }

    // Computes the pages of the lines held for the canvas's font and the
    // area; no page is current afterwards.
    void Layout(CTextCanvas* canvas, const CTextArea& area);
    // Paints the page when it exists and makes it the current page.
    void PaintPage(std::int32_t page);

    std::int32_t GetPageCount() const { return m_pageCount; }
    std::int32_t GetLinesPerPage() const { return m_linesPerPage; }
    std::int32_t GetLineHeight() const { return m_lineHeight; }
    std::int32_t GetTop() const { return m_top; }
    std::int32_t GetCurrentPage() const { return m_currentPage; }
    const CTextArea& GetArea() const { return m_area; }

private:
    CTextCanvas* m_pCanvas = nullptr;
    CTextArea m_area;
    std::int32_t m_pageCount = 0;
    std::int32_t m_linesPerPage = 0;
    std::int32_t m_lineHeight = 0;
    std::int32_t m_top = 0;
    std::int32_t m_currentPage = -1;
    CTextListRW m_lines;
};
