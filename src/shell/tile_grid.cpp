/*
 * Paints the view's recipes as picture boxes through ComposedBoxes, then draws the overlays on
 * top, and turns the mouse into column-and-row signals. The geometry in `columns_`, `rows_` and
 * `pitch_` is shared by painting and hit testing, so `setView` has to follow every change of the
 * view's size or zoom. Each setter compares the new value with the old one and repaints only the
 * squares that were touched before and after. Overlays are painted in a fixed order, with later
 * ones on top: edge boxes, whole boxes, grid lines, paste preview, hover, marks, cell cursor,
 * outlined box.
 */
#include "shell/tile_grid.h"

#include "platform/picture_set.h"
#include "shell/window_look.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace zeziviv {

// `recipes_` is held by reference, so the ViewRecipes must outlive the grid; its contents are read
// again on every paint.
TileGrid::TileGrid(const PictureSet& pictures, const ViewRecipes& recipes, QWidget* parent)
    : QWidget(parent), recipes_(recipes), boxes_(pictures) {
    setObjectName(QStringLiteral("MapTile"));
    // With an opaque paint event, `paintEvent` must cover every dirty pixel itself. That is why
    // parts without a box are filled black.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab and a click give it the keyboard, for the cell cursor.
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button report the box under the pointer too (for the
    // status bar and a block waiting to be pasted).
    setMouseTracking(true);
}

void TileGrid::setView(const Viewport& view) {
    // If nothing changed, nothing is repainted, and the hover and the cursor stay where they are.
    if (view.viewWidth == columns_ && view.viewHeight == rows_ && view.boxPitch() == pitch_)
        return;
    columns_ = view.viewWidth;
    rows_ = view.viewHeight;
    pitch_ = view.boxPitch();
    // A box number means another cell now.
    outlinedBox_ = -1;
    // The hover and cursor squares may fall off the new grid, so both are dropped.
    hover_.reset();
    cursor_.reset();
    update();
}

void TileGrid::setEdgeBoxes(PastePreview boxes) {
    if (boxes == edge_)
        return;
    edge_ = std::move(boxes);
    // Only the strip outside the whole boxes is repainted. For example, a widget 600 px wide with
    // 18 columns of 32 px has whole boxes up to 576, so only x 576..599 is redrawn.
    const QRect whole(0, 0, columns_ * pitch_, rows_ * pitch_);
    update(QRegion(rect()).subtracted(whole));
}

int TileGrid::boxAt(QPoint point, int columns, int rows, int pitch) {
    if (!QRect(0, 0, columns * pitch, rows * pitch).contains(point))
        return -1;
    // Row-major numbering. With a pitch of 32 and 18 columns, the point (70, 40) is in row 1 and
    // column 2, which gives box 1*18+2 = 20.
    return (point.y() / pitch) * columns + point.x() / pitch;
}

QPoint TileGrid::columnRowAt(QPoint point, int pitch) {
    const auto floorDiv = [](int value, int step) {
        // Floor division, so points left of or above the grid get negative columns and rows. With
        // a pitch of 32, x = -1 gives -((1+31)/32) = -1, where plain division would give 0; x =
        // -33 gives -2.
        return value >= 0 ? value / step : -((-value + step - 1) / step);
    };
    return {floorDiv(point.x(), pitch), floorDiv(point.y(), pitch)};
}

QRect TileGrid::pictureRect(int box, int columns, int pitch) {
    // The inverse of `boxAt`'s numbering. Box 20 with 18 columns at pitch 32 is the square at (64,
    // 32).
    return {(box % columns) * pitch, (box / columns) * pitch, pitch, pitch};
}

namespace {

QRect markPixels(const TileGrid::Mark& mark, int pitch) {
    const QRect& b = mark.boxes;
    // A mark at boxes (2,1,3,2) with a pitch of 32 covers the pixels (64,32,96,64).
    return {b.x() * pitch, b.y() * pitch, b.width() * pitch, b.height() * pitch};
}

MouseButton buttonOf(Qt::MouseButton button) {
    // Every caller passes only Left or Right, because presses of other buttons are dropped before
    // this is reached.
    return button == Qt::LeftButton ? MouseButton::Left : MouseButton::Right;
}

} // namespace

void TileGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only the rows and columns of boxes that the paint event touches.
    const QRect dirty = event->rect() & rect();
    // Capped at the number of recipes, so a short recipe list is never read past its end; boxes
    // without a recipe stay black.
    const int boxCount = std::min<int>(columns_ * rows_, static_cast<int>(recipes_.size()));
    const QRect whole(0, 0, columns_ * pitch_, rows_ * pitch_);
    // Black is needed where a box has no recipe, and where the dirty area reaches past the whole
    // boxes into the edge strip.
    if (boxCount < columns_ * rows_ || !whole.contains(dirty))
        painter.fillRect(dirty, Qt::black);
    // The parts of the next column and row, cut at the widget's edges.
    for (const PreviewBox& box : edge_)
        if (const QRect square = squareAt({box.column, box.row}); square.intersects(dirty))
            painter.drawPixmap(square.topLeft(), boxes_.box(box.recipe, pitch_));
    // `dirty` is clipped to the widget, so the division never sees a negative value. The last
    // column and row are clamped to the whole grid, because the partial boxes are drawn from
    // `edge_`.
    const int firstColumn = dirty.left() / pitch_;
    const int lastColumn = std::min(columns_ - 1, dirty.right() / pitch_);
    const int lastRow = std::min(rows_ - 1, dirty.bottom() / pitch_);
    for (int row = dirty.top() / pitch_; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int box = row * columns_ + column;
            if (box < boxCount)
                painter.drawPixmap(column * pitch_, row * pitch_,
                                   boxes_.box(recipes_[static_cast<std::size_t>(box)], pitch_));
        }
    }
    // Lines are drawn only on inner boundaries of the dirty area, never along the grid's top or
    // left edge, at an alpha of 48 of 255.
    if (cellGrid_) {
        painter.setPen(QColor(255, 255, 255, 48));
        for (int column = firstColumn + 1; column <= lastColumn; ++column)
            painter.drawLine(column * pitch_, dirty.top(), column * pitch_, dirty.bottom());
        for (int row = std::max(1, dirty.top() / pitch_); row <= lastRow; ++row)
            painter.drawLine(dirty.left(), row * pitch_, dirty.right(), row * pitch_);
    }
    // Painted after the grid lines and before the hover, marks and cursor, so those stay visible
    // over it.
    if (!preview_.empty()) {
        // The block waiting to be pasted: its own pictures, the map showing through.
        painter.save();
        painter.setOpacity(kPastePreviewOpacity);
        for (const PreviewBox& box : preview_)
            painter.drawPixmap(squareAt({box.column, box.row}).topLeft(),
                               boxes_.box(box.recipe, pitch_));
        painter.restore();
    }
    if (hover_) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
        // Shrunk by one pixel so the 1-pixel outline stays inside its square.
        painter.drawRect(squareAt(*hover_).adjusted(0, 0, -1, -1));
    }
    for (const Mark& mark : marks_) {
        const QRect area = markPixels(mark, pitch_).adjusted(0, 0, -1, -1);
        switch (mark.kind) {
        case Mark::Kind::Marked:
            // Marching-ants look: white dashes over a black line.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(area);
            painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
            painter.drawRect(area);
            break;
        case Mark::Kind::Rubber:
            painter.setBrush(QColor(255, 210, 40, 40));
            painter.setPen(QPen(QColor(255, 210, 40), 2));
            // Shifted one pixel in at the top left for the 2-pixel pen.
            painter.drawRect(area.adjusted(1, 1, 0, 0));
            break;
        case Mark::Kind::Paste:
            // The preview shows the block's pictures; the frame marks its edge.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(120, 200, 255), 1, Qt::DashLine));
            painter.drawRect(area);
            break;
        }
    }
    // The keyboard's cell cursor, while the keys work on the grid.
    if (cursorShown())
        drawBoxFrame(painter, squareAt(*cursor_), keyboardFocusColour());
    // A problem's cell: bright yellow.
    if (outlinedBox_ >= 0)
        drawBoxFrame(painter, boxRect(outlinedBox_), QColor(255, 226, 96));
}

