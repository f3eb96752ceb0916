#pragma once

// The texts the window shows about the map and the selection: the status bar
// line for the cell under the pointer or for the current selection, and the
// window title.

#include "core/document/map_document.h"
#include "core/editing/selection.h"
#include "core/view/viewport.h"

#include <string>
#include <string_view>

namespace zeziviv {

// The cell "x, y" and what it holds by name, layer by layer: floor, wall or
// scenery, object, door (with the way it faces) and entry or exit (with the side
// of the floor it faces). A code the editor does not know is given as its
// number. For example "12, 7   FloorC, Closed Door (faces north-south), Squad 1".
std::string cellStatusText(const MapCells& cells, CellPos cell);

// What a left click places: the selection by name, in erase mode "Erase" and the
// fields that a click still writes back.
std::string selectionStatusText(const Selection& selection);

// The window title: "Rararizu Map Editor" for an untitled unchanged map, else
// "NAME - Rararizu Map Editor" with NAME the file name without its folder
// ("Untitled" without one) and `changedMark` right after it while the map is
// changed. The window passes Qt's placeholder "[*]" as the mark.
std::string windowTitleFor(std::string_view fileName, bool changed,
                           std::string_view changedMark = "*");

} // namespace zeziviv
