// File, Export As Image...: the names it proposes, and the write, driven with a
// scripted dialog and encoder. The map is only read.

#include "core/document/map_file.h"
#include "core/session/image_export.h"
#include "editor_fixture.h"
#include "platform/file_io.h"
#include "scripted_questions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <unistd.h>

using namespace zeziviv;

// Checks File, Export As Image: the picture name proposed from the map's file name, the suffix
// added to a typed name, and ImageExport::run. Each run gets four callbacks and an object: a
// FakeDialog that records each proposal and gives a scripted answer, a FakeEncoder that returns
// "picture N" for scale N, an output check (empty, or one from FileCommands), and
// ScriptedQuestions, which collects what the user is told. Cases check the bytes on disk, that the
// document compares equal after the run, whether the encoder ran, and the exact message text.
// Every file lives under the temporary folder that init makes afresh, and is named through path().
// The metatype declaration lets std::optional<ImageExportChoice> serve as a QTest data column.
Q_DECLARE_METATYPE(std::optional<ImageExportChoice>)

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so tests that must
// tell the two apart also check whether the file exists.
QByteArray fileBytes(const std::string& fileName) {
    QFile file(QString::fromStdString(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the bytes up to the terminating null and leaves the null out; text with an embedded null
// would be cut short there.
std::vector<std::uint8_t> bytesOf(const char* text) {
    return {text, text + std::strlen(text)};
}

// An encoder that makes "picture N" for scale N and counts its calls.
struct FakeEncoder {
    // Incremented on every call, failing or not, so a count of zero proves the picture was never
    // made.
    int calls = 0;
    // When set, every call returns this text in place of picture bytes.
    std::optional<std::string> failure;
    // The lambda captures this, so the FakeEncoder must outlive every call of the returned
    // encoder; each test keeps it on the stack for the whole run.
    ImageExport::Encoder encoder() {
        return [this](int scale) -> std::variant<std::vector<std::uint8_t>, std::string> {
            ++calls;
            if (failure)
                return *failure;
            return bytesOf(("picture " + std::to_string(scale)).c_str());
        };
    }
};

// A dialog that checks what it is shown and answers from the script.
struct FakeDialog {
    // Every proposal the dialog was given, in call order.
    std::vector<ImageExportChoice> shown;
    // Empty means Cancel. It is returned unchanged on every call, whatever was proposed.
    std::optional<ImageExportChoice> answer;
    ImageExport::Question question() {
        return [this](const ImageExportChoice& proposed) {
            shown.push_back(proposed);
            return answer;
        };
    }
};

} // namespace

class ImageExportTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so each test starts with a new empty folder; replacing the
    // pointer deletes the previous folder.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // An empty map name gives "map.png". A ".map" suffix, matched in any case, becomes ".png". Any
    // other suffix is kept and ".png" is added after it, and ".map" alone becomes ".png".
    void pictureNameFollowsTheMapsName_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("picture");
        QTest::newRow("untitled") << ""
                                  << "map.png";
        QTest::newRow("map suffix") << "/maps/m7.map"
                                    << "/maps/m7.png";
        QTest::newRow("upper-case suffix") << "/maps/M7.MAP"
                                           << "/maps/M7.png";
        QTest::newRow("no suffix") << "/maps/MISSION7"
                                   << "/maps/MISSION7.png";
        QTest::newRow("other suffix") << "/maps/m7.bak"
                                      << "/maps/m7.bak.png";
        QTest::newRow("suffix alone") << ".map"
                                      << ".png";
    }
    void pictureNameFollowsTheMapsName() {
        QFETCH(QString, map);
        QFETCH(QString, picture);
        QCOMPARE(QString::fromStdString(imageNameForMap(map.toStdString())), picture);
    }

    // ".png" is added only when there is no suffix or the name ends in a dot. A leading dot makes
    // a hidden name rather than a suffix, and a dot in a folder name does not count.
    void typedNameGetsPngWithoutSuffix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare name") << "/tmp/room"
                                   << "/tmp/room.png";
        QTest::newRow("png") << "/tmp/room.png"
                             << "/tmp/room.png";
        QTest::newRow("other suffix kept") << "/tmp/room.jpeg"
                                           << "/tmp/room.jpeg";
        QTest::newRow("trailing dot") << "/tmp/room."
                                      << "/tmp/room.png";
        QTest::newRow("hidden name") << "/tmp/.room"
                                     << "/tmp/.room.png";
        QTest::newRow("dot in folder only") << "/tmp/a.b/room"
                                            << "/tmp/a.b/room.png";
    }
    void typedNameGetsPngWithoutSuffix() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QCOMPARE(QString::fromStdString(withImageSuffix(typed.toStdString())), written);
    }

    // The picture is written whole at the scale chosen; nothing in the map moves.
    void exportWritesThePictureAndLeavesTheMapAlone_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }
    // The document is copied before the run so the final equality check proves that run only reads
    // it. The first proposal is room.png at scale 1, taken from the map name and the default
    // scale. The answer's scale must reach the encoder, so for scale 2 the file holds "picture 2".
    void exportWritesThePictureAndLeavesTheMapAlone() {
        QFETCH(int, scale);
        MapDocument document;
        document.fileName = path("room.map");
        // A cell away from its default gives the equality check something it could catch.
        document.cells.at(4, 2, kFloorLayer) = 3;
        const MapDocument before = document;

        ImageExport exporter{systemFiles()};
        FakeDialog dialog;
        FakeEncoder encoder;
        ScriptedQuestions questions;
        dialog.answer = ImageExportChoice{path("room.png"), scale};
        QVERIFY(exporter.run(document, dialog.question(), encoder.encoder(), {}, questions));

        QCOMPARE(dialog.shown.size(), std::size_t(1));
        QCOMPARE(dialog.shown.front(), (ImageExportChoice{path("room.png"), 1}));
        QCOMPARE(fileBytes(path("room.png")), QByteArray("picture ") + QByteArray::number(scale));
        QVERIFY(document == before);
        QVERIFY(questions.problems().empty());
        QVERIFY(questions.messages().empty());
    }

    // Cancel, or OK without a name, writes nothing and makes no picture.
    void cancelledExportWritesNothing_data() {
        QTest::addColumn<std::optional<ImageExportChoice>>("answer");
        QTest::newRow("cancel") << std::optional<ImageExportChoice>();
        QTest::newRow("empty name") << std::optional<ImageExportChoice>(ImageExportChoice{"", 2});
    }
    // A cancel and an empty name both make run return false, leave the encoder uncalled and leave
    // the folder empty.
    void cancelledExportWritesNothing() {
        QFETCH(std::optional<ImageExportChoice>, answer);
        ImageExport exporter{systemFiles()};
        FakeDialog dialog;
        FakeEncoder encoder;
        ScriptedQuestions questions;
        dialog.answer = answer;
        QVERIFY(!exporter.run(MapDocument{}, dialog.question(), encoder.encoder(), {}, questions));
        QCOMPARE(encoder.calls, 0);
        QVERIFY(QDir(dir_->path()).isEmpty());
        QVERIFY(questions.problems().empty());
    }

    // The next export of the same map proposes the last choice; another map its
    // own name, at the last scale.
    void lastChoiceIsProposedAgainForTheSameMap() {
        ImageExport exporter{systemFiles()};
        FakeDialog dialog;
        FakeEncoder encoder;
        ScriptedQuestions questions;
        MapDocument document;
        document.fileName = path("a.map");
        // "pictures" has no suffix, so pictures.png is written, and the remembered choice holds
        // the name with the suffix added.
        dialog.answer = ImageExportChoice{path("pictures"), 2};
        QVERIFY(exporter.run(document, dialog.question(), encoder.encoder(), {}, questions));
        QVERIFY(QFile::exists(QString::fromStdString(path("pictures.png"))));

        QCOMPARE(exporter.proposal(document), (ImageExportChoice{path("pictures.png"), 2}));
        document.fileName = path("b.map");
        // Another map gets a name derived from its own file, while the remembered scale 2 is kept.
        QCOMPARE(exporter.proposal(document), (ImageExportChoice{path("b.png"), 2}));
        // A cancelled dialog forgets nothing.
        dialog.answer.reset();
        document.fileName = path("a.map");
        // A cancelled run returns false and leaves the remembered choice for a.map as it was.
        QVERIFY(!exporter.run(document, dialog.question(), encoder.encoder(), {}, questions));
        QCOMPARE(exporter.proposal(document), (ImageExportChoice{path("pictures.png"), 2}));
    }

    // A failed write is told as a failed save is, and leaves any old file as it was.
    void failedWriteIsToldAndKeepsTheOldFile_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "missing/x.png"
                                        << "Cannot save the picture \"%/missing/x.png\": ";
        QTest::newRow("onto a folder") << "folder"
                                       << "Cannot save the picture \"%/folder.png\": ";
        QTest::newRow("read-only file") << "old.png"
                                        << "%/old.png is read-only.";
    }
    // Before each row, folder.png is made as a directory and old.png as a file only its owner can
    // read. The "folder" target gets ".png" added and so lands on that directory.
    void failedWriteIsToldAndKeepsTheOldFile() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        const QString folder = dir_->path();
        QVERIFY(QDir(folder).mkdir("folder.png"));
        QFile old(dir_->filePath("old.png"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner));

        ImageExport exporter{systemFiles()};
        FakeDialog dialog;
        FakeEncoder encoder;
        ScriptedQuestions questions;
        const std::string fileName = path(target.toStdString());
        dialog.answer = ImageExportChoice{fileName, 1};
        questions.error(withImageSuffix(fileName));
        QVERIFY(!exporter.run(MapDocument{}, dialog.question(), encoder.encoder(), {}, questions));

        QCOMPARE(questions.messages().size(), std::size_t(1));
        const QString told = QString::fromStdString(questions.messages().front());
        // Only the start of the message is fixed, with % replaced by the folder. The text after
        // the colon varies, but the message must end with a period.
        QVERIFY2(told.startsWith(QString(message).replace("%", folder)), qPrintable(told));
        QVERIFY2(told.endsWith('.'), qPrintable(told));
        QVERIFY(questions.problems().empty());
        // Whatever failed, old.png keeps its bytes, no "missing" folder is made and the folder.png
        // directory stays empty.
        QCOMPARE(fileBytes(path("old.png")), QByteArray("old bytes"));
        QVERIFY(!QFileInfo::exists(dir_->filePath("missing")));
        QVERIFY(QDir(dir_->filePath("folder.png")).isEmpty());
    }

    // The open map's file, under any of its names, and the files the editor
    // keeps are refused before the picture is made; any other file is written.
    void heldFilesAreRefused_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refusal"); // empty: written
        QTest::newRow("the map's own name") << "room.map"
                                            << "it is the file of the map open in the editor; ";
        QTest::newRow("a symbolic link to it")
            << "link.png"
            << "it is the file of the map open in the editor, \"%/room.map\"; ";
        QTest::newRow("a hard link to it")
            << "hard.png"
            << "it is the file of the map open in the editor, \"%/room.map\"; ";
        QTest::newRow("another map the editor holds: a backup")
            << "backup"
            << "it is one of the editor's backups; ";
        QTest::newRow("a plain new file") << "new.png"
                                          << "";
    }
    // Two saves of room.map make FileCommands keep a backup of the first version. A symbolic link
    // and a hard link then give the map two more names. For a refused name, run returns false, the
    // encoder is never called, the target keeps its bytes, and one message is told: the name, the
    // reason, then "choose another name.".
    void heldFilesAreRefused() {
        QFETCH(QString, target);
        QFETCH(QString, refusal);
        EditorState state;
        ClearMap(state);
        ScriptedQuestions questions;
        FileCommands files(state, questions, systemFiles());
        files.keepBackupsIn(path("backups"));
        const std::string map = path("room.map");
        setUpMap(
            state,
            [&](MapDocument& d) {
                d.campaign = d.mission = 1;
                d.fileName = map;
            },
            HistoryStart::Unsaved);
        QVERIFY(files.save());
        setUpMap(
            state, [](MapDocument& d) { d.cells.at(1, 1, kFloorLayer) = 2; },
            HistoryStart::Unsaved);
        QVERIFY(files.save()); // keeps a backup of the first
        QVERIFY(QFile::link(QString::fromStdString(map), dir_->filePath("link.png")));
        // A hard link is a second name for the same file, so a check that compares paths alone
        // would not catch it.
        QVERIFY(::link(map.c_str(), path("hard.png").c_str()) == 0);
        const QByteArray mapBytes = fileBytes(map);

        std::string fileName = path(target.toStdString());
        // This row targets the first listed backup of the map, not a name in the folder.
        if (target == "backup")
            fileName = files.backups()->versions(map).front().path;
        const QByteArray before = fileBytes(fileName);
        ImageExport exporter{systemFiles()};
        FakeDialog dialog;
        FakeEncoder encoder;
        dialog.answer = ImageExportChoice{fileName, 1};
        if (!refusal.isEmpty())
            questions.error(fileName);
        QCOMPARE(exporter.run(state.document(), dialog.question(), encoder.encoder(),
                              files.outputCheck(FileCommands::Output::Picture), questions),
                 refusal.isEmpty());
        QVERIFY(questions.problems().empty());
        // In every row, refused or written, the map file keeps its bytes.
        QCOMPARE(fileBytes(map), mapBytes);
        if (refusal.isEmpty()) {
            QCOMPARE(fileBytes(fileName), QByteArray("picture 1"));
            return;
        }
        QCOMPARE(encoder.calls, 0);
        QCOMPARE(fileBytes(fileName), before);
        QCOMPARE(questions.messages(),
                 std::vector<std::string>{"Cannot save the picture \"" + fileName + "\": " +
                                          refusal.replace("%", dir_->path()).toStdString() +
                                          "choose another name."});
    }

    // A picture that cannot be made is told with the file's name; nothing is written.
    void encoderFailureIsToldAndWritesNothing() {
        // The encoder's text is told after the file name, with a period added, and x.png is never
        // created.
        ImageExport exporter{systemFiles()};
        FakeDialog dialog;
        FakeEncoder encoder;
        encoder.failure = "cannot encode the PNG: out of memory";
        ScriptedQuestions questions;
        dialog.answer = ImageExportChoice{path("x.png"), 2};
        questions.error(path("x.png"));
        QVERIFY(!exporter.run(MapDocument{}, dialog.question(), encoder.encoder(), {}, questions));
        QCOMPARE(questions.messages(),
                 std::vector<std::string>{"Cannot save the picture \"" + path("x.png") +
                                          "\": cannot encode the PNG: out of memory."});
        QVERIFY(!QFileInfo::exists(dir_->filePath("x.png")));
    }

private:
    // Every file name in the tests is made here, so all writes land inside the folder that init
    // made.
    std::string path(const std::string& name) const {
        return dir_->filePath(QString::fromStdString(name)).toStdString();
    }

    // Held by pointer so init can replace it before each test.
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(ImageExportTest)
#include "test_image_export.moc"
