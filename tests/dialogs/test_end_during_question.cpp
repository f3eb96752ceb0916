// The system asks the editor to end (SIGTERM, SIGHUP) at any point of its run:
// during a Brush drag, while a question of a save is open, while start-up asks
// about a map left behind or about the file named on the command line. The run
// ends with status 128 + the signal, the map on screen is in the recovery file
// (a drag kept as its step), nothing more is saved, and a map left behind whose
// question was interrupted stays for the next start. The run is the program's
// own (runEditor, as main() calls it).

#include "core/session/recovery.h"
#include "modal_poller.h"
#include "platform/file_io.h"
#include "platform/picture_folder.h"
#include "platform/recovery_keeper.h"
#include "shell/main_window.h"
#include "shell/map_id_dialog.h"
#include "shell/qt_questions.h"
#include "shell/startup.h"
#include "shell/tile_grid.h"
#include "shown_editor.h"

#include <QStandardPaths>
#include <QtTest>
#include <QtWidgets>
#include <csignal>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;

namespace {

QByteArray fileBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<RecoveredMap> recoveryIn(const QString& name) {
    const QByteArray bytes = fileBytes(name);
    return decodeRecovery({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size())});
}

// A map a gone editor left behind in `folder`, under `fileName`.
QString leaveMapBehind(const QString& folder, const std::string& fileName) {
    MapDocument lost;
    resetDocument(lost);
    lost.cells.at(8, 8, kFloorLayer) = 9;
    lost.fileName = fileName;
    const std::vector<std::uint8_t> bytes = encodeRecovery(lost, std::nullopt);
    QDir().mkpath(folder);
    const QString name = QDir(folder).filePath("0a1b2c.recovery");
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return {};
    return name;
}

} // namespace

class EndDuringQuestionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void endKeepsTheMapAndSavesNothing_data();
    void endKeepsTheMapAndSavesNothing();

private:
    PictureFolder folder_;
};

void EndDuringQuestionTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

// The end a case asked for quits every event loop until the application's own
// runs: run it once so that each case starts afresh, after a failed one too.
// (exit, not quit: quit would first try to close a changed window.)
void EndDuringQuestionTest::init() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void EndDuringQuestionTest::endKeepsTheMapAndSavesNothing_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("signal");
    QTest::newRow("Brush drag, SIGTERM") << "drag" << SIGTERM;
    QTest::newRow("Brush drag, SIGHUP") << "drag" << SIGHUP;
    QTest::newRow("Map ID question during a save") << "MapID" << SIGTERM;
    QTest::newRow("save prompt on closing") << "SavePrompt" << SIGTERM;
    QTest::newRow("start-up: the question about a map left behind") << "RestoreMap" << SIGHUP;
    QTest::newRow("start-up: the save prompt before the file named")
        << "start-up SavePrompt" << SIGTERM;
}

void EndDuringQuestionTest::endKeepsTheMapAndSavesNothing() {
    QFETCH(QString, when);
    QFETCH(int, signal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string name = dir.filePath("m.map").toStdString();
    MapDocument old;
    resetDocument(old); // campaign and mission 0: a save asks for them
    QVERIFY(!writeMapFile(name, old));
    const QByteArray before = fileBytes(dir.filePath("m.map"));
    const QString folder = dir.filePath("recovery");
    const bool atStartUp = when == "RestoreMap" || when == "start-up SavePrompt";
    QString leftBehind;
    if (atStartUp) {
        leftBehind = leaveMapBehind(folder, dir.filePath("lost.map").toStdString());
        QVERIFY(!leftBehind.isEmpty());
    }

    const std::unique_ptr<Zeziviv> window = zeziviv::testing::shownEditor(folder_.path());
    QVERIFY(window);
    if (when == "MapID" || when == "SavePrompt") {
        QVERIFY(window->openFile(name));
        MapDocument edited = window->editorState().document();
        edited.cells.at(3, 3, kFloorLayer) = 7;
        window->fileCommands().replaceMap(edited, HistoryStart::Unsaved);
    }
    RecoveryKeeper recovery(window->editorState(), window->fileCommands(), folder);
    QtQuestions questions(window.get());

    // The questions: a map left behind is restored, unless its question is the
    // one the end comes in; the question named gets the signal.
    bool signalled = false;
    const QString asked = when == "start-up SavePrompt" ? QStringLiteral("SavePrompt") : when;
    ModalPoller poller([&](QWidget* modal) {
        const bool question = asked == "MapID" ? qobject_cast<MapID*>(modal) != nullptr
                                               : modal->objectName() == asked;
        if (question && !signalled) {
            signalled = true;
            ::kill(::getpid(), signal);
        } else if (modal->objectName() == "RestoreMap" && !signalled) {
            static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
        }
        return false; // the end closes the question
    });
    // Once the event loop runs: the user's action.
    QTimer::singleShot(0, window.get(), [&] {
        if (when == "drag") {
            TileGrid* grid = window->findChild<TileGrid*>("MapTile");
            QTest::mouseMove(grid, TileGrid::pictureRect(39).center());
            QTest::mousePress(grid, Qt::LeftButton, {}, TileGrid::pictureRect(40).center());
            QTest::mouseMove(grid, TileGrid::pictureRect(41).center());
            QTest::mouseMove(grid, TileGrid::pictureRect(42).center());
            // The button is still held.
            signalled = true;
            ::kill(::getpid(), signal);
        } else if (when == "MapID") {
            window->editor()->mnuSave_Click();
        } else if (when == "SavePrompt") {
            QVERIFY(!window->close());
        }
    });
    const std::optional<std::string> named =
        when == "start-up SavePrompt" ? std::optional(name) : std::nullopt;
    const int status = runEditor(*window, recovery, questions, named);
    QVERIFY(signalled);
    QCOMPARE(status, 128 + signal);

    // The map file is as it was; the map on screen is the recovery file's.
    const EditorState& state = window->editorState();
    QCOMPARE(fileBytes(dir.filePath("m.map")), before);
    if (when == "RestoreMap") {
        // Nothing was changed yet, so nothing is kept; the map left behind stays,
        // for the next start to offer.
        QVERIFY(!state.isChanged());
        QVERIFY(!QFileInfo::exists(recovery.fileName()));
        const std::optional<RecoveredMap> left = recoveryIn(leftBehind);
        QVERIFY(left);
        QCOMPARE(left->document.cells.at(8, 8, kFloorLayer), std::int16_t{9});
    } else {
        QVERIFY(state.isChanged());
        const std::optional<RecoveredMap> kept = recoveryIn(recovery.fileName());
        QVERIFY(kept);
        QVERIFY(kept->document == state.document());
        if (when == "drag") {
            // The drag is its step: painted, kept and undoable.
            for (int x : {4, 5, 6})
                QCOMPARE(kept->document.cells.at(x, 2, kFloorLayer), std::int16_t{1});
            QCOMPARE(state.history().undoName(), std::string("Paint FloorA"));
        } else if (when == "start-up SavePrompt") {
            // The map restored, not the file named after it.
            QCOMPARE(kept->document.cells.at(8, 8, kFloorLayer), std::int16_t{9});
            QCOMPARE(state.document().fileName, dir.filePath("lost.map").toStdString());
        } else {
            QCOMPARE(kept->document.cells.at(3, 3, kFloorLayer), std::int16_t{7});
            QCOMPARE(kept->document.fileName, name);
        }
    }
}

QTEST_MAIN(EndDuringQuestionTest)
#include "test_end_during_question.moc"
