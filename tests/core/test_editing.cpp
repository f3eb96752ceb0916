// Selection from the palette, placing and erasing with the mouse, the facing of
// entry points, and shifting the whole map.

#include "core/catalogue/catalogue.h"
#include "core/checking/map_check.h"
#include "core/editing/entry_direction.h"
#include "core/editing/selection.h"
#include "core/editing/shifting.h"
#include "core/session/editor_state.h"
#include "editor_fixture.h"

#include <QtTest>
#include <random>

using namespace zeziviv;

// Tests the editing layer: palette keys turning into a Selection, clicks and mouse releases on the
// 18-wide grid of boxes writing cells and widening the bounding box, finding the facing of an
// entry point, and shifting every cell and the box by one step. Most tests start from freshEditor,
// change cells through setUpMap, then act through MapTile_Click, MapTile_MouseUp, shiftMap or
// shiftDocument and compare the layers that hand() gathers. A right-button release arms
// ignoreNextClick, and the click the toolkit sends next for the same box is swallowed, so tests
// call release before click. A closing randomised run mixes all the edits and checks the box after
// each one.
Q_DECLARE_METATYPE(zeziviv::Selection)
Q_DECLARE_METATYPE(zeziviv::ShiftDirection)

namespace {

// ClearMap is needed because a default EditorState's selection starts zero-filled rather than at
// the reset values; firstClickAfterStartPlacesFloorA shows what ClearMap leaves selected.
EditorState freshEditor() {
    EditorState state;
    ClearMap(state);
    return state;
}

// Grid boxes run 18 to a row, so the cell (4, 2) is box 2 * 18 + 4 = 40, as
// clickPlacesAndWidensBounds and boxMapsToCellThroughTheOrigin expect.
int boxOf(int x, int y) {
    return y * 18 + x;
} // at origin (0, 0)

// The values of layers 0, 1, 2, 5 and 6 of a cell.
QList<int> hand(const MapCells& cells, int x, int y) {
    // The Selection expectations put floor, scenery, object, door and entry in this same order,
    // and in the results -1 in the fourth slot is the door's none value.
    return {cells.at(x, y, 0), cells.at(x, y, 1), cells.at(x, y, 2), cells.at(x, y, 5),
            cells.at(x, y, 6)};
}

// Answers every shift question with `answer` and counts them.
struct ScriptedAnswer {
    // Brace-initialised as {false, {}} to answer no.
    bool answer = true;
    QStringList asked;
    YesNoQuestion question() {
        // The lambda captures this, so the ScriptedAnswer must outlive every use of the returned
        // question.
        return [this](std::string_view text) {
            asked << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            return answer;
        };
    }
};

// The arrow button's shift of a bare document.
bool shiftDocument(MapDocument& document, ShiftDirection direction, const YesNoQuestion& ask) {
    MapWriter writer(document);
    // When the shift is declined the writer is left without finish, so no step is recorded and
    // shiftAnsweredNoChangesNothing finds the document unchanged.
    if (!shiftMap(writer, direction, ask))
        return false;
    writer.finish("Shift");
    return true;
}

} // namespace

// Each slot builds its own state, so slots do not depend on their order.
class EditingTest : public QObject {
    Q_OBJECT

private slots:
    void paletteNodeSelects_data();
    void paletteNodeSelects();
    void everyComponentNodeSelectsItsCode();
    void choosingACategoryKeepsTheChoice();

    void firstClickAfterStartPlacesFloorA();
    void clickPlacesAndWidensBounds();
    void clickWithEmptySelectionOnlyMarksChanged();
    void eraseModeClearsAndWritesNothingElse_data();
    void eraseModeClearsAndWritesNothingElse();
    void rightClickClearsAllButFloorAndNeverPlaces();
    void rightReleaseWidensBoundsOutsideTheBox();
    void otherButtonsDoNothingOnRelease();
    void newKeepsSceneryChoice();
    void boxMapsToCellThroughTheOrigin();

    void entryDirection_data();
    void entryDirection();

    void shiftMovesLayersZeroToNine_data();
    void shiftMovesLayersZeroToNine();
    void shiftAsksOnceBeforeLosingFloor_data();
    void shiftAsksOnceBeforeLosingFloor();
    void shiftAnsweredNoChangesNothing();
    void shiftWithoutFloorOnTheEdgeAsksNothing();
    void shiftRightThenLeftRestoresTheMap();
    void shiftMovesTheBoundingBox_data();
    void shiftMovesTheBoundingBox();
    void shiftOfAFreshMapChangesNothing();
    void editsAndShiftsKeepEveryCellInTheBox();
};

