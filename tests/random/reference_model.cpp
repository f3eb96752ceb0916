/*
 * Models in plain code what each editor command should do to a map, so a random run can compare
 * the editor's document with it. Palette keys choose a Selection; each command changes map_
 * through set, which remembers each cell's first value, and ends in finish, which decides from
 * those values and edited_ whether anything changed and, if so, appends a step to the undo
 * history. mendShown clears, in the 18 by 16 window at the scroll origin, scenery codes the view
 * does not draw, and runs after every command, scroll, undo, redo and open. editorWrites and
 * sceneryDrawn give the oracle the codes each layer may hold.
 */
#include "reference_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace reference {

using zeziviv::MapCells;

namespace {

constexpr int kSize = 50; // editing uses x and y from 0 to 49
constexpr int kFloor = 0;
constexpr int kScenery = 1;
constexpr int kObject = 2;
constexpr int kDoor = 5;
constexpr int kEntry = 6;
// The value an empty door cell holds; erasing and emptying write it instead of 0.
constexpr std::int16_t kNoDoor = -1;
// The tile window: 18 columns and 16 rows of boxes.
constexpr int kViewWidth = 18;
constexpr int kViewHeight = 16;

// A Selection lists floor, scenery, object, door and entry in that order; -1 leaves floor, scenery
// or door alone, and 0 leaves object or entry alone, so each helper sets exactly one component.
constexpr Selection nothing() {
    return {-1, -1, 0, -1, 0};
}
constexpr Selection floor(std::int16_t code) {
    return {code, -1, 0, -1, 0};
}
constexpr Selection scenery(std::int16_t code) {
    return {-1, code, 0, -1, 0};
}
constexpr Selection object(std::int16_t code) {
    return {-1, -1, code, -1, 0};
}
constexpr Selection door(std::int16_t code) {
    return {-1, -1, 0, code, 0};
}
constexpr Selection entry(std::int16_t code) {
    return {-1, -1, 0, -1, code};
}

// The scenery codes the view draws besides the walls 1 to 26, the object codes
// and the entry codes, as the palette places them.
constexpr std::array<std::int16_t, 9> kSceneryTargets{27, 28, 34, 35, 36, 78, 79, 80, 81};
constexpr std::array<std::int16_t, 8> kObjects{3, 4, 5, 6, 10, 11, 12, 13};
constexpr std::array<std::int16_t, 4> kEntries{1, 10, 11, 15};

// For each wall code 1 to 26, the sides its picture joins (north 1, east 2,
// south 4, west 8) and its family: 0 plain girders, 1 heavy, 2 slotted, 3 piped,
// 4 the cut corner, 5 and 6 the two blocks, which nothing joins.
struct WallShape {
    int joins;
    int family;
};
constexpr std::array<WallShape, 27> kWallShapes{{
    {0, -1}, {10, 0}, {5, 0},  {6, 0}, {12, 0}, {3, 0}, {9, 0},  {14, 0}, {11, 0},
    {7, 0},  {13, 0}, {15, 0}, {8, 0}, {2, 0},  {1, 0}, {4, 0},  {0, 5},  {0, 0},
    {10, 2}, {5, 2},  {10, 1}, {5, 1}, {10, 3}, {5, 3}, {15, 1}, {6, 4},  {0, 6},
}};

bool isWall(std::int16_t code) {
    return code >= 1 && code <= 26;
}

// The wall of `family` joining `joins`, else the plain one.
std::int16_t wallJoining(int joins, int family) {
    // Searches the wanted family first, then family 0, taking the lowest code that matches. A
    // heavy wall needing a shape its family lacks gets the plain girder of that shape; a shape no
    // wall has gives 0, no scenery.
    for (const int wanted : {family, 0})
        for (std::size_t code = 1; code < kWallShapes.size(); ++code)
            if (kWallShapes[code].joins == joins && kWallShapes[code].family == wanted)
                return static_cast<std::int16_t>(code);
    return 0;
}

bool inside(Cell cell) {
    return cell.x >= 0 && cell.x < kSize && cell.y >= 0 && cell.y < kSize;
}

// i * d / n rounded to the nearest whole number, a half away from zero (n > 0).
int roundedShare(int i, int d, int n) {
    const int twice = 2 * i * d;
    // Integer division truncates toward zero, so both signs are rounded by hand. For i 1, d 3, n
    // 2: twice is 6, (6 + 2) / 4 gives 2, rounding 1.5 up; with d -3 the result is -((2 + 6) / 4),
    // which is -2.
    return twice >= 0 ? (twice + n) / (2 * n) : -((n - twice) / (2 * n));
}

// The cells of the straight line from `from` to `to`, both included: one cell for
// each step along the longer axis, the other coordinate rounded to the line.
std::vector<Cell> lineCells(Cell from, Cell to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // From (0, 0) to (3, 1) steps is 3 and the cells are (0, 0), (1, 0), (2, 1), (3, 1): the y
    // share at i 1 is 1/3, rounding to 0, and at i 2 is 2/3, rounding to 1.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<Cell> cells;
    if (steps == 0)
        return {from};
    for (int i = 0; i <= steps; ++i)
        cells.push_back({from.x + roundedShare(i, dx, steps), from.y + roundedShare(i, dy, steps)});
    return cells;
}

} // namespace

