#include "dialogs/PrinterSetup.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

CPrinterSetup::CPrinterSetup() : m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

CPrinterSetup::~CPrinterSetup() = default;

bool CPrinterSetup::Execute(QWidget* owner) {
    // Without a printer the dialog prints to a PDF file: it offers one by
    // name, where a bare folder could not be written.
    if (m_pPrinter->outputFormat() == QPrinter::PdfFormat && m_pPrinter->outputFileName().isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::homePath();
        m_pPrinter->setOutputFileName(QDir(dir).filePath(QStringLiteral("Lexorin.pdf")));
    }
    QPrintDialog dlg(m_pPrinter.get(), owner);
    // The whole list is printed: the dialog offers no part of it.
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setObjectName(QStringLiteral("m_pDlgPrinterSetup"));
    return dlg.exec() == QDialog::Accepted;
}
