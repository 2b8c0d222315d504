// The colours the program's windows share, as 0x00BBGGRR numbers.
#pragma once

#include <cstdint>

namespace lexorin {

// The background of the main window and of every dialog.
inline constexpr std::uint32_t kFormColor = 0xC8B8B9;
// The shapes that set a dialog's panels off its background.
inline constexpr std::uint32_t kPanelColor = 0xB4A09F;
// The title bands of the dialogs, with white text.
inline constexpr std::uint32_t kTitleColor = 0x6F5759;

}  // namespace lexorin
