// The zeziviv-map program itself, run as a user runs it: exit status and messages,
// help for every command, and `render` against the editor's own composition.

#include "core/disk_fixtures.h"
#include "core/view/tile_composition.h"
#include "map_fixtures.h"
#include "platform/picture_folder.h"
#include "platform/picture_set.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using namespace zeziviv;
using zeziviv::MapImage;

namespace {

// Outcome of one program run: its exit status, and its standard output and error decoded as UTF-8.
// A program that did not start, crashed or ran past a minute gives the default Run, so status
// stays -1, which differs from every status the tests expect (0, 1 or 2).
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The zeziviv-map in the build folder named by ZEZIVIV_BUILD_DIR; initTestCase checks that it
// exists before any test starts it.
QString programPath() {
    return QDir(qEnvironmentVariable("ZEZIVIV_BUILD_DIR")).filePath(QStringLiteral("zeziviv-map"));
}

// Starts `program` with `arguments`, writes `input` to it and closes its standard input. With
// `outputFile` set, standard output goes to that file and `out` stays empty. Any failure to start
// or finish gives a default Run.
Run run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
        const QString& outputFile = {}) {
    QProcess process;
    // QProcess applies this redirection only when the process starts, so it has to come before
    // start.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    // The write and close happen even for empty input, so a command reading "-" sees the end of
    // its input and does not wait for more.
    process.write(input);
    process.closeWriteChannel();
    // A crash is not treated as an exit status: the run fails as a whole, as it does after 60
    // seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A map that uses every kind of code the painting knows, and some it does not,
// spread at random over the whole map.
MapImage busyMap(unsigned seed) {
    // A fixed seed gives the same map on every run, so a cell named in a failure can be looked at
    // again.
    std::mt19937 random(seed);
    // Each entry of the list is equally likely, so repeated entries weight the draw: the floor
    // list has twelve entries, three of them 0, so a floor cell is empty one time in four.
    const auto pick = [&](std::initializer_list<int> codes) {
        std::uniform_int_distribution<std::size_t> index(0, codes.size() - 1);
        return static_cast<std::int16_t>(*(codes.begin() + index(random)));
    };
    // The clean room's header stays; only the cells below are overwritten.
    MapImage image = testing::cleanRoom();
    MapCells& cells = image.document.cells;
    // Every cell of all five layers gets a value, so the render test compares varied content in
    // each cell of the map.
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            cells.at(x, y, kFloorLayer) = pick({0, 0, 0, 1, 2, 3, 7, 13, 26, 40, 90, -4});
            cells.at(x, y, kSceneryLayer) =
                pick({0, 0, 0, 0, 0, 0, 0, 0, 1, 14, 26, 27, 28, 34, 35, 36, 78, 79, 80, 81, 30});
            cells.at(x, y, kObjectLayer) =
                pick({0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 10, 11, 12, 13, 78, 81, 7});
            // -1 is the commonest door value here, as it is in the clean room, where info counts
            // -1 in all 2500 door cells.
            cells.at(x, y, kDoorLayer) = pick({-1, -1, -1, -1, -1, 1, 2, 0});
            cells.at(x, y, kEntryLayer) = pick({0, 0, 0, 0, 0, 0, 0, 1, 15, 10, 11, 2});
        }
    }
    // Returned as a file image, so a test can write it and also compare the written file with
    // `bytes()` later.
    return image;
}

// One cell drawn by the PictureSet the editor uses, at the origin of a black RGB32 square, so that
// pixels the recipe leaves undrawn have a fixed colour; the render test compares each cell of the
// PNG, converted to RGB32 as well, with this square.
QImage drawnBox(const PictureSet& pictures, const BoxRecipe& recipe) {
    QImage box(kBoxPixels, kBoxPixels, QImage::Format_RGB32);
    box.fill(Qt::black);
    QPainter painter(&box);
    pictures.drawBox(painter, QPoint(0, 0), recipe);
    return box;
}

} // namespace

// Each test starts zeziviv-map as its own process and judges it by exit status, output text and
// the files it leaves; initTestCase writes the fixtures the tests share in dir_.
class TestMapCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void badUsageAndUnreadableInputExitWithTwo_data();
    void badUsageAndUnreadableInputExitWithTwo();
    void everyCommandHasItsHelp_data();
    void everyCommandHasItsHelp();
    void exitStatusSaysWhetherSomethingWasFound_data();
    void exitStatusSaysWhetherSomethingWasFound();
    void dumpPipedIntoUndumpKeepsEveryByte();
    void readmeExamplesGiveTheOutputShown();
    void readingATextFileSaysItIsNoMap_data();
    void readingATextFileSaysItIsNoMap();
    void failedOutputExitsWithTwoAndKeepsTheOldFile_data();
    void failedOutputExitsWithTwoAndKeepsTheOldFile();
    void fileNamesAreTakenAsBytes();
    void checkJsonGivesBackNamesThatAreNotUtf8();
    void printedNamesAreEscaped_data();
    void printedNamesAreEscaped();
    void longArgumentsAreCutInMessages_data();
    void longArgumentsAreCutInMessages();
    void standardInputIsReadBounded_data();
    void standardInputIsReadBounded();
    void checkJsonOfAFolderHasTheMapsTakenTogether();
    void outputThatIsAnInputIsRefused_data();
    void outputThatIsAnInputIsRefused();
    void badLineIsQuotedShortAndEscaped();
    void renderDrawsEveryCellAsTheEditorComposesIt();
    void renderScalesWithoutSmoothingAndDrawsTheGridOnTop();
    void renderWithoutPicturesNamesTheMissingFile();

private:
    // A name inside the shared temporary folder.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Runs the program with "%/" in the arguments standing for the test folder.
    Run runHere(QStringList arguments, const QByteArray& input = {},
                const QString& outputFile = {}) const {
        // "%/" lets data rows name fixtures before the folder exists: "%/room.map" becomes the
        // folder, a slash and "room.map".
        for (QString& argument : arguments)
            argument.replace(QStringLiteral("%/"), dir_.path() + QLatin1Char('/'));
        return run(programPath(), arguments, input, outputFile);
    }

    // Holds all fixtures of initTestCase for the whole run; some tests add or replace their own
    // files in it.
    QTemporaryDir dir_;
    // The test pictures; `render` finds them beside renderer_, and the render test loads the same
    // folder to draw what each cell should look like.
    testing::PictureFolder pictures_;
    QString renderer_; // a copy of the program beside the test pictures
};

