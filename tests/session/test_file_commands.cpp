// The File menu, the save prompt and closing, driven through scripted answers.

#include "core/document/map_file.h"
#include "core/session/file_commands.h"
#include "editor_fixture.h"
#include "platform/file_io.h"
#include "scripted_questions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace zeziviv;

// Tests the editor's file commands against real files in a temporary folder: new, open, open by
// name, save, save as, close, the Map ID question, backups and recovery, and calling off a save.
// Every question the commands ask is answered from a ScriptedQuestions script that the test queues
// before the call. Init builds a fresh folder, editor state, script and FileCommands for each
// test. Cleanup fails the test if the script recorded a problem or still holds answers.
// Data-driven tests take their rows from the matching _data slot, and the helpers compare the
// bytes or the decoded map on disk with what the test wrote.
enum class Command { New, Open, OpenFile, Exit };
// Registering the enum lets QTest::addColumn and QFETCH carry it as a column type; the other enums
// and optional types below are registered for the same reason.
Q_DECLARE_METATYPE(Command)

enum class FileKind { Missing, Folder, File };
Q_DECLARE_METATYPE(FileKind)

enum class WriteFailure { MissingFolder, TargetIsFolder, ReadOnlyFile };
Q_DECLARE_METATYPE(WriteFailure)
Q_DECLARE_METATYPE(std::optional<std::string>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<MapIdNumbers>)

namespace {

// A map whose every field, every layer and the cells at index 50 differ from
// those of a map made with another seed.
MapDocument sampleMap(int seed) {
    MapDocument document;
    document.campaign = static_cast<std::int16_t>(seed);
    document.mission = static_cast<std::int16_t>(seed + 10);
    document.bounds = {static_cast<std::int16_t>(seed), static_cast<std::int16_t>(seed + 20),
                       static_cast<std::int16_t>(seed + 1), static_cast<std::int16_t>(seed + 30)};
    // Cell values run from -1 to 95. At index 50, seed 1 gives (50*4)%97-1 = 5 and seed 2 gives
    // (50*5)%97-1 = 55, so maps of different seeds compare unequal.
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        document.cells[i] =
            static_cast<std::int16_t>((i * static_cast<std::size_t>(seed + 3)) % 97) - 1;
    return document;
}

QByteArray fileBytes(const std::string& fileName) {
    QFile file(QString::fromStdString(fileName));
    // A missing or unreadable file yields an empty array, the same as an empty file, so a
    // comparison of bytes cannot tell those cases apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

MapDocument readBack(const std::string& fileName) {
    MapDocument document;
    // readMapFile returns a true value on failure, like writeMapFile, which the tests check with
    // !. A failed read therefore forces campaign to -999, and any later sameContent or field
    // comparison fails.
    if (readMapFile(fileName, document))
        document.campaign = -999; // never equal to a map a test wrote
    return document;
}

} // namespace

// QTest runs init before and cleanup after each slot, and each _data slot supplies the rows for
// the slot of the same name.
class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cleanDocumentShowsNoPrompt_data();
    void cleanDocumentShowsNoPrompt();
    void promptAnswerDecidesWhetherToSave_data();
    void promptAnswerDecidesWhetherToSave();
    void promptYesWithoutWrittenFileAbandonsCommand_data();
    void promptYesWithoutWrittenFileAbandonsCommand();
    void promptCancelAbandonsCommand_data();
    void promptCancelAbandonsCommand();
    void openFileReadsNamedFile_data();
    void openFileReadsNamedFile();
    void openNoThenCancelKeepsUnsavedEdits();
    void openDialogShowsCurrentNameElseLastShown();
    void openReadsMapAndKeepsView();
    void openVersion1KeepsIdAndOrigin();
    void unlikelyVersionWordIsAskedAbout_data();
    void unlikelyVersionWordIsAskedAbout();
    void failedReadKeepsDocument_data();
    void failedReadKeepsDocument();
    void saveUntitledBehavesLikeSaveAs();
    void newFileFollowsCreationMask();
    void saveAsWithoutNameWritesNothing_data();
    void saveAsWithoutNameWritesNothing();
    void saveAsOffersTheMapsOwnNameOrNone();
    void failedWriteKeepsFlagNameAndOldFile_data();
    void failedWriteKeepsFlagNameAndOldFile();
    void mapIdAskedWhileANumberIsZero_data();
    void mapIdAskedWhileANumberIsZero();
    void mapIdAskedOnEverySaveWhileZero();
    void closingWithYesAsksMapIdToo();
    void mapIdEnteredBeforeFailedWriteStaysUnsaved();
    void changedOnDiskAskedOnce_data();
    void changedOnDiskAskedOnce();
    void restoredMapWhoseFileIsGone_data();
    void restoredMapWhoseFileIsGone();
    void longTailIsToldAndTheEndStopsIt_data();
    void longTailIsToldAndTheEndStopsIt();
    void mapIdChangeMarksMapChanged_data();
    void mapIdChangeMarksMapChanged();
    void endCallsOffASaveWaitingInAQuestion_data();
    void endCallsOffASaveWaitingInAQuestion();

private:
    // Gives the absolute path of a leaf name inside this test's temporary folder; for example,
    // path("a.map") is the folder path followed by /a.map.
    std::string path(const QString& leaf) const { return dir->filePath(leaf).toStdString(); }
    // Maps each Command to the matching FileCommands call. OpenFile always opens b.map in the test
    // folder, which some tests write beforehand, and the final return covers values outside the
    // enum.
    bool run(Command command);
    // An edited map whose older version is saved in `fileName`.
    void makeDirtyTitled(const std::string& fileName);

    // Made anew for every test by init, so files from one test never reach another.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<EditorState> state;
    std::unique_ptr<ScriptedQuestions> script;
    // Built last in init because it is constructed from the state and the script; it asks its
    // questions through the script and edits the state.
    std::unique_ptr<FileCommands> commands;
};

void FileCommandsTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    state = std::make_unique<EditorState>();
    // ClearMap starts each test from an empty map.
    ClearMap(*state);
    script = std::make_unique<ScriptedQuestions>();
    // systemFiles() gives the commands the real file system, so reads and writes land in the
    // temporary folder.
    commands = std::make_unique<FileCommands>(*state, *script, systemFiles());
}

void FileCommandsTest::cleanup() {
    std::string problems;
    // Joins every problem the script recorded into one message, so a failure shows all of them.
    for (const std::string& problem : script->problems())
        problems += problem + "; ";
    QVERIFY2(script->problems().empty(), problems.c_str());
    // Answers that were queued but never used mean a command stopped before a question the test
    // expected, so they fail the test too.
    QVERIFY2(script->unanswered() == 0, "the script holds answers that were never asked for");
}

bool FileCommandsTest::run(Command command) {
    switch (command) {
    case Command::New:
        return commands->newMap();
    case Command::Open:
        return commands->openMap();
    case Command::OpenFile:
        return commands->openFile(path("b.map"));
    case Command::Exit:
        return commands->close();
    }
    return false;
}

void FileCommandsTest::makeDirtyTitled(const std::string& fileName) {
    // Writes sampleMap(1) to the file, then loads the same map with floor cell (4,2) set to 3 and
    // the file name set. HistoryStart::Unsaved marks it changed, so any command that may discard
    // it asks the save prompt first.
    MapDocument old = sampleMap(1);
    QVERIFY(!writeMapFile(fileName, old));
    setUpMap(
        *state,
        [&](MapDocument& d) {
            d = old;
            d.cells.at(4, 2, kFloorLayer) = 3;
            d.fileName = fileName;
        },
        HistoryStart::Unsaved);
}

void FileCommandsTest::cleanDocumentShowsNoPrompt_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("goesOn");
    // goesOn is what the command returns; Open returns false here because its dialog is cancelled.
    QTest::newRow("new") << Command::New << true;
    QTest::newRow("open, then cancel") << Command::Open << false;
    QTest::newRow("exit") << Command::Exit << true;
}

void FileCommandsTest::cleanDocumentShowsNoPrompt() {
    QFETCH(Command, command);
    QFETCH(bool, goesOn);
    // setUpMap without HistoryStart::Unsaved leaves the map unchanged, so no save prompt is
    // queued, and an unexpected prompt would fail in cleanup.
    setUpMap(*state, [&](MapDocument& d) {
        d = sampleMap(2);
        d.fileName = path("a.map");
    });
    if (command == Command::Open)
        script->openDialog(std::nullopt, path("a.map"));

    QCOMPARE(run(command), goesOn);
    // Only New clears the file name; a cancelled Open and Exit keep a.map.
    QCOMPARE(state->document().fileName.empty(), command == Command::New);
}

void FileCommandsTest::promptAnswerDecidesWhetherToSave_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("yes");
    for (const bool yes : {true, false}) {
        const char* answer = yes ? "yes" : "no";
        QTest::addRow("new, %s", answer) << Command::New << yes;
        QTest::addRow("open, %s", answer) << Command::Open << yes;
        QTest::addRow("named file, %s", answer) << Command::OpenFile << yes;
        QTest::addRow("exit, %s", answer) << Command::Exit << yes;
    }
}

void FileCommandsTest::promptAnswerDecidesWhetherToSave() {
    QFETCH(Command, command);
    QFETCH(bool, yes);
    const std::string current = path("a.map");
    const std::string other = path("b.map");
    makeDirtyTitled(current);
    const MapDocument edited = state->document();
    // Keeps the file's old bytes so the No rows can show that nothing was written.
    const QByteArray oldBytes = fileBytes(current);
    QVERIFY(!writeMapFile(other, sampleMap(2)));

    // The prompt comes first for every command; Open then gets its dialog answer, choosing b.map
    // while a.map is offered.
    script->savePrompt(yes);
    if (command == Command::Open)
        script->openDialog(other, current);
    QVERIFY(run(command));

    // Yes writes the edited map over a.map before the command goes on; No leaves the bytes
    // untouched.
    if (yes)
        QVERIFY(readBack(current).sameContent(edited));
    else
        QCOMPARE(fileBytes(current), oldBytes);
    switch (command) {
    case Command::New:
        QVERIFY(state->document().fileName.empty());
        // The new map's floor cell (4,2) is 0 again, where the edit had set it to 3.
        QCOMPARE(state->document().cells.at(4, 2, kFloorLayer), std::int16_t{0});
        QVERIFY(!state->isChanged());
        break;
    case Command::Open:
    case Command::OpenFile:
        QVERIFY(state->document().sameContent(sampleMap(2)));
        QCOMPARE(state->document().fileName, other);
        QVERIFY(!state->isChanged());
        break;
    case Command::Exit:
        // Exit returns true either way: after No the edits are still marked changed, and after Yes
        // the save cleared the flag.
        QCOMPARE(state->isChanged(), !yes);
        break;
    }
}

void FileCommandsTest::promptYesWithoutWrittenFileAbandonsCommand_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("writeFails");
    for (const bool fails : {false, true}) {
        const char* how = fails ? "write fails" : "save dialog cancelled";
        QTest::addRow("new, %s", how) << Command::New << fails;
        QTest::addRow("open, %s", how) << Command::Open << fails;
        QTest::addRow("exit, %s", how) << Command::Exit << fails;
    }
}

