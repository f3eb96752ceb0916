#pragma once

// Everything the editor keeps for the one open map: the document, the view onto
// it, the current selection (the palette choice), the marked cells and the
// copied block, the flag that swallows the click the toolkit sends after a
// right-button release, and the history of edits.
//
// The document is read-only to everyone else. It changes in three ways only:
// - an edit, through a MapWriter from `edit()`, recorded as one step;
// - a new, opened or restored map replaces it whole (`replaceDocument`), which
//   also starts the history;
// - the tile window clears unknown scenery on screen (`mendShown`), which is no
//   edit and no step.
// Whether the map differs from its file is the history's to say: it is changed
// exactly when the history stands anywhere but at the saved step. Every change
// is told to `onMapChanged`.

#include "core/document/map_document.h"
#include "core/editing/changed_area.h"
#include "core/editing/map_history.h"
#include "core/editing/regions.h"
#include "core/editing/selection.h"
#include "core/editing/shifting.h"
#include "core/view/tile_composition.h"
#include "core/view/viewport.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zeziviv {

// A function told of something that happened to the state it was set on. A copy
// of the state (a test's expected outcome, say) starts without one.
template <typename... Args>
class Listener {
public:
    using Function = std::function<void(Args...)>;

    Listener() = default;
    Listener(Function function) : function_(std::move(function)) {}
    Listener(const Listener&) {}
    Listener& operator=(const Listener&) { return *this; }
    Listener& operator=(Function function) {
        function_ = std::move(function);
        return *this;
    }

    void operator()(Args... args) const {
        if (function_)
            function_(args...);
    }

private:
    Function function_;
};

// Who hears of changes of the stored map.
using MapListener = Listener<const ChangedArea&>;

// How a replaced document stands to its file.
enum class HistoryStart {
    Saved,  // as the file holds it (new, opened)
    Unsaved // not what its file holds (restored from a recovery file)
};

class EditorState {
public:
    Viewport view;
    // The palette choice: what a click places.
    Selection selection;
    bool ignoreNextClick = false;
    // The name of the component last chosen in the palette ("FloorC", "Closed
    // Door"); empty when the choice selects nothing.
    std::string selectionName = "FloorA";
    // The floor the Room tool lays: the floor last chosen in the palette.
    std::int16_t roomFloor = 1;
    // What the last edit has to tell that the map does not show (why a door was
    // not placed), for the status bar to say once; empty when nothing.
    std::string notice;
    // The cells the Select tool marked; empty when none.
    CellRect marked;
    // The block last copied here; nothing before the first copy.
    std::optional<CellBlock> copied;
    // Told of every change of the stored map, after it is made.
    MapListener onMapChanged;
    // Asked first by every command that changes or reads the whole map, so that
    // a gesture of the tools under way ends before it (see ToolBox).
    Listener<> beforeWholeMapCommand;
    void settleGesture() const { beforeWholeMapCommand(); }

    const MapDocument& document() const { return document_; }
    const MapHistory& history() const { return history_; }
    // Whether the map differs from its file.
    bool isChanged() const { return !history_.isClean(); }

    // A writer for one user action; `record` its change when the action is done.
    MapWriter edit() { return MapWriter(document_); }
    // Records a change made through `edit()` as one step, unless it changed
    // nothing, and tells onMapChanged (unless `told` already, for a stroke whose
    // cells were told as they were painted). Returns whether a step was recorded.
    enum class Told { No, Already };
    bool record(MapChange change, Told told = Told::No);
    // Undo and redo; they return whether a step was taken back or put again.
    bool undo();
    bool redo();
    // The map was written to its file: the present step is the saved one.
    void markSaved();
    // The file the map is now kept in (after Save As).
    void setFileName(std::string fileName) { document_.fileName = std::move(fileName); }

    // Replaces the whole document (New, Open, a restored recovery file) and
    // starts an empty history standing at `start`.
    void replaceDocument(MapDocument document, HistoryStart start);

    // Clears unknown scenery codes in the cells `view` shows, or in one cell, as
    // the tile window does before it draws them. Not an edit: nothing is
    // recorded and the changed state stays. Returns the cells and codes cleared.
    std::vector<ClearedScenery> mendShown(const Viewport& shown);
    std::optional<std::int16_t> mendShown(CellPos cell);

private:
    // Tells onMapChanged of the cells a step taken back or put again changed;
    // returns whether there was one.
    bool tellStep(const std::optional<ChangedArea>& area);

