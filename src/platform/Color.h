// Colours are kept as 0x00BBGGRR numbers (red in the lowest byte), the way the
// program's layouts give them; this turns one into a QColor.
#pragma once

#include <QColor>
#include <cstdint>

namespace lexorin {

inline QColor ColorFromRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline std::uint32_t ColorToRef(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

}  // namespace lexorin