void EditingTest::paletteNodeSelects_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Selection>("expected");
    // Category keys are headings of the palette and select nothing; keys match with case, so
    // "floorc" and "Floor" also give none.
    const Selection none = Selection::none();
    for (const char* category : {"MT", "DOORS", "STLENT", "TARGETS", "SCENERY"})
        QTest::newRow(category) << category << none;
    QTest::newRow("letter case counts") << "floorc" << none;
    QTest::newRow("unknown key") << "Floor" << none;
    // The none values are -1 for floor, scenery and door and 0 for object and entry, so FloorC
    // sets only the first field to 3.
    QTest::newRow("FloorC") << "FloorC" << Selection{3, -1, 0, -1, 0};
    QTest::newRow("WallB") << "WallB" << Selection{-1, 2, 0, -1, 0};
    QTest::newRow("BLIP is an object") << "BLIP" << Selection{-1, -1, 3, -1, 0};
    QTest::newRow("CDoor") << "CDoor" << Selection{-1, -1, 0, 1, 0};
    QTest::newRow("ODoor") << "ODoor" << Selection{-1, -1, 0, 2, 0};
    QTest::newRow("MEP") << "MEP" << Selection{-1, -1, 0, -1, 15};
    QTest::newRow("CRYOSW") << "CRYOSW" << Selection{-1, 81, 0, -1, 0};
    QTest::newRow("AIRPUMP3") << "AIRPUMP3" << Selection{-1, -1, 12, -1, 0};
}

void EditingTest::paletteNodeSelects() {
    QFETCH(QString, key);
    QFETCH(Selection, expected);
    const std::string text = key.toStdString();
    QCOMPARE(selectionForNode(text), expected);
    // Calling twice with the same key must give the same value, so the lookup keeps no state
    // between calls.
    QCOMPARE(selectionForNode(text), selectionForNode(text)); // choosing twice is choosing once
}

// A category key leaves the current choice and its step name alone, and it also keeps erase mode,
// while a key matching no node resets the selection to none.
void EditingTest::choosingACategoryKeepsTheChoice() {
    EditorState state = freshEditor();
    chooseNode(state, "FloorC");
    for (const char* category : {"MT", "DOORS", "STLENT", "TARGETS", "SCENERY"}) {
        chooseNode(state, category);
        QCOMPARE(state.selection, (Selection{3, -1, 0, -1, 0}));
        QCOMPARE(placeStepName(state), std::string("Place FloorC"));
    }
    startErasing(state.selection);
    chooseNode(state, "DOORS");
    QVERIFY(state.selection.isErasing());
    chooseNode(state, "floorc"); // no node of the palette
    QCOMPARE(state.selection, Selection::none());
}

void EditingTest::everyComponentNodeSelectsItsCode() {
    // Each node sets exactly one field; all others hold their none values.
    for (const PaletteNode& node : kPaletteNodes) {
        // The expected value is built from the node's own field and code, so the palette table and
        // selectionForNode must agree entry by entry; the five fixed checks afterwards pin a few
        // codes by value.
        Selection expected = Selection::none();
        switch (node.field) {
        case SelectionField::None:
            break;
        case SelectionField::Floor:
            expected.floor = node.code;
            break;
        case SelectionField::Scenery:
            expected.scenery = node.code;
            break;
        case SelectionField::Object:
            expected.object = node.code;
            break;
        case SelectionField::Door:
            expected.door = node.code;
            break;
        case SelectionField::Entry:
            expected.entry = node.code;
            break;
        }
        QVERIFY2(selectionForNode(node.key) == expected, node.key.data());
    }
    QCOMPARE(selectionForNode("FloorZ").floor, std::int16_t{26});
    QCOMPARE(selectionForNode("WallZ").scenery, std::int16_t{26});
    QCOMPARE(selectionForNode("RARARIZUARCH").scenery, std::int16_t{34});
    QCOMPARE(selectionForNode("COMPCON1").object, std::int16_t{4});
    QCOMPARE(selectionForNode("MAR2").entry, std::int16_t{11});
}

