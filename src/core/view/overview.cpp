/*
 * Converts between map cells and overview pixels at a fixed 8 pixels per cell, and picks a view
 * origin that shows or centres a cell.
 */
#include "core/view/overview.h"

#include <algorithm>

namespace zeziviv {

PixelRect overviewCellRect(CellPos cell) {
    return {cell.x * kOverviewCellPixels, cell.y * kOverviewCellPixels, kOverviewCellPixels,
            kOverviewCellPixels};
}

PixelRect overviewViewRect(const Viewport& view) {
    return {view.originX * kOverviewCellPixels, view.originY * kOverviewCellPixels,
            view.viewWidth * kOverviewCellPixels, view.viewHeight * kOverviewCellPixels};
}

CellPos overviewCellAt(int pixelX, int pixelY) {
    const auto cellOf = [](int pixel) {
        // Clamping first sends a pixel off the overview to its edge cell: -5 gives 0, 450 gives
        // 399 / 8 = 49.
        return std::clamp(pixel, 0, kOverviewPixels - 1) / kOverviewCellPixels;
    };
    return {cellOf(pixelX), cellOf(pixelY)};
}

CellPos originCentredOn(const Viewport& view, CellPos cell) {
    // Half the view before the cell, then clamped, so a cell near the map's edge sits off-centre.
    return {std::clamp(cell.x - view.viewWidth / 2, 0, view.horizontalMaximum()),
            std::clamp(cell.y - view.viewHeight / 2, 0, view.verticalMaximum())};
}

CellPos originShowing(const Viewport& view, CellPos cell) {
    // A cell already shown keeps the origin, so the view never jumps.
    if (view.boxOfCell(cell))
        return {view.originX, view.originY};
    return originCentredOn(view, cell);
}

} // namespace zeziviv
