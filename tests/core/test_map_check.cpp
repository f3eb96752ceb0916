// The rules of the map check, on a small clean room with one thing changed per
// row: what is reported, in which words and in which order.

#include "core/checking/map_check.h"
#include "core/clean_room.h"

#include <QStringList>
#include <QtTest>
#include <functional>

using namespace zeziviv;

namespace {

// A map as read from a file: the document and the version word it was stored with.
struct CheckedMap {
    std::int16_t version = 2;
    // Each CheckedMap starts from what testing::cleanRoomDocument() gives, so a row's edit is the
    // only change the check sees, and the clean room row shows that this start draws no report at
    // all.
    MapDocument document = testing::cleanRoomDocument();
};

// Narrows a plain int to the 16-bit cell type so rows can write literals; every value the rows
// pass, from -7 to 999, fits in that type.
void setCell(CheckedMap& map, int x, int y, int layer, int value) {
    map.document.cells.at(x, y, layer) = static_cast<std::int16_t>(value);
}

} // namespace

using Edit = std::function<void(CheckedMap&)>;
// The edit column holds a std::function, so each data row carries its own change to the map;
// QTest::addColumn and QFETCH can store and fetch it only once it is a declared metatype.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(zeziviv::CodeStatus)

class TestMapCheck : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot fills a table of rows, and QtTest runs the slot of the same name without the
    // suffix once per row, with the row's columns fetched by QFETCH.
    void reportsEachProblemOnItsOwnLine_data();
    void reportsEachProblemOnItsOwnLine();
    void warnsOfLikelyMistakes_data();
    void warnsOfLikelyMistakes();
    void editedMapListsErrorsBeforeWarnings();
    void codeStatusOfTheEditedLayers_data();
    void codeStatusOfTheEditedLayers();
};

