#pragma once

// Mouse edits of one cell, written through a MapWriter. Both widen the map's
// bounding box with the cell, also when no value changes.

#include "core/document/cell_geometry.h"
#include "core/editing/map_writer.h"
#include "core/editing/selection.h"

#include <optional>
#include <string>

namespace zeziviv {

// A left click: writes each selection field that does not hold its none value;
// in erase mode it clears floor, object, door and entry and writes nothing else
// (scenery stays). A door goes into a wall as putDoor puts it; returns why a
// door was refused, if it was.
std::optional<std::string> placeSelection(MapWriter& writer, const Selection& selection,
                                          CellPos cell);

// A right click: clears object, door, entry and scenery; keeps the floor and the
// layers the editor does not use.
void clearCellKeepFloor(MapWriter& writer, CellPos cell);

} // namespace zeziviv
