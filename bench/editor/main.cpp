// The editor's benchmarks. Qt runs on its offscreen platform unless another is
// asked for, so that the figures do not depend on a display. With
// --benchmark_repetitions the table at the end gives medians.

#include "bench_common.h"
#include "ratio_table.h"

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zeziviv::bench {

// Loads the picture set once per process, on the first call, from the program's folder. A load
// error is printed to stderr and ends the process with status 1, so every caller gets a loaded
// set. The benchmarks in bench_window.cpp call it before making their QApplication, so the loading
// is not counted in their timings.
const PictureSet& builtPictures() {
    static const PictureSet pictures = [] {
        auto loaded = PictureSet::load(programFolder());
        if (const auto* error = std::get_if<PictureLoadError>(&loaded)) {
            std::fprintf(stderr, "%s\n", qPrintable(error->message()));
            std::exit(1);
        }
        // The error case has already exited, so the variant holds a PictureSet, and it is moved
        // out of the local result.
        return std::move(std::get<PictureSet>(loaded));
    }();
    return pictures;
}

} // namespace zeziviv::bench

int main(int argc, char** argv) {
    // Read before anything else, so the probe's printed figure counts from the start of main(),
    // including the platform setup below.
    const auto started = std::chrono::steady_clock::now();
    // An empty or unset variable counts as not asked for. Any platform the caller names is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string_view probe = "--startup-probe=";
    // Probe mode needs exactly one argument; the text after the '=' is the kind, so
    // "--startup-probe=bare" runs "bare". The probe's return value becomes the child's exit
    // status, which startFromNothing checks through pclose. The benchmark library is never
    // initialised in the child.
    if (argc == 2 && std::string_view(argv[1]).starts_with(probe))
        return zeziviv::bench::runStartupProbe(std::string(argv[1] + probe.size()), started);

    // Initialize removes the flags it knows from argv; any argument left over is reported, and the
    // program stops with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Each row names a measured benchmark and the one it is compared against, an empty name
    // meaning no comparison. The names must match registered benchmarks, such as the startup,
    // launch, window and click ones in bench_window.cpp. The 288 on the per-box row equals the
    // grid's 18 x 16 boxes.
    zeziviv::bench::RatioTable table({
        {"full repaint, 18 x 16 boxes at 100%", "repaint/editor/18/16/100",
         "repaint/floor/18/16/100", 1.5, 1000},
        {"full repaint, maximised 50 x 30 at 100%", "repaint/editor/50/30/100",
         "repaint/floor/50/30/100", 1.5, 0},
        {"full repaint, whole map at 25%", "repaint/editor/50/50/25", "repaint/floor/50/50/25", 1.5,
         0},
        {"one-row scroll of a maximised view", "view/scroll_row_maximised", "", 0, 0},
        {"one zoom step of a maximised view", "view/zoom_step_maximised", "", 0, 0},
        {"compose only, per box", "compose/view", "", 0, 0, 288},
        {"write a map file (stdio without fsync)", "write/editor", "write/stdio", 2, 0},
        {"write a map file (stdio with fsync)", "write/editor", "write/stdio+fsync", 2, 0},
        {"save over a 1 GiB sparse tail", "write/sparse-1GiB-tail", "write/editor", 0, 0},
        {"read a map file", "read/editor", "read/stdio", 1.5, 0},
        {"encode the file image (no file)", "encode/editor", "", 0, 0},
        {"decode the file image (no file)", "decode/editor", "", 0, 0},
        {"start-up, main() to the painted window", "startup/editor", "startup/bare", 1.5, 0},
        {"  of it: application and 97 pictures", "startup/pictures", "startup/bare", 0, 0},
        {"  same widgets without pictures", "startup/widgets", "startup/bare", 0, 0},
        {"  editor against the same widgets", "startup/editor", "startup/widgets", 1.3, 0},
        {"  editor against the first layout's widgets", "startup/editor", "startup/first_widgets",
         0, 0},
        {"start-up, process launch to painted window", "launch/editor", "launch/bare", 0, 0},
        {"window alone to its first paint (warm)", "window/editor", "window/bare", 0, 0},
        {"left click on a box to the repainted grid", "click/editor", "click/floor", 0, 0},
        {"one move of a drag to the repainted boxes", "stroke-move/editor", "click/editor", 2, 0},
        {"undo then redo of a whole-map shift", "undo-redo/shift", "shift/editor", 2, 0},
        {"whole-map rectangle fill", "fill-rectangle/editor", "single-placements/2500", 0, 0},
        {"whole-map outline rectangle", "outline-rectangle/editor", "fill-rectangle/editor", 0, 0},
        {"whole-map flood fill", "fill-area/editor", "single-placements/2500", 0, 0},
        {"paste of a 50 x 50 block (or delete)", "paste-50x50/editor", "shift/editor", 0, 0},
        {"Wall drag of 49 cells (or its removal)", "wall-drag/49", "rectangle-drag/49", 2, 0},
        {"Room drag of the whole map", "room-drag/whole-map", "rectangle-drag/whole-map", 2, 0},
        {"overview after a one-cell edit", "overview/cell-edit", "overview/scratch", 0, 0},
        {"overview after a whole-map change", "overview/whole-map", "overview/scratch", 0, 0},
        {"problems list: check of a dense map", "problems/recheck", "decode/editor", 0, 0},
        {"campaign folder of 500 maps, read and drawn", "campaign/scan/rooms",
         "campaign/read/rooms", 3, 1000000},
        {"  the same of 500 dense maps", "campaign/scan/dense", "campaign/read/dense", 3, 1000000},
        {"  500 maps on one thread", "campaign/one-thread/rooms", "campaign/read/rooms", 0, 0},
        {"  500 dense maps on one thread", "campaign/one-thread/dense", "campaign/read/dense", 0,
         0},
    });
    // The table is handed in as the display reporter, so it receives every run's results.
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