// Keys in palette order; the entries that select nothing are taken by choose as categories, so
// choosing one keeps the current selection.
const std::array<PaletteEntry, kPaletteSize> kPalette{{
    {"MT", nothing()},
    {"FloorA", floor(1)},
    {"FloorB", floor(2)},
    {"FloorC", floor(3)},
    {"FloorD", floor(4)},
    {"FloorE", floor(5)},
    {"FloorF", floor(6)},
    {"FloorG", floor(7)},
    {"FloorH", floor(8)},
    {"FloorI", floor(9)},
    {"FloorJ", floor(10)},
    {"FloorK", floor(11)},
    {"FloorL", floor(12)},
    {"FloorM", floor(13)},
    {"FloorN", floor(14)},
    {"FloorO", floor(15)},
    {"FloorP", floor(16)},
    {"FloorQ", floor(17)},
    {"FloorR", floor(18)},
    {"FloorS", floor(19)},
    {"FloorT", floor(20)},
    {"FloorU", floor(21)},
    {"FloorV", floor(22)},
    {"FloorW", floor(23)},
    {"FloorX", floor(24)},
    {"FloorY", floor(25)},
    {"FloorZ", floor(26)},
    {"DOORS", nothing()},
    {"CDoor", door(1)},
    {"ODoor", door(2)},
    {"STLENT", nothing()},
    {"SEP", entry(1)},
    {"MAR1", entry(10)},
    {"MAR2", entry(11)},
    {"BLIP", object(3)},
    {"MEP", entry(15)},
    {"TARGETS", nothing()},
    {"CAT", scenery(27)},
    {"DAMPINGCONTROLS", scenery(28)},
    {"RARARIZUARCH", scenery(34)},
    {"TOXIN", scenery(35)},
    {"CARGO", scenery(36)},
    {"SCENERY", nothing()},
    {"WallA", scenery(1)},
    {"WallB", scenery(2)},
    {"WallC", scenery(3)},
    {"WallD", scenery(4)},
    {"WallE", scenery(5)},
    {"WallF", scenery(6)},
    {"WallG", scenery(7)},
    {"WallH", scenery(8)},
    {"WallI", scenery(9)},
    {"WallJ", scenery(10)},
    {"WallK", scenery(11)},
    {"WallL", scenery(12)},
    {"WallM", scenery(13)},
    {"WallN", scenery(14)},
    {"WallO", scenery(15)},
    {"WallP", scenery(16)},
    {"WallQ", scenery(17)},
    {"WallR", scenery(18)},
    {"WallS", scenery(19)},
    {"WallT", scenery(20)},
    {"WallU", scenery(21)},
    {"WallV", scenery(22)},
    {"WallW", scenery(23)},
    {"WallX", scenery(24)},
    {"WallY", scenery(25)},
    {"WallZ", scenery(26)},
    {"COMPCON1", object(4)},
    {"COMPCON2", object(5)},
    {"COMPCON3", object(6)},
    {"AIRPUMP1", object(10)},
    {"AIRPUMP2", object(11)},
    {"AIRPUMP3", object(12)},
    {"AIRPUMP4", object(13)},
    {"CRYONW", scenery(78)},
    {"CRYONE", scenery(79)},
    {"CRYOSE", scenery(80)},
    {"CRYOSW", scenery(81)},
}};

