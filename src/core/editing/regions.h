#pragma once

// Edits of many cells at once: a rectangle or a flood-filled area given the
// selection or cleared as clicks would do it, and rectangular blocks of cells
// copied, emptied and pasted. All of them write through a MapWriter, so each
// user action stays one step of the history.

#include "core/editing/map_writer.h"
#include "core/editing/selection.h"
#include "core/view/viewport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zeziviv {

// A rectangle of cells, both corners included.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    // The rectangle with corners `a` and `b` in any order, clipped to x and y
    // 0..49; empty when it lies wholly outside.
    static CellRect spanning(CellPos a, CellPos b);
    // The whole 50 x 50 map.
    static constexpr CellRect wholeMap() { return {0, 0, kMapSize - 1, kMapSize - 1}; }

    bool empty() const { return right < left || bottom < top; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
    bool contains(CellPos cell) const {
        return cell.x >= left && cell.x <= right && cell.y >= top && cell.y <= bottom;
    }
    std::vector<CellPos> cells() const;
    // The cells on its edge, rows top to bottom, left to right: all of them when
    // it is one or two cells wide or high.
    std::vector<CellPos> border() const;

    bool operator==(const CellRect&) const = default;
};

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

// Layers 0 to 9 of a rectangle of cells, layer by layer, rows top to bottom.
struct CellBlock {
    static constexpr int kLayers = 10;

    int width = 0;
    int height = 0;
    std::vector<std::int16_t> values; // width * height * kLayers

    std::int16_t at(int x, int y, int layer) const {
        return values[static_cast<std::size_t>(x + width * (y + height * layer))];
    }
    std::int16_t& at(int x, int y, int layer) {
        return values[static_cast<std::size_t>(x + width * (y + height * layer))];
    }
    bool empty() const { return width <= 0 || height <= 0; }
    // The cells of the map the block covers with its top-left cell at `at`:
    // clipped to the map, empty when none.
    CellRect onMapAt(CellPos at) const {
        return empty() ? CellRect{} : CellRect::spanning(at, {at.x + width - 1, at.y + height - 1});
    }
    bool operator==(const CellBlock&) const = default;
};

CellBlock copyBlock(const MapCells& cells, const CellRect& rect);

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

// The block as text, on the line grammar of the map dump (core/document/map_text.h),
// sized to the block: a first line "zeziviv-map block 1", its width and height, then
// for each of the 10 layers a heading and one line of numbers per row.
std::string blockText(const CellBlock& block);
// The block a text of that form holds, or the reason it holds none.
std::variant<CellBlock, std::string> parseBlockText(std::string_view text);

} // namespace zeziviv