void EditingTest::firstClickAfterStartPlacesFloorA() {
    EditorState state;
    // Floor 1 is what FloorA selects, as eraseModeClearsAndWritesNothingElse shows.
    ClearMap(state); // the selection starts zero-filled, then the reset
    setUpMap(state, [&](MapDocument& d) {
        d.cells.at(3, 3, kSceneryLayer) = 27;
        d.cells.at(3, 3, kObjectLayer) = 4;
    });
    // The object 4 survives because the selection's object is 0, its none value, so nothing is
    // written to that layer.
    QVERIFY(MapTile_Click(state, boxOf(3, 3)));
    // Floor 1, and scenery 0 because 0 is not the scenery's none value.
    QCOMPARE(hand(state.document().cells, 3, 3), (QList<int>{1, 0, 4, -1, 0}));
}

void EditingTest::clickPlacesAndWidensBounds() {
    EditorState state = freshEditor();
    state.selection = selectionForNode("FloorC");
    QVERIFY(MapTile_Click(state, 40));
    QCOMPARE(state.document().cells.at(4, 2, kFloorLayer), std::int16_t{3});
    // Bounds read as {least x, greatest x, least y, greatest y}: one click at (4, 2) gives {4, 4,
    // 2, 2}, and the next at (7, 3) widens it to {4, 7, 2, 3}.
    QCOMPARE(state.document().bounds, (Bounds{4, 4, 2, 2}));
    QVERIFY(state.isChanged());

    state.selection = selectionForNode("CRYONE");
    QVERIFY(MapTile_Click(state, boxOf(7, 3)));
    // CRYONE selects only scenery 79, so the floor of the fresh map stays 0.
    QCOMPARE(hand(state.document().cells, 7, 3), (QList<int>{0, 79, 0, -1, 0}));
    QCOMPARE(state.document().bounds, (Bounds{4, 7, 2, 3}));
}

void EditingTest::clickWithEmptySelectionOnlyMarksChanged() {
    EditorState state = freshEditor();
    // TARGETS is a category and gives the none selection.
    state.selection = selectionForNode("TARGETS");
    const MapCells before = state.document().cells;
    // The click still counts as a change and still widens the box to the clicked cell, though no
    // layer is written.
    QVERIFY(MapTile_Click(state, boxOf(9, 1)));
    QVERIFY(state.document().cells == before);
    QVERIFY(state.isChanged());
    QCOMPARE(state.document().bounds, (Bounds{9, 9, 1, 1}));
}

void EditingTest::eraseModeClearsAndWritesNothingElse_data() {
    QTest::addColumn<QString>("node");
    // Each row's scenery value is the one written before the click and, as the expectations show,
    // still there after it; floor, object, door and entry are cleared whichever node was chosen
    // before erasing.
    QTest::addColumn<int>("scenery");         // layer 1 of the cell before the click
    QTest::addColumn<QList<int>>("expected"); // layers 0, 1, 2, 5, 6 afterwards
    // The cell holds floor 5, the scenery, a blip, a closed door and a stealer entry.
    QTest::newRow("after FloorC the wall is kept") << "FloorC" << 2 << QList<int>{0, 2, 0, -1, 0};
    QTest::newRow("after CDoor no door is written") << "CDoor" << 2 << QList<int>{0, 2, 0, -1, 0};
    QTest::newRow("after CRYOSW the wall stays a wall")
        << "CRYOSW" << 2 << QList<int>{0, 2, 0, -1, 0};
    QTest::newRow("after WallB no wall in the room") << "WallB" << 0 << QList<int>{0, 0, 0, -1, 0};
    QTest::newRow("after CAT the scenery is kept") << "CAT" << 27 << QList<int>{0, 27, 0, -1, 0};
    QTest::newRow("after MAR1 no entry is written") << "MAR1" << 2 << QList<int>{0, 2, 0, -1, 0};
    QTest::newRow("after BLIP no object is written") << "BLIP" << 0 << QList<int>{0, 0, 0, -1, 0};
}

