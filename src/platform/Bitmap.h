// The pictures of the data tree are Windows bitmaps; they are read as such,
// so no other image format is probed (and none of Qt's image plugins loaded)
// for each picture a page shows.
#pragma once

#include <QImage>

namespace lexorin {

// The bitmap at the path (8-bit, in the local encoding); a null image when it
// is missing or is no readable bitmap.
QImage ReadBitmap(const char* path);

}  // namespace lexorin
