// The region tools: rectangles from any two corners, flood-filled areas, blocks
// copied, cut, deleted and pasted, their text form, and each action as one step
// that undoes exactly.

#include "core/catalogue/catalogue.h"
#include "core/document/map_text.h"
#include "core/editing/regions.h"
#include "core/session/editor_state.h"
#include "editor_fixture.h"

#include <QtTest>

using namespace zeziviv;

// Declared as metatypes so QTest data columns can hold cell positions and rectangles.
Q_DECLARE_METATYPE(zeziviv::CellPos)
Q_DECLARE_METATYPE(zeziviv::CellRect)

namespace {

// Floors drawn as text: one line a row from y = 0, one character a cell from
// x = 0 ('.' no floor, a digit that floor code); the rest of the map is empty.
MapCells floorsFrom(const QStringList& rows) {
    // Only characters other than '.' write the floor layer, digitValue turning '3' into 3; every
    // other value keeps what MapCells starts with.
    MapCells cells;
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != QLatin1Char('.'))
                cells.at(x, y, kFloorLayer) = static_cast<std::int16_t>(rows[y][x].digitValue());
    return cells;
}

// Every value of layers 0 to 10 differs from cell to cell and layer to layer.
EditorState markedEditor() {
    // Values are layer * 3000 + y * 51 + x, e.g. layer 2 at 12, 9 holds 6000 + 459 + 12 = 6471; y
    // * 51 + x is at most 2600, so up to layer 10 no two values clash and 30000 + 2600 still fits
    // an int16. Row and column 50 are filled too, so checks that reach 50 can see them unchanged.
    EditorState state;
    ClearMap(state);
    setUpMap(state, [](MapDocument& d) {
        for (int layer = 0; layer < kLayerCount; ++layer)
            for (int y = 0; y <= 50; ++y)
                for (int x = 0; x <= 50; ++x)
                    d.cells.at(x, y, layer) = static_cast<std::int16_t>(layer * 3000 + y * 51 + x);
        // Bounds read left, right, top, bottom; here 10 to 20 on both axes.
        d.bounds = {10, 20, 10, 20};
    });
    return state;
}

} // namespace

class RegionsTest : public QObject {
    Q_OBJECT

private slots:
    // spanning orders the two corners and clips them to the map's 0 to 49; a rectangle wholly off
    // the map becomes the empty CellRect.
    void rectangleFromAnyTwoCorners_data() {
        QTest::addColumn<CellPos>("a");
        QTest::addColumn<CellPos>("b");
        QTest::addColumn<CellRect>("expected");
        QTest::newRow("top-left to bottom-right")
            << CellPos{2, 3} << CellPos{5, 7} << CellRect{2, 3, 5, 7};
        QTest::newRow("bottom-right to top-left")
            << CellPos{5, 7} << CellPos{2, 3} << CellRect{2, 3, 5, 7};
        QTest::newRow("bottom-left to top-right")
            << CellPos{2, 7} << CellPos{5, 3} << CellRect{2, 3, 5, 7};
        QTest::newRow("one cell") << CellPos{9, 9} << CellPos{9, 9} << CellRect{9, 9, 9, 9};
        // -3 is held at 0, and 60 and 52 at 49, leaving 0, 45 to 49, 49.
        QTest::newRow("clipped to the map")
            << CellPos{-3, 45} << CellPos{60, 52} << CellRect{0, 45, 49, 49};
        QTest::newRow("wholly outside") << CellPos{50, 0} << CellPos{55, 3} << CellRect{};
    }
    void rectangleFromAnyTwoCorners() {
        QFETCH(CellPos, a);
        QFETCH(CellPos, b);
        QFETCH(CellRect, expected);
        const CellRect rect = CellRect::spanning(a, b);
        QCOMPARE(rect, expected);
        // cells() lists one position for each cell of the area, the empty rectangle included.
        QCOMPARE(static_cast<int>(rect.cells().size()), expected.width() * expected.height());
    }

