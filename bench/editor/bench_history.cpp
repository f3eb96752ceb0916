// The history: undoing and redoing a whole-map shift beside the shift itself, and
// the memory that 10,000 single-cell steps keep alive.

#include "core/editing/shifting.h"
#include "core/session/editor_state.h"
#include "dense_map.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace zeziviv::bench {

namespace {

// A shift of the dense map through the writer, recorded as the step it makes.
void shiftEditor(benchmark::State& state) {
    EditorState editor = denseMap();
    int turn = 0;
    for (auto _ : state) {
        MapWriter writer(editor.document);
        shiftCells(writer, turn++ % 2 == 0 ? ShiftDirection::Right : ShiftDirection::Left);
        MapChange change = writer.finish("Shift map");
        benchmark::DoNotOptimize(change);
    }
}
BENCHMARK(shiftEditor)->Name("shift/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

// Undo, then redo, of one shift of the dense map.
void undoRedoShift(benchmark::State& state) {
    EditorState editor = denseMap();
    shiftMap(editor, ShiftDirection::Right, [](std::string_view) { return true; });
    for (auto _ : state) {
        undo(editor);
        redo(editor);
    }
    benchmark::DoNotOptimize(editor.document.cells);
}
BENCHMARK(undoRedoShift)->Name("undo-redo/shift")->Unit(benchmark::kMicrosecond)->UseRealTime();

// 10,000 clicks, each changing one cell, as steps of the history; the bytes it
// holds as the history counts them and as the allocator saw them.
void historyMemory(benchmark::State& state) {
    for (auto _ : state) {
        const std::size_t heapBefore = mallinfo2().uordblks;
        {
            EditorState editor;
            ClearMap(editor);
            const std::size_t heapCleared = mallinfo2().uordblks;
            // Four passes over the 2,500 cells, the floor turning between two
            // codes each pass, so that every click changes its cell.
            for (int i = 0; i < 10000; ++i) {
                const int cell = i % (kMapSize * kMapSize);
                chooseNode(editor, (i / (kMapSize * kMapSize)) % 2 == 0 ? "FloorC" : "FloorD");
                editor.view.originX = static_cast<std::int16_t>(std::min(cell % kMapSize, 32));
                editor.view.originY = static_cast<std::int16_t>(std::min(cell / kMapSize, 34));
                const int box = (cell / kMapSize - editor.view.originY) * kViewColumns +
                                cell % kMapSize - editor.view.originX;
                tileClick(editor, box);
            }
            state.counters["steps"] = static_cast<double>(editor.history.stepCount());
            state.counters["history_bytes"] = static_cast<double>(editor.history.memoryBytes());
            state.counters["heap_bytes"] = static_cast<double>(mallinfo2().uordblks - heapCleared);
            benchmark::DoNotOptimize(editor);
        }
        benchmark::DoNotOptimize(heapBefore);
    }
}
BENCHMARK(historyMemory)->Name("history/10000-steps")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace zeziviv::bench
