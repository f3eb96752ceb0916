#pragma once

// The keys of the tile grid's cell cursor, and the Tools menu's Cell Cursor
// submenu that lists them: the four arrows move the cursor, Space and Enter
// (and the keypad's Enter) click at it. The keys are read from the grid's own
// key presses, so they work only while the grid has the focus: the scroll bars,
// the palette, the buttons and an open menu keep their own arrows, Space and
// Enter. Chosen from the menu, a command gives the grid the focus first.
// Delete at the cursor is the Edit menu's Delete (see Zeziviv::mnuDelete_Click).
// Shift with the arrows drags from the cursor's cell, until Shift is let go.

#include "core/view/cell_cursor.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QWidget;

namespace zeziviv {

class CursorActions : public QObject {
    Q_OBJECT

public:
    // Adds the submenu to `menu` and reads the keys pressed on `grid`.
    CursorActions(QMenu* menu, QWidget* grid);

    // In the order of CursorStep.
    std::array<QAction*, 4> steps{};
    QAction* click = nullptr;

signals:
    void stepped(zeziviv::CursorStep step);
    void clicked();
    // An arrow with Shift held; Shift let go.
    void dragStepped(zeziviv::CursorStep step);
    void dragEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* grid_;
};

} // namespace zeziviv
