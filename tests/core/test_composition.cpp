// What each tile box shows, composed from its cell.

#include "core/document/map_document.h"
#include "core/session/editor_state.h"
#include "core/view/tile_composition.h"

#include <QtTest>

using namespace zeziviv;

// Tests how composeCell and composeStoredCell build a BoxRecipe for one map cell: a base picture
// plus overlays laid in order. It also tests how composeView fills a whole view and how
// mendShownScenery clears unknown scenery codes. cellsWith writes "x,y,layer=value" settings onto
// a cleared EditorState map. In the rows, layer 0 is floor, 1 scenery, 2 object, 5 door and 6
// entry. describe turns a recipe into text, so a failing comparison shows what differs before the
// exact == check. The macro lets BoxRecipe be a QTest data column.
Q_DECLARE_METATYPE(zeziviv::BoxRecipe)

namespace {

// These build pictures from the three direction sets. The number is the element within the set.
PictureRef stealer(int d) {
    return {PictureSource::StealerEntry, static_cast<std::int16_t>(d)};
}
PictureRef marineExit(int d) {
    return {PictureSource::MarineExit, static_cast<std::int16_t>(d)};
}
PictureRef door(int k) {
    return {PictureSource::DoorCache, static_cast<std::int16_t>(k)};
}

// replace sets the base, and lay appends overlays in call order. Order counts because == compares
// the overlays too.
BoxRecipe recipe(PictureRef base, std::initializer_list<PictureRef> overlays = {}) {
    BoxRecipe box;
    box.replace(base);
    for (PictureRef overlay : overlays)
        box.lay(overlay);
    return box;
}

// A reset map: no floor, no doors.
MapCells emptyCells() {
    EditorState state;
    ClearMap(state);
    // Returns a copy of the cleared cells, so each call starts from the same reset map.
    return state.document().cells;
}

// Cells given as "x,y,layer=value" settings on a reset map.
MapCells cellsWith(const QStringList& settings) {
    MapCells cells = emptyCells();
    for (const QString& setting : settings) {
        // Splitting on ',' or '=' gives four numbers. For example, "4,5,0=1" sets floor code 1 at
        // x 4, y 5.
        const QStringList parts = setting.split(QRegularExpression("[,=]"));
        cells.at(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()) =
            static_cast<std::int16_t>(parts[3].toInt());
    }
    return cells;
}

QString describe(const BoxRecipe& box) {
    auto name = [](PictureRef ref) {
        // The names are indexed by PictureSource's enum value, so their order must match it. A
        // recipe then reads like "tile3 + door0".
        static const char* sources[] = {"tile", "blank", "stealer", "exit", "door", "unknown"};
        return QString("%1%2").arg(sources[static_cast<int>(ref.source)]).arg(ref.index);
    };
    QString text = name(box.base);
    for (int i = 0; i < box.overlayCount; ++i)
        text += " + " + name(box.overlays[static_cast<std::size_t>(i)]);
    return text;
}

} // namespace

class CompositionTest : public QObject {
    Q_OBJECT

private slots:
    void cellShows_data();
    void cellShows();
    void unknownSceneryIsClearedWhenShownAndMarkedWhenOnlyRead();
    void unusedLayersNeverChangeThePicture();
    void viewFollowsTheOrigin();
    void hiddenLayersLeaveTheirPictures();
};

