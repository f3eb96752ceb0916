// The Campaign dock on the real main window: it lists a folder sorted by campaign
// and mission with the campaign problems at its head, follows a file saved by
// the editor or by another program, opens a map on a double click (the save
// prompt first), and keeps its place and folder for the next run.

#include "core/clean_room.h"
#include "core/document/map_file.h"
#include "dialogs/modal_poller.h"
#include "platform/campaign_scanner.h"
#include "platform/file_io.h"
#include "platform/picture_folder.h"
#include "shell/campaign_dock.h"
#include "shell/campaign_model.h"
#include "shell/main_window.h"
#include "shell/tile_grid.h"
#include "shown_editor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;

namespace {

std::string bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool writeMission(const QString& path, std::int16_t campaign, std::int16_t mission) {
    MapDocument document = testing::cleanRoomDocument();
    document.campaign = campaign;
    document.mission = mission;
    return !writeMapFile(bytes(path), document);
}

} // namespace

class TestCampaignDock : public QObject {
    Q_OBJECT

private:
    PictureFolder pictures_;
    std::unique_ptr<Zeziviv> window_;
    QTemporaryDir maps_;

    CampaignDock* dock() { return window_->findChild<CampaignDock*>(); }
    QString map(const char* name) { return maps_.filePath(QLatin1String(name)); }
    // The rows as shown: "file campaign mission problems", in the view's order.
    QStringList rows() {
        const QAbstractItemModel* shown = dock()->table()->model();
        QStringList lines;
        for (int row = 0; row < shown->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < CampaignModel::SavedColumn; ++column)
                cells << shown->index(row, column).data().toString();
            lines << cells.join(QLatin1Char(' '));
        }
        return lines;
    }
    QStringList head() {
        QStringList lines;
        for (int row = 0; row < dock()->problemList()->count(); ++row)
            lines << dock()->problemList()->item(row)->text();
        return lines;
    }
    bool settled() { return !dock()->scanner().busy(); }
    void doubleClickRow(int row) {
        QTableView* table = dock()->table();
        const QModelIndex index = table->model()->index(row, CampaignModel::MapColumn);
        table->scrollTo(index);
        // A double click is a click, then a second press that Qt reports as one.
        const QPoint at = table->visualRect(index).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    }
    void clickCell(int box) {
        QTest::mouseClick(window_->findChild<TileGrid*>("MapTile"), Qt::LeftButton, {},
                          TileGrid::pictureRect(box).center());
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
    }
    void init() {
        QVERIFY(writeMission(map("a.map"), 1, 1));
        QVERIFY(writeMission(map("b.map"), 1, 1));
        QVERIFY(writeMission(map("c.map"), 1, 3));
        QFile notes(map("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("three missions\n") > 0);
        window_ = zeziviv::testing::shownEditor(pictures_.path());
        QVERIFY(window_);
    }
    void cleanup() {
        window_.reset();
        QSettings().clear();
    }

    void listsAFolderFollowsASaveAndOpensAMap() {
        QVERIFY(!dock()->isVisible());
        dock()->openFolder(bytes(maps_.path()));
        QVERIFY(dock()->isVisible());
        QCOMPARE(window_->dockWidgetArea(dock()), Qt::RightDockWidgetArea);
        QTRY_VERIFY(settled());
        QCOMPARE(rows(), (QStringList{"a.map 1 1 No problems", "b.map 1 1 No problems",
                                      "c.map 1 3 No problems"}));
        QTRY_COMPARE(head(),
                     (QStringList{"a.map and b.map have the same Map ID: campaign 1, mission 1",
                                  "campaign 1: mission 2 is missing"}));
        QCOMPARE(dock()->foot()->text(), QStringLiteral("3 maps; 1 file is no map"));

        // A double click opens the map; it is shown in bold.
        doubleClickRow(2);
        QCOMPARE(window_->editorState().document().fileName, bytes(map("c.map")));
        QVERIFY(dock()->table()->model()->index(2, 0).data(Qt::FontRole).value<QFont>().bold());

        // The editor saves it with a Blip on a cell without floor: its row follows.
        QVERIFY(window_->choosePaletteNode("BLIP"));
        clickCell(0);
        window_->editor()->mnuSave_Click();
        QVERIFY(!window_->editorState().isChanged());
        QTRY_COMPARE(rows().at(2), QStringLiteral("c.map 1 3 0 errors, 1 warning"));

        // Another program gives a.map mission 2: the row moves, the problems go.
        QVERIFY(writeMission(map("a.map"), 1, 2));
        QTRY_COMPARE(rows(), (QStringList{"b.map 1 1 No problems", "a.map 1 2 No problems",
                                          "c.map 1 3 0 errors, 1 warning"}));
        QTRY_COMPARE(head(), QStringList{"No campaign problems"});

        // A changed map asks before another is opened: No opens it.
        clickCell(1);
        QVERIFY(window_->editorState().isChanged());
        ModalPoller prompt([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || box->objectName() != QStringLiteral("SavePrompt"))
                return false;
            box->button(QMessageBox::No)->click();
            return true;
        });
        doubleClickRow(0);
        QTRY_VERIFY(prompt.answered());
        QCOMPARE(window_->editorState().document().fileName, bytes(map("b.map")));
        QVERIFY(!window_->editorState().isChanged());
    }

    void keepsItsPlaceAndFolder() {
        dock()->openFolder(bytes(maps_.path()));
        QTRY_VERIFY(settled());
        dock()->setFloating(true);
        QVERIFY(window_->close());
        window_.reset();

        window_ = zeziviv::testing::shownEditor(pictures_.path());
        QVERIFY(window_);
        QVERIFY(dock()->isVisible());
        QVERIFY(dock()->isFloating());
        QCOMPARE(dock()->folder(), bytes(maps_.path()));
        QTRY_COMPARE(dock()->model()->rowCount(), 3);

        // Closed, it stays closed.
        QVERIFY(dock()->close());
        window_.reset();
        window_ = zeziviv::testing::shownEditor(pictures_.path());
        QVERIFY(!dock()->isVisible());
    }
};

QTEST_MAIN(TestCampaignDock)
#include "test_campaign_dock.moc"
