// The status bar line for a cell and for the selection, and the window title.

#include "core/catalogue/catalogue.h"
#include "core/session/status_text.h"

#include <QtTest>

using namespace zeziviv;

// Registers Selection with Qt's meta-type system so it can be a QTest data column and be read back
// by QFETCH in selectionText.
Q_DECLARE_METATYPE(zeziviv::Selection)

namespace {

struct CellValue {
    int x;
    int y;
    int layer;
    int code;
};

} // namespace

// Each test slot with a matching _data slot is run once per row that the data slot adds; QFETCH
// reads that row's columns by name.
class StatusTextTest : public QObject {
    Q_OBJECT

private slots:
    void cellText_data();
    void cellText();
    void selectionText_data();
    void selectionText();
    void selectionTextNeverLooksLikeACell();
    void clearedScenery_data();
    void clearedScenery();
    void windowTitle_data();
    void windowTitle();
};

void StatusTextTest::cellText_data() {
    // The list is read in groups of four, one cell value per group; the loop in cellText drops any
    // short group left at the end.
    QTest::addColumn<QList<int>>("values"); // x, y, layer, code, ...
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("expected");

    // No value is written, so the cell keeps what resetDocument left and the line names it Empty.
    QTest::newRow("empty cell") << QList<int>{} << 0 << 0 << "0, 0   Empty";
    // The names come out in layer order (0, 2, 5, 6), joined by commas, after three spaces that
    // follow the "x, y" part.
    QTest::newRow("every layer, door across a north-south passage")
        << QList<int>{12, 7, 0, 3, 12, 7, 2, 4, 12, 7, 5, 1, 12, 7, 6, 10} << 12 << 7
        << "12, 7   FloorC, Computer Console 1, Closed Door (faces north-south), Squad 1";
    // The floor at 4, 4 lies west of the door at 5, 4, and the door is named as facing east-west;
    // the door's own floor is listed first.
    QTest::newRow("open door with floor to its left")
        << QList<int>{4, 4, 0, 1, 5, 4, 0, 1, 5, 4, 5, 2} << 5 << 4
        << "5, 4   FloorA, Opened Door (faces east-west)";
    QTest::newRow("wall") << QList<int>{49, 49, 1, 11} << 49 << 49 << "49, 49   WallK";
    QTest::newRow("target scenery and a cryo picture in the object layer")
        << QList<int>{3, 2, 0, 26, 3, 2, 1, 36, 3, 2, 2, 79} << 3 << 2
        << "3, 2   FloorZ, Cargo Bay Controls, Cryo NE";
    QTest::newRow("Stealer entry faces the floor to its east")
        << QList<int>{8, 1, 6, 1, 9, 1, 0, 5} << 8 << 1 << "8, 1   Stealer Entry (faces east)";
    // Floor lies both north (8, 1) and east (9, 2) of the exit, and the expected text names north.
    QTest::newRow("Marine exit faces the floor to its north")
        << QList<int>{8, 2, 6, 15, 8, 1, 0, 5, 9, 2, 0, 5} << 8 << 2
        << "8, 2   Marine Exit (faces north)";
    QTest::newRow("Stealer entry without floor beside it")
        << QList<int>{20, 20, 6, 1} << 20 << 20 << "20, 20   Stealer Entry (no floor beside it)";
    // Codes with no catalogue entry fall back to "<layer> code N", one for each layer that holds a
    // value, including door code 0.
    QTest::newRow("unknown codes as numbers")
        << QList<int>{1, 1, 0, 40, 1, 1, 1, 30, 1, 1, 2, 7, 1, 1, 5, 0, 1, 1, 6, 5} << 1 << 1
        << "1, 1   floor code 40, scenery code 30, object code 7, door code 0, entry code 5";
}

void StatusTextTest::cellText() {
    QFETCH(QList<int>, values);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, expected);
    MapDocument document;
    resetDocument(document);
    // Writing `i + 3 < values.size()` rather than `i < values.size()` keeps values[i + 3] inside
    // the list.
    for (qsizetype i = 0; i + 3 < values.size(); i += 4)
        document.cells.at(values[i], values[i + 1], values[i + 2]) =
            static_cast<std::int16_t>(values[i + 3]);

    QCOMPARE(QString::fromStdString(cellStatusText(document.cells, {x, y})), expected);
}

