#pragma once

// Cells of the map and rectangles of them, and the mouse buttons that point at
// them: the words every part of the core speaks, below all of them.

#include "core/document/map_document.h"

#include <vector>

namespace zeziviv {

// A cell of the map: x the column, growing to the right, y the row, growing
// downwards. Editing and display use 0..49; a cell past the view's edge (a drag
// held outside the grid) may lie outside the map.
struct CellPos {
    int x = 0;
    int y = 0;
    bool operator==(const CellPos&) const = default;
};

// A rectangle of cells, both corners included.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    // The rectangle with corners `a` and `b` in any order, clipped to x and y
    // 0..49; empty when it lies wholly outside.
    static CellRect spanning(CellPos a, CellPos b);
    // The whole 50 x 50 map.
    static constexpr CellRect wholeMap() { return {0, 0, kMapSize - 1, kMapSize - 1}; }

    bool empty() const { return right < left || bottom < top; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
    bool contains(CellPos cell) const {
        return cell.x >= left && cell.x <= right && cell.y >= top && cell.y <= bottom;
    }
    std::vector<CellPos> cells() const;
    // The cells on its edge, rows top to bottom, left to right: all of them when
    // it is one or two cells wide or high.
    std::vector<CellPos> border() const;

    bool operator==(const CellRect&) const = default;
};

// The buttons of a press on a cell.
enum class MouseButton : int { Left = 1, Right = 2, Middle = 4 };

} // namespace zeziviv
