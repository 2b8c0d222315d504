#include "content/EduItemsPrint.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/TreePaths.h"
#include "content/EduItemsDsc.h"
#include "content/LngDsc.h"
#include "content/PrintSurface.h"
#include "content/ThemeDsc.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDarkGrey = 0x404040;
const char kSeparator[] = " - ";

// Millimetres of the grid (multiplied by the pixels per mm x 1000, they give
// thousandths of a pixel).
constexpr std::int64_t kLeftMm = 15;
constexpr std::int64_t kTopMm = 20;
constexpr std::int64_t kWordTextMm = 27;  // the native text of a word starts below its picture
constexpr std::int64_t kLineGapMm = 2;
constexpr std::int64_t kRowGapMm = 10;
constexpr std::int64_t kWordColumnMm = 40;
constexpr std::int64_t kSentenceColumnMm = 85;
constexpr std::int64_t kPictureWidthMm = 34;
constexpr std::int64_t kPictureHeightMm = 25;

// A coordinate within the device's range, however odd the page it reports.
std::int32_t Px(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Thousandths of a pixel to whole pixels, truncated.
std::int32_t ToPixels(std::int64_t milli) {
    return Px(milli / 1000);
}

const char* TextOf(const CEduItemListRO& items, std::uint32_t k) {
    const CEduItemListRO::CEntry* e = items.GetViewItem(k);
    return e && e->m_pText ? e->m_pText : "";
}

}  // namespace

int CEduItemsPrintMng::Print(CPrintSurface& printer) {
    m_pPrinter = &printer;
    if (Layout() != 1) return 0;
    return PrintPages();
}

int CEduItemsPrintMng::Layout() {
    if (!m_pPrinter) return 0;
    CPrintSurface& p = *m_pPrinter;
    if (!p.BeginDoc()) return 0;

    // All text is printed in the native language's print font.
    const CLngDsc& native = m_owner.GetThemeDscMng().GetLngDscMng().GetNative();
    const CFontDsc& font = native.GetFont(1);
    p.SetFont(font.GetFaceName(), font.GetCharset(), font.GetSize());

    const std::int64_t width = std::max(0, p.GetPageWidth());
    const std::int64_t height = std::max(0, p.GetPageHeight());
    const std::string key = p.GetPrinterKey();
    if (!m_measured || key != m_printerKey) {
        m_printerKey = key;
        m_measured = true;
        std::int32_t tenthsW = 0, tenthsH = 0;
        p.GetPageSizeLoMetric(tenthsW, tenthsH);
        // Whole millimetres; a page that measures less than one counts as one.
        const std::int64_t mmW = std::max<std::int64_t>(1, tenthsW / 10);
        const std::int64_t mmH = std::max<std::int64_t>(1, tenthsH / 10);
        m_xPerMm = width * 1000 / mmW;
        m_yPerMm = height * 1000 / mmH;
        m_textHeight = std::int64_t{std::max(0, p.GetTextHeight())} * 1000;
    }

    m_words = m_owner.GetNative().m_kind == treepaths::kKindWords;
    const std::int64_t x = m_xPerMm, y = m_yPerMm, th = m_textHeight;
    const std::int64_t left = kLeftMm * x;
    std::int64_t top = kTopMm * y;
    const std::int64_t nativeOffset = m_words ? kWordTextMm * y : 0;
    const std::int64_t learnedOffset = nativeOffset + th + kLineGapMm * y;
    std::int64_t columnWidth = (m_words ? kWordColumnMm : kSentenceColumnMm) * x;
    std::int64_t rowHeight = learnedOffset + th + kRowGapMm * y;

    // However small the page, the grid has one cell of a pixel at least:
    // with none, no item would ever be placed and the pages would not end.
    const std::int64_t usableWidth = width * 1000 - 2 * left + 5 * x;
    columnWidth = std::max<std::int64_t>(columnWidth, 1000);
    const std::int64_t columns = std::max<std::int64_t>(1, usableWidth / columnWidth);
    columnWidth = std::max<std::int64_t>(1000, usableWidth / columns);
    const std::int64_t usableHeight = height * 1000 - 2 * top + 10 * y;
    rowHeight = std::max<std::int64_t>(rowHeight, 1000);
    const std::int64_t rows = std::max<std::int64_t>(1, usableHeight / rowHeight);
    // The rows are centred; the header goes above them, the page number below.
    top = (height * 1000 - rows * rowHeight) / 2;

    m_left = ToPixels(left);
    m_top = ToPixels(top);
    m_nativeOffset = ToPixels(nativeOffset);
    m_learnedOffset = ToPixels(learnedOffset);
    m_columnWidth = std::max(1, ToPixels(columnWidth));
    m_rowHeight = std::max(1, ToPixels(rowHeight));
    m_columns =
        static_cast<std::int32_t>(std::min<std::int64_t>(columns, std::numeric_limits<std::int32_t>::max()));
    m_rows =
        static_cast<std::int32_t>(std::min<std::int64_t>(rows, std::numeric_limits<std::int32_t>::max()));
    return 1;
}

