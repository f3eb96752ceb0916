#pragma once

#include "core/document/map_document.h"

#include <optional>

namespace zeziviv {

// Directions an entry point or exit can face, numbered as the map's pictures are.
enum Direction : int { kNorth = 0, kEast = 1, kSouth = 2, kWest = 3 };

// The side of cell (x, y) on which a floor neighbour lies: north, east, south,
// west, the first found in that order, or nothing. Only neighbours inside x and y
// 0..49 are looked at, and only their floor layer counts.
std::optional<Direction> FindEntryDirection(const MapCells& cells, int x, int y);

} // namespace zeziviv
