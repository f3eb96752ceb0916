// The tools without widgets: each row is a script of the pointer's input and
// commands, in map cells, run through the tool box, with the cells it must
// change written out, the step it must record and the cells left marked.

#include "core/editing/pick.h"
#include "core/session/editor_state.h"
#include "core/tools/tool_box.h"
#include "editor_fixture.h"

#include <QtTest>
#include <set>

using namespace zeziviv;

namespace {

// The map every script starts on: a ring of FloorB (code 2) at the top-left
// with WallE (scenery 5) on its cell 2, 0 and a console (object 4) on 3, 2;
// WallE alone at 6, 1 and a console alone at 8, 8.
MapDocument startMap() {
    // Each script and each expected map starts from this document, so the cells that expectedCells
    // leaves untouched are the same on both sides of the comparison.
    MapDocument document;
    document.bounds = Bounds::empty();
    // The door layer is filled with kNoDoor across the whole map, so no cell starts with a door.
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
            document.cells.at(x, y, kDoorLayer) = kNoDoor;
    // Each '2' is a FloorB cell: a 5 x 3 ring whose middle cells 1..3, 1 keep no floor.
    const char* const rows[] = {"22222", "2...2", "22222"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            if (rows[y][x] == '2')
                document.cells.at(x, y, kFloorLayer) = 2;
    document.cells.at(2, 0, kSceneryLayer) = 5;
    document.cells.at(6, 1, kSceneryLayer) = 5;
    document.cells.at(3, 2, kObjectLayer) = 4;
    document.cells.at(8, 8, kObjectLayer) = 4;
    // A file name is set, so the document counts as a saved file once the tests load it with
    // HistoryStart::Saved.
    document.fileName = "start.map";
    return document;
}

// "x,y" becomes a CellPos; a missing part reads as an empty string and turns into 0, so "5" gives
// 5, 0.
CellPos cellOf(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

// Only "R" gives the right button; any other word, or no word at all, gives the left one.
MouseButton buttonOf(const QString& text) {
    return text == QLatin1String("R") ? MouseButton::Right : MouseButton::Left;
}

// An unknown name falls back to the Brush, so a misspelt tool in a script still runs, with the
// Brush.
ToolKind toolOf(const QString& name) {
    if (name == QLatin1String("rect"))
        return ToolKind::Rectangle;
    if (name == QLatin1String("fill"))
        return ToolKind::Fill;
    if (name == QLatin1String("select"))
        return ToolKind::Select;
    if (name == QLatin1String("brush"))
        return ToolKind::Brush;
    if (name == QLatin1String("pick"))
        return ToolKind::Pick;
    if (name == QLatin1String("wall"))
        return ToolKind::Wall;
    if (name == QLatin1String("room"))
        return ToolKind::Room;
    return ToolKind::Brush;
}

// Runs "press 1,1 L; move 3,3; release 3,3 L; esc; ..." on the tool box.
void run(EditorState& state, ToolBox& tools, const QString& script) {
    // SkipEmptyParts lets a script end with ';', and simplified() collapses runs of spaces so each
    // command splits into clean words.
    for (const QString& command : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = command.simplified().split(QLatin1Char(' '));
        const QString& verb = words.at(0);
        // The modifiers are found by looking for the words "shift" and "alt" anywhere in the
        // command, so their order after the button does not matter.
        if (verb == QLatin1String("press"))
            tools.press(
                cellOf(words.at(1)), buttonOf(words.value(2)),
                {words.contains(QLatin1String("shift")), words.contains(QLatin1String("alt"))});
        else if (verb == QLatin1String("outline"))
            tools.setOutline(words.value(1) == QLatin1String("on"));
        else if (verb == QLatin1String("move"))
            tools.move(cellOf(words.at(1)));
        else if (verb == QLatin1String("release"))
            tools.release(cellOf(words.at(1)), buttonOf(words.value(2)));
        else if (verb == QLatin1String("leave"))
            tools.leave();
        else if (verb == QLatin1String("esc"))
            tools.escape();
        else if (verb == QLatin1String("settle"))
            state.settleGesture();
        else if (verb == QLatin1String("tool"))
            tools.choose(toolOf(words.at(1)));
        else if (verb == QLatin1String("choose"))
            chooseNode(state, words.at(1).toStdString());
        else if (verb == QLatin1String("erase"))
            startErasing(state.selection);
        else if (verb == QLatin1String("copy"))
            copyMarked(state);
        else if (verb == QLatin1String("paste"))
            tools.startPasting(*state.copied);
        else if (verb == QLatin1String("delete"))
            deleteMarked(state);
        else if (verb == QLatin1String("open"))
            state.replaceDocument(startMap(), HistoryStart::Saved);
        else
            QFAIL(qPrintable(QStringLiteral("unknown command: ") + verb));
    }
}

// Any unknown layer word reads as the floor layer, the same way "floor" does.
int layerOf(const QString& name) {
    if (name == QLatin1String("scenery"))
        return kSceneryLayer;
    if (name == QLatin1String("object"))
        return kObjectLayer;
    if (name == QLatin1String("door"))
        return kDoorLayer;
    if (name == QLatin1String("entry"))
        return kEntryLayer;
    return kFloorLayer;
}

// "floor 1..3,4..5=3; scenery 6,1=0": the start map with those values.
MapCells expectedCells(const QString& changes) {
    // The changes are applied to the start map, so a row lists only the cells that its script must
    // alter.
    MapCells cells = startMap().cells;
    for (const QString& change : changes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = change.simplified().split(QLatin1Char(' '));
        // Each change reads "<layer> x,y=value", where x and y may be ranges "a..b". For example
        // "floor 1..3,4..5=3" writes 3 into six cells.
        const QStringList place = words.at(1).split(QLatin1Char('='));
        const QStringList xy = place.at(0).split(QLatin1Char(','));
        const auto range = [](const QString& text) {
            // A single number gives one piece, so its first and last ends are the same and the
            // range covers one cell.
            const QStringList ends = text.split(QStringLiteral(".."));
            return std::pair{ends.first().toInt(), ends.last().toInt()};
        };
        const auto [left, right] = range(xy.at(0));
        const auto [top, bottom] = range(xy.at(1));
        // Changes are applied in the order they are written, so a later change to the same cell
        // overwrites an earlier one; the pick rows rely on this to clear layers.
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                cells.at(x, y, layerOf(words.at(0))) =
                    static_cast<std::int16_t>(place.at(1).toInt());
    }
    return cells;
}

// Returns an empty string when every layer matches, so a comparison with QString() passes, and
// otherwise reports the first cell that differs, in order of layer, then row, then column.
QString firstDifference(const MapCells& actual, const MapCells& expected) {
    for (int layer = 0; layer < kLayerCount; ++layer)
        for (int y = 0; y < kMapStride; ++y)
            for (int x = 0; x < kMapStride; ++x)
                if (actual.at(x, y, layer) != expected.at(x, y, layer))
                    return QStringLiteral("layer %1 at %2, %3: %4, expected %5")
                        .arg(layer)
                        .arg(x)
                        .arg(y)
                        .arg(actual.at(x, y, layer))
                        .arg(expected.at(x, y, layer));
    return {};
}

// An empty rectangle gives "", which matches an empty "marked" column; any other gives its
// inclusive corners as "left,top,right,bottom".
QString rectText(const CellRect& rect) {
    if (rect.empty())
        return {};
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left)
        .arg(rect.top)
        .arg(rect.right)
        .arg(rect.bottom);
}

} // namespace

class ToolsTest : public QObject {
    Q_OBJECT

private slots:
    // The changes column uses the format of expectedCells, step is the undo name the script must
    // leave behind (empty for none), and marked uses the format of rectText.
    void gestures_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("marked");