// Every row names an edit made to a fresh clean room and the exact list of error lines checkMap
// must give for it, in order; the empty list means no line at all.
void TestMapCheck::reportsEachProblemOnItsOwnLine_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("expected");

    const auto none = QStringList{};
    QTest::newRow("clean room") << Edit([](CheckedMap&) {}) << none;
    QTest::newRow("campaign 0") << Edit([](CheckedMap& m) { m.document.campaign = 0; })
                                << QStringList{"campaign number is 0"};
    QTest::newRow("mission 0") << Edit([](CheckedMap& m) { m.document.mission = 0; })
                               << QStringList{"mission number is 0"};
    // Version 1 alone gives only the missing-numbers line, while the next rows show that a version
    // word the check does not accept first gets its own line and then carries the word, in
    // brackets, into the version line.
    QTest::newRow("version 1") << Edit([](CheckedMap& m) { m.version = 1; })
                               << QStringList{"version-1 file: no campaign or mission number"};
    QTest::newRow("version word 0") << Edit([](CheckedMap& m) { m.version = 0; })
                                    << QStringList{"does not look like a Rararizu map (version "
                                                   "word 0): read as a version-1 file",
                                                   "version-1 file (version word 0): no "
                                                   "campaign or mission number"};
    // Word 3 is read as version 2, so unlike words 0 and -2 no missing-numbers line follows it.
    QTest::newRow("version word 3") << Edit([](CheckedMap& m) { m.version = 3; })
                                    << QStringList{"does not look like a Rararizu map (version "
                                                   "word 3): read as a version-2 file"};
    // With the word read as version 1 the mission 0 line does not appear: the version-1 line alone
    // stands for the missing numbers, while the ordering row below shows mission 0 reported when
    // the word is 2.
    QTest::newRow("version word -2 and mission 0")
        << Edit([](CheckedMap& m) {
               m.version = -2;
               m.document.mission = 0;
           })
        << QStringList{"does not look like a Rararizu map (version word -2): read as a "
                       "version-1 file",
                       "version-1 file (version word -2): no campaign or mission number"};
    // Floor codes fall into two reports: 82 and -1 are unknown, while 27 and 81 are named as
    // pictures that are not floor sections, matching the NotFloorSection and Unknown rows of
    // codeStatus.
    QTest::newRow("floor without picture")
        << Edit([](CheckedMap& m) { setCell(m, 4, 3, kFloorLayer, 82); })
        << QStringList{"4,3: floor code 82 is not one the editor knows"};
    QTest::newRow("negative floor")
        << Edit([](CheckedMap& m) { setCell(m, 4, 3, kFloorLayer, -1); })
        << QStringList{"4,3: floor code -1 is not one the editor knows"};
    QTest::newRow("floor 27 is a door picture")
        << Edit([](CheckedMap& m) { setCell(m, 4, 3, kFloorLayer, 27); })
        << QStringList{"4,3: floor code 27 is the picture \"HDoorClosed\", not a floor section"};
    QTest::newRow("floor 81 is a cryo picture")
        << Edit([](CheckedMap& m) { setCell(m, 4, 3, kFloorLayer, 81); })
        << QStringList{"4,3: floor code 81 is the picture \"cryosw\", not a floor "
                       "section"};
    QTest::newRow("scenery 29") << Edit([](CheckedMap& m) { setCell(m, 4, 3, kSceneryLayer, 29); })
                                << QStringList{"4,3: scenery code 29 is not one the editor knows"};
    // Unlike the floor layer, the scenery report names no picture: 37 is reported only as unknown.
    QTest::newRow("scenery 37, a picture number")
        << Edit([](CheckedMap& m) { setCell(m, 4, 3, kSceneryLayer, 37); })
        << QStringList{"4,3: scenery code 37 is not one the editor knows"};
    QTest::newRow("object 7") << Edit([](CheckedMap& m) { setCell(m, 4, 3, kObjectLayer, 7); })
                              << QStringList{"4,3: object code 7 is not one the editor knows"};
    QTest::newRow("object 1") << Edit([](CheckedMap& m) { setCell(m, 4, 3, kObjectLayer, 1); })
                              << QStringList{"4,3: object code 1 is not one the editor knows"};
    // Object 80 draws no line, while objects 7 and 1 each draw one.
    QTest::newRow("cryo object is drawn, so known")
        << Edit([](CheckedMap& m) { setCell(m, 4, 3, kObjectLayer, 80); }) << none;
    // One cell for each edited layer, set to a value the row expects the check to accept; 26 is
    // accepted both as scenery and as floor.
    QTest::newRow("every code the editor writes") << Edit([](CheckedMap& m) {
        setCell(m, 2, 2, kSceneryLayer, 26);
        setCell(m, 3, 2, kSceneryLayer, 36);
        setCell(m, 4, 2, kSceneryLayer, 78);
        setCell(m, 5, 2, kObjectLayer, 13);
        setCell(m, 6, 2, kDoorLayer, 2);
        setCell(m, 7, 2, kEntryLayer, 11);
        setCell(m, 7, 3, kFloorLayer, 26);
    }) << none;
    // Door 0 and 3 are unknown; the codeStatus rows show that door -1 is known.
    QTest::newRow("door 0") << Edit([](CheckedMap& m) { setCell(m, 4, 3, kDoorLayer, 0); })
                            << QStringList{"4,3: door code 0 is not one the editor knows"};
    QTest::newRow("door 3") << Edit([](CheckedMap& m) { setCell(m, 4, 3, kDoorLayer, 3); })
                            << QStringList{"4,3: door code 3 is not one the editor knows"};
    QTest::newRow("entry 2") << Edit([](CheckedMap& m) { setCell(m, 4, 3, kEntryLayer, 2); })
                             << QStringList{"4,3: entry code 2 is not one the editor knows"};
    // The box is widened to row 8 so the entry is not also reported as outside the bounding box;
    // the only line left is the one about floor beside it.
    QTest::newRow("Stealer Entry with no floor beside it") << Edit([](CheckedMap& m) {
        setCell(m, 2, 8, kEntryLayer, 1); // (2, 7) below the room has no floor either
        m.document.bounds.maxY = 8;
    }) << QStringList{"2,8: Stealer Entry with no floor beside it"};
    QTest::newRow("Marine Exit with no floor beside it") << Edit([](CheckedMap& m) {
        setCell(m, 2, 8, kEntryLayer, 15);
        m.document.bounds.maxY = 8;
    }) << QStringList{"2,8: Marine Exit with no floor beside it"};
    // Floor at (2, 6) in the room is enough for the check, so this entry draws no line.
    QTest::newRow("Stealer entry with floor to the north") << Edit([](CheckedMap& m) {
        setCell(m, 2, 7, kEntryLayer, 1);
        m.document.bounds.maxY = 7;
    }) << none;
    // Floor stored in column 50 is not counted as beside the exit in column 49, so the exit is
    // still reported; the same floor is not reported as outside the box either.
    QTest::newRow("floor in column 50 is not beside an exit") << Edit([](CheckedMap& m) {
        setCell(m, 49, 4, kEntryLayer, 15);
        setCell(m, 50, 4, kFloorLayer, 3);
        m.document.bounds.maxX = 49;
    }) << QStringList{"49,4: Marine Exit with no floor beside it"};
    // The clean room's box reads x 2..7, y 2..6, so a cell at x 8 or at (1, 1) is outside it.
    QTest::newRow("floor outside the bounding box")
        << Edit([](CheckedMap& m) { setCell(m, 8, 4, kFloorLayer, 3); })
        << QStringList{"8,4: holds something but lies outside the bounding box x 2..7, y 2..6"};
    QTest::newRow("door outside the bounding box")
        << Edit([](CheckedMap& m) { setCell(m, 1, 1, kDoorLayer, 1); })
        << QStringList{"1,1: holds something but lies outside the bounding box x 2..7, y 2..6"};
    // Clears every floor cell but (7, 2) and both entries, so exactly one cell holds something;
    // Bounds::empty() prints with its minimum above its maximum, x 50..0, y 50..0, which no cell
    // lies inside.
    QTest::newRow("empty bounding box") << Edit([](CheckedMap& m) {
        m.document.bounds = Bounds::empty();
        for (int y = 3; y <= 6; ++y)
            for (int x = 2; x <= 7; ++x)
                setCell(m, x, y, kFloorLayer, 0);
        setCell(m, 2, 2, kFloorLayer, 0);
        setCell(m, 3, 2, kFloorLayer, 0);
        setCell(m, 4, 2, kFloorLayer, 0);
        setCell(m, 5, 2, kFloorLayer, 0);
        setCell(m, 6, 2, kFloorLayer, 0);
        setCell(m, 3, 3, kEntryLayer, 0);
        setCell(m, 7, 4, kEntryLayer, 0);
    }) << QStringList{"7,2: holds something but lies outside the bounding box x 50..0, y 50..0"};
    // Layers 3, 4 and 7 to 10, and row and column 50, all hold values here that the check would
    // report on an edited layer, yet nothing comes out.
    QTest::newRow("layers without meaning and row and column 50 are not looked at")
        << Edit([](CheckedMap& m) {
               setCell(m, 3, 3, 3, 99);
               setCell(m, 3, 3, 4, -7);
               for (int layer = 7; layer <= 10; ++layer)
                   setCell(m, 0, 0, layer, 1234);
               setCell(m, 50, 3, kSceneryLayer, 30);
               setCell(m, 3, 50, kFloorLayer, 999);
               setCell(m, 50, 50, kDoorLayer, 0);
               setCell(m, 20, 50, kEntryLayer, 1);
           })
        << none;
    // Header problems come first, then cells from the smallest y up, then by x, and within one
    // cell in layer order: at (6, 2) floor is reported before entry, and both come before (3, 4).
    QTest::newRow("rows from the top, then x, then layer order")
        << Edit([](CheckedMap& m) {
               setCell(m, 3, 4, kObjectLayer, 7);
               setCell(m, 6, 2, kEntryLayer, 9);
               setCell(m, 6, 2, kFloorLayer, 90);
               m.document.mission = 0;
           })
        << QStringList{"mission number is 0", "6,2: floor code 90 is not one the editor knows",
                       "6,2: entry code 9 is not one the editor knows",
                       "3,4: object code 7 is not one the editor knows"};
}

