// The work of zeziviv-map as functions: the check lines, info, diff and the text
// form of a map, on small maps made here.

#include "core/document/map_text.h"
#include "map/map_check.h"
#include "map/map_diff.h"
#include "map/map_files.h"
#include "map_fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using namespace zeziviv;
using namespace zeziviv::maptool;
using zeziviv::testing::cleanRoom;

namespace {

// Narrows the value to the 16-bit cell type; the tests pass values from -32768 to 32767, such as
// -3 and -32768, so each one lands unchanged in the cell at column x, row y of that layer.
void setCell(MapImage& image, int x, int y, int layer, int value) {
    image.document.cells.at(x, y, layer) = static_cast<std::int16_t>(value);
}

// Sends an image through the text form and back. A text that does not parse stops the whole test
// program through qFatal and prints the parser's message, rather than failing only the current
// test.
MapImage roundTrip(const MapImage& image) {
    auto parsed = parseDumpText(dumpText(image));
    if (const auto* error = std::get_if<TextError>(&parsed))
        qFatal("the dump does not read back: %s", error->message().c_str());
    return std::get<MapImage>(parsed);
}

} // namespace

// The test slots share one temporary folder, so a later write to a name such as bad.map replaces
// the earlier file.
class TestMapReport : public QObject {
    Q_OBJECT

private slots:
    void checkReportsFilesThatHoldNoMap_data();
    void checkReportsFilesThatHoldNoMap();
    void checkSummaryCountsProblemsAndFiles();
    void checkJsonCarriesCellLayerAndCode();
    void infoCountsCodesAndNamesUnknownOnes();
    void diffListsHeaderFieldsThenCellsLayerByLayer();
    void diffOfSameMapsIsEmpty();
    void dumpThenUndumpGivesTheSameBytes_data();
    void dumpThenUndumpGivesTheSameBytes();
    void dumpIsOneGridOfRightAlignedNumbersPerLayer();
    void undumpRejectsBrokenTextNamingTheLine_data();
    void undumpRejectsBrokenTextNamingTheLine();
    void sampleMapTextReadsBackAndChecksClean();

private:
    // Made with the test object and removed with it; every file a test writes goes here.
    QTemporaryDir dir_;
};

// Each row gives the bytes of room.map and the one line the check must print for it. The expected
// sizes show that the version-2 layout is 4 bytes longer than the version-1 layout (57,236 against
// 57,232).
void TestMapReport::checkReportsFilesThatHoldNoMap_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << QStringLiteral("room.map: the file is empty");
    // The little-endian version word 2 plus 98 filler bytes makes 2 + 98 = 100 bytes.
    QTest::newRow("100 bytes")
        << (QByteArray("\x02\x00", 2) + QByteArray(98, 'x'))
        << QStringLiteral("room.map: the file is 100 bytes long, but a version-2 map file holds "
                          "57,236 bytes");
    // 2 + 57,230 = 57,232 bytes, exactly the version-1 size. The word says 2, so the expected size
    // comes from the word and not from the length.
    QTest::newRow("version-2 word on a version-1 size")
        << (QByteArray("\x02\x00", 2) + QByteArray(57230, '\0'))
        << QStringLiteral("room.map: the file is 57,232 bytes long, but a version-2 map file "
                          "holds 57,236 bytes");
    // 2 + 57,229 = 57,231 bytes, one byte below the version-1 size of 57,232.
    QTest::newRow("version 1 one byte short")
        << (QByteArray("\x01\x00", 2) + QByteArray(57229, '\0'))
        << QStringLiteral("room.map: the file is 57,231 bytes long, but a version-1 map file "
                          "holds 57,232 bytes");
}

// The file opens, so the check stays readable, yet it yields exactly one ShortFile problem.
// problemLine prints whatever name it is handed, here the short name instead of the full path.
void TestMapReport::checkReportsFilesThatHoldNoMap() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const QString path = dir_.filePath(QStringLiteral("room.map"));
    QVERIFY(testing::writeBytes(path, bytes));

    const FileCheck check = checkFile(path);
    QVERIFY(check.readable);
    QCOMPARE(check.problems.size(), std::size_t{1});
    QCOMPARE(check.problems.front().kind, MapProblem::Kind::ShortFile);
    QCOMPARE(problemLine(QStringLiteral("room.map"), check.problems.front()), expected);
}

