// Undo and redo: every kind of edit is one step that gives back exactly the map
// before it and puts back exactly the map after it, the changed flag follows the
// saved step, and an edit that changes nothing records nothing.

#include "core/catalogue/catalogue.h"
#include "core/editing/map_history.h"
#include "core/editing/stroke.h"
#include "core/session/editor_state.h"
#include "core/session/file_commands.h"
#include "editor_fixture.h"

#include <QtTest>

using namespace zeziviv;

namespace {

enum class Step {
    Place,
    Clear,
    EraseClick,
    Stroke,
    ClearStroke,
    ShiftLeft,
    ShiftUp,
    ShiftDown,
    ShiftRight,
    MapId,
};

// A small room with a door, an entry and objects; floor on every edge too, so
// that every shift loses something.
EditorState roomEditor() {
    EditorState state;
    ClearMap(state);
    MapDocument document = state.document();
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 8; ++x)
            document.cells.at(x, y, kFloorLayer) = 3;
    for (int i = 0; i < 50; i += 9) {
        document.cells.at(0, i, kFloorLayer) = 5;
        document.cells.at(49, i, kFloorLayer) = 5;
        document.cells.at(i, 0, kFloorLayer) = 5;
        document.cells.at(i, 49, kFloorLayer) = 5;
    }
    document.cells.at(4, 4, kSceneryLayer) = 7;
    document.cells.at(5, 4, kObjectLayer) = 3;
    document.cells.at(6, 4, kDoorLayer) = 1;
    document.cells.at(7, 4, kEntryLayer) = 10;
    document.cells.at(5, 5, 4) = 99; // a layer the editor never writes
    document.bounds = {2, 8, 2, 6};
    document.campaign = 4;
    document.mission = 2;
    state.replaceDocument(std::move(document), HistoryStart::Saved);
    return state;
}

int boxOf(int x, int y) {
    return y * kViewColumns + x; // the view stands at the origin
}

