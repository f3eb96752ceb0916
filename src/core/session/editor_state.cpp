#include "core/session/editor_state.h"

#include "core/catalogue/catalogue.h"
#include "core/editing/placing.h"

namespace zeziviv {

namespace {

void syncChangedFlag(EditorState& state) {
    state.document.changed = !state.history.isClean();
}

std::string nodeName(std::string_view key) {
    const PaletteNode* node = paletteNode(key);
    if (node == nullptr || node->field == SelectionField::None)
        return {};
    return std::string(componentName(*node));
}

} // namespace

void ClearMap(EditorState& state) {
    state.view.reset();
    resetSelection(state.selection);
    resetDocument(state.document);
    // The reset selection places the first floor.
    state.selectionName = nodeName("FloorA");
    startHistory(state);
}

void startHistory(EditorState& state, bool matchesFile) {
    state.history.clear();
    if (!matchesFile)
        state.history.forgetClean();
    syncChangedFlag(state);
    tellMapChanged(state, ChangedArea::whole());
}

bool recordChange(EditorState& state, MapChange change, bool alreadyTold) {
    const ChangedArea area = change.area();
    if (!state.history.record(std::move(change)))
        return false;
    syncChangedFlag(state);
    if (!alreadyTold)
        tellMapChanged(state, area);
    return true;
}

namespace {

// After undo or redo: the flag, and who follows the map.
bool stepTaken(EditorState& state, const std::optional<ChangedArea>& area) {
    if (!area)
        return false;
    syncChangedFlag(state);
    tellMapChanged(state, *area);
    return true;
}

} // namespace

bool undo(EditorState& state) {
    return stepTaken(state, state.history.undo(state.document));
}

bool redo(EditorState& state) {
    return stepTaken(state, state.history.redo(state.document));
}

void markSaved(EditorState& state) {
    state.history.markClean();
    syncChangedFlag(state);
}

void tellMapChanged(const EditorState& state, const ChangedArea& area) {
    state.onMapChanged(area);
}

void chooseNode(EditorState& state, std::string_view key) {
    state.selection = selectionForNode(key);
    state.selectionName = nodeName(key);
}

std::string placeStepName(const EditorState& state) {
    if (state.selection.isErasing())
        return "Erase";
    return state.selectionName.empty() ? std::string("Place") : "Place " + state.selectionName;
}

std::string paintStepName(const EditorState& state) {
    if (state.selection.isErasing())
        return "Erase";
    return state.selectionName.empty() ? std::string("Paint") : "Paint " + state.selectionName;
}

bool tileClick(EditorState& state, int box) {
    if (state.ignoreNextClick) {
        state.ignoreNextClick = false;
        return false;
    }
    MapWriter writer(state.document);
    placeSelection(writer, state.selection, state.view.cellOfBox(box));
    return recordChange(state, writer.finish(placeStepName(state)));
}

bool tileRelease(EditorState& state, int box, MouseButton button) {
    if (button != MouseButton::Right)
        return false;
    state.ignoreNextClick = true;
    MapWriter writer(state.document);
    clearCellKeepFloor(writer, state.view.cellOfBox(box));
    return recordChange(state, writer.finish(std::string(kClearCellStep)));
}

bool shiftMap(EditorState& state, ShiftDirection direction, const YesNoQuestion& ask) {
    MapWriter writer(state.document);
    if (!shiftMap(writer, direction, ask))
        return false;
    recordChange(state, writer.finish(std::string(shiftStepName(direction))));
    return true;
}

bool fillRectangle(EditorState& state, const CellRect& rect, MouseButton button) {
    MapWriter writer(state.document);
    if (button == MouseButton::Right)
        clearCells(writer, rect.cells());
    else
        placeInCells(writer, state.selection, rect.cells());
    return recordChange(state, writer.finish(std::string(kFillRectangleStep)));
}

bool fillArea(EditorState& state, CellPos cell, MouseButton button) {
    const std::vector<CellPos> area = floodArea(state.document.cells, cell);
    MapWriter writer(state.document);
    if (button == MouseButton::Right)
        clearCells(writer, area);
    else
        placeInCells(writer, state.selection, area);
    return recordChange(state, writer.finish(std::string(kFillAreaStep)));
}

bool emptyRectangle(EditorState& state, const CellRect& rect, std::string_view stepName) {
    MapWriter writer(state.document);
    emptyCells(writer, rect);
    return recordChange(state, writer.finish(std::string(stepName)));
}

bool pasteBlock(EditorState& state, const CellBlock& block, CellPos at) {
    MapWriter writer(state.document);
    pasteBlock(writer, block, at);
    return recordChange(state, writer.finish(std::string(kPasteStep)));
}

} // namespace zeziviv