        // The Brush: a click, a right click, drags.
        QTest::newRow("brush click places the choice")
            << "choose FloorC; press 6,4 L; release 6,4 L"
            << "floor 6,4=3"
            << "Place FloorC"
            << "";
        // WallE at 6, 1 has no floor under it; the right click clears its scenery, and a cell's
        // floor would be left in place.
        QTest::newRow("brush right click clears but the floor") << "press 6,1 R; release 6,1 R"
                                                                << "scenery 6,1=0"
                                                                << "Clear cell"
                                                                << "";
        // The release lands off the pressed cell, so nothing is placed, no step is recorded and
        // the document stays unchanged.
        QTest::newRow("brush release on another cell places nothing")
            << "choose FloorC; press 6,4 L; release 7,4 L"
            << ""
            << ""
            << "";
        // The drag goes from 0 to 3 and back to 2; going back paints no cell twice, and the whole
        // drag is a single step.
        QTest::newRow("brush drag paints each cell once")
            << "choose FloorC; press 0,5 L; move 3,5; move 2,5; release 2,5 L"
            << "floor 0..3,5=3"
            << "Paint FloorC"
            << "";
        // The pointer jumps from 0, 6 to 3, 9, and the cells in between (1, 7 and 2, 8) are filled
        // in so the line has no holes.
        QTest::newRow("brush fast diagonal drag leaves no gaps")
            << "choose FloorC; press 0,6 L; move 3,9; release 3,9 L"
            << "floor 0,6=3; floor 1,7=3; floor 2,8=3; floor 3,9=3"
            << "Paint FloorC"
            << "";
        QTest::newRow("brush right drag clears cells") << "press 6,1 R; move 6,2; release 6,2 R"
                                                       << "scenery 6,1=0"
                                                       << "Clear cells"
                                                       << "";
        // The view is 18 cells wide from origin 0, so column 17 is its last; the cells past it, up
        // to 30, are not painted.
        QTest::newRow("brush drag past the edge paints up to the edge")
            << "choose FloorC; press 14,3 L; move 30,3; release 30,3 L"
            << "floor 14..17,3=3"
            << "Paint FloorC"
            << "";
        // Coming back into the view at 10, 4 paints that cell alone, with no line drawn back from
        // 17, 4.
        QTest::newRow("brush drag out and back draws no line back")
            << "choose FloorC; press 14,4 L; move 30,4; move 10,4; release 10,4 L"
            << "floor 14..17,4=3; floor 10,4=3"
            << "Paint FloorC"
            << "";
        // Escape does not end a Brush drag, so the cell 3, 5 reached after it is still painted.
        QTest::newRow("brush drag goes on through Escape")
            << "choose FloorC; press 0,5 L; move 2,5; esc; move 3,5; release 3,5 L"
            << "floor 0..3,5=3"
            << "Paint FloorC"
            << "";
        // Settling ends the drag at 2, 5, so the later move and release paint nothing and add no
        // second step.
        QTest::newRow("brush drag settled by a command ends there")
            << "choose FloorC; press 0,5 L; move 2,5; settle; move 3,5; release 3,5 L"
            << "floor 0..2,5=3"
            << "Paint FloorC"
            << "";

        // Erasing clears floor, object, door and entry, and never writes back
        // what the palette chose before: walls and scenery stay.
        QTest::newRow("brush erase click on a wall after Cryo SW keeps the wall")
            << "choose CRYOSW; erase; press 2,0 L; release 2,0 L"
            << "floor 2,0=0"
            << "Erase"
            << "";
        // Erasing along 1..3, 2 clears the ring's floor and the console at 3, 2; WallB, chosen
        // before, is not drawn.
        QTest::newRow("brush erase drag after a wall choice puts no wall in")
            << "choose WallB; erase; press 1,2 L; move 3,2; release 3,2 L"
            << "floor 1..3,2=0; object 3,2=0"
            << "Erase"
            << "";

        // The Rectangle.
        QTest::newRow("rectangle fills on release")
            << "choose FloorC; tool rect; press 1,4 L; move 3,5; release 3,5 L"
            << "floor 1..3,4..5=3"
            << "Fill rectangle"
            << "";
        // Pressing at the bottom-right corner and dragging up-left gives the same cells as the
        // other way round.
        QTest::newRow("rectangle from the bottom-right corner")
            << "choose FloorC; tool rect; press 3,5 L; move 1,4; release 1,4 L"
            << "floor 1..3,4..5=3"
            << "Fill rectangle"
            << "";
        // After Escape drops the rectangle, the release has nothing left to fill.
        QTest::newRow("rectangle dropped by Escape")
            << "choose FloorC; tool rect; press 1,4 L; move 3,5; esc; release 3,5 L"
            << ""
            << ""
            << "";
        // The rectangle 5..6, 0..1 holds only WallE at 6, 1 and no floor, so that wall is the only
        // change.
        QTest::newRow("rectangle right drag clears")
            << "tool rect; press 5,0 R; move 6,1; release 6,1 R"
            << "scenery 6,1=0"
            << "Fill rectangle"
            << "";
        // Rows 0 and 2 of 1..3 lose their floor, row 1 has none to lose, and the console at 3, 2
        // goes; WallE at 2, 0 stays, and no door is written.
        QTest::newRow("rectangle erase after a door choice writes no door")
            << "choose CDoor; erase; tool rect; press 1,0 L; move 3,2; release 3,2 L"
            << "floor 1..3,0=0; floor 1..3,2=0; object 3,2=0"
            << "Fill rectangle"
            << "";
        // The corner reached at 17, 4 is kept when the pointer goes on to 30, 4, past the view.
        QTest::newRow("rectangle keeps its corner past the edge")
            << "choose FloorC; tool rect; press 15,4 L; move 17,4; move 30,4; release 30,4 L"
            << "floor 15..17,4=3"
            << "Fill rectangle"
            << "";

