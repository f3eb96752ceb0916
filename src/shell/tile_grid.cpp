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
    setMouseTracking(true);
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
}

void TileGrid::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // A press with no other button held starts afresh, so a press whose release
    // never arrived (the grab was taken away) cannot hold up the next one.
    if (event->buttons() == button || pressedButton_ == Qt::NoButton) {
        if (stroking_) {
            stroking_ = false;
            emit strokeFinished();
        }
        pressedBox_ = boxAt(event->position().toPoint());
        pressedButton_ = pressedBox_ < 0 ? Qt::NoButton : button;
    }
}

void TileGrid::mouseMoveEvent(QMouseEvent* event) {
    const int box = boxAt(event->position().toPoint());
    if (box != hoveredBox_) {
        hoveredBox_ = box;
        emit boxHovered(box);
    }
    if (pressedButton_ == Qt::NoButton || !(event->buttons() & pressedButton_))
        return;
    if (!stroking_) {
        if (box == pressedBox_)
            return; // still a click
        stroking_ = true;
        strokeBox_ = pressedBox_;
        emit strokeStarted(pressedBox_, pressedButton_ == Qt::LeftButton ? MouseButton::Left
                                                                         : MouseButton::Right);
    }
    if (box == strokeBox_)
        return;
    strokeBox_ = box;
    if (box < 0)
        emit strokePaused();
    else
        emit strokeMoved(box);
}

void TileGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != pressedButton_ || pressedButton_ == Qt::NoButton)
        return;
    const int box = pressedBox_;
    const MouseButton button =
        pressedButton_ == Qt::LeftButton ? MouseButton::Left : MouseButton::Right;
    pressedBox_ = -1;
    pressedButton_ = Qt::NoButton;
    if (stroking_) {
        stroking_ = false;
        emit strokeFinished();
        return;
    }

    emit boxReleased(box, button);
    if (boxAt(event->position().toPoint()) == box)
        emit boxClicked(box);
    else
        emit clickAbandoned(box);
}

void TileGrid::leaveEvent(QEvent* /*event*/) {
    if (hoveredBox_ != -1) {
        hoveredBox_ = -1;
        emit boxHovered(-1);
    }
}

} // namespace zeziviv
