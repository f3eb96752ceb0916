#include "core/editing/placing.h"

namespace zeziviv {

void placeSelection(MapDocument& document, const Selection& selection, CellPos cell) {
    document.changed = true;
    document.bounds.widen(cell.x, cell.y);
    MapCells& cells = document.cells;
    const auto [x, y] = cell;
    if (selection.floor != -1) {
        cells.at(x, y, kFloorLayer) = selection.floor;
        if (selection.isErasing()) {
            cells.at(x, y, kObjectLayer) = 0;
            cells.at(x, y, kDoorLayer) = kNoDoor;
            cells.at(x, y, kEntryLayer) = 0;
        }
    }
    // These run in erase mode too: a field still holding a component writes it back.
    if (selection.scenery != -1)
        cells.at(x, y, kSceneryLayer) = selection.scenery;
    if (selection.door != -1)
        cells.at(x, y, kDoorLayer) = selection.door;
    if (selection.entry != 0)
        cells.at(x, y, kEntryLayer) = selection.entry;
    if (selection.object != 0)
        cells.at(x, y, kObjectLayer) = selection.object;
}

void clearCellKeepFloor(MapDocument& document, CellPos cell) {
    document.changed = true;
    document.bounds.widen(cell.x, cell.y);
    MapCells& cells = document.cells;
    cells.at(cell.x, cell.y, kObjectLayer) = 0;
    cells.at(cell.x, cell.y, kDoorLayer) = kNoDoor;
    cells.at(cell.x, cell.y, kEntryLayer) = 0;
    cells.at(cell.x, cell.y, kSceneryLayer) = 0;
}

} // namespace zeziviv