// Builds every shared fixture once; several rows depend on exactly what each file differs in.
void TestMapCli::initTestCase() {
    QVERIFY(QFile::exists(programPath()));
    MapImage bad = testing::cleanRoom();
    // Campaign 0 is the error the check rows expect for bad.map.
    bad.document.campaign = 0;
    MapImage moved = testing::cleanRoom();
    // Floor 5 at 9,9 with the box widened to 9,9 gives diff its three differences: max-x, max-y
    // and one cell.
    moved.document.cells.at(9, 9, kFloorLayer) = 5;
    moved.document.bounds.maxX = 9;
    moved.document.bounds.maxY = 9;
    QVERIFY(testing::writeMap(path("room.map"), testing::cleanRoom()));
    QVERIFY(testing::writeMap(path("bad.map"), bad));
    QVERIFY(testing::writeMap(path("moved.map"), moved));
    MapImage warned = testing::cleanRoom();
    warned.document.cells.at(5, 5, kEntryLayer) = 10; // a second Squad 1 entry
    QVERIFY(testing::writeMap(path("warned.map"), warned));
    MapImage hidden = testing::cleanRoom();
    hidden.document.cells.at(4, 4, kSceneryLayer) = 2; // WallB over a closed door
    hidden.document.cells.at(4, 4, kDoorLayer) = 1;
    QVERIFY(testing::writeMap(path("hidden.map"), hidden));
    // 36-byte lines until at least 64 KiB: 1821 lines, 65,556 bytes, the length info reports. Its
    // first two bytes, "he", read as the version word the way the version-2 files here start with
    // bytes 2 and 0, give 0x6568, the 25960 in the messages.
    QByteArray notes;
    while (notes.size() < 64 * 1024)
        notes += "here is a line of notes, and no map\n";
    QVERIFY(testing::writeBytes(path("notes.txt"), notes));
    // Two files that differ only in the last of three tail bytes, for diff's report of tails of
    // one length.
    MapImage tailed = testing::cleanRoom();
    tailed.tail = {1, 2, 3};
    QVERIFY(testing::writeMap(path("tail-a.map"), tailed));
    tailed.tail = {1, 2, 4};
    QVERIFY(testing::writeMap(path("tail-b.map"), tailed));
    // The literal is split so that the hex escape ends at "\x00" instead of taking in "abcdef" as
    // further hex digits, and the length 10 is given because the bytes hold a zero; a 10-byte file
    // starting with version 2 is too short for a version-2 map.
    QVERIFY(testing::writeBytes(path("short.map"), QByteArray("\x02\x00"
                                                              "abcdefgh",
                                                              10)));
    QVERIFY(testing::writeBytes(path("broken.txt"), "zeziviv-map dump 1\nversion two\n"));
    // An empty folder, for the message that a folder is not a file.
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(::mkfifo(path("fifo").toLocal8Bit().constData(), 0600) == 0);
    // A .map name that leads through a symbolic link to a device, which must still be refused as
    // not a regular file.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("zero.map")));

    // A campaign's folder: missions 1 and 3 (twice) of campaign 1, mission 1 of
    // campaign 2, two files that are no maps and a subfolder, which is not looked in.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("campaign/old")));
    // c1m3 twice gives the same-Map-ID error; old/c1m2.map lies in a subfolder that check does not
    // look in, so mission 2 counts as missing; c2m1 makes the maps belong to two campaigns.
    for (const auto& [name, campaign, mission] :
         {std::tuple{"c1m1.map", 1, 1}, std::tuple{"c1m3.map", 1, 3},
          std::tuple{"c1m3-copy.map", 1, 3}, std::tuple{"c2m1.map", 2, 1},
          std::tuple{"old/c1m2.map", 1, 2}}) {
        // Each map is the clean room with only its campaign and mission changed, so every file
        // passes on its own and only the checks across maps find something.
        MapImage map = testing::cleanRoom();
        map.document.campaign = static_cast<std::int16_t>(campaign);
        map.document.mission = static_cast<std::int16_t>(mission);
        QVERIFY(testing::writeMap(path(QStringLiteral("campaign/") + name), map));
    }
    // This text and the pipe below are the "2 files are no maps" of the folder rows.
    QVERIFY(testing::writeBytes(path("campaign/notes.txt"), "a campaign of three missions\n"));
    QVERIFY(::mkfifo(path("campaign/pipe").toLocal8Bit().constData(), 0600) == 0);

    // The program finds its pictures in bmp/ beside itself: put a copy of it there.
    renderer_ = QDir(pictures_.path()).filePath(QStringLiteral("zeziviv-map"));
    // The copy gets the original's permissions, so it can be started like the program in the build
    // folder.
    QVERIFY(QFile::copy(programPath(), renderer_));
    QVERIFY(QFile::setPermissions(renderer_, QFile::permissions(programPath())));
}

// Every row must end with status 2; "%/" is replaced in the message too, and only the start of the
// error stream is compared.
void TestMapCli::badUsageAndUnreadableInputExitWithTwo_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no command") << QStringList{} << "zeziviv-map: no command given\n";
    QTest::newRow("unknown command") << QStringList{"frobnicate", "%/room.map"}
                                     << "zeziviv-map: unknown command \"frobnicate\"\n";
    QTest::newRow("unknown option") << QStringList{"check", "--bogus", "%/room.map"}
                                    << "zeziviv-map: Unknown option 'bogus'.\n";
    QTest::newRow("check without files")
        << QStringList{"check"}
        << "zeziviv-map: missing argument; usage: zeziviv-map check [--json] [--no-warnings] "
           "FILE|FOLDER...\n";
    QTest::newRow("diff of one file")
        << QStringList{"diff", "%/room.map"}
        << "zeziviv-map: missing argument; usage: zeziviv-map diff A B\n";
    QTest::newRow("dump of two files") << QStringList{"dump", "%/room.map", "%/bad.map"}
                                       << "zeziviv-map: dump: unexpected argument \"%/bad.map\"\n";
    QTest::newRow("render without output")
        << QStringList{"render", "%/room.map"}
        << "zeziviv-map: render needs -o FILE, the file to write\n";
    QTest::newRow("undump without output")
        << QStringList{"undump", "%/broken.txt"}
        << "zeziviv-map: undump needs -o FILE, the file to write\n";
    QTest::newRow("scale 0")
        << QStringList{"render", "%/room.map", "-o", "%/x.png", "--scale", "0"}
        << "zeziviv-map: --scale must be a whole number from 1 to 8, not \"0\"\n";
    QTest::newRow("scale not a number")
        << QStringList{"render", "%/room.map", "-o", "%/x.png", "--scale", "big"}
        << "zeziviv-map: --scale must be a whole number from 1 to 8, not \"big\"\n";
    // A missing input is named with the system's own message for it.
    QTest::newRow("info of a missing file")
        << QStringList{"info", "%/missing.map"}
        << "zeziviv-map: %/missing.map: No such file or directory\n";
    QTest::newRow("check of a missing file")
        << QStringList{"check", "%/room.map", "%/missing.map"}
        << "zeziviv-map: %/missing.map: No such file or directory\n";
    // 10 bytes against the 57,236 a version-2 map holds.
    QTest::newRow("dump of a short file")
        << QStringList{"dump", "%/short.map"}
        << "zeziviv-map: %/short.map: the file is 10 bytes long, but a version-2 map file holds "
           "57,236 bytes\n";
    QTest::newRow("diff with a folder") << QStringList{"diff", "%/room.map", "%/folder"}
                                        << "zeziviv-map: %/folder: it is a folder, not a file\n";
    QTest::newRow("render of a missing file")
        << QStringList{"render", "%/missing.map", "-o", "%/x.png"}
        << "zeziviv-map: %/missing.map: No such file or directory\n";
    QTest::newRow("undump of broken text")
        << QStringList{"undump", "%/broken.txt", "-o", "%/x.map"}
        << "zeziviv-map: %/broken.txt: line 2: version \"two\" is not a number from -32768 to "
           "32767\n";
    QTest::newRow("info of a FIFO")
        << QStringList{"info", "%/fifo"} << "zeziviv-map: %/fifo: it is not a regular file\n";
    QTest::newRow("dump of a link to /dev/zero")
        << QStringList{"dump", "%/zero.map"}
        << "zeziviv-map: %/zero.map: it is not a regular file\n";
    QTest::newRow("undump of a FIFO") << QStringList{"undump", "%/fifo", "-o", "%/x.map"}
                                      << "zeziviv-map: %/fifo: it is not a regular file\n";
    // runHere gives no input, so the text ends before its first line; the expected message is
    // about that, and nothing is said of the missing folder named by -o.
    QTest::newRow("undump into a missing folder")
        << QStringList{"undump", "-", "-o", "%/nowhere/x.map"}
        << "zeziviv-map: standard input: at the end: the text ends where \"zeziviv-map dump 1\" "
           "should follow\n";
}

