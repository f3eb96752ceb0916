// The main window's keyboard cell cursor: the arrows move it over the tile
// grid and the view follows at its edge; Space and Enter click at it, Delete
// with no cells marked right-clicks at it, Shift with the arrows drags a
// rectangle, walls, a room or a mark from it. Each goes through the tools as the mouse's
// press, moves and release do.

#include "shell/map_view.h"
#include "shell/tile_grid.h"
#include "shell/zeziviv_window.h"

#include <QScrollBar>
#include <utility>

namespace zeziviv {

void Zeziviv::cursorStep(CursorStep step) {
    tiles_->keysUsed();
    Viewport view = state_.view;
    cursor_.step(step, view);
    const CellPos cell = cursor_.cell();
    mapView_->scrollViewTo({view.originX, view.originY});
    cursor_.placeAt(cell);
    // The cursor's cell is the one the status bar names and a waiting block
    // stands on, until the pointer moves again.
    if (!tools_.gestureUnderWay() || keyDrag_)
        tools_.move(cell);
    showTools();
}

void Zeziviv::cursorClick(MouseButton button) {
    tiles_->keysUsed();
    const CellPos cell = cursor_.cell();
    // A click, as the mouse's, ends the outline of a problem's cell.
    tiles_->setOutlinedBox(-1);
    pressCell(cell, button, {});
    tools_.release(cell, button);
    showState();
}

void Zeziviv::cursorDrag(CursorStep step) {
    const bool drags = dragsRectangle(tools_.active());
    // Escape called the drag off meanwhile.
    if (keyDrag_ && !tools_.gestureUnderWay())
        keyDrag_ = false;
    if (!keyDrag_ && drags && !tools_.isPasting()) {
        tiles_->keysUsed();
        tiles_->setOutlinedBox(-1);
        pressCell(cursor_.cell(), MouseButton::Left, {});
        keyDrag_ = tools_.gestureUnderWay();
    }
    cursorStep(step);
}

void Zeziviv::cursorDragEnd() {
    if (!std::exchange(keyDrag_, false))
        return;
    if (tools_.gestureUnderWay())
        tools_.release(cursor_.cell(), MouseButton::Left);
    showState();
}

void Zeziviv::gridFocusChanged(bool focused) {
    // With the pointer elsewhere, the status bar names the cursor's cell while
    // the grid has the keys.
    if (!focused)
        cursorDragEnd();
    if (!tiles_->underMouse() && !tools_.gestureUnderWay()) {
        if (focused)
            tools_.move(cursor_.cell());
        else
            tools_.leave();
    }
    showState();
}

void Zeziviv::showCursor() {
    const CellPos cell = cursor_.cell();
    tiles_->setCursorBox(QPoint(cell.x - state_.view.originX, cell.y - state_.view.originY));
}

} // namespace zeziviv
