// Walls that join themselves: the code a wall section gets from the walls
// beside it, rooms, doors put into walls, and wall codes turned with a block.
// Each case is drawn as rows of cells from the map's top-left corner: a letter
// is a wall code (A = WallA, code 1), '*' the CAT, '+' a closed door; in the
// floor rows a digit is a floor code.

#include "core/editing/placing.h"
#include "core/editing/walls.h"
#include "core/view/tile_composition.h"

#include <QtTest>

using namespace zeziviv;

namespace {

// Builds a document from the rows notation. Each letter becomes the wall code c - 'A' + 1 (for
// example 'Q' gives 17), '*' becomes scenery 27 and '+' becomes door 1. Any other character, such
// as '.', leaves the cell as the document starts it. Rows may be shorter than the map; cells past
// them stay untouched.
MapDocument mapOf(const QStringList& walls, const QStringList& floors) {
    MapDocument document;
    // Cells are written straight into document.cells below, which leaves the bounds alone. The
    // bounds therefore stay empty, and the room cases see only what putRoom adds: in the shared
    // wall case, the room already drawn at columns 0 to 2 is not counted, giving "2 4 0 2".
    document.bounds = Bounds::empty();
    // Sets the door layer to kNoDoor across the whole map, so a door is seen only where a '+'
    // wrote door 1.
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
            document.cells.at(x, y, kDoorLayer) = kNoDoor;
    // Row index is y from the top and character index is x from the left, matching the cell order
    // wallRows reads back.
    for (int y = 0; y < walls.size(); ++y)
        for (int x = 0; x < walls[y].size(); ++x) {
            const QChar c = walls[y][x];
            if (c == QLatin1Char('*'))
                document.cells.at(x, y, kSceneryLayer) = 27;
            else if (c == QLatin1Char('+'))
                document.cells.at(x, y, kDoorLayer) = 1;
            else if (c.isUpper())
                document.cells.at(x, y, kSceneryLayer) =
                    static_cast<std::int16_t>(c.unicode() - 'A' + 1);
        }
    // Only digits set a floor, so '.' in a floor row keeps the document's starting floor; an empty
    // floor list sets none.
    for (int y = 0; y < floors.size(); ++y)
        for (int x = 0; x < floors[y].size(); ++x)
            if (floors[y][x].isDigit())
                document.cells.at(x, y, kFloorLayer) =
                    static_cast<std::int16_t>(floors[y][x].digitValue());
    return document;
}

// The scenery and doors of the cells the rows cover, in the rows' notation.
QStringList wallRows(const MapCells& cells, qsizetype width, qsizetype height) {
    QStringList rows;
    for (int y = 0; y < static_cast<int>(height); ++y) {
        QString row;
        for (int x = 0; x < static_cast<int>(width); ++x) {
            // Scenery is checked before the door, so a cell holding both a wall and a door shows
            // the wall letter.
            const std::int16_t scenery = cells.at(x, y, kSceneryLayer);
            // A scenery code that is neither a wall nor 27 shows as '?', so an unexpected code
            // fails the comparison visibly instead of passing as '.'.
            if (isWallCode(scenery))
                row += QChar('A' + scenery - 1);
            else if (scenery == 27)
                row += QLatin1Char('*');
            else if (cells.at(x, y, kDoorLayer) == 1)
                row += QLatin1Char('+');
            else
                row += scenery == 0 ? QLatin1Char('.') : QLatin1Char('?');
        }
        rows << row;
    }
    return rows;
}

// Floor code 0 shows as '.', and code n as the character '0' + n; this reads as a digit only for
// codes 1 to 9.
QStringList floorRows(const MapCells& cells, qsizetype width, qsizetype height) {
    QStringList rows;
    for (int y = 0; y < static_cast<int>(height); ++y) {
        QString row;
        for (int x = 0; x < static_cast<int>(width); ++x) {
            const std::int16_t floor = cells.at(x, y, kFloorLayer);
            row += floor == 0 ? QLatin1Char('.') : QChar('0' + floor);
        }
        rows << row;
    }
    return rows;
}

// Parses "x,y". A missing part gives 0 through QStringList::value and toInt, and negative numbers
// such as "-5,-2" parse as they are.
CellPos cellOf(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

// height rows of width dots: a grid with no walls or floors in rows notation.
QStringList blank(int width, int height) {
    return QStringList(height, QString(width, QLatin1Char('.')));
}

} // namespace

// Data-driven cases: each _data slot fills named columns, and its test slot fetches one row at a
// time and compares the cells read back in rows notation.
class WallsTest : public QObject {
    Q_OBJECT

private slots:
    // One wall section put in the middle cell, 1, 1, of the walls around it.
    void chosenCode_data() {
        // before is a 3 by 3 grid with cell 1, 1 in the middle; after also shows codes that
        // putWalls changes in the neighbours, not only the new section.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("lone: the post")
            << QStringList{"...", "...", "..."} << QStringList{"...", ".Q.", "..."};
        // The post beside the new cell turns into an end: Q at 2, 1 becomes L, and the new section
        // takes M to meet it.
        QTest::newRow("end") << QStringList{"...", "..Q", "..."}
                             << QStringList{"...", ".ML", "..."};
        QTest::newRow("run") << QStringList{"...", "M.L", "..."}
                             << QStringList{"...", "MAL", "..."};
        QTest::newRow("corner") << QStringList{".O.", "..L", "..."}
                                << QStringList{".O.", ".EL", "..."};
        QTest::newRow("T") << QStringList{".O.", "..L", ".N."} << QStringList{".O.", ".IL", ".N."};
        // Each of the four posts around the middle becomes an end pointing inward (O above, M
        // left, L right, N below), and the middle takes K.
        QTest::newRow("cross: the posts around join it")
            << QStringList{".Q.", "Q.Q", ".Q."} << QStringList{".O.", "MKL", ".N."};
        QTest::newRow("a run beside gets a T-piece")
            << QStringList{"...", "...", "MAL"} << QStringList{"...", ".O.", "MHL"};
        // U above stays U, while T above becomes G; the two cases differ only in the family letter
        // drawn there.
        QTest::newRow("heavy family keeps its piece")
            << QStringList{".U.", "...", "..."} << QStringList{".U.", ".N.", "..."};
        QTest::newRow("heavy family without the piece: plain")
            << QStringList{".T.", "...", "..."} << QStringList{".G.", ".N.", "..."};
        QTest::newRow("slotted family without the piece: plain")
            << QStringList{"...", "S..", "..."} << QStringList{"...", "IL.", "..."};
        // Z beside the cell changes nothing, so the new section stays the lone post Q.
        QTest::newRow("a block is not joined")
            << QStringList{".Z.", "...", "..."} << QStringList{".Z.", ".Q.", "..."};
        QTest::newRow("drawn over a heavy run keeps it heavy")
            << QStringList{"...", "MTL", "..."} << QStringList{"...", "MTL", "..."};
        // The new section replaces the CAT's scenery 27.
        QTest::newRow("drawn over CAT")
            << QStringList{"...", ".*.", "..."} << QStringList{"...", ".Q.", "..."};
        // putWalls leaves a door cell as a gap: the '+' and its neighbours M and L are unchanged.
        QTest::newRow("a door stays a gap")
            << QStringList{"...", "M+L", "..."} << QStringList{"...", "M+L", "..."};
    }
    void chosenCode() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // Every cell starts on floor 1, so the check below can see whether putWalls cleared the
        // floor under the cell.
        MapDocument document = mapOf(before, QStringList(3, "111"));
        MapWriter writer(document);
        putWalls(writer, {{1, 1}});
        QCOMPARE(wallRows(document.cells, 3, 3), after);
        // A new section stands on no floor; a gap keeps its floor.
        QCOMPARE(document.cells.at(1, 1, kFloorLayer),
                 std::int16_t(before[1][1] == QLatin1Char('+') ? 1 : 0));
    }