// 0 counts as drawn, so an empty scenery cell is never cleared by mendShown.
bool sceneryDrawn(std::int16_t code) {
    return (code >= 0 && code <= 26) ||
           std::find(kSceneryTargets.begin(), kSceneryTargets.end(), code) != kSceneryTargets.end();
}

// Layers other than floor, scenery, object, door and entry only ever hold 0, and a door cell holds
// only -1, 1 or 2.
bool editorWrites(int layer, std::int16_t code) {
    switch (layer) {
    case kFloor:
        return code >= 0 && code <= 26;
    case kScenery:
        return sceneryDrawn(code);
    case kObject:
        return code == 0 || std::find(kObjects.begin(), kObjects.end(), code) != kObjects.end();
    case kDoor:
        return code == kNoDoor || code == 1 || code == 2;
    case kEntry:
        return code == 0 || std::find(kEntries.begin(), kEntries.end(), code) != kEntries.end();
    default:
        return code == 0;
    }
}

// Tries north, east, south, then west, returning 0 to 3 for the first neighbour with floor; a cell
// with no floor beside it has no facing.
std::optional<int> entryFacing(const MapCells& cells, int x, int y) {
    if (y > 0 && cells.at(x, y - 1, kFloor) != 0)
        return 0;
    if (x < kSize - 1 && cells.at(x + 1, y, kFloor) != 0)
        return 1;
    if (y < kSize - 1 && cells.at(x, y + 1, kFloor) != 0)
        return 2;
    if (x > 0 && cells.at(x - 1, y, kFloor) != 0)
        return 3;
    return std::nullopt;
}

// The exact text the editor's Yes/No box must show before a shift that loses floor; Right is the
// fallthrough.
std::string_view shiftQuestion(Shift shift) {
    switch (shift) {
    case Shift::Left:
        return "You will lose tiles by shifting left; continue?";
    case Shift::Up:
        return "You will lose tiles by shifting up; continue?";
    case Shift::Down:
        return "You will lose tiles by shifting down; continue?";
    case Shift::Right:
        break;
    }
    return "You will lose tiles by shifting right; continue?";
}

// Looks at the edge the shift pushes off the map, column 0 for Left, column 49 for Right, row 0
// for Up and row 49 for Down, and reports whether any floor is there.
bool shiftDropsFloor(const MapDocument& map, Shift shift) {
    for (int i = 0; i < kSize; ++i) {
        const Cell cell = shift == Shift::Left    ? Cell{0, i}
                          : shift == Shift::Right ? Cell{kSize - 1, i}
                          : shift == Shift::Up    ? Cell{i, 0}
                                                  : Cell{i, kSize - 1};
        if (map.cells.at(cell.x, cell.y, kFloor) != 0)
            return true;
    }
    return false;
}

// The given map is step 0 of the history, and touched_ has one flag for every cell of every layer.
Model::Model(const MapDocument& map, const Selection& selection)
    : map_(map), selection_(selection), steps_{map}, touched_(MapCells::size(), false) {}

// Boxes are numbered row by row across the 18-column window: box 19 is the cell one right and one
// below the origin.
Cell Model::cellOfBox(int box) const {
    return {originX_ + box % kViewWidth, originY_ + box / kViewWidth};
}

// A key matching no palette entry clears the selection.
void Model::choose(std::string_view key) {
    for (const PaletteEntry& node : kPalette) {
        if (node.key != key)
            continue;
        // A category (the only nodes that select nothing) is opened or closed;
        // the choice stays.
        if (node.selection != nothing())
            selection_ = node.selection;
        return;
    }
    selection_ = nothing();
}

void Model::scrollTo(int originX, int originY) {
    originX_ = originX;
    originY_ = originY;
    mendShown();
}

