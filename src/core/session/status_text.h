#pragma once

// The texts the window shows about the map and the selection: the status bar
// line for the cell under the pointer or for the current selection, and the
// window title.

#include "core/document/map_document.h"
#include "core/editing/selection.h"
#include "core/view/tile_composition.h"
#include "core/view/viewport.h"

#include <string>
#include <string_view>
#include <vector>

namespace zeziviv {

// The cell "x, y" and what it holds by name, layer by layer: floor, wall or
// scenery, object, door (with the way it faces) and entry or exit (with the side
// of the floor it faces). A code the editor does not know is given as its
// number. For example "12, 7   FloorC, Closed Door (faces north-south), Squad 1".
std::string cellStatusText(const MapCells& cells, CellPos cell);

// What a left click does, worded so that it never looks like a cell's line:
// "Click places: FloorC" (the selection by name, "nothing" for none), or in erase
// mode what the click clears (kEraseClickText).
std::string selectionStatusText(const Selection& selection);

// What the status bar says once when showing cells cleared scenery codes the
// editor does not know: "scenery code 30 at 16, 3 cleared: not a code the editor
// knows"; for several, "scenery codes 30 at 16, 3; 99 at 3, 16 cleared: not codes
// the editor knows", the first three named and the rest counted ("and 4 more").
// Empty when nothing was cleared.
std::string clearedSceneryText(const std::vector<ClearedScenery>& cleared);

// The window title: "Rararizu Map Editor" for an untitled unchanged map, else
// "NAME - Rararizu Map Editor" with NAME the file name without its folder
// ("Untitled" without one) and `changedMark` right after it while the map is
// changed. The window passes Qt's placeholder "[*]" as the mark.
std::string windowTitleFor(std::string_view fileName, bool changed,
                           std::string_view changedMark = "*");

} // namespace zeziviv
