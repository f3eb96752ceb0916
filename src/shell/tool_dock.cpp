/*
 * Puts a tool in a hidden, closable, movable and floatable dock of the main window, and opens it
 * so that the map view and the palette do not lose room. The checkable toggle action calls
 * setShown. setShown either hides the dock or, when the dock is docked, opens it through
 * showWithRoom with the width or height of its size hint. showWithRoom first enlarges the window
 * within its screen's free area, then shows the dock and resizes it to the requested extent. The
 * dock's own view action keeps the toggle action's check mark in step with every other way the
 * dock opens or closes.
 */
#include "shell/tool_dock.h"

#include "core/view/window_placement.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace zeziviv {

ToolDock::ToolDock(QWidget* content, const QString& name, Qt::DockWidgetArea area,
                   QMainWindow* window)
    : QDockWidget(content->windowTitle(), window) {
    setObjectName(name);
    setWidget(content);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    window->addDockWidget(area, this);
    hide();

    toggle_ = new QAction(this);
    toggle_->setCheckable(true);
    connect(toggle_, &QAction::triggered, this, &ToolDock::setShown);
    // The dock's own view action follows every way it opens and closes (its
    // title bar, the window's saved state).
    connect(toggleViewAction(), &QAction::toggled, toggle_, &QAction::setChecked);
}

void ToolDock::setShown(bool shown) {
    // Asking for the state the dock already has does nothing, so checking the action again while
    // the dock is open does not grow the window a second time.
    if (shown == isVisible())
        return;
    if (!shown) {
        hide();
        return;
    }
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (window && !isFloating()) {
        const Qt::DockWidgetArea area = window->dockWidgetArea(this);
        // A dock at the left or right takes width from the window, one at the top or bottom takes
        // height: at the right with a size hint of 300 x 500, the extent is 300.
        const bool across = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
        const QSize wanted = sizeHint();
        showWithRoom(*window, *this, across ? wanted.width() : wanted.height());
    } else {
        show();
    }
    // Brings the dock forward, including when it shares a tabbed area with other docks.
    raise();
}

void showWithRoom(QMainWindow& window, QDockWidget& dock, int extent) {
    const QScreen* screen = window.screen();
    // A floating dock, or a window that is hidden, maximized, full screen or without a screen, is
    // not grown; the dock just opens in the room there is.
    if (dock.isFloating() || !screen || !window.isVisible() || window.isMaximized() ||
        window.isFullScreen()) {
        dock.show();
        return;
    }
    const Qt::DockWidgetArea area = window.dockWidgetArea(&dock);
    const bool down = area == Qt::BottomDockWidgetArea || area == Qt::TopDockWidgetArea;
    // As much as the dock takes (an overview of a fixed size takes no more), and
    // the separator beside it.
    if (const QLayout* inside = dock.layout()) {
        const QSize least = inside->minimumSize();
        const QSize most = inside->maximumSize();
        // With a layout minimum of 120 and no real maximum, 300 stays 300; content of a fixed 200
        // pixels gives 200.
        extent = down ? std::clamp(extent, least.height(), most.height())
                      : std::clamp(extent, least.width(), most.width());
    }
    const int room = extent + window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent,
                                                          nullptr, &window);
    const QRect frame = window.frameGeometry();
    const QRect available = screen->availableGeometry();
    const PixelRect grown =
        fitInside({frame.x(), frame.y(), frame.width() + (down ? 0 : room),
                   frame.height() + (down ? room : 0)},
                  {available.x(), available.y(), available.width(), available.height()});
    // The window grows first, then the dock takes the room it gained.
    window.resize(window.size() +
                  QSize(grown.width - frame.width(), grown.height - frame.height()));
    window.move(grown.x, grown.y);
    dock.show();
    // The layout is activated before and after resizeDocks, so the newly shown dock already has
    // its place when its extent is set.
    window.layout()->activate();
    window.resizeDocks({&dock}, {extent}, down ? Qt::Vertical : Qt::Horizontal);
    window.layout()->activate();
}

} // namespace zeziviv