        // The Rectangle's outline: Shift at the press, or the Outline toggle.
        QTest::newRow("outline 1 x 1")
            << "choose FloorC; tool rect; press 8,4 L shift; release 8,4 L"
            << "floor 8,4=3"
            << "Outline rectangle"
            << "";
        // With a width of one there is no middle to leave, so every cell of the column is on the
        // outline.
        QTest::newRow("outline 1 x N")
            << "choose FloorC; tool rect; press 8,4 L shift; move 8,7; release 8,7 L"
            << "floor 8,4..7=3"
            << "Outline rectangle"
            << "";
        QTest::newRow("outline N x 1")
            << "choose FloorC; tool rect; press 7,4 L shift; move 10,4; release 10,4 L"
            << "floor 7..10,4=3"
            << "Outline rectangle"
            << "";
        // The drag runs up-left from 8, 5 to 7, 4; all four cells of a 2 x 2 outline lie on its
        // edge.
        QTest::newRow("outline 2 x 2")
            << "choose FloorC; tool rect; press 8,5 L shift; move 7,4; release 7,4 L"
            << "floor 7..8,4..5=3"
            << "Outline rectangle"
            << "";
        // Only the middle cell 8, 4 is left without WallE; Outline is set with the toggle here
        // rather than with Shift.
        QTest::newRow("outline 3 x 3 leaves the middle")
            << "choose WallE; tool rect; outline on; press 7,3 L; move 9,5; release 9,5 L"
            << "scenery 7..9,3=5; scenery 7,4=5; scenery 9,4=5; scenery 7..9,5=5"
            << "Outline rectangle"
            << "";
        // Dragging the whole 18 x 16 view draws its four edges and leaves every cell inside them
        // as it was.
        QTest::newRow("outline of the whole view from the toggle")
            << "choose FloorC; tool rect; outline on; press 0,0 L; move 17,15; release 17,15 L"
            << "floor 0..17,0=3; floor 0,0..15=3; floor 17,0..15=3; floor 0..17,15=3"
            << "Outline rectangle"
            << "";
        // On the edge of 6..8, 1..8 the only contents are WallE at 6, 1 and the console at 8, 8;
        // both are corners and both are cleared.
        QTest::newRow("outline right drag clears the edge only")
            << "tool rect; press 6,1 R shift; move 8,8; release 8,8 R"
            << "scenery 6,1=0; object 8,8=0"
            << "Outline rectangle"
            << "";
        // The outline of 0..2, 0..2 loses its floor, except for 1, 1 (the middle) and 2, 1
        // (hollow); WallE on the top edge stays.
        QTest::newRow("outline erase after Cryo SW keeps the wall on its edge")
            << "choose CRYOSW; erase; tool rect; outline on; press 0,0 L; move 2,2; "
               "release 2,2 L"
            << "floor 0..2,0=0; floor 0,1=0; floor 0..2,2=0"
            << "Outline rectangle"
            << "";
        // Outline switched off again gives a filled rectangle, named as a fill.
        QTest::newRow("outline off again fills")
            << "choose FloorC; tool rect; outline on; outline off; press 7,4 L; move 8,5; "
               "release 8,5 L"
            << "floor 7..8,4..5=3"
            << "Fill rectangle"
            << "";

        // The Wall tool: joined wall sections along the drag, on no floor.
        QTest::newRow("wall click puts a post") << "tool wall; press 10,5 L; release 10,5 L"
                                                << "scenery 10,5=17"
                                                << "Draw walls"
                                                << "";
        // The drag ends 4 across and 1 down, so the line runs along x at the pressed row 5. The
        // two end cells get codes that differ from the sections in between.
        QTest::newRow("wall drag follows the longer axis")
            << "tool wall; press 10,5 L; move 12,6; move 14,6; release 14,6 L"
            << "scenery 10,5=13; scenery 11..13,5=1; scenery 14,5=12"
            << "Draw walls"
            << "";
        // The drag ends 1 across and 2 down, so the line runs down column 10.
        QTest::newRow("wall drag down") << "tool wall; press 10,5 L; move 11,7; release 11,7 L"
                                        << "scenery 10,5=15; scenery 10,6=2; scenery 10,7=14"
                                        << "Draw walls"
                                        << "";
        // The wall takes the floor at 0, 1 and 4, 1, its section at 2, 1 joins WallE above it, and
        // 2, 0 is rewritten with the join.
        QTest::newRow("wall drag through a room joins its wall and takes the floor")
            << "tool wall; press 0,1 L; move 4,1; release 4,1 L"
            << "floor 0,1=0; floor 4,1=0; scenery 0,1=13; scenery 1,1=1; scenery 2,1=8; "
               "scenery 3,1=1; scenery 4,1=12; scenery 2,0=9"
            << "Draw walls"
            << "";
        // Shift at the press walls the edge of 10..12, 4..6, and its corners take their own codes;
        // the middle cell 11, 5 stays empty.
        QTest::newRow("wall outline with Shift walls a rectangle round")
            << "tool wall; press 10,4 L shift; move 12,6; release 12,6 L"
            << "scenery 10,4=3; scenery 11,4=1; scenery 12,4=4; scenery 10,5=2; scenery 12,5=2; "
               "scenery 10,6=5; scenery 11,6=1; scenery 12,6=6"
            << "Draw walls"
            << "";
        QTest::newRow("wall outline from the toggle")
            << "tool wall; outline on; press 10,4 L; move 11,5; release 11,5 L"
            << "scenery 10,4=3; scenery 11,4=4; scenery 10,5=5; scenery 11,5=6"
            << "Draw walls"
            << "";
        // The right drag takes out only the wall in its path at 6, 1 and records the step as
        // "Remove walls".
        QTest::newRow("wall right drag takes walls away")
            << "tool wall; press 5,1 R; move 7,1; release 7,1 R"
            << "scenery 6,1=0"
            << "Remove walls"
            << "";
        QTest::newRow("wall drag dropped by Escape")
            << "tool wall; press 10,5 L; move 14,5; esc; release 14,5 L"
            << ""
            << ""
            << "";

