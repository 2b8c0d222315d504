#include "dialogs/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>

CPrinterSetup::CPrinterSetup() : m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

CPrinterSetup::~CPrinterSetup() = default;

bool CPrinterSetup::Execute(QWidget* owner) {
    QPrintDialog dlg(m_pPrinter.get(), owner);
    // The whole list is printed: the dialog offers no part of it.
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setObjectName(QStringLiteral("m_pDlgPrinterSetup"));
    return dlg.exec() == QDialog::Accepted;
}