// The expected message uses "%/" as well, so it is replaced here the same way runHere replaces it
// in the arguments.
void TestMapCli::badUsageAndUnreadableInputExitWithTwo() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    message.replace(QStringLiteral("%/"), dir_.path() + QLatin1Char('/'));

    const Run result = runHere(arguments);
    QCOMPARE(result.status, 2);
    // startsWith lets the error stream carry more after the expected message.
    QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
}

// Each command's usage line, as its own --help prints it first.
void TestMapCli::everyCommandHasItsHelp_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("usage");
    QTest::newRow("info") << "info"
                          << "Usage: zeziviv-map info FILE...\n";
    QTest::newRow("check") << "check"
                           << "Usage: zeziviv-map check [--json] [--no-warnings] FILE|FOLDER...\n";
    QTest::newRow("render") << "render"
                            << "Usage: zeziviv-map render FILE -o OUT.png [--scale N] [--grid]\n";
    QTest::newRow("diff") << "diff"
                          << "Usage: zeziviv-map diff A B\n";
    QTest::newRow("dump") << "dump"
                          << "Usage: zeziviv-map dump FILE [-o TEXT]\n";
    QTest::newRow("undump") << "undump"
                            << "Usage: zeziviv-map undump TEXT -o FILE\n";
}

void TestMapCli::everyCommandHasItsHelp() {
    QFETCH(QString, command);
    QFETCH(QString, usage);
    // Help goes to standard output with status 0, unlike a usage error.
    const Run result = runHere({command, QStringLiteral("--help")});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.startsWith(usage), qPrintable(result.out));

    const Run general = runHere({QStringLiteral("--help")});
    QCOMPARE(general.status, 0);
    // mid(19, size - 20) drops "Usage: zeziviv-map " (19 characters) and the final newline: for
    // info the general help must hold "info FILE..." on a line of its own, indented by two spaces.
    QVERIFY(general.out.contains(QStringLiteral("\n  ") + usage.mid(19, usage.size() - 20) +
                                 QLatin1Char('\n')));
}

// Status 0 when nothing or only warnings or notes were found, 1 for an error or a difference; all
// output goes to standard output.
void TestMapCli::exitStatusSaysWhetherSomethingWasFound_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");

    QTest::newRow("check of a clean map")
        << QStringList{"check", "%/room.map"} << 0 << "no problems in 1 file\n";
    QTest::newRow("check that finds a problem")
        << QStringList{"check", "%/room.map", "%/bad.map"} << 1
        << "%/bad.map: campaign number is 0\n1 error in 1 of 2 files\n";
    // A warning alone keeps the status at 0.
    QTest::newRow("check that finds only a warning")
        << QStringList{"check", "%/warned.map"} << 0
        << "%/warned.map: 5,5: warning: another Squad 1 entry: the squad enters at 3, 3\n"
           "1 warning in 1 of 1 file\n";
    QTest::newRow("check that finds a door under a wall")
        << QStringList{"check", "%/hidden.map"} << 0
        << "%/hidden.map: 4,4: warning: Closed Door is hidden under WallB\n"
           "1 warning in 1 of 1 file\n";
    // --no-warnings drops the warned map's lines entirely, so it is not counted among files with
    // problems either.
    QTest::newRow("check that leaves warnings out")
        << QStringList{"check", "--no-warnings", "%/warned.map", "%/bad.map"} << 1
        << "%/bad.map: campaign number is 0\n1 error in 1 of 2 files\n";
    QTest::newRow("check of a short file")
        << QStringList{"check", "%/short.map"} << 1
        << "%/short.map: the file is 10 bytes long, but a version-2 map file holds 57,236 "
           "bytes\n1 error in 1 of 1 file\n";
    // Every map in the folder passes alone, yet the status is 1 because of the same-Map-ID error
    // found across them.
    QTest::newRow("check of a folder")
        << QStringList{"check", "%/campaign"} << 1
        << "%/campaign: 2 files are no maps\n"
           "error: %/campaign/c1m3-copy.map and %/campaign/c1m3.map have the same Map ID: "
           "campaign 1, mission 3\n"
           "warning: campaign 1: mission 2 is missing\n"
           "note: the maps belong to 2 campaigns: 1 and 2\n"
           "no problems in 4 files; across the maps: 1 error, 1 warning, 1 note\n";
    // The name is printed as given, trailing slash included.
    QTest::newRow("check of a folder without warnings")
        << QStringList{"check", "--no-warnings", "%/campaign/"} << 1
        << "%/campaign/: 2 files are no maps\n"
           "error: %/campaign/c1m3-copy.map and %/campaign/c1m3.map have the same Map ID: "
           "campaign 1, mission 3\n"
           "no problems in 4 files; across the maps: 1 error\n";
    // room.map is campaign 4, as info reports, and c2m1 is campaign 2: a note only, so the status
    // stays 0.
    QTest::newRow("check of maps of two campaigns")
        << QStringList{"check", "%/room.map", "%/campaign/c2m1.map"} << 0
        << "note: the maps belong to 2 campaigns: 2 and 4\n"
           "no problems in 2 files; across the maps: 1 note\n";
    QTest::newRow("diff of the same map")
        << QStringList{"diff", "%/room.map", "%/room.map"} << 0 << "the maps are the same\n";
    QTest::newRow("diff of two maps") << QStringList{"diff", "%/room.map", "%/moved.map"} << 1
                                      << "max-x: 7 -> 9\nmax-y: 6 -> 9\n9,9 floor: 0 -> 5\n"
                                         "2 header fields and 1 cell value differ\n";
    QTest::newRow("diff of tails of one length")
        << QStringList{"diff", "%/tail-a.map", "%/tail-b.map"} << 1
        << "tail: 3 bytes -> 3 other bytes\n1 header field differs\n";
    QTest::newRow("diff of the same tails")
        << QStringList{"diff", "%/tail-a.map", "%/tail-a.map"} << 0 << "the maps are the same\n";
    // 2470 plus 30 floor cells make 2500, the cells of every layer; the two entry cells are the 10
    // and the 15.
    QTest::newRow("info")
        << QStringList{"info", "%/room.map"} << 0
        << "%/room.map\n  version 2, 57,236 bytes\n  campaign 4, mission 9\n"
           "  bounding box x 2..7, y 2..6\n  floor: 0 (2470 cells), 3 (30 cells)\n"
           "  scenery: 0 (2500 cells)\n  object: 0 (2500 cells)\n"
           "  door: -1 (2500 cells)\n  entry: 0 (2498 cells), 10 (1 cell), 15 (1 cell)\n";
}

