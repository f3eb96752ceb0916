#pragma once

// What the user has chosen and holds while editing, beside the map itself: the
// palette choice, the marked cells, the copied block, what the last edit has to
// tell, and the flag that swallows the click after a right-button release. None
// of it is stored in the map file, recorded in the history, or undone.

#include "core/document/cell_block.h"
#include "core/document/cell_geometry.h"
#include "core/editing/selection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zeziviv {

struct EditingSession {
    // The palette choice: what a click places.
    Selection selection;
    // The name of the component last chosen in the palette ("FloorC", "Closed
    // Door"); empty when the choice selects nothing.
    std::string selectionName = "FloorA";
    // The floor the Room tool lays: the floor last chosen in the palette.
    std::int16_t roomFloor = 1;
    // The cells the Select tool marked; empty when none.
    CellRect marked;
    // The block last copied here; nothing before the first copy.
    std::optional<CellBlock> copied;
    // What the last edit has to tell that the map does not show (why a door was
    // not placed), for the status bar to say once; empty when nothing.
    std::string notice;
    // The next click on a tile is swallowed (set by a right-button release).
    bool ignoreNextClick = false;
};

} // namespace zeziviv
