// The view at any size and zoom: which cell a box shows, how far the bars
// scroll, the size that fits an area, and zooming around the cell under the
// pointer; and where a tool window stands on the screen.

#include "core/view/viewport.h"
#include "core/view/window_placement.h"

#include <QtTest>

using namespace zeziviv;

// QtTest runs these private slots in the order declared; each slot ending in _data fills the table
// that the slot of the same name without that suffix then fetches one row at a time.
class ViewportTest : public QObject {
    Q_OBJECT

private slots:
    void sizeFollowsTheArea_data();
    void sizeFollowsTheArea();
    void boxShowsItsCell_data();
    void boxShowsItsCell();
    void zoomKeepsTheCellUnderThePointer_data();
    void zoomKeepsTheCellUnderThePointer();
    void zoomSteps();
    void areaIsScrolledIntoView_data();
    void areaIsScrolledIntoView();
    void blockWaitsInTheMiddleOfTheView_data();
    void blockWaitsInTheMiddleOfTheView();
    void dragPastTheEdgeScrollsOneCellTowardThePointer_data();
    void dragPastTheEdgeScrollsOneCellTowardThePointer();
    void windowsStayOnTheScreen();
};

// The least scroll that shows an area wholly, each way on its own; an area
// larger than the view shows from its left or top edge.
void ViewportTest::areaIsScrolledIntoView_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QRect>("area"); // cells
    QTest::addColumn<QPoint>("shown");
    QTest::newRow("already in view")
        << 100 << QPoint(10, 10) << QRect(12, 12, 3, 3) << QPoint(10, 10);
    // At 100% the 576 pixels hold 18 columns, and the area ends before column 30, so the origin
    // moves to 30 - 18 = 12 while y stays at 10.
    QTest::newRow("past the right edge")
        << 100 << QPoint(10, 10) << QRect(25, 12, 5, 2) << QPoint(12, 10);
    QTest::newRow("past the bottom edge")
        << 100 << QPoint(10, 10) << QRect(12, 24, 2, 4) << QPoint(10, 12);
    // The area reaches the map's last cell, so the origin lands at the greatest values: 50 - 18 =
    // 32 and 50 - 16 = 34.
    QTest::newRow("past both, down to the map's corner")
        << 100 << QPoint(10, 10) << QRect(45, 45, 5, 5) << QPoint(32, 34);
    QTest::newRow("left of and above the view")
        << 100 << QPoint(10, 10) << QRect(5, 3, 2, 2) << QPoint(5, 3);
    // The 20 columns do not fit in 18, so x goes to the area's left edge at 12; the 2 rows already
    // show, so y stays.
    QTest::newRow("wider than the view")
        << 100 << QPoint(10, 10) << QRect(12, 12, 20, 2) << QPoint(12, 10);
    QTest::newRow("zoomed in, larger than the view")
        << 400 << QPoint(8, 8) << QRect(10, 10, 5, 5) << QPoint(10, 10);
    // At 400% the view is 4 x 4 cells. The 3 columns fit, giving 50 - 4 = 46. The 6 rows do not,
    // so y would go to 47, but the maximum holds it at 46.
    QTest::newRow("larger than the view at the map's edge")
        << 400 << QPoint(8, 8) << QRect(47, 47, 3, 6) << QPoint(46, 46);
    QTest::newRow("the whole map in view")
        << 25 << QPoint(0, 0) << QRect(40, 40, 10, 10) << QPoint(0, 0);
}

void ViewportTest::areaIsScrolledIntoView() {
    QFETCH(int, zoom);
    QFETCH(QPoint, origin);
    QFETCH(QRect, area);
    QFETCH(QPoint, shown);
    Viewport view;
    view.zoom = static_cast<std::int16_t>(zoom);
    // fitTo runs before the origin is set, so its clamping of the origin cannot change the origin
    // a row gives.
    view.fitTo(576, 512);
    view.originX = static_cast<std::int16_t>(origin.x());
    view.originY = static_cast<std::int16_t>(origin.y());
    const CellPos at = view.originShowingArea({area.x(), area.y()}, area.width(), area.height());
    QCOMPARE(QPoint(at.x, at.y), shown);
}

