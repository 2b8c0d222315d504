// TFrmMain: the program's one main window. Full-screen and frameless, with
// the toolbar of ten commands on top and the active pane's frame below. It
// starts the program on its first show, exits it on close, and receives the
// program's own messages: 1124 (switch the pane), 1125 (the learned
// language's sound) and 953 (the end of a sound).
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "controls/ToolButton.h"
#include "platform/ImageList.h"

class CPane;
class CPrinterSetup;
class CWorkspaceHost;
class TFrmSearch;

class TFrmMain : public QWidget {
    Q_OBJECT
public:
    // The toolbar's silver; below it the window has the program's form colour.
    static constexpr std::uint32_t kToolbarColor = 0xC0C0C0;
    static constexpr int kToolbarHeight = TToolButton::kHeight + 4;
    static constexpr int kSeparatorWidth = 18;

    // The bits of the toolbar mask, which the panes set the toolbar with.
    enum : std::uint16_t {
        TLB_PREV = 0x1,
        TLB_NEXT = 0x2,
        TLB_BACK = 0x4,
        TLB_SEARCH = 0x8,
        TLB_PRINT = 0x10,
        TLB_USER = 0x20,
        TLB_LANGUAGE = 0x40,
        TLB_EXIT = 0x80,
        TLB_THEME_TYPE = 0x100,
    };

    explicit TFrmMain(CWorkspaceHost& host, QWidget* owner = nullptr);
    ~TFrmMain() override;

    // Full screen where a window system places windows, as is elsewhere.
    void ShowMain();

    // The client area the panes' frames fill.
    QRect GetPaneArea() const;

    // The context of the help key and of About; the panes set it.
    void SetHelpContext(int context) { m_helpContext = context; }
    int GetHelpContext() const { return m_helpContext; }

    // The enabled state of the ten buttons, bit k for button k.
    std::uint16_t GetToolbarState() const;
    void SetToolbarState(std::uint16_t state);
    // Enables the buttons of the mask's bits; Search only while a language is
    // learned, Language only when there is more than one to learn; About stays.
    void ApplyToolbarMask(std::uint16_t mask, bool learned, bool severalLanguages);
    // The buttons in toolbar order.
    TToolButton* GetToolButton(int k) const;

    // Handlers of the toolbar.
    void m_pTlbBtnPrevClick();
    void m_pTlbBtnNextClick();
    void m_pTlbBtnBackClick();
    void m_pTlbBtnSearchClick();
    void m_pTlbBtnPrintClick();
    void m_pTlbBtnTTypeClick();
    void m_pTlbBtnUserClick();
    void m_pTlbBtnLngClick();
    void m_pTlbBtnAboutClick();
    void m_pTlbBtnExitClick();
    // The help key; context 0 asks for no help.
    void FormHelp(int context);

    // The search dialog, made on first use and kept; null before.
    TFrmSearch* GetSearchDlg() const { return m_pDlgSearch.get(); }
    // The printer, kept from one print to the next with the choices made in
    // its dialog; made on first use. Another setup replaces it.
    CPrinterSetup& GetPrinterSetup();
    void SetPrinterSetup(std::unique_ptr<CPrinterSetup> setup);

    QWidget* m_pTlbMain;
    TToolButton* m_pTlbBtnPrev;
    TToolButton* m_pTlbBtnNext;
    TToolButton* m_pTlbBtnBack;
    QWidget* m_pTlbBtnSep1;
    TToolButton* m_pTlbBtnSearch;
    TToolButton* m_pTlbBtnPrint;
    TToolButton* m_pTlbBtnTType;
    TToolButton* m_pTlbBtnUser;
    TToolButton* m_pTlbBtnLng;
    QWidget* m_pTlbBtnSep3;
    TToolButton* m_pTlbBtnAbout;
    TToolButton* m_pTlbBtnExit;
    std::unique_ptr<TImageList> m_pILstEnabled;
    std::unique_ptr<TImageList> m_pILstDisabled;
    std::unique_ptr<TImageList> m_pILstHotLight;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormShow();
    void FormClose(QCloseEvent* e);
    // The program's own messages; every event then takes its usual way.
    void DefaultHandler(std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam);
    void SwitchPane(std::uint32_t index, std::int32_t param);
    CPane* ActivePane() const;

    CWorkspaceHost& m_host;
    std::unique_ptr<TFrmSearch> m_pDlgSearch;
    std::unique_ptr<CPrinterSetup> m_pPrinterSetup;
    // The one window starts the program once, on its first show.
    bool m_firstShow = true;
    int m_helpContext = 0;
};
