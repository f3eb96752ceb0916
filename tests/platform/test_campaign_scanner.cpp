// A campaign folder read in worker threads: the miniature is the overview's
// drawing at 2 pixels a cell, the maps come with their miniatures and the other
// files without, and the folder is followed as files are added, saved, renamed
// and removed.

#include "core/campaign/folder_scan.h"
#include "core/clean_room.h"
#include "core/document/map_file.h"
#include "platform/campaign_scanner.h"
#include "platform/file_io.h"
#include "platform/map_render.h"
#include "platform/picture_folder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <random>
#include <sys/stat.h>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;

namespace {

// Every layer the drawing reads, at random, doors, entries and unknown codes among them.
MapCells busyCells(unsigned seed) {
    // A fixed seed gives the same cells on every run. A code listed twice, such as floor 0, is
    // picked twice as often.
    std::mt19937 random(seed);
    const auto pick = [&random](std::initializer_list<int> codes) {
        std::uniform_int_distribution<std::size_t> index(0, codes.size() - 1);
        return static_cast<std::int16_t>(*(codes.begin() + index(random)));
    };
    MapCells cells;
    // Every cell in kMapStride columns and rows gets a value, so the grid's last row and column
    // are filled too.
    for (int y = 0; y < kMapStride; ++y) {
        for (int x = 0; x < kMapStride; ++x) {
            cells.at(x, y, kFloorLayer) = pick({0, 0, 1, 3, 3, 3, 26, 40, 90});
            cells.at(x, y, kSceneryLayer) = pick({0, 0, 0, 0, 0, 1, 14, 27, 34, 78, 30});
            cells.at(x, y, kObjectLayer) = pick({0, 0, 0, 0, 3, 4, 10, 81, 7});
            cells.at(x, y, kDoorLayer) = pick({-1, -1, -1, -1, 1, 2, 0});
            cells.at(x, y, kEntryLayer) = pick({0, 0, 0, 0, 0, 1, 15, 10, 11, 2});
        }
    }
    return cells;
}

// writeMapFile gives a false-like value on success, so the result is negated.
bool writeMap(const QString& path, std::int16_t campaign, std::int16_t mission) {
    MapDocument document = testing::cleanRoomDocument();
    document.campaign = campaign;
    document.mission = mission;
    return !writeMapFile(QFile::encodeName(path).toStdString(), document);
}

// The files reported so far, by name: "map 4 9", "no map", "unreadable".
using Reported = std::map<std::string, QString>;

} // namespace

class TestCampaignScanner : public QObject {
    Q_OBJECT

private:
    // The folder's pictures are loaded once by pictures() and kept for the rest of the program
    // run.
    PictureFolder pictureFolder_;

    const PictureSet& pictures() {
        // std::get throws if the folder's pictures failed to load.
        static const PictureSet set = std::get<PictureSet>(PictureSet::load(pictureFolder_.path()));
        return set;
    }

private slots:
    // 100 × 100 pixels at 2 pixels a cell is 50 cells a side.
    void miniatureIsTheOverviewDrawingAtTwoPixels() {
        MapMiniatures miniatures(pictures());
        for (const unsigned seed : {1u, 2u}) {
            const MapCells cells = busyCells(seed);
            const QImage expected = drawMap(cells, pictures(), kMiniatureCellPixels);
            QCOMPARE(expected.size(), QSize(100, 100));
            // The miniature taken from MapMiniatures must match a fresh drawing pixel for pixel,
            // for both seeds.
            QCOMPARE(miniatures.draw(cells), expected);
        }
        // The second map's cells were mostly seen in the first: kept, not drawn again.
        QVERIFY(miniatures.size() > 0);
    }

    // The folder holds two maps, a text file and a named pipe. The pipe must be reported as no map
    // within the wait, like the text file.
    void readsTheFolderAndFollowsIt() {
        QTemporaryDir dir;
        QVERIFY(writeMap(dir.filePath("a.map"), 1, 1));
        QVERIFY(writeMap(dir.filePath("b.map"), 1, 2));
        QFile notes(dir.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("no map here\n") > 0);
        notes.close();
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);

        CampaignScanner scanner(pictures());
        Reported reported;
        // Files arrive in batches. Only a 100 × 100 picture marks a file as pictured, so the lines
        // also prove that files that are not maps carry no miniature.
        QObject::connect(
            &scanner, &CampaignScanner::filesRead,
            [&reported](const std::vector<ScannedFile>& files) {
                for (const ScannedFile& file : files) {
                    const MapFileScan& scan = file.scan;
                    QString line =
                        scan.kind == MapFileScan::Kind::Map
                            ? QStringLiteral("map %1 %2").arg(scan.campaign).arg(scan.mission)
                            : QStringLiteral("no map");
                    if (file.picture.size() == QSize(100, 100))
                        line += QStringLiteral(" pictured");
                    reported[file.name] = line;
                }
            });
        std::vector<std::string> gone;
        // The names from listed are gathered across all emissions. After the changes they must be
        // exactly the renamed and removed files.
        QObject::connect(&scanner, &CampaignScanner::listed,
                         [&gone](const std::vector<std::string>& names) {
                             gone.insert(gone.end(), names.begin(), names.end());
                         });
        QSignalSpy idle(&scanner, &CampaignScanner::idle);

        scanner.open(QFile::encodeName(dir.path()).toStdString());
        // idle marks the end of the first full read of the folder.
        QVERIFY(idle.wait(10000));
        QCOMPARE(reported, (Reported{{"a.map", "map 1 1 pictured"},
                                     {"b.map", "map 1 2 pictured"},
                                     {"notes.txt", "no map"},
                                     {"pipe", "no map"}}));
        // The folder and each map's file are followed.
        QCOMPARE(scanner.watcher().directories(), QStringList{dir.path()});
        // Only the two maps are watched as files; notes.txt and the pipe are not.
        QCOMPARE(scanner.watcher().files().size(), 2);

        // A file saved in place, one added, one renamed, one removed.
        reported.clear();
        QVERIFY(writeMap(dir.filePath("a.map"), 2, 5));
        QVERIFY(writeMap(dir.filePath("c.map"), 1, 3));
        QVERIFY(QFile::rename(dir.filePath("b.map"), dir.filePath("b2.map")));
        QVERIFY(QFile::remove(dir.filePath("notes.txt")));
        // The re-saved a.map, the new c.map and the renamed b2.map are each read again. Waiting
        // until the scanner is no longer busy keeps a late batch out of the comparison.
        QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{3}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!scanner.busy(), 10000);
        QCOMPARE(reported, (Reported{{"a.map", "map 2 5 pictured"},
                                     {"b2.map", "map 1 2 pictured"},
                                     {"c.map", "map 1 3 pictured"}}));
        // The order of the names depends on when they were reported, so they are sorted first.
        std::sort(gone.begin(), gone.end());
        QCOMPARE(gone, (std::vector<std::string>{"b.map", "notes.txt"}));
    }
};

QTEST_GUILESS_MAIN(TestCampaignScanner)
#include "test_campaign_scanner.moc"