void EditingTest::eraseModeClearsAndWritesNothingElse() {
    QFETCH(QString, node);
    QFETCH(int, scenery);
    QFETCH(QList<int>, expected);
    EditorState state = freshEditor();
    setUpMap(state, [&](MapDocument& d) {
        // Layer 3 is set to 77 to prove erasing touches only the five layers hand() reads.
        d.cells.at(6, 6, 0) = 5;
        d.cells.at(6, 6, 1) = static_cast<std::int16_t>(scenery);
        d.cells.at(6, 6, 2) = 3;
        d.cells.at(6, 6, 5) = 1;
        d.cells.at(6, 6, 6) = 1;
        d.cells.at(6, 6, 3) = 77;
    });
    // Read after the clicks through this reference, so it must keep pointing at the current
    // document.
    const MapCells& cells = state.document().cells;

    state.selection = selectionForNode(node.toStdString());
    startErasing(state.selection);
    QVERIFY(MapTile_Click(state, boxOf(6, 6)));
    QCOMPARE(hand(cells, 6, 6), expected);
    QCOMPARE(cells.at(6, 6, 3), std::int16_t{77});
    // The erase click records its undo step under the name Erase.
    QCOMPARE(QString::fromStdString(state.history().undoName()), QString("Erase"));

    // A palette choice ends erase mode.
    startErasing(state.selection);
    // Assigning a palette selection replaces the erasing state, giving FloorA's floor 1.
    state.selection = selectionForNode("FloorA");
    QCOMPARE(state.selection.floor, std::int16_t{1});
}

void EditingTest::rightClickClearsAllButFloorAndNeverPlaces() {
    EditorState state = freshEditor();
    setUpMap(state, [](MapDocument& d) {
        d.cells.at(2, 2, 0) = 3;
        d.cells.at(2, 2, 1) = 7;
        d.cells.at(2, 2, 2) = 4;
        d.cells.at(2, 2, 5) = 2;
        d.cells.at(2, 2, 6) = 10;
        // Layer 4 holds 55 to show a right-button clear leaves it alone along with the floor.
        d.cells.at(2, 2, 4) = 55;
    });
    const MapCells& cells = state.document().cells;
    const int box = boxOf(2, 2);
    state.selection = selectionForNode("FloorB");

    // The toolkit order: release first, then the click for the same box.
    QVERIFY(MapTile_MouseUp(state, box, MouseButton::Right));
    QVERIFY(!MapTile_Click(state, box));
    // Floor 3 is kept while scenery, object, door and entry go to their none values; the selected
    // FloorB is never placed by this pair of events.
    QCOMPARE(hand(cells, 2, 2), (QList<int>{3, 0, 0, -1, 0}));
    QCOMPARE(cells.at(2, 2, 4), std::int16_t{55});
    QVERIFY(state.isChanged());
    QVERIFY(!state.ignoreNextClick);

    // The next left click places normally.
    QVERIFY(!MapTile_MouseUp(state, box, MouseButton::Left));
    QVERIFY(MapTile_Click(state, box));
    QCOMPARE(cells.at(2, 2, 0), std::int16_t{2});
}

void EditingTest::rightReleaseWidensBoundsOutsideTheBox() {
    EditorState state = freshEditor();
    setUpMap(state, [&](MapDocument& d) { d.bounds = {5, 6, 5, 6}; });
    // The cell (1, 9) lies outside {5, 6, 5, 6}, and the box widens to {1, 6, 5, 9}.
    QVERIFY(MapTile_MouseUp(state, boxOf(1, 9), MouseButton::Right));
    QCOMPARE(state.document().bounds, (Bounds{1, 6, 5, 9}));
    // A second release while armed keeps it armed (it has nothing left to clear,
    // so it records nothing); one click clears it.
    QVERIFY(!MapTile_MouseUp(state, boxOf(1, 9), MouseButton::Right));
    QVERIFY(state.ignoreNextClick);
    QVERIFY(!MapTile_Click(state, boxOf(1, 9)));
    QVERIFY(MapTile_Click(state, boxOf(1, 9)));
}

void EditingTest::otherButtonsDoNothingOnRelease() {
    EditorState state = freshEditor();
    setUpMap(state, [&](MapDocument& d) { d.cells.at(0, 0, kObjectLayer) = 3; });
    // A whole copy of the state, so the document can be compared after the releases.
    const EditorState before = state;
    QVERIFY(!MapTile_MouseUp(state, 0, MouseButton::Left));
    QVERIFY(!MapTile_MouseUp(state, 0, MouseButton::Middle));
    QVERIFY(state.document() == before.document());
    QVERIFY(!state.ignoreNextClick);
}

