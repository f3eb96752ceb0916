#pragma once

// Pixels of pictures and grabbed widgets, compared as 32-bit RGB.

#include <QImage>

namespace zeziviv::testing {

// `image` as opaque 32-bit RGB, so that pixels compare by colour alone.
inline QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The pixels of `image` that are `colour`.
inline int countOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace zeziviv::testing