void ViewportTest::blockWaitsInTheMiddleOfTheView_data() {
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("block");
    QTest::addColumn<QPoint>("at");
    // With an 18 x 16 view this is 10 + (18 - 4) / 2 = 17 and 10 + (16 - 2) / 2 = 17.
    QTest::newRow("a small block") << QPoint(10, 10) << QSize(4, 2) << QPoint(17, 17);
    QTest::newRow("one cell") << QPoint(0, 0) << QSize(1, 1) << QPoint(8, 7);
    // A block wider than the view starts at the view's left column, here 10; y is 10 + (16 - 3) /
    // 2 = 16.
    QTest::newRow("wider than the view") << QPoint(10, 10) << QSize(30, 3) << QPoint(10, 16);
    QTest::newRow("as large as the map") << QPoint(32, 34) << QSize(50, 50) << QPoint(32, 34);
}

void ViewportTest::blockWaitsInTheMiddleOfTheView() {
    QFETCH(QPoint, origin);
    QFETCH(QSize, block);
    QFETCH(QPoint, at);
    // No fitTo is called here; the expected cells in the rows are worked for a view of 18 x 16
    // cells.
    Viewport view;
    view.originX = static_cast<std::int16_t>(origin.x());
    view.originY = static_cast<std::int16_t>(origin.y());
    const CellPos cell = view.centredBlockAt(block.width(), block.height());
    QCOMPARE(QPoint(cell.x, cell.y), at);
}

// A drag held past the view's edge: one cell a step toward the pointer on each
// axis it lies past, none past the map's edge; the drag goes on at the pointer's
// cell kept inside the view.
void ViewportTest::dragPastTheEdgeScrollsOneCellTowardThePointer_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("pointer");  // its cell with the view at `origin`
    QTest::addColumn<QList<int>>("step"); // origin x, y and cell x, y after it; none: empty
    const QList<int> none;
    QTest::newRow("over the view") << 100 << QPoint(0, 0) << QPoint(17, 15) << none;
    // With the origin at 0 the view covers columns 0 to 17, so column 18 is one past it. After the
    // step the origin is 1 and column 18 is the last one shown.
    QTest::newRow("past the right edge")
        << 100 << QPoint(0, 0) << QPoint(18, 5) << QList<int>{1, 0, 18, 5};
    // The origin still moves by only one cell, and the cell is kept at 18, the last column in
    // view.
    QTest::newRow("far past the right edge: still one cell")
        << 100 << QPoint(0, 0) << QPoint(40, 5) << QList<int>{1, 0, 18, 5};
    QTest::newRow("past the left edge")
        << 100 << QPoint(5, 3) << QPoint(2, 8) << QList<int>{4, 3, 4, 8};
    QTest::newRow("above the view")
        << 100 << QPoint(5, 3) << QPoint(9, 1) << QList<int>{5, 2, 9, 2};
    // Both axes step, so the view covers columns 11 to 28 and rows 11 to 26, and the cell is held
    // to (28, 26).
    QTest::newRow("past the bottom-right corner")
        << 100 << QPoint(10, 10) << QPoint(30, 27) << QList<int>{11, 11, 28, 26};
    // x cannot go below 0 and row 9 is already in view, so nothing moves and no step is given.
    QTest::newRow("left of the map's left edge") << 100 << QPoint(0, 4) << QPoint(-2, 9) << none;
    QTest::newRow("past the map's right edge") << 100 << QPoint(32, 0) << QPoint(52, 3) << none;
    // x is held at 32 and the cell at column 49; only y steps, to 1, so the cell's row is 16, the
    // last row of 1 to 16.
    QTest::newRow("past the map's right edge and below the view")
        << 100 << QPoint(32, 0) << QPoint(52, 17) << QList<int>{32, 1, 49, 16};
    QTest::newRow("past the map's bottom-left corner")
        << 100 << QPoint(0, 34) << QPoint(-1, 50) << none;
    // Only x can move, to 5; the cell's row -1 is kept to row 0.
    QTest::newRow("above the map, left of the view")
        << 100 << QPoint(6, 0) << QPoint(3, -1) << QList<int>{5, 0, 5, 0};
    QTest::newRow("the whole map in view") << 25 << QPoint(0, 0) << QPoint(50, 50) << none;
}

