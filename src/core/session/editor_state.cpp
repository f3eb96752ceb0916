#include "core/session/editor_state.h"

#include "core/editing/placing.h"

namespace zeziviv {

void ClearMap(EditorState& state) {
    state.view.reset();
    resetSelection(state.selection);
    resetDocument(state.document);
}

bool tileClick(EditorState& state, int box) {
    if (state.ignoreNextClick) {
        state.ignoreNextClick = false;
        return false;
    }
    placeSelection(state.document, state.selection, state.view.cellOfBox(box));
    return true;
}

bool tileRelease(EditorState& state, int box, MouseButton button) {
    if (button != MouseButton::Right)
        return false;
    clearCellKeepFloor(state.document, state.view.cellOfBox(box));
    state.ignoreNextClick = true;
    return true;
}

} // namespace zeziviv
