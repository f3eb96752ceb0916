#pragma once

// The 18 x 16 window of tile boxes onto the map, and the rule that ties a box to
// the cell it shows. The origin follows the two scroll bars.

#include <cstdint>
#include <optional>

namespace zeziviv {

struct CellPos {
    int x = 0;
    int y = 0;
    bool operator==(const CellPos&) const = default;
};

struct Viewport {
    std::int16_t viewWidth = 18;
    std::int16_t viewHeight = 16;
    std::int16_t originX = 0;
    std::int16_t originY = 0;

    int boxCount() const { return viewWidth * viewHeight; }

    // Box i shows cell (originX + i mod width, originY + i div width).
    CellPos cellOfBox(int box) const;
    // The box showing a cell, or nothing when the cell is off screen.
    std::optional<int> boxOfCell(CellPos cell) const;

    // Scroll bar settings that the view reset gives the bars.
    int horizontalMaximum() const { return 50 - viewWidth; }
    int verticalMaximum() const { return 50 - viewHeight; }
    int horizontalLargeStep() const;
    int verticalLargeStep() const;

    // The view reset of a new map: size 18 x 16, origin at the top-left corner.
    void reset();

    bool operator==(const Viewport&) const = default;
};

inline constexpr int kViewColumns = 18;
inline constexpr int kViewRows = 16;
inline constexpr int kBoxCount = kViewColumns * kViewRows;

} // namespace zeziviv
