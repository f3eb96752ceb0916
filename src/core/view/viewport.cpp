#include "core/view/viewport.h"

#include <cmath>

namespace zeziviv {

namespace {
// Half the view less three, rounded to the nearest integer (halves to even).
int largeStep(int size) {
    return static_cast<int>(std::nearbyint(size / 2.0 - 3.0));
}
} // namespace

CellPos Viewport::cellOfBox(int box) const {
    const int row = box / viewWidth;
    const int column = box - viewWidth * row;
    return {originX + column, originY + row};
}

std::optional<int> Viewport::boxOfCell(CellPos cell) const {
    const int column = cell.x - originX;
    const int row = cell.y - originY;
    if (column < 0 || column >= viewWidth || row < 0 || row >= viewHeight)
        return std::nullopt;
    return row * viewWidth + column;
}

int Viewport::horizontalLargeStep() const {
    return largeStep(viewWidth);
}
int Viewport::verticalLargeStep() const {
    return largeStep(viewHeight);
}

void Viewport::reset() {
    viewWidth = 18;
    viewHeight = 16;
    originX = 0;
    originY = 0;
}

} // namespace zeziviv
