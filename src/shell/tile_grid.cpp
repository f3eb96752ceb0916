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
    // Moves without a button report the box under the pointer (and, in tool
    // mode, move the tool's mark).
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
        case Mark::Kind::Selection:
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

void TileGrid::setMode(Mode mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    pressedBox_ = -1;
    pressedButton_ = Qt::NoButton;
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
    if (hoveredBox_ != -1) {
        hoveredBox_ = -1;
        emit boxHovered(-1);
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
    if (mode_ == Mode::Tool) {
        if (pressedButton_ != Qt::NoButton)
            return; // one button at a time
        const int box = boxAt(event->position().toPoint());
        if (box < 0)
            return;
        pressedBox_ = box;
        pressedButton_ = button;
        emit toolPressed(box, buttonOf(button));
        return;
    }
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
    if (mode_ == Mode::Tool)
        return;
    if (pressedButton_ == Qt::NoButton || !(event->buttons() & pressedButton_))
        return;
    if (!stroking_) {
        if (box == pressedBox_)
            return; // still a click
        stroking_ = true;
        strokeBox_ = pressedBox_;
        emit strokeStarted(pressedBox_, buttonOf(pressedButton_));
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
    if (mode_ == Mode::Tool) {
        pressedBox_ = -1;
        pressedButton_ = Qt::NoButton;
        emit toolReleased(boxAt(event->position().toPoint()), buttonOf(event->button()));
        return;
    }
    const int box = pressedBox_;
    const MouseButton button = buttonOf(pressedButton_);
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

} // namespace zeziviv
