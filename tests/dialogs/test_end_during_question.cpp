// The system asks the editor to end (SIGTERM) while a question of a save is open:
// the recovery file is written, the question closes and the save does not go on.
// The program's end is wired as the editor's main() wires it.

#include "core/session/recovery.h"
#include "modal_poller.h"
#include "platform/picture_folder.h"
#include "platform/recovery_keeper.h"
#include "shell/map_id_dialog.h"
#include "shell/zeziviv_window.h"
#include "shown_editor.h"

#include <QStandardPaths>
#include <QtTest>
#include <QtWidgets>
#include <csignal>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;

class EndDuringQuestionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void endStopsTheSaveAndKeepsTheMap_data();
    void endStopsTheSaveAndKeepsTheMap();

private:
    PictureFolder folder_;
};

void EndDuringQuestionTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

void EndDuringQuestionTest::endStopsTheSaveAndKeepsTheMap_data() {
    QTest::addColumn<bool>("onClose"); // the save prompt of closing, else Save's Map ID question
    QTest::newRow("Map ID question during a save") << false;
    QTest::newRow("save prompt on closing") << true;
}

void EndDuringQuestionTest::endStopsTheSaveAndKeepsTheMap() {
    QFETCH(bool, onClose);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string name = dir.filePath("m.map").toStdString();
    MapDocument old;
    resetDocument(old); // campaign and mission 0: a save asks for them
    QVERIFY(!writeMapFile(name, old));
    QFile oldFile(dir.filePath("m.map"));
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    const QByteArray before = oldFile.readAll();
    oldFile.close();

    const std::unique_ptr<Zeziviv> window = zeziviv::testing::shownEditor(folder_.path());
    QVERIFY(window);
    QVERIFY(window->openFile(name));
    MapDocument edited = window->editorState().document();
    edited.cells.at(3, 3, kFloorLayer) = 7;
    window->fileCommands().replaceMap(edited, HistoryStart::Unsaved);

    RecoveryKeeper recovery(window->editorState(), window->fileCommands(),
                            dir.filePath("recovery"));
    recovery.start();
    int status = -1;
    QObject::connect(&recovery, &RecoveryKeeper::endRequested, [&](int signal) {
        status = 128 + signal;
        QCoreApplication::exit(status);
    });

    bool asked = false;
    ModalPoller term([&](QWidget* modal) {
        const bool question =
            onClose ? modal->objectName() == "SavePrompt" : qobject_cast<MapID*>(modal) != nullptr;
        if (question && !asked) {
            asked = true;
            ::kill(::getpid(), SIGTERM);
        }
        return false; // the end closes it
    });
    if (onClose)
        QVERIFY(!window->close());
    else
        window->mnuSave_Click();
    QVERIFY(asked);
    QCOMPARE(status, 128 + SIGTERM);

    // The file is as it was; the changed map is in the recovery file.
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QCOMPARE(oldFile.readAll(), before);
    QFile kept(recovery.fileName());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    const std::optional<RecoveredMap> recovered =
        decodeRecovery({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size())});
    QVERIFY(recovered);
    QCOMPARE(recovered->document.cells.at(3, 3, kFloorLayer), std::int16_t{7});
    QCOMPARE(recovered->document.fileName, name);
    QVERIFY(window->editorState().isChanged());

    // The end asked for quits every event loop until the application's own
    // runs: run it once so the next case starts afresh.
    // (exit, not quit: quit would first try to close the changed window.)
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

QTEST_MAIN(EndDuringQuestionTest)
#include "test_end_during_question.moc"