// notes.txt is read as a version-2 map by each command; info and check say so in their report,
// diff and dump in the error stream.
void TestMapCli::readingATextFileSaysItIsNoMap_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // how the output begins
    QTest::addColumn<QString>("error");

    const QString note = QStringLiteral("zeziviv-map: %/notes.txt does not look like a Rararizu "
                                        "map (version word 25960): read as a version-2 file\n");
    QTest::newRow("info says it in its report")
        << QStringList{"info", "%/notes.txt"} << 0
        << "%/notes.txt\n  version 25960, 65,556 bytes\n  does not look like a Rararizu map "
           "(version word 25960): read as a version-2 file\n"
        << QString();
    QTest::newRow("check says it first, as an error")
        << QStringList{"check", "%/notes.txt"} << 1
        << "%/notes.txt: does not look like a Rararizu map (version word 25960): read as a "
           "version-2 file\n"
        << QString();
    // diff reads the file twice, so the note is given twice.
    QTest::newRow("diff") << QStringList{"diff", "%/notes.txt", "%/notes.txt"} << 0
                          << "the maps are the same\n"
                          << note + note;
    QTest::newRow("dump") << QStringList{"dump", "%/notes.txt", "-o", "%/notes-dump.txt"} << 0
                          << QString() << note;
}

void TestMapCli::readingATextFileSaysItIsNoMap() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    const Run result = runHere(arguments);
    QCOMPARE(result.status, status);
    const QString folder = dir_.path() + QLatin1Char('/');
    // Only the start of the output is compared; the rest of info's report on such a file is not
    // fixed here.
    QVERIFY2(result.out.startsWith(output.replace(QStringLiteral("%/"), folder)),
             qPrintable(result.out));
    // The error stream must match whole, an empty one included.
    QCOMPARE(result.err, error.replace(QStringLiteral("%/"), folder));
}

void TestMapCli::exitStatusSaysWhetherSomethingWasFound() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    output.replace(QStringLiteral("%/"), dir_.path() + QLatin1Char('/'));

    const Run result = runHere(arguments);
    QCOMPARE(result.status, status);
    // The whole output must match, and the error stream must stay empty.
    QCOMPARE(result.out, output);
    QCOMPARE(result.err, QString());
}

// 57,236 random bytes read as a version-2 map, followed by 999 more as its tail, so every layer,
// row, column and the tail take arbitrary values.
void TestMapCli::dumpPipedIntoUndumpKeepsEveryByte() {
    // Random values in every layer, row and column 50, and a tail.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray file(57236 + 999, '\0');
    for (char& b : file)
        b = static_cast<char>(byte(random));
    // Sets the version word to 2, in the same byte order as short.map.
    file[0] = 2;
    file[1] = 0;
    QVERIFY(testing::writeBytes(path("random.map"), file));

    const Run dumped = runHere({QStringLiteral("dump"), QStringLiteral("%/random.map")});
    QCOMPARE(dumped.status, 0);
    // dump's text goes back in through "-"; back.map must equal the original byte for byte, tail
    // included.
    const Run undumped = runHere({QStringLiteral("undump"), QStringLiteral("-"),
                                  QStringLiteral("-o"), QStringLiteral("%/back.map")},
                                 dumped.out.toUtf8());
    QCOMPARE(undumped.status, 0);
    QCOMPARE(undumped.err, QString());
    QCOMPARE(testing::readBytes(path("back.map")), file);

    // diff must also find the two files the same.
    const Run same = runHere(
        {QStringLiteral("diff"), QStringLiteral("%/random.map"), QStringLiteral("%/back.map")});
    QCOMPARE(same.status, 0);
}

// The sample maps of the README, made from their texts as it shows, give the
// output it shows.
void TestMapCli::readmeExamplesGiveTheOutputShown() {
    // A fresh working folder, so the relative names of the README's commands are created and
    // printed as shown.
    QTemporaryDir here;
    const QDir texts(qEnvironmentVariable("ZEZIVIV_SOURCE_DIR") + QStringLiteral("/tools/map"));
    const auto runIn = [&here](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(here.path());
        process.start(programPath(), arguments);
        Run result;
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
            result = {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
        return result;
    };
    // sample-map.txt becomes sample.map; the other two texts keep their names with .map.
    for (const char* name : {"sample-map", "sample-v2", "maps-broken"}) {
        // Comparing with a QByteArray compares the text, not the pointer of the literal.
        const QString map = name == QByteArray("sample-map") ? QStringLiteral("sample.map")
                                                             : QString::fromLatin1(name) + ".map";
        QCOMPARE(
            runIn({"undump", texts.filePath(QString::fromLatin1(name) + ".txt"), "-o", map}).status,
            0);
    }

    // Errors of the broken map come before its warnings; sample.map adds nothing, and the status
    // is 1 for the errors.
    const Run check = runIn({"check", "sample.map", "maps-broken.map"});
    QCOMPARE(check.status, 1);
    QCOMPARE(check.out,
             QString("maps-broken.map: campaign number is 0\n"
                     "maps-broken.map: 16,3: scenery code 30 is not one the editor knows\n"
                     "maps-broken.map: 20,4: holds something but lies outside the bounding box "
                     "x 1..17, y 1..11\n"
                     "maps-broken.map: 14,5: door code 0 is not one the editor knows\n"
                     "maps-broken.map: 11,8: Stealer Entry with no floor beside it\n"
                     "maps-broken.map: 16,3: warning: scenery code 30 is cleared when the editor "
                     "shows the cell, and undo cannot bring it back\n"
                     "maps-broken.map: 5,11: warning: Marine Exit stands on a cell without floor\n"
                     "5 errors, 2 warnings in 1 of 2 files\n"));
    const Run diff = runIn({"diff", "sample.map", "sample-v2.map"});
    QCOMPARE(diff.status, 1);
    QCOMPARE(diff.out, QString("mission: 1 -> 2\n15,4 object: 3 -> 0\n16,5 object: 0 -> 3\n"
                               "9,4 door: 1 -> 2\n1 header field and 3 cell values differ\n"));
}

// Each row names as output a file that is one of its inputs; `written` is the input checked
// afterwards to be unchanged.
void TestMapCli::outputThatIsAnInputIsRefused_data() {
    // "%/twin.map" is a hard link to own.map, "%/alias.map" a symbolic link.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("written"); // the input that must stay whole
    QTest::addColumn<bool>("toStandardOutput");
    QTest::newRow("dump -o the input")
        << QStringList{"dump", "%/own.map", "-o", "%/own.map"} << "own.map" << false;
    QTest::newRow("dump -o a hard link")
        << QStringList{"dump", "%/own.map", "-o", "%/twin.map"} << "own.map" << false;
    QTest::newRow("undump -o a symbolic link")
        << QStringList{"undump", "%/own.txt", "-o", "%/text-alias.txt"} << "own.txt" << false;
    // alias.map is the symbolic link to own.map, given here as the PNG to write.
    QTest::newRow("render -o the input")
        << QStringList{"render", "%/own.map", "-o", "%/alias.map"} << "own.map" << false;
    // Standard output is redirected into own.map itself, so the program can only tell from the
    // open file that it is its input.
    QTest::newRow("dump to the output, which is the input")
        << QStringList{"dump", "%/own.map"} << "own.map" << true;
}

void TestMapCli::outputThatIsAnInputIsRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);
    QFETCH(bool, toStandardOutput);
    // Rewritten for each row, so no earlier row can leave a damaged own.map.
    QVERIFY(testing::writeMap(path("own.map"), testing::cleanRoom()));
    // own.txt is the text form the undump row reads.
    QVERIFY(runHere({"dump", "%/own.map", "-o", "%/own.txt"}).status == 0);
    // Links from the previous row are removed first, since creating a link fails on a name that
    // already exists.
    QFile::remove(path("twin.map"));
    QFile::remove(path("alias.map"));
    QFile::remove(path("text-alias.txt"));
    // A hard link: the same file under a second name, which a comparison of names alone would not
    // catch.
    QVERIFY(::link(QFile::encodeName(path("own.map")), QFile::encodeName(path("twin.map"))) == 0);
    QVERIFY(QFile::link(path("own.map"), path("alias.map")));
    QVERIFY(QFile::link(path("own.txt"), path("text-alias.txt")));
    const QByteArray before = testing::readBytes(path(written));

    // QProcess truncates the redirect file when the process starts, so in the last row the input
    // is already emptied before the program runs.
    const Run result = runHere(arguments, {}, toStandardOutput ? path(written) : QString());
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(QStringLiteral("the output is the same file as the input")),
             qPrintable(result.err));
    // Hence the input's content is checked only when the test itself did not redirect into it.
    if (!toStandardOutput)
        QCOMPARE(testing::readBytes(path(written)), before);
}