    // Wall sections taken away: the walls beside them end where they were.
    void takenAway_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QStringList>("after");
        // Taking 2, 0 out of MAAAL leaves two runs, each closed with its own ends M and L.
        QTest::newRow("the middle of a run")
            << QStringList{"MAAAL"} << "2,0" << QStringList{"ML.ML"};
        QTest::newRow("the arm of a T")
            << QStringList{"MGL", ".N."} << "1,1" << QStringList{"MAL", "..."};
        // The removed end at 3, 0 makes the T at 2, 0 an end; it takes plain L, not a heavy end.
        QTest::newRow("a heavy run that ends takes the plain end")
            << QStringList{"TTTL"} << "3,0" << QStringList{"TTL."};
        QTest::newRow("CAT stays") << QStringList{"M*L"} << "1,0" << QStringList{"M*L"};
    }
    void takenAway() {
        QFETCH(QStringList, before);
        QFETCH(QString, cells);
        QFETCH(QStringList, after);
        // No floors are needed, because only the scenery and door layers are compared.
        MapDocument document = mapOf(before, {});
        MapWriter writer(document);
        std::vector<CellPos> taken;
        // cells may list several positions separated by spaces; each case here lists one.
        for (const QString& cell : cells.split(QLatin1Char(' ')))
            taken.push_back(cellOf(cell));
        takeWallsAway(writer, taken);
        // Compares only the area the before rows cover.
        QCOMPARE(wallRows(document.cells, before[0].size(), before.size()), after);
    }

    // A room of floor 3: the inside laid, the rim walled on no floor, joined to
    // the walls there and beside it.
    void room_data() {
        QTest::addColumn<QStringList>("walls");
        QTest::addColumn<QStringList>("floors");
        QTest::addColumn<QString>("corners");
        QTest::addColumn<QStringList>("wallsAfter");
        QTest::addColumn<QStringList>("floorsAfter");
        QTest::addColumn<QString>("bounds"); // min x, max x, min y, max y
        // A one-cell room is just a post Q: there is no inside, so no floor 3 is laid and the
        // floor stays blank.
        QTest::newRow("1 x 1") << blank(3, 3) << blank(3, 3) << "1,1 1,1"
                               << QStringList{"...", ".Q.", "..."} << blank(3, 3) << "1 1 1 1";
        QTest::newRow("2 x 2") << blank(4, 4) << blank(4, 4) << "1,1 2,2"
                               << QStringList{"....", ".CD.", ".EF.", "...."} << blank(4, 4)
                               << "1 2 1 2";
        // The corners are given bottom-right first; CellRect::spanning orders them, and the bounds
        // still come out as "1 3 1 3".
        QTest::newRow("3 x 3") << blank(5, 5) << blank(5, 5) << "3,3 1,1"
                               << QStringList{".....", ".CAD.", ".B.B.", ".EAF.", "....."}
                               << QStringList{".....", ".....", "..3..", ".....", "....."}
                               << "1 3 1 3";
        // The rim cells lose floor 1 and the single inside cell takes floor 3; the floor outside
        // the rim is kept.
        QTest::newRow("on a floor: the rim stands on none")
            << blank(5, 5) << QStringList(5, "11111") << "1,1 3,3"
            << QStringList{".....", ".CAD.", ".B.B.", ".EAF.", "....."}
            << QStringList{"11111", "1...1", "1.3.1", "1...1", "11111"} << "1 3 1 3";
        // The new room's west rim lies on the old room's east wall at column 2. There, D and F
        // become the T pieces G and H, and the old inside keeps floor 1.
        QTest::newRow("against an existing room: a shared wall")
            << QStringList{"CAD..", "B.B..", "EAF.."} << QStringList{".....", ".1...", "....."}
            << "2,0 4,2" << QStringList{"CAGAD", "B.B.B", "EAHAF"}
            << QStringList{".....", ".1.3.", "....."} << "2 4 0 2";
        QTest::newRow("a wall beside joins the rim")
            << QStringList{"....", "Q...", "...."} << blank(4, 3) << "1,0 3,2"
            << QStringList{".CAD", "MJ.B", ".EAF"} << QStringList{"....", "..3.", "...."}
            << "0 3 0 2";
        // The door at 2, 0 stays a gap, so the rim sections beside it become the ends O, and the
        // floor under the door keeps 1.
        QTest::newRow("a door on the rim stays a gap")
            << QStringList{"..+..", ".....", "....."} << QStringList{"..1..", ".....", "....."}
            << "1,0 3,2" << QStringList{".O+O.", ".B.B.", ".EAF."}
            << QStringList{"..1..", "..3..", "....."} << "1 3 0 2";
        // The corner -5, -2 lies off the map, so the room is cut to 0, 0 through 2, 2: a 3 by 3
        // room with its inside at 1, 1.
        QTest::newRow("at the map's edge, dragged past it")
            << blank(4, 4) << blank(4, 4) << "-5,-2 2,2"
            << QStringList{"CAD.", "B.B.", "EAF.", "...."}
            << QStringList{"....", ".3..", "....", "...."} << "0 2 0 2";
    }
    void room() {
        QFETCH(QStringList, walls);
        QFETCH(QStringList, floors);
        QFETCH(QString, corners);
        QFETCH(QStringList, wallsAfter);
        QFETCH(QStringList, floorsAfter);
        QFETCH(QString, bounds);
        MapDocument document = mapOf(walls, floors);
        MapWriter writer(document);
        const QStringList ends = corners.split(QLatin1Char(' '));
        // Every room here is laid with floor 3, which is the digit the floorsAfter rows expect
        // inside.
        putRoom(writer, CellRect::spanning(cellOf(ends[0]), cellOf(ends[1])), 3);
        const qsizetype width = walls[0].size();
        const qsizetype height = walls.size();
        QCOMPARE(wallRows(document.cells, width, height), wallsAfter);
        QCOMPARE(floorRows(document.cells, width, height), floorsAfter);
        const Bounds& box = document.bounds;
        // Bounds are compared as "minX maxX minY maxY", the order the bounds column uses.
        QCOMPARE(
            QStringLiteral("%1 %2 %3 %4").arg(box.minX).arg(box.maxX).arg(box.minY).arg(box.maxY),
            bounds);
    }

    // A closed door clicked onto the walled room of floor 1 below (its rim 1, 1
    // to 7, 5), or onto other walls: where it goes, how it faces (drawn upright
    // across a wall that runs north-south), or why it is refused.
    void doorIntoWall_data() {
        // The rim runs from 1, 1 to 7, 5, with C, D, E and F at the corners, and floor 1 fills the
        // inside from 2, 2 to 6, 4.
        const QStringList room{".........", ".CAAAAAD.", ".B.....B.", ".B.....B.",
                               ".B.....B.", ".EAAAAAF.", "........."};
        const QStringList floor{".........", ".........", "..11111..", "..11111..",
                                "..11111..", ".........", "........."};
        QTest::addColumn<QStringList>("walls");
        QTest::addColumn<QStringList>("floors");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("wallsAfter");
        QTest::addColumn<QStringList>("floorsAfter");
        QTest::addColumn<QString>("outcome");
        // The door takes the place of the A at 4, 1. The walls beside it end at L and M, and floor
        // 1 is laid under the door.
        QTest::newRow("north side")
            << room << floor << "4,1"
            << QStringList{".........", ".CAL+MAD.", ".B.....B.", ".B.....B.",
                           ".B.....B.", ".EAAAAAF.", "........."}
            << QStringList{".........", "....1....", "..11111..", "..11111..",
                           "..11111..", ".........", "........."}
            << "across";
        QTest::newRow("south side")
            << room << floor << "4,5"
            << QStringList{".........", ".CAAAAAD.", ".B.....B.", ".B.....B.",
                           ".B.....B.", ".EAL+MAF.", "........."}
            << QStringList{".........", ".........", "..11111..", "..11111..",
                           "..11111..", "....1....", "........."}
            << "across";
        // The door at 1, 3 turns B above and below into the ends N and O. Floor 1 is laid under
        // the door and at 0, 3 beyond it, so row 3 reads 1111111.
        QTest::newRow("west side: a floor beyond, for the door to face across")
            << room << floor << "1,3"
            << QStringList{".........", ".CAAAAAD.", ".N.....B.", ".+.....B.",
                           ".O.....B.", ".EAAAAAF.", "........."}
            << QStringList{".........", ".........", "..11111..", "1111111..",
                           "..11111..", ".........", "........."}
            << "upright";
        // Here floor is laid only under the door at 7, 3; the cell beyond at 8, 3 stays without
        // floor.
        QTest::newRow("east side")
            << room << floor << "7,3"
            << QStringList{".........", ".CAAAAAD.", ".B.....N.", ".B.....+.",
                           ".B.....O.", ".EAAAAAF.", "........."}
            << QStringList{".........", ".........", "..11111..", "..111111.",
                           "..11111..", ".........", "........."}
            << "upright";
        // A refusal leaves the walls and floors exactly as given and returns the message compared
        // in outcome.
        QTest::newRow("a corner refuses it")
            << room << floor << "1,1" << room << floor
            << "Closed Door not placed at 1, 1: WallC is a corner, and a door goes into a "
               "straight wall";
        QTest::newRow("an end refuses it")
            << QStringList{"MAL"} << QStringList{} << "2,0" << QStringList{"MAL"}
            << QStringList{"..."}
            << "Closed Door not placed at 2, 0: WallL is the end of a wall, and a door goes into "
               "a straight wall";
        QTest::newRow("large scenery refuses it")
            << QStringList{"...", ".*.", "..."} << QStringList{"111", "111", "111"} << "1,1"
            << QStringList{"...", ".*.", "..."} << QStringList{"111", "111", "111"}
            << "Closed Door not placed at 1, 1: CAT stands there";
        // The door at 1, 1 turns M and L into posts Q, and the floor under 0, 1 is removed while
        // the rest of the floor stays.
        QTest::newRow("a wall on floor: the floor under the wall left of it goes")
            << QStringList{"...", "MAL", "..."} << QStringList{"111", "111", "111"} << "1,1"
            << QStringList{"...", "Q+Q", "..."} << QStringList{"111", ".11", "111"} << "across";
        // The door sits in column 0 and has no cell to its left; the floor at 1, 1 to its right is
        // the one the case is named for.
        QTest::newRow("column 0: the cell right of it turns it")
            << QStringList{"O..", "B..", "N.."} << QStringList{"...", ".1.", "..."} << "0,1"
            << QStringList{"Q..", "+..", "Q.."} << QStringList{"...", "11.", "..."} << "upright";
        // With no wall at 1, 0, the door is placed on the floor unchanged.
        QTest::newRow("on open floor: placed as it is")
            << QStringList{"..."} << QStringList{"111"} << "1,0" << QStringList{".+."}
            << QStringList{"111"} << "upright";
    }
    void doorIntoWall() {
        QFETCH(QStringList, walls);
        QFETCH(QStringList, floors);
        QFETCH(QString, cell);
        QFETCH(QStringList, wallsAfter);
        QFETCH(QStringList, floorsAfter);
        QFETCH(QString, outcome);
        MapDocument document = mapOf(walls, floors);
        // A copy of the map before placing, to prove below that a refusal changed no cell.
        const MapDocument before = document;
        const CellPos at = cellOf(cell);
        // A selection holding only door 1, the closed door.
        Selection closedDoor = Selection::none();
        closedDoor.door = 1;
        MapWriter writer(document);
        // placeSelection returns a reason when it refuses, or std::nullopt when it places the
        // door.
        const std::optional<std::string> refused = placeSelection(writer, closedDoor, at);
        const qsizetype width = walls[0].size();
        const qsizetype height = walls.size();
        QCOMPARE(wallRows(document.cells, width, height), wallsAfter);
        QCOMPARE(floorRows(document.cells, width, height), floorsAfter);
        // outcome is either an orientation, for a placed door, or the exact refusal message.
        if (outcome == "across" || outcome == "upright") {
            QVERIFY(!refused);
            QCOMPARE(document.cells.at(at.x, at.y, kDoorLayer), std::int16_t{1});
            // doorIsVertical is true for a door drawn upright, across a wall that runs
            // north-south.
            QCOMPARE(doorIsVertical(document.cells, at.x, at.y), outcome == "upright");
        } else {
            QCOMPARE(QString::fromStdString(refused.value_or("")), outcome);
            QVERIFY(document.cells == before.cells);
        }
    }

    // Every wall code turned: rotated right and left, flipped horizontally and
    // vertically. A code whose turned joins its family has no piece for stays.
    void turnedWalls_data() {
        QTest::addColumn<QString>("turned"); // right, left, horizontally, vertically
        // Each row pairs a data tag "WallX" with the letters of its four turns, in the order
        // right, left, horizontally, vertically.
        const char* const rows[][2] = {
            {"WallA", "B B A A"}, {"WallB", "A A B B"}, {"WallC", "D E D E"}, {"WallD", "F C C F"},
            {"WallE", "C F F C"}, {"WallF", "E D E D"}, {"WallG", "J I G H"}, {"WallH", "I J H G"},
            {"WallI", "G H J I"}, {"WallJ", "H G I J"}, {"WallK", "K K K K"}, {"WallL", "N O M L"},
            {"WallM", "O N L M"}, {"WallN", "M L N O"}, {"WallO", "L M O N"}, {"WallP", "P P P P"},
            {"WallQ", "Q Q Q Q"}, {"WallR", "S S R R"}, {"WallS", "R R S S"}, {"WallT", "U U T T"},
            {"WallU", "T T U U"}, {"WallV", "W W V V"}, {"WallW", "V V W W"}, {"WallX", "X X X X"},
            {"WallY", "Y Y Y Y"}, {"WallZ", "Z Z Z Z"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[1]);
    }
    void turnedWalls() {
        QFETCH(QString, turned);
        // Character 4 of the tag is the letter after "Wall": "WallC" gives 'C', which is code 3.
        const auto code = static_cast<std::int16_t>(QTest::currentDataTag()[4] - 'A' + 1);
        QStringList letters;
        for (const BlockTurn turn : {BlockTurn::RotateRight, BlockTurn::RotateLeft,
                                     BlockTurn::FlipHorizontally, BlockTurn::FlipVertically})
            letters << QChar('A' + turnedWall(code, turn) - 1);
        QCOMPARE(letters.join(' '), turned);
    }

    // Four rotations, two flips of each kind, and a rotation and its opposite
    // give every wall code back; a block turned carries its walls turned.
    void turningTheWholeSetGivesItBack() {
        // A single row holding each wall code 1 to kWallCount, one per cell from left to right.
        CellBlock block;
        block.width = kWallCount;
        block.height = 1;
        // The values are laid out as width times height times CellBlock::kLayers, with height 1;
        // every layer starts at 0.
        block.values.assign(static_cast<std::size_t>(kWallCount * CellBlock::kLayers), 0);
        for (int x = 0; x < kWallCount; ++x)
            block.at(x, 0, kSceneryLayer) = static_cast<std::int16_t>(x + 1);
        CellBlock turned = block;
        // Four quarter turns right must give back the same block, cells and codes alike.
        for (int i = 0; i < 4; ++i)
            turned = turnedBlock(turned, BlockTurn::RotateRight);
        QVERIFY(turned == block);
        for (const BlockTurn flip : {BlockTurn::FlipHorizontally, BlockTurn::FlipVertically})
            QVERIFY(turnedBlock(turnedBlock(block, flip), flip) == block);
        QVERIFY(turnedBlock(turnedBlock(block, BlockTurn::RotateRight), BlockTurn::RotateLeft) ==
                block);
        // Rotated right, the row becomes a column read top down: WallA is a run down.
        const CellBlock column = turnedBlock(block, BlockTurn::RotateRight);
        QCOMPARE(column.width, 1);
        // WallA at x = 0 becomes the top cell and turns into code 2, WallB. WallC at x = 2 becomes
        // the third cell down and turns into code 4, WallD, as the turn table says.
        QCOMPARE(column.at(0, 0, kSceneryLayer), std::int16_t{2});
        QCOMPARE(column.at(0, 2, kSceneryLayer), std::int16_t{4});
    }
};

// No QApplication is created; these tests use no widgets.
QTEST_APPLESS_MAIN(WallsTest)
#include "test_walls.moc"
