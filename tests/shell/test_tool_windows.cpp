// The Overview and Problems docks on the real main window: the overview
// follows an edit and moves the view, the problems list takes the user to a
// problem's cell; both open beside the palette and come back where they were.

#include "core/view/overview.h"
#include "platform/map_render.h"
#include "platform/picture_folder.h"
#include "shell/main_window.h"
#include "shell/map_view.h"
#include "shell/overview_window.h"
#include "shell/palette_dock.h"
#include "shell/problems_window.h"
#include "shell/tile_grid.h"
#include "shown_editor.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QtTest>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;

class TestToolWindows : public QObject {
    Q_OBJECT

private:
    PictureFolder folder_;
    std::unique_ptr<Zeziviv> window_;

    const EditorState& state() { return window_->editorState(); }
    TileGrid* grid() { return window_->findChild<TileGrid*>("MapTile"); }
    QScrollBar* bar(const char* name) { return window_->findChild<QScrollBar*>(name); }
    QListWidget* problemList() { return window_->problemsWindow()->list(); }
    QDockWidget* dock(const char* name) { return window_->findChild<QDockWidget*>(name); }
    // A widget's rectangle in the main window.
    QRect placeOf(const QWidget* widget) {
        return QRect(widget->mapTo(window_.get(), QPoint(0, 0)), widget->size());
    }
    QImage overviewCell(CellPos cell) {
        const PixelRect square = overviewCellRect(cell);
        return window_->overviewWindow()
            ->grab(QRect(square.x, square.y, square.width, square.height))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Ends the editor as a run ends, keeping its settings.
    void cleanupWindowOnly() { window_.reset(); }
    // Closes the editor as the user does, then starts it again. When the last main
    // window closes, the application closes every window that is left before it quits.
    void restart() {
        QVERIFY(window_->close());
        QApplication::closeAllWindows();
        cleanupWindowOnly();
        init();
    }

private slots:
    void initTestCase() {
        // Settings go to a folder of their own, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
    }

    void init() {
        window_ = zeziviv::testing::shownEditor(folder_.path());
        QVERIFY(window_);
    }
    void cleanup() {
        cleanupWindowOnly();
        QSettings().clear();
    }

    void overviewRedrawsAnEditedCellAndMovesTheView() {
        // An edit while the overview is hidden shows when it opens.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, TileGrid::pictureRect(0).center());
        window_->findChild<QAction*>("mnuOverview")->trigger();
        QVERIFY(window_->overviewWindow()->isVisible());
        QCOMPARE(window_->overviewWindow()->windowTitle(), QStringLiteral("Overview"));
        QCOMPARE(window_->overviewWindow()->size(), QSize(400, 400));
        QCOMPARE(window_->overviewWindow()->mapPicture(),
                 drawMap(state().document().cells, window_->pictures(), kOverviewCellPixels));

        const QImage before = overviewCell({4, 2});
        QTest::mouseClick(grid(), Qt::LeftButton, {}, TileGrid::pictureRect(40).center());
        QCOMPARE(state().document().cells.at(4, 2, kFloorLayer), std::int16_t{1});
        QVERIFY(overviewCell({4, 2}) != before);
        // Drawn cell by cell, the picture is the one drawn from scratch.
        QCOMPARE(window_->overviewWindow()->mapPicture(),
                 drawMap(state().document().cells, window_->pictures(), kOverviewCellPixels));

        // A click far off centres the view there, through the scroll bars.
        QTest::mouseClick(window_->overviewWindow(), Qt::LeftButton, {}, QPoint(330, 390));
        QCOMPARE(bar("MapTileHScroll")->value(), 32);
        QCOMPARE(bar("MapTileVScroll")->value(), 34);
        QCOMPARE(state().view.originX, std::int16_t{32});
        QCOMPARE(state().view.originY, std::int16_t{34});
    }

    // Docked at first: the overview at the right, the problems at the bottom,
    // never over the palette or the map view; the window grows for them within
    // its screen.
    void docksOpenBesideThePaletteNeverOverIt() {
        const QRect screen = window_->screen()->availableGeometry();
        const QRect palette = placeOf(window_->paletteDock());
        const QSize grid = window_->mapView()->viewport()->size();
        window_->findChild<QAction*>("mnuOverview")->trigger();
        window_->findChild<QAction*>("mnuProblems")->trigger();
        QCOMPARE(window_->dockWidgetArea(dock("OverviewDock")), Qt::RightDockWidgetArea);
        QCOMPARE(window_->dockWidgetArea(dock("ProblemsDock")), Qt::BottomDockWidgetArea);
        for (const char* name : {"OverviewDock", "ProblemsDock"}) {
            QDockWidget* tool = dock(name);
            QVERIFY(tool->isVisible());
            QVERIFY(!tool->isFloating());
            QVERIFY2(!placeOf(tool).intersects(placeOf(window_->paletteDock())), name);
            QVERIFY2(!placeOf(tool).intersects(placeOf(window_->mapView())), name);
        }
        // The palette keeps its size and the map view its room.
        QCOMPARE(placeOf(window_->paletteDock()).size(), palette.size());
        QCOMPARE(window_->mapView()->viewport()->size(), grid);
        QVERIFY(screen.contains(window_->frameGeometry()));
        QVERIFY(window_->overviewWindow()->isVisible());
        QCOMPARE(window_->overviewWindow()->size(), QSize(400, 400));
    }

    // The places of the docks are the window's saved state: docked elsewhere,
    // they are docked there after a restart.
    void docksComeBackWhereTheyWere() {
        window_->findChild<QAction*>("mnuOverview")->trigger();
        window_->findChild<QAction*>("mnuProblems")->trigger();
        window_->addDockWidget(Qt::LeftDockWidgetArea, dock("ProblemsDock"));
        window_->addDockWidget(Qt::BottomDockWidgetArea, dock("OverviewDock"));
        restart();
        QVERIFY(dock("OverviewDock")->isVisible());
        QVERIFY(dock("ProblemsDock")->isVisible());
        QCOMPARE(window_->dockWidgetArea(dock("ProblemsDock")), Qt::LeftDockWidgetArea);
        QCOMPARE(window_->dockWidgetArea(dock("OverviewDock")), Qt::BottomDockWidgetArea);
        QVERIFY(window_->findChild<QAction*>("mnuOverview")->isChecked());
        QVERIFY(window_->findChild<QAction*>("mnuProblems")->isChecked());
        QVERIFY(!placeOf(dock("ProblemsDock")).intersects(placeOf(window_->paletteDock())));
    }

    void overviewReopensWhereItWas() {
        QAction* toggle = window_->findChild<QAction*>("mnuOverview");
        QCOMPARE(toggle->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
        QCOMPARE(toggle->text(), QStringLiteral("&Overview"));
        toggle->trigger();
        dock("OverviewDock")->setFloating(true);
        dock("OverviewDock")->move(123, 45);
        restart();
        QVERIFY(window_->overviewWindow()->isVisible());
        QVERIFY(dock("OverviewDock")->isFloating());
        QVERIFY(window_->findChild<QAction*>("mnuOverview")->isChecked());
        QCOMPARE(dock("OverviewDock")->pos(), QPoint(123, 45));

        // Closed by its own title bar, it stays closed.
        QVERIFY(dock("OverviewDock")->close());
        QVERIFY(!window_->findChild<QAction*>("mnuOverview")->isChecked());
        restart();
        QVERIFY(!window_->overviewWindow()->isVisible());
    }

    void emptyProblemListSaysSo() {
        QCOMPARE(problemList()->count(), 1);
        QCOMPARE(problemList()->item(0)->text(), QStringLiteral("No problems"));
        QCOMPARE(problemList()->item(0)->flags(), Qt::NoItemFlags);
        QCOMPARE(window_->problemsWindow()->windowTitle(),
                 QStringLiteral("Problems: 0 errors, 0 warnings"));
        // The dock's title is the list's; the menu keeps its caption.
        QCOMPARE(dock("ProblemsDock")->windowTitle(),
                 QStringLiteral("Problems: 0 errors, 0 warnings"));
        QCOMPARE(window_->findChild<QAction*>("mnuProblems")->text(), QStringLiteral("&Problems"));
    }

    // A second Squad 1 entry, a squad entry and a target without floor, a map
    // without exit: the mistakes the list now catches, each with its kind.
    void problemRowsShowTheirKindAndTheTitleCountsThem() {
        window_->findChild<QAction*>("mnuProblems")->trigger();
        MapDocument document = state().document();
        MapCells& cells = document.cells;
        for (int x = 2; x <= 6; ++x)
            cells.at(x, 2, kFloorLayer) = 3;
        cells.at(2, 2, kEntryLayer) = 10;
        cells.at(4, 2, kEntryLayer) = 10;
        cells.at(3, 4, kEntryLayer) = 11;
        cells.at(6, 4, kObjectLayer) = 7;
        document.bounds = {2, 6, 2, 4};
        window_->fileCommands().replaceMap(document, HistoryStart::Saved);

        QStringList rows;
        QList<bool> warnings;
        const QIcon warningIcon = window_->style()->standardIcon(QStyle::SP_MessageBoxWarning);
        for (int row = 0; row < problemList()->count(); ++row) {
            const QListWidgetItem* item = problemList()->item(row);
            rows << item->text();
            warnings << (item->icon().pixmap(16).toImage() == warningIcon.pixmap(16).toImage());
        }
        QCOMPARE(rows,
                 (QStringList{"6, 4: object code 7 is not one the editor knows",
                              "warning: the map has no Marine Exit",
                              "4, 2: warning: another Squad 1 entry: the squad enters at 2, 2",
                              "3, 4: warning: Squad 2 entry stands on a cell without floor",
                              "6, 4: warning: object code 7 stands on a cell without floor"}));
        QCOMPARE(window_->problemsWindow()->windowTitle(),
                 QStringLiteral("Problems: 1 error, 4 warnings"));
        QVERIFY(!warningIcon.isNull());
        QCOMPARE(warnings, (QList<bool>{false, true, true, true, true}));
    }

    void activatingAProblemShowsAndOutlinesItsCell_data() {
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("top-left corner") << QPoint(20, 20) << QPoint(0, 0);
        QTest::newRow("top-right corner") << QPoint(0, 20) << QPoint(49, 0);
        QTest::newRow("bottom-left corner") << QPoint(32, 0) << QPoint(0, 49);
        QTest::newRow("bottom-right corner") << QPoint(0, 0) << QPoint(49, 49);
        QTest::newRow("left edge") << QPoint(30, 10) << QPoint(0, 25);
        QTest::newRow("bottom edge") << QPoint(5, 5) << QPoint(31, 49);
        QTest::newRow("already on screen") << QPoint(10, 10) << QPoint(27, 25);
    }

    void activatingAProblemShowsAndOutlinesItsCell() {
        QFETCH(QPoint, origin);
        QFETCH(QPoint, cell);
        bar("MapTileHScroll")->setValue(origin.x());
        bar("MapTileVScroll")->setValue(origin.y());
        window_->findChild<QAction*>("mnuProblems")->trigger();
        // An object code the editor does not know, outside the empty bounding box.
        MapDocument document = state().document();
        document.cells.at(cell.x(), cell.y(), kObjectLayer) = 7;
        window_->fileCommands().replaceMap(document, HistoryStart::Saved);
        // The code and its place outside the box are errors; an object without floor,
        // no squad entry and no exit in a map that holds something are warnings.
        QCOMPARE(problemList()->count(), 5);
        QCOMPARE(problemList()->item(0)->text(),
                 QStringLiteral("%1, %2: object code 7 is not one the editor knows")
                     .arg(cell.x())
                     .arg(cell.y()));

        problemList()->setCurrentRow(0);
        QTest::keyClick(problemList(), Qt::Key_Return);
        const std::optional<int> box = state().view.boxOfCell({cell.x(), cell.y()});
        QVERIFY(box.has_value());
        QCOMPARE(bar("MapTileHScroll")->value(), int{state().view.originX});
        QCOMPARE(bar("MapTileVScroll")->value(), int{state().view.originY});
        QCOMPARE(grid()->outlinedBox(), *box);

        // The outline lasts until the next scroll.
        bar("MapTileVScroll")
            ->triggerAction(state().view.originY == 0 ? QAbstractSlider::SliderSingleStepAdd
                                                      : QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(grid()->outlinedBox(), -1);
    }
};

QTEST_MAIN(TestToolWindows)
#include "test_tool_windows.moc"
