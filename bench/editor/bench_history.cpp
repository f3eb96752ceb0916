// The history: undoing and redoing a whole-map shift beside the shift itself, and
// the memory that 10,000 single-cell steps keep alive. The steps of many cells:
// rectangles, a flood fill, a paste, and the Wall and Room tools' drags beside
// Rectangle drags of the same cells.

#include "core/editing/shifting.h"
#include "core/session/editor_state.h"
#include "core/tools/tool_box.h"
#include "dense_map.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace zeziviv::bench {

namespace {

// A shift of the dense map through the writer, recorded as the step it makes.
void shiftEditor(benchmark::State& state) {
    EditorState editor = denseMap();
    int turn = 0;
    for (auto _ : state) {
        MapWriter writer = editor.edit();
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
        editor.undo();
        editor.redo();
    }
    benchmark::DoNotOptimize(editor.document().cells);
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
                MapTile_Click(editor, box);
            }
            state.counters["steps"] = static_cast<double>(editor.history().stepCount());
            state.counters["history_bytes"] = static_cast<double>(editor.history().memoryBytes());
            state.counters["heap_bytes"] = static_cast<double>(mallinfo2().uordblks - heapCleared);
            benchmark::DoNotOptimize(editor);
        }
        benchmark::DoNotOptimize(heapBefore);
    }
}
BENCHMARK(historyMemory)->Name("history/10000-steps")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace zeziviv::bench

namespace zeziviv::bench {

namespace {

// Keeps a benchmark's history short, outside the timing.
void trimHistory(benchmark::State& state, EditorState& editor) {
    if (editor.history().stepCount() > 64) {
        state.PauseTiming();
        editor.replaceDocument(editor.document(), HistoryStart::Saved);
        state.ResumeTiming();
    }
}

// A rectangle over the whole map, as one step: filled (beside the same 2,500
// cells placed by 2,500 single clicks, 2,500 steps), or its outline as the
// Rectangle tool with Outline draws it (the 196 cells of its edge). The
// selection turns between two walls each time, so that every cell changes.
void rectangleWholeMap(benchmark::State& state,
                       bool (*draw)(EditorState&, const CellRect&, MouseButton)) {
    EditorState editor = denseMap();
    int turn = 0;
    for (auto _ : state) {
        chooseNode(editor, turn++ % 2 == 0 ? "WallC" : "WallK");
        draw(editor, CellRect::wholeMap(), MouseButton::Left);
        trimHistory(state, editor);
    }
}
BENCHMARK_CAPTURE(rectangleWholeMap, fill, &fillRectangle)
    ->Name("fill-rectangle/editor")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(rectangleWholeMap, outline, &outlineRectangle)
    ->Name("outline-rectangle/editor")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void singlePlacementsWholeMap(benchmark::State& state) {
    EditorState editor = denseMap();
    int turn = 0;
    for (auto _ : state) {
        chooseNode(editor, turn++ % 2 == 0 ? "WallC" : "WallK");
        for (int y = 0; y < kMapSize; ++y) {
            editor.view.originY = static_cast<std::int16_t>(std::min(y, 34));
            for (int x = 0; x < kMapSize; ++x) {
                editor.view.originX = static_cast<std::int16_t>(std::min(x, 32));
                MapTile_Click(editor,
                              (y - editor.view.originY) * kViewColumns + x - editor.view.originX);
            }
        }
        state.PauseTiming();
        editor.replaceDocument(editor.document(), HistoryStart::Saved);
        state.ResumeTiming();
    }
}
BENCHMARK(singlePlacementsWholeMap)
    ->Name("single-placements/2500")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A flood fill of an open map: every cell has the same floor, so the area is the
// whole map; the floor turns between two codes each time.
void fillAreaWholeMap(benchmark::State& state) {
    EditorState editor;
    ClearMap(editor);
    int turn = 0;
    for (auto _ : state) {
        chooseNode(editor, turn++ % 2 == 0 ? "FloorC" : "FloorD");
        fillArea(editor, {25, 25}, MouseButton::Left);
        trimHistory(state, editor);
    }
}
BENCHMARK(fillAreaWholeMap)->Name("fill-area/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

// A 50 x 50 block of the dense map pasted over the map, one step, beside a shift.
void pasteWholeMap(benchmark::State& state) {
    EditorState editor = denseMap();
    const CellBlock block = copyBlock(editor.document().cells, CellRect::wholeMap());
    int turn = 0;
    for (auto _ : state) {
        // Alternately the block and an emptied map, so that every paste changes it all.
        if (turn++ % 2 == 0)
            pasteBlock(editor, block, {0, 0});
        else
            emptyRectangle(editor, CellRect::wholeMap(), kDeleteStep);
        trimHistory(state, editor);
    }
}
BENCHMARK(pasteWholeMap)->Name("paste-50x50/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

// The drags of the tools, through the tool box as the grid gives them, on a map
// with floor everywhere in a view of the whole map: a Wall drag of 49 cells
// (drawn, then taken away) and a Room drag of the whole map (its floor turning
// between two codes) beside Rectangle drags of the same cells (a wall code
// turning between two).
EditorState flooredMap() {
    EditorState editor;
    ClearMap(editor);
    chooseNode(editor, "FloorB");
    fillRectangle(editor, CellRect::wholeMap(), MouseButton::Left);
    editor.replaceDocument(editor.document(), HistoryStart::Saved);
    editor.view.viewWidth = kMapSize;
    editor.view.viewHeight = kMapSize;
    return editor;
}

void drag(ToolBox& tools, CellPos from, CellPos to, MouseButton button) {
    tools.press(from, button);
    tools.move(to);
    tools.release(to, button);
}

constexpr CellPos kLineStart{0, 20};
constexpr CellPos kLineEnd{48, 20};

// Drags of one tool from `from` to `to`, the palette choice turning between two
// nodes; every other drag with the right button when `rightEveryOther`.
void toolDrags(benchmark::State& state, ToolKind tool, CellPos from, CellPos to,
               std::array<const char*, 2> nodes, bool rightEveryOther) {
    EditorState editor = flooredMap();
    ToolBox tools(editor);
    tools.choose(tool);
    int turn = 0;
    for (auto _ : state) {
        const bool odd = turn++ % 2 == 1;
        chooseNode(editor, nodes[odd ? 1 : 0]);
        drag(tools, from, to, rightEveryOther && odd ? MouseButton::Right : MouseButton::Left);
        trimHistory(state, editor);
    }
}
constexpr CellPos kWholeMapEnd{kMapSize - 1, kMapSize - 1};
constexpr std::array<const char*, 2> kWalls{"WallC", "WallK"};
BENCHMARK_CAPTURE(toolDrags, wall, ToolKind::Wall, kLineStart, kLineEnd, kWalls, true)
    ->Name("wall-drag/49")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(toolDrags, room, ToolKind::Room, CellPos{0, 0}, kWholeMapEnd,
                  std::array<const char*, 2>{"FloorC", "FloorD"}, false)
    ->Name("room-drag/whole-map")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(toolDrags, line, ToolKind::Rectangle, kLineStart, kLineEnd, kWalls, false)
    ->Name("rectangle-drag/49")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(toolDrags, whole, ToolKind::Rectangle, CellPos{0, 0}, kWholeMapEnd, kWalls, false)
    ->Name("rectangle-drag/whole-map")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

} // namespace zeziviv::bench