        // The Room tool.
        QTest::newRow("room: the floor chosen last inside, joined walls round")
            << "choose FloorC; choose CDoor; tool room; press 10,4 L; move 13,6; release 13,6 L"
            << "floor 11..12,5=3; scenery 10,4=3; scenery 11..12,4=1; scenery 13,4=4; "
               "scenery 10,5=2; scenery 13,5=2; scenery 10,6=5; scenery 11..12,6=1; "
               "scenery 13,6=6"
            << "Draw room"
            << "";
        // The Room tool has no right-button action: no cell changes and no step is recorded.
        QTest::newRow("room right drag does nothing")
            << "tool room; press 10,4 R; move 13,6; release 13,6 R"
            << ""
            << ""
            << "";

        // Pick: Alt+click, or the Pick tool for one click.
        QTest::newRow("alt click picks the wall for the next click")
            << "choose FloorC; press 2,0 L alt; release 2,0 L; press 7,7 L; release 7,7 L"
            << "scenery 7,7=5"
            << "Place WallE"
            << "";
        // After one pick the Rectangle comes back, now carrying the console picked at 8, 8, and
        // fills 10..11, 10 with it.
        QTest::newRow("pick tool picks once, then the tool before it works")
            << "tool rect; tool pick; press 8,8 L; release 8,8 L; press 10,10 L; move 11,10; "
               "release 11,10 L"
            << "object 10..11,10=4"
            << "Fill rectangle"
            << "";
        // 30, 30 holds nothing to pick, so FloorC stays chosen and is what the next click places.
        QTest::newRow("pick on an empty cell keeps the choice")
            << "choose FloorC; press 30,30 L alt; release 30,30 L; press 7,7 L; release 7,7 L"
            << "floor 7,7=3"
            << "Place FloorC"
            << "";

        // The Fill.
        QTest::newRow("fill gives the area of the floor code but the wall")
            << "choose FloorC; tool fill; press 1,0 L; release 1,0 L"
            << "floor 0..1,0=3; floor 3..4,0=3; floor 0,1=3; floor 4,1=3; floor 0..4,2=3"
            << "Fill area"
            << "";
        // Erasing fills the whole floor area linked to 1, 0, walls excepted: it clears the ring's
        // floor and the console at 3, 2.
        QTest::newRow("fill erase after a wall choice clears the room, walls kept")
            << "choose WallB; erase; tool fill; press 1,0 L; release 1,0 L"
            << "floor 0..1,0=0; floor 3..4,0=0; floor 0,1=0; floor 4,1=0; floor 0..4,2=0; "
               "object 3,2=0"
            << "Fill area"
            << "";
        // As with the Brush, a fill happens only when the release lands on the pressed cell.
        QTest::newRow("fill released on another cell does nothing")
            << "choose FloorC; tool fill; press 1,0 L; release 2,0 L"
            << ""
            << ""
            << "";
        // The right-button fill takes out the console at 3, 2, the area's only non-floor content,
        // and leaves the FloorB in place.
        QTest::newRow("fill right click clears the area but its floor")
            << "tool fill; press 1,0 R; release 1,0 R"
            << "object 3,2=0"
            << "Fill area"
            << "";
        // Both a left click on the wall at 2, 0 and a right click on the wall at 6, 1 leave the
        // map as it was.
        QTest::newRow("fill on a wall does nothing")
            << "choose FloorC; tool fill; press 2,0 L; release 2,0 L; press 6,1 R; release 6,1 R"
            << ""
            << ""
            << "";
        // From 20, 20 the open area reaches the lone console at 8, 8, which is cleared; the walls
        // stay.
        QTest::newRow("fill right click around the rooms leaves the walls standing")
            << "tool fill; press 20,20 R; release 20,20 R"
            << "object 8,8=0"
            << "Fill area"
            << "";

        // The Select tool and the marked cells.
        QTest::newRow("select marks the dragged rectangle")
            << "tool select; press 1,1 L; move 3,2; release 3,2 L"
            << ""
            << ""
            << "1,1,3,2";
        // After Escape, neither the move to 4, 4 nor the release marks anything.
        QTest::newRow("select dropped by Escape stays dropped")
            << "tool select; press 1,1 L; move 3,2; esc; move 4,4; release 4,4 L"
            << ""
            << ""
            << "";
        QTest::newRow("select with the right button marks nothing")
            << "tool select; press 1,1 R; release 1,1 R"
            << ""
            << ""
            << "";
        QTest::newRow("Escape lets go of the marked cells")
            << "tool select; press 1,1 L; move 2,2; release 2,2 L; esc"
            << ""
            << ""
            << "";
        // Open drops the mark, so the delete after it has nothing to empty and records no step.
        QTest::newRow("a mark does not survive Open")
            << "tool select; press 1,1 L; move 3,2; release 3,2 L; open; delete"
            << ""
            << ""
            << "";
        // Within 1..2, 0..1 only row 0 holds floor, and 2, 0 also holds WallE; the mark stays
        // after the delete.
        QTest::newRow("delete empties the marked cells")
            << "tool select; press 1,0 L; move 2,1; release 2,1 L; delete"
            << "floor 1..2,0=0; scenery 2,0=0"
            << "Delete"
            << "1,0,2,1";

        // Paste.
        QTest::newRow("paste puts the block at the pressed cell")
            << "tool select; press 0,0 L; move 2,0; release 2,0 L; copy; paste; press 10,10 L; "
               "release 10,10 L"
            << "floor 10..12,10=2; scenery 12,10=5"
            << "Paste"
            << "0,0,2,0";
        // A right press drops the waiting block; the mark it was copied from stays.
        QTest::newRow("paste dropped by a right press")
            << "tool select; press 0,0 L; move 2,0; release 2,0 L; copy; paste; press 10,10 R; "
               "release 10,10 R"
            << ""
            << ""
            << "0,0,2,0";
        // A click with the Select tool marks the one cell 0, 0. Once Escape drops the paste, the
        // Select tool gets the press at 10, 10 and marks that single cell.
        QTest::newRow("paste dropped by Escape")
            << "tool select; press 0,0 L; release 0,0 L; copy; paste; esc; press 10,10 L; "
               "release 10,10 L"
            << ""
            << ""
            << "10,10,10,10";
    }

