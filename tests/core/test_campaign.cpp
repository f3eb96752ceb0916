// The campaign rules over a few maps named by their Map IDs, and the campaign
// list's reading of a folder: which files are maps, what a file that cannot be
// read says, and which files changed since the folder was last read.

#include "core/campaign/campaign_check.h"
#include "core/campaign/folder_scan.h"
#include "core/clean_room.h"
#include "core/disk_fixtures.h"
#include "core/document/map_file.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace zeziviv;

namespace {

// "a.map 1 2; b.map 0 3; c.map v1": a name, then its campaign and mission, or
// "v1" for a version-1 file.
std::vector<CampaignMap> mapsOf(const QString& rows) {
    // Each ';'-separated row becomes one CampaignMap in order, and empty pieces from a doubled or
    // trailing ';' are skipped. Within a row, runs of spaces separate the name from the numbers,
    // so "a.map 1 2; d.map v1" gives a.map with campaign 1, mission 2, then d.map with no Map ID.
    std::vector<CampaignMap> maps;
    for (const QString& one : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = one.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        CampaignMap map;
        map.name = parts[0].toStdString();
        // A second word of "v1" stands for a version-1 file, which stores no Map ID, so campaign
        // and mission are not set and a third word is never read.
        map.hasMapId = parts[1] != QStringLiteral("v1");
        if (map.hasMapId) {
            map.campaign = static_cast<std::int16_t>(parts[1].toInt());
            map.mission = static_cast<std::int16_t>(parts[2].toInt());
        }
        maps.push_back(map);
    }
    return maps;
}

// "error 0,1: what": the severity, the places of the maps named, the message.
QString problemLine(const CampaignProblem& problem) {
    QStringList named;
    // The numbers are places in the vector handed to checkCampaign, counted from 0, so "error 1,2"
    // names the second and third maps of the row string.
    for (const std::size_t i : problem.maps)
        named << QString::number(i);
    const std::string_view severity = severityName(problem.severity());
    // When the problem names no map, nothing at all goes between the severity and the colon, as in
    // "warning: campaign 2: mission 2 is missing". Otherwise a space and the comma-joined places
    // follow the severity.
    return QStringLiteral("%1%2: %3")
        .arg(QLatin1String(severity.data(), static_cast<qsizetype>(severity.size())),
             named.isEmpty() ? QString() : QLatin1Char(' ') + named.join(QLatin1Char(',')),
             QString::fromStdString(problem.what));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Starting from the clean room means the check has nothing to say, so a scan of these bytes
// reports 0 errors and 0 warnings. Only the Map ID and the file version change, and version 1
// yields a file the scan shows as "v1".
QByteArray mapBytes(std::int16_t version, std::int16_t campaign, std::int16_t mission) {
    MapDocument document = testing::cleanRoomDocument();
    document.campaign = campaign;
    document.mission = mission;
    const std::vector<std::uint8_t> image = encodeMap(document, version);
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      static_cast<qsizetype>(image.size()));
}

// A scan as one line: "map 2 7 (1 error, 0 warnings)", "no map", "unreadable: reason".
QString scanLine(const MapFileScan& scan) {
    // The two kinds that are not maps return at once. Only Map falls through to the Map ID and the
    // counts, which are printed with a fixed plural, as in "map 2 7 (1 errors, 1 warnings)".
    switch (scan.kind) {
    case MapFileScan::Kind::NotMap:
        return QStringLiteral("no map");
    case MapFileScan::Kind::Unreadable:
        return QStringLiteral("unreadable: ") + QString::fromStdString(scan.reason);
    case MapFileScan::Kind::Map:
        break;
    }
    const QString id = scan.hasMapId ? QStringLiteral("%1 %2").arg(scan.campaign).arg(scan.mission)
                                     : QStringLiteral("v1");
    return QStringLiteral("map %1 (%2 errors, %3 warnings)")
        .arg(id)
        .arg(scan.errors)
        .arg(scan.warnings);
}

} // namespace

// For each slot with a _data partner, QtTest runs the slot once per row of the table that partner
// builds, and QFETCH reads the row's columns by name.
class TestCampaign : public QObject {
    Q_OBJECT

private slots:
    void campaignProblems_data();
    void campaignProblems();
    void scanOfOneFile_data();
    void scanOfOneFile();
    void folderListsFilesByNameWithoutSubfoldersOrHiddenFiles();
    void changesOfAFolder_data();
    void changesOfAFolder();
};

