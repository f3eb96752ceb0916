#include "shell/tile_grid.h"

#include "platform/picture_set.h"
#include "shell/layout.h"

#include <QMouseEvent>
#include <QPainter>

namespace zeziviv {

TileGrid::TileGrid(const PictureSet& pictures, const ViewRecipes& recipes, QWidget* parent)
    : QWidget(parent), pictures_(pictures), recipes_(recipes) {
    setObjectName(QStringLiteral("MapTile"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(layout::kTileGrid.size());
    // Moves without a button report the box under the pointer too (for the
    // status bar and a block waiting to be pasted).
    setMouseTracking(true);
}

int TileGrid::boxAt(QPoint point) {
    if (!QRect(QPoint(0, 0), layout::kTileGrid.size()).contains(point))
        return -1;
    return (point.y() / layout::kTilePitch) * kViewColumns + point.x() / layout::kTilePitch;
}

QPoint TileGrid::columnRowAt(QPoint point) {
    const auto floorDiv = [](int value, int step) {
        return value >= 0 ? value / step : -((-value + step - 1) / step);
    };
    return {floorDiv(point.x(), layout::kTilePitch), floorDiv(point.y(), layout::kTilePitch)};
}

QRect TileGrid::pictureRect(int box) {
    return {(box % kViewColumns) * layout::kTilePitch, (box / kViewColumns) * layout::kTilePitch,
            kBoxPixels, kBoxPixels};
}

namespace {

QRect markPixels(const TileGrid::Mark& mark) {
    const QRect& b = mark.boxes;
    return {b.x() * layout::kTilePitch, b.y() * layout::kTilePitch, b.width() * layout::kTilePitch,
            b.height() * layout::kTilePitch};
}

MouseButton buttonOf(Qt::MouseButton button) {
    return button == Qt::LeftButton ? MouseButton::Left : MouseButton::Right;
}

} // namespace

void TileGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Black under the pictures, for a bitmap smaller than its box.
    painter.fillRect(event->rect(), Qt::black);
    for (int box = 0; box < kBoxCount; ++box) {
        const QRect square = pictureRect(box);
        if (event->rect().intersects(square))
            pictures_.drawBox(painter, square.topLeft(), recipes_[static_cast<std::size_t>(box)]);
    }
    for (const Mark& mark : marks_) {
        const QRect area = markPixels(mark).adjusted(0, 0, -1, -1);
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
            painter.drawRect(area.adjusted(1, 1, 0, 0));
            break;
        case Mark::Kind::Paste:
            painter.setBrush(QColor(120, 200, 255, 70));
            painter.setPen(QPen(QColor(120, 200, 255), 1, Qt::DashLine));
            painter.drawRect(area);
            break;
        }
    }
    if (outlinedBox_ >= 0) {
        // Two pixels of bright yellow inside the box, a dark line inside them.
        const QRect square = pictureRect(outlinedBox_);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 226, 96), 1));
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        painter.drawRect(square.adjusted(1, 1, -2, -2));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(square.adjusted(2, 2, -3, -3));
    }
}

void TileGrid::setMarks(const QList<Mark>& marks) {
    if (marks == marks_)
        return;
    for (const Mark& mark : marks_)
        update(markPixels(mark).adjusted(-2, -2, 2, 2));
    marks_ = marks;
    for (const Mark& mark : marks_)
        update(markPixels(mark).adjusted(-2, -2, 2, 2));
}

void TileGrid::leaveEvent(QEvent* event) {
    // With a button held the pointer goes on reporting past the edge.
    if (pressedButton_ == Qt::NoButton && pointer_) {
        pointer_.reset();
        emit left();
    }
    QWidget::leaveEvent(event);
}

void TileGrid::setOutlinedBox(int box) {
    if (box < -1 || box >= kBoxCount)
        box = -1;
    if (box == outlinedBox_)
        return;
    if (outlinedBox_ >= 0)
        update(pictureRect(outlinedBox_));
    outlinedBox_ = box;
    if (outlinedBox_ >= 0)
        update(pictureRect(outlinedBox_));
}

void TileGrid::mousePressEvent(QMouseEvent* event) {
    setOutlinedBox(-1);
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // One button at a time; a press with no other button held starts afresh, so
    // a press whose release never arrived (the grab was taken away) cannot hold
    // up the next one.
    if (event->buttons() != button && pressedButton_ != Qt::NoButton)
        return;
    const QPoint point = event->position().toPoint();
    if (boxAt(point) < 0)
        return;
    pressedButton_ = button;
    pressModifiers_ = event->modifiers();
    pointer_ = columnRowAt(point);
    emit pressed(*pointer_, buttonOf(button));
}

void TileGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (pressedButton_ == Qt::NoButton && boxAt(point) < 0) {
        if (pointer_) {
            pointer_.reset();
            emit left();
        }
        return;
    }
    const QPoint at = columnRowAt(point);
    if (pointer_ == at)
        return;
    pointer_ = at;
    emit moved(at);
}

void TileGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != pressedButton_ || pressedButton_ == Qt::NoButton)
        return;
    pressedButton_ = Qt::NoButton;
    const QPoint point = event->position().toPoint();
    emit released(columnRowAt(point), buttonOf(event->button()));
    if (boxAt(point) < 0) {
        pointer_.reset();
        emit left();
    }
}

} // namespace zeziviv
