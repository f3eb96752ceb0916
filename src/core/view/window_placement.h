#pragma once

// Where a tool window stands so that it is wholly on the screen that holds the
// main window: beside the main window where there is room, otherwise at the
// nearest place inside the screen's available area.

#include "core/view/viewport.h"

namespace zeziviv {

// The top-left corner of a window `width` x `height` moved the least that puts
// it inside `available` (at its top-left corner when it is larger).
PixelRect keepInside(PixelRect window, PixelRect available);

// A window made no larger than `available` and then kept inside it: the first
// size of the main window on a small screen or at a large scale.
PixelRect fitInside(PixelRect window, PixelRect available);

// A window shown for the first time: right of `main` (`gap` pixels away,
// `below` pixels under its top), else left of it, else as near as the
// available area allows.
PixelRect placeBeside(PixelRect main, int width, int height, int below, int gap,
                      PixelRect available);

} // namespace zeziviv
