/*
 * Maps tile boxes to the map's 50 x 50 cells and moves the view's origin, size and zoom, clamping
 * the origin each time to the limits the view's size sets. fitTo recomputes the size and reclamps
 * the origin, so zoomAround calls it last. zoomStep and zoomToFit choose among kZoomLevels.
 */
#include "core/view/viewport.h"

#include <algorithm>
#include <cmath>

namespace zeziviv {

namespace {
constexpr int kMapCells = 50;

// Half the view less three, rounded to the nearest integer (halves to even), and
// at least one step.
int largeStep(int size) {
    // For a view 18 boxes wide: 9 - 3 = 6. For 16: 5. For 7: 0.5 rounds to 0 (halves to even), and
    // the floor of one step applies.
    return std::max(1, static_cast<int>(std::nearbyint(size / 2.0 - 3.0)));
}

std::int16_t narrow(int value) {
    return static_cast<std::int16_t>(value);
}
} // namespace

CellPos Viewport::cellOfBox(int box) const {
    // Box 20 in a view 18 wide is row 1, column 20 - 18 = 2.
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

int Viewport::horizontalMaximum() const {
    return std::max(0, kMapCells - viewWidth);
}
int Viewport::verticalMaximum() const {
    return std::max(0, kMapCells - viewHeight);
}
int Viewport::horizontalLargeStep() const {
    return largeStep(viewWidth);
}
int Viewport::verticalLargeStep() const {
    return largeStep(viewHeight);
}

void Viewport::fitTo(int width, int height) {
    const int pitch = boxPitch();
    // Only whole boxes count: 600 pixels at pitch 32 give 18 columns.
    viewWidth = narrow(std::clamp(width / pitch, 1, kMapCells));
    viewHeight = narrow(std::clamp(height / pitch, 1, kMapCells));
    // The origin is clamped after the size changes, because a larger view lowers the maximum.
    originX = narrow(std::clamp<int>(originX, 0, horizontalMaximum()));
    originY = narrow(std::clamp<int>(originY, 0, verticalMaximum()));
}

void Viewport::zoomAround(int zoomPercent, int pointX, int pointY, int width, int height) {
    const int oldPitch = boxPitch();
    // The cell under the point is taken at the old pitch, before the zoom changes.
    const int columnX = std::clamp(pointX / oldPitch, 0, viewWidth - 1);
    const int rowY = std::clamp(pointY / oldPitch, 0, viewHeight - 1);
    const CellPos cell{originX + columnX, originY + rowY};
    zoom = narrow(zoomPercent);
    const int pitch = boxPitch();
    // The origin is set so that the same cell sits under the point at the new pitch. With point
    // 100, the cell is in column 3 at pitch 32; at pitch 64 it is in column 1, so the origin
    // becomes that cell's x minus 1.
    originX = narrow(cell.x - std::min(pointX, width - 1) / pitch);
    originY = narrow(cell.y - std::min(pointY, height - 1) / pitch);
    fitTo(width, height);
}

namespace {
// The least move of an origin along one axis that shows cells `first` to
// `first + count - 1` in a view `size` cells long: the first cell when they do
// not fit.
int originShowingSpan(int origin, int size, int first, int count) {
    if (count > size || first < origin)
        return first;
    // With origin 10, size 18 and cells 25 to 29: 30 > 28, so the origin moves only to 12.
    if (first + count > origin + size)
        return first + count - size;
    return origin;
}
} // namespace

CellPos Viewport::originShowingArea(CellPos topLeft, int width, int height) const {
    return {
        std::clamp(originShowingSpan(originX, viewWidth, topLeft.x, width), 0, horizontalMaximum()),
        std::clamp(originShowingSpan(originY, viewHeight, topLeft.y, height), 0,
                   verticalMaximum())};
}

CellPos Viewport::centredBlockAt(int width, int height) const {
    return {originX + std::max(0, (viewWidth - width) / 2),
            originY + std::max(0, (viewHeight - height) / 2)};
}

namespace {
// -1, 0 or +1: the way along one axis from a view of `size` cells from `origin`
// toward `at`.
int stepToward(int at, int origin, int size) {
    return at < origin ? -1 : at >= origin + size ? 1 : 0;
}
} // namespace

std::optional<AutoScrollStep> Viewport::autoScrollStep(CellPos pointer) const {
    const CellPos origin{
        std::clamp(originX + stepToward(pointer.x, originX, viewWidth), 0, horizontalMaximum()),
        std::clamp(originY + stepToward(pointer.y, originY, viewHeight), 0, verticalMaximum())};
    if (origin == CellPos{originX, originY})
        return std::nullopt;
    // The pointer stays where it is on the screen: its cell moves with the view.
    const CellPos moved{pointer.x + origin.x - originX, pointer.y + origin.y - originY};
    // The moved cell is clamped so that the drag's cell always lies in the new view.
    return AutoScrollStep{origin,
                          {std::clamp(moved.x, origin.x, origin.x + viewWidth - 1),
                           std::clamp(moved.y, origin.y, origin.y + viewHeight - 1)}};
}

void Viewport::reset() {
    originX = 0;
    originY = 0;
}

int zoomStep(int level, int direction) {
    const auto* at = std::find(kZoomLevels.begin(), kZoomLevels.end(), level);
    // A level not in the list is read as the third level, 100.
    const auto index = at == kZoomLevels.end() ? 2 : at - kZoomLevels.begin();
    // Stepping past either end keeps the end level, so zoomStep(400, +1) gives 400.
    const auto next = std::clamp<std::ptrdiff_t>(index + direction, 0, std::ssize(kZoomLevels) - 1);
    return kZoomLevels[static_cast<std::size_t>(next)];
}

int zoomToFit(int width, int height) {
    // Tries levels largest first. For an 800 x 800 area, 400, 200 and 100 are too big, and 50 fits
    // because 16 x 50 = 800.
    for (auto level = kZoomLevels.rbegin(); level != kZoomLevels.rend(); ++level) {
        const int pitch = boxPitchAt(*level);
        if (pitch * kMapCells <= width && pitch * kMapCells <= height)
            return *level;
    }
    return kZoomLevels.front();
}

} // namespace zeziviv
