#pragma once

// The Edit menu's commands, and what they say and allow: Undo and Redo name the
// step they would take back or put again; Cut, Copy and Delete need marked
// cells, Paste a block to try; the flips and rotations a block waiting to be
// pasted.

#include <QObject>

class QAction;
class QMenu;

namespace zeziviv {

class MapHistory;

class EditActions : public QObject {
    Q_OBJECT

public:
    // Fills `menu` with Undo, Redo, Cut, Copy, Paste, Delete and Select All.
    explicit EditActions(QMenu* menu);

    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* erase = nullptr;
    QAction* selectAll = nullptr;
    // While a block waits to be pasted: Flip Horizontally, Flip Vertically,
    // Rotate Left and Rotate Right, in the order of BlockTurn.
    QAction* turns[4] = {};

    // `cursorCell`: Delete has the cell cursor's cell to clear when no cells
    // are marked.
    void update(const MapHistory& history, bool marked, bool mayPaste, bool pasting,
                bool cursorCell);
};

} // namespace zeziviv