// Grows the bounds to include the cell and marks an edit only when they changed. A new map's empty
// box (minimum 50, maximum 0) becomes exactly (3, 4) after widening to that cell, since 3 is below
// 50 and above 0.
void Model::widen(Cell cell) {
    zeziviv::Bounds& box = map_.bounds;
    const zeziviv::Bounds before = box;
    if (cell.x < box.minX)
        box.minX = static_cast<std::int16_t>(cell.x);
    if (cell.x > box.maxX)
        box.maxX = static_cast<std::int16_t>(cell.x);
    if (cell.y < box.minY)
        box.minY = static_cast<std::int16_t>(cell.y);
    if (cell.y > box.maxY)
        box.maxY = static_cast<std::int16_t>(cell.y);
    edited_ = edited_ || !(box == before);
}

// Only the first write to a cell within one command records its old value, so finish compares
// against the value before the command even after several writes.
void Model::set(Cell cell, int layer, std::int16_t value) {
    const std::size_t index = MapCells::index(cell.x, cell.y, layer);
    if (!touched_[index]) {
        touched_[index] = true;
        original_.emplace_back(index, map_.cells[index]);
    }
    map_.cells[index] = value;
}

// A selection whose floor is 0 erases; otherwise floor, scenery, door, entry and object are
// written in that order, each only when the selection sets it. The bounds always grow, even when
// every value written equals the old one.
void Model::place(Cell cell) {
    widen(cell);
    const Selection& s = selection_;
    if (s.floor == 0) {
        // Erasing writes nothing but the four cleared layers.
        set(cell, kFloor, 0);
        set(cell, kObject, 0);
        set(cell, kDoor, kNoDoor);
        set(cell, kEntry, 0);
        return;
    }
    if (s.floor != -1)
        set(cell, kFloor, s.floor);
    if (s.scenery != -1)
        set(cell, kScenery, s.scenery);
    if (s.door != -1)
        placeDoor(cell, s.door);
    if (s.entry != 0)
        set(cell, kEntry, s.entry);
    if (s.object != 0)
        set(cell, kObject, s.object);
}

// With no scenery the door is simply written. On large scenery, or on a wall that is not a
// straight north-south (joins 5) or east-west (joins 10) run, nothing at all is written, not even
// the door.
void Model::placeDoor(Cell cell, std::int16_t code) {
    const std::int16_t wall = map_.cells.at(cell.x, cell.y, kScenery);
    if (wall == 0) {
        set(cell, kDoor, code);
        return;
    }
    if (!isWall(wall))
        return; // large scenery
    const int joins = kWallShapes[static_cast<std::size_t>(wall)].joins;
    const bool northSouth = joins == 5;
    if (joins != 5 && joins != 10)
        return; // no straight run
    // Changes one value, widening the box when it changes.
    const auto change = [this](Cell at, int layer, std::int16_t value) {
        if (map_.cells.at(at.x, at.y, layer) != value) {
            widen(at);
            set(at, layer, value);
        }
    };
    // The wall under the door goes first; a cell without floor then takes the floor of the first
    // side across the run that has some, since once it has floor the second side is no longer
    // considered.
    change(cell, kScenery, 0);
    const Cell across[2] = {northSouth ? Cell{cell.x + 1, cell.y} : Cell{cell.x, cell.y - 1},
                            northSouth ? Cell{cell.x - 1, cell.y} : Cell{cell.x, cell.y + 1}};
    for (const Cell side : across)
        if (map_.cells.at(cell.x, cell.y, kFloor) == 0 && inside(side) &&
            map_.cells.at(side.x, side.y, kFloor) != 0)
            change(cell, kFloor, map_.cells.at(side.x, side.y, kFloor));
    // The walls beside end at the door: each loses the side toward it.
    const std::pair<Cell, int> beside[4] = {{{cell.x, cell.y - 1}, 4},
                                            {{cell.x + 1, cell.y}, 8},
                                            {{cell.x, cell.y + 1}, 1},
                                            {{cell.x - 1, cell.y}, 2}};
    // Each neighbouring wall loses the side facing the door. A wall to the north with joins 15 in
    // family 0 (code 11) keeps 15 & ~4, that is 11, and wallJoining turns it into code 8; blocks
    // of family 5 and 6 are left alone.
    for (const auto& [at, toward] : beside) {
        if (!inside(at))
            continue;
        const std::int16_t wallBeside = map_.cells.at(at.x, at.y, kScenery);
        if (!isWall(wallBeside) || kWallShapes[static_cast<std::size_t>(wallBeside)].family >= 5)
            continue;
        const WallShape shape = kWallShapes[static_cast<std::size_t>(wallBeside)];
        change(at, kScenery, wallJoining(shape.joins & ~toward, shape.family));
    }
    // The door's picture turns by the floor left of it (in column 0: right of it).
    const Cell left = cell.x > 0 ? Cell{cell.x - 1, cell.y} : Cell{1, cell.y};
    const std::int16_t floor = map_.cells.at(cell.x, cell.y, kFloor);
    const std::int16_t leftFloor = map_.cells.at(left.x, left.y, kFloor);
    // A north-south door copies its floor to an empty left cell, and an east-west door clears the
    // floor of a left cell that holds a wall.
    if (northSouth && leftFloor == 0 && floor != 0)
        change(left, kFloor, floor);
    if (!northSouth && leftFloor != 0 && isWall(map_.cells.at(left.x, left.y, kScenery)))
        change(left, kFloor, 0);
    set(cell, kDoor, code);
}