    void gestures() {
        QFETCH(QString, script);
        QFETCH(QString, changes);
        QFETCH(QString, step);
        QFETCH(QString, marked);

        EditorState state;
        // Starting from a saved document lets isChanged show whether the script changed anything.
        state.replaceDocument(startMap(), HistoryStart::Saved);
        ToolBox tools(state);
        run(state, tools, script);

        QCOMPARE(firstDifference(state.document().cells, expectedCells(changes)), QString());
        QCOMPARE(QString::fromStdString(state.history().undoName()), step);
        // A gesture is recorded as a single step at most, whatever the number of moves it has.
        QVERIFY(state.history().stepCount() <= 1);
        // The document counts as changed exactly when a step was recorded.
        QCOMPARE(state.isChanged(), !step.isEmpty());
        QCOMPARE(rectText(state.marked), marked);
        // Each script must end with its gesture finished or dropped.
        QVERIFY(!tools.gestureUnderWay());
    }

    // The node a pick takes from a cell: the entry point, else the door, else the
    // object, else the scenery, else the floor.
    void pickTakesTheTopComponent_data() {
        QTest::addColumn<QString>("layers");
        QTest::addColumn<QString>("picked");
        // The rows below take the upper layers away one at a time, through later changes that
        // overwrite these values.
        const QString all = "entry 20,20=10; door 20,20=1; object 20,20=4; scenery 20,20=5; "
                            "floor 20,20=3";
        QTest::newRow("entry point first") << all << "MAR1";
        QTest::newRow("then the door") << all + "; entry 20,20=0"
                                       << "CDoor";
        QTest::newRow("then the object") << all + "; entry 20,20=0; door 20,20=-1"
                                         << "COMPCON1";
        QTest::newRow("then the scenery") << all + "; entry 20,20=0; door 20,20=-1; object 20,20=0"
                                          << "WallE";
        QTest::newRow("then the floor")
            << all + "; entry 20,20=0; door 20,20=-1; object 20,20=0; scenery 20,20=0"
            << "FloorC";
        // Entry code 99 names no component, so the pick passes it over to the floor below.
        QTest::newRow("an unknown code is passed over") << "entry 20,20=99; floor 20,20=3"
                                                        << "FloorC";
        // With no changes, 20, 20 is empty in the start map, so nothing is picked and the node is
        // null.
        QTest::newRow("an empty cell picks nothing") << ""
                                                     << "";
    }
    void pickTakesTheTopComponent() {
        QFETCH(QString, layers);
        QFETCH(QString, picked);
        const MapCells cells = expectedCells(layers);
        const PaletteNode* node = pickedNode(cells, {20, 20});
        QCOMPARE(node ? QString::fromLatin1(node->key.data(), static_cast<int>(node->key.size()))
                      : QString(),
                 picked);

        EditorState state;
        state.replaceDocument(startMap(), HistoryStart::Saved);
        // The map is given the same cells as the pickedNode check above, so both parts of the test
        // see one cell.
        setUpMap(state, [&](MapDocument& d) { d.cells = cells; });
        ToolBox tools(state);
        // FloorZ is chosen first, so that when nothing is picked the test can see that the choice
        // was kept.
        chooseNode(state, "FloorZ");
        // The press uses Alt, the second modifier, so it picks rather than paints.
        tools.press({20, 20}, MouseButton::Left, {false, true});
        QCOMPARE(QString::fromStdString(tools.takePicked().value_or("")), picked);
        // takePicked hands on the key once; a second call finds nothing.
        QVERIFY(!tools.takePicked());
        const PaletteNode* shown = nodeOfSelection(state.selection);
        QVERIFY(shown);
        QCOMPARE(QString::fromLatin1(shown->key.data(), static_cast<int>(shown->key.size())),
                 picked.isEmpty() ? QString("FloorZ") : picked);
    }

    // A block with the cryo pod at its top-left, a door under it and a squad
    // entry at its right end, turned: the pod's pieces come to their corners.
    void turnsKeepTheCryoPodWhole_data() {
        QTest::addColumn<QStringList>("turns");
        QTest::addColumn<QStringList>("scenery"); // rows of the turned block's scenery
        QTest::addColumn<QString>("door");        // x,y of the door
        QTest::addColumn<QString>("entry");       // x,y of the squad entry
        // The block, 3 wide and 3 high:  NW NE .   /  SW SE E   /  D . .
        QTest::newRow("as copied")
            << QStringList{} << QStringList{"78 79 0", "81 80 0", "0 0 0"} << "0,2"
            << "2,1";
        QTest::newRow("flip horizontally")
            << QStringList{"h"} << QStringList{"0 78 79", "0 81 80", "0 0 0"} << "2,2"
            << "0,1";
        QTest::newRow("flip vertically")
            << QStringList{"v"} << QStringList{"0 0 0", "78 79 0", "81 80 0"} << "0,0"
            << "2,1";
        // Turning right carries cell x, y to 2 - y, x: the door goes from 0, 2 to 0, 0 and the
        // entry from 2, 1 to 1, 2. A plain move would bring NW to 2, 0, but the pod lands upright
        // with NW at 1, 0.
        QTest::newRow("rotate right")
            << QStringList{"r"} << QStringList{"0 78 79", "0 81 80", "0 0 0"} << "0,0"
            << "1,2";
        // Turning left carries x, y to y, 2 - x: the door goes from 0, 2 to 2, 2 and the entry
        // from 2, 1 to 1, 0.
        QTest::newRow("rotate left")
            << QStringList{"l"} << QStringList{"0 0 0", "78 79 0", "81 80 0"} << "2,2"
            << "1,0";
        QTest::newRow("four rotations give it back")
            << QStringList{"r", "r", "r", "r"} << QStringList{"78 79 0", "81 80 0", "0 0 0"}
            << "0,2"
            << "2,1";
        QTest::newRow("flip twice gives it back")
            << QStringList{"h", "h", "v", "v"} << QStringList{"78 79 0", "81 80 0", "0 0 0"}
            << "0,2"
            << "2,1";
        QTest::newRow("left undoes right")
            << QStringList{"r", "l"} << QStringList{"78 79 0", "81 80 0", "0 0 0"} << "0,2"
            << "2,1";
    }
    void turnsKeepTheCryoPodWhole() {
        QFETCH(QStringList, turns);
        QFETCH(QStringList, scenery);
        QFETCH(QString, door);
        QFETCH(QString, entry);
        MapCells cells = startMap().cells;
        // Floor 1 under all nine cells lets the loop below check that floor lies in every cell
        // after any turn.
        for (int y = 20; y < 23; ++y)
            for (int x = 20; x < 23; ++x)
                cells.at(x, y, kFloorLayer) = 1;
        cells.at(20, 20, kSceneryLayer) = 78;
        cells.at(21, 20, kSceneryLayer) = 79;
        cells.at(21, 21, kSceneryLayer) = 80;
        cells.at(20, 21, kSceneryLayer) = 81;
        cells.at(20, 22, kDoorLayer) = 1;
        cells.at(22, 21, kEntryLayer) = 10;
        // The rectangle's corners are inclusive, so 20..22 gives a 3 x 3 block.
        const CellBlock block = copyBlock(cells, {20, 20, 22, 22});
        CellBlock turned = block;
        for (const QString& turn : turns)
            turned = turnedBlock(turned, turn == "h"   ? BlockTurn::FlipHorizontally
                                         : turn == "v" ? BlockTurn::FlipVertically
                                         : turn == "r" ? BlockTurn::RotateRight
                                                       : BlockTurn::RotateLeft);
        QStringList rows;
        QString doorAt;
        QString entryAt;
        for (int y = 0; y < turned.height; ++y) {
            QStringList row;
            for (int x = 0; x < turned.width; ++x) {
                row << QString::number(turned.at(x, y, kSceneryLayer));
                if (turned.at(x, y, kDoorLayer) == 1)
                    doorAt = QStringLiteral("%1,%2").arg(x).arg(y);
                if (turned.at(x, y, kEntryLayer) == 10)
                    entryAt = QStringLiteral("%1,%2").arg(x).arg(y);
                QCOMPARE(turned.at(x, y, kFloorLayer), std::int16_t{1});
            }
            rows << row.join(' ');
        }
        QCOMPARE(rows, scenery);
        QCOMPARE(doorAt, door);
        QCOMPARE(entryAt, entry);
        // Four turns (the h h v v row among them) and right followed by left must give back the
        // block as copied, cell for cell.
        if (turns.size() % 4 == 0 || turns == QStringList{"r", "l"})
            QVERIFY(turned == block);
    }

