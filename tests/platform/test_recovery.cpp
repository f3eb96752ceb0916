// The recovery file: written while the map is changed, at most every 30 seconds
// and when the system asks the program to end; removed when the map is saved or
// the editor closes; offered at the next start when left behind.

#include "core/document/map_file.h"
#include "core/session/recovery.h"
#include "editor_fixture.h"
#include "platform/recovery_keeper.h"
#include "session/scripted_questions.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace zeziviv;

namespace {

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
    FileCommands files{state, questions};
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

private:
    QTemporaryDir dir_;
};

void RecoveryTest::writtenWhileChangedAtMostEveryInterval() {
    Editor editor(dir_.filePath("written"));
    const QString file = editor.keeper.fileName();
    editor.keeper.update(true);
    QVERIFY(!QFileInfo::exists(file)); // nothing changed, nothing kept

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
    editor.keeper.closedCleanly();
    QVERIFY(!QFileInfo::exists(file));
}

void RecoveryTest::leftBehindIsOfferedOnce_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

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
    QCOMPARE(next.keeper.offerLeftBehind(next.files, next.questions), restore);
    QVERIFY(next.questions.problems().empty());
    QCOMPARE(next.questions.unanswered(), std::size_t{0});
    QVERIFY(!QFileInfo::exists(left));
    if (restore) {
        QVERIFY(next.state.document() == lost); // its file name, marked changed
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
}

QTEST_GUILESS_MAIN(RecoveryTest)
#include "test_recovery.moc"
