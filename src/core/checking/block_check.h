#pragma once

// Whether a block of cells from outside (the clipboard) holds only codes the
// editor knows, checked before any of it reaches the map.

#include "core/document/cell_block.h"

#include <optional>
#include <string>

namespace zeziviv {

// The first code of the floor, scenery, object, door and entry layers that the
// editor does not know, layer by layer, rows top to bottom, as a sentence
// ("scenery code 30 at 2, 1 of the block is not one the editor knows"), a floor
// code of another picture (27 to 81) among them ("floor code 40 at 0, 0 of the
// block is the picture "WallA", not a floor section"); nothing when every code
// is one the editor places in its layer.
std::optional<std::string> unknownCodeInBlock(const CellBlock& block);

} // namespace zeziviv
