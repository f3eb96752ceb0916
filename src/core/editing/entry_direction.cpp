/*
 * Tests each side's map edge before reading that side's floor. For a cell at y 0, the north test
 * fails without a read and the search goes on east, then south, then west.
 */
#include "core/editing/entry_direction.h"

namespace zeziviv {

std::optional<Direction> FindEntryDirection(const MapCells& cells, int x, int y) {
    if (y > 0 && cells.hasFloor(x, y - 1))
        return kNorth;
    if (x < kMapSize - 1 && cells.hasFloor(x + 1, y))
        return kEast;
    if (y < kMapSize - 1 && cells.hasFloor(x, y + 1))
        return kSouth;
    if (x > 0 && cells.hasFloor(x - 1, y))
        return kWest;
    return std::nullopt;
}

} // namespace zeziviv
