/*
 * Keeps wall sections joined to one another. kPieceFor turns the catalogue's pieces into a table
 * of codes by family and by set of joined sides, and wallCodeFor reads it. putWalls,
 * takeWallsAway, putRoom and putDoor change cells through write, which touches only values that
 * really change. Each then re-chooses the joining walls beside the changed cells with
 * rechooseNeighbours, adding or removing the join toward them. turnedJoins maps sides for block
 * turns with side-number arithmetic: north and south are even, east and west odd, and a quarter
 * turn right adds one.
 */
#include "core/editing/walls.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace zeziviv {

namespace {

bool onMap(CellPos cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < kMapSize && cell.y < kMapSize;
}

std::size_t indexOf(CellPos cell) {
    return static_cast<std::size_t>(cell.x + kMapSize * cell.y);
}

using CellSet = std::bitset<std::size_t{kMapSize} * kMapSize>;

// Writes one value, widening the bounding box when the value changes.
void write(MapWriter& writer, CellPos cell, int layer, std::int16_t value) {
    // An unchanged value is skipped, so re-choosing a wall that already has the right code neither
    // widens the bounding box nor writes.
    if (writer.at(cell.x, cell.y, layer) == value)
        return;
    writer.widenBounds(cell.x, cell.y);
    writer.set(cell.x, cell.y, layer, value);
}

// The wall section of `cell` (a wall code) re-chosen to join `joins`.
void rechoose(MapWriter& writer, CellPos cell, WallJoins joins) {
    const WallPiece& piece = wallPiece(writer.at(cell.x, cell.y, kSceneryLayer));
    write(writer, cell, kSceneryLayer, wallCodeFor(joins, piece.family));
}

// The joining wall beside `cell` on each side, outside `skip`, re-chosen by
// `change` of its joins toward `cell`.
template <typename Change>
void rechooseNeighbours(MapWriter& writer, CellPos cell, const CellSet& skip, Change change) {
    // Skipped: off-map cells, cells in skip (they were handled with the whole set), and anything
    // that is not a joining wall, such as blocks.
    for (const CellSide side : kCellSides) {
        const CellPos beside = cellBeside(cell, side);
        if (!onMap(beside) || skip.test(indexOf(beside)) || !isJoiningWall(writer.cells(), beside))
            continue;
        const WallJoins joins = wallPiece(writer.at(beside.x, beside.y, kSceneryLayer)).joins;
        // change gets the neighbour's current joins and the side facing `cell`. A neighbour to the
        // east is changed on its west side.
        rechoose(writer, beside, change(joins, oppositeSide(side)));
    }
}

// The wall code of each family for each set of sides (WallJoins::bits), 0 where
// the family has none.
constexpr std::size_t kFamilyCount = static_cast<std::size_t>(WallFamily::RivetedBlock) + 1;
// Built at compile time from a zeroed table, so a family with no piece for a set of sides reads 0.
// If two pieces share family and joins, the later one in kWallPieces wins.
constexpr auto kPieceFor = [] {
    std::array<std::array<std::int16_t, 16>, kFamilyCount> table{};
    for (const WallPiece& piece : kWallPieces)
        table[static_cast<std::size_t>(piece.family)]
             [static_cast<std::size_t>(piece.joins.bits())] = piece.code;
    return table;
}();

// Only exactly two opposite sides count. A piece joining one side alone is an end, not a run.
bool isStraightRun(WallJoins joins) {
    return joins == WallJoins{CellSide::East, CellSide::West} ||
           joins == WallJoins{CellSide::North, CellSide::South};
}

// What a wall section is, for a door refused on it.
std::string shapeText(WallJoins joins) {
    int count = 0;
    for (const CellSide side : kCellSides)
        count += joins.has(side) ? 1 : 0;
    switch (count) {
    case 0:
        return "joins no wall";
    case 1:
        return "is the end of a wall";
    case 2:
        return "is a corner";
    case 3:
        return "is a T-piece";
    default:
        return "is a cross";
    }
}

} // namespace

// Falls back to the plain piece with the same joins. A family without a T-piece gets the plain
// T-piece.
std::int16_t wallCodeFor(WallJoins joins, WallFamily family) {
    const std::int16_t code =
        kPieceFor[static_cast<std::size_t>(family)][static_cast<std::size_t>(joins.bits())];
    return code != 0 ? code
                     : kPieceFor[static_cast<std::size_t>(WallFamily::Plain)]
                                [static_cast<std::size_t>(joins.bits())];
}