void EditingTest::newKeepsSceneryChoice() {
    EditorState state = freshEditor();
    state.selection = selectionForNode("WallB");
    ClearMap(state);
    QVERIFY(MapTile_Click(state, boxOf(1, 1)));
    QCOMPARE(hand(state.document().cells, 1, 1), (QList<int>{1, 2, 0, -1, 0}));
}

void EditingTest::boxMapsToCellThroughTheOrigin() {
    Viewport view;
    // At origin (0, 0) the last box, 287, is cell (17, 15), so the grid shows 18 columns and 16
    // rows.
    QCOMPARE(view.cellOfBox(0), (CellPos{0, 0}));
    QCOMPARE(view.cellOfBox(40), (CellPos{4, 2}));
    QCOMPARE(view.cellOfBox(287), (CellPos{17, 15}));
    view.originX = 32;
    view.originY = 34;
    // Box 287 plus the origin (32, 34) gives (17 + 32, 15 + 34) = (49, 49).
    QCOMPARE(view.cellOfBox(287), (CellPos{49, 49}));
    QCOMPARE(view.boxOfCell({49, 49}), std::optional<int>(287));
    // Column 31 is left of originX 32, so that cell has no box in view.
    QCOMPARE(view.boxOfCell({31, 40}), std::optional<int>());
    // The maxima equal 50 minus the visible columns and rows: 50 - 18 = 32 and 50 - 16 = 34.
    QCOMPARE(view.horizontalMaximum(), 32);
    QCOMPARE(view.verticalMaximum(), 34);
    QCOMPARE(view.horizontalLargeStep(), 6);
    QCOMPARE(view.verticalLargeStep(), 5);
}

void EditingTest::entryDirection_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QStringList>("floors"); // "x,y" cells holding floor
    // Directions are numbered north 0, east 1, south 2, west 3, and the first side holding floor
    // in that order wins, as the rows show.
    QTest::addColumn<int>("expected");       // -1: no direction
    QTest::newRow("east before south") << 0 << 0 << QStringList{"1,0", "0,1"} << 1;
    QTest::newRow("all four sides") << 5 << 5 << QStringList{"5,4", "6,5", "5,6", "4,5"} << 0;
    QTest::newRow("south before west") << 5 << 5 << QStringList{"5,6", "4,5"} << 2;
    QTest::newRow("west only") << 5 << 5 << QStringList{"4,5"} << 3;
    QTest::newRow("none around") << 5 << 5 << QStringList{"4,4", "6,6"} << -1;
    // Only columns and rows 0 to 49 count as neighbours, so floor at column or row 50 is ignored
    // and row 0 has no northern neighbour.
    QTest::newRow("column 49 looks west") << 49 << 10 << QStringList{"48,10"} << 3;
    QTest::newRow("column 50 does not count") << 49 << 10 << QStringList{"50,10"} << -1;
    QTest::newRow("row 50 does not count") << 10 << 49 << QStringList{"10,50"} << -1;
    QTest::newRow("row 0 never looks north") << 10 << 0 << QStringList{"10,1"} << 2;
}

void EditingTest::entryDirection() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QStringList, floors);
    QFETCH(int, expected);
    MapCells cells;
    for (const QString& floor : floors)
        cells.at(floor.section(',', 0, 0).toInt(), floor.section(',', 1, 1).toInt(), 0) = 4;
    // Walls and other layers around do not count.
    cells.at(x, y, kSceneryLayer) = 3;
    const auto direction = FindEntryDirection(cells, x, y);
    QCOMPARE(direction.has_value() ? int{*direction} : -1, expected);
}

// A map whose every cell and layer holds a value naming its place.
static MapDocument markedDocument() {
    // Values are layer * 10000 + y * 100 + x over columns and rows 0 to 50, so row and column 50,
    // outside the map, also hold values the shift must leave alone.
    MapDocument document;
    for (int layer = 0; layer < kLayerCount; ++layer)
        for (int y = 0; y <= 50; ++y)
            for (int x = 0; x <= 50; ++x)
                document.cells.at(x, y, layer) =
                    static_cast<std::int16_t>(layer * 10000 + y * 100 + x);
    // The box {3, 10, 4, 12} gives each direction a move that stays inside the map.
    document.bounds = {3, 10, 4, 12};
    return document;
}

