// TFrmPrint2: the items of the loaded theme, each with a tick box, all ticked
// to begin with; Print asks the platform's printer dialog where to print, and
// prints the ticked items. Made for one use of the Print command: shown by
// the theme choice (TFrmPrint1) from the theme pane, directly from the list
// pane.
#pragma once

#include <cstdint>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"

class CEduItemsDscMng;
class CPrinterSetup;
class QListWidget;
class QListWidgetItem;
class TButtonEx;

class TFrmPrint2 : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 329;
    static constexpr int kListRows = 14;

    static constexpr txt::UiTextId TXT_ITEMS = txt::kItemsToPrint;
    static constexpr txt::UiTextId TXT_PRINT = txt::kPrint;
    static constexpr txt::UiTextId TXT_PRINT_FAILED = txt::kPrintFailed;

    // The printer and its dialog are the main window's, kept between prints.
    TFrmPrint2(CWorkspaceHost& host, QWidget* owner, CPrinterSetup& printerSetup);
    ~TFrmPrint2() override;

    // One ticked row per item of the loaded theme, each item marked for
    // printing; marks the list pane made for its recordings stay.
    void Fill();

    // A tick box changed: the item of its row takes or loses the mark.
    void m_pChbLsbItemsClickCheck(QListWidgetItem* item);
    void m_pBtnExPrintClick();
    void m_pBtnExCancelClick();

    dlgparts::TShape* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttItems;
    QListWidget* m_pChbLsbItems;
    TButtonEx* m_pBtnExPrint;
    TButtonEx* m_pBtnExCancel;
    CPrinterSetup* m_pDlgPrinterSetup;

private:
    void Layout();

    CEduItemsDscMng& m_items;
    // Rows added by Fill are no tick of the user's.
    bool m_filling = false;
};