void TestCampaign::campaignProblems_data() {
    QTest::addColumn<QString>("maps");
    QTest::addColumn<QStringList>("expected");

    // The expected lists are compared whole, so both their order and their count matter. Maps
    // whose missions run on from 1 with no gap raise nothing.
    QTest::newRow("one map") << "a.map 1 1" << QStringList{};
    QTest::newRow("a whole campaign") << "a.map 2 1; b.map 2 2; c.map 2 3" << QStringList{};
    QTest::newRow("clash of two")
        << "a.map 1 1; b.map 1 2; c.map 1 2"
        << QStringList{"error 1,2: b.map and c.map have the same Map ID: campaign 1, mission 2"};
    QTest::newRow("clash of three")
        << "x.map 3 1; y.map 3 1; z.map 3 1"
        << QStringList{"error 0,1,2: x.map, y.map and z.map have the same Map ID: campaign 3, "
                       "mission 1"};
    // Missions 1, 3, 6 and 10 leave three gaps. One missing mission is named alone, two are joined
    // with "and", and three or more are given as a range.
    QTest::newRow("gaps") << "a.map 2 1; b.map 2 3; c.map 2 6; d.map 2 10"
                          << QStringList{"warning: campaign 2: mission 2 is missing",
                                         "warning: campaign 2: missions 4 and 5 are missing",
                                         "warning: campaign 2: missions 7 to 9 are missing"};
    // Campaign 4 starts at mission 3, yet missions 1 and 2 get no warning: only gaps between
    // missions that are present count. The note lists the campaigns in ascending order, -2 before
    // 4.
    QTest::newRow("a part of a campaign")
        << "a.map 4 3; b.map 4 6; c.map -2 1"
        << QStringList{"warning: campaign 4: missions 4 and 5 are missing",
                       "note: the maps belong to 2 campaigns: -2 and 4"};
    // Every map with a zero gets its own warning. a.map and e.map share 0 3 but raise no clash,
    // and campaign 0 is not counted, so the note that several campaigns are present does not
    // appear.
    QTest::newRow("zero")
        << "a.map 0 3; b.map 4 0; c.map 0 0; d.map v1; e.map 0 3"
        << QStringList{"warning 0: a.map: campaign number is 0, which the game takes as unset",
                       "warning 1: b.map: mission number is 0, which the game takes as unset",
                       "warning 2: c.map: campaign and mission numbers are 0, which the game "
                       "takes as unset",
                       "warning 3: d.map: a version-1 file, which stores no campaign or mission "
                       "number",
                       "warning 4: e.map: campaign number is 0, which the game takes as unset"};
    // d.map is warned about, but its campaign 0 is left out of the note, which sorts 5, 1, 2 into
    // 1, 2 and 5.
    QTest::newRow("several campaigns")
        << "a.map 5 1; b.map 1 1; c.map 2 1; d.map 0 2"
        << QStringList{"warning 3: d.map: campaign number is 0, which the game takes as unset",
                       "note: the maps belong to 3 campaigns: 1, 2 and 5"};
    // The clash in campaign 1 comes before the one in campaign 2, even though a.map is listed
    // first, so errors follow Map ID order, not list order. e.map's mission 0 adds no gap to
    // campaign 1.
    QTest::newRow("errors, then warnings, then the note")
        << "a.map 2 2; b.map 1 1; c.map 2 2; d.map 1 1; e.map 1 0; f.map 2 4"
        << QStringList{"error 1,3: b.map and d.map have the same Map ID: campaign 1, mission 1",
                       "error 0,2: a.map and c.map have the same Map ID: campaign 2, mission 2",
                       "warning: campaign 2: mission 3 is missing",
                       "warning 4: e.map: mission number is 0, which the game takes as unset",
                       "note: the maps belong to 2 campaigns: 1 and 2"};
}

void TestCampaign::campaignProblems() {
    QFETCH(QString, maps);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const CampaignProblem& problem : checkCampaign(mapsOf(maps)))
        found << problemLine(problem);
    QCOMPARE(found, expected);
}

