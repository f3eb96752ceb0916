/*
 * Places a window rectangle within a screen's available area. fitInside shrinks the window first,
 * then keepInside moves it.
 */
#include "core/view/window_placement.h"

#include <algorithm>

namespace zeziviv {

PixelRect keepInside(PixelRect window, PixelRect available) {
    const auto inside = [](int at, int size, int from, int room) {
        // min moves the far edge inside. max is applied last, so when the window is larger than
        // the room, its near edge wins. For x 900, width 300 and room 0 to 1024: min(900, 724) =
        // 724.
        return std::max(from, std::min(at, from + room - size));
    };
    window.x = inside(window.x, window.width, available.x, available.width);
    window.y = inside(window.y, window.height, available.y, available.height);
    return window;
}

PixelRect fitInside(PixelRect window, PixelRect available) {
    window.width = std::min(window.width, available.width);
    window.height = std::min(window.height, available.height);
    return keepInside(window, available);
}

} // namespace zeziviv