// broken gets two errors: campaign 0, and the unknown scenery code 30. It also gets one warning
// from that same scenery cell.
void TestMapReport::checkSummaryCountsProblemsAndFiles() {
    const QString clean = dir_.filePath(QStringLiteral("clean.map"));
    const QString bad = dir_.filePath(QStringLiteral("bad.map"));
    MapImage broken = cleanRoom();
    broken.document.campaign = 0;
    setCell(broken, 4, 4, kSceneryLayer, 30);
    QVERIFY(testing::writeMap(clean, cleanRoom()));
    QVERIFY(testing::writeMap(bad, broken));

    // The wording is singular when there is one file and no problems.
    QCOMPARE(checkSummary({checkFile(clean)}), QStringLiteral("no problems in 1 file"));
    // Scenery 30 is an unknown code (an error) that the editor clears (a warning).
    QCOMPARE(checkSummary({checkFile(clean), checkFile(bad), checkFile(clean)}),
             QStringLiteral("2 errors, 1 warning in 1 of 3 files"));
    // Leaving warnings out drops the scenery warning but keeps both errors. The file counts stay 1
    // of 1.
    QCOMPARE(checkSummary({checkFile(bad, Warnings::LeaveOut)}),
             QStringLiteral("2 errors in 1 of 1 file"));
    // Checking reads the map and never mends it.
    QCOMPARE(testing::readBytes(bad), testing::toBytes(broken.bytes()));

    // A file that cannot be opened gives an Unreadable problem whose text is the system's message
    // for a missing file.
    const FileCheck missing = checkFile(dir_.filePath(QStringLiteral("missing.map")));
    QVERIFY(!missing.readable);
    QCOMPARE(missing.problems.front().kind, MapProblem::Kind::Unreadable);
    QCOMPARE(missing.problems.front().what, std::string("No such file or directory"));
    // The unreadable file adds one to the error count and is also named separately as a file that
    // could not be read.
    QCOMPARE(checkSummary({checkFile(clean), missing}),
             QStringLiteral("1 error in 1 of 2 files, 1 file could not be read"));

    MapImage warned = cleanRoom();
    setCell(warned, 4, 4, kEntryLayer, 10); // a second Squad 1 entry
    // Overwrites bad.map with a map whose only finding is a warning.
    QVERIFY(testing::writeMap(bad, warned));
    QCOMPARE(checkSummary({checkFile(bad)}), QStringLiteral("1 warning in 1 of 1 file"));
    // With warnings left out, a file that only has warnings counts as having no problems.
    QCOMPARE(checkSummary({checkFile(bad, Warnings::LeaveOut)}),
             QStringLiteral("no problems in 1 file"));
}

// Three problems come from these two cells. The door's error comes first and the without-floor
// warning is at index 2, which leaves the second error at index 1. That middle problem is not
// inspected here.
void TestMapReport::checkJsonCarriesCellLayerAndCode() {
    MapImage image = cleanRoom();
    setCell(image, 5, 3, kDoorLayer, 0);
    setCell(image, 9, 9, kObjectLayer, 3); // a Blip! without floor, outside the box
    const QString path = dir_.filePath(QStringLiteral("door.map"));
    QVERIFY(testing::writeMap(path, image));

    const QJsonObject json = checkJson({checkFile(path)});
    QCOMPARE(json.value("problemCount").toInt(), 3);
    QCOMPARE(json.value("errorCount").toInt(), 2);
    QCOMPARE(json.value("warningCount").toInt(), 1);
    QCOMPARE(json.value("filesWithProblems").toInt(), 1);
    const QJsonObject file = json.value("files").toArray().at(0).toObject();
    // The file entry holds the path exactly as it was passed to checkFile.
    QCOMPARE(file.value("file").toString(), path);
    QCOMPARE(file.value("readable").toBool(), true);
    const QJsonObject problem = file.value("problems").toArray().at(0).toObject();
    QCOMPARE(problem.value("kind").toString(), QStringLiteral("unknown-door"));
    QCOMPARE(problem.value("x").toInt(), 5);
    QCOMPARE(problem.value("y").toInt(), 3);
    QCOMPARE(problem.value("layer").toInt(), int{kDoorLayer});
    QCOMPARE(problem.value("code").toInt(), 0);
    QCOMPARE(problem.value("message").toString(),
             QStringLiteral("door code 0 is not one the editor knows"));
    QCOMPARE(problem.value("severity").toString(), QStringLiteral("error"));
    const QJsonObject warning = file.value("problems").toArray().at(2).toObject();
    QCOMPARE(warning.value("kind").toString(), QStringLiteral("without-floor"));
    QCOMPARE(warning.value("severity").toString(), QStringLiteral("warning"));
    QCOMPARE(warning.value("message").toString(),
             QStringLiteral("Blip! stands on a cell without floor"));
}

