#pragma once

// The tile boxes of the map window as one widget, the map view's viewport: as
// many whole boxes across and down as the view has (18 x 16 in the window's
// first size), each the picture of its composed recipe at the view's zoom (32 px
// at 100%), with the tools' marks over them. Where the widget is wider or higher
// than its whole boxes, the next column and row of the map show in part, cut at
// its edges (black past the map's last cell).
//
// The grid only reports the mouse, in columns and rows of boxes: a press and a
// release of one button at a time (`pressed`, `released`), each move onto
// another box (`moved`; while a button is held the pointer may go past the
// grid's edge, and its column or row is then outside the grid), and the pointer
// leaving the grid with no button held (`left`). What a press does is the
// tools' business (core/tools). The middle button does nothing.

#include "core/session/editor_state.h"
#include "core/view/paste_preview.h"
#include "core/view/tile_composition.h"
#include "platform/composed_boxes.h"
#include "platform/picture_set.h"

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

    // Takes the view's size and zoom (the widget's size is the map view's).
    void setView(const Viewport& view);
    // The boxes of the column and row after the whole ones, which the widget
    // shows in part; a box's column and row are counted as the view's.
    void setEdgeBoxes(PastePreview boxes);
    const PastePreview& edgeBoxes() const { return edge_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int pitch() const { return pitch_; }

    // The geometry of a grid of `columns` x `rows` boxes `pitch` pixels apart (by
    // default the window's first view at 100%).
    // The box under a point of the widget, or -1 outside the grid. Where two boxes
    // overlap, the right or lower one has the point.
    static int boxAt(QPoint point, int columns = kViewColumns, int rows = kViewRows,
                     int pitch = kBoxPixels);
    // The column and row of the box under a point, also past the grid's edge.
    static QPoint columnRowAt(QPoint point, int pitch = kBoxPixels);
    // The square in which box `box` shows its picture.
    static QRect pictureRect(int box, int columns = kViewColumns, int pitch = kBoxPixels);
    // The same for this grid as it is now.
    QRect boxRect(int box) const { return pictureRect(box, columns_, pitch_); }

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
    // The block waiting to be pasted, drawn translucent over the boxes it would
    // cover, under the marks (its dashed frame is the Paste mark).
    void setPastePreview(PastePreview preview);
    const PastePreview& pastePreview() const { return preview_; }
    // How much of the map shows through the preview's pictures.
    static constexpr double kPastePreviewOpacity = 0.6;
    // Outlines box `box` (-1: none) until the next press of a mouse button on the
    // grid or the next call.
    void setOutlinedBox(int box);
    // Faint lines between the boxes (View, Cell Grid).
    void setCellGrid(bool shown);
    // The keys held at the last press the grid reported.
    Qt::KeyboardModifiers pressModifiers() const { return pressModifiers_; }
    int outlinedBox() const { return outlinedBox_; }
    // The keyboard's cell cursor, in columns and rows of the view (none: off the
    // grid). It is drawn while the grid has the focus and the keys are in use:
    // from the grid's Tab focus, or a key of the cursor (`keysUsed`), until
    // the next press of a mouse button on the grid.
    void setCursorBox(std::optional<QPoint> columnRow);
    void keysUsed();
    bool cursorShown() const { return cursor_ && keysInUse_ && hasFocus(); }

signals:
    void pressed(QPoint columnRow, zeziviv::MouseButton button);
    void moved(QPoint columnRow);
    void released(QPoint columnRow, zeziviv::MouseButton button);
    void left();
    // The grid took or lost the keyboard focus (a menu opening over it keeps it).
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int boxAtHere(QPoint point) const { return boxAt(point, columns_, rows_, pitch_); }
    // The square of the box in column and row `columnRow`.
    QRect squareAt(QPoint columnRow) const {
        return {columnRow.x() * pitch_, columnRow.y() * pitch_, pitch_, pitch_};
    }

    const ViewRecipes& recipes_;
    ComposedBoxes boxes_;
    int columns_ = kViewColumns;
    int rows_ = kViewRows;
    int pitch_ = kBoxPixels;
    // The button of the press in progress; NoButton when none.
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    Qt::KeyboardModifiers pressModifiers_;
    // The column and row under the pointer; none while it is off the grid with
    // no button held.
    std::optional<QPoint> pointer_;

    QList<Mark> marks_;
    PastePreview preview_;
    PastePreview edge_;
    QRect previewPixels() const;
    int outlinedBox_ = -1;
    bool cellGrid_ = false;
    // The box under the pointer while it moves with no button held, outlined
    // thinly; none after a press or when the pointer leaves.
    std::optional<QPoint> hover_;
    void setHover(std::optional<QPoint> hover);
    std::optional<QPoint> cursor_;
    bool keysInUse_ = false;
    void updateCursor();
};

} // namespace zeziviv