// The right-button action: scenery, object, door and entry are cleared, the floor stays.
void Model::clearKeepFloor(Cell cell) {
    widen(cell);
    set(cell, kObject, 0);
    set(cell, kDoor, kNoDoor);
    set(cell, kEntry, 0);
    set(cell, kScenery, 0);
}

void Model::click(Cell cell) {
    place(cell);
    finish();
}

void Model::rightClick(Cell cell) {
    clearKeepFloor(cell);
    finish();
}

// The whole drag is one finish, so one undo step. An on-grid point draws the line from the last
// point; a point off the grid draws that line only up to the first cell outside the view, then
// forgets the last point, so the next on-grid point is painted alone.
void Model::drag(bool left, Cell start, const std::vector<DragPoint>& path) {
    const auto paint = [this, left](Cell cell) { left ? place(cell) : clearKeepFloor(cell); };
    const auto shown = [this](Cell cell) {
        return cell.x >= originX_ && cell.x < originX_ + kViewWidth && cell.y >= originY_ &&
               cell.y < originY_ + kViewHeight;
    };
    std::optional<Cell> last = start;
    paint(start);
    for (const DragPoint& to : path) {
        if (to.onGrid) {
            if (last) {
                for (const Cell cell : lineCells(*last, to.cell))
                    paint(cell);
            } else {
                paint(to.cell);
            }
            last = to.cell;
        } else {
            if (last) {
                for (const Cell cell : lineCells(*last, to.cell)) {
                    if (!shown(cell))
                        break;
                    paint(cell);
                }
            }
            last.reset();
        }
    }
    finish();
}

// Corners may come in any order; both are included.
void Model::rectangle(Cell a, Cell b, bool left) {
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
            left ? place({x, y}) : clearKeepFloor({x, y});
    finish();
}

void Model::fill(Cell start, bool left) {
    // An area is made of cells without scenery that share the floor code and a
    // side; a wall or large scenery is in no area, so a fill on one does nothing.
    const std::int16_t code = map_.cells.at(start.x, start.y, kFloor);
    std::vector<bool> reached(kSize * kSize, false);
    std::vector<Cell> area;
    std::vector<Cell> waiting;
    // A start cell with scenery is marked reached but never queued, so the area stays empty and
    // finish sees no change. The whole area is found before any painting, so painting cannot
    // change which cells belong to it.
    if (map_.cells.at(start.x, start.y, kScenery) == 0)
        waiting.push_back(start);
    reached[static_cast<std::size_t>(start.x + kSize * start.y)] = true;
    while (!waiting.empty()) {
        const Cell cell = waiting.back();
        waiting.pop_back();
        area.push_back(cell);
        for (const Cell next : {Cell{cell.x, cell.y - 1}, Cell{cell.x + 1, cell.y},
                                Cell{cell.x, cell.y + 1}, Cell{cell.x - 1, cell.y}}) {
            if (!inside(next) || map_.cells.at(next.x, next.y, kFloor) != code ||
                map_.cells.at(next.x, next.y, kScenery) != 0)
                continue;
            const auto slot = static_cast<std::size_t>(next.x + kSize * next.y);
            if (!reached[slot]) {
                reached[slot] = true;
                waiting.push_back(next);
            }
        }
    }
    for (const Cell cell : area)
        left ? place(cell) : clearKeepFloor(cell);
    finish();
}