    // Filling a rectangle acts as a click on each of its cells, leaves other layers alone, and
    // each call is one undo step.
    void rectangleFillIsOneClickPerCellAndOneStep() {
        EditorState state;
        ClearMap(state);
        setUpMap(state, [&](MapDocument& d) { d.cells.at(4, 4, kObjectLayer) = 3; });
        const MapDocument before = state.document();
        chooseNode(state, "CDoor");
        // The corners come in reverse; spanning turns them into 3, 3 to 6, 5, and CDoor writes
        // door value 1 in every cell.
        QVERIFY(fillRectangle(state, CellRect::spanning({6, 5}, {3, 3}), MouseButton::Left));
        for (const CellPos cell : CellRect{3, 3, 6, 5}.cells())
            QCOMPARE(state.document().cells.at(cell.x, cell.y, kDoorLayer), std::int16_t{1});
        QCOMPARE(state.document().cells.at(4, 4, kObjectLayer), std::int16_t{3});
        // Bounds now cover the filled rectangle: 3 to 6 across and 3 to 5 down.
        QCOMPARE(state.document().bounds, (Bounds{3, 6, 3, 5}));
        QCOMPARE(QString::fromStdString(state.history().undoName()), QString("Fill rectangle"));

        // Erase mode clears the door too and writes nothing back, as a click does.
        startErasing(state.selection);
        QVERIFY(fillRectangle(state, CellRect{4, 4, 4, 4}, MouseButton::Left));
        QCOMPARE(state.document().cells.at(4, 4, kObjectLayer), std::int16_t{0});
        QCOMPARE(state.document().cells.at(4, 4, kDoorLayer), kNoDoor);
        QCOMPARE(state.document().cells.at(5, 4, kDoorLayer), std::int16_t{1});
        // The right button clears all but the floor.
        QVERIFY(fillRectangle(state, CellRect{3, 3, 6, 5}, MouseButton::Right));
        QCOMPARE(state.document().cells.at(5, 5, kDoorLayer), kNoDoor);

        // Three fills make three undo steps, after which the map matches its starting state.
        QVERIFY(state.undo() && state.undo() && state.undo());
        QVERIFY(state.document() == before);
    }

    // Border cells number 2w + 2h - 4 once both sides are at least 2, e.g. 3 x 3 gives 8 and the
    // 50 x 50 map 196; a rectangle one cell wide is all border.
    void borderIsTheEdgeOfTheRectangle_data() {
        QTest::addColumn<CellRect>("rect");
        QTest::addColumn<int>("size");
        QTest::newRow("1 x 1") << CellRect{4, 4, 4, 4} << 1;
        QTest::newRow("1 x N") << CellRect{4, 2, 4, 9} << 8;
        QTest::newRow("N x 1") << CellRect{0, 7, 5, 7} << 6;
        QTest::newRow("2 x 2") << CellRect{48, 48, 49, 49} << 4;
        QTest::newRow("3 x 3") << CellRect{1, 1, 3, 3} << 8;
        QTest::newRow("whole map") << CellRect::wholeMap() << 4 * 49;
        QTest::newRow("empty") << CellRect{} << 0;
    }
    void borderIsTheEdgeOfTheRectangle() {
        QFETCH(CellRect, rect);
        QFETCH(int, size);
        const std::vector<CellPos> border = rect.border();
        QCOMPARE(static_cast<int>(border.size()), size);
        for (const CellPos cell : rect.cells()) {
            const bool onEdge = cell.x == rect.left || cell.x == rect.right || cell.y == rect.top ||
                                cell.y == rect.bottom;
            // Every edge cell is present and the count equals the number of edge cells, so the
            // border holds neither duplicates nor any other cell.
            QCOMPARE(std::find(border.begin(), border.end(), cell) != border.end(), onEdge);
        }
    }

    // WallE puts scenery 5 on each edge cell of the map and nothing inside, all in one step.
    void outlineOfTheWholeMapIsOneStep() {
        EditorState state;
        ClearMap(state);
        chooseNode(state, "WallE");
        QVERIFY(outlineRectangle(state, CellRect::wholeMap(), MouseButton::Left));
        const MapCells& cells = state.document().cells;
        QCOMPARE(cells.at(0, 0, kSceneryLayer), std::int16_t{5});
        QCOMPARE(cells.at(49, 25, kSceneryLayer), std::int16_t{5});
        QCOMPARE(cells.at(25, 49, kSceneryLayer), std::int16_t{5});
        QCOMPARE(cells.at(1, 1, kSceneryLayer), std::int16_t{0});
        QCOMPARE(state.document().bounds, (Bounds{0, 49, 0, 49}));
        QCOMPARE(state.history().stepCount(), std::size_t{1});
        QCOMPARE(QString::fromStdString(state.history().undoName()), QString("Outline rectangle"));
    }

