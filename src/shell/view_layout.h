#pragma once

// Where the controls of the main window stand at any size of its client area.
// At the first size (792 x 550) every control is where layout.h puts it; a
// larger or smaller window keeps the palette, the shift arrows and the Erase
// button at its right edge and gives the tile grid the rest. The palette can be
// made wider with the handle at its left.

#include <QRect>
#include <QSize>
#include <QWidget>

namespace zeziviv::layout {

// The palette's width in the first layout, and the narrowest it gets.
inline constexpr int kPaletteWidth = 177;
// The smallest client area: a tile grid of a few boxes beside the palette, the
// shift arrows and Erase, small enough for a 1280 x 1024 screen at twice the
// scale with the menus, the tool bar and the status bar.
inline constexpr QSize kMinimumClient{420, 300};

struct Controls {
    QRect gridRoom; // where whole boxes may go; the grid takes its top-left corner
    QRect verticalScrollBar;
    QRect horizontalScrollBar;
    // The palette's column: the search field at its top, the tree below it.
    QRect paletteSearch;
    QRect palette;
    QRect shiftFrame;
    QRect eraseButton;
    QRect paletteHandle;
};

// The widest the palette may be in a client area `width` pixels wide.
int widestPalette(int width);
// The controls of a client area, the palette `paletteWidth` wide with a search
// field `searchHeight` high above its tree, and a tile grid of `grid` pixels
// (its bars follow its edges).
Controls placeControls(QSize client, int paletteWidth, int searchHeight, QSize grid);

} // namespace zeziviv::layout

namespace zeziviv {

// The handle between the tile grid and the palette: a drag sideways reports
// the palette's new width.
class PaletteHandle : public QWidget {
    Q_OBJECT

public:
    explicit PaletteHandle(QWidget* parent);

signals:
    // The pointer moved `offset` pixels right of where the drag began.
    void dragged(int offset);
    void dragStarted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int pressX_ = 0;
};

} // namespace zeziviv
