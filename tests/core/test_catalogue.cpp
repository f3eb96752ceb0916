// The catalogue tables held against each other.

#include "core/catalogue/catalogue.h"
#include "core/editing/selection.h"

#include <QtTest>
#include <set>

using namespace zeziviv;

namespace {
// Checks the catalogue tables against each other and against the lookup functions that read them.
// The tables are kPictures, kPaletteNodes, the direction sets, the painted-code tables and
// kWallPieces. Each slot walks one or more tables and checks positions, key uniqueness, file
// counts, cross-references and tree order. lower, joinsText and familyText turn keys, join sets
// and wall families into QString text, so that QCOMPARE can report what differs. The wall test is
// data-driven: each row's tag is a palette node key, and the test looks that node up to reach its
// wall piece.
QString lower(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
}

// "N E S W" with the letters of the sides joined, "-" for none.
QString joinsText(WallJoins joins) {
    // Sides are added in kCellSides order, so a piece joining north and south gives "N S".
    QStringList sides;
    // The letter is picked by the side's enum value, so this order must match the values of
    // CellSide.
    const char* const letters[] = {"N", "E", "S", "W"};
    for (const CellSide side : kCellSides)
        if (joins.has(side))
            sides << QString::fromLatin1(letters[static_cast<int>(side)]);
    // A piece with no joined sides gives "-" rather than an empty string, so the data rows can
    // name that case.
    return sides.isEmpty() ? QStringLiteral("-") : sides.join(' ');
}

// The names must match the family column of wallPiecesJoinTheirSides_data. A family not handled
// here gives an empty string, which matches no row.
QString familyText(WallFamily family) {
    switch (family) {
    case WallFamily::Plain:
        return "plain";
    case WallFamily::Heavy:
        return "heavy";
    case WallFamily::Slotted:
        return "slotted";
    case WallFamily::Piped:
        return "piped";
    case WallFamily::CutCorner:
        return "cut corner";
    case WallFamily::SeamedBlock:
        return "seamed block";
    case WallFamily::RivetedBlock:
        return "riveted block";
    }
    return {};
}
} // namespace

// QtTest runs each private slot as a test function. A slot ending in _data supplies the rows for
// the slot of the same name without it.
class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void picturesSitAtTheirPositions();
    void keysAreUniqueIgnoringCase();
    void eightyOneAndSixteenPicturesFromEightySevenFiles();
    void lookupsByNumberAndKeyAgree();
    void lookupsOutsideTheTableFail();
    void everyNodePictureExists();
    void treeHasFiveCategoriesAndSeventyFiveComponents();
    void relativesAreInsertedBeforeTheirChildren();
    void paintedCodesHavePictures();
    void directionSetsAreComplete();
    void wallPiecesJoinTheirSides_data();
    void wallPiecesJoinTheirSides();
    void plainWallsHaveOnePieceForEverySetOfSides();
};

void CatalogueTest::picturesSitAtTheirPositions() {
    // A position is the table index plus one, so kPictures[0] is position 1 and no position 0
    // exists.
    for (std::size_t i = 0; i < kPictures.size(); ++i)
        QCOMPARE(kPictures[i].position, static_cast<std::int16_t>(i + 1));
    // Index 4 is position 5, the fifth floor letter.
    QCOMPARE(kPictures[4].key, std::string_view("FloorE"));
    QCOMPARE(kPictures[4].file, std::string_view("32floore.bmp"));
    QCOMPARE(kPictures[5].file, std::string_view("32floorf.bmp"));
    // Positions 1 to 26 are FloorA to FloorZ and 40 to 65 are WallA to WallZ. For example, letter
    // 4 checks pictureAt(5) == "FloorE" and pictureAt(44) == "WallE".
    for (int letter = 0; letter < 26; ++letter) {
        const char upper = static_cast<char>('A' + letter);
        QCOMPARE(pictureAt(1 + letter)->key, std::string_view(std::string("Floor") + upper));
        QCOMPARE(pictureAt(40 + letter)->key, std::string_view(std::string("Wall") + upper));
    }
}