void EditingTest::shiftMovesLayersZeroToNine_data() {
    QTest::addColumn<ShiftDirection>("direction");
    // dx and dy give the source of a cell after the shift: shifting left, cell (x, y) takes the
    // values that were at (x + 1, y).
    QTest::addColumn<int>("dx"); // where a cell's values come from
    QTest::addColumn<int>("dy");
    QTest::addColumn<Bounds>("bounds");
    // The box {3, 10, 4, 12} moves with the content on the shifted axis.
    QTest::newRow("left") << ShiftDirection::Left << 1 << 0 << Bounds{2, 9, 4, 12};
    QTest::newRow("up") << ShiftDirection::Up << 0 << 1 << Bounds{3, 10, 3, 11};
    QTest::newRow("down") << ShiftDirection::Down << 0 << -1 << Bounds{3, 10, 5, 13};
    QTest::newRow("right") << ShiftDirection::Right << -1 << 0 << Bounds{4, 11, 4, 12};
}

void EditingTest::shiftMovesLayersZeroToNine() {
    QFETCH(ShiftDirection, direction);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(Bounds, bounds);

    const MapDocument before = markedDocument();
    MapDocument document = before;
    ScriptedAnswer yes;
    QVERIFY(shiftDocument(document, direction, yes.question()));
    // Layer 0 of markedDocument holds nonzero values on every edge, so floor would be lost in any
    // direction and exactly one question is asked.
    QCOMPARE(yes.asked.size(), 1); // column or row 0/49 holds floor here
    QCOMPARE(document.bounds, bounds);

    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int y = 0; y <= 50; ++y) {
            for (int x = 0; x <= 50; ++x) {
                const std::int16_t now = document.cells.at(x, y, layer);
                const int fromX = x + dx;
                const int fromY = y + dy;
                // Column and row 50 and the pinned layer must come out untouched; a cell whose
                // source lies outside 0 to 49, such as column 49 when shifting left, is cleared to
                // 0, or kNoDoor on the door layer.
                const bool edge = x == 50 || y == 50;
                if (edge || layer == kPinnedLayer) {
                    QCOMPARE(now, before.cells.at(x, y, layer));
                } else if (fromX < 0 || fromX > 49 || fromY < 0 || fromY > 49) {
                    QCOMPARE(now, layer == kDoorLayer ? kNoDoor : std::int16_t{0});
                } else {
                    QCOMPARE(now, before.cells.at(fromX, fromY, layer));
                }
            }
        }
    }
}

void EditingTest::shiftAsksOnceBeforeLosingFloor_data() {
    QTest::addColumn<ShiftDirection>("direction");
    QTest::addColumn<QString>("question");
    QTest::newRow("left") << ShiftDirection::Left
                          << "You will lose tiles by shifting left; continue?";
    QTest::newRow("up") << ShiftDirection::Up << "You will lose tiles by shifting up; continue?";
    QTest::newRow("down") << ShiftDirection::Down
                          << "You will lose tiles by shifting down; continue?";
    QTest::newRow("right") << ShiftDirection::Right
                           << "You will lose tiles by shifting right; continue?";
}

void EditingTest::shiftAsksOnceBeforeLosingFloor() {
    QFETCH(ShiftDirection, direction);
    QFETCH(QString, question);
    MapDocument document;
    resetDocument(document);
    // Floor along all four edges, several cells each.
    for (int i = 0; i < 50; i += 7) {
        document.cells.at(0, i, 0) = 4;
        document.cells.at(49, i, 0) = 4;
        document.cells.at(i, 0, 0) = 4;
        document.cells.at(i, 49, 0) = 4;
    }
    ScriptedAnswer yes;
    QVERIFY(shiftDocument(document, direction, yes.question()));
    // Exactly one question, with the direction's word in it, however many edge cells would be
    // lost.
    QCOMPARE(yes.asked, QStringList{question});
}

void EditingTest::shiftAnsweredNoChangesNothing() {
    MapDocument document = markedDocument();
    // Floor on column 0 makes a left shift ask.
    document.cells.at(0, 7, 0) = 4;
    const MapDocument before = document;
    ScriptedAnswer no{false, {}};
    QVERIFY(!shiftDocument(document, ShiftDirection::Left, no.question()));
    QCOMPARE(no.asked.size(), 1);
    QVERIFY(document == before);
}

