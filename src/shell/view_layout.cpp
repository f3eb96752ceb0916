/*
 * Computes every control's rectangle for any client size. The tile grid is anchored at the top
 * left and the palette column at the right, with the margins of the first layout kept at every
 * size. widestPalette caps the palette width so that at least kGridRoomMin pixels stay for the
 * grid. PaletteHandle reports how far the pointer has moved sideways since the press, and the
 * caller turns that offset into a new palette width.
 */
#include "shell/view_layout.h"

#include "shell/layout.h"

#include <QMouseEvent>
#include <algorithm>

namespace zeziviv::layout {

namespace {
// The margins of the first layout, kept at every size.
constexpr int kMargin = kTileLeft;                                              // 8
constexpr int kBarThickness = kVerticalScrollBar.width();                       // 17
constexpr int kRightMargin = kClientArea.width() - kPalette.right() - 1;        // 6
constexpr int kBarToPalette = kPalette.left() - kVerticalScrollBar.right() - 1; // 8
constexpr int kBelowPalette = kClientArea.height() - kPalette.bottom() - 1;     // 108
constexpr int kBelowFrame = kClientArea.height() - kShiftFrame.top();           // 102
constexpr int kBelowErase = kClientArea.height() - kEraseButton.top();          // 30
constexpr int kBelowGrid = kClientArea.height() - kTileGrid.bottom() - 1;       // 30
constexpr int kGridRoomMin = 32;
} // namespace

int widestPalette(int width) {
    // At 792 pixels this gives 792 - 6 - 8 - 17 - 8 - 32 = 721. A narrow width never yields less
    // than kPaletteWidth, which keeps the bounds of the clamp below in order.
    return std::max(kPaletteWidth,
                    width - kRightMargin - kBarToPalette - kBarThickness - kMargin - kGridRoomMin);
}

Controls placeControls(QSize client, int paletteWidth, int searchHeight, QSize grid) {
    // A client smaller than kMinimumClient is laid out as if it had the minimum size, so controls
    // may then reach past the visible area.
    const int width = std::max(client.width(), kMinimumClient.width());
    const int height = std::max(client.height(), kMinimumClient.height());
    paletteWidth = std::clamp(paletteWidth, kPaletteWidth, widestPalette(width));
    // At width 792 with the palette 177 wide: 792 - 6 - 177 = 609.
    const int paletteLeft = width - kRightMargin - paletteWidth;
    Controls at;
    // Continuing that example, the grid room is 609 - 8 - 17 - 8 = 576 wide and 550 - 30 - 8 = 512
    // high.
    at.gridRoom = QRect(kMargin, kMargin, paletteLeft - kBarToPalette - kBarThickness - kMargin,
                        height - kBelowGrid - kMargin);
    // The scroll bars follow the grid's actual pixel size, not the room it may take.
    at.verticalScrollBar = QRect(kMargin + grid.width(), kMargin, kBarThickness, grid.height() + 1);
    at.horizontalScrollBar =
        QRect(kMargin, kMargin + grid.height(), grid.width() + 1, kBarThickness);
    // The search field takes the top of the column; the tree keeps its bottom.
    const QRect column(paletteLeft, kMargin, paletteWidth, height - kBelowPalette - kMargin);
    at.paletteSearch = QRect(column.left(), column.top(), paletteWidth, searchHeight);
    at.palette = column.adjusted(0, searchHeight, 0, 0);
    // The frame and Erase keep their first-layout offsets from the palette's left edge, and they
    // widen with the palette.
    at.shiftFrame = QRect(paletteLeft + kShiftFrame.left() - kPalette.left(), height - kBelowFrame,
                          paletteWidth, kShiftFrame.height());
    at.eraseButton =
        QRect(paletteLeft + kEraseButton.left() - kPalette.left(), height - kBelowErase,
              paletteWidth - (kPalette.width() - kEraseButton.width()), kEraseButton.height());
    // The handle fills the gap between the scroll bar and the palette, minus one pixel on each
    // side: at 609 it runs from x 602, 6 pixels wide.
    at.paletteHandle =
        QRect(paletteLeft - kBarToPalette + 1, kMargin, kBarToPalette - 2, column.height());
    return at;
}

} // namespace zeziviv::layout

namespace zeziviv {

PaletteHandle::PaletteHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaletteHandle"));
    setCursor(Qt::SplitHCursor);
    setToolTip(QStringLiteral("Drag to make the palette wider or narrower"));
}

void PaletteHandle::mousePressEvent(QMouseEvent* event) {
    // A global position keeps the offset correct while the handle itself moves as the palette
    // widens.
    pressX_ = event->globalPosition().toPoint().x();
    emit dragStarted();
}

void PaletteHandle::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        emit dragged(event->globalPosition().toPoint().x() - pressX_);
}

} // namespace zeziviv