void CompositionTest::cellShows_data() {
    QTest::addColumn<QStringList>("cells"); // settings on a reset map
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<BoxRecipe>("expected");

    const PictureRef floor3 = tilePicture(3);
    QTest::newRow("reset cell is blank") << QStringList{} << 5 << 5 << recipe(kBlankPicture);
    QTest::newRow("floor") << QStringList{"5,5,0=3"} << 5 << 5 << recipe(floor3);
    // A floor code is drawn as the picture at that position, so 27 shows picture 27.
    QTest::newRow("floor code 27 shows picture 27")
        << QStringList{"5,5,0=27"} << 5 << 5 << recipe(tilePicture(27));
    // Scenery code 2 is a wall, drawn as picture 41. A wall code n shows picture 39 + n, so 26
    // shows 65. The wall is the whole box, whatever floor, object, entry or door the cell has.
    QTest::newRow("wall hides everything")
        << QStringList{"5,5,0=3", "5,5,1=2", "5,5,2=3", "5,5,6=1", "5,5,5=1"} << 5 << 5
        << recipe(tilePicture(41));
    QTest::newRow("wall Z") << QStringList{"5,5,1=26"} << 5 << 5 << recipe(tilePicture(65));
    // Scenery 27 overlays picture 36, and the closed door then comes last. With floor only to the
    // left, the door uses element 0.
    QTest::newRow("floor, CAT and closed door pile up")
        << QStringList{"5,5,0=3", "5,5,1=27", "5,5,5=1", "4,5,0=1"} << 5 << 5
        << recipe(floor3, {tilePicture(36), door(0)});
    QTest::newRow("scenery targets")
        << QStringList{"5,5,0=3", "5,5,1=36"} << 5 << 5 << recipe(floor3, {tilePicture(70)});
    QTest::newRow("cryo by number in scenery")
        << QStringList{"5,5,1=80"} << 5 << 5 << recipe(kBlankPicture, {tilePicture(80)});
    QTest::newRow("cryo by key in objects")
        << QStringList{"5,5,2=81"} << 5 << 5 << recipe(kBlankPicture, {tilePicture(81)});
    // Object code 3 overlays picture 32, the picture the BLIP node shows.
    QTest::newRow("blip") << QStringList{"5,5,0=3", "5,5,2=3"} << 5 << 5
                          << recipe(floor3, {tilePicture(32)});
    QTest::newRow("console 2") << QStringList{"5,5,2=5"} << 5 << 5
                               << recipe(kBlankPicture, {tilePicture(72)});
    QTest::newRow("air pump 4") << QStringList{"5,5,2=13"} << 5 << 5
                                << recipe(kBlankPicture, {tilePicture(77)});
    QTest::newRow("squad 1 and 2 overlay")
        << QStringList{"5,5,0=3", "5,5,6=11"} << 5 << 5 << recipe(floor3, {tilePicture(34)});
    // With floor both north and east, the stealer entry still uses element 0. Floor only east
    // gives 1 and floor only south gives 2, as the rows below show.
    QTest::newRow("stealer entry faces north before east")
        << QStringList{"5,5,6=1", "5,4,0=1", "6,5,0=1"} << 5 << 5 << recipe(stealer(0));
    QTest::newRow("stealer entry without floor around faces north")
        << QStringList{"5,5,6=1"} << 5 << 5 << recipe(stealer(0));
    QTest::newRow("marine exit with floor to the west")
        << QStringList{"5,5,6=15", "4,5,0=2"} << 5 << 5 << recipe(marineExit(3));
    // An entry becomes the base, and the floor, scenery and object it covers add nothing.
    QTest::newRow("entry replaces floor, scenery and object")
        << QStringList{"5,5,0=3", "5,5,1=27", "5,5,2=3", "5,5,6=1", "5,6,0=1"} << 5 << 5
        << recipe(stealer(2));
    QTest::newRow("door is drawn over an entry")
        << QStringList{"5,5,6=1", "5,5,5=2", "6,5,0=1"} << 5 << 5 << recipe(stealer(1), {door(3)});
    QTest::newRow("closed door, floor left")
        << QStringList{"5,5,5=1", "4,5,0=1"} << 5 << 5 << recipe(kBlankPicture, {door(0)});
    // Door elements depend on the floor around the cell. A closed door with floor left uses 0,
    // with floor left and up-left 4, and with floor up-left only 6. An opened door with no floor
    // left uses 3.
    QTest::newRow("closed door, floor left and up-left")
        << QStringList{"5,5,5=1", "4,5,0=1", "4,4,0=1"} << 5 << 5
        << recipe(kBlankPicture, {door(4)});
    QTest::newRow("opened door, no floor left")
        << QStringList{"5,5,5=2"} << 5 << 5 << recipe(kBlankPicture, {door(3)});
    QTest::newRow("closed door, floor up-left only")
        << QStringList{"5,5,5=1", "4,4,0=1"} << 5 << 5 << recipe(kBlankPicture, {door(6)});
    // Code 0 with floor left gives element 1, the same as the opened door in column 0 below.
    QTest::newRow("door code 0 is an opened door")
        << QStringList{"5,5,5=0", "4,5,0=1"} << 5 << 5 << recipe(kBlankPicture, {door(1)});
    // In column 0 there is no left cell. With floor to the right and above, the closed door still
    // uses element 0.
    QTest::newRow("door in column 0 looks right") << QStringList{"0,5,5=1", "1,5,0=1", "0,4,0=1"}
                                                  << 0 << 5 << recipe(kBlankPicture, {door(0)});
    QTest::newRow("opened door in column 0")
        << QStringList{"0,5,5=2", "1,5,0=1"} << 0 << 5 << recipe(kBlankPicture, {door(1)});
    QTest::newRow("door in row 0 uses the plain set")
        << QStringList{"5,0,5=1", "4,0,0=1"} << 5 << 0 << recipe(kBlankPicture, {door(0)});
    // An out-of-range floor gives a blank base with the unknown marker as the first overlay.
    QTest::newRow("negative floor code shows the unknown marker")
        << QStringList{"5,5,0=-4"} << 5 << 5 << recipe(kBlankPicture, {kUnknownMarker});
    QTest::newRow("floor code 82 shows the unknown marker")
        << QStringList{"5,5,0=82", "5,5,2=3"} << 5 << 5
        << recipe(kBlankPicture, {kUnknownMarker, tilePicture(32)});
    QTest::newRow("unknown object code shows the marker")
        << QStringList{"5,5,0=3", "5,5,2=7"} << 5 << 5 << recipe(floor3, {kUnknownMarker});
    // Unlike unknown floors and objects, an unknown entry code adds no marker.
    QTest::newRow("unknown entry code shows nothing")
        << QStringList{"5,5,0=3", "5,5,6=5"} << 5 << 5 << recipe(floor3);
    // The overlays follow layer order: floor marker, scenery 28 (picture 37), object marker, entry
    // 10 (picture 33), then the door.
    QTest::newRow("everything at once")
        << QStringList{"5,5,0=-1", "5,5,1=28", "5,5,2=99", "5,5,6=10", "5,5,5=1"} << 5 << 5
        << recipe(kBlankPicture,
                  {kUnknownMarker, tilePicture(37), kUnknownMarker, tilePicture(33), door(2)});
}

