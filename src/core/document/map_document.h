#pragma once

// A map: its cell array, identification, bounding box and file name. Plain data;
// the operations that change it live beside it (map_file.h) and in the editing
// and session subsystems. Whether the open map differs from its file is the
// editor's history to say (EditorState::isChanged).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zeziviv {

// Cells are stored 51 x 51; editing and display use x and y from 0 to 49 only.
inline constexpr int kMapStride = 51;
inline constexpr int kMapSize = 50;
inline constexpr int kLayerCount = 11;
inline constexpr std::size_t kCellCount = std::size_t{kMapStride} * kMapStride * kLayerCount;

// The layers the editor gives a meaning to. Layers 3, 4 and 7 to 10 are carried
// through loading, saving and shifting but never drawn or written by hand.
enum Layer : int {
    kFloorLayer = 0,
    kSceneryLayer = 1,
    kObjectLayer = 2,
    kDoorLayer = 5,
    kEntryLayer = 6,
    kPinnedLayer = 10, // the one layer that shifting does not move
};

inline constexpr std::int16_t kNoDoor = -1;

// The layers the editor gives a meaning to, with the names that reports, the
// text forms of maps and blocks, and the check use.
struct EditedLayer {
    int layer;
    std::string_view name;
};
inline constexpr EditedLayer kEditedLayers[] = {
    {kFloorLayer, "floor"}, {kSceneryLayer, "scenery"}, {kObjectLayer, "object"},
    {kDoorLayer, "door"},   {kEntryLayer, "entry"},
};
// "floor", "scenery", ... for an edited layer, "layer N" for the others.
std::string layerName(int layer);
// The heading of a layer in the text forms: "layer 0 floor", "layer 3".
std::string layerHeading(int layer);

// The cell array in file order: x fastest, then y, then layer.
class MapCells {
public:
    static constexpr std::size_t index(int x, int y, int layer) {
        return static_cast<std::size_t>(x + kMapStride * y + kMapStride * kMapStride * layer);
    }

    std::int16_t& at(int x, int y, int layer) { return values_[index(x, y, layer)]; }
    std::int16_t at(int x, int y, int layer) const { return values_[index(x, y, layer)]; }

    // Whole-array access in linear (file) order.
    std::int16_t& operator[](std::size_t i) { return values_[i]; }
    std::int16_t operator[](std::size_t i) const { return values_[i]; }
    static constexpr std::size_t size() { return kCellCount; }

    bool hasFloor(int x, int y) const { return at(x, y, kFloorLayer) != 0; }

    bool operator==(const MapCells&) const = default;

private:
    std::array<std::int16_t, kCellCount> values_{};
};

// The bounding box of the cells edited since the last reset or load. It is never
// recomputed from the cells; an empty box has its minimum above its maximum on
// either axis (a reset gives minimum 50, maximum 0 on both).
struct Bounds {
    std::int16_t minX = 0;
    std::int16_t maxX = 0;
    std::int16_t minY = 0;
    std::int16_t maxY = 0;

    static constexpr Bounds empty() { return {kMapSize, 0, kMapSize, 0}; }
    constexpr bool isEmpty() const { return minX > maxX || minY > maxY; }
    // Takes in one cell, each of the four comparisons on its own.
    void widen(int x, int y);

    bool operator==(const Bounds&) const = default;
};

// Everything a map file stores, plus the name of that file.
struct MapDocument {
    std::int16_t campaign = 0;
    std::int16_t mission = 0;
    Bounds bounds{};
    MapCells cells{};
    std::string fileName;

    // The stored content only: identification, bounds and cells.
    bool sameContent(const MapDocument& other) const {
        return campaign == other.campaign && mission == other.mission && bounds == other.bounds &&
               cells == other.cells;
    }
    bool operator==(const MapDocument&) const = default;
};

// Resets the document part of ClearMap: empty bounds, no file name, campaign and mission 0, and for
// x, y in 0..49 layers 0 to 3 and 6 cleared and no door. Layer 4, layers 7 to 10 and row and column
// 50 keep their values.
void resetDocument(MapDocument& document);

} // namespace zeziviv