// Warnings::LeaveOut keeps only errors; each problem becomes its text and the whole list is
// compared, so order counts as much as content.
void TestMapCheck::reportsEachProblemOnItsOwnLine() {
    QFETCH(Edit, edit);
    QFETCH(QStringList, expected);
    CheckedMap map;
    edit(map);

    QStringList lines;
    for (const MapProblem& problem : checkMap(map.document, map.version, Warnings::LeaveOut))
        lines << QString::fromStdString(problemText(problem));
    QCOMPARE(lines, expected);
}

// Same table shape as for errors, but the expected lines are warnings from checkLikelyMistakes.
void TestMapCheck::warnsOfLikelyMistakes_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("expected");

    const auto none = QStringList{};
    QTest::newRow("clean room") << Edit([](CheckedMap&) {}) << none;
    // Unlike the rows that clear the only squad entry or exit, a document put through
    // resetDocument draws no warning at all.
    QTest::newRow("a new, empty map")
        << Edit([](CheckedMap& m) { resetDocument(m.document); }) << none;
    // The clean room's Squad 1 entry stands at (3, 3); each further Squad 1 entry is warned and
    // points back to that first one.
    QTest::newRow("Squad 1 entry placed again")
        << Edit([](CheckedMap& m) { setCell(m, 5, 5, kEntryLayer, 10); })
        << QStringList{"5,5: warning: another Squad 1 entry: the squad enters at 3, 3"};
    // The scan meets (6, 2) first because row 2 comes before rows 4 and 6, so that cell is the one
    // the squad enters at and the other two are each warned.
    QTest::newRow("Squad 2 entry placed three times")
        << Edit([](CheckedMap& m) {
               setCell(m, 6, 2, kEntryLayer, 11);
               setCell(m, 4, 4, kEntryLayer, 11);
               setCell(m, 2, 6, kEntryLayer, 11);
           })
        << QStringList{"4,4: warning: another Squad 2 entry: the squad enters at 6, 2",
                       "2,6: warning: another Squad 2 entry: the squad enters at 6, 2"};
    QTest::newRow("one Squad 1 and one Squad 2 entry")
        << Edit([](CheckedMap& m) { setCell(m, 5, 5, kEntryLayer, 11); }) << none;
    // The room's own entry at (3, 3) is cleared so the floorless one is not also warned as a
    // second Squad 1 entry.
    QTest::newRow("squad entry without floor") << Edit([](CheckedMap& m) {
        setCell(m, 3, 3, kEntryLayer, 0);
        setCell(m, 2, 7, kEntryLayer, 10);
        m.document.bounds.maxY = 7;
    }) << QStringList{"2,7: warning: Squad 1 entry stands on a cell without floor"};
    QTest::newRow("exit without floor") << Edit([](CheckedMap& m) {
        setCell(m, 7, 4, kEntryLayer, 0);
        setCell(m, 8, 4, kEntryLayer, 15);
        m.document.bounds.maxX = 8;
    }) << QStringList{"8,4: warning: Marine Exit stands on a cell without floor"};
    QTest::newRow("object without floor") << Edit([](CheckedMap& m) {
        setCell(m, 8, 3, kObjectLayer, 10);
        m.document.bounds.maxX = 8;
    }) << QStringList{"8,3: warning: Air Pump 1 stands on a cell without floor"};
    QTest::newRow("door without floor, across a passage") << Edit([](CheckedMap& m) {
        setCell(m, 8, 4, kDoorLayer, 1);
        m.document.bounds.maxX = 8;
    }) << QStringList{"8,4: warning: Closed Door stands on a cell without floor"};
    // Floor under the door itself is not enough: cells on both sides of its passage lack floor,
    // and the warning says so.
    QTest::newRow("door with no floor on either side of its passage")
        << Edit([](CheckedMap& m) {
               setCell(m, 10, 10, kFloorLayer, 3);
               setCell(m, 10, 10, kDoorLayer, 2);
               m.document.bounds = {2, 10, 2, 10};
           })
        << QStringList{"10,10: warning: Opened Door has no floor on either side of the passage it "
                       "closes"};
    // Floor above and below (10, 9 and 10, 11) gives the door a passage, so nothing is warned.
    QTest::newRow("door across a passage that runs north to south") << Edit([](CheckedMap& m) {
        for (int y = 9; y <= 11; ++y)
            setCell(m, 10, y, kFloorLayer, 3);
        setCell(m, 10, 10, kDoorLayer, 1);
        m.document.bounds = {2, 10, 2, 11};
    }) << none;
    // A door on the edge column needs floor on only its one inner side; the side off the map draws
    // no warning.
    QTest::newRow("door in column 0 with floor on its right") << Edit([](CheckedMap& m) {
        setCell(m, 0, 10, kFloorLayer, 3);
        setCell(m, 1, 10, kFloorLayer, 3);
        setCell(m, 0, 10, kDoorLayer, 1);
        m.document.bounds = {0, 7, 2, 10};
    }) << none;
    // Floor stored in row 50 is not counted as a side of the passage, so the door in row 49 is
    // warned.
    QTest::newRow("door in row 49 with floor only beyond the map")
        << Edit([](CheckedMap& m) {
               setCell(m, 10, 49, kFloorLayer, 3);
               setCell(m, 10, 50, kFloorLayer, 3);
               setCell(m, 10, 49, kDoorLayer, 1);
               m.document.bounds = {2, 10, 2, 49};
           })
        << QStringList{"10,49: warning: Closed Door has no floor on either side of the passage it "
                       "closes"};
    QTest::newRow("no squad entry")
        << Edit([](CheckedMap& m) { setCell(m, 3, 3, kEntryLayer, 0); })
        << QStringList{"warning: the map has no squad entry (Squad 1 or Squad 2)"};
    // Replacing the only Squad 1 entry with Squad 2 still counts as a squad entry.
    QTest::newRow("a Squad 2 entry is a squad entry")
        << Edit([](CheckedMap& m) { setCell(m, 3, 3, kEntryLayer, 11); }) << none;
    QTest::newRow("no exit") << Edit([](CheckedMap& m) { setCell(m, 7, 4, kEntryLayer, 0); })
                             << QStringList{"warning: the map has no Marine Exit"};
    QTest::newRow("scenery the editor clears when it shows the cell")
        << Edit([](CheckedMap& m) { setCell(m, 4, 3, kSceneryLayer, 30); })
        << QStringList{"4,3: warning: scenery code 30 is cleared when the editor shows the "
                       "cell, and undo cannot bring it back"};
    QTest::newRow("scenery the editor shows") << Edit([](CheckedMap& m) {
        setCell(m, 4, 3, kSceneryLayer, 81);
        setCell(m, 5, 3, kSceneryLayer, 26);
    }) << none;
    QTest::newRow("door under a wall section") << Edit([](CheckedMap& m) {
        setCell(m, 4, 4, kSceneryLayer, 2);
        setCell(m, 4, 4, kDoorLayer, 1);
    }) << QStringList{"4,4: warning: Closed Door is hidden under WallB"};
    QTest::newRow("squad entry under a cryo piece")
        << Edit([](CheckedMap& m) { setCell(m, 3, 3, kSceneryLayer, 81); })
        << QStringList{"3,3: warning: Squad 1 entry is hidden under cryosw"};
    QTest::newRow("Stealer entry under large scenery") << Edit([](CheckedMap& m) {
        setCell(m, 5, 5, kSceneryLayer, 27);
        setCell(m, 5, 5, kEntryLayer, 1);
    }) << QStringList{"5,5: warning: Stealer Entry is hidden under CAT"};
    // Both hidden things on one cell are listed in layer order, door before entry.
    QTest::newRow("door and exit under one wall, door first")
        << Edit([](CheckedMap& m) {
               setCell(m, 7, 4, kSceneryLayer, 26);
               setCell(m, 7, 4, kDoorLayer, 2);
           })
        << QStringList{"7,4: warning: Opened Door is hidden under WallZ",
                       "7,4: warning: Marine Exit is hidden under WallZ"};
    // Scenery on a neighbouring cell hides nothing; only scenery on the same cell does.
    QTest::newRow("door beside a wall is not hidden") << Edit([](CheckedMap& m) {
        setCell(m, 5, 4, kSceneryLayer, 2);
        setCell(m, 4, 4, kDoorLayer, 1);
    }) << none;
    // Scenery 30 gives only the cleared warning, not a hidden-door warning, as the check does not
    // name it.
    QTest::newRow("unknown scenery over a door is only cleared")
        << Edit([](CheckedMap& m) {
               setCell(m, 4, 4, kSceneryLayer, 30);
               setCell(m, 4, 4, kDoorLayer, 1);
           })
        << QStringList{"4,4: warning: scenery code 30 is cleared when the editor shows the "
                       "cell, and undo cannot bring it back"};
    // The map-wide warning comes before any cell warning, and cell warnings follow the scan order,
    // (4, 4) before (5, 5).
    QTest::newRow("the map as a whole first, then cells in order")
        << Edit([](CheckedMap& m) {
               setCell(m, 7, 4, kEntryLayer, 0);
               setCell(m, 5, 5, kSceneryLayer, -4);
               setCell(m, 4, 4, kEntryLayer, 10);
           })
        << QStringList{"warning: the map has no Marine Exit",
                       "4,4: warning: another Squad 1 entry: the squad enters at 3, 3",
                       "5,5: warning: scenery code -4 is cleared when the editor shows the cell, "
                       "and undo cannot bring it back"};
}

