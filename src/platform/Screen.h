// The size of the screen the program runs on, in pixels.
#pragma once

#include <QSize>

class QWidget;

namespace lexorin {

// The screen of the widget, or the primary screen without one.
QSize ScreenSize(const QWidget* widget = nullptr);

}  // namespace lexorin