    // The area is every cell reachable from start through neighbours sharing an edge and having
    // the same floor code.
    void floodAreaFollowsTheFloorCode_data() {
        QTest::addColumn<QStringList>("floors");
        QTest::addColumn<CellPos>("start");
        QTest::addColumn<int>("size");
        QTest::addColumn<CellPos>("outside"); // a cell that must not be in the area
        // A room of floor 3 walled by cells without floor.
        const QStringList room{".......", ".33333.", ".33333.", ".33333.", "......."};
        QTest::newRow("walled room") << room << CellPos{2, 2} << 15 << CellPos{0, 0};
        // Starting on the empty floor outside the room reaches all 2500 cells but the room's 15.
        QTest::newRow("around the room") << room << CellPos{0, 0} << 2500 - 15 << CellPos{3, 2};
        // With no floors drawn every cell shares one code, so the area is the whole map; -1, -1
        // checks that nothing off the map gets in.
        QTest::newRow("open map") << QStringList{} << CellPos{49, 49} << 2500 << CellPos{-1, -1};
        QTest::newRow("one-cell island")
            << QStringList{"...", ".7.", "..."} << CellPos{1, 1} << 1 << CellPos{0, 1};
        // Two areas of floor 4 that meet only at a corner: the fill does not leak.
        QTest::newRow("diagonal gap")
            << QStringList{"44..", "44..", "..44", "..44"} << CellPos{0, 0} << 4 << CellPos{2, 2};
        // The floor-5 cells are 0,0, 1,0 and 3,0 plus all four of row 1, 3 + 4 = 7; 3,0 is reached
        // through row 1, and the 6 at 2,0 stays out.
        QTest::newRow("other codes stop it")
            << QStringList{"5565", "5555"} << CellPos{0, 0} << 7 << CellPos{2, 0};
    }
    void floodAreaFollowsTheFloorCode() {
        QFETCH(QStringList, floors);
        QFETCH(CellPos, start);
        QFETCH(int, size);
        QFETCH(CellPos, outside);
        const MapCells cells = floorsFrom(floors);
        const std::vector<CellPos> area = floodArea(cells, start);
        QCOMPARE(static_cast<int>(area.size()), size);
        // The area begins with the start cell.
        QCOMPARE(area.front(), start);
        QVERIFY(std::find(area.begin(), area.end(), outside) == area.end());
        for (const CellPos cell : area) {
            QVERIFY(cell.x >= 0 && cell.x < 50 && cell.y >= 0 && cell.y < 50);
            QCOMPARE(cells.at(cell.x, cell.y, kFloorLayer),
                     cells.at(start.x, start.y, kFloorLayer));
        }
    }

    // The left button rewrites the floor of the start cell's area; the right button, over the same
    // area, clears all but the floor.
    void fillAreaIsOneStep() {
        EditorState state;
        ClearMap(state);
        setUpMap(state, [&](MapDocument& d) {
            d.cells = floorsFrom({".......", ".33333.", ".33333.", "......."});
            d.cells.at(2, 2, kObjectLayer) = 4;
        });
        const MapDocument before = state.document();
        chooseNode(state, "FloorK");
        // From 3, 1 the area is the ten floor-3 cells at 1 to 5 in rows 1 and 2; FloorK writes
        // code 11 there, and 6, 2, with no floor, stays out.
        QVERIFY(fillArea(state, {3, 1}, MouseButton::Left));
        QCOMPARE(state.document().cells.at(5, 2, kFloorLayer), std::int16_t{11});
        QCOMPARE(state.document().cells.at(6, 2, kFloorLayer), std::int16_t{0});
        // Bounds become the area's extent: 1 to 5 across, 1 to 2 down.
        QCOMPARE(state.document().bounds, (Bounds{1, 5, 1, 2}));
        // The area is now floor 11; the right button removes the object at 2, 2 and keeps the
        // floor.
        QVERIFY(fillArea(state, {3, 1}, MouseButton::Right));
        QCOMPARE(state.document().cells.at(2, 2, kObjectLayer), std::int16_t{0});
        QCOMPARE(state.document().cells.at(2, 2, kFloorLayer), std::int16_t{11});
        QCOMPARE(QString::fromStdString(state.history().undoName()), QString("Fill area"));
        QVERIFY(state.undo() && state.undo());
        QVERIFY(state.document() == before);
    }

