// The tool windows' share of an edit: the overview's redraw after a one-cell edit
// and after a change of the whole map, each beside drawing its 400 x 400 picture
// from scratch; the problems list's check of a whole dense map beside decoding
// the same map from its file image.

#include "bench_common.h"
#include "core/checking/map_check.h"
#include "core/document/map_file.h"
#include "core/view/overview.h"
#include "dense_map.h"
#include "editor_fixture.h"
#include "platform/map_render.h"
#include "shell/overview_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace zeziviv::bench {

namespace {

char programName[] = "bench_editor";
char* arguments[] = {programName, nullptr};
int argumentCount = 1;

// The overview window of the dense map, shown (offscreen), told of a change as the
// main window tells it. No events are handled in the loop, so the figure is the
// redrawing of its picture; the repaint it asks for is not part of it.
void overviewAfter(benchmark::State& state, bool wholeMap) {
    if (QCoreApplication::instance() != nullptr) {
        state.SkipWithError("an application object already exists");
        return;
    }
    const PictureSet& pictures = builtPictures();
    QApplication app(argumentCount, arguments);
    EditorState editor = denseMap();
    OverviewWindow overview(editor, pictures, nullptr);
    overview.show();
    QCoreApplication::processEvents();
    const ChangedArea area = wholeMap ? ChangedArea::whole() : ChangedArea{false, {{20, 30}}};
    std::int16_t floor = 1;
    for (auto _ : state) {
        // The edit: a new floor in cell (20, 30).
        setUpMap(editor, [&](MapDocument& d) { d.cells.at(20, 30, kFloorLayer) = floor; });
        floor = static_cast<std::int16_t>(floor % 26 + 1);
        overview.mapChanged(area);
        benchmark::DoNotOptimize(overview.mapPicture().constBits());
    }
}
BENCHMARK_CAPTURE(overviewAfter, cell, false)
    ->Name("overview/cell-edit")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(overviewAfter, whole, true)
    ->Name("overview/whole-map")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void overviewFromScratch(benchmark::State& state) {
    const PictureSet& pictures = builtPictures();
    const EditorState editor = denseMap();
    for (auto _ : state) {
        QImage picture = drawMap(editor.document().cells, pictures, kOverviewCellPixels);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(overviewFromScratch)
    ->Name("overview/scratch")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// What the problems list does after every change: the check of every cell.
void problemsRecheck(benchmark::State& state) {
    const EditorState editor = denseMap();
    std::vector<MapProblem> problems;
    for (auto _ : state) {
        problems.clear();
        checkCells(editor.document(), problems);
        benchmark::DoNotOptimize(problems.data());
    }
    state.counters["problems"] = static_cast<double>(problems.size());
}
BENCHMARK(problemsRecheck)->Name("problems/recheck")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

} // namespace zeziviv::bench