// scanOfOneFile creates each named file in a fresh temporary folder, then compares scanLine with
// the expected text.
void TestCampaign::scanOfOneFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a map") << "room.map"
                           << "map 4 9 (0 errors, 0 warnings)";
    QTest::newRow("a map with problems") << "broken.map"
                                         << "map 2 7 (1 errors, 1 warnings)";
    QTest::newRow("a version-1 map") << "old.map"
                                     << "map v1 (0 errors, 0 warnings)";
    // The reason measures the file against the version-2 size of 57,236 bytes, the same size that
    // kVersion2FileSize and the stamps in changesOfAFolder use.
    QTest::newRow("a map cut short")
        << "short.map"
        << "unreadable: the file is 10 bytes long, but a version-2 map file holds 57,236 bytes";
    // A text file, an empty file, a FIFO and /dev/zero all count as no map rather than unreadable.
    // The FIFO and /dev/zero rows would hang if the scan waited on a FIFO with no writer or read
    // /dev/zero to its end.
    QTest::newRow("a text file") << "notes.txt"
                                 << "no map";
    QTest::newRow("an empty file") << "empty.map"
                                   << "no map";
    QTest::newRow("a FIFO") << "fifo.map"
                            << "no map";
    QTest::newRow("a link to /dev/zero") << "zero.map"
                                         << "no map";
    // The unreadable reasons are the system's error texts for ELOOP, ENOENT and EACCES.
    QTest::newRow("a loop of links") << "loop.map"
                                     << "unreadable: Too many levels of symbolic links";
    QTest::newRow("a dangling link") << "dangling.map"
                                     << "unreadable: No such file or directory";
    QTest::newRow("a file without read permission") << "secret.map"
                                                    << "unreadable: Permission denied";
}

void TestCampaign::scanOfOneFile() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    MapDocument broken = testing::cleanRoomDocument();
    broken.cells.at(30, 30, kFloorLayer) = 3; // outside the bounding box: an error
    broken.cells.at(5, 5, kEntryLayer) = 10;  // a second Squad 1 entry: a warning
    broken.campaign = 2;
    broken.mission = 7;
    const std::vector<std::uint8_t> brokenImage = encodeMap(broken);
    if (name == QStringLiteral("room.map")) {
        QVERIFY(writeFile(path, mapBytes(2, 4, 9)));
    } else if (name == QStringLiteral("broken.map")) {
        QVERIFY(writeFile(path, QByteArray(reinterpret_cast<const char*>(brokenImage.data()),
                                           static_cast<qsizetype>(brokenImage.size()))));
    } else if (name == QStringLiteral("old.map")) {
        QVERIFY(writeFile(path, mapBytes(1, 4, 9)));
    } else if (name == QStringLiteral("short.map")) {
        // The literal is split so that the \x00 escape cannot swallow the hex letters a to f that
        // follow it. The explicit length of 10 keeps the embedded zero byte from ending the array.
        QVERIFY(writeFile(path, QByteArray("\x02\x00"
                                           "abcdefgh",
                                           10)));
    } else if (name == QStringLiteral("notes.txt")) {
        QVERIFY(writeFile(path, QByteArray(64 * 1024, 'x')));
    } else if (name == QStringLiteral("empty.map")) {
        QVERIFY(writeFile(path, QByteArray()));
    } else if (name == QStringLiteral("fifo.map")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (name == QStringLiteral("zero.map")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (name == QStringLiteral("loop.map")) {
        // QFile::link(target, linkName) makes loop.map point at loop2.map, which does not exist
        // yet. The next line closes the circle.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("loop2.map")), path));
        QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("loop2.map"))));
    } else if (name == QStringLiteral("dangling.map")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.map")), path));
    } else if (name == QStringLiteral("secret.map")) {
        QVERIFY(writeFile(path, mapBytes(2, 4, 9)));
        // An empty permission set clears every bit, so an ordinary user's open fails with EACCES.
        QVERIFY(QFile::setPermissions(path, {}));
        // The folder gets search permission for everyone, so nobody can reach the file. That way
        // the refusal comes from the file's own mode, not from the folder.
        if (disk_fixtures::canRunAsNobody()) {
            // The superuser reads a file whatever its mode: an ordinary user reads it.
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ExeGroup |
                                                          QFile::ExeOther));
            // The work runs in a forked child that has become nobody, and only its returned text
            // crosses the pipe. The comparison therefore happens here in the parent, and the
            // return skips the root scan below, which would read the file.
            const std::string line = disk_fixtures::runAsNobody([&path] {
                FolderFileReader reader{systemFiles()};
                return scanLine(reader.scan(QFile::encodeName(path).toStdString())).toStdString();
            });
            QCOMPARE(QString::fromStdString(line), expected);
            return;
        }
    }

    // This runs for every other row, and for secret.map when the tests do not run as the
    // superuser.
    FolderFileReader reader{systemFiles()};
    const MapFileScan scan = reader.scan(QFile::encodeName(path).toStdString());
    QCOMPARE(scanLine(scan), expected);
    // A scanned map keeps a stamp whose size matches the file on disk, and the reader holds the
    // document it read. The Squad 1 entry of 10 at 3, 3 from the clean room shows this for both
    // room.map and broken.map.
    if (scan.kind == MapFileScan::Kind::Map) {
        QVERIFY(scan.stamp.has_value());
        QCOMPARE(scan.stamp->size, std::int64_t{QFileInfo(path).size()});
        QCOMPARE(reader.document().cells.at(3, 3, kEntryLayer), std::int16_t{10}); // read
    }
}

