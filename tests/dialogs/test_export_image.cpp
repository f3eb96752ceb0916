// File, Export As Image... through the editor window and its real dialog: the
// picture written is byte for byte the one `zeziviv-map render` writes for the
// same map and scale, and the map, its title and its changed state stay.

#include "core/document/map_file.h"
#include "modal_poller.h"
#include "platform/file_io.h"
#include "platform/picture_set.h"
#include "shell/export_image.h"
#include "shell/main_window.h"
#include "shell/tile_grid.h"
#include "shown_editor.h"

#include <QStandardPaths>
#include <QtTest>
#include <QtWidgets>
#include <filesystem>
#include <sys/stat.h>

using namespace zeziviv;

namespace {

QString buildPath(const QString& name) {
    return QDir(qEnvironmentVariable("ZEZIVIV_BUILD_DIR")).filePath(name);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs zeziviv-map from the build folder; its exit status, -1 when it did not run.
int runMapTool(const QStringList& arguments) {
    QProcess process;
    process.start(buildPath("zeziviv-map"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (process.exitCode() != 0)
        qWarning("zeziviv-map: %s", process.readAllStandardError().constData());
    return process.exitCode();
}

// Fills in the export dialog and presses Export once the poller has returned, so
// that a question the press brings up can be answered too.
bool answerExport(QWidget* modal, const QString& fileName, int scale) {
    auto* dialog = qobject_cast<ExportImageDialog*>(modal);
    if (dialog == nullptr)
        return false;
    dialog->findChild<QLineEdit*>("txtImageFile")->setText(fileName);
    dialog->findChild<QRadioButton*>(QStringLiteral("optScale%1").arg(scale))->click();
    QTimer::singleShot(0, dialog->findChild<QPushButton*>("cmdExport"), &QPushButton::click);
    return true;
}

// Exports to `fileName` typed in the dialog, at scale 1, answers a question with
// `answer` (an error message with OK), and once a box was seen, notes the name
// the dialog shows again and cancels it. The boxes seen ("name: text"), then
// that name; nothing when the dialog did not come back.
QStringList exportThenCancel(Zeziviv& window, const QString& fileName,
                             QMessageBox::StandardButton answer) {
    QStringList seen;
    bool filled = false;
    ModalPoller answers([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->objectName() + ": " + box->text();
            box->button(box->objectName() == "ErrorMessage" ? QMessageBox::Ok : answer)->click();
            return false;
        }
        auto* dialog = qobject_cast<ExportImageDialog*>(modal);
        if (dialog == nullptr)
            return false;
        if (!filled) {
            filled = answerExport(modal, fileName, 1);
            return false;
        }
        if (seen.isEmpty())
            return false;
        seen << dialog->findChild<QLineEdit*>("txtImageFile")->text();
        dialog->findChild<QPushButton*>("cmdCancel")->click();
        return true;
    });
    window.findChild<QAction*>("mnuExportImage")->trigger();
    return answers.answered() ? seen : QStringList{};
}

} // namespace

class ExportImageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
        // The sample map, made from its text form as the README makes it.
        map_ = dir_.filePath("sample.map");
        const QString text =
            QDir(qEnvironmentVariable("ZEZIVIV_SOURCE_DIR")).filePath("tools/map/sample-map.txt");
        QCOMPARE(runMapTool({"undump", text, "-o", map_}), 0);
    }

    void init() {
        // The pictures the build draws, which zeziviv-map beside them uses too.
        window_ = zeziviv::testing::shownEditor(qEnvironmentVariable("ZEZIVIV_BUILD_DIR"));
        QVERIFY(window_);
        QVERIFY(window_->openFile(map_));
    }
    void cleanup() { window_.reset(); }

