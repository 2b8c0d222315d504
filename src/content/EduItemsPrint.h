// CEduItemsPrintMng: prints the items of the loaded theme that carry the
// print mark: a grid of cells, each item's native text above its learned
// text, words with their picture above the texts, sentences numbered; the
// theme's name in both languages heads each page and its number ends it.
#pragma once

#include <cstdint>
#include <string>

class CEduItemsDscMng;
class CPrintSurface;

class CEduItemsPrintMng {
public:
    explicit CEduItemsPrintMng(CEduItemsDscMng& owner) : m_owner(owner) {}
    CEduItemsPrintMng(const CEduItemsPrintMng&) = delete;
    CEduItemsPrintMng& operator=(const CEduItemsPrintMng&) = delete;

    // One print job on the printer: the layout, then every page. 1, or 0
    // when the device refused or broke off the job.
    int Print(CPrintSurface& printer);
    // Starts the job and lays the grid out for the loaded kind: 1, or 0 when
    // the job could not be started.
    int Layout();
    // Prints every page and ends the job: 1, or 0 when the device failed.
    int PrintPages();

    // The grid of the last layout, in device pixels.
    std::int32_t GetLeft() const { return m_left; }
    std::int32_t GetTop() const { return m_top; }
    std::int32_t GetNativeOffset() const { return m_nativeOffset; }
    std::int32_t GetLearnedOffset() const { return m_learnedOffset; }
    std::int32_t GetColumnWidth() const { return m_columnWidth; }
    std::int32_t GetRowHeight() const { return m_rowHeight; }
    std::int32_t GetColumns() const { return m_columns; }
    std::int32_t GetRows() const { return m_rows; }
    // The printer's measurements, in thousandths (of a pixel, of pixels per mm).
    std::int64_t GetTextHeight() const { return m_textHeight; }
    std::int64_t GetXPerMm() const { return m_xPerMm; }
    std::int64_t GetYPerMm() const { return m_yPerMm; }

private:
    // Places the view item at the row and column, or returns false when it
    // does not fit in the rest of the row; *span gets the extra columns it covers.
    bool PlaceItem(std::uint32_t k, std::int32_t row, std::int64_t column, std::uint32_t number,
                   std::int64_t* span);

    CEduItemsDscMng& m_owner;
    CPrintSurface* m_pPrinter = nullptr;
    // The printer the measurements were made on; none before the first print.
    std::string m_printerKey;
    bool m_measured = false;
    bool m_words = true;
    std::uint8_t m_nativeCharset = 0;
    std::uint8_t m_learnedCharset = 0;

    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
    std::int32_t m_nativeOffset = 0;
    std::int32_t m_learnedOffset = 0;
    std::int32_t m_columnWidth = 0;
    std::int32_t m_rowHeight = 0;
    std::int64_t m_textHeight = 0;
    std::int64_t m_xPerMm = 0;
    std::int64_t m_yPerMm = 0;
    std::int32_t m_columns = 0;
    std::int32_t m_rows = 0;
};
