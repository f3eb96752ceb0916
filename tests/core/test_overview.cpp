// Where the overview draws each cell and the view, which cell a pixel shows, and
// where a click in it, or a cell to be shown, puts the view.

#include "core/view/overview.h"

#include <QtTest>

using namespace zeziviv;

class TestOverview : public QObject {
    Q_OBJECT

private slots:
    void clickPutsTheViewAroundTheCell_data();
    void clickPutsTheViewAroundTheCell();
    void cellsAndViewInPixels();
    void showingACellMovesTheViewOnlyWhenItIsOffScreen_data();
    void showingACellMovesTheViewOnlyWhenItIsOffScreen();
};

// Each row gives a pixel of the 400 x 400 overview, the cell it falls in at 8 pixels a cell, and
// the origin that centres the 18 x 16-cell view on that cell, held within 0 to 32 across and 0 to
// 34 down.
void TestOverview::clickPutsTheViewAroundTheCell_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("origin");

    QTest::newRow("top-left corner") << QPoint(0, 0) << QPoint(0, 0) << QPoint(0, 0);
    // 399 / 8 = 49.875 falls in cell 49; centring gives 49 - 9 = 40, held at the largest origin,
    // 32.
    QTest::newRow("top-right corner") << QPoint(399, 0) << QPoint(49, 0) << QPoint(32, 0);
    QTest::newRow("bottom-left corner") << QPoint(0, 399) << QPoint(0, 49) << QPoint(0, 34);
    QTest::newRow("bottom-right corner") << QPoint(399, 399) << QPoint(49, 49) << QPoint(32, 34);
    QTest::newRow("last pixel of cell 0") << QPoint(7, 7) << QPoint(0, 0) << QPoint(0, 0);
    // Pixel 8 is the first of cell 1; centring gives 1 - 9 and 1 - 8, both held at 0.
    QTest::newRow("first pixel of cell 1") << QPoint(8, 8) << QPoint(1, 1) << QPoint(0, 0);
    // Cell 25 less half the view, 9 across and 8 down, gives 16 and 17.
    QTest::newRow("middle") << QPoint(200, 200) << QPoint(25, 25) << QPoint(16, 17);
    QTest::newRow("centred, just inside") << QPoint(328, 336) << QPoint(41, 42) << QPoint(32, 34);
    // 42 - 9 = 33 and 43 - 8 = 35 each pass their limit by one and are held at 32 and 34.
    QTest::newRow("clamped at 32 and 34") << QPoint(336, 344) << QPoint(42, 43) << QPoint(32, 34);
    QTest::newRow("centred near the top-left") << QPoint(80, 72) << QPoint(10, 9) << QPoint(1, 1);
    // Pixels outside the overview still map to a cell: -30 is held at column 0 and 900 at row 49.
    QTest::newRow("dragged past the left and bottom")
        << QPoint(-30, 900) << QPoint(0, 49) << QPoint(0, 34);
}

void TestOverview::clickPutsTheViewAroundTheCell() {
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, origin);
    // The starting origin 5, 6 plays no part in any expected origin, so the result depends on the
    // cell alone.
    Viewport view;
    view.originX = 5;
    view.originY = 6;
    const CellPos at = overviewCellAt(pixel.x(), pixel.y());
    QCOMPARE(QPoint(at.x, at.y), cell);
    const CellPos moved = originCentredOn(view, at);
    QCOMPARE(QPoint(moved.x, moved.y), origin);
}

// Cells are 8 pixels square at 8 times their position; the view starts at 8 times its origin and
// spans 18 x 16 cells, 144 x 128 pixels, so at origin 32, 34 it ends exactly at the overview's
// edge: 256 + 144 = 272 + 128 = 400.
void TestOverview::cellsAndViewInPixels() {
    QCOMPARE(overviewCellRect({0, 0}), (PixelRect{0, 0, 8, 8}));
    QCOMPARE(overviewCellRect({49, 0}), (PixelRect{392, 0, 8, 8}));
    QCOMPARE(overviewCellRect({3, 49}), (PixelRect{24, 392, 8, 8}));
    Viewport view;
    view.originX = 32;
    view.originY = 34;
    QCOMPARE(overviewViewRect(view), (PixelRect{256, 272, 144, 128}));
}

// A cell already in view leaves the origin alone; any other cell gets the same centring as a
// click, on both axes.
void TestOverview::showingACellMovesTheViewOnlyWhenItIsOffScreen_data() {
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("expected");

    // Origin 10, 10 shows columns 10 to 27 and rows 10 to 25, so cell 27, 25 is the last one in
    // view.
    QTest::newRow("on screen: stays") << QPoint(10, 10) << QPoint(27, 25) << QPoint(10, 10);
    // Row 25 lies inside rows 20 to 35, yet y still moves to 25 - 8 = 17, while x, 0 - 9, is held
    // at 0.
    QTest::newRow("left edge of the map") << QPoint(20, 20) << QPoint(0, 25) << QPoint(0, 17);
    QTest::newRow("right edge of the map") << QPoint(0, 0) << QPoint(49, 3) << QPoint(32, 0);
    QTest::newRow("top edge of the map") << QPoint(20, 20) << QPoint(30, 0) << QPoint(21, 0);
    QTest::newRow("bottom edge of the map") << QPoint(0, 0) << QPoint(8, 49) << QPoint(0, 34);
    // Columns 0 to 17 are shown, so column 18 is just off and the origin becomes 18 - 9 = 9.
    QTest::newRow("just right of the view") << QPoint(0, 0) << QPoint(18, 5) << QPoint(9, 0);
    QTest::newRow("just below the view") << QPoint(0, 0) << QPoint(5, 16) << QPoint(0, 8);
}

void TestOverview::showingACellMovesTheViewOnlyWhenItIsOffScreen() {
    QFETCH(QPoint, origin);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, expected);
    Viewport view;
    view.originX = static_cast<std::int16_t>(origin.x());
    view.originY = static_cast<std::int16_t>(origin.y());
    const CellPos moved = originShowing(view, {cell.x(), cell.y()});
    QCOMPARE(QPoint(moved.x, moved.y), expected);
    view.originX = static_cast<std::int16_t>(moved.x);
    view.originY = static_cast<std::int16_t>(moved.y);
    // With the new origin the view has a box for the cell, so the cell is on screen.
    QVERIFY(view.boxOfCell({cell.x(), cell.y()}).has_value());
}

QTEST_APPLESS_MAIN(TestOverview)
#include "test_overview.moc"
