// TButtonEx: the push button of every dialog. An owner-drawn face with a
// one-pixel outline whose corners are cut, a highlight and a shadow line, and
// a vertical gradient that darkens from the top (from the bottom while
// pressed). Four colours (0x00BBGGRR) give its looks: enabled, hot (hovered
// or focused), pressed and disabled. Releasing Space clicks it; Enter does not.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <cstdint>

class TButtonEx : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(uint ColorEnabled READ GetClrEnabled WRITE SetClrEnabled)
    Q_PROPERTY(uint ColorHot READ GetClrHot WRITE SetClrHot)
    Q_PROPERTY(uint ColorClick READ GetClrClick WRITE SetClrClick)
    Q_PROPERTY(uint ColorDisabled READ GetClrDisabled WRITE SetClrDisabled)

public:
    explicit TButtonEx(QWidget* parent = nullptr);

    void SetClrEnabled(std::uint32_t c);
    void SetClrHot(std::uint32_t c);
    void SetClrClick(std::uint32_t c);
    void SetClrDisabled(std::uint32_t c);
    std::uint32_t GetClrEnabled() const { return m_colorEnabled; }
    std::uint32_t GetClrHot() const { return m_colorHot; }
    std::uint32_t GetClrClick() const { return m_colorClick; }
    std::uint32_t GetClrDisabled() const { return m_colorDisabled; }

    // The dialogs' look: enabled 0xDEDEDE, hot and pressed 0xCADFF4, and the
    // given disabled colour.
    void SetDialogColors(std::uint32_t disabled = 0xAAAAAA);

    bool IsHover() const { return m_hover; }

    // Each channel plus delta, clamped to 0..255; the top byte is dropped.
    static std::uint32_t GetRGB(std::uint32_t color, int delta);
    // The face without its caption, as the button paints it.
    static QImage RenderFace(int w, int h, std::uint32_t color, bool pressed);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void DrawNormal(QImage& img, std::uint32_t color) const;
    void DrawSelected(QImage& img) const;

    std::uint32_t m_colorEnabled = 0xFFDCBD;
    std::uint32_t m_colorHot = 0xF4B474;
    std::uint32_t m_colorClick = 0xF4B474;
    std::uint32_t m_colorDisabled = 0x808080;
    bool m_hover = false;
};
