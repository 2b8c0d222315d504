// TImgButton: a push button made only of bitmaps, with no caption and no
// focus mark. The main bitmap gives the normal look and the size; pressed,
// hovered and disabled looks are optional. The window is cut to a shape: every
// pure white pixel of the mask bitmap (or of the main bitmap when there is no
// mask) lies outside the button, for the eye and for the mouse alike.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QRegion>

class TImgButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QPixmap BitmapMask READ GetBmpMask WRITE SetBmpMask)
    Q_PROPERTY(QPixmap BitmapMain READ GetBmpMain WRITE SetBmpMain)
    Q_PROPERTY(QPixmap BitmapClick READ GetBmpClick WRITE SetBmpClick)
    Q_PROPERTY(QPixmap BitmapRollover READ GetBmpRollover WRITE SetBmpRollover)
    Q_PROPERTY(QPixmap BitmapDisable READ GetBmpDisable WRITE SetBmpDisable)

public:
    explicit TImgButton(QWidget* parent = nullptr);

    // Each setter keeps its own copy. The mask and the main bitmap rebuild the
    // shape at once; the main bitmap also sizes the button.
    void SetBmpMask(const QPixmap& bmp);
    void SetBmpMain(const QPixmap& bmp);
    void SetBmpClick(const QPixmap& bmp);
    void SetBmpRollover(const QPixmap& bmp);
    void SetBmpDisable(const QPixmap& bmp);

    const QPixmap& GetBmpMask() const { return BitmapMask; }
    const QPixmap& GetBmpMain() const { return BitmapMain; }
    const QPixmap& GetBmpClick() const { return BitmapClick; }
    const QPixmap& GetBmpRollover() const { return BitmapRollover; }
    const QPixmap& GetBmpDisable() const { return BitmapDisable; }

    bool IsHover() const { return m_hover; }
    // The shape in use; empty while the button is a plain rectangle.
    const QRegion& GetShape() const { return m_region; }
    // The bitmap the button shows in its present state.
    const QPixmap& CurrentBitmap() const;

    // Everything of `img` that is not pure white (0xFFFFFF), as rows of runs.
    static QRegion BuildShape(const QImage& img);

    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void ResizeWnd();
    void CreateWndRegion();

    QPixmap BitmapMask;
    QPixmap BitmapMain;
    QPixmap BitmapClick;
    QPixmap BitmapRollover;
    QPixmap BitmapDisable;
    QRegion m_region;
    bool m_shaped = false;
    bool m_hover = false;
};
