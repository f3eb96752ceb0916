// The recovery file: written while the map is changed, at most every 30 seconds
// and when the system asks the program to end; removed when the map is saved or
// the editor closes; offered at the next start when left behind.

#include "core/disk_fixtures.h"
#include "core/document/map_file.h"
#include "core/session/recovery.h"
#include "editor_fixture.h"
#include "platform/file_io.h"
#include "platform/recovery_keeper.h"
#include "session/scripted_questions.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

using namespace zeziviv;

namespace {

// A map that differs from a default one in campaign, mission, bounds and every seventh cell, each
// set to its index mod 83 (cell 14 gets 14, cell 84 gets 1); its file name has a space and a
// non-ASCII byte, and the restore question must repeat it.
MapDocument editedMap() {
    MapDocument document;
    document.campaign = 4;
    document.mission = 9;
    document.bounds = {2, 30, 1, 40};
    for (std::size_t i = 0; i < MapCells::size(); i += 7)
        document.cells[i] = static_cast<std::int16_t>(i % 83);
    document.fileName = "/maps/caf\xe9 7.map";
    return document;
}

// Returns nullopt when the file cannot be opened, otherwise whatever decodeRecovery makes of its
// bytes; callers then check has_value or dereference the result directly.
std::optional<RecoveredMap> readRecovery(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return decodeRecovery({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size())});
}

// One editor: its state, file commands and recovery keeper.
struct Editor {
    EditorState state;
    ScriptedQuestions questions;
    // Members are built in declaration order: files needs state and questions, and keeper, in the
    // constructor, needs state and files, so this order must be kept.
    FileCommands files{state, questions, systemFiles()};
    RecoveryKeeper keeper;
    explicit Editor(const QString& folder) : keeper(state, files, folder) {}
};

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void writtenWhileChangedAtMostEveryInterval();
    void leftBehindIsOfferedOnce_data();
    void leftBehindIsOfferedOnce();
    void runningEditorsNeverShareAFile();
    void endSignalWritesTheFile_data();
    void endSignalWritesTheFile();
    void fileChangedFromOutsideIsWrittenAgain_data();
    void fileChangedFromOutsideIsWrittenAgain();
    void failureIsToldOnceAndTriedAgain_data();
    void failureIsToldOnceAndTriedAgain();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void restoredMapIsSavedWithoutChangedOnDiskQuestion();
    void recoveryFileIsTheUsersAlone_data();
    void recoveryFileIsTheUsersAlone();

private:
    // One temporary folder serves every test; each test or row uses its own subfolder name so no
    // test sees another's recovery files.
    QTemporaryDir dir_;
};

void RecoveryTest::writtenWhileChangedAtMostEveryInterval() {
    Editor editor(dir_.filePath("written"));
    const QString file = editor.keeper.fileName();
    // update(true) writes even when the interval has not passed, but with an unchanged map it
    // writes nothing.
    editor.keeper.update(true);
    QVERIFY(!QFileInfo::exists(file)); // nothing changed, nothing kept

    // The first write after a change comes from a plain update(); only the next change, within the
    // interval, has to wait.
    editor.files.replaceMap(editedMap(), HistoryStart::Unsaved);
    editor.keeper.update();
    const auto kept = readRecovery(file);
    QVERIFY(kept.has_value());
    QVERIFY(kept->document == editor.state.document());

    // Within 30 seconds of the last write, a further change waits.
    setUpMap(
        editor.state, [](MapDocument& d) { d.cells[5] = 77; }, HistoryStart::Unsaved);
    editor.keeper.update();
    QCOMPARE(readRecovery(file)->document.cells[5], std::int16_t{0});
    editor.keeper.update(true);
    QCOMPARE(readRecovery(file)->document.cells[5], std::int16_t{77});

    // Saved: no longer changed, no recovery file.
    editor.state.markSaved();
    editor.keeper.update();
    QVERIFY(!QFileInfo::exists(file));

    markUnsaved(editor.state);
    editor.keeper.update();
    QVERIFY(QFileInfo::exists(file));
    // closedCleanly removes the file even though the map is still unsaved.
    editor.keeper.closedCleanly();
    QVERIFY(!QFileInfo::exists(file));
}

