// The print layout over any page a device could report: a 28-byte page
// header (width, height and their tenths of a millimetre, text height,
// character width, kind and failure bits, the marks), then an item file of
// theme 1, language 2, taken for both languages. Every job must end, with
// one page at most beyond the marked items, whatever the page measures.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/File.h"
#include "base/Random.h"
#include "content/AppDscMng.h"
#include "content/PrintSurface.h"
#include "lib/FolderServices.h"

namespace {

struct Page {
    std::int32_t width, height, tenthsW, tenthsH;
    std::uint16_t textHeight;
    std::uint8_t charWidth;
    std::uint8_t bits;  // 0x1 sentences, 0x2 the job is refused, 0x4 new pages fail
    std::uint32_t marks;
};

class Surface : public CPrintSurface {
public:
    explicit Surface(const Page& page) : m_page(page) {}
    std::string GetPrinterKey() const override { return "fuzz"; }
    bool BeginDoc() override { return !(m_page.bits & 0x2); }
    bool NewPage() override {
        ++pages;
        return !(m_page.bits & 0x4);
    }
    bool EndDoc() override {
        ++ended;
        return true;
    }
    void AbortDoc() override { ++ended; }
    std::int32_t GetPageWidth() const override { return m_page.width; }
    std::int32_t GetPageHeight() const override { return m_page.height; }
    void GetPageSizeLoMetric(std::int32_t& w, std::int32_t& h) const override {
        w = m_page.tenthsW;
        h = m_page.tenthsH;
    }
    void SetFont(const char*, std::uint8_t, std::int32_t) override {}
    std::int32_t GetTextHeight() override { return m_page.textHeight; }
    std::int32_t GetTextWidth(const char* text, std::uint8_t) override {
        return static_cast<std::int32_t>(std::strlen(text)) * m_page.charWidth;
    }
    void DrawText(std::int32_t, std::int32_t, const char*, std::uint8_t, std::uint32_t) override {}
    bool DrawPicture(const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        return false;
    }

    std::uint32_t pages = 0;
    int ended = 0;

private:
    Page m_page;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No tree: the fuzzed item file stands alone.
    static datatree::FolderServices services("/nonexistent-lexorin-root");
    Page page{};
    constexpr std::size_t kHeader = 4 * 4 + 2 + 1 + 1 + 4;
    if (size < kHeader) return 0;
    std::memcpy(&page.width, data, 4);
    std::memcpy(&page.height, data + 4, 4);
    std::memcpy(&page.tenthsW, data + 8, 4);
    std::memcpy(&page.tenthsH, data + 12, 4);
    std::memcpy(&page.textHeight, data + 16, 2);
    page.charWidth = data[18];
    page.bits = data[19];
    std::memcpy(&page.marks, data + 20, 4);

    CAppDscMng model;
    CEduItemsDscMng& items = *model.GetEduItemsDscMng();
    const std::int32_t kind = (page.bits & 0x1) ? 1 : 0;
    for (CEduItemsDsc* dsc : {&items.GetNative(), &items.GetLearned()}) {
        CFile file;
        if (!file.OpenBuffer(data + kHeader, static_cast<std::uint32_t>(size - kHeader), false)) return 0;
        if (!dsc->Read(file, 1, 2, kind)) return 0;
    }
    if (!items.GetNative().GetItems().Match(items.GetLearned().GetItems())) return 0;
    CEduItemsCaps& caps = items.GetCaps();
    if (!caps.Init(&items.GetNative(), false)) return 0;
    for (std::uint32_t i = 0; i < caps.GetCount(); ++i)
        if (page.marks & (1u << (i % 32))) caps.SetFlags(i, CEduItemsCaps::kPrint);

    Surface surface(page);
    const int printed = items.GetPrintMng().Print(surface);
    const bool refused = (page.bits & 0x2) != 0;
    if (refused ? (printed != 0 || surface.ended != 0) : surface.ended != 1) __builtin_trap();
    if (surface.pages > caps.GetMarked()) __builtin_trap();
    return 0;
}
