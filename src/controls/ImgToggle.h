// TImgToggle: what the image check box and the image radio button share. The
// box is an image from a shared image list (one each for checked, unchecked,
// disabled checked and disabled unchecked) with the caption beside it; a
// disabled control shows a grey caption with a white copy below and right of
// it, a focused one a dotted rectangle round the caption. Without an image
// list the box is the style's own check box or radio indicator.
//
// The checked state is the button's own (isChecked()); every change of it,
// by a click, the keyboard or code, goes through CheckedChanged() of the
// control, which raises OnCheck or OnUnCheck in its own way.
#pragma once

#include <QAbstractButton>
#include <QMetaObject>
#include <cstdint>

#include "controls/ImgList.h"

class TImgToggle : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(uint Color READ GetColor WRITE SetColor)
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE SetAutoSize)
    Q_PROPERTY(TImgList* Images READ GetImages WRITE SetImages DESIGNABLE false)
    Q_PROPERTY(TAlignment Alignment READ GetAlignment WRITE SetAlignment)
    Q_PROPERTY(int IndexOn READ GetIndexOn WRITE SetIndexOn)
    Q_PROPERTY(int IndexOff READ GetIndexOff WRITE SetIndexOff)
    Q_PROPERTY(int IndexDisOn READ GetIndexDisOn WRITE SetIndexDisOn)
    Q_PROPERTY(int IndexDisOff READ GetIndexDisOff WRITE SetIndexDisOff)
    Q_PROPERTY(bool Checked READ isChecked WRITE SetChecked)
    // The button's own check properties stay out of the form designer: the
    // control is always checkable, never exclusive in Qt's sense, and shows
    // its state once, as Checked.
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable DESIGNABLE false)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked DESIGNABLE false)
    Q_PROPERTY(bool autoExclusive READ autoExclusive WRITE setAutoExclusive DESIGNABLE false)

public:
    // Where the image sits: taRightJustify puts it at the right with the
    // caption left of it; the other two put it at the left.
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    // Background colour (0x00BBGGRR), white unless a form sets its own.
    std::uint32_t GetColor() const { return m_color; }
    void SetColor(std::uint32_t color);

    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    // The list is not owned; destroying it turns the control back into its
    // plain look.
    TImgList* GetImages() const { return m_images; }
    void SetImages(TImgList* images);
    TAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    int GetIndexOn() const { return m_indexOn; }
    int GetIndexOff() const { return m_indexOff; }
    int GetIndexDisOn() const { return m_indexDisOn; }
    int GetIndexDisOff() const { return m_indexDisOff; }
    void SetIndexOn(int index);
    void SetIndexOff(int index);
    void SetIndexDisOn(int index);
    void SetIndexDisOff(int index);

    // A tab stop takes the focus from the Tab key and from clicks; a control
    // that is none still takes it from a click.
    bool GetTabStop() const { return focusPolicy() & Qt::TabFocus; }
    void SetTabStop(bool on);

    void SetChecked(bool checked) { setChecked(checked); }

    // Fits the control to image and caption: width image + caption + 6, height
    // caption + 4 but never below the image. A control with AutoSize does so
    // at every drawing; forms call it after setting a caption.
    void AutoResize();

    // The layout of the present drawing, in the control's coordinates.
    QSize ImageSize() const;
    QSize CaptionExtent() const;
    QSize FittedSize() const;
    QRect FaceRect() const;
    QPoint CaptionPos() const;
    QRect FocusRect() const;
    // The image the present state shows: by Enabled, then by Checked.
    int FaceIndex() const;
    // Whether the last drawing drew the focus rectangle.
    bool IsFocusDrawn() const { return m_focusDrawn; }

    QSize sizeHint() const override;

signals:
    void OnCheck(QObject* Sender);
    void OnUnCheck(QObject* Sender);

protected:
    TImgToggle(QWidget* parent, bool radio);

    // Called once for every change of the checked state, after it is stored.
    virtual void CheckedChanged(bool checked) = 0;

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void DrawWnd(QPainter& p);
    void ImagesDestroyed();

    const bool m_radio;
    std::uint32_t m_color = 0xFFFFFF;
    TImgList* m_images = nullptr;
    QMetaObject::Connection m_imagesGone;
    TAlignment m_alignment = taLeftJustify;
    int m_indexOn = 0;
    int m_indexOff = 1;
    int m_indexDisOn = 2;
    int m_indexDisOff = 3;
    bool m_focusDrawn = false;
    bool m_autoSize = true;
};