void TileGrid::setMarks(const QList<Mark>& marks) {
    if (marks == marks_)
        return;
    // Both the old and the new marks are repainted, each grown by 2 px so pens lying on their
    // edges are covered.
    for (const Mark& mark : marks_)
        update(markPixels(mark, pitch_).adjusted(-2, -2, 2, 2));
    marks_ = marks;
    for (const Mark& mark : marks_)
        update(markPixels(mark, pitch_).adjusted(-2, -2, 2, 2));
}

QRect TileGrid::previewPixels() const {
    // An empty preview gives an empty rect, and updating it repaints nothing.
    QRect area;
    for (const PreviewBox& box : preview_)
        area |= squareAt({box.column, box.row});
    return area;
}

void TileGrid::setPastePreview(PastePreview preview) {
    if (preview == preview_)
        return;
    // The old area is repainted before the move and the new one after it.
    update(previewPixels());
    preview_ = std::move(preview);
    update(previewPixels());
}

void TileGrid::setCellGrid(bool shown) {
    if (shown != cellGrid_) {
        cellGrid_ = shown;
        update();
    }
}

void TileGrid::setHover(std::optional<QPoint> hover) {
    if (hover == hover_)
        return;
    if (hover_)
        update(squareAt(*hover_));
    hover_ = hover;
    if (hover_)
        update(squareAt(*hover_));
}

