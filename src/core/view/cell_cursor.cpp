/*
 * Keeps the keyboard cursor on a cell the view shows. step starts from the cursor's nearest cell
 * in view, moves one cell, clamps to the map, then moves the origin only as far as originFollowing
 * needs. keepInView pulls the cursor into a view moved by other means.
 */
#include "core/view/cell_cursor.h"

#include "core/document/map_document.h"

#include <algorithm>

namespace zeziviv {

namespace {

// Clamps each coordinate to the map: with the 50-cell map, (-1, 52) becomes (0, 49).
CellPos onMap(CellPos cell) {
    return {std::clamp(cell.x, 0, kMapSize - 1), std::clamp(cell.y, 0, kMapSize - 1)};
}

} // namespace

CellPos originFollowing(const Viewport& view, CellPos cell) {
    return view.originShowingArea(onMap(cell), 1, 1);
}

CellPos nearestCellInView(const Viewport& view, CellPos cell) {
    // A view as large as the map, or larger, ends at the map's edge.
    const int right = std::min(view.originX + view.viewWidth, kMapSize) - 1;
    const int bottom = std::min(view.originY + view.viewHeight, kMapSize) - 1;
    return {std::clamp(cell.x, int(view.originX), right),
            std::clamp(cell.y, int(view.originY), bottom)};
}

bool CellCursor::step(CursorStep step, Viewport& view) {
    const CellPos before = cell_;
    const CellPos origin{view.originX, view.originY};
    // Starts from the nearest cell in view, not cell_, so after a scroll the arrow goes on from
    // the view's edge: cursor x 40, view x 0..17, Left gives 16.
    CellPos next = nearestCellInView(view, cell_);
    switch (step) {
    case CursorStep::Left:
        --next.x;
        break;
    case CursorStep::Right:
        ++next.x;
        break;
    case CursorStep::Up:
        --next.y;
        break;
    case CursorStep::Down:
        ++next.y;
        break;
    }
    // Clamping after the step holds the cursor at the edge: Left from x 0 gives -1, back to 0.
    cell_ = onMap(next);
    const CellPos followed = originFollowing(view, cell_);
    view.originX = static_cast<std::int16_t>(followed.x);
    view.originY = static_cast<std::int16_t>(followed.y);
    // False only when the cursor was pushed against the map's edge and the view stayed put.
    return cell_ != before || followed != origin;
}

void CellCursor::placeAt(CellPos cell) {
    cell_ = onMap(cell);
}

bool CellCursor::keepInView(const Viewport& view) {
    const CellPos kept = nearestCellInView(view, cell_);
    if (kept == cell_)
        return false;
    cell_ = kept;
    return true;
}

} // namespace zeziviv