void CompositionTest::cellShows() {
    QFETCH(QStringList, cells);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(BoxRecipe, expected);

    MapCells map = cellsWith(cells);
    // A copy is taken so the check below can show that composing left every code untouched.
    const MapCells before = map;
    const BoxRecipe box = composeCell(map, x, y);
    QCOMPARE(describe(box), describe(expected));
    QVERIFY(box == expected);
    QVERIFY(map == before); // known codes stay as they are, unknown floors and objects too
    // A drawing that only reads the map composes these cells the same way.
    QVERIFY(composeStoredCell(before, x, y) == expected);
}

void CompositionTest::unknownSceneryIsClearedWhenShownAndMarkedWhenOnlyRead() {
    // None of these is a scenery code the composition knows, down to the lowest int16 value.
    for (int code : {30, 29, 33, 37, 77, 82, -1, -32768}) {
        MapCells map = cellsWith({"5,5,0=3", QString("5,5,1=%1").arg(code), "5,5,2=3"});
        // Composing only reads: the unknown code draws as nothing and stays.
        const BoxRecipe box = composeCell(map, 5, 5);
        QCOMPARE(map.at(5, 5, kSceneryLayer), std::int16_t(code));
        QCOMPARE(describe(box), describe(recipe(tilePicture(3), {tilePicture(32)})));
        // The window's step before showing the cell clears it, and only it.
        const MapCells before = map;
        // Mending the shown cell returns the code it cleared. A second call finds 0 and returns
        // nothing.
        QCOMPARE(mendShownScenery(map, CellPos{5, 5}), std::optional<std::int16_t>(code));
        QCOMPARE(map.at(5, 5, kSceneryLayer), std::int16_t{0});
        QVERIFY(!mendShownScenery(map, CellPos{5, 5}));
        // Putting the one code back must restore the whole map, which shows nothing else was
        // changed.
        map.at(5, 5, kSceneryLayer) = before.at(5, 5, kSceneryLayer);
        QVERIFY(map == before);

        // Read only: the code stays and the cell shows the marker for it.
        const MapCells stored = cellsWith({"5,5,0=3", QString("5,5,1=%1").arg(code), "5,5,2=3"});
        // Read-only drawing keeps the code and marks it, where composeCell drew nothing for it.
        QCOMPARE(describe(composeStoredCell(stored, 5, 5)),
                 describe(recipe(tilePicture(3), {kUnknownMarker, tilePicture(32)})));
    }
    // Over a view: only the cells on screen are mended.
    MapCells map = cellsWith({"17,15,1=30", "18,15,1=30", "3,16,1=99"});
    MapCells more = map;
    // The default Viewport shows x 0..17 and y 0..15. So (17, 15) is mended, while (18, 15) and
    // (3, 16) are off screen and keep their codes.
    QCOMPARE(mendShownScenery(map, Viewport{}), (std::vector<ClearedScenery>{{{17, 15}, 30}}));
    QCOMPARE(map.at(17, 15, kSceneryLayer), std::int16_t{0});
    QCOMPARE(map.at(18, 15, kSceneryLayer), std::int16_t{30});
    QCOMPARE(map.at(3, 16, kSceneryLayer), std::int16_t{99});
    QVERIFY(mendShownScenery(map, Viewport{}).empty());
    // Row by row from the top, as the view is walked.
    more.at(2, 0, kSceneryLayer) = -7;
    // Results come in row order, so (2, 0) in row 0 precedes (17, 15).
    QCOMPARE(mendShownScenery(more, Viewport{}),
             (std::vector<ClearedScenery>{{{2, 0}, -7}, {{17, 15}, 30}}));
}