// The first line starts like the header but holds control bytes and runs to 5,000 more characters.
void TestMapCli::badLineIsQuotedShortAndEscaped() {
    // A first line of 5,000 characters with an escape, a tab and a carriage return.
    QByteArray line = "zeziviv-map \x1b[31m\tdump\r";
    line += QByteArray(5000, 'x');
    const Run result = runHere({"undump", "-", "-o", "%/never.map"}, line + "\nversion 2\n");
    QCOMPARE(result.status, 2);
    // The shown part is 80 bytes of the line: 23 bytes up to the carriage return, each control
    // byte printed escaped, then 80 - 23 = 57 of the x's, then "...".
    const QString expected =
        QStringLiteral("zeziviv-map: standard input: line 1: expected \"zeziviv-map dump 1\", "
                       "found \"zeziviv-map \\x1b[31m\\tdump\\x0d") +
        QString(80 - 23, QLatin1Char('x')) + QStringLiteral("...\"\n");
    QCOMPARE(result.err, expected);
    // A failed undump leaves no output file.
    QVERIFY(!QFile::exists(path("never.map")));
}

// "%o" is replaced by a file on the full small disk; rows without it write to /dev/full, named or
// through standard output.
void TestMapCli::failedOutputExitsWithTwoAndKeepsTheOldFile_data() {
    QTest::addColumn<QStringList>("arguments"); // "%o": the output named on the full disk
    QTest::addColumn<bool>("toStandardOutput"); // the output goes to /dev/full
    QTest::newRow("dump -o") << QStringList{"dump", "%/room.map", "-o", "%o"} << false;
    QTest::newRow("undump -o") << QStringList{"undump", "%/room.txt", "-o", "%o"} << false;
    QTest::newRow("render -o") << QStringList{"render", "%/room.map", "-o", "%o"} << false;
    QTest::newRow("dump -o /dev/full")
        << QStringList{"dump", "%/room.map", "-o", "/dev/full"} << false;
    QTest::newRow("dump to the output") << QStringList{"dump", "%/room.map"} << true;
    QTest::newRow("info to the output") << QStringList{"info", "%/room.map"} << true;
    QTest::newRow("undump -o -") << QStringList{"undump", "%/room.txt", "-o", "-"} << true;
}

void TestMapCli::failedOutputExitsWithTwoAndKeepsTheOldFile() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, toStandardOutput);
    // undump rows read room.txt, so it is made from room.map first.
    QVERIFY(runHere({"dump", "%/room.map", "-o", "%/room.txt"}).status == 0);

    const disk_fixtures::SmallDisk disk(256);
    const QString output = QString::fromStdString(disk.path("old.out"));
    // 100,000 bytes: more than the new content, so after the disk is filled nothing of it fits.
    const QByteArray old(100000, 'o'); // more than the new content, so nothing fits
    // Only rows that write to the small disk need it mounted; /dev/full rows run without it.
    if (arguments.contains("%o")) {
        if (!disk.mounted())
            QSKIP("cannot mount a small file system here (needs the superuser)");
        QVERIFY(testing::writeBytes(output, old));
        // Filled after old.out is written, so the old file stands and only a replacement lacks
        // space.
        disk.fill();
        arguments.replaceInStrings("%o", output);
    }
    // render uses the copy beside the pictures, so it reaches the point of writing its output.
    const QString program = arguments.first() == "render" ? renderer_ : programPath();
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%/"), dir_.path() + QLatin1Char('/'));
    const Run result =
        run(program, arguments, {}, toStandardOutput ? QStringLiteral("/dev/full") : QString());
    QCOMPARE(result.status, 2);
    // The name the message must give: "standard output" when redirected, /dev/full when named,
    // otherwise the file on the disk.
    const QString named = toStandardOutput                  ? QStringLiteral("standard output")
                          : arguments.contains("/dev/full") ? QStringLiteral("/dev/full")
                                                            : output;
    QVERIFY2(result.err.contains(named + ": No space left on device"), qPrintable(result.err));
    // On the disk, the old file must be whole and only the filler and old.out remain; QDir::Hidden
    // also lists names starting with a dot, so no leftover file of a failed write escapes the
    // check.
    if (arguments.contains(output)) {
        QCOMPARE(testing::readBytes(output), old);
        QCOMPARE(QDir(QString::fromStdString(disk.path(""))).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "old.out"}));
    }
}

// The names hold byte 0xE9, é in Latin-1, which is not valid UTF-8 on its own.
void TestMapCli::fileNamesAreTakenAsBytes() {
    // Names in Latin-1, not UTF-8: read and written under exactly these bytes.
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QByteArray input = folder + "/caf\xe9.map";
    const QByteArray output = folder + "/caf\xe9.txt";
    // QTemporaryDir removes by text, which misses names that are not UTF-8.
    const auto removeFiles = qScopeGuard([&] {
        ::unlink(input.constData());
        ::unlink(output.constData());
    });
    const QByteArray bytes = testing::readBytes(path("room.map"));
    // Created through the POSIX call, so the name is exactly these bytes.
    const int fd = ::open(input.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QVERIFY(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size());
    ::close(fd);

    // QProcess would pass the names as UTF-8: the shell makes the bytes.
    const Run result =
        run(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("\"$0\" dump \"$1/$(printf 'caf\\351.map')\" -o \"$1/$(printf "
                            "'caf\\351.txt')\""),
             programPath(), dir_.path()});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    struct stat info {};
    QVERIFY(::stat(output.constData(), &info) == 0);
    // The dump text was written under the byte name and is larger than the 57,236-byte map.
    QVERIFY(info.st_size > 57236);
    // Nothing appears under the UTF-8 name, which would mean the name had been decoded and encoded
    // again.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("caf\u00e9.txt"))));
}

