#pragma once

// The Overview (in a dock of the main window): the whole 50 x 50 map at 8 pixels per cell, drawn
// crisp from the cells as stored, with the tile window's 18 x 16 view as a
// rectangle. It keeps its picture of the map and redraws only the cells a change
// touched (with their neighbours, whose doors and entries turn by them); a change
// of the whole map redraws it once. A click or a drag in it asks for the view to
// be centred on the cell under the mouse. While hidden it draws nothing (also
// not at start-up), and draws the whole map again when it is next shown.

#include "core/editing/changed_area.h"
#include "core/editing/regions.h"
#include "core/session/editor_state.h"

#include <QImage>
#include <QWidget>

namespace zeziviv {

class PictureSet;

class OverviewWindow : public QWidget {
    Q_OBJECT

public:
    OverviewWindow(const EditorState& state, const PictureSet& pictures, QWidget* parent = nullptr);

    // The map as drawn now, 400 x 400, without the view's rectangle.
    const QImage& mapPicture() const { return picture_; }

    // The cells marked by the Select tool, outlined over the map (empty: none).
    void setMarked(const CellRect& cells);
    const CellRect& marked() const { return marked_; }
    // The layers drawn, as the View menu sets them for the tile grid.
    void setShownLayers(const ShownLayers& shown);

public slots:
    void mapChanged(const zeziviv::ChangedArea& area);
    void viewMoved();

signals:
    // The view origin the user asked for by clicking or dragging.
    void originRequested(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void requestOriginAt(QPoint pixel);
    QRect viewRect() const;
    QRect markedRect() const;
    QRect boundsRect() const;

    const EditorState& state_;
    const PictureSet& pictures_;
    ShownLayers shown_;
    QImage picture_;
    QRect shownView_; // the rectangle as last painted
    CellRect marked_;
    QRect shownBounds_; // the bounding box's outline as last painted; empty for none
    bool stale_ = true; // the map changed while the window was hidden, or is not drawn yet
};

} // namespace zeziviv
