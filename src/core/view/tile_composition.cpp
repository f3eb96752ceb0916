/*
 * Turns one cell's layers into a BoxRecipe, in a fixed order: floor, then a wall or scenery,
 * object, entry and door, each read as empty when ShownLayers hides it. Scenery, object and entry
 * codes go through tables built at compile time and indexed by code. composeView composes one
 * recipe per box of the view, row by row. mendShownScenery sets scenery codes that have no picture
 * to 0 and returns the codes it cleared with their cells.
 */
#include "core/view/tile_composition.h"

#include "core/catalogue/catalogue.h"
#include "core/editing/entry_direction.h"

#include <optional>

namespace zeziviv {

namespace {

// Picture number for each code 0..81 of a table, 0 where the code has none.
template <std::size_t N>
constexpr std::array<std::int16_t, kPictureCount + 1>
lookupTable(const std::array<CodePicture, N>& rows) {
    // Zero-filled, so a code none of the rows gives reads as 0, no picture.
    std::array<std::int16_t, kPictureCount + 1> table{};
    for (const CodePicture& row : rows)
        table[static_cast<std::size_t>(row.code)] = pictureNumber(row.pictureKey);
    return table;
}

constexpr auto kSceneryLookup = lookupTable(kSceneryPictures);
constexpr auto kObjectLookup = lookupTable(kObjectPictures);
constexpr auto kEntryLookup = lookupTable(kEntryOverlayPictures);

std::optional<PictureRef> pictureFor(const std::array<std::int16_t, kPictureCount + 1>& table,
                                     std::int16_t code) {
    // The bounds check comes before the index; a 0 entry means the code has no picture.
    if (code < 0 || code > kPictureCount || table[static_cast<std::size_t>(code)] == 0)
        return std::nullopt;
    return tilePicture(table[static_cast<std::size_t>(code)]);
}

// Which of the eight door pictures a door shows: floor beside it (left, or right
// in column 0) picks the vertical pair, floor up-left the alternative set.
std::int16_t doorPicture(const MapCells& cells, int x, int y, std::int16_t code) {
    // Code 1 is the closed door; any other code but kNoDoor is open.
    const bool closed = code == 1;
    // Row 0 and column 0 have no up-left neighbour: they use the plain set.
    const int base = x >= 1 && y >= 1 && cells.hasFloor(x - 1, y - 1) ? 4 : 0;
    // Base 0 or 4, plus 2 when horizontal, plus 1 when open: floor up-left, floor to the left and
    // an open door give 4 + 0 + 1 = 5.
    return static_cast<std::int16_t>(base + (doorIsVertical(cells, x, y) ? 0 : 2) +
                                     (closed ? 0 : 1));
}

// How a scenery code that the editor does not know shows: as nothing (the tile
// window, which clears such codes on screen before it composes) or as the marker
// (everything that draws stored cells as they are).
enum class UnknownScenery { Nothing, Mark };

BoxRecipe composeBox(const MapCells& cells, int x, int y, UnknownScenery unknown,
                     const ShownLayers& shown) {
    BoxRecipe box;

    // A hidden floor reads as 0 and shows blank; a code past kPictureCount shows blank with the
    // marker.
    const std::int16_t floor = shown.floors ? cells.at(x, y, kFloorLayer) : 0;
    if (floor == 0) {
        box.replace(kBlankPicture);
    } else if (floor >= 1 && floor <= kPictureCount) {
        box.replace(tilePicture(floor));
    } else {
        box.replace(kBlankPicture);
        box.lay(kUnknownMarker);
    }

    const std::int16_t scenery = shown.wallsAndScenery ? cells.at(x, y, kSceneryLayer) : 0;
    // Codes 1 to kWallCount are walls, code 1 at kFirstWallPicture; returning here skips objects,
    // entries and doors.
    if (scenery >= 1 && scenery <= kWallCount) {
        box.replace(tilePicture(scenery - 1 + kFirstWallPicture));
        return box; // a wall hides everything else of the cell
    }
    if (scenery != 0) {
        // A code with no picture is marked only for composeStoredCell.
        if (const auto picture = pictureFor(kSceneryLookup, scenery))
            box.lay(*picture);
        else if (unknown == UnknownScenery::Mark)
            box.lay(kUnknownMarker);
    }

    // An object code missing from the table lays the marker.
    if (const std::int16_t object = shown.objects ? cells.at(x, y, kObjectLayer) : 0; object != 0)
        box.lay(pictureFor(kObjectLookup, object).value_or(kUnknownMarker));

    // The two entry codes replace the box with a picture turned by FindEntryDirection, north when
    // it finds none.
    switch (shown.entries ? cells.at(x, y, kEntryLayer) : 0) {
    case kStealerEntryCode:
        box.replace({PictureSource::StealerEntry,
                     static_cast<std::int16_t>(FindEntryDirection(cells, x, y).value_or(kNorth))});
        break;
    case kMarineExitCode:
        box.replace({PictureSource::MarineExit,
                     static_cast<std::int16_t>(FindEntryDirection(cells, x, y).value_or(kNorth))});
        break;
    default:
        if (const auto picture = pictureFor(kEntryLookup, cells.at(x, y, kEntryLayer)))
            box.lay(*picture);
        break;
    }

    // A hidden door layer reads as kNoDoor, so nothing is laid.
    if (const std::int16_t door = shown.doors ? cells.at(x, y, kDoorLayer) : kNoDoor;
        door != kNoDoor)
        box.lay({PictureSource::DoorCache, doorPicture(cells, x, y, door)});
    return box;
}

} // namespace

bool doorIsVertical(const MapCells& cells, int x, int y) {
    // Column 0 has no left neighbour, so column 1 decides.
    return x >= 1 ? cells.hasFloor(x - 1, y) : cells.hasFloor(1, y);
}

BoxRecipe composeCell(const MapCells& cells, int x, int y, const ShownLayers& shown) {
    return composeBox(cells, x, y, UnknownScenery::Nothing, shown);
}

BoxRecipe composeStoredCell(const MapCells& cells, int x, int y, const ShownLayers& shown) {
    return composeBox(cells, x, y, UnknownScenery::Mark, shown);
}

void composeView(const MapCells& cells, const Viewport& view, ViewRecipes& out,
                 const ShownLayers& shown) {
    // Box index is row * width + column: in a view 18 wide, row 2 column 3 is box 39.
    out.resize(static_cast<std::size_t>(view.boxCount()));
    for (int row = 0; row < view.viewHeight; ++row) {
        for (int column = 0; column < view.viewWidth; ++column) {
            const int box = row * view.viewWidth + column;
            out[static_cast<std::size_t>(box)] =
                composeCell(cells, view.originX + column, view.originY + row, shown);
        }
    }
}

bool isKnownScenery(std::int16_t code) {
    // Code 0 and the wall codes count as known, though walls are not in the lookup table.
    return code == 0 || (code >= 1 && code <= kWallCount) || pictureFor(kSceneryLookup, code);
}

std::optional<std::int16_t> mendShownScenery(MapCells& cells, CellPos cell) {
    // A reference, so the clear below writes into the map.
    std::int16_t& scenery = cells.at(cell.x, cell.y, kSceneryLayer);
    if (isKnownScenery(scenery))
        return std::nullopt;
    const std::int16_t cleared = scenery;
    scenery = 0;
    return cleared;
}

std::vector<ClearedScenery> mendShownScenery(MapCells& cells, const Viewport& view) {
    std::vector<ClearedScenery> mended;
    for (int row = 0; row < view.viewHeight; ++row) {
        for (int column = 0; column < view.viewWidth; ++column) {
            const CellPos cell{view.originX + column, view.originY + row};
            // Cells whose scenery is known are left as they are and not listed.
            if (const std::optional<std::int16_t> code = mendShownScenery(cells, cell))
                mended.push_back({cell, *code});
        }
    }
    return mended;
}

// Keeps the order of the cleared list, cells only.
std::vector<CellPos> clearedCells(const std::vector<ClearedScenery>& cleared) {
    std::vector<CellPos> cells;
    cells.reserve(cleared.size());
    for (const ClearedScenery& one : cleared)
        cells.push_back(one.cell);
    return cells;
}

} // namespace zeziviv
