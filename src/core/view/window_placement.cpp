#include "core/view/window_placement.h"

#include <algorithm>

namespace zeziviv {

ScreenRect keepInside(ScreenRect window, ScreenRect available) {
    const auto inside = [](int at, int size, int from, int room) {
        return std::max(from, std::min(at, from + room - size));
    };
    window.x = inside(window.x, window.width, available.x, available.width);
    window.y = inside(window.y, window.height, available.y, available.height);
    return window;
}

ScreenRect fitInside(ScreenRect window, ScreenRect available) {
    window.width = std::min(window.width, available.width);
    window.height = std::min(window.height, available.height);
    return keepInside(window, available);
}

ScreenRect placeBeside(ScreenRect main, int width, int height, int below, int gap,
                       ScreenRect available) {
    ScreenRect window{main.x + main.width + gap, main.y + below, width, height};
    if (window.x + width > available.x + available.width && main.x - gap - width >= available.x)
        window.x = main.x - gap - width;
    return keepInside(window, available);
}

} // namespace zeziviv