// Clears layers 0 to 9 with doors set to -1; higher layers, and the bounds, stay as they are.
void Model::empty(Cell a, Cell b) {
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
            for (int layer = 0; layer <= 9; ++layer)
                set({x, y}, layer, layer == kDoor ? kNoDoor : 0);
    finish();
}

void Model::copyAndPaste(Cell a, Cell b, Cell at) {
    const Cell topLeft{std::min(a.x, b.x), std::min(a.y, b.y)};
    const int width = std::abs(a.x - b.x) + 1;
    const int height = std::abs(a.y - b.y) + 1;
    // The source is read from a snapshot taken before any write, so an overlapping paste copies
    // the original cells, not ones it has just written.
    const MapCells copied = map_.cells;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            const Cell to{at.x + dx, at.y + dy};
            if (!inside(to))
                continue;
            for (int layer = 0; layer <= 9; ++layer)
                set(to, layer, copied.at(topLeft.x + dx, topLeft.y + dy, layer));
            widen(to);
        }
    }
    finish();
    // The view moves by the least amount that shows the pasted cells (clipped to
    // the map) wholly, or from their left or top edge when they do not fit.
    const auto least = [](int origin, int viewSize, int first, int count) {
        // With origin 0, a view 18 wide and cells from 20 of count 5, 25 passes 18, so the origin
        // becomes 7; the clamp keeps it within 0 to 32 across and 0 to 34 down.
        if (count > viewSize || first < origin)
            origin = first;
        else if (first + count > origin + viewSize)
            origin = first + count - viewSize;
        return std::clamp(origin, 0, kSize - viewSize);
    };
    const int right = std::min(at.x + width, kSize);
    const int bottom = std::min(at.y + height, kSize);
    scrollTo(least(originX_, kViewWidth, at.x, right - at.x),
             least(originY_, kViewHeight, at.y, bottom - at.y));
}

// Each copy order reads a cell before it is overwritten: ascending for Left and Up, descending for
// Right and Down. The edge left behind is then emptied, doors to -1, across layers 0 to 9.
void Model::shift(Shift shift) {
    const auto copyCell = [this](Cell to, Cell from) {
        for (int layer = 0; layer <= 9; ++layer)
            set(to, layer, map_.cells.at(from.x, from.y, layer));
    };
    const auto emptyCell = [this](Cell cell) {
        for (int layer = 0; layer <= 9; ++layer)
            set(cell, layer, layer == kDoor ? kNoDoor : 0);
    };
    const int last = kSize - 1;
    // The bounding box goes with the cells on the shifted axis, both ends, kept to
    // 0..49. An empty box (a minimum above its maximum) stays as it is; a box
    // whose cells all went over the edge becomes the empty box of a new map.
    const auto moveBox = [this, last](std::int16_t& low, std::int16_t& high, int step) {
        const zeziviv::Bounds before = map_.bounds;
        if (before.minX > before.maxX || before.minY > before.maxY)
            return;
        const int newLow = std::max(low + step, 0);
        const int newHigh = std::min(high + step, last);
        // With minX 0 and maxX 5 shifting left, the box becomes 0 to 4; with minX and maxX both 0
        // the new high is -1, below the low of 0, so the box empties.
        if (newLow > newHigh) {
            map_.bounds = {kSize, 0, kSize, 0};
        } else {
            low = static_cast<std::int16_t>(newLow);
            high = static_cast<std::int16_t>(newHigh);
        }
        edited_ = edited_ || !(map_.bounds == before);
    };
    switch (shift) {
    case Shift::Left:
        for (int x = 0; x < last; ++x)
            for (int y = 0; y < kSize; ++y)
                copyCell({x, y}, {x + 1, y});
        moveBox(map_.bounds.minX, map_.bounds.maxX, -1);
        for (int y = 0; y < kSize; ++y)
            emptyCell({last, y});
        break;
    case Shift::Up:
        for (int y = 0; y < last; ++y)
            for (int x = 0; x < kSize; ++x)
                copyCell({x, y}, {x, y + 1});
        moveBox(map_.bounds.minY, map_.bounds.maxY, -1);
        for (int x = 0; x < kSize; ++x)
            emptyCell({x, last});
        break;
    case Shift::Down:
        for (int y = last; y > 0; --y)
            for (int x = 0; x < kSize; ++x)
                copyCell({x, y}, {x, y - 1});
        moveBox(map_.bounds.minY, map_.bounds.maxY, 1);
        for (int x = 0; x < kSize; ++x)
            emptyCell({x, 0});
        break;
    case Shift::Right:
        for (int x = last; x > 0; --x)
            for (int y = 0; y < kSize; ++y)
                copyCell({x, y}, {x - 1, y});
        moveBox(map_.bounds.minX, map_.bounds.maxX, 1);
        for (int y = 0; y < kSize; ++y)
            emptyCell({0, y});
        break;
    }
    finish();
}

