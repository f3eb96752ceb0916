#pragma once

// Which cells of the map a change touched, for everything that follows the map
// (the tile window, the overview, the problems list). A change that replaced the
// document or moved most of it says so once instead of listing every cell.

#include "core/view/viewport.h"

#include <vector>

namespace zeziviv {

struct ChangedArea {
    // The whole map may differ: a new or opened map, a shift, a large undo.
    bool wholeMap = false;
    // Otherwise the cells (x and y 0..49) whose stored values changed, each once.
    std::vector<CellPos> cells;

    static ChangedArea whole() { return {true, {}}; }
    bool empty() const { return !wholeMap && cells.empty(); }
};

} // namespace zeziviv