void CatalogueTest::keysAreUniqueIgnoringCase() {
    // Keys are lowered before insertion, so "FloorA" and "floora" would collide. insert().second
    // is false for a repeat, and QVERIFY2 then names the key.
    std::set<QString> pictureKeys;
    for (const PictureRow& row : kPictures)
        QVERIFY2(pictureKeys.insert(lower(row.key)).second, row.key.data());
    std::set<QString> nodeKeys;
    for (const PaletteNode& node : kPaletteNodes)
        QVERIFY2(nodeKeys.insert(lower(node.key)).second, node.key.data());
}

// kPictures alone uses 81 distinct files. The direction sets bring the total to 87, so they add
// only 6 files of their own. The rest, such as the door pictures, are shared with kPictures.
void CatalogueTest::eightyOneAndSixteenPicturesFromEightySevenFiles() {
    std::set<std::string_view> files;
    for (const PictureRow& row : kPictures)
        files.insert(row.file);
    QCOMPARE(files.size(), std::size_t{81});
    for (const DirectionPictureRow& row : kDirectionPictures)
        files.insert(row.file);
    QCOMPARE(files.size(), std::size_t{87});
    // Every file ends in ".bmp" and is already all lower case, because lowering it changes
    // nothing.
    for (std::string_view file : files) {
        QVERIFY(file.ends_with(".bmp"));
        QCOMPARE(lower(file), QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
    }
}

void CatalogueTest::lookupsByNumberAndKeyAgree() {
    for (const PictureRow& row : kPictures) {
        // pictureByKey returns an optional, while pictureNumber returns the position itself. Both
        // must agree with pictureAt for every row.
        QCOMPARE(pictureByKey(row.key), std::optional<std::int16_t>(row.position));
        QCOMPARE(pictureNumber(row.key), row.position);
        QCOMPARE(pictureAt(row.position)->key, row.key);
    }
}

void CatalogueTest::lookupsOutsideTheTableFail() {
    // Only positions 1 to 81 resolve. Zero, negatives and 82 give nullptr.
    QVERIFY(pictureAt(0) == nullptr);
    QVERIFY(pictureAt(82) == nullptr);
    QVERIFY(pictureAt(-1) == nullptr);
    // Uniqueness was checked ignoring case, but lookups do not ignore it: "floora" misses
    // "FloorA".
    QVERIFY(!pictureByKey("floora").has_value()); // keys compare exactly
    QVERIFY(!pictureByKey("").has_value());
    // The node key is "CDoor", so the all-lower-case form misses in the same way.
    QVERIFY(paletteNode("cdoor") == nullptr);
    // An element past the end of a direction set gives an empty file name rather than failing.
    QVERIFY(directionPictureFile(DirectionSet::StealerEntry, 4).empty());
}

void CatalogueTest::everyNodePictureExists() {
    for (const PaletteNode& node : kPaletteNodes) {
        // Any node that is not a LastChild counts as a category. Categories show no picture and
        // write no selection field.
        const bool category = node.relation != NodeRelation::LastChild;
        if (category) {
            QCOMPARE(node.picture, std::int16_t{0});
            QCOMPARE(node.field, SelectionField::None);
        } else {
            QVERIFY2(pictureAt(node.picture) != nullptr, node.key.data());
        }
    }
    // Nodes and the pictures they show have their own keys.
    QCOMPARE(pictureAt(paletteNode("CDoor")->picture)->key, std::string_view("VDoorClosed"));
    QCOMPARE(pictureAt(paletteNode("ODoor")->picture)->key, std::string_view("VDoorOpen"));
    QCOMPARE(paletteNode("BLIP")->picture, std::int16_t{32});
    QCOMPARE(paletteNode("CARGO")->picture, std::int16_t{70});
    // Door pictures 27, 28 and 66 to 69 are shown by no node.
    for (const PaletteNode& node : kPaletteNodes)
        for (int door : {27, 28, 66, 67, 68, 69})
            QVERIFY(node.picture != door);
}

void CatalogueTest::treeHasFiveCategoriesAndSeventyFiveComponents() {
    QStringList categories;
    int components = 0;
    for (const PaletteNode& node : kPaletteNodes) {
        // Counted in table order, so the category list below also checks their order.
        if (node.relation == NodeRelation::LastChild)
            ++components;
        else
            categories << QString::fromUtf8(node.caption.data(),
                                            static_cast<qsizetype>(node.caption.size()));
    }
    QCOMPARE(categories, (QStringList{"Map Tiles", "Doors", "Entry Points", "Targets", "Scenery"}));
    QCOMPARE(components, 75);
}

void CatalogueTest::relativesAreInsertedBeforeTheirChildren() {
    std::set<std::string_view> inserted;
    // Each non-root node's relative must already be in the set, that is, earlier in kPaletteNodes.
    // A tree can therefore be built in one pass from the top.
    for (const PaletteNode& node : kPaletteNodes) {
        if (node.relation == NodeRelation::Root)
            QVERIFY(node.relative.empty());
        else
            QVERIFY2(inserted.count(node.relative) == 1, node.key.data());
        // The key is inserted only after its own check, so a node naming itself as relative fails.
        inserted.insert(node.key);
    }
}

void CatalogueTest::paintedCodesHavePictures() {
    // The optional converts to bool, so this checks only that the key resolves.
    for (const CodePicture& row : kSceneryPictures)
        QVERIFY2(pictureByKey(row.pictureKey), row.pictureKey.data());
    for (const CodePicture& row : kObjectPictures)
        QVERIFY2(pictureByKey(row.pictureKey), row.pictureKey.data());
    for (const CodePicture& row : kEntryOverlayPictures)
        QVERIFY2(pictureByKey(row.pictureKey), row.pictureKey.data());

    // Every code a palette node writes is one the painting draws.
    auto inTable = [](auto& table, std::int16_t code) {
        return std::any_of(table.begin(), table.end(),
                           [code](const CodePicture& row) { return row.code == code; });
    };
    for (const PaletteNode& node : kPaletteNodes) {
        switch (node.field) {
        // A floor code is a picture position itself.
        case SelectionField::Floor:
            QVERIFY(pictureAt(node.code) != nullptr);
            break;
        case SelectionField::Scenery:
            // Scenery codes 1 to 26 are the wall codes and need no kSceneryPictures row. Any other
            // scenery code must have one.
            QVERIFY((node.code >= 1 && node.code <= 26) || inTable(kSceneryPictures, node.code));
            break;
        case SelectionField::Object:
            QVERIFY(inTable(kObjectPictures, node.code));
            break;
        case SelectionField::Entry:
            // Entry codes 1 and 15 are drawn from the stealer-entry and marine-exit direction
            // sets, so only other codes need an overlay row.
            QVERIFY(node.code == 1 || node.code == 15 || inTable(kEntryOverlayPictures, node.code));
            break;
        case SelectionField::Door:
            // A door node may only write code 1 or 2.
            QVERIFY(node.code == 1 || node.code == 2);
            break;
        case SelectionField::None:
            break;
        }
    }
}

void CatalogueTest::directionSetsAreComplete() {
    QCOMPARE(directionPictureFile(DirectionSet::StealerEntry, 0), std::string_view("stlentn.bmp"));
    QCOMPARE(directionPictureFile(DirectionSet::MarineExit, 0), std::string_view("exits.bmp"));
    QCOMPARE(directionPictureFile(DirectionSet::MarineExit, 3), std::string_view("exite.bmp"));
    QCOMPARE(directionPictureFile(DirectionSet::DoorCache, 7), std::string_view("sdoor3.bmp"));
    // Each door picture is also a component picture.
    for (int element = 0; element < 8; ++element) {
        const auto file = directionPictureFile(DirectionSet::DoorCache, element);
        QVERIFY(std::any_of(kPictures.begin(), kPictures.end(),
                            [file](const PictureRow& row) { return row.file == file; }));
    }
}

// Every wall code with the sides its picture joins, once: the table the pictures
// are drawn from and the wall rules choose by.
void CatalogueTest::wallPiecesJoinTheirSides_data() {
    // Each row's tag is a palette node key, and its two columns are the expected family and joined
    // sides as text.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("joins");
    QTest::newRow("WallA") << "plain"
                           << "E W";
    QTest::newRow("WallB") << "plain"
                           << "N S";
    QTest::newRow("WallC") << "plain"
                           << "E S";
    QTest::newRow("WallD") << "plain"
                           << "S W";
    QTest::newRow("WallE") << "plain"
                           << "N E";
    QTest::newRow("WallF") << "plain"
                           << "N W";
    QTest::newRow("WallG") << "plain"
                           << "E S W";
    QTest::newRow("WallH") << "plain"
                           << "N E W";
    QTest::newRow("WallI") << "plain"
                           << "N E S";
    QTest::newRow("WallJ") << "plain"
                           << "N S W";
    QTest::newRow("WallK") << "plain"
                           << "N E S W";
    QTest::newRow("WallL") << "plain"
                           << "W";
    QTest::newRow("WallM") << "plain"
                           << "E";
    QTest::newRow("WallN") << "plain"
                           << "N";
    QTest::newRow("WallO") << "plain"
                           << "S";
    // WallP, WallQ and WallZ join no side, and only WallQ is in the plain family.
    QTest::newRow("WallP") << "seamed block"
                           << "-";
    QTest::newRow("WallQ") << "plain"
                           << "-";
    QTest::newRow("WallR") << "slotted"
                           << "E W";
    QTest::newRow("WallS") << "slotted"
                           << "N S";
    QTest::newRow("WallT") << "heavy"
                           << "E W";
    QTest::newRow("WallU") << "heavy"
                           << "N S";
    QTest::newRow("WallV") << "piped"
                           << "E W";
    QTest::newRow("WallW") << "piped"
                           << "N S";
    QTest::newRow("WallX") << "heavy"
                           << "N E S W";
    QTest::newRow("WallY") << "cut corner"
                           << "E S";
    QTest::newRow("WallZ") << "riveted block"
                           << "-";
}
void CatalogueTest::wallPiecesJoinTheirSides() {
    QFETCH(QString, family);
    QFETCH(QString, joins);
    // currentDataTag is the row name, for example "WallA". That node must exist and write a code
    // that isWallCode accepts.
    const PaletteNode* node = paletteNode(QTest::currentDataTag());
    QVERIFY(node);
    QVERIFY(isWallCode(node->code));
    const WallPiece& piece = wallPiece(node->code);
    // The piece found for a code must carry that same code back.
    QCOMPARE(piece.code, node->code);
    QCOMPARE(familyText(piece.family), family);
    QCOMPARE(joinsText(piece.joins), joins);
}

// The plain walls can join any way: one piece for each of the 16 sets of sides.
void CatalogueTest::plainWallsHaveOnePieceForEverySetOfSides() {
    std::set<QString> seen;
    // The plain pieces are WallA to WallO and WallQ, 16 in all. Four sides give 2^4 = 16 sets, so
    // every set appears exactly once. A repeated set fails the insert and is printed.
    for (const WallPiece& piece : kWallPieces)
        if (piece.family == WallFamily::Plain)
            QVERIFY2(seen.insert(joinsText(piece.joins)).second,
                     qPrintable(joinsText(piece.joins)));
    QCOMPARE(seen.size(), std::size_t{16});
}

QTEST_APPLESS_MAIN(CatalogueTest)
#include "test_catalogue.moc"