    // A door that a tool puts on a wall it cannot go into is left out, and the
    // state says why, for the status bar; on a straight wall it takes its place.
    void doorOnAWallSaysWhyWhenRefused() {
        EditorState state;
        state.replaceDocument(startMap(), HistoryStart::Saved);
        ToolBox tools(state);
        tools.choose(ToolKind::Room);
        // The room's wall ring runs from 10, 4 to 13, 7; 10, 4 is its top-left corner.
        tools.press({10, 4}, MouseButton::Left);
        tools.move({13, 7});
        tools.release({13, 7}, MouseButton::Left);
        chooseNode(state, "CDoor");
        tools.choose(ToolKind::Brush);
        tools.press({10, 4}, MouseButton::Left);
        tools.release({10, 4}, MouseButton::Left);
        // The notice is read and cleared together, so the check after the drag sees only the
        // notice that drag writes.
        QCOMPARE(QString::fromStdString(std::exchange(state.notice, {})),
                 QString("Closed Door not placed at 10, 4: WallC is a corner, and a door goes "
                         "into a straight wall"));
        // The refused door leaves nothing in the door layer.
        QCOMPARE(state.document().cells.at(10, 4, kDoorLayer), kNoDoor);
        // A drag of the Brush down the wall: the run takes the door, and the corner
        // below, now ending at it, does not.
        tools.press({10, 6}, MouseButton::Left);
        tools.move({10, 7});
        tools.release({10, 7}, MouseButton::Left);
        QCOMPARE(QString::fromStdString(state.notice),
                 QString("Closed Door not placed at 10, 7: WallM is the end of a wall, and a "
                         "door goes into a straight wall"));
        // The door replaces the straight wall section at 10, 6: its scenery goes, and floor is put
        // under it and under the cell 9, 6 to its west.
        QCOMPARE(state.document().cells.at(10, 6, kDoorLayer), std::int16_t{1});
        QCOMPARE(state.document().cells.at(10, 6, kSceneryLayer), std::int16_t{0});
        // The wall above, at 10, 5, is rewritten to end at the door.
        QCOMPARE(state.document().cells.at(10, 5, kSceneryLayer), std::int16_t{14});
        QCOMPARE(state.document().cells.at(10, 6, kFloorLayer), std::int16_t{1});
        QCOMPARE(state.document().cells.at(9, 6, kFloorLayer), std::int16_t{1});
        // The drag is recorded under the Brush's paint step, named after the door that went in.
        QCOMPARE(QString::fromStdString(state.history().undoName()), QString("Paint Closed Door"));
    }

    // A palette choice hands the clicks back to the Brush from the Wall tool, and
    // from the Room tool unless it is a floor, the room's floor.
    void paletteChoiceBringsTheBrushBack() {
        EditorState state;
        ToolBox tools(state);
        tools.choose(ToolKind::Room);
        chooseNode(state, "FloorC");
        // A floor chosen while the Room tool is active stays with the Room tool and becomes
        // roomFloor.
        tools.paletteChosen(state.selection);
        QCOMPARE(tools.active(), ToolKind::Room);
        QCOMPARE(state.roomFloor, std::int16_t{3});
        chooseNode(state, "DOORS");
        // A category node is not a floor, yet it keeps the Room tool active.
        tools.paletteChosen(state.selection);
        QCOMPARE(tools.active(), ToolKind::Room);
        chooseNode(state, "CDoor");
        tools.paletteChosen(state.selection);
        // A door choice hands the clicks to the Brush, and the room's floor stays 3.
        QCOMPARE(tools.active(), ToolKind::Brush);
        QCOMPARE(state.roomFloor, std::int16_t{3});
        tools.choose(ToolKind::Wall);
        chooseNode(state, "FloorD");
        // The Wall tool gives way to the Brush even for a floor choice.
        tools.paletteChosen(state.selection);
        QCOMPARE(tools.active(), ToolKind::Brush);
        tools.choose(ToolKind::Rectangle);
        chooseNode(state, "CDoor");
        tools.paletteChosen(state.selection);
        // Tools other than Wall and Room keep the clicks whatever is chosen.
        QCOMPARE(tools.active(), ToolKind::Rectangle);
    }