void EditingTest::shiftWithoutFloorOnTheEdgeAsksNothing() {
    MapDocument document;
    resetDocument(document);
    // Scenery and an object on column 0 but no floor there: only floor on the losing edge leads to
    // a question, and the wall is dropped without one.
    document.cells.at(0, 3, kSceneryLayer) = 5;
    document.cells.at(0, 4, kObjectLayer) = 3;
    document.cells.at(5, 3, kFloorLayer) = 2;
    ScriptedAnswer yes;
    QVERIFY(shiftDocument(document, ShiftDirection::Left, yes.question()));
    QVERIFY(yes.asked.isEmpty());
    QCOMPARE(document.cells.at(0, 3, kSceneryLayer), std::int16_t{0}); // the wall is lost
    QCOMPARE(document.cells.at(4, 3, kFloorLayer), std::int16_t{2});
}

void EditingTest::shiftRightThenLeftRestoresTheMap() {
    MapDocument document = markedDocument();
    // Emptying column 49 on layers 0 to 9 first means the right shift loses nothing; the left
    // shift then brings column 0 back and clears column 49 again, matching the copy taken next.
    for (int y = 0; y < 50; ++y)
        for (int layer = 0; layer < 10; ++layer)
            document.cells.at(49, y, layer) = layer == kDoorLayer ? kNoDoor : 0;
    const MapDocument before = document;
    ScriptedAnswer yes;
    QVERIFY(shiftDocument(document, ShiftDirection::Right, yes.question()));
    QVERIFY(shiftDocument(document, ShiftDirection::Left, yes.question()));
    QVERIFY(document.cells == before.cells);
    QCOMPARE(document.bounds, before.bounds);
}

void EditingTest::shiftMovesTheBoundingBox_data() {
    QTest::addColumn<ShiftDirection>("direction");
    QTest::addColumn<Bounds>("before");
    QTest::addColumn<Bounds>("after");
    // A box whose least value passes its greatest on both axes.
    const Bounds empty = Bounds::empty();
    // On the shifted axis the box moves one step and is clamped to 0 to 49: {0, 10} shifting left
    // becomes {-1, 9}, then {0, 9}, and one left at {0, 0} falls off the map and gives the empty
    // box.
    QTest::newRow("left, box at the left edge")
        << ShiftDirection::Left << Bounds{0, 10, 4, 12} << Bounds{0, 9, 4, 12};
    QTest::newRow("right, box at the right edge")
        << ShiftDirection::Right << Bounds{40, 49, 4, 12} << Bounds{41, 49, 4, 12};
    QTest::newRow("up, box at the top edge")
        << ShiftDirection::Up << Bounds{3, 10, 0, 5} << Bounds{3, 10, 0, 4};
    QTest::newRow("down, box at the bottom edge")
        << ShiftDirection::Down << Bounds{3, 10, 44, 49} << Bounds{3, 10, 45, 49};
    QTest::newRow("left, the whole map")
        << ShiftDirection::Left << Bounds{0, 49, 0, 49} << Bounds{0, 48, 0, 49};
    QTest::newRow("left, column 0 falls off")
        << ShiftDirection::Left << Bounds{0, 0, 4, 12} << empty;
    QTest::newRow("right, column 49 falls off")
        << ShiftDirection::Right << Bounds{49, 49, 0, 49} << empty;
    QTest::newRow("up, row 0 falls off") << ShiftDirection::Up << Bounds{3, 10, 0, 0} << empty;
    QTest::newRow("down, row 49 falls off")
        << ShiftDirection::Down << Bounds{3, 10, 49, 49} << empty;
    QTest::newRow("empty box, left") << ShiftDirection::Left << empty << empty;
    QTest::newRow("empty box, down") << ShiftDirection::Down << empty << empty;
    // Least y 8 above greatest y 2 makes that axis empty, and the box is returned unchanged.
    QTest::newRow("empty on one axis only stays as it is")
        << ShiftDirection::Right << Bounds{3, 10, 8, 2} << Bounds{3, 10, 8, 2};
    QTest::newRow("a stored box beyond the map is kept to it")
        << ShiftDirection::Right << Bounds{-5, 60, -3, 70} << Bounds{0, 49, -3, 70};
    QTest::newRow("a stored box wholly left of the map becomes empty")
        << ShiftDirection::Left << Bounds{-9, -2, 4, 12} << empty;
}

