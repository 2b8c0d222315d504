// CPrinterSetup: the printer the program prints on and the platform's
// printer dialog that chooses it. The main window keeps one for its
// lifetime, so the choices made in the dialog stay from one print to the
// next, as the printer's measurements do.
#pragma once

#include <memory>

class QPrinter;
class QWidget;

class CPrinterSetup {
public:
    CPrinterSetup();
    virtual ~CPrinterSetup();
    CPrinterSetup(const CPrinterSetup&) = delete;
    CPrinterSetup& operator=(const CPrinterSetup&) = delete;

    QPrinter& GetPrinter() { return *m_pPrinter; }

    // Shows the printer dialog over the owner: true when the user confirmed
    // it, the printer then set as he chose. Without a printer installed the
    // dialog offers printing to a PDF file.
    virtual bool Execute(QWidget* owner);

private:
    std::unique_ptr<QPrinter> m_pPrinter;
};
