#pragma once

// The whole 50 x 50 map as one picture, every cell composed by the editor's own
// rules and drawn with its pictures.

#include "core/document/map_document.h"
#include "platform/picture_set.h"

#include <QImage>

namespace zeziviv::maptool {

struct RenderOptions {
    int scale = 1;     // each picture pixel becomes scale x scale pixels
    bool grid = false; // cell lines, and cell coordinates every 10 cells
};

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 8;

// The map as the editor shows it, 50 x 32 pixels square times the scale. The
// cells are composed on a copy: scenery codes the editor does not know are drawn
// as nothing, as it does, but the given cells stay as they are.
QImage renderMap(const MapCells& cells, const PictureSet& pictures, const RenderOptions& options);

} // namespace zeziviv::maptool