// Counts cover columns and rows 0..49, so each layer sums to 50 × 50 = 2500. Worked example: the
// clean room's floor code 3 fills the 6 × 5 box, 30 cells. Setting 2,2 to 40 leaves 29 cells of 3,
// and 2470 + 29 + 1 = 2500.
void TestMapReport::infoCountsCodesAndNamesUnknownOnes() {
    MapImage image = cleanRoom();
    setCell(image, 2, 2, kFloorLayer, 40);
    setCell(image, 3, 3, kSceneryLayer, 27);
    setCell(image, 4, 4, kSceneryLayer, 33);
    setCell(image, 5, 5, kDoorLayer, 1);
    setCell(image, 6, 5, kDoorLayer, 1);
    setCell(image, 7, 6, kEntryLayer, 11);
    setCell(image, 50, 50, kFloorLayer, 5); // row and column 50 are not counted
    image.tail = {1, 2, 3};

    // The size is the version-2 layout plus the tail: 57,236 + 3 = 57,239. The bounding box line
    // repeats the stored bounds and is not worked out from the cells.
    const QStringList expected{
        "room.map",
        "  version 2, 57,239 bytes",
        "  campaign 4, mission 9",
        "  bounding box x 2..7, y 2..6",
        "  3 bytes after the cells",
        "  floor: 0 (2470 cells), 3 (29 cells), 40 (1 cell, not a floor section)",
        "  scenery: 0 (2498 cells), 27 (1 cell), 33 (1 cell, unknown)",
        "  object: 0 (2500 cells)",
        "  door: -1 (2498 cells), 1 (2 cells)",
        "  entry: 0 (2497 cells), 10 (1 cell), 11 (1 cell), 15 (1 cell)",
    };
    QCOMPARE(infoLines(QStringLiteral("room.map"), image), expected);

    // Version 1 shrinks the size to 57,232 + 3 = 57,235 and hides campaign and mission. Empty
    // bounds print as min 50, max 0 and are marked empty.
    image.version = 1;
    image.document.bounds = Bounds::empty();
    const QStringList lines = infoLines(QStringLiteral("old.map"), image);
    QCOMPARE(lines.mid(1, 3),
             (QStringList{"  version 1, 57,235 bytes", "  no campaign or mission (version-1 file)",
                          "  bounding box x 50..0, y 50..0 (empty)"}));

    // A word that is neither 1 nor 2 is said right after it.
    image.version = 25960;
    // Here the size stays 57,239, which is the version-2 layout, as the second line says.
    QCOMPARE(infoLines(QStringLiteral("notes.txt"), image).mid(1, 2),
             (QStringList{"  version 25960, 57,239 bytes",
                          "  does not look like a Rararizu map (version word 25960): read as a "
                          "version-2 file"}));
}

