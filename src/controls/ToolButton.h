// TToolButton: a button of the main toolbar.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button of the main toolbar: its image above its caption, flat on the
// toolbar; raised under the mouse, where it shows its hot image.
class TToolButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 71;
    static constexpr int kHeight = 84;
    // The images are square, this many pixels a side.
    static constexpr int kImageSize = 64;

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