void ViewportTest::dragPastTheEdgeScrollsOneCellTowardThePointer() {
    QFETCH(int, zoom);
    QFETCH(QPoint, origin);
    QFETCH(QPoint, pointer);
    QFETCH(QList<int>, step);
    Viewport view;
    view.zoom = static_cast<std::int16_t>(zoom);
    view.fitTo(576, 512);
    view.originX = static_cast<std::int16_t>(origin.x());
    view.originY = static_cast<std::int16_t>(origin.y());
    const std::optional<AutoScrollStep> taken = view.autoScrollStep({pointer.x(), pointer.y()});
    // A missing step is compared as an empty list, so each row gives either all four numbers or
    // none.
    const QList<int> found =
        taken ? QList<int>{taken->origin.x, taken->origin.y, taken->cell.x, taken->cell.y}
              : QList<int>{};
    QCOMPARE(found, step);
}

void ViewportTest::sizeFollowsTheArea_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("maxX");
    QTest::addColumn<int>("maxY");
    QTest::addColumn<int>("pageX");
    QTest::addColumn<int>("pageY");
    // At 100% a box is 32 pixels: 576 / 32 = 18 and 512 / 32 = 16, and 50 - 18 = 32, 50 - 16 = 34
    // are the scroll maxima.
    QTest::newRow("first size") << 100 << 576 << 512 << 18 << 16 << 32 << 34 << 6 << 5;
    // 607 = 18 * 32 + 31, so the part box is dropped and the size matches the first size.
    QTest::newRow("part of a box") << 100 << 607 << 543 << 18 << 16 << 32 << 34 << 6 << 5;
    // Even an area smaller than one box gets one column and one row.
    QTest::newRow("smaller than a box") << 100 << 10 << 3 << 1 << 1 << 49 << 49 << 1 << 1;
    QTest::newRow("one box") << 100 << 32 << 32 << 1 << 1 << 49 << 49 << 1 << 1;
    QTest::newRow("the map") << 100 << 1600 << 1600 << 50 << 50 << 0 << 0 << 22 << 22;
    // The columns and rows never exceed the map's 50, so extra pixels add nothing.
    QTest::newRow("larger than the map") << 100 << 3000 << 2000 << 50 << 50 << 0 << 0 << 22 << 22;
    QTest::newRow("full hd at 100%") << 100 << 1600 << 960 << 50 << 30 << 0 << 20 << 22 << 12;
    QTest::newRow("25%") << 25 << 576 << 512 << 50 << 50 << 0 << 0 << 22 << 22;
    QTest::newRow("50%") << 50 << 576 << 512 << 36 << 32 << 14 << 18 << 15 << 13;
    // At 200% a box is 64 pixels, giving 9 x 8 cells and maxima 50 - 9 = 41 and 50 - 8 = 42.
    QTest::newRow("200%") << 200 << 576 << 512 << 9 << 8 << 41 << 42 << 2 << 1;
    QTest::newRow("400%") << 400 << 576 << 512 << 4 << 4 << 46 << 46 << 1 << 1;
}

