/*
 * Turns a click into a toggle through SetChecked; the resulting change comes back through
 * CheckedChanged for repaint and signal.
 */
#include "controls/ImgCheckBox.h"

TImgCheckBox::TImgCheckBox(QWidget* parent) : TImgToggle(parent, false) {
    SetTabStop(true);
}

void TImgCheckBox::nextCheckState() {
    SetChecked(!isChecked());
}

void TImgCheckBox::CheckedChanged(bool checked) {
    update();
    if (checked)
        emit OnCheck(this);
    else
        emit OnUnCheck(this);
}
