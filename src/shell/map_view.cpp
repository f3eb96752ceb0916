#include "shell/map_view.h"

#include "shell/cursor_actions.h"
#include "shell/map_editor.h"
#include "shell/tile_grid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <utility>

namespace zeziviv {

namespace {

// The bars are 17 pixels thick (255 twips), whatever the style's own thickness.
constexpr int kBarThickness = 17;

class MapScrollBar : public QScrollBar {
public:
    MapScrollBar(Qt::Orientation orientation, const char* name) : QScrollBar(orientation) {
        setObjectName(QString::fromLatin1(name));
        // Without tracking, a bar reports a new value once (Change) and the
        // positions of a dragged thumb as they come (Scroll), so each step of the
        // view is composed once.
        setTracking(false);
        setFocusPolicy(Qt::StrongFocus);
    }
    // The scroll area gives a bar the thickness of its size hint.
    QSize sizeHint() const override {
        const QSize hint = QScrollBar::sizeHint();
        return orientation() == Qt::Vertical ? QSize(kBarThickness, hint.height())
                                             : QSize(hint.width(), kBarThickness);
    }
};

} // namespace

MapView::MapView(TileGrid* grid, MapEditor& editor, QWidget* parent)
    : QAbstractScrollArea(parent), grid_(grid), editor_(editor), view_(editor.state().view) {
    setObjectName(QStringLiteral("MapView"));
    setFrameShape(QFrame::NoFrame);
    setViewport(grid_);
    // The grid takes the keys itself (its cell cursor), not the area round it.
    grid_->setFocusProxy(nullptr);
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(grid_);
    setHorizontalScrollBar(new MapScrollBar(Qt::Horizontal, "MapTileHScroll"));
    setVerticalScrollBar(new MapScrollBar(Qt::Vertical, "MapTileVScroll"));
    // The bars stand whatever the view shows, as the window was drawn.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    across->installEventFilter(this);
    across->parentWidget()->installEventFilter(this);
    down->parentWidget()->installEventFilter(this);
    connect(across, &QScrollBar::valueChanged, this, &MapView::MapTileHScroll_Change);
    connect(across, &QScrollBar::sliderMoved, this, &MapView::MapTileHScroll_Scroll);
    connect(down, &QScrollBar::valueChanged, this, &MapView::MapTileVScroll_Change);
    connect(down, &QScrollBar::sliderMoved, this, &MapView::MapTileVScroll_Scroll);

    autoScroll_ = new QTimer(this);
    autoScroll_->setInterval(kAutoScrollStepMs);
    connect(autoScroll_, &QTimer::timeout, this, &MapView::autoScroll);
    connect(grid_, &TileGrid::focusChanged, this, &MapView::gridFocusChanged);
    connect(grid_, &TileGrid::pressed, this, [this](QPoint columnRow, MouseButton button) {
        const Qt::KeyboardModifiers keys = grid_->pressModifiers();
        pressCell(cellAt(columnRow), button,
                  {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::AltModifier)});
    });
    connect(grid_, &TileGrid::moved, this, [this](QPoint columnRow) {
        emit cellMoved(cellAt(columnRow));
        followPastEdge(columnRow);
    });
    connect(grid_, &TileGrid::released, this, [this](QPoint columnRow, MouseButton button) {
        autoScroll_->stop();
        emit cellReleased(cellAt(columnRow), button);
    });
    connect(grid_, &TileGrid::left, this, [this] {
        autoScroll_->stop();
        emit pointerLeft();
    });
}

CellPos MapView::cellAt(QPoint columnRow) const {
    return {view_.originX + columnRow.x(), view_.originY + columnRow.y()};
}

void MapView::followPastEdge(QPoint columnRow) {
    if (!editor_.tools().gestureUnderWay() || view_.boxOfCell(cellAt(columnRow))) {
        autoScroll_->stop();
        return;
    }
    pastEdge_ = columnRow;
    if (!autoScroll_->isActive())
        autoScroll_->start();
}

void MapView::autoScroll() {
    const std::optional<AutoScrollStep> step =
        editor_.tools().gestureUnderWay() ? view_.autoScrollStep(cellAt(pastEdge_)) : std::nullopt;
    if (!step) {
        autoScroll_->stop();
        return;
    }
    scrollViewTo(step->origin);
    emit cellMoved(step->cell);
}