    // A tall block turned while it waits is pasted turned.
    void turnedPasteIsPastedTurned() {
        EditorState state;
        state.replaceDocument(startMap(), HistoryStart::Saved);
        ToolBox tools(state);
        tools.choose(ToolKind::Select);
        // The column 0, 0..0, 2 is all FloorB, so the copy is a 1 x 3 block.
        tools.press({0, 0}, MouseButton::Left);
        tools.move({0, 2});
        tools.release({0, 2}, MouseButton::Left);
        copyMarked(state);
        tools.startPasting(*state.copied);
        tools.turnPaste(BlockTurn::RotateRight);
        tools.move({10, 5});
        // Turned right, the block is 3 wide and 1 high, so its preview at 10, 5 covers 10..12, 5.
        QCOMPARE(tools.marks().back(), (ToolMark{ToolMark::Kind::Paste, {10, 5, 12, 5}}));
        // A press puts the waiting block down straight away, without a release, and ends the
        // paste.
        tools.press({10, 5}, MouseButton::Left);
        QCOMPARE(state.document().cells.at(12, 5, kFloorLayer), std::int16_t{2});
        QCOMPARE(state.document().cells.at(11, 5, kFloorLayer), std::int16_t{2});
        QCOMPARE(state.document().cells.at(10, 5, kFloorLayer), std::int16_t{2});
        // The cell under 10, 5 stays empty, which shows the block was not put down in its tall
        // form.
        QCOMPARE(state.document().cells.at(10, 6, kFloorLayer), std::int16_t{0});
        QVERIFY(!tools.isPasting());
        tools.turnPaste(BlockTurn::RotateLeft); // no block waits: nothing
        QVERIFY(!tools.isPasting());
    }

    // The node the palette highlights is the one a click places.
    void highlightFollowsWhatAClickPlaces() {
        EditorState state;
        const auto shown = [&]() {
            const PaletteNode* node = nodeOfSelection(state.selection);
            return node ? QString::fromLatin1(node->key.data(), static_cast<int>(node->key.size()))
                        : QString();
        };
        // ClearMap stands in for New; afterwards FloorA alone is selected and is highlighted.
        ClearMap(state);
        QCOMPARE(shown(), QString("FloorA"));
        chooseNode(state, "ODoor");
        QCOMPARE(shown(), QString("ODoor"));
        startErasing(state.selection);
        // In erase mode a click places no node, so nothing is highlighted.
        QCOMPARE(shown(), QString());
        chooseNode(state, "MEP");
        QCOMPARE(shown(), QString("MEP"));
        // The entry choice is kept through New, with FloorA beside it: two components.
        ClearMap(state);
        QCOMPARE(shown(), QString());
        chooseNode(state, "FloorQ");
        ClearMap(state);
        // Once FloorQ has replaced the entry, New leaves FloorA as the one component, and it is
        // highlighted again.
        QCOMPARE(shown(), QString("FloorA"));
    }

    // What the grid is given to draw while a gesture lasts and a block waits.
    void marksFollowTheGesture() {
        EditorState state;
        state.replaceDocument(startMap(), HistoryStart::Saved);
        ToolBox tools(state);
        tools.choose(ToolKind::Rectangle);
        tools.press({1, 4}, MouseButton::Left);
        tools.move({3, 5});
        // While the rectangle is dragged, its span is given as a Rubber mark from corner to
        // corner.
        QCOMPARE(tools.marks(), (std::vector<ToolMark>{{ToolMark::Kind::Rubber, {1, 4, 3, 5}}}));
        // The size counts cells inclusively: 1..3 is 3 wide and 4..5 is 2 high.
        QCOMPARE(tools.dragSizeText(), std::string("3 x 2"));
        tools.release({3, 5}, MouseButton::Left);
        QVERIFY(tools.marks().empty());
        QCOMPARE(tools.dragSizeText(), std::string());

        tools.choose(ToolKind::Select);
        tools.press({0, 0}, MouseButton::Left);
        tools.move({1, 1});
        QCOMPARE(tools.dragSizeText(), std::string("2 x 2"));
        tools.release({1, 1}, MouseButton::Left);
        copyMarked(state);
        tools.startPasting(*state.copied);
        tools.move({10, 5});
        QCOMPARE(tools.current().name(), std::string_view("Paste"));
        // While a block waits, the marked cells stay shown, with the Paste preview after them, and
        // the Paste stands as the current tool.
        QCOMPARE(tools.marks(), (std::vector<ToolMark>{{ToolMark::Kind::Marked, {0, 0, 1, 1}},
                                                       {ToolMark::Kind::Paste, {10, 5, 11, 6}}}));
        // The block stays where the pointer left it, for the Edit menu's turns.
        tools.leave();
        QCOMPARE(tools.marks().back(), (ToolMark{ToolMark::Kind::Paste, {10, 5, 11, 6}}));
        tools.escape();
        // Escape drops the waiting block and leaves only the Marked mark.
        QCOMPARE(tools.marks().size(), std::size_t{1});

        // A Wall drag shows the line it would draw, a Room drag its rectangle.
        tools.escape();
        tools.choose(ToolKind::Wall);
        tools.press({2, 8}, MouseButton::Left);
        tools.move({6, 9});
        // The drag ends 4 across and 1 down, so the Wall's rubber line runs along row 8 alone.
        QCOMPARE(tools.marks().back(), (ToolMark{ToolMark::Kind::Rubber, {2, 8, 6, 8}}));
        QCOMPARE(tools.dragSizeText(), std::string("5 x 1"));
        tools.escape();
        tools.choose(ToolKind::Room);
        tools.press({2, 8}, MouseButton::Left);
        tools.move({6, 9});
        // The Room tool shows the full rectangle 2..6, 8..9, not a line.
        QCOMPARE(tools.marks().back(), (ToolMark{ToolMark::Kind::Rubber, {2, 8, 6, 9}}));
        QCOMPARE(tools.dragSizeText(), std::string("5 x 2"));
        QCOMPARE(tools.current().name(), std::string_view("Room"));
    }

