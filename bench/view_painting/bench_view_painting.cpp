// How long a refresh of the tile window takes: composing the 288 boxes from the
// cells, and drawing them with the generated pictures into an image of the
// grid's size, in the formats a window's backing store uses.

#include "core/session/editor_state.h"
#include "core/view/tile_composition.h"
#include "platform/picture_set.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace zeziviv;

namespace {

const PictureSet& pictures() {
    static const PictureSet set = [] {
        auto loaded = PictureSet::load(QStringLiteral(ZEZIVIV_RUNTIME_DIR));
        if (auto* error = std::get_if<PictureLoadError>(&loaded)) {
            std::fprintf(stderr, "%s\n", qPrintable(error->message()));
            std::exit(1);
        }
        return std::move(std::get<PictureSet>(loaded));
    }();
    return set;
}

// A busy map: floor everywhere, walls round rooms, and on the floor targets,
// objects, entries and doors, so that most boxes draw two or three pictures.
EditorState busyMap() {
    EditorState state;
    ClearMap(state);
    MapCells& cells = state.document.cells;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            cells.at(x, y, kFloorLayer) = static_cast<std::int16_t>(1 + (x + y) % 26);
            if (x % 6 == 0 || y % 6 == 0)
                cells.at(x, y, kSceneryLayer) = static_cast<std::int16_t>(1 + x % 26);
            else if ((x + y) % 3 == 0)
                cells.at(x, y, kSceneryLayer) = 27;
            if ((x * y) % 4 == 1)
                cells.at(x, y, kObjectLayer) = 4;
            if ((x + 2 * y) % 5 == 0)
                cells.at(x, y, kEntryLayer) = static_cast<std::int16_t>((x % 2) ? 1 : 10);
            if ((2 * x + y) % 4 == 0)
                cells.at(x, y, kDoorLayer) = static_cast<std::int16_t>(1 + x % 2);
        }
    }
    return state;
}

void drawView(QImage& target, const ViewRecipes& recipes) {
    QPainter painter(&target);
    painter.fillRect(target.rect(), Qt::black);
    for (int box = 0; box < kBoxCount; ++box)
        pictures().drawBox(painter,
                           {(box % kViewColumns) * kBoxPixels, (box / kViewColumns) * kBoxPixels},
                           recipes[static_cast<std::size_t>(box)]);
}

void BM_ComposeView(benchmark::State& run) {
    EditorState state = busyMap();
    ViewRecipes recipes{};
    for (auto _ : run) {
        composeView(state.document.cells, state.view, recipes);
        benchmark::DoNotOptimize(recipes);
    }
}
BENCHMARK(BM_ComposeView);

void BM_DrawView(benchmark::State& run) {
    EditorState state = busyMap();
    ViewRecipes recipes{};
    composeView(state.document.cells, state.view, recipes);
    QImage target(577, 513, static_cast<QImage::Format>(run.range(0)));
    for (auto _ : run) {
        drawView(target, recipes);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_DrawView)
    ->Arg(QImage::Format_RGB32)
    ->Arg(QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