void MapView::resetScrollBars() {
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    // Values first (each change runs the bar's change handler), then the limits.
    across->setValue(0);
    down->setValue(0);
    across->setMaximum(view_.horizontalMaximum());
    down->setMaximum(view_.verticalMaximum());
    across->setPageStep(view_.horizontalLargeStep());
    down->setPageStep(view_.verticalLargeStep());
    across->setSingleStep(1);
    down->setSingleStep(1);
}

void MapView::MapTileHScroll_Change() {
    moveView(horizontalScrollBar()->value(), view_.originY);
}

// While the thumb is dragged, the view follows the thumb's position.
void MapView::MapTileHScroll_Scroll() {
    moveView(horizontalScrollBar()->sliderPosition(), view_.originY);
}

void MapView::MapTileVScroll_Change() {
    moveView(view_.originX, verticalScrollBar()->value());
}

void MapView::MapTileVScroll_Scroll() {
    moveView(view_.originX, verticalScrollBar()->sliderPosition());
}

void MapView::moveView(int originX, int originY) {
    view_.originX = static_cast<std::int16_t>(originX);
    view_.originY = static_cast<std::int16_t>(originY);
    emit viewMoved();
}

void MapView::scrollViewTo(CellPos origin) {
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    // Both bars first, then the view once: moved one bar at a time, the view
    // would pass through a corner that never comes on screen, and showing it
    // would clear unknown scenery there.
    {
        const QSignalBlocker blockH(across);
        const QSignalBlocker blockV(down);
        across->setValue(origin.x);
        down->setValue(origin.y);
    }
    if (across->value() != view_.originX || down->value() != view_.originY)
        moveView(across->value(), down->value());
}

void MapView::fitView(bool always) {
    const QSize room = viewport()->size();
    const Viewport before = view_;
    view_.fitTo(room.width(), room.height());
    grid_->setView(view_);
    if (view_ == before && !always)
        return;
    // The bars' limits follow the view's size and take its origin, already within
    // them, without a change of their own: the view is shown once, here.
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    {
        const QSignalBlocker blockH(across);
        const QSignalBlocker blockV(down);
        across->setMaximum(view_.horizontalMaximum());
        down->setMaximum(view_.verticalMaximum());
        across->setPageStep(view_.horizontalLargeStep());
        down->setPageStep(view_.verticalLargeStep());
        across->setValue(view_.originX);
        down->setValue(view_.originY);
    }
    emit viewMoved();
}

void MapView::zoomTo(int zoom, std::optional<QPoint> gridPoint) {
    const QSize room = viewport()->size();
    const QPoint point = gridPoint.value_or(viewport()->rect().center());
    view_.zoomAround(zoom, point.x(), point.y(), room.width(), room.height());
    fitView(true);
}

int MapView::zoomToFitMap() const {
    return zoomToFit(viewport()->width(), viewport()->height());
}

void MapView::scrollContentsBy(int, int) {}

bool MapView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier)
            zoomByWheel(wheel);
        else
            scrollByWheel(wheel);
        return true;
    }
    case QEvent::Resize:
        fitView();
        return false;
    // The grid paints itself and reports its own mouse.
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        return false;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

// The wheel over the grid moves the vertical bar by its wheel step of rows;
// Shift and a sideways wheel move the horizontal bar by columns. The bar takes
// the turn as a wheel over itself without modifiers (with Shift, a bar would
// jump a page), so that its limits and change handler apply as to any scroll.
void MapView::scrollByWheel(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const bool sideways = std::abs(angle.x()) > std::abs(angle.y());
    QScrollBar* bar = sideways || (event->modifiers() & Qt::ShiftModifier) ? horizontalScrollBar()
                                                                           : verticalScrollBar();
    const QPoint turn = sideways ? QPoint(angle.x(), 0) : QPoint(0, angle.y());
    QWheelEvent forwarded(bar->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                          QPoint(), turn, event->buttons(), Qt::NoModifier, event->phase(),
                          event->inverted(), event->source());
    QCoreApplication::sendEvent(bar, &forwarded);
    event->accept();
}

void MapView::zoomByWheel(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    if (turn != 0)
        zoomTo(zoomStep(view_.zoom, turn > 0 ? +1 : -1),
               viewport()->mapFromGlobal(event->globalPosition()).toPoint());
    event->accept();
}