void TileGrid::leaveEvent(QEvent* event) {
    setHover(std::nullopt);
    // With a button held the pointer goes on reporting past the edge.
    if (pressedButton_ == Qt::NoButton && pointer_) {
        pointer_.reset();
        emit left();
    }
    QWidget::leaveEvent(event);
}

void TileGrid::setCursorBox(std::optional<QPoint> columnRow) {
    // A cursor off the grid becomes no cursor. For example, (18, 0) on an 18-column grid is
    // dropped.
    if (columnRow && !QRect(0, 0, columns_, rows_).contains(*columnRow))
        columnRow.reset();
    if (columnRow == cursor_)
        return;
    // The old square and the new square are both repainted.
    updateCursor();
    cursor_ = columnRow;
    updateCursor();
}

void TileGrid::updateCursor() {
    if (cursor_)
        update(squareAt(*cursor_));
}

void TileGrid::keysUsed() {
    // Only the first key turns the cursor on; later calls change nothing.
    if (!keysInUse_) {
        keysInUse_ = true;
        updateCursor();
    }
}

void TileGrid::focusInEvent(QFocusEvent* event) {
    // A click gives the grid the focus for the mouse; Tab, for the keys.
    const Qt::FocusReason reason = event->reason();
    // Other reasons, such as a popup or a window activation, leave `keysInUse_` as it was.
    if (reason == Qt::MouseFocusReason)
        keysInUse_ = false;
    else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::ShortcutFocusReason)
        keysInUse_ = true;
    // `cursorShown` depends on `hasFocus`, so the cursor's square is repainted whenever the focus
    // comes or goes.
    updateCursor();
    QWidget::focusInEvent(event);
    // A menu popping up over the grid does not count as losing or gaining the focus.
    if (reason != Qt::PopupFocusReason)
        emit focusChanged(true);
}

void TileGrid::focusOutEvent(QFocusEvent* event) {
    updateCursor();
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit focusChanged(false);
}

void TileGrid::setOutlinedBox(int box) {
    // Anything off the grid means no outline. For example, box 288 on an 18 x 16 grid becomes -1.
    if (box < -1 || box >= columns_ * rows_)
        box = -1;
    if (box == outlinedBox_)
        return;
    if (outlinedBox_ >= 0)
        update(boxRect(outlinedBox_));
    outlinedBox_ = box;
    if (outlinedBox_ >= 0)
        update(boxRect(outlinedBox_));
}

void TileGrid::mousePressEvent(QMouseEvent* event) {
    // Any press clears the problem outline, hides the cell cursor and drops the hover.
    setOutlinedBox(-1);
    if (std::exchange(keysInUse_, false))
        updateCursor();
    setHover(std::nullopt);
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // One button at a time; a press with no other button held starts afresh, so
    // a press whose release never arrived (the grab was taken away) cannot hold
    // up the next one.
    if (event->buttons() != button && pressedButton_ != Qt::NoButton)
        return;
    const QPoint point = event->position().toPoint();
    // A press in the partial edge strip, outside the whole boxes, is ignored.
    if (boxAtHere(point) < 0)
        return;
    pressedButton_ = button;
    pressModifiers_ = event->modifiers();
    // Setting `pointer_` here means a first move within the same box does not emit `moved`.
    pointer_ = columnRowAt(point, pitch_);
    emit pressed(*pointer_, buttonOf(button));
}

void TileGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const bool inside = boxAtHere(point) >= 0;
    // The hover shows only while no button is held.
    setHover(pressedButton_ == Qt::NoButton && inside
                 ? std::optional<QPoint>(columnRowAt(point, pitch_))
                 : std::nullopt);
    // With no button held, leaving the grid sends `left` once, then the pointer goes unreported
    // until it comes back.
    if (pressedButton_ == Qt::NoButton && !inside) {
        if (pointer_) {
            pointer_.reset();
            emit left();
        }
        return;
    }
    // While a button is held, this may be negative or past the grid's last column or row.
    const QPoint at = columnRowAt(point, pitch_);
    if (pointer_ == at)
        return;
    pointer_ = at;
    emit moved(at);
}

void TileGrid::mouseReleaseEvent(QMouseEvent* event) {
    // A release of a button other than the pressed one, or with no press in progress, is ignored.
    if (event->button() != pressedButton_ || pressedButton_ == Qt::NoButton)
        return;
    pressedButton_ = Qt::NoButton;
    const QPoint point = event->position().toPoint();
    // `released` is always sent before `left`, so the tools see the release at its own box first.
    emit released(columnRowAt(point, pitch_), buttonOf(event->button()));
    if (boxAtHere(point) < 0) {
        pointer_.reset();
        emit left();
    }
}

} // namespace zeziviv
