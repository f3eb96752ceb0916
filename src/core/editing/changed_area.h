#pragma once

// Which cells of the map a change touched, for everything that follows the map
// (the tile window, the overview, the problems list). A change that replaced the
// document or moved most of it says so once instead of listing every cell.

#include "core/document/cell_geometry.h"

#include <utility>
#include <vector>

namespace zeziviv {

struct ChangedArea {
    // The whole map may differ: a new or opened map, a shift, a large undo.
    bool wholeMap = false;
    // Otherwise the cells (x and y 0..49) whose stored values changed, each once.
    std::vector<CellPos> cells;

    static ChangedArea whole() { return {true, {}}; }
    static ChangedArea of(std::vector<CellPos> cells) { return {false, std::move(cells)}; }
    bool empty() const { return !wholeMap && cells.empty(); }
};

// The cells whose pictures a change of `area`'s cells may alter, each once: a
// changed cell and its eight neighbours, since an entry or exit faces the floor
// beside it and a door turns by the floors left and up-left of it. Only for an
// area that lists its cells.
std::vector<CellPos> cellsToRedraw(const ChangedArea& area);

} // namespace zeziviv