void RecoveryTest::leftBehindIsOfferedOnce_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// The first editor is destroyed inside a block without closedCleanly, which leaves its file behind
// as after a crash. The expected question repeats that file's modification time to the minute and
// the map's file name.
void RecoveryTest::leftBehindIsOfferedOnce() {
    QFETCH(bool, restore);
    const QString folder = dir_.filePath(restore ? "yes" : "no");
    const MapDocument lost = editedMap();
    const FileStamp stamp{1, 2, 57236, 123456789};
    QString left;
    {
        // An editor that ends without closing: its file stays.
        Editor crashed(folder);
        crashed.files.replaceMap(lost, HistoryStart::Unsaved);
        crashed.files.setFileStamp(lost.fileName, stamp);
        crashed.keeper.update(true);
        left = crashed.keeper.fileName();
    }
    QVERIFY(QFileInfo::exists(left));
    const QString date =
        QFileInfo(left).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));

    Editor next(folder);
    ClearMap(next.state);
    const MapDocument before = next.state.document();
    next.questions.restoreMap(restore, "Zeziviv did not close normally. Restore the unsaved map "
                                       "from " +
                                           date.toStdString() + " (/maps/caf\xe9 7.map)?");
    // offerLeftBehind returns the answer, and the left file is gone whichever way it was answered.
    QCOMPARE(next.keeper.offerLeftBehind(next.files, next.questions), restore);
    QVERIFY(next.questions.problems().empty());
    QCOMPARE(next.questions.unanswered(), std::size_t{0});
    QVERIFY(!QFileInfo::exists(left));
    if (restore) {
        QVERIFY(next.state.document() == lost); // its file name, marked changed
        // A restore also brings back the file stamp recorded when the map was kept.
        QCOMPARE(next.files.fileStampOnDisk(), std::optional(stamp));
        // Now kept under the new editor's own file.
        QVERIFY(readRecovery(next.keeper.fileName())->document == lost);
    } else {
        QVERIFY(next.state.document() == before);
    }

    // Offered once: the next start finds nothing left behind.
    Editor third(folder);
    QVERIFY(!third.keeper.offerLeftBehind(third.files, third.questions));
    QCOMPARE(third.questions.unanswered(), std::size_t{0});
}

// Two editors running on one folder get different file names, and the second must neither offer
// nor touch the first one's file.
void RecoveryTest::runningEditorsNeverShareAFile() {
    const QString folder = dir_.filePath("shared");
    Editor first(folder);
    Editor second(folder);
    QVERIFY(first.keeper.fileName() != second.keeper.fileName());
    first.files.replaceMap(editedMap(), HistoryStart::Unsaved);
    first.keeper.update(true);

    // A running editor's file is not offered to another.
    QVERIFY(!second.keeper.offerLeftBehind(second.files, second.questions));
    QVERIFY(second.questions.problems().empty());
    QVERIFY(QFileInfo::exists(first.keeper.fileName()));
}

void RecoveryTest::endSignalWritesTheFile_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// start() turns the end signal into endRequested carrying the signal number; QTRY_COMPARE runs the
// event loop until it arrives. The change to cell 3 comes after a forced write and inside the
// interval, yet the signal must still get it written.
void RecoveryTest::endSignalWritesTheFile() {
    QFETCH(int, signal);
    Editor editor(dir_.filePath(QString("signal-%1").arg(signal)));
    editor.keeper.start();
    QSignalSpy ended(&editor.keeper, &RecoveryKeeper::endRequested);
    editor.files.replaceMap(editedMap(), HistoryStart::Unsaved);
    editor.keeper.update(true);
    setUpMap(
        editor.state, [](MapDocument& d) { d.cells[3] = 55; },
        HistoryStart::Unsaved); // changed since the last write

    QCOMPARE(::raise(signal), 0);
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toInt(), signal);
    QCOMPARE(readRecovery(editor.keeper.fileName())->document.cells[3], std::int16_t{55});
    // A save waiting in a question stops when it closes.
    QVERIFY(editor.files.calledOff());
}

void RecoveryTest::fileChangedFromOutsideIsWrittenAgain_data() {
    QTest::addColumn<bool>("removed");  // else emptied
    QTest::addColumn<bool>("bySignal"); // else the next write
    QTest::newRow("emptied, next write") << false << false;
    QTest::newRow("emptied, SIGTERM") << false << true;
    QTest::newRow("removed, next write") << true << false;
    QTest::newRow("removed, SIGTERM") << true << true;
}