    // A paste begun with the pointer off the grid (the keyboard, the menu) waits in
    // the middle of the view, and again there once the view has moved away from
    // the cell the pointer left it on. A block put down is handed on once to be
    // scrolled into view, clipped to the map.
    void pasteWaitsWhereTheUserSeesIt() {
        EditorState state;
        state.replaceDocument(startMap(), HistoryStart::Saved);
        ToolBox tools(state);
        QVERIFY(!tools.pasteAt());
        QVERIFY(tools.pastePreview().empty());
        tools.startPasting(copyBlock(state.document().cells, {0, 0, 4, 2}));
        // With the view 18 x 16 from origin 0, a 5 x 3 block goes to ((18 - 5) / 2, (16 - 3) / 2),
        // which is 6, 6 in whole cells.
        QCOMPARE(tools.pasteAt(), (CellPos{6, 6})); // a 5 x 3 block in the 18 x 16 view
        // All 5 x 3 = 15 cells of the block lie in the view, so each has a preview.
        QCOMPARE(tools.pastePreview().size(), std::size_t{15});
        tools.move({30, 5}); // past the view's edge: not over the grid
        QCOMPARE(tools.pasteAt(), (CellPos{6, 6}));
        tools.move({14, 14});
        tools.leave();
        // Leaving the grid keeps the block at the last cell the pointer was over.
        QCOMPARE(tools.pasteAt(), (CellPos{14, 14}));
        QCOMPARE(tools.pastePreview().size(), std::size_t{8}); // 4 x 2 of it in view
        state.view.originX = 20;
        // With the view moved to x 20..37, the cell 14, 14 is out of sight, so the block is
        // centred again: 20 + 6 = 26, and 6.
        QCOMPARE(tools.pasteAt(), (CellPos{26, 6}));
        tools.turnPaste(BlockTurn::RotateRight); // 3 x 5
        // Turned, the block is 3 x 5: 20 + (18 - 3) / 2 = 27 and (16 - 5) / 2 = 5.
        QCOMPARE(tools.pasteAt(), (CellPos{27, 5}));

        // A right press drops the waiting block, so takePlacedBlock gets nothing.
        tools.press({20, 0}, MouseButton::Right); // dropped: nothing placed
        QVERIFY(!tools.takePlacedBlock());
        tools.startPasting(copyBlock(state.document().cells, {0, 0, 4, 2}));
        tools.move({37, 15});
        tools.press({37, 15}, MouseButton::Left);
        // The placed rectangle is handed on once, the full 5 x 3 from 37, 15, since it fits inside
        // the map.
        QCOMPARE(tools.takePlacedBlock(), (CellRect{37, 15, 41, 17}));
        QVERIFY(!tools.takePlacedBlock());
        state.view.originX = 32;
        state.view.originY = 34;
        tools.startPasting(copyBlock(state.document().cells, {0, 0, 4, 2}));
        tools.press({47, 48}, MouseButton::Left);
        // Put down at 47, 48, the 5 x 3 block would reach 51, 50, and the map stops at 49, so the
        // rectangle is clipped to 47..49, 48..49.
        QCOMPARE(tools.takePlacedBlock(), (CellRect{47, 48, 49, 49}));
        QVERIFY(!tools.pasteAt());
    }

    // Undo and the commands that change the whole map end a drag first, so the
    // drag is one step of its own and undo takes exactly it back.
    void undoEndsTheDragFirst() {
        EditorState state;
        state.replaceDocument(startMap(), HistoryStart::Saved);
        ToolBox tools(state);
        chooseNode(state, "FloorC");
        tools.press({0, 5}, MouseButton::Left);
        tools.move({2, 5});
        // Undo comes in the middle of the drag, ends the drag as one step and takes that whole
        // step back.
        QVERIFY(state.undo());
        QCOMPARE(firstDifference(state.document().cells, startMap().cells), QString());
        QVERIFY(!state.isChanged());
        // Redo brings back exactly the cells painted before the undo, 0..2, 5.
        QVERIFY(state.redo());
        QCOMPARE(firstDifference(state.document().cells, expectedCells("floor 0..2,5=3")),
                 QString());
    }

    // Each tool says its name, its key, its picture and its words; the tool bar
    // and the Tools menu are made from these.
    void toolsDescribeThemselves_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("onToolBar");
        QTest::addColumn<bool>("dragsRectangle");
        QTest::newRow("Brush") << int(ToolKind::Brush) << "Brush"
                               << "B" << true << false;
        QTest::newRow("Rectangle") << int(ToolKind::Rectangle) << "Rectangle"
                                   << "R" << true << true;
        QTest::newRow("Fill") << int(ToolKind::Fill) << "Fill"
                              << "F" << true << false;
        QTest::newRow("Select") << int(ToolKind::Select) << "Select"
                                << "S" << true << true;
        // Pick alone stays off the tool bar.
        QTest::newRow("Pick") << int(ToolKind::Pick) << "Pick"
                              << "I" << false << false;
        QTest::newRow("Wall") << int(ToolKind::Wall) << "Wall"
                              << "W" << true << true;
        QTest::newRow("Room") << int(ToolKind::Room) << "Room"
                              << "M" << true << true;
    }
    void toolsDescribeThemselves() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(bool, onToolBar);
        QFETCH(bool, dragsRectangle);
        const ToolDescription& description = toolDescription(static_cast<ToolKind>(kind));
        const auto text = [](std::string_view view) {
            return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
        };
        QCOMPARE(text(description.name), name);
        QCOMPARE(QString(QChar::fromLatin1(description.key)), key);
        QCOMPARE(description.onToolBar, onToolBar);
        QCOMPARE(description.dragsRectangle, dragsRectangle);
        QCOMPARE(text(description.statusText), name);
        // The tool tip begins with the name and the key, as in "Brush (B)".
        QVERIFY(text(description.toolTip).startsWith(name + " (" + key + ")"));
        QVERIFY(description.icon != ToolIcon::None);
        // The tool the box holds for the kind is the one described.
        EditorState state;
        ToolBox tools(state);
        tools.choose(static_cast<ToolKind>(kind));
        // The tool the box holds points to the same description object that toolDescription
        // returns, not to a copy with equal contents.
        QCOMPARE(&tools.current().description(), &description);
        QCOMPARE(QString::fromStdString(tools.statusText()), name);
    }

    // Every tool is described once, in the order of ToolKind, each with a key of
    // its own.
    void toolKeysAreUnique() {
        // Sets keep only distinct values, so their sizes reach kToolCount only when that many
        // different keys and names appear.
        std::set<char> keys;
        std::set<std::string_view> names;
        for (const ToolDescription& description : toolDescriptions()) {
            QVERIFY(description.key != 0);
            keys.insert(description.key);
            names.insert(description.name);
        }
        QCOMPARE(keys.size(), std::size_t{kToolCount});
        QCOMPARE(names.size(), std::size_t{kToolCount});
    }

    // The status bar names the tool that takes the next press and the size of
    // the rectangle dragged.
    void statusTextNamesToolAndDrag() {
        EditorState state;
        state.replaceDocument(startMap(), HistoryStart::Saved);
        ToolBox tools(state);
        tools.choose(ToolKind::Select);
        tools.press({0, 0}, MouseButton::Left);
        tools.move({2, 1});
        // During a drag the tool's name is followed by two spaces and the size of the dragged
        // rectangle.
        QCOMPARE(tools.statusText(), std::string("Select  3 x 2"));
        tools.release({2, 1}, MouseButton::Left);
        QCOMPARE(tools.statusText(), std::string("Select"));
        copyMarked(state);
        tools.startPasting(*state.copied);
        // While a block waits, the line names the Paste rather than the Select tool.
        QCOMPARE(tools.statusText(), std::string("Paste"));
    }
};

// QTEST_APPLESS_MAIN makes no application object; the tool box is driven without any widgets.
QTEST_APPLESS_MAIN(ToolsTest)
#include "test_tools.moc"
