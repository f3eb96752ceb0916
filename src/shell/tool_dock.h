#pragma once

// A tool of the main window in a dock (the Overview, the Problems list): docked
// beside the map view and the palette, never over them, or floating; closed by
// its title bar or by its checkable menu command. Where it stands and whether
// it is open are the main window's state, kept in the settings with it
// (QMainWindow::saveState, under the dock's object name). The dock's title is
// its content's window title.

#include <QDockWidget>

class QAction;
class QMainWindow;

namespace zeziviv {

class ToolDock : public QDockWidget {
    Q_OBJECT

public:
    // Docks `content` in `area` of `window`, hidden; `name` is the dock's object
    // name, which the window's saved state knows it by.
    ToolDock(QWidget* content, const QString& name, Qt::DockWidgetArea area, QMainWindow* window);

    // Checked while the dock is open; toggling it opens or closes the dock. Its
    // caption stays what the menu gives it, whatever the dock's title says.
    QAction* toggleAction() const { return toggle_; }

private:
    void setShown(bool shown);

    QAction* toggle_ = nullptr;
};

// Opens `dock`; docked beside or below the map view, the main window first grows
// by it, as far as its screen allows, so that the map and the palette keep their
// room. The dock takes `extent` pixels across (at the right or left) or down (at
// the bottom or top), as far as it can.
void showWithRoom(QMainWindow& window, QDockWidget& dock, int extent);

} // namespace zeziviv
