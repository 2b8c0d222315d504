// The description pane: the grammar description of the selected theme, for
// the language pair, in a read-only text box beside a side panel with the
// user and the theme. Back returns to the theme pane.
#pragma once

#include <QLabel>
#include <QString>
#include <QTextEdit>
#include <QWidget>
#include <cstdint>

#include "workspace/Pane.h"
#include "workspace/PaneFrame.h"

class CDscPane;

class TFrameDsc : public TPaneFrame {
    Q_OBJECT
public:
    TFrameDsc(TFrmMain* owner, CDscPane* pane);

    // The selected theme's name in the native language; a name too wide for
    // one line takes two, and the theme box grows with it.
    void ShowTheme();

    TFrameShape* m_pShpTheme;
    TFrameShape* m_pShpUser;
    QLabel* m_pLblUser1;
    QLabel* m_pLblUser2;
    QLabel* m_pLblTheme1;
    QLabel* m_pLblTheme2;
    TFrameShape* m_pShpDsc;
    QTextEdit* m_pRchTxtDsc;

private:
    CDscPane* m_pPane;
};

class CDscPane : public CPane {
public:
    using CPane::CPane;
    ~CDscPane() override;

    int Create() override;
    // 1 loads the grammar description of the selected theme; any other value
    // only refreshes the labels.
    int Prepare(std::int32_t param) override;
    int Show(std::int32_t param) override;
    void Hide() override;
    // Code 1: the labels, and the toolbar while the pane is shown.
    void Update(std::int32_t code, std::int32_t value) override;
    void Back() override;

    TFrameDsc* GetDscFrame() const;

    // The text of a grammar description as it is stored: at most `length`
    // bytes, up to the first zero, in the code page of the charset.
    static QString GrammarText(const char* bytes, std::uint32_t length, std::uint8_t charset);
};
