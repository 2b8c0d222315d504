// The printer dialog as a test answers it: confirmed or cancelled in turn,
// and when confirmed, printing to a PDF file of A4 pages at 300 DPI. With
// the tools that read such a file back.
#pragma once

#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "dialogs/PrinterSetup.h"

namespace testsupport {

class ScriptedPrinterSetup : public CPrinterSetup {
public:
    explicit ScriptedPrinterSetup(std::string pdf) : m_pdf(std::move(pdf)) {}

    bool Execute(QWidget*) override {
        ++shown;
        const bool confirmed = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        if (confirmed) {
            QPrinter& p = GetPrinter();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(m_pdf));
            p.setResolution(300);
            p.setPageSize(QPageSize(QPageSize::A4));
            p.setFullPage(true);
        }
        return confirmed;
    }

    std::deque<bool> answers;  // true: confirmed; none left: cancelled
    int shown = 0;

private:
    std::string m_pdf;
};

inline bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
    return out;
}

// The text of each page of a PDF file.
inline std::vector<std::string> PdfPages(const std::string& pdf) {
    const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + pdf + "' - 2>/dev/null");
    std::vector<std::string> pages;
    for (std::size_t start = 0, ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

// The first page of a PDF file as a PNG image at the given resolution: its path, or empty.
inline std::string PdfFirstPagePng(const std::string& pdf, const std::string& pngStem, int dpi = 50) {
    const std::string cmd = "pdftoppm -png -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile '" + pdf +
                            "' '" + pngStem + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0 ? pngStem + ".png" : std::string();
}

// How many of every other pixel, across and down, are clearly coloured: on a
// printed page whose texts are grey and black, its pictures.
inline int ColouredPixels(const QImage& page) {
    int coloured = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            const QColor c = page.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                ++coloured;
        }
    return coloured;
}

}  // namespace testsupport
