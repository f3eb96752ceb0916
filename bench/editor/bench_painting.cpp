// The repaint of the tile window: composing the boxes of a dense map from its
// cells and drawing them as the grid does (one kept picture per distinct box),
// beside the floor of that work, drawing as many ready-made pictures of the same
// size into the same image. Three views: the first size (18 x 16 at 100%), a
// maximised 1920 x 1080 window (50 x 30 at 100%) and the whole map at 25%.

#include "bench_common.h"
#include "core/view/tile_composition.h"
#include "dense_map.h"
#include "first_layout.h"
#include "platform/composed_boxes.h"
#include "shell/tile_grid.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace zeziviv::bench {

namespace {

// The window's client area, in the format of an offscreen or X11 backing store.
QImage targetFor(const Viewport& view) {
    QImage image(std::max(layout::kClientArea.width(), view.viewWidth * view.boxPitch() + 16),
                 std::max(layout::kClientArea.height(), view.viewHeight * view.boxPitch() + 16),
                 QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

char appName[] = "bench";
char* arguments[] = {appName, nullptr};
int argumentCount = 1;

// Pixel maps need an application object: one for the run of a figure.
std::unique_ptr<QGuiApplication> application() {
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    return std::make_unique<QGuiApplication>(argumentCount, arguments);
}

Viewport benchView(const benchmark::State& state) {
    Viewport view;
    view.viewWidth = static_cast<std::int16_t>(state.range(0));
    view.viewHeight = static_cast<std::int16_t>(state.range(1));
    view.zoom = static_cast<std::int16_t>(state.range(2));
    return view;
}

QPoint boxCorner(const Viewport& view, int box) {
    return layout::kTileGrid.topLeft() +
           TileGrid::pictureRect(box, view.viewWidth, view.boxPitch()).topLeft();
}

void repaintEditor(benchmark::State& state) {
    const auto app = application();
    ComposedBoxes boxes(builtPictures());
    EditorState editor = denseMap();
    const Viewport view = benchView(state);
    ViewRecipes recipes;
    QImage target = targetFor(view);
    for (auto _ : state) {
        composeView(editor.document().cells, view, recipes);
        QPainter painter(&target);
        for (int box = 0; box < view.boxCount(); ++box)
            painter.drawPixmap(boxCorner(view, box),
                               boxes.box(recipes[static_cast<std::size_t>(box)], view.boxPitch()));
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["distinct_boxes"] = static_cast<double>(boxes.size());
}

void repaintFloor(benchmark::State& state) {
    const auto app = application();
    const PictureSet& pictures = builtPictures();
    EditorState editor = denseMap();
    const Viewport view = benchView(state);
    ViewRecipes recipes;
    composeView(editor.document().cells, view, recipes);
    std::vector<QPixmap> ready;
    for (const QImage& image : readyBoxes(pictures, recipes))
        ready.push_back(QPixmap::fromImage(image.scaled(view.boxPitch(), view.boxPitch())));
    QImage target = targetFor(view);
    for (auto _ : state) {
        QPainter painter(&target);
        for (int box = 0; box < view.boxCount(); ++box)
            painter.drawPixmap(boxCorner(view, box), ready[static_cast<std::size_t>(box)]);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void views(benchmark::internal::Benchmark* bench) {
    bench->Args({18, 16, 100})->Args({50, 30, 100})->Args({50, 50, 25});
}
BENCHMARK(repaintEditor)
    ->Name("repaint/editor")
    ->Apply(views)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(repaintFloor)
    ->Name("repaint/floor")
    ->Apply(views)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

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