bool MapView::eventFilter(QObject* watched, QEvent* event) {
    QScrollBar* across = horizontalScrollBar();
    // Qt's horizontal scroll bar takes the Left key as a step to the right (its
    // controls are inverted so that the wheel turns the natural way); here the
    // arrow keys move the view the way they point.
    if (watched == across && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            across->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                       : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    if ((watched == across->parentWidget() || watched == verticalScrollBar()->parentWidget()) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        reachIntoCorner();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void MapView::reachIntoCorner() {
    // Both bars always stand: the viewport is what they leave of the area (the
    // viewport itself may take its new size after them).
    const QRect port(0, 0, width() - kBarThickness, height() - kBarThickness);
    QWidget* down = verticalScrollBar()->parentWidget();
    QWidget* across = horizontalScrollBar()->parentWidget();
    const QRect downPlace(port.right() + 1, port.top(), down->width(), port.height() + 1);
    const QRect acrossPlace(port.left(), port.bottom() + 1, port.width() + 1, across->height());
    if (down->geometry() != downPlace)
        down->setGeometry(downPlace);
    if (across->geometry() != acrossPlace)
        across->setGeometry(acrossPlace);
}

const CellCursor& MapView::cellCursor() const {
    return std::as_const(editor_).state().cursor;
}

CellCursor& MapView::cursor() {
    return editor_.state().cursor;
}

void MapView::addCursorActions(QMenu* menu) {
    auto* actions = new CursorActions(menu, grid_);
    connect(actions, &CursorActions::stepped, this, &MapView::cursorStep);
    connect(actions, &CursorActions::clicked, this, [this] { cursorClick(MouseButton::Left); });
    connect(actions, &CursorActions::dragStepped, this, &MapView::cursorDrag);
    connect(actions, &CursorActions::dragEnded, this, &MapView::cursorDragEnd);
}

void MapView::pressCell(CellPos cell, MouseButton button, PressKeys keys) {
    // A new press ends a drag of the keys (the tools settle its gesture) and
    // the scroll of a drag whose release was lost.
    keyDrag_ = false;
    autoScroll_->stop();
    cursor().placeAt(cell);
    editor_.press(cell, button, keys);
}

void MapView::placeCursor(CellPos cell) {
    cursor().placeAt(cell);
    showCursor();
}

void MapView::cursorStep(CursorStep step) {
    grid_->keysUsed();
    Viewport view = view_;
    cursor().step(step, view);
    const CellPos cell = cursor().cell();
    scrollViewTo({view.originX, view.originY});
    cursor().placeAt(cell);
    // The cursor's cell is the one the status bar names and a waiting block
    // stands on, until the pointer moves again.
    if (!editor_.tools().gestureUnderWay() || keyDrag_)
        editor_.move(cell);
    else
        showCursor();
}

void MapView::cursorClick(MouseButton button) {
    grid_->keysUsed();
    const CellPos cell = cursor().cell();
    // A click, as the mouse's, ends the outline of a problem's cell.
    grid_->setOutlinedBox(-1);
    pressCell(cell, button, {});
    editor_.release(cell, button);
}

void MapView::cursorDrag(CursorStep step) {
    const bool drags = toolDescription(editor_.tools().active()).dragsRectangle;
    // Escape called the drag off meanwhile.
    if (keyDrag_ && !editor_.tools().gestureUnderWay())
        keyDrag_ = false;
    if (!keyDrag_ && drags && !editor_.tools().isPasting()) {
        grid_->keysUsed();
        grid_->setOutlinedBox(-1);
        pressCell(cursor().cell(), MouseButton::Left, {});
        keyDrag_ = editor_.tools().gestureUnderWay();
    }
    cursorStep(step);
}

void MapView::cursorDragEnd() {
    if (!std::exchange(keyDrag_, false))
        return;
    if (editor_.tools().gestureUnderWay())
        editor_.release(cursor().cell(), MouseButton::Left);
}

void MapView::gridFocusChanged(bool focused) {
    if (!focused)
        cursorDragEnd();
    if (!grid_->underMouse() && !editor_.tools().gestureUnderWay()) {
        if (focused)
            editor_.move(cursor().cell());
        else
            editor_.leave();
    }
}

void MapView::showCursor() {
    const CellPos cell = cursor().cell();
    grid_->setCursorBox(QPoint(cell.x - view_.originX, cell.y - view_.originY));
}

} // namespace zeziviv