// The map has not changed since the last write, but the file no longer holds it.
void RecoveryTest::fileChangedFromOutsideIsWrittenAgain() {
    QFETCH(bool, removed);
    QFETCH(bool, bySignal);
    Editor editor(dir_.filePath(QString("outside-%1-%2").arg(removed).arg(bySignal)));
    QSignalSpy ended(&editor.keeper, &RecoveryKeeper::endRequested);
    editor.files.replaceMap(editedMap(), HistoryStart::Unsaved);
    editor.keeper.update(true);
    QFile file(editor.keeper.fileName());
    QVERIFY(removed ? file.remove() : file.resize(0));

    if (bySignal) {
        editor.keeper.start();
        QCOMPARE(::raise(SIGTERM), 0);
        QTRY_COMPARE(ended.count(), 1);
    } else {
        editor.keeper.update(true);
    }
    const auto kept = readRecovery(editor.keeper.fileName());
    QVERIFY(kept.has_value());
    QVERIFY(kept->document == editor.state.document());
}

void RecoveryTest::failureIsToldOnceAndTriedAgain_data() {
    QTest::addColumn<bool>("fullDisk"); // else: the folder's place is taken by a file
    QTest::newRow("folder cannot be made") << false;
    QTest::newRow("disk full") << true;
}

// The failure comes either from a plain file standing where the folder's parent should be, which
// gives "Not a directory", or from a small file system that is filled, which gives "No space left
// on device"; the second case is skipped when it cannot be mounted.
void RecoveryTest::failureIsToldOnceAndTriedAgain() {
    QFETCH(bool, fullDisk);
    std::unique_ptr<disk_fixtures::SmallDisk> disk;
    QString folder = dir_.filePath("blocked/recovery");
    QFile blocker(dir_.filePath("blocked"));
    if (fullDisk) {
        disk = std::make_unique<disk_fixtures::SmallDisk>(256);
        if (!disk->mounted())
            QSKIP("needs the superuser to mount a small file system");
        folder = QString::fromStdString(disk->path("recovery"));
    } else {
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
    }
    Editor editor(folder);
    QSignalSpy told(&editor.keeper, &RecoveryKeeper::trouble);
    if (fullDisk)
        disk->fill();
    editor.files.replaceMap(editedMap(), HistoryStart::Unsaved);
    editor.keeper.update(true);
    // trouble is emitted once, with a message naming the recovery file and the system's reason,
    // and lastError keeps that reason.
    QCOMPARE(told.count(), 1);
    const QString message = told.first().first().toString();
    QVERIFY2(message.contains(editor.keeper.fileName()) &&
                 message.contains(fullDisk ? "No space left on device" : "Not a directory"),
             qPrintable(message));
    QVERIFY(!editor.keeper.lastError().isEmpty());

    // Tried again at every tick; the same failure is not told again.
    setUpMap(
        editor.state, [](MapDocument& d) { d.cells[9] = 19; }, HistoryStart::Unsaved);
    // Neither a plain nor a forced update tells the same failure again.
    editor.keeper.update();
    editor.keeper.update(true);
    QCOMPARE(told.count(), 1);

    // Once there is room, the file is written and that is said too.
    if (fullDisk)
        QVERIFY(QFile::remove(QString::fromStdString(disk->path("filler"))));
    else
        QVERIFY(blocker.remove());
    // After the obstacle is removed, a plain update writes the file, emits trouble a second time
    // with "written again", and clears lastError.
    editor.keeper.update();
    QCOMPARE(told.count(), 2);
    QVERIFY(told.last().first().toString().contains("written again"));
    QCOMPARE(readRecovery(editor.keeper.fileName())->document.cells[9], std::int16_t{19});
    QVERIFY(editor.keeper.lastError().isEmpty());
    editor.keeper.closedCleanly();
}

void RecoveryTest::damagedFileIsSetAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Damaged variants are made from a valid encoding: empty, not an encoding at all, one byte
    // short, and one byte too long.
    const std::vector<std::uint8_t> whole = encodeRecovery(editedMap(), std::nullopt);
    const QByteArray good(reinterpret_cast<const char*>(whole.data()),
                          static_cast<qsizetype>(whole.size()));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a recovery file") << QByteArray("garbage");
    QTest::newRow("cut short") << good.left(good.size() - 1);
    QTest::newRow("longer than its map") << good + "x";
}

