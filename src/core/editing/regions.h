#pragma once

// Edits of many cells at once: a rectangle or a flood-filled area given the
// selection or cleared as clicks would do it, and rectangular blocks of cells
// copied, emptied and pasted. All of them write through a MapWriter, so each
// user action stays one step of the history. The block itself is the
// document's (cell_block.h), its text form map_text's.

#include "core/document/cell_block.h"
#include "core/document/cell_geometry.h"
#include "core/editing/map_writer.h"
#include "core/editing/selection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeziviv {

// Every cell of a rectangle or area gets what one click would give it, in the
// order given (rows top to bottom, left to right, for a rectangle). Returns why
// a door was refused, for the last cell that refused one.
std::optional<std::string> placeInCells(MapWriter& writer, const Selection& selection,
                                        const std::vector<CellPos>& cells);
// Every cell is cleared as a right click clears it: all but its floor.
void clearCells(MapWriter& writer, const std::vector<CellPos>& cells);

// The cells (x and y 0..49) reached from `start` through cells that share a side
// and hold the same floor code as `start`, `start` included. A cell with scenery
// (walls, large scenery) belongs to no area: the area stops at it, and a start
// on it has an empty area.
std::vector<CellPos> floodArea(const MapCells& cells, CellPos start);

// A block turned over or round, every layer with it. Each wall code changes to
// the code whose joins are its own turned the same way (turnedWall: a run across
// becomes a run down, corners move round), and the four corner pieces of the
// 2 x 2 cryo pod (scenery codes 78 NW, 79 NE, 80 SE, 81 SW) to the corner they
// come to, so that the pod stays whole; every other code moves as it is (doors
// and entry points face their neighbours wherever they are drawn).
enum class BlockTurn { FlipHorizontally, FlipVertically, RotateLeft, RotateRight };
CellBlock turnedBlock(const CellBlock& block, BlockTurn turn);
// Layers 0 to 9 of the rectangle emptied: 0, and no door. Layer 10 stays.
void emptyCells(MapWriter& writer, const CellRect& rect);
// The block with its top-left cell at `at`, clipped to the map, every value as
// it was copied; the bounding box takes in the cells written. Returns the
// rectangle written (empty when nothing of the block lies on the map).
CellRect pasteBlock(MapWriter& writer, const CellBlock& block, CellPos at);

} // namespace zeziviv
