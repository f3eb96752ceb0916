// The whole job through the editor window and its real dialogs: a map made, saved
// under a new name with its campaign and mission, the window closed, a new window
// opened on the file showing the same map; and no edit lost to a cancelled save.

#include "modal_poller.h"
#include "platform/picture_folder.h"
#include "shell/main_window.h"
#include "shell/map_id_dialog.h"
#include "shell/tile_grid.h"
#include "shown_editor.h"

#include <QStandardPaths>
#include <QtTest>
#include <QtWidgets>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;

class EditorRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void savedMapReopensInNewWindow();
    void closingWithCancelledSaveKeepsWindowAndEdit();

private:
    std::unique_ptr<Zeziviv> openWindow();
    void clickBox(Zeziviv& window, int box);

    PictureFolder folder_;
};

void EditorRoundTripTest::initTestCase() {
    // Qt's own file dialog, which the test can answer, also where the desktop has one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The recent files and the last folder go to a settings file of the tests.
    QStandardPaths::setTestModeEnabled(true);
}

std::unique_ptr<Zeziviv> EditorRoundTripTest::openWindow() {
    return zeziviv::testing::shownEditor(folder_.path());
}

void EditorRoundTripTest::clickBox(Zeziviv& window, int box) {
    auto* grid = window.findChild<TileGrid*>("MapTile");
    QVERIFY(grid);
    QTest::mouseClick(grid, Qt::LeftButton, {}, TileGrid::pictureRect(box).center());
}

void EditorRoundTripTest::savedMapReopensInNewWindow() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::unique_ptr<Zeziviv> first = openWindow();
    QVERIFY(first);
    clickBox(*first, 40);
    clickBox(*first, 41);
    QVERIFY(first->editorState().isChanged());

    // Save As: the file dialog, then the Map ID question for the numbers still 0.
    bool askedMapId = false;
    ModalPoller saveAnswers([&](QWidget* modal) {
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (QWidget* focus = files->focusWidget())
                focus->clearFocus();
            files->selectFile(dir.filePath("mission"));
            static_cast<QDialog*>(files)->accept();
            return false;
        }
        if (auto* mapId = qobject_cast<MapID*>(modal)) {
            askedMapId = true;
            mapId->findChild<QLineEdit*>("txtCampaign")->setText("3");
            mapId->findChild<QLineEdit*>("txtMission")->setText("14");
            mapId->findChild<QPushButton*>("cmdOK")->click();
            return true;
        }
        return false;
    });
    first->editor()->mnuSaveAs_Click();
    QVERIFY(saveAnswers.answered());
    QVERIFY(askedMapId);

    const QString saved = dir.filePath("mission.map");
    QCOMPARE(QFileInfo(saved).size(), qint64{57236});
    const MapDocument made = first->editorState().document();
    QCOMPARE(QString::fromStdString(made.fileName), saved);
    QVERIFY(!first->editorState().isChanged());
    QCOMPARE(made.campaign, std::int16_t{3});
    QCOMPARE(made.mission, std::int16_t{14});
    const ViewRecipes shown = first->recipes();

    // Saved and clean: the window closes without a question.
    QVERIFY(first->close());
    first.reset();

    std::unique_ptr<Zeziviv> second = openWindow();
    QVERIFY(second);
    ModalPoller openAnswer([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files)
            return false;
        if (QWidget* focus = files->focusWidget())
            focus->clearFocus();
        files->selectFile(saved);
        static_cast<QDialog*>(files)->accept();
        return true;
    });
    second->editor()->mnuOpen_Click();
    QVERIFY(openAnswer.answered());

    const MapDocument opened = second->editorState().document();
    QVERIFY(opened.sameContent(made));
    QCOMPARE(opened.fileName, made.fileName);
    QVERIFY(!second->editorState().isChanged());
    QVERIFY(second->recipes() == shown);
}

void EditorRoundTripTest::closingWithCancelledSaveKeepsWindowAndEdit() {
    std::unique_ptr<Zeziviv> window = openWindow();
    QVERIFY(window);
    clickBox(*window, 0);
    const MapDocument edited = window->editorState().document();

    // "Map has changed": Yes, then Cancel in the save dialog.
    bool prompted = false;
    ModalPoller answers([&](QWidget* modal) {
        if (auto* prompt = qobject_cast<QMessageBox*>(modal)) {
            prompted = prompt->windowTitle() == "Map has changed";
            prompt->button(QMessageBox::Yes)->click();
            return false;
        }
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->reject();
            return true;
        }
        return false;
    });
    QVERIFY(!window->close());

    QVERIFY(answers.answered());
    QVERIFY(prompted);
    QVERIFY(window->isVisible());
    QVERIFY(window->editorState().document() == edited);
    QVERIFY(window->editorState().isChanged());
}

QTEST_MAIN(EditorRoundTripTest)
#include "test_editor_round_trip.moc"
