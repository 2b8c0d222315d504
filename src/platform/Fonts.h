// Fonts given as the data files give them: an 8-bit face name, a character
// set and a size in points. Layouts are computed in pixels for 96 DPI, so the
// size becomes a pixel size at that resolution whatever the screen reports.
#pragma once

#include <QFont>
#include <cstdint>

namespace lexorin {

// Points to pixels at 96 DPI, rounded to the nearest pixel.
int PointsToPixels(int sizePt);

// The font of `face8bit` (bytes in the charset's code page) at `sizePt`
// points (at most 1000). A size of zero or less keeps the application font's
// size, an empty face its family. The charset only decides how the face name
// is read; the texts drawn with the font are decoded with the same charset by
// the caller.
QFont MakeFont(const char* face8bit, std::uint8_t charset, int sizePt);

}  // namespace lexorin