// Does one edit of the given kind the way the window would, as one step.
void perform(EditorState& state, Step step) {
    const auto yes = [](std::string_view) { return true; };
    switch (step) {
    case Step::Place:
        chooseNode(state, "FloorK");
        QVERIFY(MapTile_Click(state, boxOf(5, 4)));
        break;
    case Step::Clear:
        QVERIFY(MapTile_MouseUp(state, boxOf(5, 4), MouseButton::Right));
        QVERIFY(!MapTile_Click(state, boxOf(5, 4)));
        break;
    case Step::EraseClick:
        chooseNode(state, "MAR1");
        startErasing(state.selection);
        QVERIFY(MapTile_Click(state, boxOf(6, 4)));
        break;
    case Step::Stroke:
    case Step::ClearStroke: {
        chooseNode(state, "WallC");
        const bool clear = step == Step::ClearStroke;
        Stroke stroke(state.edit(), clear ? Stroke::Kind::Clear : Stroke::Kind::Place,
                      state.selection);
        stroke.moveTo({4, 4});
        stroke.moveTo({6, 4}); // (5, 4) is filled in
        QVERIFY(state.record(
            stroke.finish(clear ? std::string(kClearCellsStep) : paintStepName(state))));
        break;
    }
    case Step::ShiftLeft:
    case Step::ShiftUp:
    case Step::ShiftDown:
    case Step::ShiftRight:
        QVERIFY(shiftMap(
            state,
            static_cast<ShiftDirection>(static_cast<int>(step) - static_cast<int>(Step::ShiftLeft)),
            yes));
        break;
    case Step::MapId: {
        MapWriter writer = state.edit();
        writer.setCampaign(12);
        writer.setMission(-3);
        QVERIFY(state.record(writer.finish(std::string(kMapIdStep))));
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(zeziviv::CellPos)

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void undoAndRedoGiveBackExactlyBeforeAndAfter_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("name");
        QTest::newRow("place") << Step::Place << "Place FloorK";
        QTest::newRow("right click") << Step::Clear << "Clear cell";
        QTest::newRow("erase-mode click") << Step::EraseClick << "Erase";
        QTest::newRow("3-cell stroke") << Step::Stroke << "Paint WallC";
        QTest::newRow("3-cell right stroke") << Step::ClearStroke << "Clear cells";
        QTest::newRow("shift left") << Step::ShiftLeft << "Shift map left";
        QTest::newRow("shift up") << Step::ShiftUp << "Shift map up";
        QTest::newRow("shift down") << Step::ShiftDown << "Shift map down";
        QTest::newRow("shift right") << Step::ShiftRight << "Shift map right";
        QTest::newRow("Map ID") << Step::MapId << "Map ID";
    }
    void undoAndRedoGiveBackExactlyBeforeAndAfter() {
        QFETCH(Step, step);
        QFETCH(QString, name);
        EditorState state = roomEditor();
        int told = 0;
        state.onMapChanged.connect([&told](const ChangedArea&) { ++told; });
        const MapDocument before = state.document();

        perform(state, step);
        const MapDocument after = state.document();
        QVERIFY(!after.sameContent(before));
        QVERIFY(state.isChanged());
        QCOMPARE(QString::fromStdString(state.history().undoName()), name);
        QCOMPARE(state.history().stepCount(), std::size_t{1});

        told = 0;
        QVERIFY(state.undo());
        QVERIFY(state.document() == before); // cells, header, bounds and the flag
        QCOMPARE(QString::fromStdString(state.history().redoName()), name);
        QVERIFY(!state.history().canUndo());
        QVERIFY(state.redo());
        QVERIFY(state.document() == after);
        QCOMPARE(told, 2);
        QVERIFY(!state.redo());

        // Again, so that a step can be taken back and put again any number of times.
        QVERIFY(state.undo());
        QVERIFY(state.document() == before);
        QVERIFY(state.redo());
        QVERIFY(state.document() == after);
    }

    void savedStepIsTheCleanOne() {
        EditorState state = roomEditor();
        perform(state, Step::Place);
        perform(state, Step::ShiftRight);
        state.markSaved();
        QVERIFY(!state.isChanged());

        QVERIFY(state.undo());
        QVERIFY(state.isChanged()); // differs from the file now
        QVERIFY(state.redo());
        QVERIFY(!state.isChanged()); // back at the saved step

        // Undo past the saved step and edit: the saved state can no longer come back.
        QVERIFY(state.undo());
        perform(state, Step::MapId);
        QVERIFY(state.isChanged());
        QVERIFY(!state.history().canRedo());
        QVERIFY(state.undo());
        QVERIFY(state.undo());
        QVERIFY(state.isChanged());
    }

    void editThatChangesNothingRecordsNothing() {
        EditorState state = roomEditor();
        chooseNode(state, "FloorC");
        // The cell holds floor 3 and nothing the selection writes; the box covers it.
        QVERIFY(!MapTile_Click(state, boxOf(3, 5)));
        QVERIFY(!state.history().canUndo());
        QVERIFY(!state.isChanged());

        // Outside the bounding box the same values still widen the box: a step.
        setUpMap(state, [&](MapDocument& d) { d.cells.at(3, 9, kFloorLayer) = 3; });
        QVERIFY(MapTile_Click(state, boxOf(3, 9)));
        QCOMPARE(state.document().bounds, (Bounds{2, 8, 2, 9}));
        QVERIFY(state.history().canUndo());
        state.markSaved();
        QVERIFY(!MapTile_Click(state, boxOf(3, 9)));
        QVERIFY(!state.isChanged());

        // Nothing left to clear on a bare cell inside the box.
        QVERIFY(!MapTile_MouseUp(state, boxOf(3, 5), MouseButton::Right));
        QVERIFY(state.ignoreNextClick);
        QVERIFY(!state.isChanged());
        QCOMPARE(state.history().stepCount(), std::size_t{1});
    }

    // A writer dropped or cancelled halfway puts back every value it wrote, the
    // header too; one that finished leaves its change in place.
    void writerDroppedHalfwayWritesNothing() {
        EditorState state = roomEditor();
        const MapDocument before = state.document();
        {
            MapWriter writer = state.edit();
            writer.set(3, 3, kFloorLayer, 9);
            writer.set(3, 3, kFloorLayer, 10);
            writer.widenBounds(40, 40);
            writer.setCampaign(77);
            QCOMPARE(state.document().cells.at(3, 3, kFloorLayer), std::int16_t{10});
        }
        QVERIFY(state.document() == before);

        MapWriter writer = state.edit();
        writer.set(4, 4, kObjectLayer, 5);
        writer.cancel();
        QVERIFY(state.document() == before);
        writer.set(4, 4, kObjectLayer, 6);
        QVERIFY(state.record(writer.finish("Place")));
        writer.cancel(); // nothing left to put back
        QCOMPARE(state.document().cells.at(4, 4, kObjectLayer), std::int16_t{6});
        QVERIFY(state.isChanged());
    }

    void newAndOpenStartAnEmptyHistory() {
        EditorState state = roomEditor();
        perform(state, Step::Place);
        ClearMap(state);
        QVERIFY(!state.history().canUndo());
        QVERIFY(!state.isChanged());
        perform(state, Step::Stroke);
        state.replaceDocument(state.document(),
                              HistoryStart::Saved); // what a successful Open does after reading
        QVERIFY(!state.history().canUndo());
        QVERIFY(!state.isChanged());
    }

    void strokePaintsEachCellOnceAndLeavesNoGaps() {
        EditorState state = roomEditor();
        chooseNode(state, "CDoor");
        Stroke stroke(state.edit(), Stroke::Kind::Place, state.selection);
        QCOMPARE(stroke.moveTo({10, 10}).size(), std::size_t{1});
        // A jump of 6 columns and 3 rows: every cell of the line, none twice.
        const std::vector<CellPos> painted = stroke.moveTo({16, 13});
        QCOMPARE(painted.size(), std::size_t{6});
        QCOMPARE(painted.back(), (CellPos{16, 13}));
        // Back over painted cells: nothing is painted again.
        QVERIFY(stroke.moveTo({16, 13}).empty());
        // After a pause the stroke goes on from where the pointer comes back.
        stroke.pause();
        QCOMPARE(stroke.moveTo({30, 30}), (std::vector<CellPos>{{30, 30}}));
        for (const CellPos cell : painted)
            QCOMPARE(state.document().cells.at(cell.x, cell.y, kDoorLayer), std::int16_t{1});
        QCOMPARE(state.document().cells.at(20, 20, kDoorLayer), kNoDoor);
        QCOMPARE(state.document().bounds, (Bounds{2, 30, 2, 30}));
        QVERIFY(state.record(stroke.finish(paintStepName(state))));
        QCOMPARE(QString::fromStdString(state.history().undoName()), QString("Paint Closed Door"));
    }

    void lineBetweenCellsHasNoGaps_data() {
        QTest::addColumn<CellPos>("from");
        QTest::addColumn<CellPos>("to");
        QTest::newRow("same cell") << CellPos{4, 4} << CellPos{4, 4};
        QTest::newRow("right") << CellPos{0, 0} << CellPos{7, 0};
        QTest::newRow("up steep") << CellPos{3, 20} << CellPos{5, 2};
        QTest::newRow("diagonal back") << CellPos{40, 40} << CellPos{30, 30};
        QTest::newRow("shallow left") << CellPos{49, 10} << CellPos{0, 14};
    }
    void lineBetweenCellsHasNoGaps() {
        QFETCH(CellPos, from);
        QFETCH(CellPos, to);
        const std::vector<CellPos> line = cellLine(from, to);
        QCOMPARE(line.front(), from);
        QCOMPARE(line.back(), to);
        const auto length = static_cast<std::size_t>(
            std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) + 1);
        QCOMPARE(line.size(), length);
        for (std::size_t i = 1; i < line.size(); ++i) {
            QVERIFY(std::abs(line[i].x - line[i - 1].x) <= 1);
            QVERIFY(std::abs(line[i].y - line[i - 1].y) <= 1);
        }
    }

    void largeChangeKeepsOneCellArray() {
        EditorState state = roomEditor();
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                setUpMap(state, [&](MapDocument& d) { d.cells.at(x, y, kObjectLayer) = 4; });
        perform(state, Step::ShiftUp);
        // A shift of a full map changes more values than a cell array holds.
        QVERIFY(state.history().memoryBytes() < 2 * sizeof(MapCells));
        const MapDocument after = state.document();
        QVERIFY(state.undo());
        QVERIFY(state.redo());
        QVERIFY(state.document() == after);
    }

    // One writer at a time: a second one, or a step back or forth or a new map
    // under an open writer, is told to the rule handler; none is once it ends.
    void secondWriterBreaksTheRule() {
        std::vector<std::string> broken;
        const RuleHandler before =
            setRuleHandler([&broken](std::string_view what) { broken.emplace_back(what); });
        {
            EditorState state = roomEditor();
            MapWriter first = state.edit();
            QVERIFY(state.writerOpen());
            QVERIFY(broken.empty());
            {
                MapWriter second = state.edit();
                QCOMPARE(broken.size(), std::size_t{1});
            }
            state.undo();
            state.redo();
            state.replaceDocument(MapDocument{}, HistoryStart::Saved);
            QCOMPARE(broken.size(), std::size_t{4});
            QCOMPARE(QString::fromStdString(broken[0]),
                     QStringLiteral("a second MapWriter was opened while one is open"));
            // A writer moved on is still the one writer.
            MapWriter moved = std::move(first);
            QVERIFY(state.writerOpen());
        }
        {
            EditorState state = roomEditor();
            { MapWriter first = state.edit(); }
            QVERIFY(!state.writerOpen());
            MapWriter next = state.edit();
            state.record(next.finish("nothing"));
        }
        setRuleHandler(before);
        QCOMPARE(broken.size(), std::size_t{4});
    }

    // Every listener hears every change; one disconnected hears no more, and a
    // copy of the state starts with none.
    void everyListenerHearsMapChanges() {
        EditorState state = roomEditor();
        int first = 0;
        int second = 0;
        Connection one = state.onMapChanged.connect([&first](const ChangedArea&) { ++first; });
        state.onMapChanged.connect([&second](const ChangedArea&) { ++second; });
        perform(state, Step::Place);
        QCOMPARE(first, 1);
        QCOMPARE(second, 1);
        one.disconnect();
        QVERIFY(state.undo());
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
        EditorState copy = state;
        QCOMPARE(copy.onMapChanged.listeners(), std::size_t{0});
        QVERIFY(copy.redo());
        QCOMPARE(second, 2);
    }

    // A new map lets go of the marked cells, also in a copy of the state.
    void newMapForgetsMarkedCells() {
        EditorState state = roomEditor();
        state.marked = CellRect{1, 1, 3, 3};
        EditorState copy = state;
        ClearMap(state);
        QVERIFY(state.marked.empty());
        QCOMPARE(copy.marked, (CellRect{1, 1, 3, 3}));
        ClearMap(copy);
        QVERIFY(copy.marked.empty());
    }
};

QTEST_APPLESS_MAIN(HistoryTest)
#include "test_history.moc"
