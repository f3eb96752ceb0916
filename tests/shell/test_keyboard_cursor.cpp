// The main window without the mouse: the tile grid's cell cursor moved by the
// arrows past the view's edge, Space, Enter and Delete at it, and the shift
// arrows' focus frame.

#include "core/catalogue/catalogue.h"
#include "image_pixels.h"
#include "platform/picture_folder.h"
#include "shell/main_window.h"
#include "shell/tile_grid.h"
#include "shell/window_look.h"
#include "shown_editor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace zeziviv;
using zeziviv::testing::countOf;
using zeziviv::testing::PictureFolder;
using zeziviv::testing::rgb;

class TestKeyboardCursor : public QObject {
    Q_OBJECT

private:
    PictureFolder folder_;
    std::unique_ptr<Zeziviv> window_;

    const EditorState& state() { return window_->editorState(); }
    std::int16_t at(CellPos cell, int layer) {
        return state().document().cells.at(cell.x, cell.y, layer);
    }
    TileGrid* grid() { return window_->findChild<TileGrid*>("MapTile"); }
    QScrollBar* bar(const char* name) { return window_->findChild<QScrollBar*>(name); }
    QAction* action(const char* name) { return window_->findChild<QAction*>(name); }
    QString statusText() { return window_->findChild<QLabel*>("StatusText")->text(); }
    CellPos cursor() { return window_->cellCursor().cell(); }
    QPoint origin() { return {state().view.originX, state().view.originY}; }
    // Keys go where a user's would: to the widget with the focus.
    void press(Qt::Key key, int times = 1, Qt::KeyboardModifiers keys = {}) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key, keys);
    }
    void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers keys) {
        QKeyEvent event(type, key, keys);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    // The pixels of the keyboard's colour in the grid's box at `columnRow`.
    int cursorPixels(QPoint columnRow) {
        const int pitch = grid()->pitch();
        const QImage box =
            rgb(grid()
                    ->grab(QRect(columnRow.x() * pitch, columnRow.y() * pitch, pitch, pitch))
                    .toImage());
        return countOf(box, keyboardFocusColour().rgb());
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        QSettings().clear();
        window_ = zeziviv::testing::shownEditor(folder_.path());
        QVERIFY(window_);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void keysPlaceAndClearAtTheCursorAsClicksDo() {
        QVERIFY(window_->choosePaletteNode("FloorC"));
        // Tab from the scroll bars, which have the focus at start-up.
        QCOMPARE(QApplication::focusWidget(), bar("MapTileHScroll"));
        press(Qt::Key_Tab, 2);
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(cursor(), (CellPos{0, 0}));
        QVERIFY(cursorPixels({0, 0}) >= 4 * 28);
        // The status bar names the cursor's cell as it names the pointer's.
        QVERIFY2(statusText().startsWith("0, 0"), qPrintable(statusText()));
        QVERIFY(action("mnuDelete")->isEnabled());

        // Right past the view's right edge (18 columns) and down past its bottom
        // (16 rows): the view follows one cell a step, through the scroll bars.
        press(Qt::Key_Right, 20);
        QCOMPARE(cursor(), (CellPos{20, 0}));
        QCOMPARE(origin(), QPoint(3, 0));
        QCOMPARE(bar("MapTileHScroll")->value(), 3);
        press(Qt::Key_Down, 17);
        press(Qt::Key_Up);
        press(Qt::Key_Down);
        press(Qt::Key_Left);
        press(Qt::Key_Right);
        const CellPos cell{20, 17};
        QCOMPARE(cursor(), cell);
        QCOMPARE(origin(), QPoint(3, 2));
        QCOMPARE(bar("MapTileVScroll")->value(), 2);
        QCOMPARE(cursorPixels({0, 0}), 0);
        QVERIFY(cursorPixels({17, 15}) >= 4 * 28);
        QVERIFY2(statusText().startsWith("20, 17"), qPrintable(statusText()));

        // Space places the palette's choice as a click does, one step.
        press(Qt::Key_Space);
        QCOMPARE(at(cell, kFloorLayer), std::int16_t(3));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Place FloorC"));
        // Enter, a wall over that floor.
        QVERIFY(window_->choosePaletteNode("WallE"));
        press(Qt::Key_Return);
        const std::int16_t wall = at(cell, kSceneryLayer);
        QVERIFY(wall != 0);
        QCOMPARE(at(cell, kFloorLayer), std::int16_t(3));

        // Delete with no cells marked: a right click, the floor stays.
        QVERIFY(state().marked.empty());
        press(Qt::Key_Delete);
        QCOMPARE(at(cell, kSceneryLayer), std::int16_t(0));
        QCOMPARE(at(cell, kFloorLayer), std::int16_t(3));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Clear cell"));
        QCOMPARE(QApplication::focusWidget(), grid());

        // The keypad's Enter clicks too; with the cells marked, Delete empties
        // them, floor and all, as it does without the cursor.
        QVERIFY(window_->choosePaletteNode("WallE"));
        press(Qt::Key_Enter, 1, Qt::KeypadModifier);
        QCOMPARE(at(cell, kSceneryLayer), wall);
        action("mnuSelectAll")->trigger();
        press(Qt::Key_Delete);
        QCOMPARE(at(cell, kFloorLayer), std::int16_t(0));
        QCOMPARE(at(cell, kSceneryLayer), std::int16_t(0));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Delete"));
        press(Qt::Key_Escape);
        QVERIFY(state().marked.empty());

        // Elsewhere the keys keep their own work: Tab to the palette's search
        // field, then to its tree, whose arrows move in the palette, and Delete
        // has nothing to delete.
        QVERIFY(window_->choosePaletteNode("FloorC"));
        press(Qt::Key_Space);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_->findChild<QWidget*>("PaletteSearch"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_->findChild<QWidget*>("MapComponents"));
        QVERIFY(!action("mnuDelete")->isEnabled());
        QCOMPARE(cursorPixels({17, 15}), 0);
        press(Qt::Key_Down);
        press(Qt::Key_Delete);
        QCOMPARE(cursor(), cell);
        QCOMPARE(at(cell, kFloorLayer), std::int16_t(3));
        // Chosen from the Tools menu, a cursor command gives the grid the keys.
        action("mnuCursorDown")->trigger();
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(cursor(), (CellPos{20, 18}));
        QCOMPARE(origin(), QPoint(3, 3));

        // A click puts the cursor on its cell and gives the grid the keys.
        QTest::mouseClick(grid(), Qt::LeftButton, {}, TileGrid::pictureRect(5).center());
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(cursor(), (CellPos{3 + 5, 3}));
        // Its frame waits for the keys: a mouse user sees none.
        QCOMPARE(cursorPixels({5, 0}), 0);
        press(Qt::Key_Left);
        QCOMPARE(cursor(), (CellPos{3 + 4, 3}));
        QVERIFY(cursorPixels({4, 0}) >= 4 * 28);
    }

    // Copy and paste from the keyboard: the block waits at the cursor, moves
    // with it, and Space puts it there.
    void aPastedBlockWaitsAtTheCursor() {
        QVERIFY(window_->choosePaletteNode("FloorC"));
        grid()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        press(Qt::Key_S);
        press(Qt::Key_Space);
        QCOMPARE(state().marked, CellRect::spanning({1, 1}, {1, 1}));
        press(Qt::Key_C, 1, Qt::ControlModifier);
        press(Qt::Key_Escape);
        press(Qt::Key_V, 1, Qt::ControlModifier);
        press(Qt::Key_Right, 3);
        const std::vector<ToolMark> marks = window_->tools().marks();
        QCOMPARE(marks.size(), std::size_t(1));
        QCOMPARE(marks[0].kind, ToolMark::Kind::Paste);
        QCOMPARE(marks[0].cells, CellRect::spanning({4, 1}, {4, 1}));
        press(Qt::Key_Space);
        QCOMPARE(at({4, 1}, kFloorLayer), std::int16_t(3));
        QCOMPARE(action("mnuUndo")->text(), QString("&Undo Paste"));
        QVERIFY(!window_->tools().isPasting());
    }

    void shiftArrowsDrag_data() {
        QTest::addColumn<Qt::Key>("tool");
        QTest::addColumn<bool>("fills");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<bool>("outline");
        QTest::newRow("Rectangle") << Qt::Key_R << true << false << false;
        QTest::newRow("Rectangle, Outline") << Qt::Key_R << true << false << true;
        QTest::newRow("Select") << Qt::Key_S << false << true << false;
        QTest::newRow("Brush: arrows alone") << Qt::Key_B << false << false << false;
    }

    // Shift with the arrows drags a Rectangle or a Select mark from the cursor's
    // cell to where it goes; letting go of Shift ends the drag as the mouse
    // button's release does.
    void shiftArrowsDrag() {
        QFETCH(Qt::Key, tool);
        QFETCH(bool, fills);
        QFETCH(bool, marks);
        QFETCH(bool, outline);
        QVERIFY(window_->choosePaletteNode("FloorC"));
        grid()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Right, 2);
        press(Qt::Key_Down, 2);
        press(tool);
        if (outline) {
            // The Outline toggle from the Tools menu, by its keys.
            auto* tools = window_->findChild<QMenu*>("mnuTools");
            tools->popup(window_->mapToGlobal(QPoint(0, 0)));
            QTRY_VERIFY(QApplication::activePopupWidget() == tools);
            for (int i = 0; i < 8; ++i)
                QTest::keyClick(tools, Qt::Key_Down);
            QTest::keyClick(tools, Qt::Key_Return);
            QTRY_VERIFY(action("toolOutline")->isChecked());
            QCOMPARE(QApplication::focusWidget(), grid());
        }
        // Shift held through the arrows (QTest would let go of it after each).
        send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        for (Qt::Key key :
             {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}) {
            send(QEvent::KeyPress, key, Qt::ShiftModifier);
            send(QEvent::KeyRelease, key, Qt::ShiftModifier);
        }
        QCOMPARE(cursor(), (CellPos{5, 4}));
        if (fills)
            QCOMPARE(window_->findChild<QLabel*>("ToolText")->text(), QString("Rectangle  4 x 3"));
        QCOMPARE(at({2, 2}, kFloorLayer), std::int16_t(0)); // nothing before the release
        send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);

        const std::int16_t placed = fills ? 3 : 0;
        for (int y = 1; y <= 5; ++y)
            for (int x = 1; x <= 6; ++x) {
                const bool edge = x == 2 || x == 5 || y == 2 || y == 4;
                const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 4 && (edge || !outline);
                QCOMPARE(at({x, y}, kFloorLayer), inside ? placed : std::int16_t(0));
            }
        QCOMPARE(action("mnuUndo")->isEnabled(), fills);
        QCOMPARE(state().marked, marks ? CellRect::spanning({2, 2}, {5, 4}) : CellRect{});
        QVERIFY(!window_->tools().gestureUnderWay());
    }

    // A menu opened over the grid keeps its own keys: Space, Enter and the
    // arrows choose in the menu, and nothing happens at the cursor.
    void openMenuKeepsItsKeys() {
        QVERIFY(window_->choosePaletteNode("FloorC"));
        grid()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Right, 2);
        auto* view = window_->findChild<QMenu*>("mnuView");
        view->popup(window_->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(QApplication::activePopupWidget() == view);
        QTest::keyClick(view, Qt::Key_Space);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(cursor(), (CellPos{2, 0}));
        // Down to Zoom In, and Enter chooses it.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(state().view.zoom, std::int16_t(200));
        QCOMPARE(state().document().cells.at(2, 0, kFloorLayer), std::int16_t(0));
        QCOMPARE(QApplication::focusWidget(), grid());
    }

    // The view scrolled away by its bar: the cursor stays in view, and the
    // arrows go on from there. A problem's cell shown takes the cursor.
    void cursorStaysInTheViewWhenTheBarsMoveIt() {
        grid()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down, 3);
        QCOMPARE(cursor(), (CellPos{0, 3}));
        bar("MapTileHScroll")->setValue(30);
        QCOMPARE(cursor(), (CellPos{30, 3}));
        QVERIFY(cursorPixels({0, 3}) >= 4 * 28);
        press(Qt::Key_Left);
        QCOMPARE(cursor(), (CellPos{29, 3}));
        QCOMPARE(origin(), QPoint(29, 0));
        window_->showProblemCell(45, 40);
        QCOMPARE(cursor(), (CellPos{45, 40}));
        QVERIFY(state().view.boxOfCell(cursor()).has_value());
        press(Qt::Key_Up);
        QCOMPARE(cursor(), (CellPos{45, 39}));
    }

    // A shift arrow that holds the focus is framed in the keyboard's colour, so
    // that Space does not shift the map unseen; the others are not.
    void shiftArrowShowsTheFocus() {
        QList<QAbstractButton*> arrows;
        for (int i = 0; i < 4; ++i)
            arrows << window_->findChild<QAbstractButton*>(QString("btnShiftMap%1").arg(i));
        const QRgb frame = keyboardFocusColour().rgb();
        for (QAbstractButton* arrow : arrows)
            QCOMPARE(countOf(rgb(arrow->grab().toImage()), frame), 0);
        arrows[2]->setFocus(Qt::TabFocusReason);
        for (QAbstractButton* arrow : arrows) {
            const QImage shown = rgb(arrow->grab().toImage());
            if (arrow == arrows[2])
                QVERIFY2(countOf(shown, frame) >= 4 * (shown.width() - 4),
                         qPrintable(QString::number(countOf(shown, frame))));
            else
                QCOMPARE(countOf(shown, frame), 0);
        }
        // Tab moves the frame to the next arrow.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), arrows[3]);
        QCOMPARE(countOf(rgb(arrows[2]->grab().toImage()), frame), 0);
        QVERIFY(countOf(rgb(arrows[3]->grab().toImage()), frame) > 0);
    }
};

QTEST_MAIN(TestKeyboardCursor)
#include "test_keyboard_cursor.moc"
