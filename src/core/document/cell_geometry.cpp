#include "core/document/cell_geometry.h"

#include <algorithm>

namespace zeziviv {

CellRect CellRect::spanning(CellPos a, CellPos b) {
    // The corners are put in order and then clamped to 0..kMapSize-1; e.g. a = (-3, 5) and b =
    // (60, 2) give left 0, top 2, right 49, bottom 5.
    CellRect rect{std::max(std::min(a.x, b.x), 0), std::max(std::min(a.y, b.y), 0),
                  std::min(std::max(a.x, b.x), kMapSize - 1),
                  std::min(std::max(a.y, b.y), kMapSize - 1)};
    // Both corners past the same edge clamp to a reversed rectangle: x 55 and 60 give left 55,
    // right 49, so the default empty rectangle is returned instead.
    if (rect.empty())
        return {};
    return rect;
}

std::vector<CellPos> CellRect::cells() const {
    std::vector<CellPos> all;
    if (empty())
        return all;
    all.reserve(static_cast<std::size_t>(width() * height()));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            all.push_back({x, y});
    return all;
}

std::vector<CellPos> CellRect::border() const {
    std::vector<CellPos> edge;
    // Filters cells(), so an empty rectangle gives no cells and one that is one or two cells wide
    // or high keeps every cell.
    for (const CellPos cell : cells())
        if (cell.x == left || cell.x == right || cell.y == top || cell.y == bottom)
            edge.push_back(cell);
    return edge;
}

} // namespace zeziviv