    void exportWritesWhatRenderWrites_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }
    void exportWritesWhatRenderWrites() {
        QFETCH(int, scale);
        // An edit not yet saved (FloorA on the empty corner): the picture shows it,
        // the map stays changed.
        auto* grid = window_->findChild<TileGrid*>("MapTile");
        QTest::mouseClick(grid, Qt::LeftButton, {}, TileGrid::pictureRect(0).center());
        QVERIFY(window_->editorState().isChanged());
        const MapDocument before = window_->editorState().document();
        const QString title = window_->windowTitle();
        const bool modified = window_->isWindowModified();
        QVERIFY(window_->findChild<QAction*>("mnuUndo")->isEnabled());

        const QString picture = dir_.filePath(QStringLiteral("export-%1.png").arg(scale));
        ModalPoller answer([&](QWidget* modal) { return answerExport(modal, picture, scale); });
        window_->findChild<QAction*>("mnuExportImage")->trigger();
        QVERIFY(answer.answered());

        // The same map, as its own file, drawn by zeziviv-map.
        const QString edited = dir_.filePath("edited.map");
        QVERIFY(writeFileKeepingIt(edited.toStdString(), encodeMap(before), OldTail::Drop) ==
                std::nullopt);
        const QString rendered = dir_.filePath(QStringLiteral("render-%1.png").arg(scale));
        QCOMPARE(runMapTool({"render", edited, "-o", rendered, "--scale", QString::number(scale)}),
                 0);
        const QByteArray bytes = fileBytes(picture);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(bytes == fileBytes(rendered));
        QCOMPARE(QImage::fromData(bytes).size(), QSize(1600 * scale, 1600 * scale));

        QVERIFY(window_->editorState().document() == before);
        QCOMPARE(window_->windowTitle(), title);
        QCOMPARE(window_->isWindowModified(), modified);
        QVERIFY(window_->findChild<QAction*>("mnuUndo")->isEnabled());
    }

    // A typed name of an existing file is only written over after a Yes; No goes
    // back to the dialog.
    void existingFileIsReplacedOnlyAfterYes() {
        const QString picture = dir_.filePath("existing.png");
        QFile old(picture);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        // Export with the name typed without its suffix, No to the question, then
        // Cancel in the dialog it goes back to.
        const QStringList seen =
            exportThenCancel(*window_, dir_.filePath("existing"), QMessageBox::No);
        QCOMPARE(seen, (QStringList{"ReplaceImageFile: " + picture + " already exists. Replace it?",
                                    picture}));
        QCOMPARE(fileBytes(picture), QByteArray("old"));
    }

    // The open map's file, typed or through a symbolic link, is refused before
    // any question about replacing it; the dialog stays for another name.
    void openMapIsRefusedBeforeReplacing_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("the map's name") << false;
        QTest::newRow("a symbolic link to it") << true;
    }
    void openMapIsRefusedBeforeReplacing() {
        QFETCH(bool, throughLink);
        QString target = map_;
        if (throughLink) {
            target = dir_.filePath("map-link.png");
            QFile::remove(target);
            QVERIFY(QFile::link(map_, target));
        }
        const QByteArray mapBefore = fileBytes(map_);
        // Yes to a question to replace the file, were one asked.
        const QStringList seen = exportThenCancel(*window_, target, QMessageBox::Yes);
        const QString reason =
            throughLink ? "it is the file of the map open in the editor, \"" + map_ + "\""
                        : QStringLiteral("it is the file of the map open in the editor");
        QCOMPARE(seen, (QStringList{"ErrorMessage: Cannot save the picture \"" + target +
                                        "\": " + reason + "; choose another name.",
                                    target}));
        QCOMPARE(fileBytes(map_), mapBefore);
        QVERIFY(!window_->editorState().isChanged());
    }

    // A map in a folder whose name is not UTF-8, beside its twin (the name its
    // text turns back into): the picture proposed goes into the map's own folder.
    void exportKeepsAFolderNameThatIsNotUtf8() {
        const std::string base = QFile::encodeName(dir_.path()).toStdString();
        const std::string bad = base + "/maps\xff";
        const std::string twin = base + "/maps\xef\xbf\xbd";
        QVERIFY(::mkdir(bad.c_str(), 0755) == 0 && ::mkdir(twin.c_str(), 0755) == 0);
        // QTemporaryDir removes by text, which misses the name that is not UTF-8.
        const auto removeBad = qScopeGuard([&] { std::filesystem::remove_all(bad); });
        MapDocument map;
        map.campaign = map.mission = 1;
        QVERIFY(!writeMapFile(bad + "/room.map", map));
        QVERIFY(window_->fileCommands().openFile(bad + "/room.map"));

        QString shown;
        ModalPoller answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<ExportImageDialog*>(modal);
            if (dialog == nullptr)
                return false;
            shown = dialog->findChild<QLineEdit*>("txtImageFile")->text();
            QTimer::singleShot(0, dialog->findChild<QPushButton*>("cmdExport"),
                               &QPushButton::click);
            return true;
        });
        window_->findChild<QAction*>("mnuExportImage")->trigger();
        QVERIFY(answer.answered());
        QCOMPARE(shown, QFile::decodeName(QByteArray::fromStdString(bad + "/room.png")));
        QVERIFY(fileStamp(bad + "/room.png"));
        QVERIFY(!fileStamp(twin + "/room.png"));
    }

    // A picture that cannot be written is told with its name, as a failed save is.
    void failedWriteIsTold() {
        const QString picture = dir_.filePath("missing/x.png");
        QString told;
        bool filled = false;
        ModalPoller answers([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                told = box->text();
                box->button(QMessageBox::Ok)->click();
                return true;
            }
            if (!filled)
                filled = answerExport(modal, picture, 2);
            return false;
        });
        window_->findChild<QAction*>("mnuExportImage")->trigger();
        QVERIFY(answers.answered());
        QVERIFY2(told.startsWith("Cannot save the picture \"" + picture + "\": "),
                 qPrintable(told));
        QVERIFY(!QFileInfo::exists(dir_.filePath("missing")));
    }

private:
    QTemporaryDir dir_;
    QString map_;
    std::unique_ptr<Zeziviv> window_;
};

QTEST_MAIN(ExportImageTest)
#include "test_export_image.moc"