void FileCommandsTest::promptYesWithoutWrittenFileAbandonsCommand() {
    QFETCH(Command, command);
    QFETCH(bool, writeFails);
    // An untitled changed map, so answering Yes leads to the save dialog.
    setUpMap(
        *state, [&](MapDocument& d) { d = sampleMap(3); }, HistoryStart::Unsaved);
    state->view.originX = 12;
    const EditorState before = *state;

    // This folder does not exist, so a write there fails and an error naming the target is
    // expected.
    const std::string target = path("no such folder/new.map");
    script->savePrompt(true);
    if (writeFails) {
        script->saveDialog(target, "");
        script->error(target);
    } else {
        // Cancelling the save dialog leaves no file written, which abandons the command the same
        // way a failed write does.
        script->saveDialog(std::nullopt, "");
    }
    // Open must not go on to its dialog: the script holds no answer for it.
    QVERIFY(!run(command));

    // Document and view match the snapshot taken before, including the origin set above.
    QVERIFY(state->document() == before.document());
    QVERIFY(state->view == before.view);
    QVERIFY(!QFileInfo::exists(QString::fromStdString(target)));
}

void FileCommandsTest::promptCancelAbandonsCommand_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("titled");
    for (const bool titled : {false, true}) {
        const char* name = titled ? "named" : "untitled";
        QTest::addRow("new, %s", name) << Command::New << titled;
        QTest::addRow("open, %s", name) << Command::Open << titled;
        QTest::addRow("recent, dropped or named file, %s", name) << Command::OpenFile << titled;
        QTest::addRow("exit, %s", name) << Command::Exit << titled;
    }
}

// Cancel asks nothing more and leaves map, name and changed flag as they were.
void FileCommandsTest::promptCancelAbandonsCommand() {
    QFETCH(Command, command);
    QFETCH(bool, titled);
    if (titled) {
        makeDirtyTitled(path("a.map"));
    } else {
        setUpMap(
            *state, [&](MapDocument& d) { d = sampleMap(3); }, HistoryStart::Unsaved);
    }
    QVERIFY(!writeMapFile(path("b.map"), sampleMap(2)));
    const QByteArray oldBytes = fileBytes(path("a.map"));
    const EditorState before = *state;
    std::vector<std::string> used;
    // The callback reports files the commands use; when the prompt is cancelled none may be
    // reported.
    commands->setFileUsed([&used](const std::string& name) { used.push_back(name); });

    // Cancel is given as SaveAnswer::Cancel, where other tests pass true or false for Yes or No.
    script->savePrompt(SaveAnswer::Cancel);
    QVERIFY(!run(command));

    QVERIFY(state->document() == before.document());
    QVERIFY(state->view == before.view);
    QVERIFY(state->selection == before.selection);
    // a.map keeps its bytes; in the untitled rows it was never written, so both reads are empty.
    QCOMPARE(fileBytes(path("a.map")), oldBytes);
    QVERIFY(used.empty());
}

void FileCommandsTest::openFileReadsNamedFile_data() {
    QTest::addColumn<bool>("readable");
    QTest::newRow("a map file") << true;
    QTest::newRow("a file too short") << false;
}

