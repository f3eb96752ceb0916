#pragma once

// Writes the rendered map as a PNG file, encoded for speed: 8-bit RGB, no row
// filter and zlib level 2. A rendered map has hundreds of colours, so it cannot
// be a palette image; libpng's adaptive filtering and zlib's default level
// (what Qt's PNG writer uses) took most of a render's time, while a map drawn
// from 32 x 32 pictures repeats itself along each row and compresses about as
// small without filtering.

#include <QImage>
#include <QString>
#include <optional>

class QIODevice;

namespace zeziviv::maptool {

// Encodes `image` (any format; drawn as opaque RGB) into `out`. Returns the
// reason on failure.
std::optional<QString> encodePng(const QImage& image, QIODevice& out);

// Replaces `file` with the PNG of `image`, all or nothing. Returns the reason on
// failure.
std::optional<QString> writePng(const QString& file, const QImage& image);

} // namespace zeziviv::maptool
