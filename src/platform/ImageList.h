// TImageList: images of one size, addressed by index.
#pragma once

#include <QPixmap>
#include <vector>

class TImageList {
public:
    void Add(const QPixmap& image) { m_images.push_back(image); }
    QPixmap Get(int index) const;
    int Count() const { return static_cast<int>(m_images.size()); }

private:
    std::vector<QPixmap> m_images;
};
