// The main window on real widgets: layout, palette, scrolling, and placing and
// erasing with the mouse on the tile grid.

#include "core/catalogue/catalogue.h"
#include "core/document/map_file.h"
#include "image_pixels.h"
#include "platform/file_io.h"
#include "platform/file_names.h"
#include "platform/picture_folder.h"
#include "shell/main_window.h"
#include "shell/overview_window.h"
#include "shell/startup.h"
#include "shell/system_clipboard.h"
#include "shell/tile_grid.h"
#include "shown_editor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <unistd.h>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;
using zeziviv::testing::rgb;

// Each test slot gets a freshly shown main window from init, built over the shared picture folder,
// and cleanup destroys it, so only the settings file, cleared in init, could carry anything
// between tests. Helpers find widgets by object name and read results back through the window's
// editor state, comparing cells and grabbed pixels with pictures loaded from the same folder the
// editor reads. A modal box is answered by a MessageBoxAnswer, a polling timer that has to exist
// before the call that opens the box. Declaring Selection as a metatype lets data rows carry whole
// selections through QFETCH.
Q_DECLARE_METATYPE(zeziviv::Selection)

namespace {

// Answers the next modal message box with `answer` and keeps what it showed.
// Without a box before the deadline it gives up (and rejects any other modal
// dialog), so that a broken test fails instead of hanging.
class MessageBoxAnswer {
public:
    // The box runs its own modal event loop inside the call under test, so the answer can only
    // come from a timer that loop keeps serving: build this object before that call. The lambda
    // captures this, so the object must outlive the box.
    explicit MessageBoxAnswer(QMessageBox::StandardButton answer) {
        // The five-second deadline is counted from construction, not from the first poll.
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            // activeModalWidget can also be some other dialog; only a QMessageBox is recorded and
            // answered here.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Everything is read before the click, because the click closes the box and its
                // fields are gone after that.
                seen = true;
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = box->standardButtons();
                // Stopped before answering, so each object answers one box only; a second box
                // needs a second MessageBoxAnswer.
                timer_.stop();
                // If the box has no such button, for example Cancel asked of a Yes/No box, it is
                // rejected instead, with seen still set, so the test's own checks on buttons show
                // the mismatch.
                if (QAbstractButton* button = box->button(answer))
                    button->click();
                else
                    box->reject();
            } else if (clock_.elapsed() > 5000) {
                timer_.stop();
                // Any other modal dialog left open would block the call under test forever;
                // rejecting it lets that call return.
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->reject();
            }
        });
        // Polled every 10 ms, which is short enough that a box opened inside a synchronous call is
        // answered almost at once.
        timer_.start(10);
    }

    // True once a message box was answered; stays false when the deadline passed first.
    bool seen = false;
    QString title;
    QString text;
    // Keeps this default until a box is seen, so check seen before trusting it.
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;

private:
    // Held by value: when the object goes out of scope at the end of a test, the timer goes with
    // it and polling stops.
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace

// Qt Test runs each private slot as a test, calling init before and cleanup after every one, and a
// slot ending in _data supplies the rows of the slot with the same name.
class TestEditorWindow : public QObject {
    Q_OBJECT

private:
    // Lives for the whole test object and is shared by every test; bitmap() reads the very files
    // the editor shows, so pixel comparisons start from the same sources.
    PictureFolder folder_;
    // Replaced in each init, so every test starts from a new window with a cleared map.
    std::unique_ptr<Zeziviv> window_;

    // A reference into the live window: read it again after each action rather than keeping values
    // from before.
    const EditorState& state() { return window_->editorState(); }
    // Returns a reference into the current document; a later replaceMap swaps the document, so
    // call this again after each change.
    const MapCells& cells() { return state().document().cells; }
    // Changes the open map as a file read would: replaced whole, not changed,
    // with a fresh history (or differing from its file, with `start` Unsaved).
    template <typename Edit>
    void setUpMap(Edit&& edit, HistoryStart start = HistoryStart::Saved) {
        // The current document is copied, edited and handed back whole, so the edit is not an undo
        // step and the history restarts with the map counted as saved unless start says Unsaved.
        MapDocument document = state().document();
        edit(document);
        window_->fileCommands().replaceMap(std::move(document), start);
    }
    // findChild returns null for a name that is not there, and the tests then dereference it, so a
    // renamed widget crashes the test rather than failing it.
    TileGrid* grid() { return window_->findChild<TileGrid*>("MapTile"); }
    QScrollBar* bar(const char* name) { return window_->findChild<QScrollBar*>(name); }
    QTreeWidget* palette() { return window_->findChild<QTreeWidget*>("MapComponents"); }

    // Passed through rgb like every grab in these tests, so both sides of a comparison are brought
    // to the same form before their pixels are compared.
    QImage bitmap(std::string_view file) { return rgb(QImage(folder_.filePath(file))); }
    // pictureAt maps a code to its picture entry, whose file is read straight from the folder
    // rather than through the editor.
    QImage floorPicture(int code) { return bitmap(pictureAt(code)->file); }
    // The picture an empty cell shows, taken from the window's own picture set.
    QImage blankPicture() { return rgb(window_->pictures().blank()); }
    // Grabs only the picture rectangle of a box from the grid, so the result can be compared with
    // a 32 x 32 file picture.
    QImage boxPixels(int box) { return rgb(grid()->grab(TileGrid::pictureRect(box)).toImage()); }

    // Clicks the centre of the box's picture, well away from its edges.
    void clickBox(int box, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(grid(), button, {}, TileGrid::pictureRect(box).center());
    }

