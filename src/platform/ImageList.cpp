/*
 * Looks up a pixmap by index, giving a null one outside the list.
 */
#include "platform/ImageList.h"

QPixmap TImageList::Get(int index) const {
    return index >= 0 && index < Count() ? m_images[static_cast<std::size_t>(index)] : QPixmap();
}
