#pragma once

// Windows kept wholly on the screen that holds them: moved the least that puts
// them inside the screen's available area, and cut to it where they are larger.

#include "core/view/viewport.h"

namespace zeziviv {

// The top-left corner of a window `width` x `height` moved the least that puts
// it inside `available` (at its top-left corner when it is larger).
PixelRect keepInside(PixelRect window, PixelRect available);

// A window made no larger than `available` and then kept inside it: the first
// size of the main window on a small screen or at a large scale.
PixelRect fitInside(PixelRect window, PixelRect available);

} // namespace zeziviv
