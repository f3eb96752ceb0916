#pragma once

// The overview: the whole 50 x 50 map at 8 pixels per cell, with the tile
// window's view marked on it. Where each cell stands in it, which cell a pixel
// shows, and where a click in it, or a cell to be shown, puts the view.

#include "core/document/map_document.h"
#include "core/view/viewport.h"

namespace zeziviv {

inline constexpr int kOverviewCellPixels = 8;
inline constexpr int kOverviewPixels = kMapSize * kOverviewCellPixels; // 400

// The square of a cell in the overview.
PixelRect overviewCellRect(CellPos cell);

// The view's rectangle in the overview.
PixelRect overviewViewRect(const Viewport& view);

// The cell under a pixel of the overview; a pixel outside it counts as the
// nearest cell on its edge (for a drag that leaves the window).
CellPos overviewCellAt(int pixelX, int pixelY);

// The origin that puts `cell` in the middle of the view, as near as the map's
// edges allow: x from 0 to 50 - width (32), y from 0 to 50 - height (34).
CellPos originCentredOn(const Viewport& view, CellPos cell);

// The origin that shows `cell`: the current one when the cell is already on
// screen, otherwise the one centred on it.
CellPos originShowing(const Viewport& view, CellPos cell);

} // namespace zeziviv
