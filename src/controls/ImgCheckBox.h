// TImgCheckBox: a check box whose box is drawn from an image list. A click,
// the space bar or code toggles it; OnCheck or OnUnCheck runs at once, before
// the change that caused it returns, and only when the state really changed.
#pragma once

#include "controls/ImgToggle.h"

class TImgCheckBox : public TImgToggle {
    Q_OBJECT

public:
    explicit TImgCheckBox(QWidget* parent = nullptr);

protected:
    void CheckedChanged(bool checked) override;
    void nextCheckState() override;
};
