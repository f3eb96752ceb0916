#pragma once

// The map view: a scroll area whose viewport is the tile grid (`MapTile`) and
// whose two scroll bars (`MapTileHScroll` below it, `MapTileVScroll` at its
// right) move the view's origin a cell at a time. It owns the view's place and
// size: the bars' handlers set the origin, a change of the viewport's size or of
// the zoom fits the view to the room (whole boxes, and the parts of the next
// column and row that the room shows, drawn clipped at the right and bottom
// edges), the wheel scrolls (Ctrl with it zooms around the pointer). Whatever
// moved the view, `viewMoved` follows, once. It turns the grid's mouse, in
// columns and rows of boxes, into cells for the tools, and a drag held past the
// view's edge into a scroll toward the pointer, a cell every kAutoScrollStepMs,
// the drag going on at the edge's cells; it stops at the map's edge, when the
// pointer comes back, or the drag ends.

#include "core/session/editor_state.h"
#include "core/tools/tool.h"
#include "core/view/viewport.h"

#include <QAbstractScrollArea>
#include <functional>
#include <optional>

class QScrollBar;
class QTimer;
class QWheelEvent;

namespace zeziviv {

class TileGrid;

class MapView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Shows `grid` as its viewport and moves `view` (the editor's).
    MapView(TileGrid* grid, Viewport& view, QWidget* parent = nullptr);

    TileGrid* grid() const { return grid_; }
    const Viewport& view() const { return view_; }

    // The view reset of a new map: the bars' values to 0 (each change runs its
    // handler), then their limits and steps.
    void resetScrollBars();
    // Moves the view through the scroll bars, as moving them would: the view
    // goes to `origin` (as far as the bars reach) in one move, once both have.
    void scrollViewTo(CellPos origin);
    // A zoom level of kZoomLevels; the cell under `gridPoint` (the grid's middle
    // by default) stays under it.
    void zoomTo(int zoom, std::optional<QPoint> gridPoint = std::nullopt);
    // The largest zoom that shows the whole map in the room the grid has.
    int zoomToFitMap() const;
    // Fits the view to the viewport as it is; `viewMoved` follows when the view
    // changed or `always`.
    void fitView(bool always = false);
    // Whether the tools have a gesture under way, which a drag past the edge
    // scrolls for.
    void setGestureQuery(std::function<bool()> gestureUnderWay);
    void stopAutoScroll();
    // The cell in column and row `columnRow` of the view (outside it past its edge).
    CellPos cellAt(QPoint columnRow) const;

signals:
    // The view's origin, size or zoom changed: everything that shows it follows.
    void viewMoved();
    // The grid's mouse, in cells: a press with the keys held, moves (also those of
    // a drag scrolling past the edge), a release, the pointer leaving.
    void cellPressed(zeziviv::CellPos cell, zeziviv::MouseButton button, zeziviv::PressKeys keys);
    void cellMoved(zeziviv::CellPos cell);
    void cellReleased(zeziviv::CellPos cell, zeziviv::MouseButton button);
    void pointerLeft();

public slots:
    void MapTileHScroll_Change();
    void MapTileHScroll_Scroll();
    void MapTileVScroll_Change();
    void MapTileVScroll_Scroll();

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The bars count cells, not pixels: the view moves through their handlers.
    void scrollContentsBy(int dx, int dy) override;

private:
    void moveView(int originX, int originY);
    void scrollByWheel(QWheelEvent* event);
    void zoomByWheel(QWheelEvent* event);
    // Each bar reaches one pixel into the corner between them, as the last
    // column's and row's boxes reach one pixel under them.
    void reachIntoCorner();
    void followPastEdge(QPoint columnRow);
    void autoScroll();

    TileGrid* grid_;
    Viewport& view_;
    std::function<bool()> gestureUnderWay_;
    // The column and row of the pointer past the grid's edge while a drag scrolls.
    QPoint pastEdge_;
    QTimer* autoScroll_ = nullptr;
};

} // namespace zeziviv
