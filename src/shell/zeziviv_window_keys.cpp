// The main window's keyboard cell cursor: the arrows move it over the tile
// grid and the view follows at its edge; Space and Enter click at it, Delete
// with no cells marked right-clicks at it. Each goes through the tools as the
// mouse's press and release on that cell do.

#include "shell/tile_grid.h"
#include "shell/zeziviv_window.h"

#include <QScrollBar>

namespace zeziviv {

void Zeziviv::cursorStep(CursorStep step) {
    tiles_->keysUsed();
    Viewport view = state_.view;
    cursor_.step(step, view);
    const CellPos cell = cursor_.cell();
    // Through the scroll bars, so that the view moves as the bars move it; the
    // view comes to show the cell once both have moved.
    hScroll_->setValue(view.originX);
    vScroll_->setValue(view.originY);
    cursor_.placeAt(cell);
    // The cursor's cell is the one the status bar names and a waiting block
    // stands on, until the pointer moves again.
    if (!tools_.gestureUnderWay())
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

void Zeziviv::gridFocusChanged(bool focused) {
    // With the pointer elsewhere, the status bar names the cursor's cell while
    // the grid has the keys.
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
