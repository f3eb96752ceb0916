#pragma once

// The editor's view of the map: the window of tile boxes onto it and the
// keyboard's cell cursor in that window. Neither is stored with the map nor
// changes it.

#include "core/view/cell_cursor.h"
#include "core/view/viewport.h"

namespace zeziviv {

struct ViewState {
    Viewport view;
    CellCursor cursor;
};

} // namespace zeziviv
