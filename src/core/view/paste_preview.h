#pragma once

// What a block waiting to be pasted shows over the tile window: each of its
// cells as the window would show it once the block is put there, composed with
// the map around it, so that doors turn and entry points face as they will.

#include "core/document/cell_block.h"
#include "core/view/tile_composition.h"
#include "core/view/viewport.h"

#include <vector>

namespace zeziviv {

// One box of the preview: the column and row of the view it covers and its picture.
struct PreviewBox {
    int column = 0;
    int row = 0;
    BoxRecipe recipe;
    bool operator==(const PreviewBox&) const = default;
};
using PastePreview = std::vector<PreviewBox>;

// The preview of `block` with its top-left cell at `at`: one box for each of its
// cells that lies on the map and in the view, left to right, top row first,
// composed from the map with the block pasted in it (layers 0 to 9 as copied).
// Cells off the map or off the view have no box.
PastePreview pastePreview(const MapCells& cells, const CellBlock& block, CellPos at,
                          const Viewport& view, const ShownLayers& shown = {});

} // namespace zeziviv