void FileCommandsTest::openFileReadsNamedFile() {
    QFETCH(bool, readable);
    const std::string name = path("b.map");
    // Either a full map image in b.map, or five bytes that are too short to read as a map.
    if (readable) {
        QVERIFY(!writeMapFile(name, sampleMap(2)));
    } else {
        QFile file(QString::fromStdString(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("short");
    }
    // The current map is clean and named a.map, so no save prompt comes before the read.
    setUpMap(*state, [&](MapDocument& d) { d.fileName = path("a.map"); });
    const MapDocument before = state->document();
    std::vector<std::string> used;
    commands->setFileUsed([&used](const std::string& file) { used.push_back(file); });
    // A failed read shows an error naming the file instead of changing the map.
    if (!readable)
        script->error(name);

    QCOMPARE(commands->openFile(name), readable);

    if (readable) {
        QVERIFY(state->document().sameContent(sampleMap(2)));
        QCOMPARE(state->document().fileName, name);
        // The callback fires once, with the opened name, and only when the read succeeds.
        QCOMPARE(used, std::vector<std::string>{name});
    } else {
        QVERIFY(state->document() == before);
        QVERIFY(used.empty());
    }
}

void FileCommandsTest::openNoThenCancelKeepsUnsavedEdits() {
    makeDirtyTitled(path("a.map"));
    const MapDocument before = state->document();

    // Answering No must not drop the edits by itself: the checks below show they survive the
    // cancelled dialog, so Open replaces the map only once a file is chosen.
    script->savePrompt(false);
    script->openDialog(std::nullopt, path("a.map"));
    QVERIFY(!commands->openMap());

    QVERIFY(state->document() == before);
    QVERIFY(state->isChanged());
}

void FileCommandsTest::openDialogShowsCurrentNameElseLastShown() {
    const std::string first = path("a.map");
    const std::string second = path("b.map");
    QVERIFY(!writeMapFile(first, sampleMap(1)));
    QVERIFY(!writeMapFile(second, sampleMap(2)));
    setUpMap(*state, [&](MapDocument& d) { d.fileName = first; });

    // The dialog should offer the current file a.map and is answered with b.map.
    script->openDialog(second, first);
    QVERIFY(commands->openMap());
    // The map that was just opened is unchanged, so New asks nothing.
    QVERIFY(commands->newMap());
    // No current file: the open dialog shows the name it showed last; Save As
    // offers no other map's name, only its folder.
    script->openDialog(std::nullopt, second);
    QVERIFY(!commands->openMap());
    // The expected Save As offer is only the folder, taken up to and including the last slash; for
    // example, .../b.map becomes .../ .
    script->saveDialog(std::nullopt, second.substr(0, second.rfind('/') + 1));
    QVERIFY(!commands->saveAs());
}

void FileCommandsTest::openReadsMapAndKeepsView() {
    const std::string fileName = path("b.map");
    QVERIFY(!writeMapFile(fileName, sampleMap(2)));
    state->view.originX = 5;
    state->view.originY = 7;
    // A scrolled view and a selection are set first; opening replaces only the document and must
    // leave both as they were.
    state->selection = selectionForNode("WallA");
    const EditorState before = *state;

    script->openDialog(fileName, "");
    QVERIFY(commands->openMap());

    QVERIFY(state->document().sameContent(sampleMap(2)));
    QCOMPARE(state->document().fileName, fileName);
    QVERIFY(!state->isChanged());
    QVERIFY(state->view == before.view);
    QVERIFY(state->selection == before.selection);
}

void FileCommandsTest::openVersion1KeepsIdAndOrigin() {
    // A version-1 image: the version-2 image without its campaign and mission.
    const MapDocument stored = sampleMap(5);
    // encodeMap gives the version-2 image. Byte 0 is the low byte of the version word, and bytes 2
    // to 5 hold the campaign and mission that version 1 lacks.
    std::vector<std::uint8_t> image = encodeMap(stored);
    image.erase(image.begin() + 2, image.begin() + 6);
    image[0] = 1;
    // The test stops here unless removing those four bytes gives exactly the version-1 size.
    QCOMPARE(image.size(), kVersion1FileSize);
    const std::string fileName = path("old.map");
    QFile file(QString::fromStdString(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    file.close();

    // The current map's id is 4 and 6; a version-1 file carries no id, so the open must keep these
    // numbers.
    setUpMap(*state, [&](MapDocument& d) {
        d.campaign = 4;
        d.mission = 6;
    });
    state->view.originX = 10;
    state->view.originY = 3;
    script->openDialog(fileName);
    QVERIFY(commands->openMap());

    QCOMPARE(state->document().campaign, std::int16_t{4});
    QCOMPARE(state->document().mission, std::int16_t{6});
    // Bounds and cells still come from the file, while the view origin set above stays.
    QVERIFY(state->document().bounds == stored.bounds);
    QVERIFY(state->document().cells == stored.cells);
    QCOMPARE(state->view.originX, std::int16_t{10});
    QCOMPARE(state->view.originY, std::int16_t{3});
}

void FileCommandsTest::unlikelyVersionWordIsAskedAbout_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("openDialog"); // File, Open; else a name given (recent, drop, ...)
    QTest::addColumn<std::optional<bool>>("answer"); // nothing: no question
    QTest::addColumn<QString>("question");

    // Encodes sampleMap(3) and overwrites its version word, low byte first; -1 becomes 0xff 0xff
    // and 3 becomes 0x03 0x00.
    const auto map = [](std::int16_t version) {
        MapDocument stored = sampleMap(3);
        std::vector<std::uint8_t> image = encodeMap(stored);
        image[0] = static_cast<std::uint8_t>(version & 0xff);
        image[1] = static_cast<std::uint8_t>((version >> 8) & 0xff);
        return QByteArray(reinterpret_cast<const char*>(image.data()),
                          static_cast<qsizetype>(image.size()));
    };
    QByteArray text;
    // Repeats a line until the text holds at least 64 KiB, enough to pass the size check below, so
    // the version question is what decides.
    while (text.size() < 64 * 1024)
        text += "here is a line of a text file that is no map at all\n";
    const std::optional<bool> none;
    // % stands for the test folder and is replaced in the test; %1 takes the version word.
    const QString asked = QStringLiteral("%/odd.map does not look like a Rararizu map (version "
                                         "word %1). Open it anyway?");
    // Versions 1 and 2 open without a question, whether through the dialog or by name.
    QTest::newRow("version 1") << map(1) << true << none << QString();
    QTest::newRow("version 2") << map(2) << false << none << QString();
    QTest::newRow("version 0, No") << map(0) << true << std::optional<bool>(false) << asked.arg(0);
    QTest::newRow("version 0, Yes") << map(0) << false << std::optional<bool>(true) << asked.arg(0);
    QTest::newRow("version 3, No") << map(3) << false << std::optional<bool>(false) << asked.arg(3);
    QTest::newRow("version 3, Yes") << map(3) << true << std::optional<bool>(true) << asked.arg(3);
    QTest::newRow("version -1, Yes")
        << map(-1) << true << std::optional<bool>(true) << asked.arg(-1);
    // For the text file, the question quotes the version word read from its first two bytes,
    // exactly as for an encoded map.
    QTest::newRow("text, No") << text << true << std::optional<bool>(false) << asked.arg(25960);
    QTest::newRow("text, No, given by name")
        << text << false << std::optional<bool>(false) << asked.arg(25960);
    QTest::newRow("text, Yes") << text << false << std::optional<bool>(true) << asked.arg(25960);
    // Too short to be read as a map: the read's own message says why.
    QTest::newRow("short text") << QByteArray("hello") << true << none << QString();
}

void FileCommandsTest::unlikelyVersionWordIsAskedAbout() {
    QFETCH(QByteArray, content);
    QFETCH(bool, openDialog);
    QFETCH(std::optional<bool>, answer);
    QFETCH(QString, question);
    const std::string odd = path("odd.map");
    QFile file(QString::fromStdString(odd));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    // An edited map is current, so a save prompt answered No comes before every open.
    makeDirtyTitled(path("a.map"));
    const MapDocument before = state->document();
    std::vector<std::string> used;
    commands->setFileUsed([&used](const std::string& name) { used.push_back(name); });

    script->savePrompt(false);
    if (openDialog)
        script->openDialog(odd);
    if (answer)
        script->openNotAMap(*answer, question.replace("%", dir->path()).toStdString());
    // A file shorter than a version-1 image fails to read and shows an error instead of the
    // question; "hello" is five bytes.
    const bool readable = content.size() >= static_cast<qsizetype>(kVersion1FileSize);
    if (!readable)
        script->error(odd);
    const bool opened = openDialog ? commands->openMap() : commands->openFile(odd);

    // With no question the file opens whenever it is readable; otherwise the answer decides.
    const bool expectOpened = readable && answer.value_or(true);
    QCOMPARE(opened, expectOpened);
    if (expectOpened) {
        QCOMPARE(state->document().fileName, odd);
        QVERIFY(!state->isChanged());
        QCOMPARE(used, std::vector<std::string>{odd});
    } else {
        QVERIFY(state->document() == before); // the edited map stays, still changed
        QVERIFY(used.empty());
    }
    // Neither answer writes to the odd file, so its size stays as written.
    QCOMPARE(QFile(QString::fromStdString(odd)).size(), content.size());
}

void FileCommandsTest::failedReadKeepsDocument_data() {
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QByteArray>("content");

    // Each short image carries the right version word but is one byte shorter than that version's
    // full size.
    QByteArray shortVersion2(static_cast<qsizetype>(kVersion2FileSize) - 1, '\0');
    shortVersion2[0] = 2;
    QByteArray shortVersion1(static_cast<qsizetype>(kVersion1FileSize) - 1, '\0');
    shortVersion1[0] = 1;
    QTest::newRow("missing file") << FileKind::Missing << QByteArray();
    QTest::newRow("folder") << FileKind::Folder << QByteArray();
    QTest::newRow("empty file") << FileKind::File << QByteArray();
    QTest::newRow("version 2 one byte short") << FileKind::File << shortVersion2;
    QTest::newRow("version 1 one byte short") << FileKind::File << shortVersion1;
}

void FileCommandsTest::failedReadKeepsDocument() {
    QFETCH(FileKind, kind);
    QFETCH(QByteArray, content);
    const std::string bad = path("bad.map");
    // Missing creates nothing; Folder puts a directory where the file should be.
    if (kind == FileKind::Folder) {
        QVERIFY(QDir(dir->path()).mkdir("bad.map"));
    } else if (kind == FileKind::File) {
        QFile file(QString::fromStdString(bad));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    makeDirtyTitled(path("a.map"));
    state->view.originX = 10;
    const EditorState before = *state;

    script->savePrompt(false);
    script->openDialog(bad, path("a.map"));
    // Every kind fails the same way: an error naming bad.map, and openMap returns false.
    script->error(bad);
    QVERIFY(!commands->openMap());

    QVERIFY(state->document() == before.document());
    QVERIFY(state->view == before.view);
}

void FileCommandsTest::saveUntitledBehavesLikeSaveAs() {
    setUpMap(
        *state, [&](MapDocument& d) { d = sampleMap(2); }, HistoryStart::Unsaved);
    const std::string fileName = path("new.map");

    // Save on an untitled map opens the save dialog as Save As would, with no name to offer.
    script->saveDialog(fileName, "");
    QVERIFY(commands->save());

    // A fresh save writes exactly one version-2 image.
    QCOMPARE(fileBytes(fileName).size(), static_cast<qsizetype>(kVersion2FileSize));
    QVERIFY(readBack(fileName).sameContent(sampleMap(2)));
    QCOMPARE(state->document().fileName, fileName);
    QVERIFY(!state->isChanged());
}

void FileCommandsTest::newFileFollowsCreationMask() {
    // The check below expects 0644, which is 0666 with the bits of mask 022 removed.
    const mode_t oldMask = ::umask(022);
    setUpMap(*state, [&](MapDocument& d) {
        // Nonzero campaign and mission keep the Map ID question from being asked.
        d.campaign = 1;
        d.mission = 1;
    });
    script->saveDialog(path("new.map"), "");
    const bool written = commands->saveAs();
    ::umask(oldMask);

    QVERIFY(written);
    struct stat info {};
    QCOMPARE(::stat(path("new.map").c_str(), &info), 0);
    // Only the permission bits are compared.
    QCOMPARE(info.st_mode & 0777, mode_t{0644});
}

// After New the dialog offers an empty name in the folder last used, after
// Open the file's own name.
void FileCommandsTest::saveAsOffersTheMapsOwnNameOrNone() {
    setUpMap(*state, [&](MapDocument& d) {
        d.campaign = 1;
        d.mission = 1;
    });
    script->saveDialog(path("first.map"), "");
    // The saved map is now clean, so the New that follows asks nothing, and Save As then offers
    // only the folder of first.map and is cancelled.
    QVERIFY(commands->saveAs());
    QVERIFY(commands->newMap());
    script->saveDialog(std::nullopt, path("first.map").substr(0, path("first.map").rfind('/') + 1));
    QVERIFY(!commands->saveAs());
    script->openDialog(path("first.map"));
    QVERIFY(commands->openMap());
    // After Open, the dialog offers the opened file's full name.
    script->saveDialog(std::nullopt, path("first.map"));
    QVERIFY(!commands->saveAs());
}

void FileCommandsTest::saveAsWithoutNameWritesNothing_data() {
    QTest::addColumn<std::optional<std::string>>("answer");
    // A cancelled dialog and an empty name are both treated as no name.
    QTest::newRow("cancelled") << std::optional<std::string>();
    QTest::newRow("empty name") << std::optional<std::string>("");
}

void FileCommandsTest::saveAsWithoutNameWritesNothing() {
    QFETCH(std::optional<std::string>, answer);
    const std::string current = path("a.map");
    makeDirtyTitled(current);
    const QByteArray oldBytes = fileBytes(current);

    script->saveDialog(answer, current);
    QVERIFY(!commands->saveAs());

    QCOMPARE(fileBytes(current), oldBytes);
    QCOMPARE(state->document().fileName, current);
    QVERIFY(state->isChanged());
    // The folder still holds only a.map, hidden files included, so no new or temporary file was
    // left behind.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"a.map"});
}

void FileCommandsTest::failedWriteKeepsFlagNameAndOldFile_data() {
    QTest::addColumn<WriteFailure>("failure");
    QTest::newRow("save as into a missing folder") << WriteFailure::MissingFolder;
    QTest::newRow("save as onto a folder") << WriteFailure::TargetIsFolder;
    QTest::newRow("save onto a read-only file") << WriteFailure::ReadOnlyFile;
}

void FileCommandsTest::failedWriteKeepsFlagNameAndOldFile() {
    QFETCH(WriteFailure, failure);
    // The map lives in a subfolder so its listing can be checked apart from the failing targets.
    const QString folder = dir->filePath("maps");
    QVERIFY(QDir().mkdir(folder));
    const std::string current = (folder + "/a.map").toStdString();
    makeDirtyTitled(current);
    const MapDocument before = state->document();
    const QByteArray oldBytes = fileBytes(current);

    // The read-only case keeps target equal to current and uses Save; the other cases pick another
    // target and use Save As.
    std::string target = current;
    switch (failure) {
    case WriteFailure::MissingFolder:
        target = path("missing/x.map");
        break;
    case WriteFailure::TargetIsFolder:
        target = path("x.map");
        QVERIFY(QDir().mkdir(QString::fromStdString(target)));
        break;
    case WriteFailure::ReadOnlyFile:
        // Leaving only the owner's read permission makes the write to the current file fail.
        QVERIFY(QFile::setPermissions(QString::fromStdString(current), QFile::ReadOwner));
        break;
    }
    if (target != current)
        script->saveDialog(target, current);
    // Every case expects one error naming the target.
    script->error(target);
    const bool written = target != current ? commands->saveAs() : commands->save();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!written);
    // Name, content and changed flag are all as before, and the old file keeps its bytes.
    QVERIFY(state->document() == before);
    QCOMPARE(fileBytes(current), oldBytes);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"a.map"});
    if (failure == WriteFailure::MissingFolder)
        QVERIFY(!QFileInfo::exists(dir->filePath("missing")));
    if (failure == WriteFailure::TargetIsFolder)
        QVERIFY(QDir(QString::fromStdString(target)).isEmpty());
}

void FileCommandsTest::mapIdAskedWhileANumberIsZero_data() {
    QTest::addColumn<int>("campaign");
    QTest::addColumn<int>("mission");
    QTest::addColumn<bool>("asks");
    // Only a 0 triggers the question; negative numbers count as set.
    QTest::newRow("both set") << 3 << 4 << false;
    QTest::newRow("campaign 0") << 0 << 4 << true;
    QTest::newRow("mission 0") << 3 << 0 << true;
    QTest::newRow("both 0") << 0 << 0 << true;
    QTest::newRow("negative") << -1 << -1 << false;
}

void FileCommandsTest::mapIdAskedWhileANumberIsZero() {
    QFETCH(int, campaign);
    QFETCH(int, mission);
    QFETCH(bool, asks);
    const std::string fileName = path("id.map");
    setUpMap(
        *state,
        [&](MapDocument& d) {
            d.campaign = static_cast<std::int16_t>(campaign);
            d.mission = static_cast<std::int16_t>(mission);
            d.fileName = fileName;
        },
        HistoryStart::Unsaved);
    // The question is answered with a mission of 5 and the campaign as it was.
    if (asks)
        script->mapId(MapIdNumbers{static_cast<std::int16_t>(campaign), 5});
    QVERIFY(commands->save());
    QCOMPARE(readBack(fileName).campaign, static_cast<std::int16_t>(campaign));
    // With the question, the saved mission is the answered 5; without it, the map's own number is
    // saved.
    QCOMPARE(readBack(fileName).mission,
             asks ? std::int16_t{5} : static_cast<std::int16_t>(mission));
}

void FileCommandsTest::mapIdAskedOnEverySaveWhileZero() {
    const std::string fileName = path("a.map");
    setUpMap(
        *state,
        [&](MapDocument& d) {
            d = sampleMap(3);
            d.mission = 0;
            d.fileName = fileName;
        },
        HistoryStart::Unsaved);

    // Cancelling the question still saves, with mission 0, and clears the changed flag.
    script->mapId(std::nullopt);
    QVERIFY(commands->save());
    QCOMPARE(readBack(fileName).campaign, std::int16_t{3});
    QCOMPARE(readBack(fileName).mission, std::int16_t{0});
    QVERIFY(!state->isChanged());

    // The map is unchanged now, yet Save still writes and asks again because the mission is 0.
    script->mapId(MapIdNumbers{3, 5});
    QVERIFY(commands->save());
    QCOMPARE(readBack(fileName).mission, std::int16_t{5});

    // Both numbers set: no question any more.
    QVERIFY(commands->save());
}

void FileCommandsTest::closingWithYesAsksMapIdToo() {
    // Only a cell is edited on the cleared map, and the test expects the Map ID question during
    // the save that closing triggers.
    setUpMap(
        *state, [&](MapDocument& d) { d.cells.at(1, 1, kFloorLayer) = 2; }, HistoryStart::Unsaved);
    const std::string fileName = path("x.map");

    script->savePrompt(true);
    script->saveDialog(fileName, "");
    script->mapId(MapIdNumbers{8, 9});
    QVERIFY(commands->close());

    const MapDocument saved = readBack(fileName);
    QCOMPARE(saved.campaign, std::int16_t{8});
    QCOMPARE(saved.mission, std::int16_t{9});
    // The edited cell reaches the file along with the numbers entered on the way.
    QCOMPARE(saved.cells.at(1, 1, kFloorLayer), std::int16_t{2});
}

void FileCommandsTest::mapIdEnteredBeforeFailedWriteStaysUnsaved() {
    // A folder in the file's place: the write fails.
    const std::string fileName = path("a.map");
    QVERIFY(QDir().mkdir(QString::fromStdString(fileName)));
    setUpMap(*state, [&](MapDocument& d) { d.fileName = fileName; });

    // The numbers are answered before the write is attempted.
    script->mapId(MapIdNumbers{1, 2});
    script->error(fileName);
    QVERIFY(!commands->save());
    // They stay in the document although nothing was written, and the map is left changed.
    QCOMPARE(state->document().campaign, std::int16_t{1});
    QCOMPARE(state->document().mission, std::int16_t{2});
    QVERIFY(state->isChanged());

    // Because the map is still changed, closing asks the save prompt, which is answered No.
    script->savePrompt(false);
    QVERIFY(commands->close());
}

void FileCommandsTest::changedOnDiskAskedOnce_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void FileCommandsTest::changedOnDiskAskedOnce() {
    QFETCH(bool, replace);
    const std::string fileName = path("a.map");
    QVERIFY(!writeMapFile(fileName, sampleMap(2)));
    // Opening records the file as it is on disk, so a later change by another program can be
    // noticed.
    script->openDialog(fileName);
    QVERIFY(commands->openMap());
    setUpMap(
        *state, [&](MapDocument& d) { d.cells.at(5, 5, kFloorLayer) = 4; }, HistoryStart::Unsaved);

    // Another program writes the file: the next save asks first.
    QVERIFY(!writeMapFile(fileName, sampleMap(7)));
    const QByteArray theirs = fileBytes(fileName);
    // The question names the file; Yes saves over it, and No abandons the save.
    script->replaceChangedFile(replace, fileName);
    QCOMPARE(commands->save(), replace);
    QCOMPARE(state->isChanged(), !replace);
    if (!replace) {
        // After No, the other program's bytes stay; a second save asks again and is answered Yes.
        QCOMPARE(fileBytes(fileName), theirs);
        script->replaceChangedFile(true, fileName);
        QVERIFY(commands->save());
    }
    // Either way, the edit at (5,5) ends up on disk.
    QCOMPARE(readBack(fileName).cells.at(5, 5, kFloorLayer), std::int16_t{4});

    // Saved over once: the next save asks nothing.
    markUnsaved(*state);
    // markUnsaved makes the map changed again; no question is queued, so asking here would fail in
    // cleanup.
    QVERIFY(commands->save());
}

// Where the restored map comes from: a backup kept by the commands, or a map handed to restoreMap
// together with a file stamp.
enum class RestoredFrom { Backup, Recovery };
Q_DECLARE_METATYPE(RestoredFrom)

void FileCommandsTest::restoredMapWhoseFileIsGone_data() {
    QTest::addColumn<RestoredFrom>("from");
    QTest::addColumn<bool>("folderGone"); // else only the file
    QTest::newRow("backup, file deleted") << RestoredFrom::Backup << false;
    QTest::newRow("backup, folder deleted") << RestoredFrom::Backup << true;
    QTest::newRow("recovery file, file deleted") << RestoredFrom::Recovery << false;
    QTest::newRow("recovery file, folder deleted") << RestoredFrom::Recovery << true;
}

// A restored map whose file was deleted since: there is nothing on disk to ask
// about, so the save writes the file again, or, when its folder is gone too,
// asks for another name.
void FileCommandsTest::restoredMapWhoseFileIsGone() {
    QFETCH(RestoredFrom, from);
    QFETCH(bool, folderGone);
    const QString folder = dir->filePath("maps");
    QVERIFY(QDir().mkdir(folder));
    const std::string fileName = (folder + "/a.map").toStdString();
    QVERIFY(!writeMapFile(fileName, sampleMap(1)));
    // Opening by name makes the file in maps the current file.
    QVERIFY(commands->openFile(fileName));

    MapDocument restored = sampleMap(3);
    restored.fileName = fileName;
    std::optional<Backup> backup;
    if (from == RestoredFrom::Backup) {
        // With backups kept, saving the edited map stores the file's previous content as a backup,
        // so the map expected after restoring is sampleMap(1).
        commands->keepBackupsIn(path("backups"));
        setUpMap(
            *state, [](MapDocument& d) { d.cells.at(2, 2, kFloorLayer) = 5; },
            HistoryStart::Unsaved);
        QVERIFY(commands->save());
        backup = commands->backups()->versions(fileName).front();
        restored = sampleMap(1);
        restored.fileName = fileName;
    }
    // The stamp is taken while the file still exists and is passed to restoreMap with the
    // recovered map.
    const std::optional<FileStamp> stamp = fileStamp(fileName);
    QVERIFY(stamp);
    if (folderGone)
        QVERIFY(QDir(folder).removeRecursively());
    else
        QVERIFY(QFile::remove(QString::fromStdString(fileName)));

    if (from == RestoredFrom::Backup) {
        // Clears the map so the restored content can only come from the backup.
        ClearMap(*state);
        QVERIFY(commands->restoreBackup(*backup));
    } else {
        commands->restoreMap(restored, stamp);
    }
    // A restored map counts as changed.
    QVERIFY(state->isChanged());
    const std::string written = folderGone ? path("elsewhere.map") : fileName;
    // With the folder gone, the save asks for another name and offers the old one; with only the
    // file gone, it writes that file again without asking.
    if (folderGone)
        script->saveDialog(written, fileName);
    QVERIFY(commands->save());
    QVERIFY(!state->isChanged());
    QCOMPARE(state->document().fileName, written);
    QVERIFY(readBack(written).sameContent(restored));
}

void FileCommandsTest::longTailIsToldAndTheEndStopsIt_data() {
    QTest::addColumn<bool>("endAsked"); // the program is asked to end during the copy
    QTest::newRow("told to the end") << false;
    QTest::newRow("program asked to end meanwhile") << true;
}

// A save over a file with a long tail tells how the copy goes, between pieces;
// the end of the program stops it, leaving the file as it was.
void FileCommandsTest::longTailIsToldAndTheEndStopsIt() {
    QFETCH(bool, endAsked);
    const std::string fileName = path("a.map");
    makeDirtyTitled(fileName);
    QByteArray old = fileBytes(fileName);
    // 20 << 20 is 20 MiB (20,971,520 bytes) of 'x' appended after the map image.
    old.append(QByteArray(20 << 20, 'x'));
    QFile file(QString::fromStdString(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    file.close();
    if (endAsked)
        script->whileSaving([this] { commands->callOff(); });

    // A call-off makes save return false and leaves the map changed.
    QCOMPARE(commands->save(), !endAsked);
    QCOMPARE(state->isChanged(), endAsked);
    if (endAsked) {
        // One progress report came before the stop, and the file keeps its old bytes, tail
        // included.
        QCOMPARE(script->progress().size(), std::size_t{1});
        QCOMPARE(fileBytes(fileName), old);
        return;
    }
    // Without a stop, several reports come, and the last pairs the full tail length with itself.
    QVERIFY(script->progress().size() >= 2);
    QCOMPARE(script->progress().back(),
             (std::pair<std::uint64_t, std::uint64_t>(20 << 20, 20 << 20)));
    // The tail is kept: the file is as long as before, and its map part reads back as the current
    // document.
    QCOMPARE(fileBytes(fileName).size(), old.size());
    QVERIFY(readBack(fileName).sameContent(state->document()));
}

void FileCommandsTest::mapIdChangeMarksMapChanged_data() {
    QTest::addColumn<std::optional<MapIdNumbers>>("answer");
    QTest::addColumn<bool>("changes");
    // The same numbers change nothing; any new number, even a negative one such as -7, marks the
    // map changed; Cancel keeps it as it was.
    QTest::newRow("ok, same numbers") << std::optional(MapIdNumbers{4, 6}) << false;
    QTest::newRow("ok, new campaign") << std::optional(MapIdNumbers{5, 6}) << true;
    QTest::newRow("ok, new mission") << std::optional(MapIdNumbers{4, -7}) << true;
    QTest::newRow("cancel") << std::optional<MapIdNumbers>() << false;
}

void FileCommandsTest::mapIdChangeMarksMapChanged() {
    QFETCH(std::optional<MapIdNumbers>, answer);
    QFETCH(bool, changes);
    setUpMap(*state, [&](MapDocument& d) {
        d.campaign = 4;
        d.mission = 6;
    });

    script->mapId(answer);
    // editMapId returns whether a number changed, and the changed flag follows it.
    QCOMPARE(commands->editMapId(), changes);
    QCOMPARE(state->isChanged(), changes);

    // Leaving afterwards offers to save exactly when a number changed.
    if (changes)
        script->savePrompt(false);
    QVERIFY(commands->close());
}

// Runs every slot under a QCoreApplication without a GUI; the moc include supplies the meta-object
// code for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(FileCommandsTest)
#include "test_file_commands.moc"

// The system asks the program to end while a question of a save is open: once
// the question closes, nothing is written and the map stays changed.
enum class OpenQuestion { MapIdOfSave, SavePromptOnClose, SaveDialog, ChangedOnDisk };
Q_DECLARE_METATYPE(OpenQuestion)

void FileCommandsTest::endCallsOffASaveWaitingInAQuestion_data() {
    QTest::addColumn<OpenQuestion>("question");
    QTest::newRow("Map ID during a save") << OpenQuestion::MapIdOfSave;
    QTest::newRow("save prompt on closing") << OpenQuestion::SavePromptOnClose;
    QTest::newRow("save dialog") << OpenQuestion::SaveDialog;
    QTest::newRow("changed-on-disk question") << OpenQuestion::ChangedOnDisk;
}

void FileCommandsTest::endCallsOffASaveWaitingInAQuestion() {
    QFETCH(OpenQuestion, question);
    const std::string fileName = path("a.map");
    makeDirtyTitled(fileName);
    commands->rememberFile();
    const QByteArray before = fileBytes(fileName);
    // whileAsking runs while a question is open; there it calls the save off, as the system's
    // request to end would.
    script->whileAsking([this] { commands->callOff(); });
    bool done = true;
    switch (question) {
    case OpenQuestion::MapIdOfSave:
        // Campaign 0 makes the save ask the Map ID question.
        setUpMap(
            *state, [&](MapDocument& d) { d.campaign = 0; }, HistoryStart::Unsaved);
        script->mapId(MapIdNumbers{7, 8});
        done = commands->save();
        break;
    case OpenQuestion::SavePromptOnClose:
        script->savePrompt(true);
        done = commands->close();
        break;
    case OpenQuestion::SaveDialog:
        // The save dialog would pick the same file.
        script->saveDialog(fileName);
        done = commands->saveAs();
        break;
    case OpenQuestion::ChangedOnDisk: {
        // Another program wrote the file: same bytes, another time.
        const struct timespec other[2] = {{0, UTIME_NOW}, {12345, 0}};
        QVERIFY(::utimensat(AT_FDCWD, fileName.c_str(), other, 0) == 0);
    }
        // The question is answered Yes, but the call-off made while it was open wins.
        script->replaceChangedFile(true, fileName);
        done = commands->save();
        break;
    }
    QVERIFY(!done);
    // The file keeps its bytes and the map stays changed, whichever question was open.
    QCOMPARE(fileBytes(fileName), before);
    QVERIFY(state->isChanged());
    // Nothing more is asked, read or written.
    QVERIFY(!commands->save());
    QVERIFY(!commands->openFile(fileName));
}