    MapDocument document_;
    MapHistory history_;
};

// Resets view, selection and document for a new map (the scroll bars are the
// window's to reset) and starts an empty history. Scenery and entry selection,
// the click flag, layer 4, layers 7 to 10 and row and column 50 keep their values.
void ClearMap(EditorState& state);

// Edit, Copy, Cut, Delete and Select All on the marked cells. Copy and Cut keep
// the block in `copied` and return it (nothing when no cells are marked);
// Delete returns whether the map changed.
const CellBlock* copyMarked(EditorState& state);
const CellBlock* cutMarked(EditorState& state);
bool deleteMarked(EditorState& state);
void markAll(EditorState& state);

// Tells onMapChanged of cells changed outside the history (a stroke in progress).
void tellMapChanged(const EditorState& state, const ChangedArea& area);

// Choosing palette node `key`. A category node is opened or closed, not chosen:
// the choice stays as it was (erasing too). A key the palette does not have
// gives the empty selection. A floor node is also the floor of the rooms the
// Room tool draws from then on.
void chooseNode(EditorState& state, std::string_view key);

// The names of the steps a click, a left drag and a right drag make with the
// present selection: "Place FloorC", "Paint FloorC", "Erase", "Clear cell".
std::string placeStepName(const EditorState& state);
std::string paintStepName(const EditorState& state);
inline constexpr std::string_view kClearCellStep = "Clear cell";
inline constexpr std::string_view kClearCellsStep = "Clear cells";
inline constexpr std::string_view kMapIdStep = "Map ID";

// The click of tile box `box`, which the Brush runs after the box's button
// release (MapTile_MouseUp) when the press stayed on the box: swallowed once
// after a right-button release, otherwise places the selection in the cell the
// box shows. Returns whether the stored map changed (a click that writes what is
// there already, in a cell the bounding box covers, records nothing).
bool MapTile_Click(EditorState& state, int box);

// A button released over tile box `box` (the Brush's release of a press on the
// box): the right button clears the cell but its
// floor and arms the flag that swallows the click that follows. Returns whether
// the stored map changed.
bool MapTile_MouseUp(EditorState& state, int box, MouseButton button);

// An arrow button: asks first when floor would be lost, then shifts the map as
// one step. Returns whether it shifted.
bool shiftMap(EditorState& state, ShiftDirection direction, const YesNoQuestion& ask);

// The region tools, each one step. The left button gives every cell what one
// click would; the right button clears every cell but its floor.
inline constexpr std::string_view kFillRectangleStep = "Fill rectangle";
inline constexpr std::string_view kFillAreaStep = "Fill area";
inline constexpr std::string_view kOutlineRectangleStep = "Outline rectangle";
inline constexpr std::string_view kCutStep = "Cut";
inline constexpr std::string_view kDeleteStep = "Delete";
inline constexpr std::string_view kPasteStep = "Paste";

inline constexpr std::string_view kDrawWallsStep = "Draw walls";
inline constexpr std::string_view kRemoveWallsStep = "Remove walls";
inline constexpr std::string_view kDrawRoomStep = "Draw room";

// The cells of `rect`. Returns whether the stored map changed.
bool fillRectangle(EditorState& state, const CellRect& rect, MouseButton button);
// The cells on the edge of `rect` only, as one step. Returns whether the stored
// map changed.
bool outlineRectangle(EditorState& state, const CellRect& rect, MouseButton button);
// The area of cells around `cell` with its floor code, bounded by walls (see floodArea).
bool fillArea(EditorState& state, CellPos cell, MouseButton button);
// Layers 0 to 9 of `rect` emptied, as "Cut" or "Delete".
bool emptyRectangle(EditorState& state, const CellRect& rect, std::string_view stepName);
// `block` with its top-left cell at `at`, clipped to the map.
bool pasteBlock(EditorState& state, const CellBlock& block, CellPos at);
// The Wall tool: the left button puts joined wall sections in `cells` (see
// putWalls), the right button takes them away (takeWallsAway), as one step.
bool drawWalls(EditorState& state, const std::vector<CellPos>& cells, MouseButton button);
// The Room tool: `rect`'s inside gets the room floor, its rim joined walls (see
// putRoom), as one step.
bool drawRoom(EditorState& state, const CellRect& rect);

} // namespace zeziviv