// JSON text holds no bytes that are not UTF-8: such a name is shown with U+FFFD
// in `file`, and its bytes are in `fileBase64`; other names have no `fileBase64`.
void TestMapCli::checkJsonGivesBackNamesThatAreNotUtf8() {
    // The \xff byte makes this name invalid UTF-8.
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QByteArray bad = folder + "/bad\xff.map";
    // QTemporaryDir removes by text, which misses the name that is not UTF-8.
    const auto removeBad = qScopeGuard([&] { ::unlink(bad.constData()); });
    QVERIFY(QFile::copy(path("room.map"), dir_.filePath("plain.map")));
    const QByteArray bytes = testing::readBytes(path("room.map"));
    const int fd = ::open(bad.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QVERIFY(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size());
    ::close(fd);

    // The same shell trick as above: \377 is octal for 0xFF.
    const Run result = run(QStringLiteral("/bin/sh"),
                           {QStringLiteral("-c"),
                            QStringLiteral("\"$0\" check --json \"$1/$(printf 'bad\\377.map')\" "
                                           "\"$1/plain.map\""),
                            programPath(), dir_.path()});
    QCOMPARE(result.err, QString());
    const QJsonArray files =
        QJsonDocument::fromJson(result.out.toUtf8()).object().value("files").toArray();
    QCOMPARE(files.size(), 2);
    const QJsonObject first = files.at(0).toObject();
    // fileBase64 gives back the exact bytes of the name.
    QCOMPARE(QByteArray::fromBase64(first.value("fileBase64").toString().toLatin1()), bad);
    // QString::fromUtf8 turns the invalid byte into U+FFFD, the form expected in `file`.
    QCOMPARE(first.value("file").toString(), QString::fromUtf8(bad));
    const QJsonObject second = files.at(1).toObject();
    // A valid UTF-8 name has no fileBase64 at all.
    QVERIFY(!second.contains("fileBase64"));
    QCOMPARE(second.value("file").toString(), dir_.filePath("plain.map"));
}

// Names whose bytes could break a line or drive a terminal, and how output prints them.
void TestMapCli::printedNamesAreEscaped_data() {
    QTest::addColumn<QByteArray>("name"); // the file's name, as bytes
    QTest::addColumn<QString>("shown");   // as text output prints it
    QTest::newRow("a newline") << QByteArray("a\nb.map") << "a\\nb.map";
    QTest::newRow("an escape sequence")
        << QByteArray("\x1b]0;owned\x07\x1b[2J.map") << "\\x1b]0;owned\\x07\\x1b[2J.map";
    // A carriage return is printed as \x0d while a tab is printed as \t.
    QTest::newRow("a carriage return and a tab") << QByteArray("r\r\t.map") << "r\\x0d\\t.map";
    QTest::newRow("a byte that is not UTF-8") << QByteArray("bad\xff.map") << "bad\\xff.map";
    // U+009B is valid UTF-8 but a control character, so each of its two bytes is escaped.
    QTest::newRow("a control character of UTF-8 (U+009B)")
        << QByteArray("c1\xc2\x9b.map") << "c1\\xc2\\x9b.map";
    // A real backslash is doubled, so a name holding the text "\x41" cannot be read as an escape.
    QTest::newRow("a backslash") << QByteArray("back\\x41.map") << "back\\\\x41.map";
    // Valid UTF-8 letters and symbols pass unchanged.
    QTest::newRow("UTF-8 letters stay") << QByteArray("caf\xc3\xa9 \xe2\x86\x92.map")
                                        << QString::fromUtf8("caf\xc3\xa9 \xe2\x86\x92.map");
}

// The name is given as its bytes through the shell (QProcess would pass text);
// info's report, check's problem lines and the message about a missing file
// show it escaped, on one line of its own.
void TestMapCli::printedNamesAreEscaped() {
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QTemporaryDir here;
    const QByteArray folder = QFile::encodeName(here.path());
    // Campaign 0 makes check report an error, so the name also shows in a problem line.
    MapImage bad = testing::cleanRoom();
    bad.document.campaign = 0;
    const QByteArray bytes = testing::toBytes(bad.bytes());
    const QByteArray file = folder + '/' + name;
    const auto removeFile = qScopeGuard([&] { ::unlink(file.constData()); });
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QVERIFY(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size());
    ::close(fd);
    // Each byte as a three-digit octal escape, e.g. a newline, 10, becomes "\012" and 0xFF becomes
    // "\377".
    QString octal; // the name as printf(1) makes it back
    for (const char byte : name)
        octal +=
            QStringLiteral("\\%1").arg(static_cast<unsigned char>(byte), 3, 8, QLatin1Char('0'));
    const auto runWithName = [&](const QString& command, const QString& prefix) {
        QProcess process;
        process.setWorkingDirectory(here.path());
        // "$2$(printf "$3")" joins the prefix and the name made back from its octal escapes;
        // command substitution drops trailing newlines, which none of these names has.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" \"$2$(printf \"$3\")\""),
                       programPath(), command, prefix, octal});
        Run result;
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
            result = {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
        return result;
    };

    const Run info = runWithName(QStringLiteral("info"), QString());
    QCOMPARE(info.status, 0);
    QVERIFY2(info.out.startsWith(shown + "\n  version 2, 57,236 bytes\n"), qPrintable(info.out));
    const Run check = runWithName(QStringLiteral("check"), QString());
    QCOMPARE(check.status, 1);
    QCOMPARE(check.out, shown + ": campaign number is 0\n1 error in 1 of 1 file\n");
    // The "missing-" prefix names a file that does not exist, so dump fails with the escaped name
    // in its message.
    const Run missing = runWithName(QStringLiteral("dump"), QStringLiteral("missing-"));
    QCOMPARE(missing.status, 2);
    QCOMPARE(missing.err, "zeziviv-map: missing-" + shown + ": No such file or directory\n");
}

// Each message shows a cut form of the long argument where "%x" stands.
void TestMapCli::longArgumentsAreCutInMessages_data() {
    QTest::addColumn<QStringList>("arguments"); // "%x": the long argument
    QTest::addColumn<QString>("message");       // "%x": what is shown of it
    QTest::newRow("unknown command") << QStringList{"%x"} << "unknown command \"%x\"";
    QTest::newRow("unknown option")
        << QStringList{"info", "--%x", "%/room.map"} << "Unknown option '%x'.";
    QTest::newRow("unexpected argument")
        << QStringList{"dump", "%/room.map", "%x"} << "dump: unexpected argument \"%x\"";
    QTest::newRow("scale") << QStringList{"render", "%/room.map", "-o", "%/x.png", "--scale", "%x"}
                           << "--scale must be a whole number from 1 to 8, not \"%x\"";
}