// Blocks are wall codes that join nothing. Callers check that `cell` is on the map first.
bool isJoiningWall(const MapCells& cells, CellPos cell) {
    const std::int16_t code = cells.at(cell.x, cell.y, kSceneryLayer);
    return isWallCode(code) && !isBlock(wallPiece(code).family);
}

WallJoins wallNeighbours(const MapCells& cells, CellPos cell) {
    WallJoins joins;
    for (const CellSide side : kCellSides) {
        const CellPos beside = cellBeside(cell, side);
        if (onMap(beside) && isJoiningWall(cells, beside))
            joins = joins.with(side);
    }
    return joins;
}

CellPos cellBeside(CellPos cell, CellSide side) {
    switch (side) {
    case CellSide::North:
        return {cell.x, cell.y - 1};
    case CellSide::East:
        return {cell.x + 1, cell.y};
    case CellSide::South:
        return {cell.x, cell.y + 1};
    case CellSide::West:
        return {cell.x - 1, cell.y};
    }
    return cell;
}

CellSide oppositeSide(CellSide side) {
    // Opposite sides are two apart in the numbering, so adding 2 modulo 4 swaps north with south
    // and east with west.
    return static_cast<CellSide>((static_cast<int>(side) + 2) % 4);
}

void putWalls(MapWriter& writer, const std::vector<CellPos>& cells) {
    // Which cells get sections comes first, so that each is chosen knowing all the others.
    CellSet placed;
    std::vector<CellPos> sections;
    sections.reserve(cells.size());
    for (const CellPos cell : cells) {
        writer.widenBounds(cell.x, cell.y);
        // A door or entry cell still widens the box but gets no section and is not marked placed,
        // so the new walls beside it do not join it.
        if (writer.at(cell.x, cell.y, kDoorLayer) != kNoDoor ||
            writer.at(cell.x, cell.y, kEntryLayer) != 0 || placed.test(indexOf(cell)))
            continue; // a gap, or a cell given twice
        placed.set(indexOf(cell));
        sections.push_back(cell);
    }
    // Joins count other new sections as well as walls already standing. Three new cells in a row
    // give the middle one east and west, and each end one side.
    for (const CellPos cell : sections) {
        WallJoins joins;
        for (const CellSide side : kCellSides) {
            const CellPos beside = cellBeside(cell, side);
            if (onMap(beside) &&
                (placed.test(indexOf(beside)) || isJoiningWall(writer.cells(), beside)))
                joins = joins.with(side);
        }
        // A joining wall there already keeps its family where it can.
        const WallFamily family = isJoiningWall(writer.cells(), cell)
                                      ? wallPiece(writer.at(cell.x, cell.y, kSceneryLayer)).family
                                      : WallFamily::Plain;
        // The floor goes from under every new section.
        write(writer, cell, kFloorLayer, 0);
        write(writer, cell, kSceneryLayer, wallCodeFor(joins, family));
    }
    // Only walls outside the new set are widened toward it; the new ones already joined each
    // other.
    for (const CellPos cell : sections)
        rechooseNeighbours(writer, cell, placed,
                           [](WallJoins joins, CellSide toward) { return joins.with(toward); });
}

void takeWallsAway(MapWriter& writer, const std::vector<CellPos>& cells) {
    CellSet taken;
    for (const CellPos cell : cells) {
        writer.widenBounds(cell.x, cell.y);
        // Any wall code goes here, blocks included. Only the cells really emptied lead neighbours
        // to drop their join.
        if (isWallCode(writer.at(cell.x, cell.y, kSceneryLayer))) {
            taken.set(indexOf(cell));
            write(writer, cell, kSceneryLayer, 0);
        }
    }
    for (const CellPos cell : cells)
        if (taken.test(indexOf(cell)))
            rechooseNeighbours(writer, cell, taken, [](WallJoins joins, CellSide toward) {
                return joins.without(toward);
            });
}

void putRoom(MapWriter& writer, const CellRect& rect, std::int16_t floor) {
    if (rect.empty())
        return;
    // Inner cells get the floor straight from set, without the unchanged-value check, so every
    // inner cell widens the box.
    for (int y = rect.top + 1; y < rect.bottom; ++y)
        for (int x = rect.left + 1; x < rect.right; ++x) {
            writer.widenBounds(x, y);
            writer.set(x, y, kFloorLayer, floor);
        }
    putWalls(writer, rect.border());
}

