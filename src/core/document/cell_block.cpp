/*
 * Copies a rectangle of the map into a CellBlock, all ten layers, in the block's layer-then-row
 * order.
 */
#include "core/document/cell_block.h"

namespace zeziviv {

CellBlock copyBlock(const MapCells& cells, const CellRect& rect) {
    CellBlock block;
    // An empty rectangle gives a block of width and height 0 with no values.
    if (rect.empty())
        return block;
    block.width = rect.width();
    block.height = rect.height();
    block.values.resize(static_cast<std::size_t>(block.width * block.height * CellBlock::kLayers));
    for (int layer = 0; layer < CellBlock::kLayers; ++layer)
        for (int y = 0; y < block.height; ++y)
            for (int x = 0; x < block.width; ++x)
                block.at(x, y, layer) = cells.at(rect.left + x, rect.top + y, layer);
    return block;
}

} // namespace zeziviv
