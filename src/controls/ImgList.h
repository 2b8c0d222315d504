// TImgList: a list of images of one size that controls draw from by index,
// each image with the parts of one colour made transparent. A form owns its
// list and shares it among its image check boxes and radio buttons; a control
// that uses a list forgets it when the list is destroyed.
#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <cstdint>
#include <vector>

class QPainter;

class TImgList : public QObject {
    Q_OBJECT

public:
    explicit TImgList(int width = 16, int height = 16, QObject* parent = nullptr);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return static_cast<int>(m_images.size()); }

    // Cuts the bitmap into images of the list's size, left to right (a
    // bitmap narrower than one image gives one, padded transparent), with
    // every pixel of `maskColor` (0x00BBGGRR) transparent. Returns the index
    // of the first image added, or -1 for an empty bitmap.
    int AddMasked(const QImage& bitmap, std::uint32_t maskColor);

    // The image at `index`; a null pixmap outside the list.
    QPixmap Get(int index) const;
    // Draws the image with its transparent parts left undrawn; nothing for an
    // index outside the list.
    void Draw(QPainter& p, int x, int y, int index) const;

private:
    int m_width;
    int m_height;
    std::vector<QPixmap> m_images;
};

namespace lexorin {

// The faces of the image controls: bitmaps 135-138 are the radio button's,
// 139-142 the check box's, each set in the order checked, unchecked, disabled
// checked, disabled unchecked. They are 16 x 16 on a background of this
// colour, which their list makes transparent.
inline constexpr int kRadioFacesFirst = 135;
inline constexpr int kCheckFacesFirst = 139;
inline constexpr int kFacesLast = 142;
inline constexpr std::uint32_t kFaceMaskColor = 0xFF0000;

// Bitmap `id` of the faces; a null image for another id.
QImage FaceBitmap(int id);
// Adds the faces `first` to `last` in order, as a form fills its list: 135-142
// for a list shared by radio buttons (indexes 0-3) and check boxes (4-7),
// 139-142 for check boxes alone. Returns the number of images added.
int AddFaceBitmaps(TImgList& list, int first = kRadioFacesFirst, int last = kFacesLast);

}  // namespace lexorin