bool CEduItemsPrintMng::PlaceItem(std::uint32_t k, std::int32_t row, std::int64_t column,
                                  std::uint32_t number, std::int64_t* span) {
    CPrintSurface& p = *m_pPrinter;
    const CEduItemsDsc& native = m_owner.GetNative();
    const char* texts[2] = {TextOf(native.GetItems(), k), TextOf(m_owner.GetLearned().GetItems(), k)};
    const std::uint8_t charsets[2] = {m_nativeCharset, m_learnedCharset};

    char prefixText[16] = "";
    std::int32_t prefix = 0;
    if (!m_words) {
        std::snprintf(prefixText, sizeof prefixText, "%u. ", static_cast<unsigned>(number));
        prefix = p.GetTextWidth(prefixText, m_nativeCharset);
    }

    // A text wider than the row counts as the row: it then gets a row of its own.
    const std::int64_t rowWidth = std::int64_t{m_columns} * m_columnWidth;
    const std::int64_t rest = (m_columns - column) * m_columnWidth;
    std::int64_t covered = 0;
    for (int i = 0; i < 2; ++i) {
        const std::int64_t w =
            std::min<std::int64_t>(std::int64_t{p.GetTextWidth(texts[i], charsets[i])} + prefix, rowWidth);
        if (w > rest) return false;
        covered = std::max(covered, w / m_columnWidth);
    }

    std::int64_t x = column * m_columnWidth + m_left;
    const std::int64_t y = std::int64_t{row} * m_rowHeight + m_top;
    if (m_words) {
        // A word without a readable picture keeps its cell, without the picture.
        CText path;
        if (native.GetPicturePath(k, path) && path.GetText())
            p.DrawPicture(path.GetText(), Px(x), Px(y), ToPixels(kPictureWidthMm * m_xPerMm),
                          ToPixels(kPictureHeightMm * m_yPerMm));
    } else {
        p.DrawText(Px(x), Px(y), prefixText, m_nativeCharset, kBlack);
        x += prefix;
    }
    p.DrawText(Px(x), Px(y + m_nativeOffset), texts[0], m_nativeCharset, kDarkGrey);
    p.DrawText(Px(x), Px(y + m_learnedOffset), texts[1], m_learnedCharset, kBlack);
    *span = covered;
    return true;
}

int CEduItemsPrintMng::PrintPages() {
    if (!m_pPrinter) return 0;
    CPrintSurface& p = *m_pPrinter;
    CThemeDscMng& themes = m_owner.GetThemeDscMng();
    const CLngDscMng& lngs = themes.GetLngDscMng();
    const CLngDsc* learned = lngs.GetCurrentLng();
    m_nativeCharset = lngs.GetNative().GetFont(1).GetCharset();
    m_learnedCharset = learned ? learned->GetFont(1).GetCharset() : m_nativeCharset;

    const CEduItemsCaps& caps = m_owner.GetCaps();
    const std::uint32_t n = m_owner.GetNative().GetItems().GetViewCount();
    std::uint32_t remaining = caps.GetMarked();

    // The header names the loaded theme; the mixed theme (no theme id) has
    // none, whatever the session flags still say.
    const CThemeDsc* theme = nullptr;
    if (const std::uint32_t loaded = m_owner.GetNative().m_themeId; loaded != 0) {
        const std::int32_t index = themes.IndexOfId(loaded);
        if (index >= 0) theme = themes.GetAtOfType(static_cast<std::uint32_t>(index), CThemeDscMng::kTypeAll);
    }
    std::int64_t w1 = 0, w2 = 0, headerWidth = 0;
    if (theme) {
        w1 = p.GetTextWidth(theme->GetName(0), m_nativeCharset);
        w2 = p.GetTextWidth(theme->GetName(1), m_learnedCharset);
        headerWidth = w1 + p.GetTextWidth(kSeparator, m_nativeCharset) + w2;
    }

    const std::int64_t width = p.GetPageWidth();
    const std::int64_t height = p.GetPageHeight();
    const std::int64_t textHeight = m_textHeight / 1000;
    std::uint32_t k = 0, page = 1, number = 1;
    for (;;) {
        if (theme) {
            const std::int64_t x0 = (width - headerWidth) / 2;
            const std::int32_t y0 = Px((m_top - textHeight) / 2);
            p.DrawText(Px(x0), y0, theme->GetName(0), m_nativeCharset, kBlack);
            p.DrawText(Px(x0 + w1), y0, kSeparator, m_nativeCharset, kBlack);
            p.DrawText(Px(x0 + headerWidth - w2), y0, theme->GetName(1), m_learnedCharset, kBlack);
        }
        // Items without the mark take no cell. An item that does not fit in
        // the rest of its row starts the next row, where it always fits.
        for (std::int32_t r = 0; r < m_rows && remaining > 0 && k < n; ++r) {
            for (std::int64_t c = 0; c < m_columns && remaining > 0 && k < n;) {
                if (!(caps.GetFlags(k) & CEduItemsCaps::kPrint)) {
                    ++k;
                    continue;
                }
                std::int64_t span = 0;
                if (!PlaceItem(k, r, c, number, &span)) break;
                --remaining;
                ++number;
                ++k;
                c += span + 1;
            }
        }
        char pageText[16];
        std::snprintf(pageText, sizeof pageText, "%u", static_cast<unsigned>(page));
        p.DrawText(Px((width - p.GetTextWidth(pageText, m_nativeCharset)) / 2),
                   Px(height - m_top + textHeight), pageText, m_nativeCharset, kBlack);
        // A mark count that outlasts the marks found ends with the view.
        if (remaining == 0 || k >= n) break;
        if (!p.NewPage()) {
            p.AbortDoc();
            return 0;
        }
        ++page;
    }
    return p.EndDoc() ? 1 : 0;
}