// The expected order puts header fields first, mission, max-x and then tail. Cells follow layer by
// layer in rising layer number, 0, 4, 5 (door) and 10, and within a layer row by row, then by
// column. So 3,2 comes before 9,4 even though it was set after it.
void TestMapReport::diffListsHeaderFieldsThenCellsLayerByLayer() {
    const MapImage before = cleanRoom();
    MapImage after = before;
    after.document.mission = 12;
    after.document.bounds.maxX = 9;
    after.tail = {7};
    setCell(after, 9, 4, kFloorLayer, 5);
    setCell(after, 3, 2, kFloorLayer, 0);
    setCell(after, 50, 50, 10, 77);
    setCell(after, 8, 1, 4, -3);
    setCell(after, 2, 3, kDoorLayer, 2);

    // Unlike info, the diff sees column and row 50 and every layer. Layers without a name print as
    // "layer N".
    const MapDifferences differences = diffMaps(before, after);
    const QStringList expected{
        "mission: 9 -> 12",  "max-x: 7 -> 9",           "tail: 0 bytes -> 1 byte",
        "3,2 floor: 3 -> 0", "9,4 floor: 0 -> 5",       "8,1 layer 4: 0 -> -3",
        "2,3 door: -1 -> 2", "50,50 layer 10: 0 -> 77",
    };
    QCOMPARE(differenceLines(differences), expected);
    // The tail counts as a header field, so there are 3 fields. There are 5 cells.
    QCOMPARE(differenceSummary(differences),
             QStringLiteral("3 header fields and 5 cell values differ"));
    MapImage oneCell = before;
    setCell(oneCell, 1, 1, kObjectLayer, 3);
    // With one change, the summary uses the singular and leaves out the header part.
    QCOMPARE(differenceSummary(diffMaps(before, oneCell)), QStringLiteral("1 cell value differs"));

    // A version-1 image has no campaign or mission, so those print as "none". Tails of the same
    // length but with different bytes print as "1 other byte".
    MapImage older = before;
    older.version = 1;
    older.tail = {8};
    after = before;
    after.tail = {9};
    QCOMPARE(differenceLines(diffMaps(older, after)),
             (QStringList{"version: 1 -> 2", "campaign: none -> 4", "mission: none -> 9",
                          "tail: 1 byte -> 1 other byte"}));
}

void TestMapReport::diffOfSameMapsIsEmpty() {
    MapImage image = cleanRoom();
    image.tail = {1, 2};
    // Comparing an image with itself, tail included, must give no differences at all.
    const MapDifferences differences = diffMaps(image, image);
    QVERIFY(differences.empty());
    QVERIFY(differenceLines(differences).isEmpty());
    QCOMPARE(differenceSummary(differences), QStringLiteral("the maps are the same"));
}

// The odd version words test the decoder's choice of layout. Word 7 is built with the version-2
// size, while words 0 and -5 get the version-1 size, and all must decode with exactly the given
// tail.
void TestMapReport::dumpThenUndumpGivesTheSameBytes_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("tailSize");
    QTest::addColumn<unsigned>("seed");

    QTest::newRow("version 2, no tail") << 2 << 0 << 1u;
    QTest::newRow("version 2, long tail") << 2 << 70001 << 2u;
    QTest::newRow("version 1") << 1 << 0 << 3u;
    QTest::newRow("version 1 with tail") << 1 << 33 << 4u;
    QTest::newRow("version word 7") << 7 << 5 << 5u;
    QTest::newRow("version word -5") << -5 << 0 << 6u;
    QTest::newRow("version word 0") << 0 << 1 << 7u;
}

