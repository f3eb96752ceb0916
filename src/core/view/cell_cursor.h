#pragma once

// The keyboard's cell cursor: the cell of the map that the arrow keys move and
// that Space, Enter and Delete act on, as a click would on it.
//
// The cursor always stands on a cell the view shows, so that a key never edits
// a cell out of sight. An arrow moves it one cell, held at the map's edges, and
// the view follows at its edge: its origin moves as little as it must to show
// the new cell. When the view moves by other means (the scroll bars, the wheel,
// a zoom, a resize of the window), the cursor goes to the cell of the new view
// nearest to where it was, and the next arrow goes on from there.

#include "core/view/viewport.h"

namespace zeziviv {

enum class CursorStep { Left, Right, Up, Down };

// The origin nearest to the view's own that shows `cell` (a cell off the map
// counts as the nearest cell on its edge); the view's origin when it shows the
// cell already.
CellPos originFollowing(const Viewport& view, CellPos cell);

// The cell of the view nearest to `cell`: `cell` itself when the view shows it.
CellPos nearestCellInView(const Viewport& view, CellPos cell);

class CellCursor {
public:
    CellPos cell() const { return cell_; }

    // An arrow key: one cell that way from the cursor's cell in view, none past
    // the map's edge; then the view's origin follows. Returns whether the
    // cursor or the view moved.
    bool step(CursorStep step, Viewport& view);

    // A click puts the cursor on its cell (kept within the map).
    void placeAt(CellPos cell);

    // The view moved by other means: the cursor goes to the nearest cell in it.
    // Returns whether it moved.
    bool keepInView(const Viewport& view);

private:
    CellPos cell_{0, 0};
};

} // namespace zeziviv
