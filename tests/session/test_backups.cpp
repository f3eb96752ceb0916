// The previous versions of map files kept before saves replace them, and their
// restoring, without a display.

#include "core/disk_fixtures.h"
#include "core/document/map_file.h"
#include "core/session/backups.h"
#include "core/session/file_commands.h"
#include "editor_fixture.h"
#include "platform/file_io.h"
#include "scripted_questions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace zeziviv;

namespace {

std::string readAll(const std::string& fileName) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return file.readAll().toStdString();
}

std::string imageOf(const MapDocument& document) {
    const std::vector<std::uint8_t> bytes = encodeMap(document);
    return {bytes.begin(), bytes.end()};
}

} // namespace

class BackupsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesKeepTheLastFiveVersions();
    void backupHoldsWhatTheSaveOverwrites_data();
    void backupHoldsWhatTheSaveOverwrites();
    void eachFileHasItsOwnVersions();
    void restoredBackupIsAChangedMapOfItsFile();
    void restoredVersionOneBackupHasNoMapId();
    void backupThatCannotBeKeptIsToldAndTheSaveGoesOn();
    void backupsAreTheUsersAlone_data();
    void saveAsOntoAKeptFileIsRefused_data();
    void saveAsOntoAKeptFileIsRefused();
    void backupNeverTakesTheRoomOfTheSave_data();
    void backupNeverTakesTheRoomOfTheSave();
    void backupsAreTheUsersAlone();

private:
    std::string path(const char* leaf) const { return dir->filePath(leaf).toStdString(); }
    // Saves the map with floor `code` at (1, 1) to `fileName`.
    void saveWithFloor(const std::string& fileName, std::int16_t code);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<EditorState> state;
    std::unique_ptr<ScriptedQuestions> script;
    std::unique_ptr<FileCommands> commands;
};

void BackupsTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    state = std::make_unique<EditorState>();
    ClearMap(*state);
    setUpMap(*state, [&](MapDocument& d) {
        d.campaign = 1;
        d.mission = 1;
    });
    script = std::make_unique<ScriptedQuestions>();
    commands = std::make_unique<FileCommands>(*state, *script, systemFiles());
    commands->keepBackupsIn(path("backups"));
}

void BackupsTest::cleanup() {
    std::string problems;
    for (const std::string& problem : script->problems())
        problems += problem + "; ";
    QVERIFY2(script->problems().empty(), problems.c_str());
    QCOMPARE(script->unanswered(), std::size_t{0});
}

void BackupsTest::saveWithFloor(const std::string& fileName, std::int16_t code) {
    setUpMap(
        *state, [&](MapDocument& d) { d.cells.at(1, 1, kFloorLayer) = code; },
        HistoryStart::Unsaved);
    if (state->document().fileName.empty())
        script->saveDialog(fileName);
    QVERIFY(state->document().fileName.empty() ? commands->saveAs() : commands->save());
}

void BackupsTest::savesKeepTheLastFiveVersions() {
    const std::string name = path("m.map");
    // The first save creates the file: nothing to keep.
    saveWithFloor(name, 1);
    QVERIFY(commands->backups()->versions(name).empty());
    std::vector<std::string> images{readAll(name)};
    for (std::int16_t code = 2; code <= 8; ++code) {
        saveWithFloor(name, code);
        images.push_back(readAll(name));
    }
    // Seven saves replaced the file; the five before the last are kept, newest first.
    const std::vector<Backup> kept = commands->backups()->versions(name);
    QCOMPARE(kept.size(), kBackupsKept);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        QCOMPARE(kept[i].fileName, name);
        QCOMPARE(readAll(kept[i].path), images[images.size() - 2 - i]);
    }
    // A save that changes nothing on disk keeps nothing.
    markUnsaved(*state);
    QVERIFY(commands->save());
    QCOMPARE(commands->backups()->versions(name), kept);
}

void BackupsTest::backupHoldsWhatTheSaveOverwrites_data() {
    QTest::addColumn<QByteArray>("old");
    QByteArray longFile(static_cast<qsizetype>(kVersion2FileSize) + 5000, 'x');
    longFile[0] = 2;
    QTest::newRow("not a map") << QByteArray("some text");
    QTest::newRow("a file longer than a map") << longFile;
}

void BackupsTest::backupHoldsWhatTheSaveOverwrites() {
    QFETCH(QByteArray, old);
    const std::string name = path("old.map");
    QFile file(QString::fromStdString(name));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    file.close();
    setUpMap(*state, [&](MapDocument& d) { d.fileName = name; });
    saveWithFloor(name, 5);
    const std::vector<Backup> kept = commands->backups()->versions(name);
    QCOMPARE(kept.size(), std::size_t{1});
    // Only the bytes the save replaced: the tail stays in the file itself.
    QCOMPARE(readAll(kept[0].path), old.left(kVersion2FileSize).toStdString());
}