// checkLikelyMistakes appends to the vector it is given; every entry must be a warning, and
// countEditedMapProblems must count the same number without building the texts.
void TestMapCheck::warnsOfLikelyMistakes() {
    QFETCH(Edit, edit);
    QFETCH(QStringList, expected);
    CheckedMap map;
    edit(map);

    QStringList lines;
    std::vector<MapProblem> warnings;
    checkLikelyMistakes(map.document, warnings);
    for (const MapProblem& problem : warnings) {
        QVERIFY(problem.isWarning());
        lines << QString::fromStdString(problemText(problem));
    }
    QCOMPARE(lines, expected);
    // Counted without their texts, as the Campaign dock counts them.
    QCOMPARE(countEditedMapProblems(map.document).warnings, warnings.size());
}

// Scenery 30 at (4, 3) draws both an error and a warning, so the list shows errors first, each in
// cell order, and then warnings, even where a warning's cell comes earlier.
void TestMapCheck::editedMapListsErrorsBeforeWarnings() {
    CheckedMap map;
    setCell(map, 4, 3, kSceneryLayer, 30);
    setCell(map, 5, 5, kEntryLayer, 10);
    setCell(map, 6, 6, kObjectLayer, 7);
    QStringList lines;
    const std::vector<MapProblem> problems = checkEditedMap(map.document);
    for (const MapProblem& problem : problems)
        lines << QString::fromStdString(problemText(problem));
    QCOMPARE(lines, (QStringList{"4,3: scenery code 30 is not one the editor knows",
                                 "6,6: object code 7 is not one the editor knows",
                                 "4,3: warning: scenery code 30 is cleared when the editor shows "
                                 "the cell, and undo cannot bring it back",
                                 "5,5: warning: another Squad 1 entry: the squad enters at 3, 3"}));
    // The count text uses the singular for one and the plural for zero, as in the one-problem case
    // below.
    QCOMPARE(QString::fromStdString(problemCountText(problems)),
             QStringLiteral("2 errors, 2 warnings"));
    QCOMPARE(countEditedMapProblems(map.document), (ProblemCounts{2, 2}));
    QCOMPARE(QString::fromStdString(problemCountText({problems.front()})),
             QStringLiteral("1 error, 0 warnings"));
}

