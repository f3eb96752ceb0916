#pragma once

// The window of tile boxes onto the map, and the rule that ties a box to the
// cell it shows. The view is as many boxes across and down as the window has
// room for (18 x 16 in the window's first size, never more than the map), at one
// of a few zoom levels. The origin follows the two scroll bars.

#include "core/document/cell_geometry.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zeziviv {

// A rectangle of pixels: of the overview, or of the screen.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A drag held past the view's edge scrolls the view one cell toward the pointer
// this often, in milliseconds.
inline constexpr int kAutoScrollStepMs = 75;

// One step of that scroll: where the view's origin goes, and the cell the drag
// then moves to (the pointer's cell kept inside the view that far).
struct AutoScrollStep {
    CellPos origin;
    CellPos cell;
    bool operator==(const AutoScrollStep&) const = default;
};

// The zoom levels, in percent of the pictures' own 32 pixels.
inline constexpr std::array<int, 5> kZoomLevels{25, 50, 100, 200, 400};
// The pixels between two boxes at a zoom level.
constexpr int boxPitchAt(int zoomPercent) {
    return 32 * zoomPercent / 100;
}

struct Viewport {
    std::int16_t viewWidth = 18;
    std::int16_t viewHeight = 16;
    std::int16_t originX = 0;
    std::int16_t originY = 0;
    std::int16_t zoom = 100; // one of kZoomLevels

    int boxCount() const { return viewWidth * viewHeight; }
    int boxPitch() const { return boxPitchAt(zoom); }

    // Box i shows cell (originX + i mod width, originY + i div width).
    CellPos cellOfBox(int box) const;
    // The box showing a cell, or nothing when the cell is off screen.
    std::optional<int> boxOfCell(CellPos cell) const;
    // The cells on screen: the rectangle from the origin, the view's size.
    CellRect shownCells() const {
        return {originX, originY, originX + viewWidth - 1, originY + viewHeight - 1};
    }

    // Scroll bar settings that follow the view's size: the largest origin leaves
    // the last column and row of the map at the view's edge (0 for a view as
    // large as the map).
    int horizontalMaximum() const;
    int verticalMaximum() const;
    int horizontalLargeStep() const;
    int verticalLargeStep() const;

    // The whole boxes that fit in an area of `width` x `height` pixels at the
    // view's zoom, at least one and at most the map; the origin is brought
    // within the new limits.
    void fitTo(int width, int height);
    // Changes the zoom of a view that fills an area of `width` x `height`
    // pixels, keeping the cell under pixel `point` of the area under it.
    void zoomAround(int zoomPercent, int pointX, int pointY, int width, int height);

    // The origin that shows the `width` x `height` cells from `topLeft` wholly,
    // moved from the view's origin by as few cells as can be, each way on its own;
    // where the cells are wider or higher than the view, the origin goes to their
    // left or top edge. Kept within the scroll bars' limits.
    CellPos originShowingArea(CellPos topLeft, int width, int height) const;
    // Where a block of `width` x `height` cells waits while the pointer is not over
    // the view (a paste started from the keyboard or the menu): its top-left cell
    // such that the block stands in the middle of the view, never left of or
    // above the view's top-left cell.
    CellPos centredBlockAt(int width, int height) const;

    // The step of the scroll for a drag whose pointer is over `pointer` (the cell
    // under it with the view where it is now, outside the view when past its
    // edge): one cell left or right, up or down, toward it on each axis it lies
    // past, kept within the scroll bars' limits. Nothing when the pointer is over
    // the view, or when the view stands at the map's edge on every side the
    // pointer lies past.
    std::optional<AutoScrollStep> autoScrollStep(CellPos pointer) const;

    // The view reset of a new map: origin at the top-left corner. The size and
    // the zoom are the window's and stay.
    void reset();

    bool operator==(const Viewport&) const = default;
};

// The zoom level after `level` one step in (+1) or out (-1), kept within the levels.
int zoomStep(int level, int direction);
// The largest level at which the whole map fits in an area of `width` x `height`
// pixels, or the smallest level when none does.
int zoomToFit(int width, int height);

// The view of the window's first size.
inline constexpr int kViewColumns = 18;
inline constexpr int kViewRows = 16;
inline constexpr int kBoxCount = kViewColumns * kViewRows;

} // namespace zeziviv
