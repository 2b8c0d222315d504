// TFrmMain: the program's one main window. Full-screen and frameless, with
// the toolbar of ten commands on top and the active pane's frame below. It
// starts the program on its first show, exits it on close, and receives the
// program's own messages: 1124 (switch the pane), 1125 (the learned
// language's sound) and 953 (the end of a sound).
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <vector>

// A list of images of one size, addressed by index.
class TImageList {
public:
    void Add(const QPixmap& image) { m_images.push_back(image); }
    QPixmap Get(int index) const;
    int Count() const { return static_cast<int>(m_images.size()); }

private:
    std::vector<QPixmap> m_images;
};

// A button of the main toolbar: its image above its caption, flat on the
// toolbar; raised under the mouse, where it shows its hot image.
class TToolButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 71;
    static constexpr int kHeight = 84;

    TToolButton(QWidget* parent, const QPixmap& enabled, const QPixmap& disabled, const QPixmap& hot);

    bool IsHot() const { return m_isHot; }
    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QPixmap m_enabledImage, m_disabledImage, m_hotImage;
    bool m_isHot = false;
};

class TFrmMain : public QWidget {
    Q_OBJECT
public:
    // The toolbar's silver, and the colour of the empty area below it.
    static constexpr std::uint32_t kToolbarColor = 0xC0C0C0;
    static constexpr std::uint32_t kFormColor = 0xC8B8B9;
    static constexpr int kToolbarHeight = TToolButton::kHeight + 4;
    static constexpr int kSeparatorWidth = 18;

    explicit TFrmMain(QWidget* owner = nullptr);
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
    TImageList* m_pILstEnabled;
    TImageList* m_pILstDisabled;
    TImageList* m_pILstHotLight;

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

    // The one window starts the program once, on its first show.
    bool m_firstShow = true;
    int m_helpContext = 0;
};
