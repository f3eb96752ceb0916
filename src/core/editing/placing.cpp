#include "core/editing/placing.h"

#include "core/editing/walls.h"

namespace zeziviv {

std::optional<std::string> placeSelection(MapWriter& writer, const Selection& selection,
                                          CellPos cell) {
    const auto [x, y] = cell;
    writer.widenBounds(x, y);
    if (selection.isErasing()) {
        // Erasing only erases: the fields the last palette choice left set are not
        // written back, so a wall or scenery in the cell stays as it is.
        writer.set(x, y, kFloorLayer, 0);
        writer.set(x, y, kObjectLayer, 0);
        writer.set(x, y, kDoorLayer, kNoDoor);
        writer.set(x, y, kEntryLayer, 0);
        return std::nullopt;
    }
    if (selection.floor != -1)
        writer.set(x, y, kFloorLayer, selection.floor);
    if (selection.scenery != -1)
        writer.set(x, y, kSceneryLayer, selection.scenery);
    std::optional<std::string> refused;
    if (selection.door != -1)
        refused = putDoor(writer, cell, selection.door);
    if (selection.entry != 0)
        writer.set(x, y, kEntryLayer, selection.entry);
    if (selection.object != 0)
        writer.set(x, y, kObjectLayer, selection.object);
    return refused;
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