// b.map is written first but listed second, so entries come sorted by name. a.map holding just "x"
// is still listed, so the listing does not judge contents. The hidden file and the subfolder's map
// are left out, and the dangling link d is listed without a stamp.
void TestCampaign::folderListsFilesByNameWithoutSubfoldersOrHiddenFiles() {
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("b.map")), mapBytes(2, 1, 1)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.map")), "x"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral(".a.map.Xy12Zq")), mapBytes(2, 1, 1)));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("sub/c.map")), mapBytes(2, 1, 2)));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("d"))));

    const auto listed = listFolder(systemFiles(), QFile::encodeName(dir.path()).toStdString());
    QVERIFY(std::holds_alternative<std::vector<FolderEntry>>(listed));
    const auto& entries = std::get<std::vector<FolderEntry>>(listed);
    QStringList names;
    for (const FolderEntry& entry : entries)
        names << QString::fromStdString(entry.name) + (entry.stamp ? "" : " (no stamp)");
    QCOMPARE(names, (QStringList{"a.map", "b.map", "d (no stamp)"}));
    // entries[1] is b.map, written as a full version-2 image, so its stamped size is that
    // version's size.
    QCOMPARE(entries[1].stamp->size, static_cast<std::int64_t>(kVersion2FileSize));

    // A folder that cannot be opened yields the error text alternative instead of a list of
    // entries.
    const auto missing =
        listFolder(systemFiles(), QFile::encodeName(dir.filePath("nowhere")).toStdString());
    QCOMPARE(std::get<std::string>(missing), std::string("No such file or directory"));
}

using Known = std::map<std::string, std::optional<FileStamp>>;
// These declarations let QTest columns carry the two standard-library types.
Q_DECLARE_METATYPE(Known)
Q_DECLARE_METATYPE(std::vector<FolderEntry>)

void TestCampaign::changesOfAFolder_data() {
    // known is the last reading of the folder, from name to stamp, and now is the fresh listing.
    // gone holds names that are no longer present, and changed holds names that are new or whose
    // stamp differs.
    QTest::addColumn<Known>("known");
    QTest::addColumn<std::vector<FolderEntry>>("now");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("changed");

    const FileStamp a{1, 10, 57236, 100};
    const FileStamp b{1, 11, 57236, 100};
    QTest::newRow("nothing changed")
        << Known{{"a.map", a}, {"b.map", b}} << std::vector<FolderEntry>{{"a.map", a}, {"b.map", b}}
        << QStringList{} << QStringList{};
    FileStamp saved = a;
    // Only the modification time differs from a, and that alone counts as a change.
    saved.modifiedNs = 200;
    QTest::newRow("a file saved") << Known{{"a.map", a}, {"b.map", b}}
                                  << std::vector<FolderEntry>{{"a.map", saved}, {"b.map", b}}
                                  << QStringList{} << QStringList{"a.map"};
    QTest::newRow("a file added and one removed")
        << Known{{"a.map", a}} << std::vector<FolderEntry>{{"b.map", b}} << QStringList{"a.map"}
        << QStringList{"b.map"};
    // c.map carries a's exact stamp but is still reported as changed, with a.map gone: files are
    // matched by name, never by stamp.
    QTest::newRow("a file renamed")
        << Known{{"a.map", a}, {"b.map", b}} << std::vector<FolderEntry>{{"b.map", b}, {"c.map", a}}
        << QStringList{"a.map"} << QStringList{"c.map"};
    // Two missing stamps compare equal, so a file that still cannot be looked up is not reported
    // again on every reading.
    QTest::newRow("a file that cannot be looked up, twice")
        << Known{{"loop", std::nullopt}} << std::vector<FolderEntry>{{"loop", std::nullopt}}
        << QStringList{} << QStringList{};
}

void TestCampaign::changesOfAFolder() {
    QFETCH(Known, known);
    QFETCH(std::vector<FolderEntry>, now);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, changed);
    const FolderChanges changes = folderChanges(known, now);
    const auto text = [](const std::vector<std::string>& names) {
        QStringList list;
        for (const std::string& name : names)
            list << QString::fromStdString(name);
        return list;
    };
    QCOMPARE(text(changes.gone), gone);
    QCOMPARE(text(changes.changed), changed);
}

QTEST_GUILESS_MAIN(TestCampaign)
#include "test_campaign.moc"
