#pragma once

// Where the controls of the editor's window stand in its first size, for the
// baselines that build the same widgets by hand. They were laid out in twips
// (1/1440 inch); at 96 dots per inch 15 twips make one pixel. Positions are in
// the client area (below the menu bar), those of the shift buttons in their frame.

#include <QRect>
#include <QSize>

namespace zeziviv::layout {

constexpr int pixels(int twips) {
    return twips / 15;
}
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

inline constexpr QSize kClientArea{pixels(11880), pixels(8250)}; // 792 x 550

// The 18 x 16 tile boxes: 33 px boxes 32 px apart, so that the 32 px pictures sit
// edge to edge and every box overlaps its right and lower neighbours by one pixel.
// The last column's and row's extra pixel lies under the scroll bars, so the grid
// stops where they begin: repainting the grid never repaints the bars.
inline constexpr int kTileLeft = pixels(120);
inline constexpr int kTileTop = pixels(120);
inline constexpr int kTilePitch = pixels(480); // 32; a box is pixels(495) = 33
inline constexpr QRect kTileGrid{kTileLeft, kTileTop, 18 * kTilePitch,
                                 16 * kTilePitch}; // 120..8760, 120..7800

inline constexpr QRect kVerticalScrollBar = twipsRect(8760, 120, 255, 7695);
inline constexpr QRect kHorizontalScrollBar = twipsRect(120, 7800, 8655, 255);
// The palette's column: its search field at the top, the tree (MapComponents) below.
inline constexpr QRect kPalette = twipsRect(9135, 120, 2655, 6510);
inline constexpr QRect kShiftFrame = twipsRect(9120, 6720, 2655, 975);
inline constexpr QRect kEraseButton = twipsRect(9240, 7800, 2415, 255);

// Shift button `index` (0 left, 1 up, 2 down, 3 right), inside the frame.
constexpr QRect shiftButton(int index) {
    return twipsRect(120 + 600 * index, 240, 540, 540);
}

} // namespace zeziviv::layout
