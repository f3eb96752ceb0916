#include "shell/overview_window.h"

#include "core/view/overview.h"
#include "platform/map_render.h"

#include <QMouseEvent>
#include <QPainter>
#include <vector>

namespace zeziviv {

namespace {

// The map's edge: the grey of the door frames' lit edge.
const QColor kEdgeColour(150, 156, 168);
// The bounding box: a cyan that neither the view's yellow nor the marked cells'
// white dashes use.
const QColor kBoundsColour(80, 210, 255);

QRect toRect(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

OverviewWindow::OverviewWindow(const EditorState& state, const PictureSet& pictures,
                               QWidget* parent)
    : QWidget(parent), state_(state), pictures_(pictures) {
    setObjectName(QStringLiteral("overview"));
    setWindowTitle(QStringLiteral("Overview"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kOverviewPixels, kOverviewPixels);
    setCursor(Qt::PointingHandCursor);
    // The map is drawn when the overview is first shown.
    shownView_ = viewRect();
}

QRect OverviewWindow::viewRect() const {
    return toRect(overviewViewRect(state_.view));
}

void OverviewWindow::mapChanged(const ChangedArea& area) {
    // The bounding box grows with an edit and changes with a shift, New or Open.
    if (boundsRect() != shownBounds_) {
        update(shownBounds_.adjusted(-1, -1, 1, 1));
        update(boundsRect().adjusted(-1, -1, 1, 1));
    }
    if (!isVisible()) {
        stale_ = stale_ || !area.empty();
        return;
    }
    if (area.wholeMap) {
        redrawMap(picture_, state_.document().cells, pictures_, shown_);
        update();
        return;
    }
    const std::vector<CellPos> cells = cellsToRedraw(area);
    QRect dirty;
    for (const CellPos cell : cells)
        dirty |= toRect(overviewCellRect(cell));
    if (cells.empty())
        return;
    redrawCells(picture_, state_.document().cells, pictures_, cells, shown_);
    update(dirty);
}

void OverviewWindow::setShownLayers(const ShownLayers& shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    mapChanged(ChangedArea::whole());
}

void OverviewWindow::showEvent(QShowEvent* event) {
    if (picture_.isNull()) {
        picture_ = drawMap(state_.document().cells, pictures_, kOverviewCellPixels);
        stale_ = !(shown_ == ShownLayers{});
    }
    if (stale_) {
        redrawMap(picture_, state_.document().cells, pictures_, shown_);
        stale_ = false;
    }
    QWidget::showEvent(event);
}

void OverviewWindow::viewMoved() {
    const QRect now = viewRect();
    if (now == shownView_)
        return;
    // The old and the new rectangle, with the width of their lines.
    update(shownView_.adjusted(-2, -2, 2, 2));
    update(now.adjusted(-2, -2, 2, 2));
    shownView_ = now;
}

void OverviewWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
    // The map's edge, so that an empty, black map stands out from what is round it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kEdgeColour, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The bounding box that the file stores: short dashes over a dark line.
    shownBounds_ = boundsRect();
    if (!shownBounds_.isEmpty()) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(shownBounds_);
        QPen dashes(kBoundsColour, 1, Qt::CustomDashLine);
        dashes.setDashPattern({3, 3});
        painter.setPen(dashes);
        painter.drawRect(shownBounds_);
    }
    // The view: a bright frame two pixels wide inside a dark one, so that it shows
    // on any picture.
    const QRect view = viewRect();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.drawRect(view.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(255, 226, 96), 1));
    painter.drawRect(view.adjusted(1, 1, -2, -2));
    painter.drawRect(view.adjusted(2, 2, -3, -3));
    shownView_ = view;
    if (!marked_.empty()) {
        // The marked cells as the tile window shows them: white dashes on black.
        const QRect marked = markedRect();
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(marked);
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawRect(marked);
    }
}

QRect OverviewWindow::boundsRect() const {
    const Bounds& b = state_.document().bounds;
    if (b.minX > b.maxX || b.minY > b.maxY)
        return {};
    return QRect(b.minX * kOverviewCellPixels, b.minY * kOverviewCellPixels,
                 (b.maxX - b.minX + 1) * kOverviewCellPixels,
                 (b.maxY - b.minY + 1) * kOverviewCellPixels)
        .adjusted(0, 0, -1, -1);
}

QRect OverviewWindow::markedRect() const {
    return QRect(marked_.left * kOverviewCellPixels, marked_.top * kOverviewCellPixels,
                 marked_.width() * kOverviewCellPixels, marked_.height() * kOverviewCellPixels)
        .adjusted(0, 0, -1, -1);
}

void OverviewWindow::setMarked(const CellRect& cells) {
    if (cells == marked_)
        return;
    if (!marked_.empty())
        update(markedRect().adjusted(-1, -1, 1, 1));
    marked_ = cells;
    if (!marked_.empty())
        update(markedRect().adjusted(-1, -1, 1, 1));
}

void OverviewWindow::requestOriginAt(QPoint pixel) {
    const CellPos origin = originCentredOn(state_.view, overviewCellAt(pixel.x(), pixel.y()));
    emit originRequested(origin.x, origin.y);
}

void OverviewWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        requestOriginAt(event->position().toPoint());
}

void OverviewWindow::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        requestOriginAt(event->position().toPoint());
}

} // namespace zeziviv