    void cutThenPasteRestoresTheRegionExactly() {
        EditorState state = markedEditor();
        const MapDocument before = state.document();
        // 5 to 12 across and 6 to 9 down make an 8 x 4 block.
        const CellRect rect{5, 6, 12, 9};
        const CellBlock block = copyBlock(state.document().cells, rect);
        QCOMPARE(block.width, 8);
        QCOMPARE(block.height, 4);

        // Cut sets layers 0 to 9 to 0, the door layer to -1, and leaves layer 10 as it was.
        QVERIFY(emptyRectangle(state, rect, kCutStep));
        for (const CellPos cell : rect.cells()) {
            for (int layer = 0; layer < 10; ++layer)
                QCOMPARE(state.document().cells.at(cell.x, cell.y, layer),
                         std::int16_t(layer == kDoorLayer ? -1 : 0));
            QCOMPARE(state.document().cells.at(cell.x, cell.y, 10),
                     before.cells.at(cell.x, cell.y, 10));
        }
        // Pasting the block at its old corner puts every value back, since layer 10 was never
        // touched.
        QVERIFY(pasteBlock(state, block, {5, 6}));
        QVERIFY(state.document().cells == before.cells);
        // Bounds are the union of the marked 10 to 20 and the region's 5 to 12 across and 6 to 9
        // down: left 5, right 20, top 6, bottom 20.
        QCOMPARE(state.document().bounds, (Bounds{5, 20, 6, 20}));
        QCOMPARE(QString::fromStdString(state.history().undoName()), QString("Paste"));

        // Paste and cut are separate history steps with their own names, and undoing both gives
        // back the marked map.
        QVERIFY(state.undo());
        QCOMPARE(QString::fromStdString(state.history().undoName()), QString("Cut"));
        QVERIFY(state.undo());
        QVERIFY(state.document() == before);
    }

    // The block copied from 1, 2 to 4, 4 is 4 x 3; written is the part of it that lands on the
    // map, or the empty rectangle when none does.
    void pasteIsClippedAtTheMapEdges_data() {
        QTest::addColumn<CellPos>("at");
        QTest::addColumn<CellRect>("written");
        QTest::newRow("inside") << CellPos{20, 20} << CellRect{20, 20, 23, 22};
        // At 48, 10 only columns 48 and 49 fit, over rows 10 to 12.
        QTest::newRow("right edge") << CellPos{48, 10} << CellRect{48, 10, 49, 12};
        QTest::newRow("bottom-right corner") << CellPos{49, 49} << CellRect{49, 49, 49, 49};
        QTest::newRow("off the map") << CellPos{50, 3} << CellRect{};
    }
    void pasteIsClippedAtTheMapEdges() {
        QFETCH(CellPos, at);
        QFETCH(CellRect, written);
        EditorState source = markedEditor();
        const CellBlock block = copyBlock(source.document().cells, CellRect{1, 2, 4, 4});
        EditorState state;
        ClearMap(state);
        const MapDocument before = state.document();
        MapWriter writer = state.edit();
        // Pasting through a writer returns the rectangle it wrote.
        QCOMPARE(pasteBlock(writer, block, at), written);
        for (int y = 0; y <= 50; ++y) {
            for (int x = 0; x <= 50; ++x) {
                for (int layer = 0; layer < kLayerCount; ++layer) {
                    // Inside the written rectangle layers 0 to 9 come from the block at the offset
                    // from at; every other value, layer 10 and row and column 50 included, is
                    // unchanged.
                    const std::int16_t expected = written.contains({x, y}) && layer < 10
                                                      ? block.at(x - at.x, y - at.y, layer)
                                                      : before.cells.at(x, y, layer);
                    QCOMPARE(state.document().cells.at(x, y, layer), expected);
                }
            }
        }
        // On the cleared map the bounds become the written rectangle; writing nothing leaves them
        // as before.
        if (!written.empty())
            QCOMPARE(state.document().bounds,
                     (Bounds{std::int16_t(written.left), std::int16_t(written.right),
                             std::int16_t(written.top), std::int16_t(written.bottom)}));
        else
            QCOMPARE(state.document().bounds, before.bounds);
    }