void RecoveryTest::damagedFileIsSetAside() {
    QFETCH(QByteArray, bytes);
    // The folder name carries the byte count so each row gets its own folder: sizes 0, 7, n-1 and
    // n+1 never clash.
    const QString folder = dir_.filePath(QString("damaged-%1").arg(bytes.size()));
    QVERIFY(QDir().mkpath(folder));
    const QString left = QDir(folder).filePath("0a1b.recovery");
    QFile file(left);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    Editor next(folder);
    // The scripted error message is expected to name the damaged file; no restore question may be
    // asked for it.
    next.questions.error(left.toStdString());
    QVERIFY(!next.keeper.offerLeftBehind(next.files, next.questions));
    QVERIFY(next.questions.problems().empty());
    QCOMPARE(next.questions.unanswered(), std::size_t{0});
    QVERIFY2(next.questions.messages().front().find("damaged") != std::string::npos,
             next.questions.messages().front().c_str());
    // Kept aside, byte for byte, and not offered again.
    QVERIFY(!QFileInfo::exists(left));
    // The damaged file is renamed to damagedName with its bytes unchanged, and a third editor
    // neither offers it nor says anything.
    QFile aside(RecoveryKeeper::damagedName(left));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);
    Editor third(folder);
    QVERIFY(!third.keeper.offerLeftBehind(third.files, third.questions));
    QVERIFY(third.questions.messages().empty());
}

// Opened by a relative name, restored by an editor started in another folder:
// the save goes to the same file and finds it unchanged.
void RecoveryTest::restoredMapIsSavedWithoutChangedOnDiskQuestion() {
    const QString folder = dir_.filePath("restore-save");
    QVERIFY(QDir().mkpath(dir_.filePath("maps")));
    QVERIFY(QDir().mkpath(dir_.filePath("elsewhere")));
    const QString start = QDir::currentPath();
    const std::string mapName = dir_.filePath("maps/m.map").toStdString();
    // writeMapFile and readMapFile are used here as returning a false value on success.
    QVERIFY(!writeMapFile(mapName, editedMap()));
    {
        Editor crashed(folder);
        QVERIFY(QDir::setCurrent(dir_.filePath("maps")));
        QVERIFY(crashed.files.openFile("m.map"));
        setUpMap(
            crashed.state, [](MapDocument& d) { d.cells.at(7, 7, kFloorLayer) = 4; },
            HistoryStart::Unsaved);
        crashed.keeper.update(true);
    }
    QVERIFY(QDir::setCurrent(dir_.filePath("elsewhere")));
    Editor next(folder);
    next.questions.restoreMap(true);
    QVERIFY(next.keeper.offerLeftBehind(next.files, next.questions));
    QVERIFY(next.files.save());
    QVERIFY(QDir::setCurrent(start));
    QVERIFY(next.questions.problems().empty());
    MapDocument back;
    QVERIFY(!readMapFile(mapName, back));
    QCOMPARE(back.cells.at(7, 7, kFloorLayer), std::int16_t{4});
    QVERIFY(!QFileInfo::exists(dir_.filePath("elsewhere/m.map")));
}

void RecoveryTest::recoveryFileIsTheUsersAlone_data() {
    QTest::addColumn<bool>("leftOpen"); // the folder was made 0755 by an earlier version
    QTest::newRow("new folder") << false;
    QTest::newRow("folder left open earlier") << true;
}

// An unsaved map is the user's alone, whatever the creation mask says.
void RecoveryTest::recoveryFileIsTheUsersAlone() {
    // A mask of 022 would give 0755 and 0644 by default, so the checks show the modes are set on
    // purpose; the scope guard puts back the old mask on every exit, failed checks included.
    QFETCH(bool, leftOpen);
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    const QString folder = dir_.filePath(leftOpen ? "open/recovery" : "new/recovery");
    if (leftOpen) {
        // This row makes the folder beforehand with mode 0755, which the keeper must tighten to
        // 0700 when it writes.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    }
    Editor editor(folder);
    editor.files.replaceMap(editedMap(), HistoryStart::Unsaved);
    editor.keeper.update(true);
    QCOMPARE(disk_fixtures::modeOf(folder.toStdString()), mode_t{0700});
    QCOMPARE(disk_fixtures::modeOf(editor.keeper.fileName().toStdString()), mode_t{0600});
    editor.keeper.closedCleanly();
}

QTEST_GUILESS_MAIN(RecoveryTest)
#include "test_recovery.moc"
