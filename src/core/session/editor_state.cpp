/*
 * Runs the editor's commands on the whole EditorState. Each edit opens a MapWriter through edit(),
 * changes cells, finishes the step under a name and passes it to record, returning whether the
 * stored map changed. The marking, shifting and clearing commands first call settleGesture.
 * Palette choices keep the selection, its display name and the room floor in step. Each instance
 * makes its own connection to documentReplaced, which clears its marked cells.
 */
#include "core/session/editor_state.h"

#include "core/catalogue/catalogue.h"
#include "core/editing/placing.h"
#include "core/editing/walls.h"
#include "core/view/tile_composition.h"

namespace zeziviv {

namespace {

// Returns empty for an unknown key and for a node whose field is None, so selectionName is empty
// exactly when the choice selects nothing.
std::string nodeName(std::string_view key) {
    const PaletteNode* node = paletteNode(key);
    if (node == nullptr || node->field == SelectionField::None)
        return {};
    return std::string(componentName(*node));
}

} // namespace

// The listener captures this, so every object must connect its own; a copied connection would
// clear the marks of the wrong object.
EditorState::EditorState() : forgetMarked_(documentReplaced.connect([this] { marked = {}; })) {}

// The three parts are copied, but a fresh connection is made instead of copying forgetMarked_, so
// the copy's listener points at the copy.
EditorState::EditorState(const EditorState& other)
    : MapModel(other), EditingSession(other), ViewState(other),
      forgetMarked_(documentReplaced.connect([this] { marked = {}; })) {}

// forgetMarked_ is not assigned, so this object keeps the connection bound to itself.
EditorState& EditorState::operator=(const EditorState& other) {
    MapModel::operator=(other);
    EditingSession::operator=(other);
    ViewState::operator=(other);
    return *this;
}

void ClearMap(EditorState& state) {
    state.view.reset();
    resetSelection(state.selection);
    // roomFloor follows the reset selection's floor, as choosing a floor in the palette would set
    // it.
    state.roomFloor = state.selection.floor;
    // The reset selection places the first floor.
    state.selectionName = nodeName("FloorA");
    // A copy of the document is reset and then handed to replaceDocument, which installs it with a
    // history that starts out saved.
    MapDocument document = state.document();
    resetDocument(document);
    state.replaceDocument(std::move(document), HistoryStart::Saved);
}

const CellBlock* copyMarked(EditorState& state) {
    state.settleGesture();
    if (state.marked.empty())
        return nullptr;
    state.copied = copyBlock(state.document().cells, state.marked);
    // Points into state.copied and stays valid until the next copy replaces it.
    return &*state.copied;
}

const CellBlock* cutMarked(EditorState& state) {
    // Cut is Copy followed by emptying the same rectangle; with nothing marked, the result is null
    // and nothing is emptied.
    const CellBlock* block = copyMarked(state);
    if (block)
        emptyRectangle(state, state.marked, kCutStep);
    return block;
}

bool deleteMarked(EditorState& state) {
    state.settleGesture();
    if (state.marked.empty())
        return false;
    return emptyRectangle(state, state.marked, kDeleteStep);
}

void markAll(EditorState& state) {
    state.settleGesture();
    state.marked = CellRect::wholeMap();
}

void chooseNode(EditorState& state, std::string_view key) {
    // A category key returns before any change, so the current choice survives, erasing included;
    // an unknown key goes on to selectionForNode.
    if (const PaletteNode* node = paletteNode(key); node && isCategory(*node))
        return;
    state.selection = selectionForNode(key);
    state.selectionName = nodeName(key);
    // Only a positive floor changes roomFloor; any other choice keeps the last floor for the Room
    // tool.
    if (state.selection.floor > 0)
        state.roomFloor = state.selection.floor;
}

namespace {

// "Erase" while erasing, else `verb` and the component chosen, if any.
std::string stepName(const EditorState& state, std::string_view verb) {
    if (state.selection.isErasing())
        return "Erase";
    // With verb "Paint" and selectionName "FloorC" this gives "Paint FloorC"; with an empty name
    // it gives just "Paint".
    std::string name(verb);
    if (!state.selectionName.empty())
        name += " " + state.selectionName;
    return name;
}

} // namespace

std::string placeStepName(const EditorState& state) {
    return stepName(state, "Place");
}

std::string paintStepName(const EditorState& state) {
    return stepName(state, "Paint");
}

bool MapTile_Click(EditorState& state, int box) {
    // A right-button release armed this flag; the one click after it is consumed and changes
    // nothing.
    if (state.ignoreNextClick) {
        state.ignoreNextClick = false;
        return false;
    }
    MapWriter writer = state.edit();
    // A refused placement still finishes and records the step; its reason goes to notice for the
    // status bar.
    if (std::optional<std::string> refused =
            placeSelection(writer, state.selection, state.view.cellOfBox(box)))
        state.notice = std::move(*refused);
    return state.record(writer.finish(placeStepName(state)));
}

bool MapTile_MouseUp(EditorState& state, int box, MouseButton button) {
    if (button != MouseButton::Right)
        return false;
    // The flag is armed whether or not the clearing changes anything, so the Brush's click that
    // follows is always swallowed.
    state.ignoreNextClick = true;
    MapWriter writer = state.edit();
    clearCellKeepFloor(writer, state.view.cellOfBox(box));
    return state.record(writer.finish(std::string(kClearCellStep)));
}

bool shiftMap(EditorState& state, ShiftDirection direction, const YesNoQuestion& ask) {
    state.settleGesture();
    MapWriter writer = state.edit();
    // When the inner shift returns false, nothing is recorded and the command reports no shift.
    if (!shiftMap(writer, direction, ask))
        return false;
    // record's result is ignored: the shift went ahead, so true is returned.
    state.record(writer.finish(std::string(shiftStepName(direction))));
    return true;
}

namespace {

// Every cell gets what a click of `button` gives it, as one step.
bool clickInCells(EditorState& state, const std::vector<CellPos>& cells, MouseButton button,
                  std::string_view stepName) {
    MapWriter writer = state.edit();
    // The right button clears the cells but keeps their floor; the left places the selection, and
    // any refusal is kept as the notice.
    if (button == MouseButton::Right)
        clearCells(writer, cells);
    else if (std::optional<std::string> refused = placeInCells(writer, state.selection, cells))
        state.notice = std::move(*refused);
    return state.record(writer.finish(std::string(stepName)));
}

} // namespace

bool fillRectangle(EditorState& state, const CellRect& rect, MouseButton button) {
    return clickInCells(state, rect.cells(), button, kFillRectangleStep);
}

bool outlineRectangle(EditorState& state, const CellRect& rect, MouseButton button) {
    return clickInCells(state, rect.border(), button, kOutlineRectangleStep);
}

bool fillArea(EditorState& state, CellPos cell, MouseButton button) {
    // floodArea reads the cells before the writer is opened, so the area is computed from the map
    // as it stood.
    return clickInCells(state, floodArea(state.document().cells, cell), button, kFillAreaStep);
}

bool emptyRectangle(EditorState& state, const CellRect& rect, std::string_view stepName) {
    MapWriter writer = state.edit();
    emptyCells(writer, rect);
    return state.record(writer.finish(std::string(stepName)));
}

bool pasteBlock(EditorState& state, const CellBlock& block, CellPos at) {
    MapWriter writer = state.edit();
    pasteBlock(writer, block, at);
    return state.record(writer.finish(std::string(kPasteStep)));
}

bool drawWalls(EditorState& state, const std::vector<CellPos>& cells, MouseButton button) {
    MapWriter writer = state.edit();
    if (button == MouseButton::Right)
        takeWallsAway(writer, cells);
    else
        putWalls(writer, cells);
    // The step's name follows the button: "Remove walls" for the right button, "Draw walls" for
    // any other.
    return state.record(writer.finish(
        std::string(button == MouseButton::Right ? kRemoveWallsStep : kDrawWallsStep)));
}

bool drawRoom(EditorState& state, const CellRect& rect) {
    MapWriter writer = state.edit();
    // The room uses roomFloor, the last floor chosen, not the current selection, which may be
    // something other than a floor.
    putRoom(writer, rect, state.roomFloor);
    return state.record(writer.finish(std::string(kDrawRoomStep)));
}

} // namespace zeziviv
