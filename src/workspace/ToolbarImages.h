// The main toolbar's images: ten 64 x 64 glyphs, each in three looks. They
// are drawn here rather than shipped as bitmaps, so they stay sharp and share
// one style: a round badge with a light glyph, slate blue when enabled, warm
// orange under the mouse, grey when disabled.
#pragma once

#include <QPixmap>
#include <array>

#include "controls/ToolButton.h"

namespace lexorin {

enum class ToolbarLook { Enabled, Disabled, Hot };
inline constexpr int kToolbarLookCount = 3;

inline constexpr int kToolbarImageSize = TToolButton::kImageSize;
inline constexpr int kToolbarImageCount = 10;

// Image k (0 Prev, 1 Next, 2 Back, 3 Search, 4 Print, 5 Theme type, 6 User,
// 7 Language, 8 About, 9 Exit) in the given look; transparent around the badge.
QPixmap ToolbarImage(int k, ToolbarLook look);

// Every image, by index and look (in the order of ToolbarLook), drawn side by
// side; from the GUI thread.
using ToolbarImages = std::array<std::array<QPixmap, kToolbarLookCount>, kToolbarImageCount>;
ToolbarImages AllToolbarImages();

}  // namespace lexorin