// Rows pair a layer and code with the status codeStatus must give; layer 4 is known whatever it
// holds, even -999.
void TestMapCheck::codeStatusOfTheEditedLayers_data() {
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("code");
    QTest::addColumn<CodeStatus>("status");

    QTest::newRow("floor 26") << int{kFloorLayer} << 26 << CodeStatus::Known;
    QTest::newRow("floor 27") << int{kFloorLayer} << 27 << CodeStatus::NotFloorSection;
    QTest::newRow("floor 82") << int{kFloorLayer} << 82 << CodeStatus::Unknown;
    QTest::newRow("floor 30000") << int{kFloorLayer} << 30000 << CodeStatus::Unknown;
    QTest::newRow("scenery 28") << int{kSceneryLayer} << 28 << CodeStatus::Known;
    QTest::newRow("scenery 29") << int{kSceneryLayer} << 29 << CodeStatus::Unknown;
    QTest::newRow("scenery -5") << int{kSceneryLayer} << -5 << CodeStatus::Unknown;
    QTest::newRow("door -1") << int{kDoorLayer} << -1 << CodeStatus::Known;
    QTest::newRow("door 0") << int{kDoorLayer} << 0 << CodeStatus::Unknown;
    QTest::newRow("entry 15") << int{kEntryLayer} << 15 << CodeStatus::Known;
    QTest::newRow("layer 4 holds anything") << 4 << -999 << CodeStatus::Known;
}

// Codes are carried as int in the table and narrowed only here; every code in the rows fits in 16
// bits.
void TestMapCheck::codeStatusOfTheEditedLayers() {
    QFETCH(int, layer);
    QFETCH(int, code);
    QFETCH(CodeStatus, status);
    QCOMPARE(codeStatus(layer, static_cast<std::int16_t>(code)), status);
}

// The tests need no application object, so QTEST_APPLESS_MAIN builds a main that runs the slots
// without one.
QTEST_APPLESS_MAIN(TestMapCheck)
#include "test_map_check.moc"
