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
//
// A press that moves on to another box while the button is held becomes a
// stroke instead: `strokeStarted` for the box pressed, `strokeMoved` for each box
// the pointer reaches, `strokePaused` when it leaves the grid, and
// `strokeFinished` when the button comes up. A stroke sends no release or click.
//
// For the region tools the grid hands on presses and releases as they come
// instead (`toolPressed`, `toolReleased`; the pointer's moves reach the window
// as `boxHovered` in every mode), and draws the marks the window gives it over
// the boxes: the selection, a rectangle being dragged, a block about to be
// pasted.

#include "core/session/editor_state.h"
#include "core/view/tile_composition.h"

#include <QList>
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

    // Whether the mouse works the brush (clicks and strokes) or a region tool.
    enum class Mode { Brush, Tool };
    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    // A rectangle drawn over the boxes, in columns and rows of the view (it may
    // reach past the view's edges).
    struct Mark {
        enum class Kind { Selection, Rubber, Paste };
        QRect boxes;
        Kind kind = Kind::Selection;
        bool operator==(const Mark&) const = default;
    };
    void setMarks(const QList<Mark>& marks);
    const QList<Mark>& marks() const { return marks_; }
    // Outlines box `box` (-1: none) until the next press of a mouse button on the
    // grid or the next call.
    void setOutlinedBox(int box);
    int outlinedBox() const { return outlinedBox_; }

signals:
    void boxReleased(int box, zeziviv::MouseButton button);
    void boxClicked(int box);
    void clickAbandoned(int box);
    void strokeStarted(int box, zeziviv::MouseButton button);
    void strokeMoved(int box);
    void strokePaused();
    void strokeFinished();
    void toolPressed(int box, zeziviv::MouseButton button);
    void toolReleased(int box, zeziviv::MouseButton button);
    // The pointer moved onto another box; -1 when it left the grid.
    void boxHovered(int box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const PictureSet& pictures_;
    const ViewRecipes& recipes_;
    // The box and button of the press in progress; -1 and NoButton when none.
    int pressedBox_ = -1;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    // The box under the pointer, -1 when none.
    int hoveredBox_ = -1;
    // Whether the press in progress has become a stroke, and the box it is on
    // (-1 outside the grid).
    bool stroking_ = false;
    int strokeBox_ = -1;

    Mode mode_ = Mode::Brush;
    QList<Mark> marks_;
    int outlinedBox_ = -1;
};

} // namespace zeziviv
