// The repaint of the tile window: composing the 288 boxes of a dense map from
// its cells and drawing them, beside the floor of that work, drawing 288
// ready-made pictures of the same size into the same image.

#include "bench_common.h"
#include "core/view/tile_composition.h"
#include "dense_map.h"
#include "shell/layout.h"
#include "shell/tile_grid.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <vector>

namespace zeziviv::bench {

namespace {

// The window's client area, in the format of an offscreen or X11 backing store.
QImage clientArea() {
    QImage image(layout::kClientArea, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QPoint boxCorner(int box) {
    return layout::kTileGrid.topLeft() + TileGrid::pictureRect(box).topLeft();
}

void repaintEditor(benchmark::State& state) {
    const PictureSet& pictures = builtPictures();
    EditorState editor = denseMap();
    ViewRecipes recipes{};
    QImage target = clientArea();
    for (auto _ : state) {
        composeView(editor.document().cells, editor.view, recipes);
        QPainter painter(&target);
        painter.fillRect(layout::kTileGrid, Qt::black);
        for (int box = 0; box < kBoxCount; ++box)
            pictures.drawBox(painter, boxCorner(box), recipes[static_cast<std::size_t>(box)]);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    double layered = 0;
    for (const BoxRecipe& recipe : recipes)
        layered += 1 + recipe.overlayCount;
    state.counters["pictures_per_box"] = layered / kBoxCount;
}
BENCHMARK(repaintEditor)->Name("repaint/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

void repaintFloor(benchmark::State& state) {
    const PictureSet& pictures = builtPictures();
    EditorState editor = denseMap();
    ViewRecipes recipes{};
    composeView(editor.document().cells, editor.view, recipes);
    const std::vector<QImage> ready = readyBoxes(pictures, recipes);
    QImage target = clientArea();
    for (auto _ : state) {
        QPainter painter(&target);
        painter.fillRect(layout::kTileGrid, Qt::black);
        for (int box = 0; box < kBoxCount; ++box)
            painter.drawImage(boxCorner(box), ready[static_cast<std::size_t>(box)]);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(repaintFloor)->Name("repaint/floor")->Unit(benchmark::kMicrosecond)->UseRealTime();

void composeOnly(benchmark::State& state) {
    EditorState editor = denseMap();
    ViewRecipes recipes{};
    for (auto _ : state) {
        composeView(editor.document().cells, editor.view, recipes);
        benchmark::DoNotOptimize(recipes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBoxCount);
}
BENCHMARK(composeOnly)->Name("compose/view")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

} // namespace zeziviv::bench
