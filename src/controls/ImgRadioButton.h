// TImgRadioButton: a radio button drawn from an image list, the radio twin of
// TImgCheckBox. Its group is the radio buttons of exactly this class with the
// same parent widget: checking one unchecks the others. A click, the space bar
// or the keyboard focus only ever checks it; only the checked button of a
// group is a tab stop, so Tab enters a group at its checked button, and the
// arrow keys move (and check) within the group.
//
// OnCheck and OnUnCheck are deferred: the change posts the button a message
// and the handler runs when it arrives, after the change's own handling has
// returned to an event loop. So for a click on B while A is checked, A's
// OnUnCheck runs first, then B's OnCheck, and both see the final states.
#pragma once

#include <cstdint>

#include "controls/ImgToggle.h"

class TImgRadioButton : public TImgToggle {
    Q_OBJECT

public:
    // The messages the button posts itself. They go only to the button, so
    // they never meet the main window's messages of the same numbers.
    static constexpr std::uint32_t m_WUM_CHECK = 1124;
    static constexpr std::uint32_t m_WUM_UNCHECK = 1125;

    explicit TImgRadioButton(QWidget* parent = nullptr);

protected:
    void CheckedChanged(bool checked) override;
    void nextCheckState() override;
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Unchecks the rest of the group.
    void SetCheck();
    // The buttons of the group, this one included, in tab order.
    QList<TImgRadioButton*> Group() const;
    bool IsInGroupOf(const QWidget* w) const;
};