std::optional<std::string> putDoor(MapWriter& writer, CellPos cell, std::int16_t door) {
    const std::int16_t scenery = writer.at(cell.x, cell.y, kSceneryLayer);
    // Scenery 0 skips all wall handling, and the door is written as given.
    if (scenery != 0) {
        const std::string refused = componentText(SelectionField::Door, door) + " not placed at " +
                                    std::to_string(cell.x) + ", " + std::to_string(cell.y) + ": ";
        if (!isWallCode(scenery))
            return refused + componentText(SelectionField::Scenery, scenery) + " stands there";
        const WallJoins joins = wallPiece(scenery).joins;
        if (!isStraightRun(joins))
            return refused + componentText(SelectionField::Scenery, scenery) + " " +
                   shapeText(joins) + ", and a door goes into a straight wall";

        // The door takes the wall's place.
        write(writer, cell, kSceneryLayer, 0);
        // A straight run that joins north also joins south, so it runs north-south and the cells
        // across it lie east and west.
        const bool runsNorthSouth = joins.has(CellSide::North);
        const CellSide across[2] = {runsNorthSouth ? CellSide::East : CellSide::North,
                                    runsNorthSouth ? CellSide::West : CellSide::South};
        if (writer.at(cell.x, cell.y, kFloorLayer) == 0)
            for (const CellSide side : across) {
                const CellPos beside = cellBeside(cell, side);
                if (onMap(beside) && writer.at(beside.x, beside.y, kFloorLayer) != 0) {
                    write(writer, cell, kFloorLayer, writer.at(beside.x, beside.y, kFloorLayer));
                    break;
                }
            }
        // With nothing skipped, every joining wall beside the door drops its join toward it.
        CellSet none;
        rechooseNeighbours(writer, cell, none, [](WallJoins neighbour, CellSide toward) {
            return neighbour.without(toward);
        });
        // The picture of a door turns by the floor of the cell left of it (right
        // of it in column 0): floor there draws it upright, across a wall that
        // runs north-south.
        const CellPos side = {cell.x >= 1 ? cell.x - 1 : 1, cell.y};
        const std::int16_t floor = writer.at(cell.x, cell.y, kFloorLayer);
        const std::int16_t sideFloor = writer.at(side.x, side.y, kFloorLayer);
        // A north-south wall gets the door's floor on the turning cell. For an east-west wall,
        // that cell, when it is a wall, loses its floor.
        if (runsNorthSouth && sideFloor == 0 && floor != 0)
            write(writer, side, kFloorLayer, floor);
        else if (!runsNorthSouth && sideFloor != 0 &&
                 isWallCode(writer.at(side.x, side.y, kSceneryLayer)))
            write(writer, side, kFloorLayer, 0);
    }
    // Reached only after every refusal, so a refused door writes nothing.
    writer.set(cell.x, cell.y, kDoorLayer, door);
    return std::nullopt;
}

WallJoins turnedJoins(WallJoins joins, BlockTurn turn) {
    WallJoins turned;
    for (const CellSide side : kCellSides) {
        if (!joins.has(side))
            continue;
        // RotateRight turns a north-east corner into east-south. FlipHorizontally maps 1 to 3 and
        // 3 to 1 and leaves the even sides as they are.
        const int at = static_cast<int>(side);
        int to = at;
        switch (turn) {
        case BlockTurn::FlipHorizontally: // east and west change places
            to = at % 2 == 1 ? 4 - at : at;
            break;
        case BlockTurn::FlipVertically: // north and south change places
            to = at % 2 == 0 ? 2 - at : at;
            break;
        case BlockTurn::RotateRight: // north comes to the east
            to = (at + 1) % 4;
            break;
        case BlockTurn::RotateLeft:
            to = (at + 3) % 4;
            break;
        }
        turned = turned.with(static_cast<CellSide>(to));
    }
    return turned;
}

std::int16_t turnedWall(std::int16_t code, BlockTurn turn) {
    if (!isWallCode(code))
        return code;
    const WallPiece& piece = wallPiece(code);
    const WallJoins joins = turnedJoins(piece.joins, turn);
    // Linear search for the piece of the same family with the turned joins.
    const auto twin =
        std::find_if(kWallPieces.begin(), kWallPieces.end(), [&](const WallPiece& other) {
            return other.family == piece.family && other.joins == joins;
        });
    return twin == kWallPieces.end() ? code : twin->code;
}

} // namespace zeziviv