void ViewportTest::sizeFollowsTheArea() {
    QFETCH(int, zoom);
    QFETCH(int, width);
    QFETCH(int, height);
    Viewport view;
    view.zoom = static_cast<std::int16_t>(zoom);
    // Starting at 49, past every row's maximum, makes each row also check that fitTo pulls the
    // origin back.
    view.originX = 49;
    view.originY = 49;
    view.fitTo(width, height);
    QFETCH(int, columns);
    QCOMPARE(int(view.viewWidth), columns);
    QFETCH(int, rows);
    QCOMPARE(int(view.viewHeight), rows);
    QFETCH(int, maxX);
    QFETCH(int, maxY);
    QCOMPARE(view.horizontalMaximum(), maxX);
    QCOMPARE(view.verticalMaximum(), maxY);
    // An origin past the new limits comes back within them.
    QCOMPARE(int(view.originX), maxX);
    QCOMPARE(int(view.originY), maxY);
    QFETCH(int, pageX);
    QFETCH(int, pageY);
    QCOMPARE(view.horizontalLargeStep(), pageX);
    QCOMPARE(view.verticalLargeStep(), pageY);
}

void ViewportTest::boxShowsItsCell_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("originX");
    QTest::addColumn<int>("originY");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("1 x 1") << 1 << 1 << 7 << 9 << 0 << 7 << 9;
    // Boxes are counted row by row: 40 = 2 * 18 + 4 gives column 4, row 2, plus the origin (0, 0).
    QTest::newRow("18 x 16 first") << 18 << 16 << 0 << 0 << 40 << 4 << 2;
    // 287 = 15 * 18 + 17, so the cell is (32 + 17, 34 + 15) = (49, 49).
    QTest::newRow("18 x 16 last") << 18 << 16 << 32 << 34 << 287 << 49 << 49;
    QTest::newRow("50 x 30 far") << 50 << 30 << 0 << 20 << 1499 << 49 << 49;
    QTest::newRow("50 x 50 middle") << 50 << 50 << 0 << 0 << 25 * 50 + 24 << 24 << 25;
}

void ViewportTest::boxShowsItsCell() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, originX);
    QFETCH(int, originY);
    QFETCH(int, box);
    QFETCH(int, x);
    QFETCH(int, y);
    // The braces give columns, rows, originX and originY in that order.
    const Viewport view{static_cast<std::int16_t>(columns), static_cast<std::int16_t>(rows),
                        static_cast<std::int16_t>(originX), static_cast<std::int16_t>(originY)};
    QCOMPARE(view.cellOfBox(box), (CellPos{x, y}));
    QCOMPARE(view.boxOfCell({x, y}), std::optional<int>(box));
    // The column left of the origin and the row just past the last one have no box, so both give
    // an empty optional.
    QCOMPARE(view.boxOfCell({originX - 1, y}), std::optional<int>());
    QCOMPARE(view.boxOfCell({x, originY + rows}), std::optional<int>());
}

void ViewportTest::zoomKeepsTheCellUnderThePointer_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("originX");
    QTest::addColumn<int>("originY");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("newOrigin");
    // 576 x 512 pixels: the first size's grid.
    QTest::newRow("in at the middle")
        << 100 << 200 << 10 << 10 << QPoint(288, 256) << QPoint(10 + 9 - 4, 10 + 8 - 4);
    QTest::newRow("out at the middle")
        << 100 << 50 << 10 << 10 << QPoint(288, 256) << QPoint(19 - 18, 18 - 16);
    QTest::newRow("in at the top-left") << 100 << 400 << 20 << 30 << QPoint(5, 5) << QPoint(20, 30);
    // At 25% the whole map is in view, so both maxima are 0 and the origin is forced there.
    QTest::newRow("out near the corner is held by the map")
        << 100 << 25 << 30 << 30 << QPoint(500, 500) << QPoint(0, 0);
    // At 50% a box is 16 pixels, so the pointer is on cell (14 + 35, 18 + 31) = (49, 49). At 400%
    // boxes are 128 pixels: 575 / 128 = 4 and 511 / 128 = 3.
    QTest::newRow("in at the last cell")
        << 50 << 400 << 14 << 18 << QPoint(575, 511) << QPoint(49 - 4, 49 - 3);
}