void TestMapReport::dumpThenUndumpGivesTheSameBytes() {
    QFETCH(int, version);
    QFETCH(int, tailSize);
    QFETCH(unsigned, seed);

    // Random bytes for the whole file: every layer, row and column 50, every value.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    // Words above 1 get the 57,236-byte layout. All others, 0 and -5 among them, get the
    // 57,232-byte layout.
    const std::size_t layout = version > 1 ? 57236 : 57232;
    std::vector<std::uint8_t> file(layout + static_cast<std::size_t>(tailSize));
    for (std::uint8_t& b : file)
        b = static_cast<std::uint8_t>(byte(random));
    // The cast makes -5 into 65531 (0xFFFB). It is stored low byte first, and reading it back as a
    // 16-bit value gives -5 again.
    const auto word = static_cast<std::uint16_t>(version);
    file[0] = static_cast<std::uint8_t>(word & 0xFF);
    file[1] = static_cast<std::uint8_t>(word >> 8);

    auto decoded = decodeMapImage(file);
    QVERIFY(std::holds_alternative<MapImage>(decoded));
    const MapImage image = std::get<MapImage>(decoded);
    QCOMPARE(image.version, static_cast<std::int16_t>(version));
    QCOMPARE(image.tail.size(), static_cast<std::size_t>(tailSize));
    // Every random byte, in the header, the cells and the tail, must come back unchanged from
    // bytes().
    QCOMPARE(image.bytes(), file);

    const MapImage back = roundTrip(image);
    // Both the equality of the images and their bytes are checked after the trip through text.
    QVERIFY(back == image);
    QCOMPARE(back.bytes(), file);

    // And through the file that undump writes.
    const QString path = dir_.filePath(QStringLiteral("undumped.map"));
    // writeOutput returns an empty optional on success.
    QCOMPARE(writeOutput(path, back.bytes()), std::nullopt);
    QCOMPARE(testing::readBytes(path), testing::toBytes(file));
}

void TestMapReport::dumpIsOneGridOfRightAlignedNumbersPerLayer() {
    MapImage image = cleanRoom();
    setCell(image, 50, 0, 9, -32768);
    image.tail = std::vector<std::uint8_t>(40, 0xab);
    const QStringList lines = QString::fromStdString(dumpText(image)).split('\n');

    // The dump starts with eight header lines, one field per line, in this order.
    QCOMPARE(lines.mid(0, 8),
             (QStringList{"zeziviv-map dump 1", "version 2", "campaign 4", "mission 9", "min-x 2",
                          "max-x 7", "min-y 2", "max-y 6"}));
    const qsizetype floor = lines.indexOf(QStringLiteral("layer 0 floor"));
    QVERIFY(floor > 0);
    // Under each layer heading comes a column line and then 51 rows, numbered 0..50.
    QVERIFY(lines[floor + 1].startsWith(QStringLiteral("#     0   1   2")));
    // Each cell is a space followed by the number right-aligned in three characters. So 0 prints
    // as "   0" and -1 as "  -1", and a row holds 51 of them.
    QCOMPARE(lines[floor + 2], QStringLiteral(" 0:") + QStringLiteral("   0").repeated(51));
    // Row 4 has 2 zeros, then floor 3 in columns 2..7 (6 cells), then 43 zeros, which makes 51.
    QCOMPARE(lines[floor + 2 + 4], QStringLiteral(" 4:   0   0") +
                                       QStringLiteral("   3").repeated(6) +
                                       QStringLiteral("   0").repeated(43));
    QCOMPARE(lines[floor + 2 + 50], QStringLiteral("50:") + QStringLiteral("   0").repeated(51));
    const qsizetype door = lines.indexOf(QStringLiteral("layer 5 door"));
    // In the clean room, the door layer holds -1 in columns 0..49 and 0 in column 50.
    QCOMPARE(lines[door + 2],
             QStringLiteral(" 0:") + QStringLiteral("  -1").repeated(50) + QStringLiteral("   0"));
    const qsizetype layer9 = lines.indexOf(QStringLiteral("layer 9"));
    // -32768 is wider than three characters, so its cell grows to " -32768" instead of being cut.
    QVERIFY(lines[layer9 + 2].endsWith(QStringLiteral("   0 -32768")));
    // A layer takes its heading, the column line and 51 rows, 53 lines in all. One more line comes
    // before the next heading, so each heading is 54 lines after the last.
    QCOMPARE(lines.indexOf(QStringLiteral("layer 10")), layer9 + 53 + 1);

    const qsizetype tail = lines.indexOf(QStringLiteral("tail 40"));
    // The tail prints as 32 lowercase hexadecimal bytes per line, so 40 bytes fill one full line
    // and one line of 8.
    QCOMPARE(lines[tail + 1], QStringList(32, QStringLiteral("ab")).join(' '));
    QCOMPARE(lines[tail + 2], QStringLiteral("ab ab ab ab ab ab ab ab"));
}