void BackupsTest::eachFileHasItsOwnVersions() {
    // Two names that differ in one byte that is not UTF-8 text.
    const std::string bad = path("bad") + "\xff.map";
    const std::string twin = path("bad") + "\xef\xbf\xbd.map";
    // QTemporaryDir removes by text, which misses the name that is not UTF-8.
    const auto removeBad = qScopeGuard([&] { ::unlink(bad.c_str()); });
    for (const std::string& name : {bad, twin}) {
        setUpMap(*state, [](MapDocument& d) { d.fileName.clear(); });
        saveWithFloor(name, 1);
        saveWithFloor(name, name == bad ? 2 : 3);
    }
    const std::vector<Backup> all = commands->backups()->all();
    QCOMPARE(all.size(), std::size_t{2});
    QCOMPARE(commands->backups()->versions(bad).size(), std::size_t{1});
    QCOMPARE(commands->backups()->versions(bad).front().fileName, bad);
    QCOMPARE(commands->backups()->versions(twin).front().fileName, twin);
}

void BackupsTest::restoredBackupIsAChangedMapOfItsFile() {
    const std::string name = path("m.map");
    saveWithFloor(name, 1);
    saveWithFloor(name, 2);
    saveWithFloor(name, 3);
    const std::vector<Backup> kept = commands->backups()->versions(name);
    QCOMPARE(kept.size(), std::size_t{2});

    // Floor 1, the oldest, comes back in a fresh editor.
    ClearMap(*state);
    QVERIFY(commands->restoreBackup(kept[1]));
    QCOMPARE(state->document().cells.at(1, 1, kFloorLayer), std::int16_t{1});
    QCOMPARE(state->document().fileName, name);
    QVERIFY(state->isChanged());
    // Saving it puts it back, without the changed-on-disk question, and keeps
    // the version it replaced.
    QVERIFY(commands->save());
    QCOMPARE(readAll(name), readAll(kept[1].path));
    QCOMPARE(readAll(commands->backups()->versions(name).front().path), [&] {
        MapDocument three = state->document();
        three.cells.at(1, 1, kFloorLayer) = 3;
        return imageOf(three);
    }());

    // A restore asks about unsaved edits first; Cancel keeps them.
    setUpMap(
        *state, [&](MapDocument& d) { d.cells.at(2, 2, kFloorLayer) = 9; }, HistoryStart::Unsaved);
    script->savePrompt(SaveAnswer::Cancel);
    QVERIFY(!commands->restoreBackup(kept[0]));
    QCOMPARE(state->document().cells.at(2, 2, kFloorLayer), std::int16_t{9});
}

