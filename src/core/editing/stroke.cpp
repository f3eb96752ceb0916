/*
 * Turns a mouse drag into painted cells. moveTo and moveToward expand pointer positions into cell
 * lines with cellLine, and paint applies one place or clear per cell through writer_. Each painted
 * cell is marked in painted_, one bit per cell at x + kMapSize * y. last_ joins one move to the
 * next until pause clears it.
 */
#include "core/editing/stroke.h"

#include "core/editing/placing.h"

#include <cstdlib>
#include <utility>

namespace zeziviv {

std::vector<CellPos> cellLine(CellPos from, CellPos to) {
    // Bresenham's line: every step moves one cell along the longer axis.
    std::vector<CellPos> cells;
    const int dx = std::abs(to.x - from.x);
    // dy is kept negative so that one error term weighs both axes. From (0,0) to (3,1): dx 3, dy
    // -1, error 2, giving (0,0), (1,0), (2,1), (3,1).
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    CellPos at = from;
    while (true) {
        cells.push_back(at);
        if (at == to)
            break;
        const int twice = 2 * error;
        // When both tests hold, the step is diagonal.
        if (twice >= dy) {
            error += dy;
            at.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.y += sy;
        }
    }
    return cells;
}

Stroke::Stroke(MapWriter writer, Kind kind, const Selection& selection)
    : writer_(std::move(writer)), kind_(kind), selection_(selection) {}

bool Stroke::paint(CellPos cell) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= kMapSize || cell.y >= kMapSize)
        return false;
    const auto flat = static_cast<std::size_t>(cell.x + kMapSize * cell.y);
    // A cell met again in this stroke is skipped and left out of the result, so dragging back over
    // it never places twice.
    if (painted_.test(flat))
        return false;
    painted_.set(flat);
    if (kind_ == Kind::Place) {
        // Only the latest refusal is kept, until takeRefused takes it.
        if (std::optional<std::string> why = placeSelection(writer_, selection_, cell))
            refused_ = std::move(why);
    } else {
        clearCellKeepFloor(writer_, cell);
    }
    return true;
}

std::vector<CellPos> Stroke::moveTo(CellPos cell) {
    std::vector<CellPos> painted;
    for (const CellPos step : last_ ? cellLine(*last_, cell) : std::vector<CellPos>{cell})
        if (paint(step))
            painted.push_back(step);
    last_ = cell;
    return painted;
}

std::vector<CellPos> Stroke::moveToward(CellPos beyond, const CellRect& shown) {
    std::vector<CellPos> painted;
    if (!last_)
        return painted;
    // last_ follows each shown step, so the next move continues from the edge cell reached. When
    // last_ itself is not shown, nothing is painted and last_ stays.
    for (const CellPos step : cellLine(*last_, beyond)) {
        if (!shown.contains(step))
            break;
        if (paint(step))
            painted.push_back(step);
        last_ = step;
    }
    return painted;
}

std::vector<CellPos> Stroke::painted() const {
    std::vector<CellPos> cells;
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
            if (painted_.test(static_cast<std::size_t>(x + kMapSize * y)))
                cells.push_back({x, y});
    return cells;
}

} // namespace zeziviv
