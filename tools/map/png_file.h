#pragma once

// Writes the rendered map as a PNG file, encoded for speed: 8-bit RGB, no row
// filter and zlib level 2. A rendered map has hundreds of colours, so it cannot
// be a palette image; libpng's adaptive filtering and zlib's default level
// (what Qt's PNG writer uses) took most of a render's time, while a map drawn
// from 32 x 32 pictures repeats itself along each row and compresses about as
// small without filtering. At scale 1 without a grid the map is drawn one row
// of cells at a time and never whole, which spares the faulting-in of a 10 MB
// picture.

#include "platform/map_render.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace zeziviv::maptool {

// Pixel row y of the picture, in Format_RGB32; asked for in order from the top.
using PixelRows = std::function<const uchar*(int y)>;

// Encodes a width x height picture given row by row into `out`. Returns the
// reason on failure.
std::optional<QString> encodePng(int width, int height, const PixelRows& rows, QIODevice& out);

// Encodes `image` (any format; drawn as opaque RGB) into `out`. Returns the
// reason on failure.
std::optional<QString> encodePng(const QImage& image, QIODevice& out);

// Encodes the PNG of the map as `render` draws it into `out`. At scale 1 without
// a grid the map is drawn and encoded one row of cells at a time. Returns the
// reason on failure.
std::optional<QString> encodeMapPng(const MapCells& cells, const PictureSet& pictures,
                                    const RenderOptions& options, QIODevice& out);

} // namespace zeziviv::maptool
