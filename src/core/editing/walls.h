#pragma once

// Walls that join themselves. Every wall code shows which sides of its cell it
// joins (the catalogue's kWallPieces); these rules choose a wall section's code
// from the wall sections beside it, so that runs, corners, T-pieces, crosses
// and ends come out as the walls stand. The Wall and Room tools, a door put on
// a wall and a turned block all go by them, and all write through a MapWriter.
//
// Walls join every wall section beside them but the blocks (see isBlock). A
// wall section that is re-chosen keeps its family (heavy, slotted, piped, ...)
// where that family has the piece with the joins needed, and takes the plain
// piece otherwise; new wall sections are plain.

#include "core/catalogue/catalogue.h"
#include "core/editing/map_writer.h"
#include "core/editing/regions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeziviv {

// The wall code of `family` that joins exactly `joins`; the plain one when the
// family has none (the plain family has a piece for every set of sides).
std::int16_t wallCodeFor(WallJoins joins, WallFamily family = WallFamily::Plain);

// Whether `cell` (x and y 0..49) holds a wall section that the walls beside it
// join: any wall code but a block's.
bool isJoiningWall(const MapCells& cells, CellPos cell);

// The sides of `cell` whose neighbours inside x and y 0..49 hold joining walls.
WallJoins wallNeighbours(const MapCells& cells, CellPos cell);

// The cell beside `cell` on `side` (it may lie off the map), and the side
// opposite.
CellPos cellBeside(CellPos cell, CellSide side);
CellSide oppositeSide(CellSide side);

// The Wall tool's left button: every cell of `cells` gets a wall section standing
// on no floor, except a cell that holds a door or an entry point, which stays a
// gap in the wall. Each new section joins the walls beside it, and each joining
// wall beside them is re-chosen to join it. Every cell of `cells` widens the
// bounding box.
void putWalls(MapWriter& writer, const std::vector<CellPos>& cells);

// The Wall tool's right button: the wall sections of `cells` go (large scenery
// and every other layer stay), and the joining walls beside them are re-chosen to
// end there.
void takeWallsAway(MapWriter& writer, const std::vector<CellPos>& cells);

// The Room tool: the inside of `rect` gets `floor`, its rim joined walls on no
// floor (putWalls), which join the walls that stand there or beside it. A rect
// one or two cells wide or high is all rim.
void putRoom(MapWriter& writer, const CellRect& rect, std::int16_t floor);

// A door put on `cell` by any tool (door code 1 or 2). On an empty cell it is
// written as it is. On a straight run of wall it takes the wall's place: the
// cell loses its wall and, when it has no floor, takes the floor of the first
// side across the wall that has one (north, then south; east, then west), the
// walls beside it are re-chosen to end at it, and the cell left of it (in column
// 0: right of it), which turns a door's picture, is set so that the door is drawn
// across the wall: given the door's floor when the wall runs north-south, its
// floor under the wall taken away when the wall runs east-west. Refused, with
// the reason, on any other wall section (a corner, an end, a T-piece, a cross,
// a post, a block) and on large scenery; nothing is written then.
std::optional<std::string> putDoor(MapWriter& writer, CellPos cell, std::int16_t door);

// The sides `joins` turned over or round as a block turns.
WallJoins turnedJoins(WallJoins joins, BlockTurn turn);
// The wall code whose joins are those of `code` turned, in its own family; a
// code without such a twin (a cut corner turned, a block) stays. Codes that are
// no walls stay.
std::int16_t turnedWall(std::int16_t code, BlockTurn turn);

} // namespace zeziviv