void EditingTest::shiftMovesTheBoundingBox() {
    QFETCH(ShiftDirection, direction);
    QFETCH(Bounds, before);
    QFETCH(Bounds, after);
    QCOMPARE(shiftedBounds(before, direction), after);

    // The arrow button's step records the box with the cells, and undo brings it back.
    EditorState state = freshEditor();
    setUpMap(state, [&](MapDocument& d) { d.bounds = before; });
    ScriptedAnswer yes;
    QVERIFY(shiftMap(state, direction, yes.question()));
    QCOMPARE(state.document().bounds, after);
    // Undo is only tried when the box changed.
    if (!(before == after)) {
        QVERIFY(state.undo());
        QCOMPARE(state.document().bounds, before);
    }
}

void EditingTest::shiftOfAFreshMapChangesNothing() {
    MapDocument document;
    resetDocument(document);
    MapWriter writer(document);
    // shiftCells shifts without a question; sixty-one shifts of a reset map must not make the
    // empty box non-empty nor leave anything for the writer to record.
    shiftCells(writer, ShiftDirection::Left);
    for (int i = 0; i < 60; ++i)
        shiftCells(writer, ShiftDirection::Right);
    QCOMPARE(document.bounds, Bounds::empty());
    const MapChange change = writer.finish("Shift map right");
    QVERIFY(change.cells.empty() && !change.otherCells);
}

// Whatever is clicked, cleared, filled, pasted, shifted, undone and redone, every
// cell that holds something lies in the bounding box, so the check of a saved file
// finds nothing outside it.
void EditingTest::editsAndShiftsKeepEveryCellInTheBox() {
    // A fixed seed makes each run take the same 3000 steps, so a failure's step number can be
    // reproduced.
    std::mt19937 random(20240611);
    const auto pick = [&random](int least, int most) {
        // Both ends of the range can be picked.
        return std::uniform_int_distribution<int>(least, most)(random);
    };
    EditorState state = freshEditor();
    ScriptedAnswer yes;
    for (int step = 0; step < 3000; ++step) {
        // Eleven cases: three of eleven choose a node and click, three shift, and the rest are a
        // right release, a fill, a copy and paste, an undo and a redo.
        switch (pick(0, 10)) {
        case 0:
        case 1:
        case 2: {
            const PaletteNode& node =
                kPaletteNodes[static_cast<std::size_t>(pick(0, kPaletteNodeCount - 1))];
            chooseNode(state, node.key);
            // Origins range up to the view's maxima of 32 and 34, so every box 0 to 287 maps to a
            // cell inside the map.
            state.view.originX = static_cast<std::int16_t>(pick(0, 32));
            state.view.originY = static_cast<std::int16_t>(pick(0, 34));
            MapTile_Click(state, pick(0, 287));
            break;
        }
        case 3:
            MapTile_MouseUp(state, pick(0, 287), MouseButton::Right);
            // The right release armed ignoreNextClick, so this click only disarms it.
            MapTile_Click(state, pick(0, 287)); // swallowed
            break;
        case 4:
        case 5:
        case 6:
            shiftMap(state, static_cast<ShiftDirection>(pick(0, 3)), yes.question());
            break;
        case 7:
            fillRectangle(
                state, CellRect::spanning({pick(0, 49), pick(0, 49)}, {pick(0, 49), pick(0, 49)}),
                pick(0, 1) ? MouseButton::Left : MouseButton::Right);
            break;
        case 8: {
            const CellPos from{pick(0, 49), pick(0, 49)};
            const CellBlock block = copyBlock(state.document().cells,
                                              CellRect::spanning(from, {pick(0, 49), pick(0, 49)}));
            pasteBlock(state, block, {pick(0, 49), pick(0, 49)});
            break;
        }
        case 9:
            state.undo();
            break;
        default:
            state.redo();
            break;
        }
        std::vector<MapProblem> problems;
        checkCells(state.document(), problems);
        // Only OutsideBounds problems fail the test; the step number and the problem text go into
        // the message.
        for (const MapProblem& problem : problems)
            if (problem.kind == MapProblem::Kind::OutsideBounds)
                QFAIL(qPrintable(QStringLiteral("step %1: %2")
                                     .arg(step)
                                     .arg(QString::fromStdString(problemText(problem)))));
    }
}

// Runs the slots without creating a QApplication, since no widget is used.
QTEST_APPLESS_MAIN(EditingTest)
#include "test_editing.moc"
