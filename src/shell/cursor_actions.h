#pragma once

// The keys of the tile grid's cell cursor as commands of the Tools menu's Cell
// Cursor submenu: the four arrows move the cursor, Space and Enter (and the
// keypad's Enter) click at it. The keys work while the grid has the focus, so
// that the scroll bars, the palette and the buttons keep their own arrows and
// Space; chosen from the menu, a command gives the grid the focus first.
// Delete at the cursor is the Edit menu's Delete (see Zeziviv::mnuDelete_Click).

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
    // Adds the submenu to `menu`; the keys work while `grid` has the focus.
    CursorActions(QMenu* menu, QWidget* grid);

    // In the order of CursorStep.
    std::array<QAction*, 4> steps{};
    QAction* click = nullptr;

signals:
    void stepped(zeziviv::CursorStep step);
    void clicked();
};

} // namespace zeziviv