// Assigns rather than adds to edited_, so finish records a step only when a number actually
// changed.
void Model::setNumbers(std::int16_t campaign, std::int16_t mission) {
    edited_ = campaign != map_.campaign || mission != map_.mission;
    map_.campaign = campaign;
    map_.mission = mission;
    finish();
}

// Only layers 0 to 3 and the entry layer are zeroed and doors set to -1; the other layers keep
// their values. The history restarts with this map as step 0, marked as saved.
void Model::clearMap() {
    originX_ = 0;
    originY_ = 0;
    selection_.floor = 1;
    selection_.object = 0;
    selection_.door = -1;
    map_.bounds = {kSize, 0, kSize, 0};
    map_.campaign = 0;
    map_.mission = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            for (int layer : {0, 1, 2, 3, kEntry})
                map_.cells.at(x, y, layer) = 0;
            map_.cells.at(x, y, kDoor) = kNoDoor;
        }
    }
    steps_.assign(1, map_);
    position_ = 0;
    saved_ = 0;
}

// Mending runs before the map becomes step 0, so the first step already lacks undrawn scenery in
// the window.
void Model::open(const MapDocument& map) {
    map_.campaign = map.campaign;
    map_.mission = map.mission;
    map_.bounds = map.bounds;
    map_.cells = map.cells;
    mendShown();
    steps_.assign(1, map_);
    position_ = 0;
    saved_ = 0;
}

// Besides the changed cells, widen, moveBox and setNumbers may have set edited_; touched_ is reset
// here for the next command either way.
void Model::finish() {
    // A value written and written back again (erasing a component that the
    // selection then places again) is no change.
    for (const auto& [index, value] : original_) {
        edited_ = edited_ || map_.cells[index] != value;
        touched_[index] = false;
    }
    original_.clear();
    mendShown();
    if (!std::exchange(edited_, false))
        return;
    // Redo steps beyond the current position are cut. With steps 0 to 4, position 2 and saved_ 3,
    // the history shrinks to 0 to 2, saved_ is dropped, and the new step becomes 3.
    steps_.resize(static_cast<std::size_t>(position_) + 1);
    if (saved_ && *saved_ > position_)
        saved_.reset(); // the saved step was undone and is now dropped
    steps_.push_back(map_);
    ++position_;
}

// Covers only the 18 by 16 window at the current origin; cells outside it keep undrawn codes until
// scrolled into view or taken over by takeClearedScenery.
void Model::mendShown() {
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 18; ++column) {
            std::int16_t& code = map_.cells.at(originX_ + column, originY_ + row, kScenery);
            if (!sceneryDrawn(code))
                code = 0;
        }
    }
}

// Mends after restoring, since the stored step may hold undrawn scenery in the current window.
bool Model::undo() {
    if (position_ == 0)
        return false;
    --position_;
    map_ = steps_[static_cast<std::size_t>(position_)];
    mendShown();
    return true;
}

// Refuses once position_ reaches depth().
bool Model::redo() {
    if (position_ >= depth())
        return false;
    ++position_;
    map_ = steps_[static_cast<std::size_t>(position_)];
    mendShown();
    return true;
}

// Takes over, across the whole map, the clears the window's document shows: an undrawn scenery
// code becomes 0 only where the window holds 0 at that cell.
void Model::takeClearedScenery(const MapDocument& window) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::int16_t& code = map_.cells.at(x, y, kScenery);
            if (!sceneryDrawn(code) && window.cells.at(x, y, kScenery) == 0)
                code = 0;
        }
    }
}

} // namespace reference
