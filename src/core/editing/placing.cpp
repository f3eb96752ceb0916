#include "core/editing/placing.h"

namespace zeziviv {

void placeSelection(MapWriter& writer, const Selection& selection, CellPos cell) {
    const auto [x, y] = cell;
    writer.widenBounds(x, y);
    if (selection.floor != -1) {
        writer.set(x, y, kFloorLayer, selection.floor);
        if (selection.isErasing()) {
            writer.set(x, y, kObjectLayer, 0);
            writer.set(x, y, kDoorLayer, kNoDoor);
            writer.set(x, y, kEntryLayer, 0);
        }
    }
    // These run in erase mode too: a field still holding a component writes it back.
    if (selection.scenery != -1)
        writer.set(x, y, kSceneryLayer, selection.scenery);
    if (selection.door != -1)
        writer.set(x, y, kDoorLayer, selection.door);
    if (selection.entry != 0)
        writer.set(x, y, kEntryLayer, selection.entry);
    if (selection.object != 0)
        writer.set(x, y, kObjectLayer, selection.object);
}

void clearCellKeepFloor(MapWriter& writer, CellPos cell) {
    const auto [x, y] = cell;
    writer.widenBounds(x, y);
    writer.set(x, y, kObjectLayer, 0);
    writer.set(x, y, kDoorLayer, kNoDoor);
    writer.set(x, y, kEntryLayer, 0);
    writer.set(x, y, kSceneryLayer, 0);
}

} // namespace zeziviv
