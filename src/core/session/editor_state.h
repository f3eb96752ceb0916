#pragma once

// Everything the main window keeps for the one open map: the document, the view
// onto it, the current selection, the flag that swallows the click the toolkit
// sends after a right-button release, and the history of edits.
//
// Every change of the stored map ends here: an edit is recorded as one step of
// the history, which sets the document's changed flag (the map differs from its
// file unless the history stands at the saved step), and `onMapChanged` hears of
// it, as it hears of undo, redo and a map replaced by New or Open.

#include "core/document/map_document.h"
#include "core/editing/changed_area.h"
#include "core/editing/map_history.h"
#include "core/editing/regions.h"
#include "core/editing/selection.h"
#include "core/editing/shifting.h"
#include "core/view/viewport.h"

#include <functional>
#include <string>

namespace zeziviv {

enum class MouseButton : int { Left = 1, Right = 2, Middle = 4 };

// Who hears of changes of the stored map. It belongs to the state it was set on:
// a copy of the state (a test's expected outcome, say) starts without one.
class MapListener {
public:
    using Function = std::function<void(const ChangedArea&)>;

    MapListener() = default;
    MapListener(Function function) : function_(std::move(function)) {}
    MapListener(const MapListener&) {}
    MapListener& operator=(const MapListener&) { return *this; }
    MapListener& operator=(Function function) {
        function_ = std::move(function);
        return *this;
    }

    void operator()(const ChangedArea& area) const {
        if (function_)
            function_(area);
    }

private:
    Function function_;
};

struct EditorState {
    MapDocument document;
    Viewport view;
    Selection selection;
    bool ignoreNextClick = false;
    MapHistory history;
    // The name of the component last chosen in the palette ("FloorC", "Closed
    // Door"); empty when the choice selects nothing.
    std::string selectionName = "FloorA";
    // Told of every change of the stored map, after it is made.
    MapListener onMapChanged;
};

// Resets view, selection and document for a new map (the scroll bars are the
// window's to reset) and starts an empty history. Scenery and entry selection,
// the click flag, layer 4, layers 7 to 10 and row and column 50 keep their values.
void ClearMap(EditorState& state);

// The document was replaced as a whole (a map read from a file): an empty history
// whose saved state is the present one, or, when the map is not what its file
// holds (restored from a recovery file), an empty history with no saved state.
void startHistory(EditorState& state, bool matchesFile = true);

// Records a change already made to the document as one step, unless it changed
// nothing, and says so to onMapChanged (unless `alreadyTold`, for a stroke whose
// cells were told as they were painted). Returns whether a step was recorded.
bool recordChange(EditorState& state, MapChange change, bool alreadyTold = false);

// Edit, Undo and Redo. Return whether a step was taken back or put again.
bool undo(EditorState& state);
bool redo(EditorState& state);

// The map was written to its file: the present step is the saved one.
void markSaved(EditorState& state);

// Tells onMapChanged of cells changed outside the history (a stroke in progress).
void tellMapChanged(const EditorState& state, const ChangedArea& area);

// Choosing palette node `key` (a category node selects nothing).
void chooseNode(EditorState& state, std::string_view key);

// The names of the steps a click, a left drag and a right drag make with the
// present selection: "Place FloorC", "Paint FloorC", "Erase", "Clear cell".
std::string placeStepName(const EditorState& state);
std::string paintStepName(const EditorState& state);
inline constexpr std::string_view kClearCellStep = "Clear cell";
inline constexpr std::string_view kClearCellsStep = "Clear cells";
inline constexpr std::string_view kMapIdStep = "Map ID";

// A click on tile box `box`: swallowed once after a right-button release,
// otherwise places the selection in the cell the box shows. Returns whether the
// stored map changed (a click that writes what is there already, in a cell the
// bounding box covers, records nothing).
bool tileClick(EditorState& state, int box);

// A button released over tile box `box`: the right button clears the cell but its
// floor and arms the flag that swallows the click that follows. Returns whether
// the stored map changed.
bool tileRelease(EditorState& state, int box, MouseButton button);

// An arrow button: asks first when floor would be lost, then shifts the map as
// one step. Returns whether it shifted.
bool shiftMap(EditorState& state, ShiftDirection direction, const YesNoQuestion& ask);

// The region tools, each one step. The left button gives every cell what one
// click would; the right button clears every cell but its floor.
inline constexpr std::string_view kFillRectangleStep = "Fill rectangle";
inline constexpr std::string_view kFillAreaStep = "Fill area";
inline constexpr std::string_view kCutStep = "Cut";
inline constexpr std::string_view kDeleteStep = "Delete";
inline constexpr std::string_view kPasteStep = "Paste";

// The cells of `rect`. Returns whether the stored map changed.
bool fillRectangle(EditorState& state, const CellRect& rect, MouseButton button);
// The area of cells around `cell` with its floor code (see floodArea).
bool fillArea(EditorState& state, CellPos cell, MouseButton button);
// Layers 0 to 9 of `rect` emptied, as "Cut" or "Delete".
bool emptyRectangle(EditorState& state, const CellRect& rect, std::string_view stepName);
// `block` with its top-left cell at `at`, clipped to the map.
bool pasteBlock(EditorState& state, const CellBlock& block, CellPos at);

} // namespace zeziviv
