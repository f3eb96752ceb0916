#pragma once

// Everything the editor keeps for the one open map, in three parts:
// - the model (MapModel): the document, its history and the one entrance of
//   edits, with the listeners of its changes;
// - the session (EditingSession): the palette choice, the marked cells, the
//   copied block, the notice of the last edit and the flag that swallows the
//   click after a right-button release;
// - the view (ViewState): the viewport and the keyboard's cell cursor.
// Code that needs one part takes that part; the editor's commands, which need
// them together, take the EditorState, which is all three.

#include "core/document/cell_block.h"
#include "core/document/cell_geometry.h"
#include "core/editing/regions.h"
#include "core/editing/shifting.h"
#include "core/session/editing_session.h"
#include "core/session/map_model.h"
#include "core/view/view_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace zeziviv {

class EditorState : public MapModel, public EditingSession, public ViewState {
public:
    EditorState();
    // A copy (a test's expected outcome, say) has the map, its history, the
    // session and the view; none of the listeners.
    EditorState(const EditorState& other);
    EditorState& operator=(const EditorState& other);
    ~EditorState() = default;

private:
    // The marked cells belong to the map that was there.
    ScopedConnection forgetMarked_;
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