    // Walks every node, collapsed children included, matching the key kept under Qt::UserRole;
    // null when no node has it.
    QTreeWidgetItem* node(const QString& key) {
        for (QTreeWidgetItemIterator it(palette()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        return nullptr;
    }
    // Clicks a palette node the way a user does: open its category, scroll it
    // into view, click it.
    void choose(const QString& key) {
        // QVERIFY2 returns from this helper only, not from the calling test: a missing key records
        // a failure, but the test carries on.
        QTreeWidgetItem* item = node(key);
        QVERIFY2(item, qPrintable(key));
        // A child of a closed category has no visible rectangle, so the click below would land
        // somewhere else.
        if (item->parent())
            item->parent()->setExpanded(true);
        // Likewise a node scrolled out of the viewport would give a rectangle the click cannot
        // reach.
        palette()->scrollToItem(item);
        QTest::mouseClick(palette()->viewport(), Qt::LeftButton, {},
                          palette()->visualItemRect(item).center());
    }

    // Every cell gets a floor that differs from its neighbours'.
    void fillWithFloors() {
        // Codes run from 1 to 26: (0, 0) gets 1, (1, 0) gets 4, (0, 1) gets 8. A step across adds
        // 3 and a step down adds 7, neither a multiple of 26, so no two neighbours share a floor
        // and a box that shows the wrong cell is caught.
        setUpMap([](MapDocument& d) {
            for (int y = 0; y < kMapSize; ++y)
                for (int x = 0; x < kMapSize; ++x)
                    d.cells.at(x, y, kFloorLayer) =
                        static_cast<std::int16_t>(1 + (x * 3 + y * 7) % 26);
        });
    }

    // Each call replaces the whole map through setUpMap, so a loop of calls, as in the copy test,
    // replaces it once per cell, each time with a saved, fresh history.
    void setCell(CellPos cell, std::initializer_list<std::pair<int, int>> layers) {
        setUpMap([&](MapDocument& d) {
            for (const auto& [layer, value] : layers)
                d.cells.at(cell.x, cell.y, layer) = static_cast<std::int16_t>(value);
        });
    }

    // The status bar's label; its text follows the pointer over the grid and the current choice.
    QString statusText() { return window_->findChild<QLabel*>("StatusText")->text(); }
    QAction* action(const char* name) { return window_->findChild<QAction*>(name); }
    // The title as the window system shows it, with Qt's changed mark filled in.
    QString shownTitle() { return window_->windowHandle()->title(); }

private slots:
    // Runs once before any test; test mode points QSettings-based locations at a place of their
    // own rather than the user's.
    void initTestCase() {
        // The recent files and the last folder go to a settings file of the tests.
        QStandardPaths::setTestModeEnabled(true);
    }
    void init() {
        // Cleared before the window is made, so the recent files and folder of an earlier test are
        // not read back by this one.
        QSettings().clear();
        // Builds and shows a window over the test picture folder; null on failure, which the next
        // line checks.
        window_ = zeziviv::testing::shownEditor(folder_.path());
        QVERIFY(window_);
    }
    // Destroying the window here closes it before the next init builds another.
    void cleanup() { window_.reset(); }

    void windowStartsWithAClearedMapShowingBlankCells() {
        // The client area of 792 x 550 is the size the layout tests below take as their starting
        // place.
        QCOMPARE(window_->windowTitle(), QString("Rararizu Map Editor"));
        QCOMPARE(window_->centralWidget()->size(), QSize(792, 550));
        // The icon comes just after the window's first paint.
        QTRY_VERIFY(!window_->windowIcon().isNull());
        QVERIFY(!state().isChanged());
        QCOMPARE(state().selection.floor, 1);
        // At start the horizontal bar holds the keyboard focus, not the grid or the palette.
        QCOMPARE(bar("MapTileHScroll"), QApplication::focusWidget());
        // Boxes 0, 40 and 287 are the first box, cell (4, 2), and the last of the 18 x 16 boxes.
        for (int box : {0, 40, 287})
            QCOMPARE(boxPixels(box), blankPicture());
    }

    // Resizes the window so that its client area is `client`.
    void resizeClient(QSize client) {
        // Whatever lies outside the central widget, menus and status bar, is kept, so the client
        // area comes out at exactly `client`.
        const QSize bars = window_->size() - window_->centralWidget()->size();
        window_->resize(client + bars);
        // QTRY because the window system carries out the resize later, not inside resize().
        QTRY_COMPARE(window_->centralWidget()->size(), client);
    }

    // The grown sizes hold whole boxes plus a part: 884 = 27 x 32 + 20 and 762 = 23 x 32 + 26.
    void controlsFollowTheWindowsSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QRect>("grown"); // in a client area of 1100 x 800
        // Grown, the grid takes all the room beside the palette: 27 x 23 whole
        // boxes and parts of the next column and row.
        QTest::newRow("tile grid") << "MapTile" << QRect(8, 8, 576, 512) << QRect(8, 8, 884, 762);
        QTest::newRow("vertical bar")
            << "MapTileVScroll" << QRect(584, 8, 17, 513) << QRect(892, 8, 17, 763);
        QTest::newRow("horizontal bar")
            << "MapTileHScroll" << QRect(8, 520, 577, 17) << QRect(8, 770, 885, 17);
        // The palette's column: the search field at its top, the tree below it.
        QTest::newRow("palette search")
            << "PaletteSearch" << QRect(609, 8, 177, 22) << QRect(917, 8, 177, 22);
        QTest::newRow("palette") << "MapComponents" << QRect(609, 30, 177, 412)
                                 << QRect(917, 30, 177, 662);
        // Frame1 holds the shift buttons, whose places below are given inside the frame and so do
        // not change when the window grows.
        QTest::newRow("shift frame")
            << "Frame1" << QRect(608, 448, 177, 65) << QRect(916, 698, 177, 65);
        QTest::newRow("erase button")
            << "EraseBtn" << QRect(616, 520, 161, 17) << QRect(924, 770, 161, 17);
        QTest::newRow("shift left, in the frame")
            << "btnShiftMap0" << QRect(8, 16, 36, 36) << QRect(8, 16, 36, 36);
        QTest::newRow("shift right, in the frame")
            << "btnShiftMap3" << QRect(128, 16, 36, 36) << QRect(128, 16, 36, 36);
    }
    void controlsFollowTheWindowsSize() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QRect, grown);
        auto* control = window_->findChild<QWidget*>(name);
        QVERIFY(control);
        // Places in the client area, those of the shift buttons in their frame.
        QWidget* within =
            name.startsWith("btnShiftMap") ? control->parentWidget() : window_->centralWidget();
        const auto placeOf = [control, within] {
            return QRect(control->mapTo(within, QPoint(0, 0)), control->size());
        };
        QCOMPARE(placeOf(), place);
        // Grown and then shrunk back, so both the growing and the return to the first layout are
        // checked.
        resizeClient(QSize(1100, 800));
        QCOMPARE(placeOf(), grown);
        resizeClient(QSize(792, 550));
        QCOMPARE(placeOf(), place);
    }

    // A window larger than the whole boxes shows the next column and row in
    // part, cut at the grid's edges, where a black band stood; past the map's
    // last cell the grid stays black.
    void aGrownViewShowsPartialBoxesAtItsEdges() {
        fillWithFloors();
        resizeClient(QSize(1100, 800));
        // The whole grid is grabbed once and cut into parts below; its size is the grown 884 x
        // 762.
        const QImage grid = rgb(this->grid()->grab().toImage());
        QCOMPARE(grid.size(), QSize(884, 762));
        const auto floorAt = [this](int x, int y) {
            return floorPicture(cells().at(x, y, kFloorLayer));
        };
        // Column 27 shows 20 pixels of cell (27, y); row 23, 26 pixels of (x, 23).
        QCOMPARE(grid.copy(27 * 32, 5 * 32, 20, 32), floorAt(27, 5).copy(0, 0, 20, 32));
        QCOMPARE(grid.copy(4 * 32, 23 * 32, 32, 26), floorAt(4, 23).copy(0, 0, 32, 26));
        QCOMPARE(grid.copy(27 * 32, 23 * 32, 20, 26), floorAt(27, 23).copy(0, 0, 20, 26));
        // They follow the view and the edits of their cells.
        bar("MapTileHScroll")->setValue(3);
        QCOMPARE(rgb(this->grid()->grab(QRect(27 * 32, 0, 20, 32)).toImage()),
                 floorAt(30, 0).copy(0, 0, 20, 32));
        // A map replaced under the view repaints the partial column too, not only the whole boxes.
        setCell({30, 0}, {{kFloorLayer, 9}});
        QCOMPARE(rgb(this->grid()->grab(QRect(27 * 32, 0, 20, 32)).toImage()),
                 floorPicture(9).copy(0, 0, 20, 32));
        // At the map's right edge the part past cell 49 is black.
        bar("MapTileHScroll")->setValue(bar("MapTileHScroll")->maximum());
        QImage black(20, 32, QImage::Format_RGB32);
        black.fill(Qt::black);
        QCOMPARE(rgb(this->grid()->grab(QRect(27 * 32, 0, 20, 32)).toImage()), black);
    }

    // At twice the scale a 1280 x 1024 screen is 640 x 512 to the window, less a
    // panel: the smallest window fits it with its menus and status bar.
    void smallestWindowFitsAScreenAtTwiceTheScale() {
        // The larger of the layout's minimum hint and any minimum set on the window is the least
        // size the user can reach.
        const QSize least = window_->minimumSizeHint().expandedTo(window_->minimumSize());
        // 470 leaves 42 of the 512 pixels to a panel.
        QVERIFY2(least.width() <= 640 && least.height() <= 470,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        window_->resize(least);
        QTRY_COMPARE(window_->size(), least);
        // Even at its smallest, the grid still shows at least one whole 32 x 32 box.
        QVERIFY(grid()->width() >= 32 && grid()->height() >= 32);
        QVERIFY(window_->statusBar()->isVisible());
        // The Erase button, the lowest control, still ends inside the client area.
        QVERIFY(window_->findChild<QPushButton*>("EraseBtn")->geometry().bottom() <
                window_->centralWidget()->height());
    }

    void aGrownViewShowsAndEditsItsFarBoxes() {
        setUpMap([](MapDocument& d) { d.cells.at(49, 49, kFloorLayer) = 7; });
        resizeClient(QSize(1100, 800));
        // 884 / 32 = 27 whole columns and 762 / 32 = 23 whole rows.
        QCOMPARE(state().view.viewWidth, 27);
        QCOMPARE(state().view.viewHeight, 23);
        QCOMPARE(bar("MapTileHScroll")->maximum(), 50 - 27);
        QCOMPARE(bar("MapTileVScroll")->maximum(), 50 - 23);
        bar("MapTileHScroll")->setValue(23);
        bar("MapTileVScroll")->setValue(27);
        // 27 x 23 - 1 = 620 is the last whole box; with the origin at (23, 27) it shows cell (23 +
        // 26, 27 + 22) = (49, 49).
        const int far = 27 * 23 - 1; // shows cell (49, 49)
        QCOMPARE(rgb(grid()->grab(grid()->boxRect(far)).toImage()), floorPicture(7));
        choose("FloorC");
        // The box left of the last one shows cell (48, 49); FloorC places code 3.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->boxRect(far - 1).center());
        QCOMPARE(cells().at(48, 49, kFloorLayer), std::int16_t(3));
        QCOMPARE(rgb(grid()->grab(grid()->boxRect(far - 1)).toImage()), floorPicture(3));
        // Back to the first size, the origin comes within the smaller view's limits.
        resizeClient(QSize(792, 550));
        // In the 18-column view the horizontal maximum falls back to 50 - 18 = 32, while the
        // vertical value 27 is still below its maximum of 34 and stays.
        QCOMPARE(bar("MapTileHScroll")->maximum(), 32);
        QCOMPARE(bar("MapTileVScroll")->value(), 27);
        QCOMPARE(state().view.originY, 27);
    }

    void zoomKeepsToolsWorkingAndFitShowsTheWholeMap() {
        setUpMap([](MapDocument& d) { d.cells.at(49, 49, kFloorLayer) = 7; });
        window_->findChild<QAction*>("mnuFitMap")->trigger();
        // At 25% a box is 8 pixels, so 50 x 8 = 400 pixels hold the whole map in both directions
        // and nothing is left to scroll.
        QCOMPARE(state().view.zoom, 25);
        QCOMPARE(state().view.viewWidth, 50);
        QCOMPARE(bar("MapTileVScroll")->maximum(), 0);
        QCOMPARE(window_->findChild<QLabel*>("ZoomText")->text(), QString("Zoom 25%"));
        choose("FloorC");
        // In a 50-column view, box 49 x 50 + 48 is column 48 of row 49, cell (48, 49).
        QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->boxRect(49 * 50 + 48).center());
        QCOMPARE(cells().at(48, 49, kFloorLayer), std::int16_t(3));
        // Reduced pictures stay the floor's colours: the box is not the blank one.
        QVERIFY(grid()->grab(grid()->boxRect(49 * 50 + 49)).toImage() !=
                grid()->grab(grid()->boxRect(0)).toImage());

        window_->findChild<QAction*>("mnuActualSize")->trigger();
        QCOMPARE(state().view.zoom, 100);
        // At 100% the view is back to 18 columns.
        QCOMPARE(state().view.viewWidth, 18);
        // Ctrl and the wheel zoom around the cell under the pointer.
        bar("MapTileHScroll")->setValue(10);
        bar("MapTileVScroll")->setValue(10);
        // Box 4 x 18 + 6 is view column 6, row 4; with the origin at (10, 10) that is cell (16,
        // 14).
        const QPoint at = grid()->boxRect(4 * 18 + 6).center(); // cell (16, 14)
        // An angle delta of (0, 120) is one notch forward; with Ctrl held it doubles the zoom.
        QWheelEvent wheel(at, grid()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid(), &wheel);
        QCOMPARE(state().view.zoom, 200);
        // At 200% a box is 64 pixels, so at.x() / 64 is the view column under the pointer; origin
        // plus that column must still be 16, the cell under the pointer before the zoom.
        QCOMPARE(state().view.originX + at.x() / 64, 16);
        QCOMPARE(state().view.originY + at.y() / 64, 14);
        // The bar is kept in step with the origin the zoom chose.
        QCOMPARE(bar("MapTileHScroll")->value(), state().view.originX);
        QTest::mouseClick(grid(), Qt::LeftButton, {}, at);
        QCOMPARE(cells().at(16, 14, kFloorLayer), std::int16_t(3));
        // The 64-pixel box is scaled down to 32 x 32 so it can be compared with the file picture.
        QCOMPARE(rgb(grid()
                         ->grab(grid()->boxRect(grid()->columns() * (at.y() / 64) + at.x() / 64))
                         .toImage()
                         .scaled(32, 32)),
                 floorPicture(3));
    }

    void layerTogglesChangeTheDrawingOnly() {
        setUpMap([](MapDocument& d) {
            d.cells.at(2, 1, kFloorLayer) = 5;
            d.cells.at(2, 1, kObjectLayer) = 3;
        });
        // At origin (0, 0), box 1 x 18 + 2 shows cell (2, 1).
        const int box = 1 * kViewColumns + 2;
        const QImage shown = boxPixels(box);
        QVERIFY(shown != floorPicture(5)); // the object lies on the floor
        // Hiding objects shows the bare floor 5 in that box.
        window_->findChild<QAction*>("mnuShowObjects")->trigger();
        QCOMPARE(boxPixels(box), floorPicture(5));
        // With floors hidden too, the box is blank; the toggles change the drawing only, so the
        // map stays unchanged.
        window_->findChild<QAction*>("mnuShowFloors")->trigger();
        QCOMPARE(boxPixels(box), blankPicture());
        QVERIFY(!state().isChanged());
        // The status bar still names everything in the cell, and a right click
        // clears the object and keeps the floor as it always does.
        const QString named = statusText();
        QTest::mouseMove(grid(), grid()->boxRect(box).center());
        QVERIFY(statusText() != named);
        // The status bar reads the cell from the map, not from the drawing, so it still names
        // FloorE, code 5.
        QVERIFY(statusText().startsWith("2, 1   FloorE"));
        clickBox(box, Qt::RightButton);
        QCOMPARE(cells().at(2, 1, kObjectLayer), std::int16_t(0));
        QCOMPARE(cells().at(2, 1, kFloorLayer), std::int16_t(5));
        // Turned back on, both layers draw again; the object was cleared, so only the floor shows.
        window_->findChild<QAction*>("mnuShowFloors")->trigger();
        window_->findChild<QAction*>("mnuShowObjects")->trigger();
        QCOMPARE(boxPixels(box), floorPicture(5));
    }

    void menusCarryTheirCommands() {
        QStringList bar;
        for (QAction* action : window_->menuBar()->actions())
            bar << action->text();
        QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Map", "&Tools", "&View", "&About"}));
        // About is a plain action on the menu bar with no menu under it.
        QVERIFY(window_->menuBar()->actions().at(5)->menu() == nullptr);

        QStringList tools;
        for (QAction* action : window_->findChild<QMenu*>("mnuTools")->actions())
            tools << action->text() + ' ' + action->shortcut().toString();
        // Each entry is text, a space and its shortcut: " " is a separator, with neither, and Cell
        // Cursor opens a submenu without a shortcut.
        QCOMPARE(tools, (QStringList{"Brush B", "Rectangle R", "Fill F", "Select S", "Wall W",
                                     "Room M", "&Pick I", "Outline O", " ", "Cell &Cursor "}));
        QStringList cursor;
        for (QAction* action : window_->findChild<QMenu*>("mnuCellCursor")->actions())
            cursor << action->text();
        // These actions carry their key names in the text after a tab, and the empty entry is a
        // separator.
        QCOMPARE(cursor, (QStringList{"Move &Left\tLeft", "Move &Right\tRight", "Move &Up\tUp",
                                      "Move &Down\tDown", "", "&Click\tSpace, Enter"}));

        QStringList file;
        for (QAction* action : window_->findChild<QMenu*>("mnuFile")->actions())
            file << action->text();
        QCOMPARE(file, (QStringList{"&New", "&Open...", "Open &Recent", "Open Campaign &Folder...",
                                    "Restore &Backup...", "&Save", "Save &As",
                                    "Export As &Image...", "E&xit"}));
        QCOMPARE(window_->findChild<QMenu*>("mnuMap")->actions().at(0)->text(), QString("&ID..."));

        // Checked one by one: each named action has exactly this shortcut.
        const struct {
            const char* name;
            const char* keys;
        } shortcuts[] = {{"mnuNew", "Ctrl+N"},
                         {"mnuOpen", "Ctrl+O"},
                         {"mnuSave", "Ctrl+S"},
                         {"mnuSaveAs", "Ctrl+Shift+S"},
                         {"mnuExportImage", "Ctrl+Shift+E"},
                         {"mnuExit", "Ctrl+Q"},
                         {"mnuID", "Ctrl+I"}};
        for (const auto& shortcut : shortcuts)
            QCOMPARE(action(shortcut.name)->shortcut().toString(), QString(shortcut.keys));
    }

    // The title follows the file name and the changed flag; the status bar names
    // the cell under the pointer, else the selection; Erase stays pressed.
    void titleStatusBarAndEraseFollowTheEditor() {
        QTemporaryDir dir;
        const QString file = dir.filePath("room.map");
        MapDocument saved;
        // The map written is a reset document with its campaign and mission set to 1.
        resetDocument(saved);
        saved.campaign = 1;
        saved.mission = 1;
        // writeMapFile gives back a value that tests false on success, as every write in these
        // tests expects.
        QVERIFY(!writeMapFile(file.toStdString(), saved));
        QVERIFY(!window_->isWindowModified());
        QVERIFY(window_->openFile(file));
        QCOMPARE(shownTitle(), QString("room.map - Rararizu Map Editor"));
        QVERIFY(!window_->isWindowModified());

        choose("FloorC");
        // Before the pointer is over the grid, the status bar tells what a click would place.
        QCOMPARE(statusText(), QString("Click places: FloorC"));
        QTest::mouseMove(grid(), TileGrid::pictureRect(40).center());
        // Cell (4, 2), under box 40, is empty until the click below.
        QCOMPARE(statusText(), QString("4, 2   Empty"));
        clickBox(40);
        QCOMPARE(statusText(), QString("4, 2   FloorC"));
        QVERIFY(window_->isWindowModified());
        QCOMPARE(shownTitle(), QString("room.map* - Rararizu Map Editor"));
        // Undo back to the map as saved takes the mark away, redo brings it back.
        action("mnuUndo")->trigger();
        QCOMPARE(shownTitle(), QString("room.map - Rararizu Map Editor"));
        QCOMPARE(statusText(), QString("4, 2   Empty"));
        action("mnuRedo")->trigger();
        QCOMPARE(shownTitle(), QString("room.map* - Rararizu Map Editor"));

        auto* erase = window_->findChild<QPushButton*>("EraseBtn");
        // Clicked twice, Erase stays pressed: a second click does not release it.
        QTest::mouseClick(erase, Qt::LeftButton);
        QVERIFY(erase->isChecked());
        QTest::mouseClick(erase, Qt::LeftButton);
        QVERIFY(erase->isChecked());
        // A Leave event takes the pointer off the grid, so the status bar goes back to telling
        // what a click does.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(grid(), &leave);
        QCOMPARE(statusText(), QString("Click erases: floor, object, door, entry"));
        QCOMPARE(erase->toolTip(), QString("Erase (E)\nClick erases: floor, object, door, entry"));
        choose("WallK");
        // Choosing a palette node releases Erase.
        QVERIFY(!erase->isChecked());
        QCOMPARE(palette()->currentItem()->toolTip(0), QString("WallK"));
        QCOMPARE(statusText(), QString("Click places: WallK"));
    }

    // Ctrl+S saves the named map and the mark goes; Cancel on the save prompt
    // keeps the window open with its edit.
    void ctrlSSavesAndExitCanBeCalledOff() {
        QTemporaryDir dir;
        const QString file = dir.filePath("room.map");
        MapDocument saved;
        resetDocument(saved);
        saved.campaign = 2;
        saved.mission = 3;
        QVERIFY(!writeMapFile(file.toStdString(), saved));
        QVERIFY(window_->openFile(file));
        // The Ctrl+S key click below only reaches a window that is active.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));

        choose("FloorB");
        clickBox(0);
        QCOMPARE(shownTitle(), QString("room.map* - Rararizu Map Editor"));
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(shownTitle(), QString("room.map - Rararizu Map Editor"));
        MapDocument reread;
        QVERIFY(!readMapFile(file.toStdString(), reread));
        // FloorB is code 2, read back from the file, not from the window.
        QCOMPARE(reread.cells.at(0, 0, kFloorLayer), std::int16_t(2));

        // One more edit makes the map differ from its file again, so Exit has to ask.
        clickBox(1);
        // Built before Exit is triggered, because the trigger does not return until the prompt is
        // answered.
        MessageBoxAnswer box(QMessageBox::Cancel);
        action("mnuExit")->trigger();
        QVERIFY(box.seen);
        QVERIFY(window_->isVisible());
        QVERIFY(state().isChanged());
        // Cancel keeps the window and the edit; nothing was saved or thrown away.
        QCOMPARE(cells().at(1, 0, kFloorLayer), std::int16_t(2));
        QCOMPARE(shownTitle(), QString("room.map* - Rararizu Map Editor"));
    }

    void wheelOverTheGridScrollsThroughTheBars_data() {
        QTest::addColumn<QPoint>("turn");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("origin");
        const QPoint middle(10, 10);
        QTest::newRow("wheel forward: rows up")
            << QPoint(0, 120) << false << middle << QPoint(10, 7);
        QTest::newRow("wheel back: rows down")
            << QPoint(0, -120) << false << middle << QPoint(10, 13);
        QTest::newRow("Shift, wheel back: columns right")
            << QPoint(0, -120) << true << middle << QPoint(13, 10);
        QTest::newRow("sideways wheel") << QPoint(-120, 0) << false << middle << QPoint(13, 10);
        QTest::newRow("stops at the last row")
            << QPoint(0, -120) << false << QPoint(10, 33) << QPoint(10, 34);
    }
    void wheelOverTheGridScrollsThroughTheBars() {
        QFETCH(QPoint, turn);
        QFETCH(bool, shift);
        QFETCH(QPoint, start);
        QFETCH(QPoint, origin);
        // A global setting, set again for each row so the step is three cells whatever it was
        // before.
        QApplication::setWheelScrollLines(3);
        fillWithFloors();
        bar("MapTileHScroll")->setValue(start.x());
        bar("MapTileVScroll")->setValue(start.y());
        // The pointer sits over box 40, inside the grid.
        const QPointF at = TileGrid::pictureRect(40).center();
        QWheelEvent wheel(at, grid()->mapToGlobal(at), QPoint(), turn, Qt::NoButton,
                          shift ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid(), &wheel);

        QCOMPARE(bar("MapTileHScroll")->value(), origin.x());
        QCOMPARE(bar("MapTileVScroll")->value(), origin.y());
        QCOMPARE(QPoint(state().view.originX, state().view.originY), origin);
        // Box 0 always shows the cell at the origin, so its picture proves the view moved with the
        // bars.
        QCOMPARE(boxPixels(0), floorPicture(cells().at(origin.x(), origin.y(), kFloorLayer)));
    }

    // A drop opens the first file after the save prompt; Cancel keeps the map.
    void droppedFileOpensAfterTheSavePrompt_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        // No throws the edit away and opens the file; Cancel keeps the edited map and opens
        // nothing.
        QTest::newRow("No: opened") << QMessageBox::No;
        QTest::newRow("Cancel: kept") << QMessageBox::Cancel;
    }
    void droppedFileOpensAfterTheSavePrompt() {
        QFETCH(QMessageBox::StandardButton, answer);
        QTemporaryDir dir;
        const QString first = dir.filePath("first.map");
        MapDocument dropped;
        resetDocument(dropped);
        dropped.cells.at(2, 2, kFloorLayer) = 9;
        QVERIFY(!writeMapFile(first.toStdString(), dropped));
        // An edit, then a replace marked Unsaved, makes the map count as changed so the drop has
        // to ask.
        setCell({5, 5}, {{kFloorLayer, 4}});
        setUpMap([](MapDocument&) {}, HistoryStart::Unsaved);
        window_->refresh();

        QMimeData data;
        // Two files are dropped; only the first is opened, and b.map was never written.
        data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(dir.filePath("b.map"))});
        // Events are sent to the window itself, so the point is given in the window's coordinates.
        const QPoint at = window_->centralWidget()->mapTo(window_.get(), QPoint(100, 100));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window_.get(), &enter);
        // The enter event must be accepted, or the drop that follows would not be taken.
        QVERIFY(enter.isAccepted());
        MessageBoxAnswer box(answer);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window_.get(), &drop);
        QVERIFY(drop.isAccepted());
        // QTRY: the prompt can open after sendEvent has returned.
        QTRY_VERIFY(box.seen);
        QCOMPARE(box.title, QString("Map has changed"));

        const bool opened = answer == QMessageBox::No;
        // An opened file gives the document a file name; with Cancel the name stays empty.
        QTRY_COMPARE(state().document().fileName.empty(), !opened);
        QCOMPARE(cells().at(2, 2, kFloorLayer), std::int16_t(opened ? 9 : 0));
        QCOMPARE(cells().at(5, 5, kFloorLayer), std::int16_t(opened ? 0 : 4));
        QCOMPARE(state().isChanged(), !opened);
        // Only the opened file enters the recent list, and nothing enters it when Cancel kept the
        // map.
        QCOMPARE(window_->recentFiles(), opened ? QStringList{first} : QStringList{});
    }

    // A file URL of another computer, or with a NUL byte that would cut the name
    // short, opens nothing here (not even the local file of that path): it is
    // refused with a message naming what was dropped.
    void droppedUrlThatNamesNoFileHereIsRefused_data() {
        // The row's "%/" is replaced with the test folder's path before the URL is read.
        QTest::addColumn<QString>("url"); // "%/": the test folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("another computer")
            << "file://otherhost%/m.map"
            << "it is a file of another computer (otherhost), not of this one.";
        QTest::newRow("a NUL byte") << "file://%/m.map%00.txt"
                                    << "a file name holds no NUL byte (%00).";
    }
    void droppedUrlThatNamesNoFileHereIsRefused() {
        QFETCH(QString, url);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        MapDocument there;
        resetDocument(there);
        there.cells.at(2, 2, kFloorLayer) = 9;
        QVERIFY(!writeMapFile(dir.filePath("m.map").toStdString(), there));
        url.replace("%/", dir.path());

        QMimeData data;
        // fromEncoded keeps the URL's percent encoding as written, including the %00.
        data.setUrls({QUrl::fromEncoded(url.toUtf8())});
        const QPoint at = window_->centralWidget()->mapTo(window_.get(), QPoint(100, 100));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window_.get(), &enter);
        MessageBoxAnswer box(QMessageBox::Ok);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window_.get(), &drop);
        QTRY_VERIFY(box.seen);
        // The message quotes the URL as dropped, not a path made from it.
        QCOMPARE(box.text, "Cannot open the dropped " + url + ": " + reason);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(state().document().fileName.empty());
        // The file m.map does exist in the folder, with floor 9 at (2, 2), yet nothing from it
        // arrives.
        QCOMPARE(cells().at(2, 2, kFloorLayer), std::int16_t(0));
        QVERIFY(window_->recentFiles().isEmpty());
    }

    // The file named on the command line: read, or told and the empty map kept.
    void openFileByName_data() {
        QTest::addColumn<bool>("readable");
        QTest::newRow("a map file") << true;
        QTest::newRow("not a map file") << false;
    }
    void openFileByName() {
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString name = dir.filePath("m.map");
        MapDocument map;
        resetDocument(map);
        map.cells.at(0, 0, kFloorLayer) = 5;
        if (readable) {
            QVERIFY(!writeMapFile(name.toStdString(), map));
        } else {
            // A file of plain text: it exists but is not a map.
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a map");
        }
        MessageBoxAnswer box(QMessageBox::Ok);
        // openFile answers whether the map was read; a failure shows a message box and keeps the
        // map as it was.
        QCOMPARE(window_->openFile(name), readable);
        QCOMPARE(box.seen, !readable);
        if (!readable)
            QVERIFY2(box.text.contains(name), qPrintable(box.text));
        QCOMPARE(boxPixels(0), readable ? floorPicture(5) : blankPicture());
        QCOMPARE(shownTitle(), readable ? QString("m.map - Rararizu Map Editor")
                                        : QString("Rararizu Map Editor"));
    }

    // A list made longer by hand (in the settings file) is cut to 8 as it is
    // read: the menu holds 8 files, Clear Recent and its separator.
    void recentListOfTenThousandIsCutToEight() {
        QStringList stored;
        // 10000 names, far more than the menu can hold.
        for (int i = 0; i < 10000; ++i)
            stored << QStringLiteral("/maps/m%1.map").arg(i);
        // Written under the key the window reads its recent files from.
        QSettings().setValue("recentFileNames", stored);
        // Only the first 8 are kept, in the order stored.
        QCOMPARE(window_->recentFiles(), stored.mid(0, 8));
        auto* menu = window_->findChild<QMenu*>("mnuRecent");
        // The menu is built when it is about to show, so the signal is emitted by hand.
        emit menu->aboutToShow();
        // Eight files, then a separator and Clear Recent.
        QCOMPARE(menu->actions().size(), 8 + 2);
        // Entries show the file name without its folder.
        QCOMPARE(menu->actions().at(7)->text(), QString("m7.map"));
        action("mnuClearRecent")->trigger();
    }

    // Newest first, at most 8; a file gone is told and taken off; Clear Recent.
    void recentFilesKeepTheLastEight() {
        QTemporaryDir dir;
        QStringList names;
        for (int i = 0; i < 10; ++i) {
            // prepend keeps names newest first, so after the loop names[0] is m9 and names[3] is
            // m6.
            names.prepend(dir.filePath(QStringLiteral("m%1.map").arg(i)));
            QVERIFY(!writeMapFile(names.front().toStdString(), MapDocument{}));
            QVERIFY(window_->openFile(names.front()));
        }
        // Opening m6 again moves it to the front instead of adding it twice, and m1 and m0 fell
        // off when the list reached eight.
        QVERIFY(window_->openFile(names.at(3)));
        QStringList expected = names.mid(0, 8);
        expected.move(3, 0);
        QCOMPARE(window_->recentFiles(), expected);

        auto* menu = window_->findChild<QMenu*>("mnuRecent");
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 8 + 2);
        // With m6 now first, the second entry is m9; its tool tip shows the folder in the
        // platform's separators.
        QCOMPARE(menu->actions().at(1)->text(), QString("m9.map"));
        QCOMPARE(menu->actions().at(1)->toolTip(), QDir::toNativeSeparators(dir.path()));

        // expected.at(1) is m9; removing its file makes its menu entry refer to nothing.
        QVERIFY(QFile::remove(expected.at(1)));
        MessageBoxAnswer box(QMessageBox::Ok);
        menu->actions().at(1)->trigger();
        QVERIFY(box.seen);
        QVERIFY2(box.text.contains(expected.at(1)) && box.text.contains("no longer exists"),
                 qPrintable(box.text));
        // The failed entry opens nothing: m6 stays the open map.
        QCOMPARE(state().document().fileName, expected.at(0).toStdString());
        expected.removeAt(1);
        // The missing file is taken off the list.
        QCOMPARE(window_->recentFiles(), expected);

        // The menu is rebuilt from the shortened list, where the second entry is now m8.
        emit menu->aboutToShow();
        menu->actions().at(1)->trigger();
        QCOMPARE(state().document().fileName, expected.at(1).toStdString());
        emit menu->aboutToShow();
        // Clear Recent empties the list.
        action("mnuClearRecent")->trigger();
        QVERIFY(window_->recentFiles().isEmpty());
    }

    // A name that is not UTF-8, beside the twin its text turns back into: every
    // entrance opens that very file, and the save writes it, not the twin.
    void nameThatIsNotUtf8OpensAndSavesThatFile_data() {
        QTest::addColumn<QString>("entrance");
        QTest::newRow("command line") << "command line";
        QTest::newRow("drop") << "drop";
        QTest::newRow("recent files") << "recent files";
    }
    void nameThatIsNotUtf8OpensAndSavesThatFile() {
        QFETCH(QString, entrance);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const std::string bad = folder + "/bad\xff.map";
        const std::string twin = folder + "/bad\xef\xbf\xbd.map";
        // QTemporaryDir removes by text, which misses the name that is not UTF-8.
        const auto removeBad = qScopeGuard([&] { ::unlink(bad.c_str()); });
        // Floors 5 and 6 tell which of the two files a read actually reached.
        for (const auto& [name, floor] : {std::pair{bad, 5}, std::pair{twin, 6}}) {
            MapDocument map;
            resetDocument(map);
            map.campaign = 1;
            map.mission = 2;
            map.cells.at(1, 1, kFloorLayer) = static_cast<std::int16_t>(floor);
            QVERIFY(!writeMapFile(name, map));
        }
        if (entrance == "command line") {
            // The name goes in as raw argv bytes beside its text made by fromLocal8Bit; the checks
            // below prove the bytes, not that text, chose the file.
            const char* argv[] = {"zeziviv", bad.c_str()};
            QVERIFY(window_->openFile(argumentBytes(2, argv, QString::fromLocal8Bit(bad.c_str()))));
        } else if (entrance == "drop") {
            QMimeData data;
            // toPercentEncoding leaves '/' as is and percent-encodes every byte outside the
            // unreserved set, so the URL carries the name's exact bytes.
            data.setUrls({QUrl::fromEncoded(
                "file://" + QByteArray::fromStdString(bad).toPercentEncoding("/"))});
            const QPoint at = window_->centralWidget()->mapTo(window_.get(), QPoint(100, 100));
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(window_.get(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(window_.get(), &drop);
            // QTRY: the dropped file may open after sendEvent returns.
            QTRY_COMPARE(state().document().fileName, bad);
        } else {
            QVERIFY(window_->openFile(bad));
            QVERIFY(window_->openFile(twin));
            auto* menu = window_->findChild<QMenu*>("mnuRecent");
            emit menu->aboutToShow();
            menu->actions().at(1)->trigger(); // the older one, bad
        }
        QCOMPARE(state().document().fileName, bad);
        QCOMPARE(cells().at(1, 1, kFloorLayer), std::int16_t{5});

        // An edit marked Unsaved gives the save something to write.
        setUpMap([](MapDocument& d) { d.cells.at(2, 2, kFloorLayer) = 8; }, HistoryStart::Unsaved);
        // The save slot is called directly, with no dialog, writing to the open file's name.
        window_->editor()->mnuSave_Click();
        MapDocument saved;
        QVERIFY(!readMapFile(bad, saved));
        QCOMPARE(saved.cells.at(2, 2, kFloorLayer), std::int16_t{8});
        MapDocument other;
        // The twin still holds its own floor 6 and none of the edit.
        QVERIFY(!readMapFile(twin, other));
        QCOMPARE(other.cells.at(1, 1, kFloorLayer), std::int16_t{6});
        QCOMPARE(other.cells.at(2, 2, kFloorLayer), std::int16_t{0});
    }

    void commandLineHelpVersionAndUnknownOption_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << "--help" << 0 << "Usage: zeziviv [options] [FILE]"
                              << "";
        QTest::newRow("version") << "--version" << 0 << "zeziviv 1.2\n"
                                 << "";
        // An unknown option exits with 2 and its complaint goes to the standard error.
        QTest::newRow("unknown option") << "--bogus" << 2 << ""
                                        << "Unknown option 'bogus'";
    }
    // These need no display and open no window.
    void commandLineHelpVersionAndUnknownOption() {
        QFETCH(QString, option);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess editor;
        // With no display variables the program could not open a window, so a pass shows these
        // options never try.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(display);
        editor.setProcessEnvironment(environment);
        // The program is taken from the folder named by ZEZIVIV_BUILD_DIR, which the test's
        // environment has to set.
        editor.start(qEnvironmentVariable("ZEZIVIV_BUILD_DIR") + "/zeziviv", {option});
        // Waits up to 20 seconds for the program to end.
        QVERIFY(editor.waitForFinished(20000));
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(editor.exitCode(), status);
        const QString output = QString::fromLocal8Bit(editor.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(editor.readAllStandardError());
        QVERIFY2(output.contains(out.replace("\\n", "\n")), qPrintable(output));
        QVERIFY2(errors.contains(err), qPrintable(errors));
        // A failure also prints the usage on the standard error; a success starts its output with
        // the answer itself.
        if (status != 0)
            QVERIFY2(errors.contains("Usage: "), qPrintable(errors));
        else
            QVERIFY(output.startsWith(option == "--help" ? "Usage" : "zeziviv"));
    }

    // The answer that does not reach the standard output is no success.
    void helpAndVersionToAFullOrClosedOutputFail_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("reason");
        QTest::newRow("help to a full disk") << "--help"
                                             << "> /dev/full"
                                             << "No space left on device";
        QTest::newRow("version to a full disk") << "--version"
                                                << "> /dev/full"
                                                << "No space left on device";
        QTest::newRow("help to a closed output") << "--help"
                                                 << ">&-"
                                                 << "Bad file descriptor";
        QTest::newRow("version to a closed output") << "--version"
                                                    << ">&-"
                                                    << "Bad file descriptor";
    }
    void helpAndVersionToAFullOrClosedOutputFail() {
        QFETCH(QString, option);
        QFETCH(QString, redirect);
        QFETCH(QString, reason);
        QProcess editor;
        // sh receives the program and the option as $0 and $1, which the script quotes, so neither
        // is read as shell text; only the redirection is.
        editor.start("/bin/sh", {"-c", "\"$0\" \"$1\" " + redirect,
                                 qEnvironmentVariable("ZEZIVIV_BUILD_DIR") + "/zeziviv", option});
        QVERIFY(editor.waitForFinished(20000));
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        // Exit status 2, the same as for an unknown option.
        QCOMPARE(editor.exitCode(), 2);
        // The whole standard error must be this one line naming the failed stream and the reason.
        QCOMPARE(QString::fromLocal8Bit(editor.readAllStandardError()),
                 "zeziviv: standard output: " + reason + "\n");
    }

    void boxIsFoundUnderThePointer_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("box");
        QTest::newRow("top-left pixel") << QPoint(0, 0) << 0;
        // Boxes are 32 pixels on a side, so pixel 31 is still box 0 and pixel 32 starts box 1.
        QTest::newRow("last pixel of the first picture") << QPoint(31, 31) << 0;
        QTest::newRow("overlap goes to the next box") << QPoint(32, 0) << 1;
        QTest::newRow("box 40") << QPoint(4 * 32 + 5, 2 * 32 + 5) << 40;
        // 17 x 32 + 31 = 575 and 15 x 32 + 31 = 511: the last pixel of column 17, row 15, box 287.
        QTest::newRow("last pixel of the last box") << QPoint(575, 511) << 287;
        // x 576 lies past the 18 columns and y 512 past the 16 rows; -1 means no box.
        QTest::newRow("under the vertical bar") << QPoint(576, 10) << -1;
        QTest::newRow("under the horizontal bar") << QPoint(10, 512) << -1;
        QTest::newRow("left of the grid") << QPoint(-1, 10) << -1;
    }
    void boxIsFoundUnderThePointer() {
        QFETCH(QPoint, point);
        QFETCH(int, box);
        // boxAt is static: it works from the pixel alone, without a window.
        QCOMPARE(TileGrid::boxAt(point), box);
    }

    void leftClickPlacesTheChosenFloorAndShowsIt() {
        choose("FloorC");
        clickBox(40);
        // FloorC is code 3.
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(3));
        QVERIFY(state().isChanged());
        QCOMPARE(state().document().bounds, (Bounds{4, 4, 2, 2}));
        // The expected picture is the file itself, read without going through pictureAt.
        QCOMPARE(boxPixels(40), bitmap("32floorc.bmp"));
        QCOMPARE(boxPixels(41), blankPicture());
    }

    void rightClickClearsAllButTheFloorAndTheNextLeftClickPlaces() {
        // Every layer of (4, 2) holds something, so the right click shows which layers it clears.
        setCell({4, 2}, {{kFloorLayer, 3},
                         {kSceneryLayer, 27},
                         {kObjectLayer, 4},
                         {kDoorLayer, 2},
                         {kEntryLayer, 10}});
        window_->refresh();
        choose("FloorE");
        // The right click clears whatever is chosen: FloorE is not placed and the floor stays 3.
        clickBox(40, Qt::RightButton);
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(3));
        QCOMPARE(cells().at(4, 2, kSceneryLayer), std::int16_t(0));
        QCOMPARE(cells().at(4, 2, kObjectLayer), std::int16_t(0));
        // A cleared door takes kNoDoor, not 0.
        QCOMPARE(cells().at(4, 2, kDoorLayer), kNoDoor);
        QCOMPARE(cells().at(4, 2, kEntryLayer), std::int16_t(0));
        QVERIFY(state().isChanged());
        QCOMPARE(boxPixels(40), bitmap("32floorc.bmp"));

        // The left click after the right one is not swallowed: it places FloorE, code 5.
        clickBox(40);
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(5));
        QCOMPARE(boxPixels(40), bitmap("32floore.bmp"));
    }

    void pressReleasedOffItsBoxDoesNotClick_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("releasedAt");
        QTest::addColumn<bool>("pressedCellCleared");
        const QPoint otherBox = TileGrid::pictureRect(41).center();
        const QPoint outside(700, 20);
        // A left press that ends off its box places nothing anywhere.
        QTest::newRow("left, on another box") << Qt::LeftButton << otherBox << false;
        QTest::newRow("left, outside the grid") << Qt::LeftButton << outside << false;
        // A right press clears its cell at the press, so the clear stays even though the release
        // is elsewhere.
        QTest::newRow("right, on another box") << Qt::RightButton << otherBox << true;
        QTest::newRow("right, outside the grid") << Qt::RightButton << outside << true;
    }
    void pressReleasedOffItsBoxDoesNotClick() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, releasedAt);
        QFETCH(bool, pressedCellCleared);
        setCell({4, 2}, {{kFloorLayer, 2}, {kObjectLayer, 3}});
        window_->refresh();
        choose("FloorC");

        // Pressed on box 40, cell (4, 2), and released at the row's place.
        QTest::mousePress(grid(), button, {}, TileGrid::pictureRect(40).center());
        QTest::mouseRelease(grid(), button, {}, releasedAt);
        // The release belongs to the pressed box; no click places anything.
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(2));
        QCOMPARE(cells().at(4, 2, kObjectLayer), std::int16_t(pressedCellCleared ? 0 : 3));
        // Box 41 is cell (5, 2): the release over it must not place FloorC there.
        QCOMPARE(cells().at(5, 2, kFloorLayer), std::int16_t(0));
        QCOMPARE(state().isChanged(), pressedCellCleared);

        // The next left click is not swallowed.
        clickBox(100);
        // Box 100 is 5 x 18 + 10, cell (10, 5).
        QCOMPARE(cells().at(10, 5, kFloorLayer), std::int16_t(3));
        QCOMPARE(boxPixels(100), bitmap("32floorc.bmp"));
    }

    void middleButtonDoesNothing() {
        setCell({4, 2}, {{kFloorLayer, 2}, {kObjectLayer, 3}});
        window_->refresh();
        // A middle click changes nothing and leaves the map unchanged.
        clickBox(40, Qt::MiddleButton);
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(2));
        QCOMPARE(cells().at(4, 2, kObjectLayer), std::int16_t(3));
        QVERIFY(!state().isChanged());
        clickBox(40);
        // The left click after it places FloorA, code 1, the choice at start.
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(1));
    }

    // Erase only erases: the door chosen before is not written again, and the key
    // E on the map view does what the button does.
    void eraseButtonMakesLeftClicksErase() {
        setUpMap([](MapDocument& d) {
            for (const CellPos cell : {CellPos{4, 2}, CellPos{5, 2}}) {
                d.cells.at(cell.x, cell.y, kFloorLayer) = 5;
                d.cells.at(cell.x, cell.y, kSceneryLayer) = 27;
                d.cells.at(cell.x, cell.y, kObjectLayer) = 3;
                d.cells.at(cell.x, cell.y, kEntryLayer) = 1;
            }
        });
        // A door is chosen first, so the test can show that Erase does not write it.
        choose("CDoor");
        QTest::mouseClick(window_->findChild<QPushButton*>("EraseBtn"), Qt::LeftButton);
        clickBox(40);
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(0));
        // Scenery 27 stays: Erase leaves the scenery layer alone here.
        QCOMPARE(cells().at(4, 2, kSceneryLayer), std::int16_t(27));
        QCOMPARE(cells().at(4, 2, kObjectLayer), std::int16_t(0));
        QCOMPARE(cells().at(4, 2, kEntryLayer), std::int16_t(0));
        QCOMPARE(cells().at(4, 2, kDoorLayer), kNoDoor);

        // Choosing another node releases Erase.
        choose("CRYOSW");
        QVERIFY(!window_->findChild<QPushButton*>("EraseBtn")->isChecked());
        // Box 60 is 3 x 18 + 6, cell (6, 3); CRYOSW places scenery code 81.
        clickBox(60); // the map view takes the keys
        QCOMPARE(cells().at(6, 3, kSceneryLayer), std::int16_t(81));
        pressKey(Qt::Key_E);
        QVERIFY(window_->findChild<QPushButton*>("EraseBtn")->isChecked());
        // Box 41 is cell (5, 2), erased the same way as (4, 2).
        clickBox(41);
        QCOMPARE(cells().at(5, 2, kFloorLayer), std::int16_t(0));
        QCOMPARE(cells().at(5, 2, kSceneryLayer), std::int16_t(27));
        QCOMPARE(cells().at(5, 2, kEntryLayer), std::int16_t(0));
    }

    void paletteNodeSetsTheSelection_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Selection>("selection");
        // A category is opened or closed, and the choice stays.
        for (const char* category : {"MT", "DOORS", "STLENT", "TARGETS", "SCENERY"})
            QTest::newRow(category) << category << Selection{3, -1, 0, -1, 0};
        QTest::newRow("floor") << "FloorZ" << Selection{26, -1, 0, -1, 0};
        QTest::newRow("wall") << "WallB" << Selection{-1, 2, 0, -1, 0};
        QTest::newRow("door") << "ODoor" << Selection{-1, -1, 0, 2, 0};
        QTest::newRow("blip is an object") << "BLIP" << Selection{-1, -1, 3, -1, 0};
        QTest::newRow("exit") << "MEP" << Selection{-1, -1, 0, -1, 15};
        QTest::newRow("last target") << "CRYOSW" << Selection{-1, 81, 0, -1, 0};
    }
    void paletteNodeSetsTheSelection() {
        QFETCH(QString, key);
        QFETCH(Selection, selection);
        // FloorC is chosen first so a category click can show that the choice stays.
        choose("FloorC");
        choose(key);
        QCOMPARE(state().selection, selection);
        // Choosing never changes the map.
        QVERIFY(!state().isChanged());
    }

    // The node the keys move to in the tree is the choice, as a click on it is;
    // single keys there are the tree's, not the tools'.
    void keysInThePaletteChooseWhatAClickPlaces() {
        // FloorA is the current node at start-up.
        QCOMPARE(palette()->currentItem(), node("FloorA"));
        palette()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(palette(), Qt::Key_Down);
        // The down arrow moves to FloorB, and that is the choice: floor 2.
        QCOMPARE(state().selection, (Selection{2, -1, 0, -1, 0}));
        QCOMPARE(palette()->selectedItems(), QList<QTreeWidgetItem*>{node("FloorB")});
        clickBox(40);
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(2));

        // Up past FloorA to its category: the choice stays FloorA, framed.
        QTest::keyClick(palette(), Qt::Key_Up);
        QTest::keyClick(palette(), Qt::Key_Up);
        QCOMPARE(palette()->currentItem(), node("MT"));
        QCOMPARE(state().selection, (Selection{1, -1, 0, -1, 0}));
        QCOMPARE(palette()->selectedItems(), QList<QTreeWidgetItem*>{node("FloorA")});
        clickBox(41);
        QCOMPARE(cells().at(5, 2, kFloorLayer), std::int16_t(1));

        // Back in the tree (the click gave the grid the keys), the letters of the
        // tools and of Outline are the tree's.
        palette()->setFocus(Qt::TabFocusReason);
        // In the tree these letters move among nodes by their names; the Brush stays the tool and
        // Outline stays off.
        for (Qt::Key key : {Qt::Key_R, Qt::Key_O, Qt::Key_S})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(window_->tools().active(), ToolKind::Brush);
        QVERIFY(!action("toolOutline")->isChecked());
        // On the map view, the same keys are the tools'.
        grid()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O);
        QVERIFY(action("toolOutline")->isChecked());
    }

    // A click on a category's name opens or closes it; the choice and its frame
    // stay.
    void clickOnACategoryOpensOrClosesItAndKeepsTheChoice() {
        choose("FloorC");
        QTreeWidgetItem* doors = node("DOORS");
        QVERIFY(!doors->isExpanded());
        palette()->scrollToItem(doors);
        const QPoint name = palette()->visualItemRect(doors).center();
        QTest::mouseClick(palette()->viewport(), Qt::LeftButton, {}, name);
        QVERIFY(doors->isExpanded());
        QCOMPARE(state().selection, (Selection{3, -1, 0, -1, 0}));
        QCOMPARE(palette()->selectedItems(), QList<QTreeWidgetItem*>{node("FloorC")});
        QTest::mouseClick(palette()->viewport(), Qt::LeftButton, {}, name);
        QVERIFY(!doors->isExpanded());
        QCOMPARE(state().selection, (Selection{3, -1, 0, -1, 0}));
        clickBox(40);
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t(3));
    }

    // Ctrl+F, then the name typed: the letters are the search's, never the
    // tools', and Enter chooses what they found.
    void searchFindsAComponentByTypingItsName() {
        pressKey(Qt::Key_R);
        QCOMPARE(window_->tools().active(), ToolKind::Rectangle);
        // Remembered so the test can check that Enter in the search gives the keys back to it.
        QWidget* keysBefore = QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        auto* search = window_->findChild<QLineEdit*>("PaletteSearch");
        QCOMPARE(QApplication::focusWidget(), search);
        // B (Brush) and I (Pick), S (Select), O (Outline) are typed as text.
        for (const char* typed : {"Blip", "Squad", "Clo"}) {
            search->selectAll();
            QTest::keyClicks(search, typed);
            QCOMPARE(search->text(), QString(typed));
            QCOMPARE(window_->tools().active(), ToolKind::Rectangle);
            QVERIFY(!action("toolOutline")->isChecked());
        }
        // Only Closed Door shows, with its category.
        QStringList shown;
        // Only nodes not hidden by the search are listed.
        for (QTreeWidgetItemIterator it(palette(), QTreeWidgetItemIterator::NotHidden); *it; ++it)
            shown << (*it)->data(0, Qt::UserRole).toString();
        QCOMPARE(shown, (QStringList{"DOORS", "CDoor"}));
        // Typing chooses nothing: the floor is still FloorA.
        QCOMPARE(state().selection.floor, std::int16_t(1)); // nothing chosen yet

        QTest::keyClick(search, Qt::Key_Return);
        // Enter chooses the one node found: Closed Door, door code 1.
        QCOMPARE(state().selection, (Selection{-1, -1, 0, 1, 0}));
        QCOMPARE(palette()->selectedItems(), QList<QTreeWidgetItem*>{node("CDoor")});
        // The keys are back where they were, the search still shown: a tool
        // key is the tool's again.
        QCOMPARE(QApplication::focusWidget(), keysBefore);
        QCOMPARE(search->text(), QString("Clo"));
        // B gives the Brush and R the Rectangle back, proving the keys are the tools' again.
        pressKey(Qt::Key_B);
        QCOMPARE(window_->tools().active(), ToolKind::Brush);
        pressKey(Qt::Key_R);
        // A rectangle clicked on one cell fills just (4, 2) with the door.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, boxCenter(4, 2));
        QCOMPARE(cells().at(4, 2, kDoorLayer), std::int16_t(1));

        // Escape clears the search: the whole palette again, the choice in sight.
        search->setFocus(Qt::TabFocusReason);
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(search->text().isEmpty());
        int hidden = 0;
        for (QTreeWidgetItemIterator it(palette(), QTreeWidgetItemIterator::Hidden); *it; ++it)
            ++hidden;
        QCOMPARE(hidden, 0);
        QVERIFY(node("DOORS")->isExpanded());
        // Escape opens the categories as they were before the search; MT was open because FloorA
        // was current.
        QVERIFY(node("MT")->isExpanded()); // as it was before the search
        QCOMPARE(window_->tools().active(), ToolKind::Rectangle);

        // Typed again, a click chooses any node found; no match chooses nothing.
        QTest::keyClicks(search, "pump");
        QCOMPARE(search->text(), QString("pump"));
        choose("AIRPUMP3");
        // AIRPUMP3 sets object 12 and nothing else.
        QCOMPARE(state().selection, (Selection{-1, -1, 12, -1, 0}));
        auto* noMatch = window_->findChild<QLabel*>("PaletteNoMatch");
        QVERIFY(noMatch->isHidden());
        search->selectAll();
        QTest::keyClicks(search, "ladder");
        // Nothing found: the tree says so, and Enter chooses nothing.
        QVERIFY(noMatch->isVisible());
        QCOMPARE(noMatch->text(),
                 QString("No component matches \"ladder\". Escape shows them all."));
        // With nothing found, Enter keeps the pump as the choice.
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(state().selection, (Selection{-1, -1, 12, -1, 0}));
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(noMatch->isHidden());
    }

    void paletteHoldsTheNodesInTheirPlaces() {
        QStringList roots;
        for (int i = 0; i < palette()->topLevelItemCount(); ++i)
            roots << palette()->topLevelItem(i)->data(0, Qt::UserRole).toString();
        QCOMPARE(roots, (QStringList{"MT", "DOORS", "STLENT", "TARGETS", "SCENERY"}));

        int count = 0;
        // Every node is checked against the table paletteNode reads.
        for (QTreeWidgetItemIterator it(palette()); *it; ++it, ++count) {
            const QTreeWidgetItem* item = *it;
            const QByteArray key = item->data(0, Qt::UserRole).toString().toUtf8();
            const PaletteNode* row = paletteNode(key.constData());
            QVERIFY2(row, key.constData());
            QCOMPARE(item->text(0), QString::fromUtf8(row->caption.data(),
                                                      static_cast<qsizetype>(row->caption.size())));
            // Picture 0 marks a category: it stands at the top and has no icon.
            if (row->picture == 0) {
                QVERIFY(item->parent() == nullptr);
                QVERIFY(item->icon(0).isNull());
                continue;
            }
            // A component node sits under its category and shows its picture.
            QCOMPARE(
                item->parent()->data(0, Qt::UserRole).toString().toUtf8(),
                QByteArray(row->relative.data(), static_cast<qsizetype>(row->relative.size())));
            // Magenta is transparent in the palette as in every overlay.
            const QImage icon =
                item->icon(0).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(icon.size(), QSize(32, 32));
            const QImage file = bitmap(pictureAt(row->picture)->file);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    // A magenta pixel in the file must be fully transparent in the icon; any other
                    // pixel must match exactly.
                    if (file.pixel(x, y) == qRgb(255, 0, 255))
                        QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
                    else
                        QCOMPARE(icon.pixel(x, y), file.pixel(x, y));
                }
            }
        }
        // One node per table row: none missing and none extra.
        QCOMPARE(count, kPaletteNodeCount);
        // The eleven targets inserted after the walls still end the Targets list.
        const QTreeWidgetItem* targets = node("TARGETS");
        QCOMPARE(targets->child(4)->data(0, Qt::UserRole).toString(), QString("CARGO"));
        QCOMPARE(targets->child(targets->childCount() - 1)->data(0, Qt::UserRole).toString(),
                 QString("CRYOSW"));
    }

    void scrollingOneStepMovesEveryBoxByOneCell_data() {
        QTest::addColumn<QString>("barName");
        QTest::addColumn<QString>("how");
        for (const char* name : {"MapTileHScroll", "MapTileVScroll"}) {
            // Two bars by three ways of moving them: six rows.
            for (const char* how : {"arrow key", "thumb dragged", "value set"})
                QTest::addRow("%s, %s", name, how) << name << how;
        }
    }
    void scrollingOneStepMovesEveryBoxByOneCell() {
        QFETCH(QString, barName);
        QFETCH(QString, how);
        const bool horizontal = barName == "MapTileHScroll";
        fillWithFloors();
        QScrollBar* scrollBar = bar(barName.toLatin1().constData());
        // Every box's pixels are kept before the step so each can be compared with its neighbour's
        // afterwards.
        std::array<QImage, kBoxCount> before;
        for (int box = 0; box < kBoxCount; ++box)
            before[static_cast<std::size_t>(box)] = boxPixels(box);

        if (how == "arrow key") {
            scrollBar->setFocus();
            QTest::keyClick(scrollBar, horizontal ? Qt::Key_Right : Qt::Key_Down);
        } else if (how == "thumb dragged") {
            // The thumb is held down while it moves, so the view has to follow the moving thumb,
            // not only a released value.
            scrollBar->setSliderDown(true);
            scrollBar->setSliderPosition(1);
        } else {
            scrollBar->setValue(1);
        }
        QCOMPARE(horizontal ? state().view.originX : state().view.originY, std::int16_t(1));

        // After one step box b shows what box b + 1 showed across, or b + 18 down, one row of
        // boxes.
        const int step = horizontal ? 1 : kViewColumns;
        for (int box = 0; box < kBoxCount; ++box) {
            const CellPos cell = state().view.cellOfBox(box);
            // The last column, or row, shows cells that were not in view before, so they are
            // compared with their floors instead.
            const bool lastLine = horizontal ? box % kViewColumns == kViewColumns - 1
                                             : box / kViewColumns == kViewRows - 1;
            const QImage expected = lastLine ? floorPicture(cells().at(cell.x, cell.y, kFloorLayer))
                                             : before[static_cast<std::size_t>(box + step)];
            QVERIFY2(boxPixels(box) == expected, qPrintable(QString("box %1").arg(box)));
        }
        // The thumb is let go at the end so the bar is not left held down.
        scrollBar->setSliderDown(false);
    }

    void scrollBarsReachTheMapEdges() {
        fillWithFloors();
        bar("MapTileHScroll")->setValue(bar("MapTileHScroll")->maximum());
        bar("MapTileVScroll")->setValue(bar("MapTileVScroll")->maximum());
        // At the maxima 32 and 34, box 287, view cell (17, 15), shows map cell (49, 49).
        QCOMPARE(state().view.cellOfBox(287), (CellPos{49, 49}));
        QCOMPARE(boxPixels(287), floorPicture(cells().at(49, 49, kFloorLayer)));
        // One page up from each maximum: 32 - 6 = 26 and 34 - 5 = 29, the page steps checked
        // below.
        bar("MapTileHScroll")->triggerAction(QAbstractSlider::SliderPageStepSub);
        bar("MapTileVScroll")->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(state().view.originX, std::int16_t(32 - 6));
        QCOMPARE(state().view.originY, std::int16_t(34 - 5));
    }

    void clearMapResetsTheScrollBars() {
        bar("MapTileHScroll")->setValue(10);
        bar("MapTileVScroll")->setValue(7);
        window_->editor()->ClearMap();
        for (const auto& [name, maximum, page] :
             {std::tuple{"MapTileHScroll", 32, 6}, std::tuple{"MapTileVScroll", 34, 5}}) {
            QScrollBar* scrollBar = bar(name);
            QCOMPARE(scrollBar->value(), 0);
            QCOMPARE(scrollBar->minimum(), 0);
            QCOMPARE(scrollBar->maximum(), maximum);
            QCOMPARE(scrollBar->pageStep(), page);
            QCOMPARE(scrollBar->singleStep(), 1);
        }
        // The viewport is back to its default in every field.
        QCOMPARE(state().view, Viewport{});
    }

    void dragPaintsEveryCellPassedAndUndoRedoTakeItBackWithTheKeys() {
        choose("FloorC");
        // Objects on (4, 3) and (5, 3) make those two boxes differ from a bare floor.
        setUpMap([](MapDocument& d) {
            d.cells.at(4, 3, kObjectLayer) = 3;
            d.cells.at(5, 3, kObjectLayer) = 4;
        });
        const MapDocument before = state().document();
        const auto center = [](int x, int y) {
            return TileGrid::pictureRect(y * kViewColumns + x).center();
        };
        // A fast drag along row 3: the pointer jumps from column 2 to 6, leaves
        // the grid and comes back at column 9.
        QTest::mousePress(grid(), Qt::LeftButton, {}, center(2, 3));
        QTest::mouseMove(grid(), center(3, 3));
        QTest::mouseMove(grid(), center(6, 3));
        // At y -20 the pointer is above the grid over column 7: nothing is painted there, and
        // column 8 is skipped on the way back.
        QTest::mouseMove(grid(), QPoint(center(7, 3).x(), -20));
        QTest::mouseMove(grid(), center(9, 3));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, center(9, 3));
        for (int x = 2; x <= 9; ++x) {
            // Columns 2 to 6 and 9 get floor 3; 7 and 8 stay 0.
            const bool passed = x <= 6 || x == 9;
            QCOMPARE(cells().at(x, 3, kFloorLayer), std::int16_t(passed ? 3 : 0));
            if (passed && (x < 4 || x > 5)) // 4 and 5 show their objects too
                QCOMPARE(boxPixels(3 * kViewColumns + x), floorPicture(3));
        }
        QVERIFY(state().isChanged());
        auto* undoAction = window_->findChild<QAction*>("mnuUndo");
        auto* redoAction = window_->findChild<QAction*>("mnuRedo");
        // The whole drag is a single undo step.
        QCOMPARE(undoAction->text(), QString("&Undo Paint FloorC"));
        QVERIFY(!redoAction->isEnabled());

        // A right drag clears what it passes, floor kept: one more step.
        const MapDocument painted = state().document();
        QTest::mousePress(grid(), Qt::RightButton, {}, center(4, 3));
        QTest::mouseMove(grid(), center(5, 3));
        QTest::mouseRelease(grid(), Qt::RightButton, {}, center(5, 3));
        QCOMPARE(cells().at(4, 3, kObjectLayer), std::int16_t{0});
        QCOMPARE(cells().at(5, 3, kFloorLayer), std::int16_t{3});
        QCOMPARE(undoAction->text(), QString("&Undo Clear cells"));
        // A right drag does not leave the next left click to be ignored.
        QVERIFY(!state().ignoreNextClick); // the next left click places

        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        // Compared by content: the first Ctrl+Z undoes only the right drag.
        QVERIFY(state().document().sameContent(painted));
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        // The second Ctrl+Z returns the exact document from before the paint.
        QVERIFY(state().document() == before);
        QCOMPARE(boxPixels(3 * kViewColumns + 3), blankPicture());
        QVERIFY(!undoAction->isEnabled());
        QCOMPARE(redoAction->text(), QString("&Redo Paint FloorC"));

        // Ctrl+Y redoes the paint first, then the clear is the next redo.
        QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(cells().at(6, 3, kFloorLayer), std::int16_t{3});
        QCOMPARE(boxPixels(3 * kViewColumns + 6), floorPicture(3));
        QCOMPARE(redoAction->text(), QString("&Redo Clear cells"));
    }

    // A drag held past the grid's edge scrolls the view a cell at a time and goes
    // on: the Brush paints the cells it reaches, a Rectangle stretches to them.
    void dragHeldPastTheEdgeScrollsTheView() {
        QScrollBar* across = bar("MapTileHScroll");
        QScrollBar* down = bar("MapTileVScroll");
        choose("FloorC");
        // 20 pixels right of the grid, level with row 5.
        const QPoint right(grid()->width() + 20, boxCenter(17, 5).y());
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(15, 5));
        QTest::mouseMove(grid(), boxCenter(17, 5));
        QTest::mouseMove(grid(), right);
        // QTRY: the view moves step by step on a timer while the button is held.
        QTRY_VERIFY(across->value() >= 3);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, right);
        const int columns = across->value();
        QCOMPARE(int{state().view.originX}, columns);
        // Painting goes from 15 to 17 + columns; the cells at 14 and past it stay 0.
        for (int x = 14; x <= 19 + columns; ++x)
            QCOMPARE(cells().at(x, 5, kFloorLayer),
                     std::int16_t(x >= 15 && x <= 17 + columns ? 3 : 0));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Paint FloorC"));
        // Three scroll steps later the view has not moved: release stopped the scrolling.
        QTest::qWait(3 * kAutoScrollStepMs); // released: the view stays
        QCOMPARE(across->value(), columns);

        pressKey(Qt::Key_R);
        choose("FloorE");
        // Below the grid, level with column 4; the press at view (2, 13) is map column columns +
        // 2, since the origin moved by columns.
        const QPoint below(boxCenter(4, 15).x(), grid()->height() + 20);
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(2, 13));
        QTest::mouseMove(grid(), below);
        QTRY_VERIFY(down->value() >= 2);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, below);
        const int rows = down->value();
        // The rectangle spans map columns columns + 2 to columns + 4 and rows 13 to 15 + rows; the
        // ring around it stays empty.
        for (int y = 12; y <= 17 + rows; ++y)
            for (int x = columns + 1; x <= columns + 5; ++x)
                QCOMPARE(
                    cells().at(x, y, kFloorLayer),
                    std::int16_t(
                        x >= columns + 2 && x <= columns + 4 && y >= 13 && y <= 15 + rows ? 5 : 0));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Fill rectangle"));
        // The drag's outline mark is gone after the release.
        QVERIFY(grid()->marks().isEmpty());
    }

    void plainClickInsideItsBoxStaysAClick() {
        choose("FloorB");
        // A move that stays inside box 40 still counts as a click.
        const QPoint inBox = TileGrid::pictureRect(40).center();
        QTest::mousePress(grid(), Qt::LeftButton, {}, inBox);
        QTest::mouseMove(grid(), inBox + QPoint(5, 5)); // still box 40
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, inBox + QPoint(5, 5));
        QCOMPARE(cells().at(4, 2, kFloorLayer), std::int16_t{2});
        // Placed as a click, the undo text says Place, not Paint.
        QCOMPARE(window_->findChild<QAction*>("mnuUndo")->text(), QString("&Undo Place FloorB"));
    }

    // A place in the view, not on the map: it names a map cell only while the origin is at (0, 0).
    QPoint boxCenter(int x, int y) { return TileGrid::pictureRect(y * kViewColumns + x).center(); }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Key clicks reach the window only while it is active; a failed wait returns from this
        // helper, not from the test.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), key, modifiers);
    }

    void rectangleToolFillsWhatTheDragSpans() {
        pressKey(Qt::Key_R);
        QCOMPARE(window_->tools().active(), ToolKind::Rectangle);
        QCOMPARE(window_->findChild<QLabel*>("ToolText")->text(), QString("Rectangle"));
        QVERIFY(window_->findChild<QAction*>("toolRectangle")->isChecked());
        choose("FloorE");
        const MapDocument before = state().document();
        // Dragged from the bottom-right corner to the top-left one.
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(6, 5));
        QTest::mouseMove(grid(), boxCenter(4, 4));
        QTest::mouseMove(grid(), boxCenter(2, 3));
        QCOMPARE(grid()->marks().size(), 1); // the outline while dragging
        // While dragging only the outline shows; the map is untouched until release.
        QVERIFY(state().document() == before);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(2, 3));
        // Columns 2 to 6 and rows 3 to 5 get FloorE, code 5; the ring of cells around them stays
        // 0.
        for (int y = 2; y <= 6; ++y)
            for (int x = 1; x <= 7; ++x)
                QCOMPARE(cells().at(x, y, kFloorLayer),
                         std::int16_t(x >= 2 && x <= 6 && y >= 3 && y <= 5 ? 5 : 0));
        QCOMPARE(boxPixels(4 * kViewColumns + 4), floorPicture(5));
        QVERIFY(grid()->marks().isEmpty());
        QCOMPARE(window_->findChild<QAction*>("mnuUndo")->text(), QString("&Undo Fill rectangle"));

        // Escape during a drag drops it.
        const MapDocument filled = state().document();
        // A right drag would clear its rectangle; Escape before the release drops it.
        QTest::mousePress(grid(), Qt::RightButton, {}, boxCenter(3, 3));
        QTest::mouseMove(grid(), boxCenter(8, 8));
        pressKey(Qt::Key_Escape);
        QTest::mouseRelease(grid(), Qt::RightButton, {}, boxCenter(8, 8));
        QVERIFY(state().document() == filled);

        // One undo removes the whole fill.
        window_->findChild<QAction*>("mnuUndo")->trigger();
        QVERIFY(state().document() == before);
    }

    // Edits, drags, undo and redo never read the desktop's clipboard: a slow or
    // huge one costs at most the one Paste.
    void onlyPasteReadsTheClipboard() {
        QGuiApplication::clipboard()->setText(QStringLiteral("some other program's text"));
        // textReads counts reads of the clipboard's text through the window's clipboard.
        const int before = window_->clipboard().textReads();
        choose("FloorC");
        clickBox(20);
        clickBox(21, Qt::RightButton);
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(1, 1));
        QTest::mouseMove(grid(), boxCenter(4, 1));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(4, 1));
        window_->editor()->mnuUndo_Click();
        window_->editor()->mnuRedo_Click();
        window_->findChild<QAction*>("toolSelect")->trigger();
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(1, 1));
        QTest::mouseMove(grid(), boxCenter(2, 2));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(2, 2));
        QCOMPARE(window_->clipboard().textReads(), before);
        QVERIFY(action("mnuPaste")->isEnabled()); // text on offer, not yet read

        // The text is no block: Paste reads it once and says so.
        MessageBoxAnswer answer(QMessageBox::Ok);
        window_->editor()->mnuPaste_Click();
        QVERIFY(answer.seen);
        QVERIFY2(answer.text.contains("not a block of map cells"), qPrintable(answer.text));
        // The one Paste read the text exactly once.
        QCOMPARE(window_->clipboard().textReads(), before + 1);
        QVERIFY(!window_->tools().isPasting());
    }

    // Alt+click, or Tools, Pick (I) and a click, takes the palette choice from a
    // cell; the palette always highlights what a click places.
    void pickTakesTheChoiceFromACell() {
        QCOMPARE(palette()->currentItem(), node("FloorA")); // at start-up
        setUpMap([](MapDocument& d) {
            d.cells.at(3, 2, kFloorLayer) = 4;
            d.cells.at(3, 2, kDoorLayer) = 2;
            d.cells.at(5, 5, kSceneryLayer) = 5;
        });
        // The cell holds a floor and a door; the pick takes the door, ODoor, code 2.
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::AltModifier, boxCenter(3, 2));
        QCOMPARE(palette()->currentItem(), node("ODoor"));
        QVERIFY(node("ODoor")->parent()->isExpanded());
        QCOMPARE(window_->statusBar()->currentMessage(), QString("Picked Opened Door"));
        QVERIFY(!state().isChanged());
        // The picked door is now what a click places.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, boxCenter(7, 7));
        QCOMPARE(cells().at(7, 7, kDoorLayer), std::int16_t{2});

        pressKey(Qt::Key_R);
        pressKey(Qt::Key_I);
        QVERIFY(window_->findChild<QAction*>("toolPick")->isChecked());
        QCOMPARE(window_->findChild<QLabel*>("ToolText")->text(), QString("Pick"));
        QTest::mouseClick(grid(), Qt::LeftButton, {}, boxCenter(5, 5));
        QCOMPARE(palette()->currentItem(), node("WallE"));
        // After one pick the tool goes back to the one before it, Rectangle.
        QCOMPARE(window_->tools().active(), ToolKind::Rectangle);
        QVERIFY(window_->findChild<QAction*>("toolRectangle")->isChecked());

        QTest::mouseClick(window_->findChild<QPushButton*>("EraseBtn"), Qt::LeftButton);
        // With Erase pressed no palette node is current.
        QCOMPARE(palette()->currentItem(), nullptr);
        choose("FloorQ");
        // A saved replace leaves nothing to save, so New asks nothing.
        setUpMap([](MapDocument&) {}); // nothing to save: New asks nothing
        window_->findChild<QAction*>("mnuNew")->trigger();
        // New makes FloorA current again.
        QCOMPARE(palette()->currentItem(), node("FloorA"));
    }

    // A node far down the palette comes wholly into sight, whatever scroll bar
    // the opening of its category brings, and the tree's arrows stay in sight.
    void pickedNodeIsWhollyInSight() {
        setUpMap([](MapDocument& d) { d.cells.at(6, 6, kSceneryLayer) = 35; });
        // Scenery 35 is TOXIN, far down the palette in a closed category.
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::AltModifier, boxCenter(6, 6));
        QCOMPARE(palette()->currentItem(), node("TOXIN"));
        // Pending layout events run first, so the scroll bar the opening brought is in place
        // before the row is measured.
        QCoreApplication::processEvents();
        const QRect row = palette()->visualItemRect(node("TOXIN"));
        QVERIFY2(row.top() >= 0 && row.bottom() < palette()->viewport()->height(),
                 qPrintable(QString("row %1 to %2 in %3")
                                .arg(row.top())
                                .arg(row.bottom())
                                .arg(palette()->viewport()->height())));
        QCOMPARE(palette()->horizontalScrollBar()->value(), 0);
    }

    // Shift at the press, or the Outline toggle, draws only the rectangle's edge.
    void rectangleWithShiftDrawsTheOutline() {
        pressKey(Qt::Key_R);
        choose("WallE");
        // Shift counts only at the press; the release without it still draws the outline.
        QTest::mousePress(grid(), Qt::LeftButton, Qt::ShiftModifier, boxCenter(2, 2));
        QTest::mouseMove(grid(), boxCenter(5, 4));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(5, 4));
        for (int y = 1; y <= 5; ++y)
            for (int x = 1; x <= 6; ++x) {
                const bool edge =
                    x >= 2 && x <= 5 && y >= 2 && y <= 4 && (x == 2 || x == 5 || y == 2 || y == 4);
                QCOMPARE(cells().at(x, y, kSceneryLayer), std::int16_t(edge ? 5 : 0));
            }
        QCOMPARE(window_->findChild<QAction*>("mnuUndo")->text(),
                 QString("&Undo Outline rectangle"));

        pressKey(Qt::Key_O);
        QVERIFY(window_->findChild<QAction*>("toolOutline")->isChecked());
        // With Outline on, a right drag from (2, 2) to (5, 3) clears that rectangle's edge; row 4
        // lies outside it and keeps its walls.
        QTest::mousePress(grid(), Qt::RightButton, {}, boxCenter(2, 2));
        QTest::mouseMove(grid(), boxCenter(5, 3));
        QTest::mouseRelease(grid(), Qt::RightButton, {}, boxCenter(5, 3));
        QCOMPARE(cells().at(3, 2, kSceneryLayer), std::int16_t{0});
        QCOMPARE(cells().at(2, 4, kSceneryLayer), std::int16_t{5});
        QCOMPARE(cells().at(5, 4, kSceneryLayer), std::int16_t{5});
    }

    void fillToolFillsAWalledRoomInOneClick() {
        // A room of floor 3 inside a ring of floor 8.
        setUpMap([](MapDocument& d) {
            for (int y = 1; y <= 7; ++y)
                for (int x = 1; x <= 9; ++x)
                    d.cells.at(x, y, kFloorLayer) = (x == 1 || x == 9 || y == 1 || y == 7) ? 8 : 3;
        });
        const MapDocument before = state().document();
        window_->findChild<QAction*>("toolFill")->trigger();
        choose("FloorK");
        // Clicked inside the room; the ring of floor 8 bounds the fill.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, boxCenter(5, 4));
        int filled = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                filled += cells().at(x, y, kFloorLayer) == 11 ? 1 : 0;
        QCOMPARE(filled, 7 * 5);
        // The ring itself keeps its floor 8.
        QCOMPARE(cells().at(1, 4, kFloorLayer), std::int16_t{8});
        // Box (2, 4) inside the room shows FloorK, code 11.
        QCOMPARE(boxPixels(4 * kViewColumns + 2), floorPicture(11));
        QCOMPARE(window_->findChild<QAction*>("mnuUndo")->text(), QString("&Undo Fill area"));
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(state().document() == before);
    }

    // Wall code 1 is picture kFirstWallPicture, and each next code the next picture.
    QImage wallPicture(int code) { return bitmap(pictureAt(kFirstWallPicture + code - 1)->file); }

    // W, a drag: the wall sections join each other; a right click takes one
    // away and the run ends on both sides of the gap.
    void wallDragJoinsTheWallsItDraws() {
        pressKey(Qt::Key_W);
        QCOMPARE(window_->tools().active(), ToolKind::Wall);
        QVERIFY(action("toolWall")->isChecked());
        // Dragged from (2, 3) to (6, 4): the wall runs five cells along row 3 and row 4 gets
        // nothing.
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(2, 3));
        QTest::mouseMove(grid(), boxCenter(4, 4));
        QTest::mouseMove(grid(), boxCenter(6, 4));
        QCOMPARE(window_->findChild<QLabel*>("ToolText")->text(), QString("Wall  5 x 1"));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(6, 4));
        const std::int16_t run[] = {13, 1, 1, 1, 12}; // WallM, WallA, ..., WallL
        for (int x = 2; x <= 6; ++x) {
            QCOMPARE(cells().at(x, 3, kSceneryLayer), run[x - 2]);
            QCOMPARE(cells().at(x, 4, kSceneryLayer), std::int16_t{0});
        }
        QCOMPARE(boxPixels(3 * kViewColumns + 2), wallPicture(13));
        QCOMPARE(boxPixels(3 * kViewColumns + 4), wallPicture(1));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Draw walls"));

        QTest::mouseClick(grid(), Qt::RightButton, {}, boxCenter(4, 3));
        // With (4, 3) removed, its neighbours become end pieces: (3, 3) WallL, code 12, and (5, 3)
        // WallM, code 13.
        QCOMPARE(cells().at(3, 3, kSceneryLayer), std::int16_t{12});
        QCOMPARE(cells().at(4, 3, kSceneryLayer), std::int16_t{0});
        QCOMPARE(cells().at(5, 3, kSceneryLayer), std::int16_t{13});
        QCOMPARE(boxPixels(3 * kViewColumns + 3), wallPicture(12));
        QCOMPARE(boxPixels(3 * kViewColumns + 4), blankPicture());
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Remove walls"));
    }

    // M, a drag: the floor chosen last inside, joined walls round it, one step.
    void roomDragWallsARoomInOneStep() {
        pressKey(Qt::Key_M);
        // Choosing a floor leaves the Room tool on; the floor becomes the room's.
        choose("FloorE"); // the room's floor: the Room tool stays
        QVERIFY(action("toolRoom")->isChecked());
        const MapDocument before = state().document();
        // Dragged from (1, 1) to (10, 8): ten cells across and eight down.
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(1, 1));
        QTest::mouseMove(grid(), boxCenter(5, 5));
        QTest::mouseMove(grid(), boxCenter(10, 8));
        QCOMPARE(window_->findChild<QLabel*>("ToolText")->text(), QString("Room  10 x 8"));
        QCOMPARE(grid()->marks().size(), 1);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(10, 8));
        for (int y = 0; y <= 9; ++y)
            for (int x = 0; x <= 11; ++x) {
                // The floor fills columns 2 to 9 and rows 2 to 7; the rim one cell round it holds
                // walls.
                const bool inside = x >= 2 && x <= 9 && y >= 2 && y <= 7;
                const bool rim = !inside && x >= 1 && x <= 10 && y >= 1 && y <= 8;
                QCOMPARE(cells().at(x, y, kFloorLayer), std::int16_t(inside ? 5 : 0));
                QCOMPARE(cells().at(x, y, kSceneryLayer) != 0, rim);
            }
        QCOMPARE(cells().at(1, 1, kSceneryLayer), std::int16_t{3});  // WallC
        QCOMPARE(cells().at(5, 1, kSceneryLayer), std::int16_t{1});  // WallA
        QCOMPARE(cells().at(10, 4, kSceneryLayer), std::int16_t{2}); // WallB
        QCOMPARE(cells().at(10, 8, kSceneryLayer), std::int16_t{6}); // WallF
        QCOMPARE(boxPixels(1 * kViewColumns + 1), wallPicture(3));
        QCOMPARE(boxPixels(4 * kViewColumns + 4), floorPicture(5));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Draw room"));
        action("mnuUndo")->trigger();
        QVERIFY(state().document() == before);
    }

    // The walled room with one door of the README, from start-up: M, a drag, the
    // door chosen, a click on the wall. The door takes the wall's place and faces
    // across it; clicked onto a corner, it is refused with the reason.
    void doorClickedOntoAWallTakesItsPlace() {
        // No floor was chosen, so the room's floor is FloorA, code 1.
        pressKey(Qt::Key_M);
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(1, 1));
        QTest::mouseMove(grid(), boxCenter(10, 8));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(10, 8));
        choose("CDoor");
        // Choosing a door leaves the Room tool for the Brush.
        QVERIFY(action("toolBrush")->isChecked()); // the Brush places the door
        // (5, 8) lies in the room's bottom wall.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, boxCenter(5, 8));
        QCOMPARE(cells().at(5, 8, kSceneryLayer), std::int16_t{0});
        QCOMPARE(cells().at(5, 8, kDoorLayer), std::int16_t{1});
        QCOMPARE(cells().at(5, 8, kFloorLayer), std::int16_t{1});
        QCOMPARE(cells().at(4, 8, kSceneryLayer), std::int16_t{12}); // WallL, ending at it
        QCOMPARE(cells().at(6, 8, kSceneryLayer), std::int16_t{13}); // WallM
        QCOMPARE(boxPixels(8 * kViewColumns + 4), wallPicture(12));
        // The pointer leaves and comes back so the status bar names (5, 8) anew.
        QTest::mouseMove(grid(), boxCenter(5, 7));
        QTest::mouseMove(grid(), boxCenter(5, 8));
        QCOMPARE(statusText(), QString("5, 8   FloorA, Closed Door (faces north-south)"));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Place Closed Door"));

        const MapDocument withDoor = state().document();
        // (1, 1) is the room's corner; the door is refused and the cells stay as they were.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, boxCenter(1, 1));
        QCOMPARE(window_->statusBar()->currentMessage(),
                 QString("Closed Door not placed at 1, 1: WallC is a corner, and a door goes "
                         "into a straight wall"));
        QCOMPARE(cells(), withDoor.cells);
    }

    void selectToolCopiesAndPastesARoom() {
        for (int y = 1; y <= 2; ++y)
            for (int x = 1; x <= 3; ++x)
                setCell({x, y}, {{kFloorLayer, x + y}, {kObjectLayer, 3}, {kDoorLayer, 1}});
        window_->refresh();
        auto* paste = window_->findChild<QAction*>("mnuPaste");
        auto* copy = window_->findChild<QAction*>("mnuCopy");
        // Copy is off until a selection exists.
        QVERIFY(!copy->isEnabled());
        pressKey(Qt::Key_S);
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(1, 1));
        QTest::mouseMove(grid(), boxCenter(3, 2));
        QCOMPARE(window_->findChild<QLabel*>("ToolText")->text(), QString("Select  3 x 2"));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(3, 2));
        QCOMPARE(window_->findChild<QLabel*>("ToolText")->text(), QString("Select"));
        QCOMPARE(state().marked, (CellRect{1, 1, 3, 2}));
        // The overview window shows the same marked rectangle as the editor.
        QCOMPARE(window_->overviewWindow()->marked(), (CellRect{1, 1, 3, 2}));
        QVERIFY(copy->isEnabled());
        pressKey(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("zeziviv-map block 1\nwidth 3\n"));

        const MapDocument before = state().document();
        auto* rotate = window_->findChild<QAction*>("mnuRotateRight");
        // Rotate is off while no block waits to be pasted.
        QVERIFY(!rotate->isEnabled());
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(window_->tools().isPasting());
        QTest::mouseMove(grid(), boxCenter(10, 8));
        // Two marks: the selection and the block following the pointer.
        QCOMPARE(grid()->marks().size(), 2); // the selection and the block to paste
        // Turned while it waits: Z turns it right, Shift+Z back.
        QVERIFY(rotate->isEnabled());
        pressKey(Qt::Key_Z);
        // Turned right, the 3 x 2 block becomes 2 wide and 3 high at the same corner.
        QCOMPARE(grid()->marks().last().boxes, QRect(10, 8, 2, 3));
        pressKey(Qt::Key_Z, Qt::ShiftModifier);
        QCOMPARE(grid()->marks().last().boxes, QRect(10, 8, 3, 2));
        QTest::mouseClick(grid(), Qt::LeftButton, {}, boxCenter(10, 8));
        QVERIFY(!window_->tools().isPasting());
        // All ten layers of the pasted cells match the originals.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                for (int layer = 0; layer < 10; ++layer)
                    QCOMPARE(cells().at(10 + x, 8 + y, layer), cells().at(1 + x, 1 + y, layer));
        QCOMPARE(window_->findChild<QAction*>("mnuUndo")->text(), QString("&Undo Paste"));
        window_->findChild<QAction*>("mnuUndo")->trigger();
        QVERIFY(state().document() == before);

        // Text that is no block is refused with a message; nothing is written.
        QGuiApplication::clipboard()->setText(QStringLiteral("not a block"));
        MessageBoxAnswer answer(QMessageBox::Ok);
        paste->trigger();
        QVERIFY(answer.seen);
        QVERIFY2(answer.text.contains("not a block of map cells"), qPrintable(answer.text));
        QVERIFY(!window_->tools().isPasting());
        QVERIFY(state().document() == before);

        // Escape with nothing under way lets go of the selection.
        pressKey(Qt::Key_Escape);
        QVERIFY(state().marked.empty());
        QVERIFY(grid()->marks().isEmpty());
        QVERIFY(!copy->isEnabled());
    }

    // The block waiting to be pasted shows its own pictures with the map showing
    // through, under its dashed frame, only where it lies on the map; put down
    // past the view's edge, it is scrolled into view.
    void pastePreviewShowsTheBlockAndAPastedBlockIsScrolledIntoView() {
        setUpMap([](MapDocument& d) {
            for (int y = 0; y < kMapSize; ++y)
                for (int x = 0; x < kMapSize; ++x)
                    d.cells.at(x, y, kFloorLayer) = 2;
            // Every floor is 2, except the block x + 3y - 1: (1, 1) gets 3, (2, 2) gets 7, (3, 2)
            // gets 8.
            for (int y = 1; y <= 2; ++y)
                for (int x = 1; x <= 3; ++x)
                    d.cells.at(x, y, kFloorLayer) = static_cast<std::int16_t>(x + 3 * y - 1);
        });
        pressKey(Qt::Key_S);
        QTest::mousePress(grid(), Qt::LeftButton, {}, boxCenter(1, 1));
        QTest::mouseMove(grid(), boxCenter(3, 2));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, boxCenter(3, 2));
        pressKey(Qt::Key_C, Qt::ControlModifier);

        // At the map's right edge, the block's third column has no cell to go to.
        bar("MapTileHScroll")->setValue(32);
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QTest::mouseMove(grid(), boxCenter(16, 5));
        QCOMPARE(grid()->marks().last().boxes, QRect(16, 5, 3, 2));
        QList<QPoint> previewed;
        for (const PreviewBox& box : grid()->pastePreview())
            previewed << QPoint(box.column, box.row);
        // Only the four boxes over map cells are previewed; column 18 is absent.
        QCOMPARE(previewed, (QList<QPoint>{{16, 5}, {17, 5}, {16, 6}, {17, 6}}));
        // Box 17, 6 shows the block's cell 1, 1 (floor 7) at 60% over the map's FloorB.
        QImage expected = floorPicture(2);
        {
            QPainter painter(&expected);
            // The block's picture is drawn at the preview's opacity over the map's floor.
            painter.setOpacity(TileGrid::kPastePreviewOpacity);
            painter.drawImage(0, 0, floorPicture(7));
        }
        const QImage shown =
            rgb(grid()->grab(TileGrid::pictureRect(6 * kViewColumns + 17)).toImage());
        int unlike = 0;
        // The 27 x 27 inside skips the two-pixel border where the frame is drawn, and allows 2 per
        // channel for rounding in the blend.
        for (int y = 2; y < 29; ++y)
            for (int x = 2; x < 29; ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                    std::abs(qBlue(a) - qBlue(b)) > 2)
                    ++unlike;
            }
        QCOMPARE(unlike, 0);
        // The preview must differ from the bare map, or the check above would also pass with no
        // preview.
        QVERIFY(shown.copy(2, 2, 27, 27) != floorPicture(2).copy(2, 2, 27, 27));

        // Put down at the bottom-right box of the view, the block is scrolled into
        // view by the least amount.
        bar("MapTileHScroll")->setValue(0);
        QTest::mouseMove(grid(), boxCenter(17, 15));
        // The 3 x 2 block dropped at (17, 15) covers columns 17 to 19 and rows 15 to 16, past a
        // view of 0 to 17 and 0 to 15.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, boxCenter(17, 15));
        QVERIFY(!window_->tools().isPasting());
        QVERIFY(grid()->pastePreview().empty());
        // Cell (19, 16) takes the block's (3, 2), floor 8.
        QCOMPARE(cells().at(19, 16, kFloorLayer), std::int16_t(8));
        // The least scroll that shows the block is 19 - 17 = 2 columns and 16 - 15 = 1 row.
        QCOMPARE(bar("MapTileHScroll")->value(), 2);
        QCOMPARE(bar("MapTileVScroll")->value(), 1);
        QCOMPARE(state().view.originX, 2);
        QCOMPARE(state().view.originY, 1);
    }

    void paintingMendsUnknownSceneryWithoutMarkingTheMap() {
        // Scenery 30 is not a known code; drawing the map clears it.
        setCell({3, 3}, {{kFloorLayer, 2}, {kSceneryLayer, 30}});
        window_->refresh();
        QCOMPARE(cells().at(3, 3, kSceneryLayer), std::int16_t(0));
        // The mending does not count as an edit: the map stays unchanged.
        QVERIFY(!state().isChanged());
        QCOMPARE(boxPixels(3 * kViewColumns + 3), floorPicture(2));
        // Said once in the status bar; a repaint that clears nothing says nothing new.
        QStatusBar* bar = window_->statusBar();
        QCOMPARE(bar->currentMessage(),
                 QString("scenery code 30 at 3, 3 cleared: not a code the editor knows"));
        bar->clearMessage();
        // A second refresh finds nothing to clear and says nothing.
        window_->refresh();
        QCOMPARE(bar->currentMessage(), QString());

        // A map that comes in with another unknown code is mended as it is shown,
        // and told the same way.
        setUpMap([](MapDocument& d) { d.cells.at(5, 4, kSceneryLayer) = 99; });
        QCOMPARE(cells().at(5, 4, kSceneryLayer), std::int16_t(0));
        QCOMPARE(bar->currentMessage(),
                 QString("scenery code 99 at 5, 4 cleared: not a code the editor knows"));
    }

    // A move of the view across and down at once (a problem shown, an overview
    // click, a paste, the cell cursor) goes straight to its origin: the corner
    // the bars would pass one at a time never shows, and its unknown scenery stays.
    void viewMovedAcrossAndDownKeepsTheCornerItNeverShows() {
        setUpMap([](MapDocument& d) { d.cells.at(35, 2, kSceneryLayer) = 30; });
        // To centre (40, 40) the origin goes to 40 - 9 = 31 and 40 - 8 = 32; moving across first
        // would pass origin (31, 0), which shows (35, 2).
        window_->showProblemCell(40, 40);
        QCOMPARE(QPoint(state().view.originX, state().view.originY), QPoint(31, 32));
        QCOMPARE(bar("MapTileHScroll")->value(), 31);
        QCOMPARE(bar("MapTileVScroll")->value(), 32);
        // The unknown scenery at (35, 2) stays, since that corner never showed.
        QCOMPARE(cells().at(35, 2, kSceneryLayer), std::int16_t(30));
        QVERIFY(!state().isChanged());
    }

    void shiftAsksBeforeLosingFloor_data() {
        QTest::addColumn<bool>("floorOnLostLine");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("shifted");
        // Shifting left drops column 0; with a floor there the user is asked first.
        QTest::newRow("floor lost, Yes") << true << QMessageBox::Yes << true;
        QTest::newRow("floor lost, No") << true << QMessageBox::No << false;
        // With column 0 empty nothing is lost and the shift happens without a question.
        QTest::newRow("nothing lost, no question") << false << QMessageBox::No << true;
    }
    void shiftAsksBeforeLosingFloor() {
        QFETCH(bool, floorOnLostLine);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, shifted);
        // The floor 4 at (1, 5) moves to (0, 5) when the map shifts left.
        setCell({1, 5}, {{kFloorLayer, 4}});
        if (floorOnLostLine)
            setCell({0, 5}, {{kFloorLayer, 7}});
        window_->refresh();

        MessageBoxAnswer box(answer);
        QTest::mouseClick(window_->findChild<QAbstractButton*>("btnShiftMap0"), Qt::LeftButton);
        QCOMPARE(box.seen, floorOnLostLine);
        if (box.seen) {
            QCOMPARE(box.title, QString("Zeziviv"));
            QCOMPARE(box.text, QString("You will lose tiles by shifting left; continue?"));
            QCOMPARE(box.icon, QMessageBox::NoIcon);
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        // Shifted, (0, 5) shows the moved 4; refused, the 7 stays; with no floor there and no
        // shift, 0.
        const int shownAtZero = shifted ? 4 : (floorOnLostLine ? 7 : 0);
        QCOMPARE(cells().at(0, 5, kFloorLayer), std::int16_t(shownAtZero));
        // Box 5 x 18 is view column 0, row 5, cell (0, 5).
        QCOMPARE(boxPixels(5 * kViewColumns),
                 shownAtZero ? floorPicture(shownAtZero) : blankPicture());
    }

    // The window's icon is the program's, at every size the desktop may ask for.
    void windowIconComesInEverySize() {
        QList<QSize> sizes;
        for (int size : {16, 32, 48, 64, 128, 256})
            sizes << QSize(size, size);
        // QTRY: the icon arrives after the window's first paint.
        QTRY_COMPARE(window_->windowIcon().availableSizes(), sizes);
    }

    // Start-up reads the pictures beside building the window: the window it
    // gives has them all, in the palette and in the grid.
    void startupGivesTheWindowItsPictures() {
        // A second window, built by startEditor apart from the test's window_, and not shown until
        // show() below.
        const std::unique_ptr<Zeziviv> editor = startEditor(folder_.path());
        QVERIFY(editor != nullptr);
        const auto* tree = editor->findChild<QTreeWidget*>("MapComponents");
        int pictured = 0;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
            pictured += (*it)->icon(0).isNull() ? 0 : 1;
        // Every node but the top-level categories has a picture.
        QCOMPARE(pictured, kPaletteNodeCount - tree->topLevelItemCount());
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        auto* grid = editor->findChild<TileGrid*>("MapTile");
        QCOMPARE(rgb(grid->grab(TileGrid::pictureRect(0)).toImage()), blankPicture());
    }

    void startupFailureNamesTheFileAndOpensNoWindow() {
        PictureFolder broken;
        // One picture missing is enough to stop start-up.
        broken.remove("32floorm.bmp");
        MessageBoxAnswer box(QMessageBox::Ok);
        const std::unique_ptr<Zeziviv> editor = startEditor(broken.path());
        // A failed start gives no window and a message naming the file.
        QVERIFY(editor == nullptr);
        QVERIFY(box.seen);
        QCOMPARE(box.title, QString("Zeziviv"));
        QVERIFY2(box.text.contains("bmp/32floorm.bmp"), qPrintable(box.text));
        QVERIFY2(box.text.contains("does not exist"), qPrintable(box.text));
    }
};

// QTEST_MAIN builds the application and runs the test slots in order; the moc include must come
// after the class it serves.
QTEST_MAIN(TestEditorWindow)
#include "editor_fixture.h"
#include "test_editor_window.moc"
