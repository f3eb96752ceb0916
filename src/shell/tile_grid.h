#pragma once

// The 288 tile boxes of the map window as one widget: an 18 x 16 grid of 32 px
// pictures, each box drawn from its composed recipe, with the tools' marks over
// them.
//
// The grid only reports the mouse, in columns and rows of boxes: a press and a
// release of one button at a time (`pressed`, `released`), each move onto
// another box (`moved`; while a button is held the pointer may go past the
// grid's edge, and its column or row is then outside the grid), and the pointer
// leaving the grid with no button held (`left`). What a press does is the
// tools' business (core/tools). The middle button does nothing.

#include "core/session/editor_state.h"
#include "core/view/tile_composition.h"

#include <QList>
#include <QPoint>
#include <QWidget>
#include <optional>

namespace zeziviv {

class PictureSet;

class TileGrid : public QWidget {
    Q_OBJECT

public:
    TileGrid(const PictureSet& pictures, const ViewRecipes& recipes, QWidget* parent = nullptr);

    // The box under a point of the widget, or -1 outside the grid. Where two boxes
    // overlap, the right or lower one has the point.
    static int boxAt(QPoint point);
    // The column and row of the box under a point, also past the grid's edge.
    static QPoint columnRowAt(QPoint point);
    // The 32 x 32 square in which box `box` shows its picture.
    static QRect pictureRect(int box);

    // A rectangle drawn over the boxes, in columns and rows of the view (it may
    // reach past the view's edges).
    struct Mark {
        enum class Kind { Marked, Rubber, Paste };
        QRect boxes;
        Kind kind = Kind::Marked;
        bool operator==(const Mark&) const = default;
    };
    void setMarks(const QList<Mark>& marks);
    const QList<Mark>& marks() const { return marks_; }
    // Outlines box `box` (-1: none) until the next press of a mouse button on the
    // grid or the next call.
    void setOutlinedBox(int box);
    // The keys held at the last press the grid reported.
    Qt::KeyboardModifiers pressModifiers() const { return pressModifiers_; }
    int outlinedBox() const { return outlinedBox_; }

signals:
    void pressed(QPoint columnRow, zeziviv::MouseButton button);
    void moved(QPoint columnRow);
    void released(QPoint columnRow, zeziviv::MouseButton button);
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const PictureSet& pictures_;
    const ViewRecipes& recipes_;
    // The button of the press in progress; NoButton when none.
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    Qt::KeyboardModifiers pressModifiers_;
    // The column and row under the pointer; none while it is off the grid with
    // no button held.
    std::optional<QPoint> pointer_;

    QList<Mark> marks_;
    int outlinedBox_ = -1;
};

} // namespace zeziviv
