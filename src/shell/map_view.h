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
//
// The keyboard's cell cursor is the view's too: the editor's
// `ViewState::cursor`, which the grid's keys and the Tools menu's Cell Cursor
// commands (CursorActions) move. An arrow steps it and moves the view through
// the scroll bars to the origin it gives; Space and Enter are a left press and
// release at its cell through `pressCell`, the one entrance of the mouse's
// presses too (which puts the cursor on the pressed cell). Shift with the
// arrows drags a rectangle from its cell until Shift is let go.

#include "core/session/editor_state.h"
#include "core/tools/tool.h"
#include "core/view/cell_cursor.h"
#include "core/view/viewport.h"

#include <QAbstractScrollArea>
#include <optional>

class QMenu;
class QScrollBar;
class QTimer;
class QWheelEvent;

namespace zeziviv {

class MapEditor;
class TileGrid;

class MapView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Shows `grid` as its viewport and moves the view and the cell cursor of
    // `editor`'s state; the grid's presses, at the pointer or at the cursor, go
    // to `editor`.
    MapView(TileGrid* grid, MapEditor& editor, QWidget* parent = nullptr);

    TileGrid* grid() const { return grid_; }
    const Viewport& view() const { return view_; }
    // The keyboard's cell cursor (the editor's).
    const CellCursor& cellCursor() const;

    // Adds the Cell Cursor submenu to `menu` and reads the cursor's keys on the grid.
    void addCursorActions(QMenu* menu);
    // Puts the cell cursor on `cell` and shows it there.
    void placeCursor(CellPos cell);
    // Draws the cursor's frame where the view puts its cell.
    void showCursor();
    // A click of `button` at the cell cursor: a press and a release there, as
    // the mouse gives them.
    void cursorClick(zeziviv::MouseButton button);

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
    // The cell in column and row `columnRow` of the view (outside it past its edge).
    CellPos cellAt(QPoint columnRow) const;

signals:
    // The view's origin, size or zoom changed: everything that shows it follows.
    void viewMoved();
    // The grid's mouse, in cells, for the tools (a press goes to them itself,
    // with the cell cursor): moves (also those of a drag scrolling past the
    // edge), a release, the pointer leaving.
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
    // A press of `button` on a cell of the grid, by the mouse or at the cell
    // cursor: the cursor goes there, the tools take the press.
    void pressCell(CellPos cell, zeziviv::MouseButton button, PressKeys keys);
    // An arrow moves the cursor, the view following.
    void cursorStep(zeziviv::CursorStep step);
    // Shift with the arrows: a drag of a rectangle (Rectangle, Select, Wall, Room)
    // from the cursor's cell (an arrow for the other tools), released when Shift
    // is let go or the grid loses the keys.
    void cursorDrag(zeziviv::CursorStep step);
    void cursorDragEnd();
    // The status bar names the cursor's cell while the grid has the keys and
    // the pointer is elsewhere.
    void gridFocusChanged(bool focused);
    CellCursor& cursor();

    TileGrid* grid_;
    MapEditor& editor_;
    Viewport& view_;
    // A drag of the keys under way (cursorDrag).
    bool keyDrag_ = false;
    // The column and row of the pointer past the grid's edge while a drag scrolls.
    QPoint pastEdge_;
    QTimer* autoScroll_ = nullptr;
};

} // namespace zeziviv