// 100,000 bytes given, 200 echoed, with the whole length.
void TestMapCli::longArgumentsAreCutInMessages() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Letters, then a character of two bytes that the cut at 200 bytes would split.
    const QString argument = QString(199, QLatin1Char('a')) + QString::fromUtf8("\xc3\xa9") +
                             QString(99998, QLatin1Char('b'));
    // For the option row this makes "--" plus the argument, yet the message shows the option
    // without its dashes, and its length is counted without them too.
    arguments.replaceInStrings(QStringLiteral("%x"), argument);
    const Run result = runHere(arguments);
    QCOMPARE(result.status, 2);
    const QString shown = QString(199, QLatin1Char('a')) + QStringLiteral("... (100,199 bytes)");
    // Only the first line of the error stream is compared.
    const QString first = result.err.left(result.err.indexOf(QLatin1Char('\n')) + 1);
    QCOMPARE(first, "zeziviv-map: " + message.replace(QStringLiteral("%x"), shown) + "\n");
}

void TestMapCli::standardInputIsReadBounded_data() {
    // The shell's standard input for "$0 COMMAND - ..." ($1 is the test folder).
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error"); // how the error stream begins ("" for nothing)

    // Streams are taken up to 1,000,000 bytes here (ZEZIVIV_MAP_STREAM_LIMIT).
    const QString tooLong = "zeziviv-map: standard input: more than 1,000,000 bytes came through "
                            "it, the most taken from a pipe; give it as a file\n";
    const QString device = "zeziviv-map: standard input: it is a device, not a file or a pipe\n";
    const QString empty = "zeziviv-map: standard input: the file is empty\n";
    const QString mapPipe = "cat \"$1/room.map\" |";
    const QString endless = "{ cat \"$1/room.map\"; yes; } |";
    // info, check and render read a device as far as the limit.
    for (const QString command : {"info", "check", "render"}) {
        const QByteArray name = command.toLatin1();
        const QString checkTooLong =
            "zeziviv-map: -: more than 1,000,000 bytes came through it, the most taken from a "
            "pipe; give it as a file\n";
        const bool check = command == "check";
        QTest::newRow(name + ", a pipe of a map") << command << mapPipe << 0 << "";
        QTest::newRow(name + ", /dev/zero")
            << command << "< /dev/zero" << 2 << (check ? checkTooLong : tooLong);
        QTest::newRow(name + ", /dev/urandom")
            << command << "< /dev/urandom" << 2 << (check ? checkTooLong : tooLong);
        // /dev/null is empty: check reports it in its output with status 1, the others fail with
        // status 2 saying the file is empty.
        QTest::newRow(name + ", /dev/null")
            << command << "< /dev/null" << (check ? 1 : 2) << (check ? QString() : empty);
        QTest::newRow(name + ", an endless pipe")
            << command << endless << 2 << (check ? checkTooLong : tooLong);
    }
    // dump, undump and diff refuse a device, and stop a stream at the limit.
    for (const QString command : {"dump", "undump", "diff"}) {
        const QByteArray name = command.toLatin1();
        QTest::newRow(name + ", a pipe of a map")
            << command << (command == "undump" ? "cat \"$1/room.txt\" |" : mapPipe) << 0 << "";
        QTest::newRow(name + ", /dev/zero") << command << "< /dev/zero" << 2 << device;
        QTest::newRow(name + ", /dev/urandom") << command << "< /dev/urandom" << 2 << device;
        QTest::newRow(name + ", /dev/null") << command << "< /dev/null" << 2 << device;
    }
    QTest::newRow("dump, an endless pipe") << "dump" << endless << 2 << tooLong;
    QTest::newRow("diff, an endless pipe") << "diff" << endless << 2 << tooLong;
    // For the text undump reads, the message gives 4,000,000 bytes with the variable set to
    // 1,000,000.
    QTest::newRow("undump, an endless pipe of blank lines")
        << "undump"
        << "yes '' |" << 2
        << "zeziviv-map: standard input: more than 4,000,000 bytes came through it, the most "
           "taken from a pipe; give it as a file\n";
    // sed drops the tail line and all after it, so the announced size of 999,999,999,999 bytes is
    // refused before the endless bytes behind it are read.
    QTest::newRow("undump, an endless tail announced")
        << "undump"
        << "{ sed '/^tail/,$d' \"$1/room.txt\"; echo 'tail 999999999999'; yes '00 00 00'; } |" << 2
        << "zeziviv-map: standard input: a tail of 999,999,999,999 bytes makes the map larger "
           "than the 1,000,000 bytes taken from a pipe; give it as a file\n";
}

// Whatever comes on the standard input, the program ends, and writes no more
// than the limit allows.
void TestMapCli::standardInputIsReadBounded() {
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(int, status);
    QFETCH(QString, error);
    // undump's pipe row reads room.txt, made from room.map here.
    QVERIFY(runHere({"dump", "%/room.map", "-o", "%/room.txt"}).status == 0);
    const QString output = path("stdin-out");
    QFile::remove(output);
    // info and check read "-", diff compares room.map with "-", and dump, undump and render read
    // "-" and write to $2.
    const QString arguments = command == "info" || command == "check" ? " -"
                              : command == "diff"                     ? " \"$1/room.map\" -"
                                                                      : " - -o \"$2\"";
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZEZIVIV_MAP_STREAM_LIMIT", "1000000");
    process.setProcessEnvironment(environment);
    // In the script, $0 is the program, $1 the test folder and $2 the output file.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), input + " \"$0\" " + command + arguments,
                   command == "render" ? renderer_ : programPath(), dir_.path(), output});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), status);
    if (error.isEmpty())
        QCOMPARE(errors, QString());
    else
        QVERIFY2(errors.startsWith(error), qPrintable(errors));
    // A failed run must not leave the output file, which was removed beforehand.
    if (status != 0)
        QVERIFY(!QFile::exists(output));
}

// The same folder as the text row: each file passes alone, and the error, warning and note belong
// to the campaign taken together.
void TestMapCli::checkJsonOfAFolderHasTheMapsTakenTogether() {
    const Run result = runHere({"check", "--json", "%/campaign"});
    QCOMPARE(result.status, 1);
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(json.value("fileCount").toInt(), 4);
    // errorCount counts errors in single files only, here none; the clash is counted under
    // campaign.
    QCOMPARE(json.value("errorCount").toInt(), 0);
    const QJsonObject folder = json.value("folders").toArray().at(0).toObject();
    QCOMPARE(folder.value("folder").toString(), path("campaign"));
    QCOMPARE(folder.value("notMapCount").toInt(), 2);

    const QJsonObject campaign = json.value("campaign").toObject();
    QCOMPARE(campaign.value("errorCount").toInt(), 1);
    QCOMPARE(campaign.value("warningCount").toInt(), 1);
    QCOMPARE(campaign.value("noteCount").toInt(), 1);
    const QJsonArray problems = campaign.value("problems").toArray();
    QCOMPARE(problems.size(), 3);
    const QJsonObject clash = problems.at(0).toObject();
    QCOMPARE(clash.value("kind").toString(), QStringLiteral("same-map-id"));
    QCOMPARE(clash.value("severity").toString(), QStringLiteral("error"));
    QCOMPARE(clash.value("campaign").toInt(), 1);
    QCOMPARE(clash.value("mission").toInt(), 3);
    // The two clashing files are listed in name order, copy first.
    QCOMPARE(clash.value("files").toArray(),
             (QJsonArray{path("campaign/c1m3-copy.map"), path("campaign/c1m3.map")}));
    const QJsonObject gap = problems.at(1).toObject();
    QCOMPARE(gap.value("kind").toString(), QStringLiteral("missing-missions"));
    QCOMPARE(gap.value("severity").toString(), QStringLiteral("warning"));
    QCOMPARE(gap.value("firstMission").toInt(), 2);
    QCOMPARE(gap.value("lastMission").toInt(), 2);
    QCOMPARE(gap.value("message").toString(), QStringLiteral("campaign 1: mission 2 is missing"));
    QCOMPARE(problems.at(2).toObject().value("kind").toString(),
             QStringLiteral("several-campaigns"));
    QCOMPARE(json.value("summary").toString(),
             QStringLiteral("no problems in 4 files; across the maps: 1 error, 1 warning, 1 note"));
}

