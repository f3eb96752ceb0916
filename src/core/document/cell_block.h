#pragma once

// A rectangular block of cells as the editor copies and pastes it: layers 0 to 9
// of a rectangle of the map. Its text form is map_text's (blockText,
// parseBlockText); copying and pasting it through the history is editing's.

#include "core/document/cell_geometry.h"
#include "core/document/map_document.h"

#include <cstdint>
#include <vector>

namespace zeziviv {

// Layers 0 to 9 of a rectangle of cells, layer by layer, rows top to bottom.
struct CellBlock {
    static constexpr int kLayers = 10;

    int width = 0;
    int height = 0;
    std::vector<std::int16_t> values; // width * height * kLayers

    std::int16_t at(int x, int y, int layer) const {
        return values[static_cast<std::size_t>(x + width * (y + height * layer))];
    }
    std::int16_t& at(int x, int y, int layer) {
        return values[static_cast<std::size_t>(x + width * (y + height * layer))];
    }
    bool empty() const { return width <= 0 || height <= 0; }
    // The cells of the map the block covers with its top-left cell at `at`:
    // clipped to the map, empty when none.
    CellRect onMapAt(CellPos at) const {
        return empty() ? CellRect{} : CellRect::spanning(at, {at.x + width - 1, at.y + height - 1});
    }
    bool operator==(const CellBlock&) const = default;
};

// Layers 0 to 9 of `rect`'s cells.
CellBlock copyBlock(const MapCells& cells, const CellRect& rect);

} // namespace zeziviv