void StatusTextTest::selectionText_data() {
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a floor") << selectionForNode("FloorC") << "Click places: FloorC";
    QTest::newRow("a target") << selectionForNode("COMPCON1") << "Click places: Computer Console 1";
    // DOORS is a category node of the palette: choosing it gives a selection that places no
    // component.
    QTest::newRow("a category node") << selectionForNode("DOORS") << "Click places: nothing";
    Selection erasingDoor = selectionForNode("CDoor");
    startErasing(erasingDoor);
    // Erasing lists the same layers whatever was chosen before; the chosen door and, below, the
    // chosen entry are left out of the text.
    QTest::newRow("erase mode writes no door back")
        << erasingDoor << "Click erases: floor, object, door, entry";
    Selection erasing = selectionForNode("MAR2");
    startErasing(erasing);
    QTest::newRow("erase mode writes no entry back")
        << erasing << "Click erases: floor, object, door, entry";
    // A new map selects FloorA and keeps scenery 0, which names no component.
    Selection fresh;
    resetSelection(fresh);
    QTest::newRow("after a reset") << fresh << "Click places: FloorA";
    // WallE is chosen first, and resetSelection then adds FloorA beside it, so both names appear.
    Selection keptWall = selectionForNode("WallE");
    resetSelection(keptWall);
    QTest::newRow("a wall kept through New beside FloorA")
        << keptWall << "Click places: FloorA, WallE";
    // QTest stores a copy of each value when its row is added, so erasing `fresh` now leaves the
    // "after a reset" row as it was.
    startErasing(fresh);
    QTest::newRow("erase mode after a reset keeps the walls")
        << fresh << "Click erases: floor, object, door, entry";
}

void StatusTextTest::selectionText() {
    QFETCH(Selection, selection);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(selectionStatusText(selection)), expected);
}

// Off the map the line says what a click does; on the map it begins with the
// cell's "x, y". Whatever the palette choice, the two cannot be taken for each other.
void StatusTextTest::selectionTextNeverLooksLikeACell() {
    // Every palette node is tried twice: once as chosen and once in erase mode.
    for (const PaletteNode& node : kPaletteNodes) {
        Selection selection = selectionForNode(node.key);
        for (const bool erasing : {false, true}) {
            // Erasing is switched on only in the second pass of the inner loop, so the first pass
            // always checks the placing text.
            if (erasing)
                startErasing(selection);
            const QString text = QString::fromStdString(selectionStatusText(selection));
            QVERIFY2(text.startsWith(erasing ? "Click erases: " : "Click places: "),
                     qPrintable(text));
        }
    }
    MapDocument document;
    resetDocument(document);
    // A cell's line always begins with "x, y" and three spaces, a form the two selection prefixes
    // cannot take.
    QVERIFY(
        QString::fromStdString(cellStatusText(document.cells, {12, 10})).startsWith("12, 10   "));
}

void StatusTextTest::clearedScenery_data() {
    QTest::addColumn<int>("count"); // codes 30, 31, ... at (16, 3), (17, 3), ...
    QTest::addColumn<QString>("expected");
    // With no cleared cells the text is empty, so the status bar can leave the line out.
    QTest::newRow("nothing") << 0 << "";
    QTest::newRow("one") << 1 << "scenery code 30 at 16, 3 cleared: not a code the editor knows";
    QTest::newRow("three")
        << 3
        << "scenery codes 30 at 16, 3; 31 at 17, 3; 32 at 18, 3 cleared: not codes the editor "
           "knows";
    // Only the first three cells are written out; the other two are counted as "and 2 more".
    QTest::newRow("five") << 5
                          << "scenery codes 30 at 16, 3; 31 at 17, 3; 32 at 18, 3 and 2 more "
                             "cleared: not codes the editor knows";
}

void StatusTextTest::clearedScenery() {
    QFETCH(int, count);
    QFETCH(QString, expected);
    std::vector<ClearedScenery> cleared;
    // Row i puts code 30 + i at (16 + i, 3), matching the cells named in the expected texts.
    for (int i = 0; i < count; ++i)
        cleared.push_back({{16 + i, 3}, static_cast<std::int16_t>(30 + i)});
    QCOMPARE(QString::fromStdString(clearedSceneryText(cleared)), expected);
}

void StatusTextTest::windowTitle_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("expected");
    // An unnamed file that has not changed shows only the editor's name, with no "Untitled" part.
    QTest::newRow("untitled") << "" << false << "Rararizu Map Editor";
    QTest::newRow("untitled, changed") << "" << true << "Untitled* - Rararizu Map Editor";
    QTest::newRow("named") << "/home/me/maps/m1.map" << false << "m1.map - Rararizu Map Editor";
    // The name is cut after the last separator, whether it is "/" or "\\"; a changed document gets
    // "*" right after the name.
    QTest::newRow("named, changed")
        << "C:\\maps\\m2.map" << true << "m2.map* - Rararizu Map Editor";
}

void StatusTextTest::windowTitle() {
    QFETCH(QString, fileName);
    QFETCH(bool, changed);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(windowTitleFor(fileName.toStdString(), changed)), expected);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without making a GUI application.
QTEST_GUILESS_MAIN(StatusTextTest)
#include "test_status_text.moc"
