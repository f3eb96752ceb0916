#pragma once

// The 288 tile boxes of the map window as one widget: an 18 x 16 grid of 32 px
// pictures, each box drawn from its composed recipe.
//
// Qt reports a press and a release; the editor's handlers expect, for one press
// and release of a button on one box, that box's button-release and then its
// click, for the left and the right button alike. The grid turns the mouse into
// exactly that: the release always goes to the box the button was pressed on,
// and the click follows only when the button comes up over that same box.
// Otherwise `clickAbandoned` says that no click will follow. The middle button
// does nothing.

#include "core/session/editor_state.h"
#include "core/view/tile_composition.h"

#include <QWidget>

namespace zeziviv {

class PictureSet;

class TileGrid : public QWidget {
    Q_OBJECT

public:
    TileGrid(const PictureSet& pictures, const ViewRecipes& recipes, QWidget* parent = nullptr);

    // The box under a point of the widget, or -1 outside the grid. Where two boxes
    // overlap, the right or lower one has the point.
    static int boxAt(QPoint point);
    // The 32 x 32 square in which box `box` shows its picture.
    static QRect pictureRect(int box);

    // Outlines box `box` (-1: none) until the next press of a mouse button on the
    // grid or the next call.
    void setOutlinedBox(int box);
    int outlinedBox() const { return outlinedBox_; }

signals:
    void boxReleased(int box, zeziviv::MouseButton button);
    void boxClicked(int box);
    void clickAbandoned(int box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const PictureSet& pictures_;
    const ViewRecipes& recipes_;
    // The box and button of the press in progress; -1 and NoButton when none.
    int pressedBox_ = -1;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    int outlinedBox_ = -1;
};

} // namespace zeziviv
