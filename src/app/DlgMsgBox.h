// TFrmMsgBox: the program's own message box. A panel with the word-wrapped
// message, at most half the screen wide, and OK or Yes and No below it.
#pragma once

#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"

class QLabel;
class QWidget;
class TButtonEx;

class TFrmMsgBox : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = dlgparts::kButtonWidth;

    TFrmMsgBox(CWorkspaceHost& host, QWidget* owner);

    // Lays the box out for the text and type (4 asks Yes or No, anything else
    // says OK) and shows it modally; the result is the clicked button's tag.
    int Run(const char* text, int type);
    // The layout of Run without showing the box.
    void Layout(const char* text, int type);

    QWidget* m_pShpText;
    QLabel* m_pLblText;
    TButtonEx* m_pBtnEx1;
    TButtonEx* m_pBtnEx2;

private:
    void OnBtnClick(TButtonEx* button);
};