void ViewportTest::zoomKeepsTheCellUnderThePointer() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, originX);
    QFETCH(int, originY);
    QFETCH(QPoint, point);
    QFETCH(QPoint, newOrigin);
    Viewport view;
    view.zoom = static_cast<std::int16_t>(from);
    view.fitTo(576, 512);
    view.originX = static_cast<std::int16_t>(originX);
    view.originY = static_cast<std::int16_t>(originY);
    // The cell is taken with the pitch before zooming, because zoomAround changes boxPitch.
    const CellPos under{originX + point.x() / view.boxPitch(),
                        originY + point.y() / view.boxPitch()};
    view.zoomAround(to, point.x(), point.y(), 576, 512);
    QCOMPARE(int(view.zoom), to);
    QCOMPARE(QPoint(view.originX, view.originY), newOrigin);
    // Unless the map's edge holds the view, the cell stays under the pointer.
    const CellPos now{view.originX + point.x() / view.boxPitch(),
                      view.originY + point.y() / view.boxPitch()};
    // At 0 or at the maximum the clamp may have moved the view, so the cell is compared only when
    // the origin lies strictly between them.
    if (view.originX > 0 && view.originX < view.horizontalMaximum())
        QCOMPARE(now.x, under.x);
    if (view.originY > 0 && view.originY < view.verticalMaximum())
        QCOMPARE(now.y, under.y);
}

void ViewportTest::zoomSteps() {
    QCOMPARE(zoomStep(100, +1), 200);
    // 400 is the top level and 25 the bottom; a step past either end returns the same level.
    QCOMPARE(zoomStep(400, +1), 400);
    QCOMPARE(zoomStep(50, -1), 25);
    QCOMPARE(zoomStep(25, -1), 25);
    QCOMPARE(zoomStep(33, +1), 200); // not a level: counted from 100%
    // At 25% the map is 50 * 8 = 400 pixels and fits in 576 x 512. At 50% it is 800 pixels, which
    // is too tall.
    QCOMPARE(zoomToFit(576, 512), 25);
    QCOMPARE(zoomToFit(1600, 960), 50);
    QCOMPARE(zoomToFit(1600, 1600), 100);
    // No level fits 100 pixels, and the result does not go below 25.
    QCOMPARE(zoomToFit(100, 100), 25);
}

void ViewportTest::windowsStayOnTheScreen() {
    // A 1280 x 1024 screen with a panel 30 pixels high at its foot.
    const PixelRect available{0, 0, 1280, 994};
    // A remembered place is moved inside the area, and stays where it is when it fits.
    QCOMPARE(keepInside({1043, 900, 400, 400}, available), (PixelRect{880, 594, 400, 400}));
    QCOMPARE(keepInside({1043, 900, 300, 200}, available), (PixelRect{980, 794, 300, 200}));
    QCOMPARE(keepInside({808, 0, 400, 400}, available), (PixelRect{808, 0, 400, 400}));
    // A window larger than the area is placed at the area's corner but keeps its size.
    QCOMPARE(keepInside({-50, -50, 2000, 2000}, available), (PixelRect{0, 0, 2000, 2000}));
    // The main window's first size at twice the scale is cut to the area; one that
    // fits keeps its size and place.
    QCOMPARE(fitInside({-152, -108, 1584, 1254}, available), (PixelRect{0, 0, 1280, 994}));
    // The size fits but 900 + 627 runs past 994, so y becomes 994 - 627 = 367; x stays at 100.
    QCOMPARE(fitInside({100, 900, 792, 627}, available), (PixelRect{100, 367, 792, 627}));
    QCOMPARE(fitInside({10, 20, 792, 627}, available), (PixelRect{10, 20, 792, 627}));
}

// The tests create no QApplication, because none of them needs an event loop or widgets.
QTEST_APPLESS_MAIN(ViewportTest)
#include "test_viewport.moc"
