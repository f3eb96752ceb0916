#include "dense_map.h"

#include "platform/picture_set.h"

#include <QPainter>
#include <array>
#include <cstdint>

namespace zeziviv::bench {

namespace {

constexpr std::array<std::int16_t, 9> kScenery{27, 28, 34, 35, 36, 78, 79, 80, 81};
constexpr std::array<std::int16_t, 12> kObjects{3, 4, 5, 6, 10, 11, 12, 13, 78, 79, 80, 81};
// Squad markers lie over the cell; Stealer entries and Marine exits take its place.
constexpr std::array<std::int16_t, 4> kEntries{10, 11, 1, 15};

template <std::size_t N>
std::int16_t pick(const std::array<std::int16_t, N>& codes, int n) {
    return codes[static_cast<std::size_t>(n) % N];
}

} // namespace

EditorState denseMap() {
    EditorState state;
    ClearMap(state);
    MapDocument document = state.document();
    MapCells& cells = document.cells;
    for (int y = 0; y < kMapStride; ++y) {
        for (int x = 0; x < kMapStride; ++x) {
            // One cell in 27 without floor, so that doors and entries take every form.
            cells.at(x, y, kFloorLayer) = static_cast<std::int16_t>((7 * x + 3 * y) % 27);
            // One cell in 16 a wall, which hides the rest of the cell.
            cells.at(x, y, kSceneryLayer) = (x * y) % 16 == 3
                                                ? static_cast<std::int16_t>(1 + x % 26)
                                                : pick(kScenery, x + 2 * y);
            cells.at(x, y, kObjectLayer) = pick(kObjects, 3 * x + y);
            cells.at(x, y, kEntryLayer) = pick(kEntries, x + 3 * y);
            cells.at(x, y, kDoorLayer) = static_cast<std::int16_t>(1 + (x + y) % 2);
            for (int layer : {3, 4, 7, 8, 9, 10})
                cells.at(x, y, layer) = static_cast<std::int16_t>(x * 31 + y * 17 + layer);
        }
    }
    document.campaign = 3;
    document.mission = 7;
    document.bounds = {0, 49, 0, 49};
    state.replaceDocument(std::move(document), HistoryStart::Saved);
    return state;
}

std::vector<QImage> readyBoxes(const PictureSet& pictures, const ViewRecipes& recipes) {
    std::vector<QImage> ready;
    ready.reserve(recipes.size());
    for (const BoxRecipe& recipe : recipes) {
        QImage box(kBoxPixels, kBoxPixels, QImage::Format_RGB32);
        QPainter painter(&box);
        pictures.drawBox(painter, {0, 0}, recipe);
        painter.end();
        ready.push_back(box);
    }
    return ready;
}

} // namespace zeziviv::bench
