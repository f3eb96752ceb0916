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
}

int TileGrid::boxAt(QPoint point) {
    if (!QRect(QPoint(0, 0), layout::kTileGrid.size()).contains(point))
        return -1;
    return (point.y() / layout::kTilePitch) * kViewColumns + point.x() / layout::kTilePitch;
}

QRect TileGrid::pictureRect(int box) {
    return {(box % kViewColumns) * layout::kTilePitch, (box / kViewColumns) * layout::kTilePitch,
            kBoxPixels, kBoxPixels};
}

void TileGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Black under the pictures, for a bitmap smaller than its box.
    painter.fillRect(event->rect(), Qt::black);
    for (int box = 0; box < kBoxCount; ++box) {
        const QRect square = pictureRect(box);
        if (event->rect().intersects(square))
            pictures_.drawBox(painter, square.topLeft(), recipes_[static_cast<std::size_t>(box)]);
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
    // A press with no other button held starts afresh, so a press whose release
    // never arrived (the grab was taken away) cannot hold up the next one.
    if (event->buttons() == button || pressedButton_ == Qt::NoButton) {
        pressedBox_ = boxAt(event->position().toPoint());
        pressedButton_ = pressedBox_ < 0 ? Qt::NoButton : button;
    }
}

void TileGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != pressedButton_ || pressedButton_ == Qt::NoButton)
        return;
    const int box = pressedBox_;
    const MouseButton button =
        pressedButton_ == Qt::LeftButton ? MouseButton::Left : MouseButton::Right;
    pressedBox_ = -1;
    pressedButton_ = Qt::NoButton;

    emit boxReleased(box, button);
    if (boxAt(event->position().toPoint()) == box)
        emit boxClicked(box);
    else
        emit clickAbandoned(box);
}

} // namespace zeziviv
