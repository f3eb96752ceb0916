#pragma once

// A second, small account of what the user's actions do to the map, written from
// the editor's rules of use and not from its editing code: the codes each palette
// node selects, a left click, a right click, Erase, a drag, the Rectangle, Fill
// and Select tools (cut, delete, copy and paste), the arrow buttons, New, and
// undo and redo over the steps made. The random session predicts every event with
// it and compares the window's map with the map it comes to.
//
// It shares only plain data with the editor (the map document and the five
// selection fields); it calls none of the editor's functions.

#include "core/document/map_document.h"
#include "core/editing/selection.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace reference {

using zeziviv::MapDocument;
using zeziviv::Selection;

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

// The palette tree's nodes in the order of the tree, each with the selection that
// choosing it makes. The five category nodes select nothing: a click on one
// opens or closes it and keeps the choice.
struct PaletteEntry {
    std::string_view key;
    Selection selection;
};
inline constexpr int kPaletteSize = 80;
extern const std::array<PaletteEntry, kPaletteSize> kPalette;

// Whether the editor ever writes `code` into `layer`, by the palette, by clearing
// or erasing, by New or by a shift's emptied line.
bool editorWrites(int layer, std::int16_t code);
// Whether the view draws scenery code `code`; the view sets any other code of a
// cell it shows to 0 (not an edit: no step, the changed flag stays).
bool sceneryDrawn(std::int16_t code);

// The side of an entry point's or exit's cell on which the first floor neighbour
// lies, looking north, east, south, west in that order and only inside x and y
// 0..49: 0 north, 1 east, 2 south, 3 west; nothing when no neighbour has floor.
std::optional<int> entryFacing(const zeziviv::MapCells& cells, int x, int y);

enum class Shift { Left, Up, Down, Right };
// The question an arrow button asks when the line it drops holds floor.
std::string_view shiftQuestion(Shift shift);
// Whether the line of cells the shift drops holds floor.
bool shiftDropsFloor(const MapDocument& map, Shift shift);

class Model {
public:
    // Starts from the window's map as it opened, with the selection and view it
    // had then.
    Model(const MapDocument& map, const Selection& selection);

    const MapDocument& map() const { return map_; }
    const Selection& selection() const { return selection_; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    Cell cellOfBox(int box) const;

    // Whether the map differs from the one last saved, opened or made new.
    bool changed() const { return saved_ != position_; }
    int position() const { return position_; }
    int depth() const { return static_cast<int>(steps_.size()) - 1; }
    // The map the history started with (New, Open, or the start of the session).
    const MapDocument& start() const { return steps_.front(); }

    // The palette, the Erase button and the scroll bars.
    void choose(std::string_view key);
    void erase() { selection_.floor = 0; }
    void scrollTo(int originX, int originY);

    // The mouse on the tile grid: a left click places the selection, a right click
    // (or a right press released anywhere) clears the cell but its floor.
    void click(Cell cell);
    void rightClick(Cell cell);
    // A place the pointer moved to in a drag: the cell under it, which lies
    // outside the view when the pointer is off the grid.
    struct DragPoint {
        Cell cell;
        bool onGrid = true;
    };
    // A drag away from the box it started on: the start cell, then each place the
    // pointer moved to. Every cell the pointer passes over gets what a click
    // (left) or a right click gives it, the cells on the straight line between two
    // places included (one cell per step along the longer axis, the other
    // coordinate rounded to the nearest cell, a half away from the line's start).
    // A move off the grid paints the line toward it up to the view's edge; the
    // pointer then comes back with no line.
    void drag(bool left, Cell start, const std::vector<DragPoint>& path);
    // The Rectangle tool: every cell of the rectangle with corners a and b.
    void rectangle(Cell a, Cell b, bool left);
    // The Fill tool: the cells joined side by side to `cell` that share its floor,
    // walls and other scenery excluded.
    void fill(Cell cell, bool left);
    // Cut or Delete of the cells marked from a to b: emptied, layers 0 to 9.
    void empty(Cell a, Cell b);
    // Copy of the cells marked from a to b, then Paste with its top-left cell at
    // `at`, clipped to the map; the view then scrolls the pasted cells into view.
    void copyAndPaste(Cell a, Cell b, Cell at);
    // An arrow button, after its question (if any) was answered Yes.
    void shift(Shift shift);
    // New campaign and mission numbers (the Map ID dialog, or the one a save asks).
    void setNumbers(std::int16_t campaign, std::int16_t mission);

    // New: the map reset in place, the view at the top-left corner, floor 1 chosen
    // with no object and no door (scenery and entry choices kept), a new history.
    void clearMap();
    // A map read from a file replaces the one open; a new history.
    void open(const MapDocument& map);
    // The map was written to its file.
    void saved() { saved_ = position_; }

    // Edit, Undo and Redo: false when there was no step to take back or put again.
    bool undo();
    bool redo();
    // After undo or redo, a cell off screen may hold 0 in `window` where the step's
    // map holds scenery the view does not draw: the view cleared it while it was on
    // screen. Takes those zeros in.
    void takeClearedScenery(const MapDocument& window);

private:
    void place(Cell cell);
    // A door put on a cell: into a straight run of wall, refused on other walls
    // and on large scenery.
    void placeDoor(Cell cell, std::int16_t code);
    void clearKeepFloor(Cell cell);
    void widen(Cell cell);
    void set(Cell cell, int layer, std::int16_t value);
    // Ends an action: the cells shown are mended, and a step is made when it
    // changed the stored map.
    void finish();
    void mendShown();

    MapDocument map_;
    Selection selection_;
    int originX_ = 0;
    int originY_ = 0;
    // The maps after each step; steps_[position_] is the map now, as of its step.
    std::vector<MapDocument> steps_;
    int position_ = 0;
    std::optional<int> saved_ = 0;
    // Whether the action in progress changed the bounds or the numbers, and the
    // values its cells held before it wrote them.
    bool edited_ = false;
    std::vector<bool> touched_;
    std::vector<std::pair<std::size_t, std::int16_t>> original_;
};

} // namespace reference