    void blockTextGoesBothWays() {
        EditorState state = markedEditor();
        CellBlock block = copyBlock(state.document().cells, CellRect{40, 45, 49, 49});
        // -32768, the smallest int16, checks that the widest value survives the text form.
        block.at(0, 0, 3) = -32768;
        const std::string text = blockText(block);
        // The text opens with a header line, then the block's width and height.
        QVERIFY(
            QString::fromStdString(text).startsWith("zeziviv-map block 1\nwidth 10\nheight 5\n"));
        const auto parsed = parseBlockText(text);
        QVERIFY(std::holds_alternative<CellBlock>(parsed));
        QVERIFY(std::get<CellBlock>(parsed) == block);
        // Comments, blank lines and free spacing are fine.
        const auto spaced = parseBlockText("# a room\n\n" + text + "\n\n");
        QVERIFY(std::holds_alternative<CellBlock>(spaced));
    }

    void blockLinesAreTheDumpsLines() {
        // A block from the left edge is written with the dump's headings, and
        // its rows begin the dump's rows.
        EditorState state = markedEditor();
        // -32768 on layer 9 at 2, 1, inside the block, puts the widest value into both the dump
        // and the block.
        setUpMap(state, [](MapDocument& d) { d.cells.at(2, 1, 9) = -32768; });
        const CellBlock block = copyBlock(state.document().cells, CellRect{0, 0, 5, 2});
        MapImage image;
        image.document = state.document();
        const QStringList dump = QString::fromStdString(dumpText(image)).split('\n');
        const QStringList lines = QString::fromStdString(blockText(block)).split('\n');
        for (int layer = 0; layer < CellBlock::kLayers; ++layer) {
            const QString heading = QString::fromStdString(layerHeading(layer));
            // Both texts name each block layer with the same heading, below their header lines,
            // hence the positions above 0.
            const qsizetype inBlock = lines.indexOf(heading);
            const qsizetype inDump = dump.indexOf(heading);
            QVERIFY2(inBlock > 0 && inDump > 0, qPrintable(heading));
            // Block rows follow their heading directly, while the dump's rows start two lines
            // after it; each 6-cell block row, then a space, begins the dump row that holds the
            // full width.
            for (int y = 0; y < block.height; ++y)
                QVERIFY2(dump[inDump + 2 + y].startsWith(lines[inBlock + 1 + y] + ' '),
                         qPrintable(lines[inBlock + 1 + y]));
        }
    }

    // Each text must parse to an error message that is not empty.
    void textThatIsNoBlockIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain words") << "hello";
        QTest::newRow("empty") << "";
        QTest::newRow("a whole dump") << "zeziviv-map dump 1\nversion 2\n";
        // Width 51 is one more than the map's 50 columns.
        QTest::newRow("too wide") << "zeziviv-map block 1\nwidth 51\nheight 1\n";
        // Width 2 is declared, but the row holds one value.
        QTest::newRow("short row")
            << "zeziviv-map block 1\nwidth 2\nheight 1\nlayer 0 floor\n0: 1\n";
        QTest::newRow("not a number")
            << "zeziviv-map block 1\nwidth 1\nheight 1\nlayer 0 floor\n0: x\n";
        // 40000 lies past the int16 maximum of 32767.
        QTest::newRow("out of range")
            << "zeziviv-map block 1\nwidth 1\nheight 1\nlayer 0 floor\n0: 40000\n";
    }
    void textThatIsNoBlockIsRefused() {
        QFETCH(QString, text);
        const auto parsed = parseBlockText(text.toStdString());
        QVERIFY(std::holds_alternative<std::string>(parsed));
        QVERIFY(!std::get<std::string>(parsed).empty());
    }
};

QTEST_APPLESS_MAIN(RegionsTest)
#include "test_regions.moc"