void TestMapReport::undumpRejectsBrokenTextNamingTheLine_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");

    // Each row changes one piece of a good dump; the tail bytes are on line 605.
    QTest::newRow("not a dump") << "zeziviv-map dump 1"
                                << "hello"
                                << "line 1: expected \"zeziviv-map dump 1\", found \"hello\"";
    QTest::newRow("missing campaign") << "campaign 4\n"
                                      << ""
                                      << "line 3: expected \"campaign N\", found \"mission 9\"";
    QTest::newRow("number too large") << "min-x 2"
                                      << "min-x 40000"
                                      << "line 5: min-x \"40000\" is not a number from -32768 to "
                                         "32767";
    QTest::newRow("row with 50 numbers") << " 3:   0   0   3"
                                         << " 3:   0   3"
                                         << "line 15: row 3 of layer 0 has 50 numbers, not 51";
    QTest::newRow("rows out of order") << " 3:   0   0   3"
                                       << " 4:   0   0   3"
                                       << "line 15: expected row 3 of layer 0, found row 4";
    // The quoted text is trimmed at the front and cut short with "...".
    QTest::newRow("row without its number") << " 3:   0   0   3"
                                            << "    0   0   3"
                                            << "line 15: expected row 3 of layer 0 as \"3: ...\", "
                                               "found \"0   0   3   3   3   3   ...\"";
    // The x is the second number in row 3, so the message names cell 1,3.
    QTest::newRow("not a number") << " 3:   0   0   3"
                                  << " 3:   0   x   3"
                                  << "line 15: cell 1,3 of layer 0: \"x\" is not a number from "
                                     "-32768 to 32767";
    QTest::newRow("something after the tail") << "ab ab ab ab"
                                              << "ab ab ab ab\nmore"
                                              << "line 606: unexpected \"more\" after the tail";
    QTest::newRow("tail too long") << "ab ab ab ab"
                                   << "ab ab ab ab ab"
                                   << "line 605: the tail holds more than 4 bytes";
    // A tail that runs short is reported at the end of the text, with no line number.
    QTest::newRow("tail too short") << "ab ab ab ab"
                                    << "ab ab"
                                    << "at the end: the text ends where the rest of the tail "
                                       "should follow";
    QTest::newRow("bad tail byte") << "ab ab ab ab"
                                   << "ab ab ab abc"
                                   << "line 605: \"abc\" is not a byte in hexadecimal";
}

// Only the first place where the piece appears is replaced. The QVERIFY2 before it makes sure the
// piece is really in the dump.
void TestMapReport::undumpRejectsBrokenTextNamingTheLine() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);

    MapImage image = cleanRoom();
    // Four tail bytes; the tail rows of the table edit these.
    image.tail = {0xab, 0xab, 0xab, 0xab};
    QString text = QString::fromStdString(dumpText(image));
    QVERIFY2(text.contains(from), qPrintable(from));
    text.replace(text.indexOf(from), from.size(), to);

    auto parsed = parseDumpText(text.toStdString());
    QVERIFY(std::holds_alternative<TextError>(parsed));
    QCOMPARE(QString::fromStdString(std::get<TextError>(parsed).message()), expected);
}

// If the variable is unset, QDir of an empty string is the current folder, so the path is looked
// up from there.
void TestMapReport::sampleMapTextReadsBackAndChecksClean() {
    // The sample map of the documentation is kept as text beside the program.
    QFile file(QDir(qEnvironmentVariable("ZEZIVIV_SOURCE_DIR"))
                   .filePath(QStringLiteral("tools/map/sample-map.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    auto parsed = parseDumpText(text.toStdString());
    QVERIFY(std::holds_alternative<MapImage>(parsed));
    const MapImage& sample = std::get<MapImage>(parsed);
    // checkMap returns every problem, warnings included, and the sample must have none.
    QCOMPARE(checkMap(sample.document, sample.version), std::vector<MapProblem>{});
    // The sample must already be in the exact form dumpText writes, character for character.
    QCOMPARE(QString::fromStdString(dumpText(sample)), text);
}

QTEST_GUILESS_MAIN(TestMapReport)
#include "test_map_report.moc"
