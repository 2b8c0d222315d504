// The print surface of a real printer: a job on a QPrinter, painted with one
// QPainter from BeginDoc to EndDoc. The 8-bit texts are decoded with their
// language's character set; the font is the one given, in printer points.
#pragma once

#include <QFont>
#include <QPainter>
#include <memory>

#include "content/PrintSurface.h"

class QFontMetrics;
class QPrinter;

class CQtPrintSurface : public CPrintSurface {
public:
    // The printer as the printer setup left it; it must outlive the surface.
    explicit CQtPrintSurface(QPrinter& printer);
    // A job still open is finished here, so the device is never left busy.
    ~CQtPrintSurface() override;
    CQtPrintSurface(const CQtPrintSurface&) = delete;
    CQtPrintSurface& operator=(const CQtPrintSurface&) = delete;

    std::string GetPrinterKey() const override;
    bool BeginDoc() override;
    bool NewPage() override;
    bool EndDoc() override;
    void AbortDoc() override;
    std::int32_t GetPageWidth() const override;
    std::int32_t GetPageHeight() const override;
    void GetPageSizeLoMetric(std::int32_t& width, std::int32_t& height) const override;
    void SetFont(const char* face, std::uint8_t charset, std::int32_t sizePt) override;
    std::int32_t GetTextHeight() override;
    std::int32_t GetTextWidth(const char* text, std::uint8_t charset) override;
    void DrawText(std::int32_t x, std::int32_t y, const char* text, std::uint8_t charset,
                  std::uint32_t color) override;
    bool DrawPicture(const char* path, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height) override;

private:
    const QFontMetrics& Metrics();

    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    std::unique_ptr<QFontMetrics> m_pMetrics;
};
