#include "dialogs/TextViewer.h"

#include <algorithm>

void CTextViewer::Layout(CTextCanvas* canvas, const CTextArea& area) {
    m_pCanvas = canvas;
    m_area = area;
    m_lineHeight = canvas ? canvas->GetTextHeight() : 0;
    // A page holds one line at least, even in an area lower than a line or
    // with a font that reports no height: the pages could not be counted
    // otherwise.
    const std::int32_t height = std::max(0, area.Height());
    m_linesPerPage = m_lineHeight > 0 ? std::max(1, height / m_lineHeight) : 1;
    // A full page is centred vertically in the area.
    m_top = area.top + std::max(0, height - m_linesPerPage * std::max(0, m_lineHeight)) / 2;
    const auto lines = static_cast<std::int32_t>(m_lines.GetCount());
    m_pageCount = lines / m_linesPerPage + (lines % m_linesPerPage ? 1 : 0);
    m_currentPage = -1;
}

void CTextViewer::PaintPage(std::int32_t page) {
    if (static_cast<std::uint32_t>(page) >= static_cast<std::uint32_t>(m_pageCount)) return;
    m_currentPage = page;
    if (!m_pCanvas) return;
    const auto first = static_cast<std::uint32_t>(page) * static_cast<std::uint32_t>(m_linesPerPage);
    const std::uint32_t count =
        std::min(static_cast<std::uint32_t>(m_linesPerPage), m_lines.GetCount() - first);
    for (std::uint32_t k = 0; k < count; ++k) {
        const char* line = m_lines.GetAt(first + k);
        if (!line) line = "";
        const std::int32_t y = m_top + static_cast<std::int32_t>(k) * m_lineHeight;
        std::int32_t x = m_area.left + kIndent;
        if (line[0] == '|') {
            ++line;
            const std::int32_t width = m_pCanvas->GetTextWidth(line);
            x = width < m_area.Width() ? m_area.left + (m_area.Width() - width) / 2 : m_area.left;
        }
        m_pCanvas->TextRect(m_area, x, y, line);
    }
}