void CompositionTest::unusedLayersNeverChangeThePicture() {
    MapCells plain = cellsWith({"5,5,0=3", "5,5,1=27", "5,5,2=4", "5,5,5=2", "4,5,0=1"});
    MapCells busy = plain;
    // Every unused layer is filled around the cell, including the neighbours that door direction
    // reads.
    for (int layer : {3, 4, 7, 8, 9, 10})
        for (int y = 3; y <= 7; ++y)
            for (int x = 3; x <= 7; ++x)
                busy.at(x, y, layer) = static_cast<std::int16_t>(1000 + layer);
    QVERIFY(composeCell(plain, 5, 5) == composeCell(busy, 5, 5));
}

void CompositionTest::viewFollowsTheOrigin() {
    MapCells map = emptyCells();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            map.at(x, y, kFloorLayer) = static_cast<std::int16_t>(1 + (x + 3 * y) % 26);

    ViewRecipes atOrigin{};
    composeView(map, Viewport{}, atOrigin);
    QCOMPARE(atOrigin[0].base, tilePicture(map.at(0, 0, 0)));
    // Boxes are numbered row by row over 18 columns. Box 287 is 15 * 18 + 17, the cell (17, 15).
    QCOMPARE(atOrigin[287].base, tilePicture(map.at(17, 15, 0)));

    ViewRecipes scrolled{};
    // The origin is one cell to the right. Box b now shows what box b + 1 showed, except in column
    // 17, which brings in map column 18.
    composeView(map, Viewport{18, 16, 1, 0}, scrolled);
    for (int box = 0; box < kBoxCount; ++box) {
        const int column = box % 18;
        if (column < 17) // the box that showed (x + 1, y) moves one to the left
            QVERIFY(scrolled[static_cast<std::size_t>(box)] ==
                    atOrigin[static_cast<std::size_t>(box + 1)]);
    }

    ViewRecipes corner{};
    composeView(map, Viewport{18, 16, 32, 34}, corner);
    // At origin (32, 34) the last box shows the map's corner cell (49, 49).
    QCOMPARE(corner[287].base, tilePicture(map.at(49, 49, 0)));
}

void CompositionTest::hiddenLayersLeaveTheirPictures() {
    MapCells map = emptyCells();
    map.at(1, 1, kFloorLayer) = 2;
    map.at(1, 1, kSceneryLayer) = 1; // a wall
    map.at(1, 1, kDoorLayer) = 1;    // a closed door under it
    map.at(3, 1, kFloorLayer) = 2;
    map.at(3, 1, kObjectLayer) = 3;
    const MapCells before = map;

    const BoxRecipe wall = composeCell(map, 1, 1);
    // With walls and scenery hidden, the floor base and the door under the wall show through.
    QCOMPARE(wall.overlayCount, 0); // the wall hides the door
    ShownLayers noWalls;
    noWalls.wallsAndScenery = false;
    const BoxRecipe door = composeCell(map, 1, 1, noWalls);
    QCOMPARE(door.base, tilePicture(2));
    QCOMPARE(door.overlayCount, 1);
    QCOMPARE(door.overlays[0].source, PictureSource::DoorCache);

    ShownLayers noFloors;
    noFloors.floors = false;
    // With floors hidden the base is blank, but the object overlay remains.
    QCOMPARE(composeCell(map, 3, 1, noFloors).base, kBlankPicture);
    QCOMPARE(composeCell(map, 3, 1, noFloors).overlayCount, 1);
    // With all five layers hidden, either compose function gives the same recipe as an empty map.
    ShownLayers nothing{false, false, false, false, false};
    QVERIFY(composeCell(map, 1, 1, nothing) == composeCell(emptyCells(), 1, 1));
    QVERIFY(composeStoredCell(map, 3, 1, nothing) == composeCell(emptyCells(), 3, 1));
    // Only the drawing changed.
    QVERIFY(map == before);
}

QTEST_APPLESS_MAIN(CompositionTest)
#include "test_composition.moc"