void TestMapCli::renderDrawsEveryCellAsTheEditorComposesIt() {
    // Seed 5 gives a map with codes of every kind in all layers.
    const MapImage map = busyMap(5);
    QVERIFY(testing::writeMap(path("busy.map"), map));
    const Run result = run(renderer_, {QStringLiteral("render"), path("busy.map"),
                                       QStringLiteral("-o"), path("busy.png")});
    // The error stream is checked first, so a failing run shows its message.
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);

    // Converted to RGB32 like drawnBox, so the two compare by colour alone.
    const QImage png = QImage(path("busy.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png.size(), QSize(1600, 1600));
    // The pictures the renderer copy finds beside itself.
    auto loaded = PictureSet::load(pictures_.path());
    QVERIFY(std::holds_alternative<PictureSet>(loaded));
    const PictureSet& pictures = std::get<PictureSet>(loaded);

    // As stored: unknown scenery (30 in the busy map) shows the unknown marker.
    const MapCells& cells = map.document.cells;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            // composeStoredCell composes from the stored values as they are, so an unknown code
            // keeps its marker instead of being cleared.
            const QImage expected = drawnBox(pictures, composeStoredCell(cells, x, y));
            const QImage box = png.copy(x * kBoxPixels, y * kBoxPixels, kBoxPixels, kBoxPixels);
            // The first cell that differs fails the test and is named.
            if (box != expected)
                QFAIL(qPrintable(QStringLiteral("cell %1,%2 is not drawn as the editor draws it")
                                     .arg(x)
                                     .arg(y)));
        }
    }
    // Drawing mended nothing in the file.
    QCOMPARE(testing::readBytes(path("busy.map")), testing::toBytes(map.bytes()));
}

void TestMapCli::renderScalesWithoutSmoothingAndDrawsTheGridOnTop() {
    QVERIFY(testing::writeMap(path("scaled.map"), busyMap(6)));
    // A failed run gives a null image, so the size comparisons below fail instead of reading
    // pixels that do not exist.
    const auto render = [&](const QStringList& options, const QString& out) {
        const Run result = run(renderer_, QStringList{QStringLiteral("render"), path("scaled.map"),
                                                      QStringLiteral("-o"), path(out)} +
                                              options);
        return result.status == 0 ? QImage(path(out)).convertToFormat(QImage::Format_RGB32)
                                  : QImage();
    };
    const QImage plain = render({}, QStringLiteral("plain.png"));
    const QImage scaled =
        render({QStringLiteral("--scale"), QStringLiteral("3")}, QStringLiteral("scaled.png"));
    const QImage grid = render({QStringLiteral("--grid")}, QStringLiteral("grid.png"));
    QCOMPARE(scaled.size(), QSize(4800, 4800));
    QCOMPARE(grid.size(), plain.size());

    // Pixel x,y of the plain picture covers 3x to 3x+2 at scale 3; the inner pixel 3x+2, 3y+1 (17,
    // 22 for x 5, y 7) must equal it, which blending between neighbours would change. Every 7th
    // row and 5th column is sampled.
    for (int y = 0; y < plain.height(); y += 7)
        for (int x = 0; x < plain.width(); x += 5)
            if (scaled.pixel(3 * x + 2, 3 * y + 1) != plain.pixel(x, y))
                QFAIL(
                    qPrintable(QStringLiteral("pixel %1,%2 is not scaled 3 times").arg(x).arg(y)));

    // Lines on the cell edges, coordinates at every 10th cell, the pictures elsewhere.
    int lineChanged = 0;
    // The column at the left edge of cell 5: a grid line changes most of its pixels.
    for (int y = 0; y < plain.height(); ++y)
        lineChanged += grid.pixel(5 * kBoxPixels, y) != plain.pixel(5 * kBoxPixels, y);
    QVERIFY(lineChanged > plain.height() / 2);
    // A small area just inside cell 10, 20, where the coordinates of a 10th cell are drawn.
    const QRect label(10 * kBoxPixels + 1, 20 * kBoxPixels + 1, 20, 10);
    QVERIFY(grid.copy(label) != plain.copy(label));
    // The inside of cell 3, 3, its edge left out, must stay as the plain picture draws it.
    const QRect inside(3 * kBoxPixels + 1, 3 * kBoxPixels + 1, kBoxPixels - 1, kBoxPixels - 1);
    QCOMPARE(grid.copy(inside), plain.copy(inside));
}

void TestMapCli::renderWithoutPicturesNamesTheMissingFile() {
    // The program in the build folder has no test pictures beside it: copy it alone.
    QTemporaryDir bare;
    // A copy alone in an empty folder, so no pictures lie beside it.
    const QString program = QDir(bare.path()).filePath(QStringLiteral("zeziviv-map"));
    QVERIFY(QFile::copy(programPath(), program));
    QVERIFY(QFile::setPermissions(program, QFile::permissions(programPath())));

    const Run result = run(program, {QStringLiteral("render"), path("room.map"),
                                     QStringLiteral("-o"), path("none.png")});
    QCOMPARE(result.status, 2);
    // The first picture it cannot load is named, with both folders it looked in.
    QVERIFY2(result.err.startsWith(QStringLiteral("zeziviv-map: Cannot load the picture ")),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("bmp/32floora.bmp")), qPrintable(result.err));
    // Both places it looked in: beside itself, then the installed data folder.
    const QString beside = QDir(bare.path()).filePath(QStringLiteral("bmp"));
    // cleanPath resolves "..", so the installed folder appears as a path without it.
    const QString installed =
        QDir::cleanPath(QDir(bare.path()).filePath(QStringLiteral("../share/zeziviv/bmp")));
    QVERIFY2(
        result.err.contains(QStringLiteral("looked for in %1, then in %2.").arg(beside, installed)),
        qPrintable(result.err));
    // The PNG is not written when the pictures are missing.
    QVERIFY(!QFile::exists(path("none.png")));
}

QTEST_MAIN(TestMapCli)
#include "test_map_cli.moc"
