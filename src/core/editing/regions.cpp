/*
 * Builds broad edits from the single-cell ones. Lists of cells get the click edits in the given
 * order, and a breadth-first search finds the same-floor area around a cell. Rectangular blocks
 * are turned by moving every value to its new position, with wall and cryo pod scenery codes
 * swapped for their turned forms. Every write goes through the caller's MapWriter, which keeps the
 * first value of each cell, so the action can be undone as one step.
 */
#include "core/editing/regions.h"

#include "core/catalogue/catalogue.h"
#include "core/editing/placing.h"
#include "core/editing/walls.h"

#include <algorithm>
#include <array>

namespace zeziviv {

std::optional<std::string> placeInCells(MapWriter& writer, const Selection& selection,
                                        const std::vector<CellPos>& cells) {
    // Each refusal overwrites the one before, so only the last refusing cell's message comes back,
    // while every cell is still placed.
    std::optional<std::string> refused;
    for (const CellPos cell : cells)
        if (std::optional<std::string> why = placeSelection(writer, selection, cell))
            refused = std::move(why);
    return refused;
}

void clearCells(MapWriter& writer, const std::vector<CellPos>& cells) {
    for (const CellPos cell : cells)
        clearCellKeepFloor(writer, cell);
}

std::vector<CellPos> floodArea(const MapCells& cells, CellPos start) {
    std::vector<CellPos> area;
    // An off-map start gives an empty area before any cell is read.
    if (start.x < 0 || start.y < 0 || start.x >= kMapSize || start.y >= kMapSize)
        return area;
    // Every cell of the area must match this floor code, 0 included, so a start with no floor
    // floods the empty cells around it.
    const std::int16_t floor = cells.at(start.x, start.y, kFloorLayer);
    // One flag per map cell, indexed x + kMapSize * y; a cell is marked when it is queued, so none
    // enters twice.
    std::array<bool, std::size_t{kMapSize} * kMapSize> seen{};
    const auto visit = [&](CellPos cell, std::vector<CellPos>& queue) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= kMapSize || cell.y >= kMapSize)
            return;
        bool& mark = seen[static_cast<std::size_t>(cell.x + kMapSize * cell.y)];
        // Walls and large scenery stand between areas: such a cell is in none.
        if (mark || cells.at(cell.x, cell.y, kFloorLayer) != floor ||
            cells.at(cell.x, cell.y, kSceneryLayer) != 0)
            return;
        mark = true;
        queue.push_back(cell);
    };
    // A start holding scenery is refused here, leaving the area empty and the loop below with
    // nothing to do.
    visit(start, area);
    // The area doubles as the queue: cells are taken in the order they were found.
    for (std::size_t next = 0; next < area.size(); ++next) {
        const CellPos cell = area[next];
        // Neighbours are queued north, east, south, west, so cells come out nearest first, ties in
        // that order.
        visit({cell.x, cell.y - 1}, area);
        visit({cell.x + 1, cell.y}, area);
        visit({cell.x, cell.y + 1}, area);
        visit({cell.x - 1, cell.y}, area);
    }
    return area;
}

namespace {

// The cryo pod's corner pieces, clockwise from the north-west one.
constexpr std::array<std::int16_t, 4> kCryoCorners{78, 79, 80, 81};

// A wall section turned with the block; a piece of the cryo pod, the piece for
// the corner it comes to.
std::int16_t turnedScenery(std::int16_t code, BlockTurn turn) {
    // Wall codes go to turnedWall; other scenery is looked up among the pod corners and kept as it
    // is when it is not one of them.
    if (isWallCode(code))
        return turnedWall(code, turn);
    const auto it = std::find(kCryoCorners.begin(), kCryoCorners.end(), code);
    if (it == kCryoCorners.end())
        return code;
    const auto corner = static_cast<int>(it - kCryoCorners.begin()); // 0 NW, 1 NE, 2 SE, 3 SW
    int to = corner;
    switch (turn) {
    case BlockTurn::FlipHorizontally:
        to = corner ^ 1; // NW <-> NE, SE <-> SW
        break;
    case BlockTurn::FlipVertically:
        to = 3 - corner; // NW <-> SW, NE <-> SE
        break;
    case BlockTurn::RotateRight:
        // One corner clockwise: NW 0 becomes NE 1, and SW 3 wraps to NW 0.
        to = (corner + 1) % 4;
        break;
    case BlockTurn::RotateLeft:
        // Adding 3 modulo 4 steps one corner back, counterclockwise: NW 0 becomes SW 3.
        to = (corner + 3) % 4;
        break;
    }
    return kCryoCorners[static_cast<std::size_t>(to)];
}

} // namespace

CellBlock turnedBlock(const CellBlock& block, BlockTurn turn) {
    // An empty block comes back unchanged, with no layers walked.
    if (block.empty())
        return block;
    // A quarter turn swaps width and height while flips keep them; the value count stays the same,
    // so the output is sized from the input.
    const bool rotated = turn == BlockTurn::RotateLeft || turn == BlockTurn::RotateRight;
    CellBlock out;
    out.width = rotated ? block.height : block.width;
    out.height = rotated ? block.width : block.height;
    out.values.resize(block.values.size());
    for (int layer = 0; layer < CellBlock::kLayers; ++layer)
        for (int y = 0; y < block.height; ++y)
            for (int x = 0; x < block.width; ++x) {
                // Each case maps a source cell to where it lands; out.width and out.height are
                // already set, so out.at indexes the turned shape.
                int toX = x;
                int toY = y;
                switch (turn) {
                case BlockTurn::FlipHorizontally:
                    toX = block.width - 1 - x;
                    break;
                case BlockTurn::FlipVertically:
                    toY = block.height - 1 - y;
                    break;
                case BlockTurn::RotateRight: // the left column becomes the top row
                    // In a 3 wide, 2 tall block, (0,0) lands at (1,0), the top-right of the 2 wide
                    // result, and (2,1) lands at (0,2).
                    toX = block.height - 1 - y;
                    toY = x;
                    break;
                case BlockTurn::RotateLeft: // the top row becomes the left column
                    // In the same 3 by 2 block, (0,0) lands at (0,2), the bottom-left of the
                    // result.
                    toX = y;
                    toY = block.width - 1 - x;
                    break;
                }
                const std::int16_t value = block.at(x, y, layer);
                // Only scenery codes change; the other layers carry their values over as they are.
                out.at(toX, toY, layer) =
                    layer == kSceneryLayer ? turnedScenery(value, turn) : value;
            }
    return out;
}

void emptyCells(MapWriter& writer, const CellRect& rect) {
    // Each block layer of each cell gets its empty value, with kNoDoor on the door layer instead
    // of 0; the bounds are not touched.
    for (const CellPos cell : rect.cells())
        for (int layer = 0; layer < CellBlock::kLayers; ++layer)
            writer.set(cell.x, cell.y, layer, layer == kDoorLayer ? kNoDoor : 0);
}

CellRect pasteBlock(MapWriter& writer, const CellBlock& block, CellPos at) {
    // The block is read at each target cell's offset from at.
    const CellRect target = block.onMapAt(at);
    for (const CellPos cell : target.cells()) {
        for (int layer = 0; layer < CellBlock::kLayers; ++layer)
            writer.set(cell.x, cell.y, layer, block.at(cell.x - at.x, cell.y - at.y, layer));
        // Bounds grow with each written cell, so a paste partly off the map widens the box only
        // with its on-map part.
        writer.widenBounds(cell.x, cell.y);
    }
    return target;
}

} // namespace zeziviv