// A version-1 file stores no campaign and mission: its backup comes back with
// none, whatever the open map had, so that its save asks for them.
void BackupsTest::restoredVersionOneBackupHasNoMapId() {
    const std::string name = path("v1.map");
    MapDocument old;
    old.cells.at(3, 3, kFloorLayer) = 7;
    const std::vector<std::uint8_t> image = encodeMap(old, 1);
    QFile file(QString::fromStdString(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    file.close();
    // The open map's numbers (1 and 1) stay as the file is opened and saved.
    QVERIFY(commands->openFile(name));
    saveWithFloor(name, 2);
    const std::vector<Backup> kept = commands->backups()->versions(name);
    QCOMPARE(kept.size(), std::size_t{1});

    QVERIFY(commands->restoreBackup(kept[0]));
    QCOMPARE(state->document().campaign, std::int16_t{0});
    QCOMPARE(state->document().mission, std::int16_t{0});
    QCOMPARE(state->document().cells.at(3, 3, kFloorLayer), std::int16_t{7});
    script->mapId(MapIdNumbers{8, 9});
    QVERIFY(commands->save());
    MapDocument back;
    QVERIFY(!readMapFile(name, back));
    QCOMPARE(back.campaign, std::int16_t{8});
    QCOMPARE(back.mission, std::int16_t{9});
    QCOMPARE(back.cells.at(3, 3, kFloorLayer), std::int16_t{7});
}

void BackupsTest::backupThatCannotBeKeptIsToldAndTheSaveGoesOn() {
    // The backup folder sits under a file: no folder can be made there.
    QFile blocker(dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    commands->keepBackupsIn(path("blocker") + "/backups");
    const std::string name = path("m.map");
    saveWithFloor(name, 1);
    saveWithFloor(name, 2);
    QCOMPARE(script->notices().size(), std::size_t{1});
    QVERIFY2(script->notices().front().find("No backup of " + name) != std::string::npos,
             script->notices().front().c_str());
    MapDocument back;
    QVERIFY(!readMapFile(name, back));
    QCOMPARE(back.cells.at(1, 1, kFloorLayer), std::int16_t{2});
}

void BackupsTest::backupsAreTheUsersAlone_data() {
    QTest::addColumn<bool>("leftOpen"); // the folders were made 0755 by an earlier version
    QTest::newRow("new folders") << false;
    QTest::newRow("folders left open earlier") << true;
}

// A map that only its group may read keeps old versions nobody else can reach,
// whatever the creation mask says.
void BackupsTest::backupsAreTheUsersAlone() {
    QFETCH(bool, leftOpen);
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    const std::string name = path("group.map");
    saveWithFloor(name, 1);
    QVERIFY(::chmod(name.c_str(), 0640) == 0);
    saveWithFloor(name, 2);
    const std::string root = path("backups");
    const std::string first = commands->backups()->versions(name).front().path;
    const std::string own = first.substr(0, first.rfind('/'));
    if (leftOpen) {
        for (const std::string& folder : {root, own})
            QVERIFY(::chmod(folder.c_str(), 0755) == 0);
        QVERIFY(::chmod(first.c_str(), 0644) == 0);
    }
    saveWithFloor(name, 3);

    const std::vector<Backup> kept = commands->backups()->versions(name);
    QCOMPARE(kept.size(), std::size_t{2});
    QCOMPARE(disk_fixtures::modeOf(root), mode_t{0700});
    QCOMPARE(disk_fixtures::modeOf(own), mode_t{0700});
    QCOMPARE(disk_fixtures::modeOf(own + "/name"), mode_t{0600});
    QCOMPARE(disk_fixtures::modeOf(kept[0].path), mode_t{0600});
    QCOMPARE(disk_fixtures::modeOf(kept[1].path), leftOpen ? mode_t{0644} : mode_t{0600});
    QCOMPARE(disk_fixtures::modeOf(name), mode_t{0640});
}

void BackupsTest::saveAsOntoAKeptFileIsRefused_data() {
    QTest::addColumn<bool>("backup"); // else a hard link of the open map, which is its file
    QTest::newRow("a backup") << true;
    QTest::newRow("another name of the open map") << false;
}

// A backup is no place for a map; the open map's own file, by another name, is.
void BackupsTest::saveAsOntoAKeptFileIsRefused() {
    QFETCH(bool, backup);
    const std::string name = path("m.map");
    saveWithFloor(name, 1);
    saveWithFloor(name, 2);
    std::string target = path("twin.map");
    if (backup)
        target = commands->backups()->versions(name).front().path;
    else
        QVERIFY(::link(name.c_str(), target.c_str()) == 0);
    const std::string before = readAll(target);
    setUpMap(
        *state, [](MapDocument& d) { d.cells.at(1, 1, kFloorLayer) = 3; }, HistoryStart::Unsaved);
    script->saveDialog(target);
    if (backup)
        script->error(target);
    QCOMPARE(commands->saveAs(), !backup);
    if (backup) {
        QCOMPARE(script->messages(),
                 std::vector<std::string>{"Cannot save the map file \"" + target +
                                          "\": it is one of the editor's backups; choose "
                                          "another name."});
        QCOMPARE(readAll(target), before);
        QVERIFY(state->isChanged());
        QCOMPARE(state->document().fileName, name);
    } else {
        QCOMPARE(readAll(name), imageOf(state->document()));
        QCOMPARE(state->document().fileName, target);
    }
}

void BackupsTest::backupNeverTakesTheRoomOfTheSave_data() {
    QTest::addColumn<int>("freePages"); // of 4 KiB, when the save starts
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("backups");  // versions kept afterwards
    QTest::addColumn<QString>("told"); // part of the notice; empty: none
    // The backup takes 15 pages (the version and the file's name), the map 14.
    QTest::newRow("room for both") << 40 << true << 1 << "";
    QTest::newRow("room for the map only")
        << 20 << true << 0 << "the disk had no room for both, so it was dropped to make room";
    QTest::newRow("room for neither") << 5 << false << 0 << "No space left on device";
}

// On a nearly full disk the save comes first: a backup that takes the room
// the map needs is dropped and the save tried once more.
void BackupsTest::backupNeverTakesTheRoomOfTheSave() {
    QFETCH(int, freePages);
    QFETCH(bool, saved);
    QFETCH(int, backups);
    QFETCH(QString, told);
    const disk_fixtures::SmallDisk disk(1024);
    if (!disk.mounted())
        QSKIP("cannot mount a small file system here (needs the superuser)");
    commands->keepBackupsIn(disk.path("backups"));
    const std::string name = disk.path("m.map");
    saveWithFloor(name, 1);
    const std::string before = readAll(name);
    disk.leaveFree(freePages * 4096);

    setUpMap(
        *state, [](MapDocument& d) { d.cells.at(1, 1, kFloorLayer) = 2; }, HistoryStart::Unsaved);
    if (!saved)
        script->error(name);
    QCOMPARE(commands->save(), saved);
    QCOMPARE(readAll(name), saved ? imageOf(state->document()) : before);
    QCOMPARE(commands->backups()->versions(name).size(), static_cast<std::size_t>(backups));
    if (told.isEmpty()) {
        QVERIFY(script->notices().empty());
    } else {
        QCOMPARE(script->notices().size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(script->notices().front()).contains(told),
                 script->notices().front().c_str());
    }
    if (!saved)
        QVERIFY2(script->messages().front().find("No space left on device") != std::string::npos,
                 script->messages().front().c_str());
}

QTEST_GUILESS_MAIN(BackupsTest)
#include "test_backups.moc"
