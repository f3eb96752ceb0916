/*
 * Scans a fixed table that pairs each layer with its selection field, top layer first, asking
 * componentFor about the cell's code in each. The first hit is returned, and off-map cells return
 * before any read.
 */
#include "core/editing/pick.h"

namespace zeziviv {

const PaletteNode* pickedNode(const MapCells& cells, CellPos cell) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= kMapSize || cell.y >= kMapSize)
        return nullptr;
    struct PickLayer {
        int layer;
        SelectionField field;
    };
    static constexpr PickLayer kOrder[] = {
        {kEntryLayer, SelectionField::Entry},   {kDoorLayer, SelectionField::Door},
        {kObjectLayer, SelectionField::Object}, {kSceneryLayer, SelectionField::Scenery},
        {kFloorLayer, SelectionField::Floor},
    };
    for (const PickLayer& layer : kOrder)
        if (const PaletteNode* node =
                componentFor(layer.field, cells.at(cell.x, cell.y, layer.layer)))
            return node;
    return nullptr;
}

} // namespace zeziviv
