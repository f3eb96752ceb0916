#pragma once

// Pick: the palette node that a cell shows on top, so that the next click
// places the same again.

#include "core/catalogue/catalogue.h"
#include "core/document/cell_geometry.h"
#include "core/document/map_document.h"

namespace zeziviv {

// The node of the cell's entry point, else of its door, else of its object, else
// of its scenery, else of its floor; nothing when none of them holds a code the
// palette knows (an empty cell).
const PaletteNode* pickedNode(const MapCells& cells, CellPos cell);

} // namespace zeziviv
