/*
 * Runs a print job by keeping one QPainter active on the printer from BeginDoc to EndDoc or
 * AbortDoc; NewPage, DrawText and DrawPicture do nothing while no painter is active. SetFont
 * stores the font with or without a job, so text can be measured before BeginDoc, which hands the
 * stored font to the new painter. The measurements come from font metrics built on first need and
 * dropped at each change of font.
 */
#include "dialogs/QtPrintSurface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <cmath>

#include "platform/CodePage.h"
#include "platform/Color.h"
#include "platform/Fonts.h"

namespace {
// A size read from a damaged language file must not ask for absurd glyphs.
constexpr int kMaxFontPt = 1000;
}  // namespace

CQtPrintSurface::CQtPrintSurface(QPrinter& printer) : m_printer(printer) {}

CQtPrintSurface::~CQtPrintSurface() {
    if (m_painter.isActive()) m_painter.end();
}

std::string CQtPrintSurface::GetPrinterKey() const {
    // A PDF printer has no name; its file and resolution tell it apart.
    const QString key = m_printer.printerName() + QLatin1Char('|') +
                        QString::number(static_cast<int>(m_printer.outputFormat())) + QLatin1Char('|') +
                        m_printer.outputFileName() + QLatin1Char('|') +
                        QString::number(m_printer.resolution());
    return key.toStdString();
}

bool CQtPrintSurface::BeginDoc() {
    // An active painter cannot begin again, so a job left open is ended first.
    if (m_painter.isActive()) m_painter.end();
    if (!m_painter.begin(&m_printer)) return false;
    m_painter.setFont(m_font);
    return true;
}

bool CQtPrintSurface::NewPage() {
    return m_painter.isActive() && m_printer.newPage();
}

bool CQtPrintSurface::EndDoc() {
    return m_painter.isActive() && m_painter.end();
}

void CQtPrintSurface::AbortDoc() {
    // The abort must come before the painter's end, which would otherwise complete the job like a
    // normal one.
    m_printer.abort();
    if (m_painter.isActive()) m_painter.end();
}

std::int32_t CQtPrintSurface::GetPageWidth() const {
    return m_printer.width();
}

std::int32_t CQtPrintSurface::GetPageHeight() const {
    return m_printer.height();
}

void CQtPrintSurface::GetPageSizeLoMetric(std::int32_t& width, std::int32_t& height) const {
    const QRectF mm = m_printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // In tenths of a millimetre: a printable width of 190.5 mm gives 1905.
    width = static_cast<std::int32_t>(std::lround(mm.width() * 10.0));
    height = static_cast<std::int32_t>(std::lround(mm.height() * 10.0));
}

void CQtPrintSurface::SetFont(const char* face, std::uint8_t charset, std::int32_t sizePt) {
    // The face as the screen fonts take it; the size in points of the
    // printer, not in screen pixels.
    m_font = lexorin::MakeFont(face, charset, 0);
    // With a size of zero or less the font keeps the application font's size, which MakeFont left
    // in place.
    if (sizePt > 0) m_font.setPointSize(sizePt < kMaxFontPt ? sizePt : kMaxFontPt);
    // The old metrics belong to the former font and would go on giving its heights and widths.
    m_pMetrics.reset();
    if (m_painter.isActive()) m_painter.setFont(m_font);
}

const QFontMetrics& CQtPrintSurface::Metrics() {
    // With the printer as the device the figures come out in its own dots, the unit in which
    // DrawText places text.
    if (!m_pMetrics) m_pMetrics = std::make_unique<QFontMetrics>(m_font, &m_printer);
    return *m_pMetrics;
}

std::int32_t CQtPrintSurface::GetTextHeight() {
    return Metrics().height();
}

std::int32_t CQtPrintSurface::GetTextWidth(const char* text, std::uint8_t charset) {
    return Metrics().horizontalAdvance(lexorin::Decode(text, charset));
}

void CQtPrintSurface::DrawText(std::int32_t x, std::int32_t y, const char* text, std::uint8_t charset,
                               std::uint32_t color) {
    if (!m_painter.isActive()) return;
    m_painter.setPen(lexorin::ColorFromRef(color));
    // (x, y) is the text's top left corner; Qt places text by its baseline.
    m_painter.drawText(QPointF(x, y + Metrics().ascent()), lexorin::Decode(text, charset));
}

bool CQtPrintSurface::DrawPicture(const char* path, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height) {
    if (!m_painter.isActive() || !path) return false;
    const QImage picture(QString::fromUtf8(path));
    if (picture.isNull()) return false;
    // The picture is stretched to fill the rectangle, whatever its own proportions.
    m_painter.drawImage(QRect(x, y, width, height), picture);
    return true;
}
