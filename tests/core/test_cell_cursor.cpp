// The keyboard's cell cursor: arrows at the map's edges and corners, the view
// following at its edge at several sizes, and a cursor the view left behind.

#include "core/view/cell_cursor.h"

#include <QtTest>

using namespace zeziviv;

// Tests CellCursor moving over the 50 x 50 map together with a Viewport that step may scroll. Each
// step case builds a view with viewOf, places the cursor, steps once, and checks the cell, the new
// origin, the returned flag, and that the view still shows the cursor. Other slots cover a long
// walk to the far corner and back, keepInView and nearestCellInView pulling a left-behind cursor
// into view, placeAt clamping, and originFollowing. The macro lets CursorStep be a QTest data
// column.
Q_DECLARE_METATYPE(zeziviv::CursorStep)

namespace {

// A view fitted to an area of `area` pixels at `zoom`, with its origin at `origin`.
Viewport viewOf(QSize area, int zoom, QPoint origin) {
    Viewport view;
    // The zoom is set before fitTo, because the box count depends on it. 576 x 512 gives 18 x 16
    // boxes at 100%, 9 x 8 at 200% and 4 x 4 at 400%.
    view.zoom = static_cast<std::int16_t>(zoom);
    view.fitTo(area.width(), area.height());
    // The origin is set after fitting, so each case starts from exactly the origin it names.
    view.originX = static_cast<std::int16_t>(origin.x());
    view.originY = static_cast<std::int16_t>(origin.y());
    return view;
}

// Data rows hold QPoint, which QTest columns already accept. These helpers move between QPoint and
// CellPos.
CellPos cellOf(QPoint point) {
    return {point.x(), point.y()};
}

QPoint pointOf(CellPos cell) {
    return {cell.x, cell.y};
}

constexpr QSize kFirstSize(576, 512); // 18 x 16 boxes at 100%
constexpr QSize kOneBox(32, 32);
constexpr QSize kLargerThanTheMap(3000, 2000); // 50 x 50, the whole map

} // namespace

class CellCursorTest : public QObject {
    Q_OBJECT

private slots:
    void arrowMovesTheCursorAndTheViewFollows_data();
    void arrowMovesTheCursorAndTheViewFollows();
    void walkAcrossTheMapKeepsTheCursorAtTheViewsEdge_data();
    void walkAcrossTheMapKeepsTheCursorAtTheViewsEdge();
    void viewMovedAwayTakesTheCursorToItsNearestCell_data();
    void viewMovedAwayTakesTheCursorToItsNearestCell();
    void clickPutsTheCursorOnTheMap();
};

void CellCursorTest::arrowMovesTheCursorAndTheViewFollows_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<CursorStep>("step");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("originAfter");
    QTest::addColumn<bool>("moved");

    // The short names keep each row of area, zoom, origin, from, step, to, originAfter and moved
    // readable.
    const auto L = CursorStep::Left;
    const auto R = CursorStep::Right;
    const auto U = CursorStep::Up;
    const auto D = CursorStep::Down;
    const QSize first = kFirstSize;
    // The map's edges and corners hold the cursor, and the view stays.
    QTest::newRow("left edge") << first << 100 << QPoint(0, 3) << QPoint(0, 9) << L << QPoint(0, 9)
                               << QPoint(0, 3) << false;
    QTest::newRow("top edge") << first << 100 << QPoint(4, 0) << QPoint(9, 0) << U << QPoint(9, 0)
                              << QPoint(4, 0) << false;
    // Origin 32 is 50 - 18, the furthest right an 18-wide view can go. Origin 34 below is 50 - 16.
    QTest::newRow("right edge") << first << 100 << QPoint(32, 3) << QPoint(49, 9) << R
                                << QPoint(49, 9) << QPoint(32, 3) << false;
    QTest::newRow("bottom edge") << first << 100 << QPoint(4, 34) << QPoint(9, 49) << D
                                 << QPoint(9, 49) << QPoint(4, 34) << false;
    QTest::newRow("top-left corner, left") << first << 100 << QPoint(0, 0) << QPoint(0, 0) << L
                                           << QPoint(0, 0) << QPoint(0, 0) << false;
    QTest::newRow("top-left corner, up") << first << 100 << QPoint(0, 0) << QPoint(0, 0) << U
                                         << QPoint(0, 0) << QPoint(0, 0) << false;
    QTest::newRow("top-right corner, right") << first << 100 << QPoint(32, 0) << QPoint(49, 0) << R
                                             << QPoint(49, 0) << QPoint(32, 0) << false;
    QTest::newRow("top-right corner, up") << first << 100 << QPoint(32, 0) << QPoint(49, 0) << U
                                          << QPoint(49, 0) << QPoint(32, 0) << false;
    QTest::newRow("bottom-left corner, left") << first << 100 << QPoint(0, 34) << QPoint(0, 49) << L
                                              << QPoint(0, 49) << QPoint(0, 34) << false;
    QTest::newRow("bottom-left corner, down") << first << 100 << QPoint(0, 34) << QPoint(0, 49) << D
                                              << QPoint(0, 49) << QPoint(0, 34) << false;
    QTest::newRow("bottom-right corner, right") << first << 100 << QPoint(32, 34) << QPoint(49, 49)
                                                << R << QPoint(49, 49) << QPoint(32, 34) << false;
    QTest::newRow("bottom-right corner, down") << first << 100 << QPoint(32, 34) << QPoint(49, 49)
                                               << D << QPoint(49, 49) << QPoint(32, 34) << false;
    // Away from the map's edge: the corner cell steps off the corner.
    QTest::newRow("off the top-left corner") << first << 100 << QPoint(0, 0) << QPoint(0, 0) << R
                                             << QPoint(1, 0) << QPoint(0, 0) << true;
    QTest::newRow("off the bottom-right corner") << first << 100 << QPoint(32, 34) << QPoint(49, 49)
                                                 << U << QPoint(49, 48) << QPoint(32, 34) << true;

    // Inside the view the view stays; at its edge it moves by the one cell.
    QTest::newRow("18 x 16, inside") << first << 100 << QPoint(10, 10) << QPoint(14, 12) << R
                                     << QPoint(15, 12) << QPoint(10, 10) << true;
    // Column 27 is the last in view, so stepping to 28 moves the origin to 11, making 28 the new
    // last column (11 + 17).
    QTest::newRow("18 x 16, at the right edge") << first << 100 << QPoint(10, 10) << QPoint(27, 12)
                                                << R << QPoint(28, 12) << QPoint(11, 10) << true;
    QTest::newRow("18 x 16, at the left edge") << first << 100 << QPoint(10, 10) << QPoint(10, 12)
                                               << L << QPoint(9, 12) << QPoint(9, 10) << true;
    QTest::newRow("18 x 16, at the top edge") << first << 100 << QPoint(10, 10) << QPoint(12, 10)
                                              << U << QPoint(12, 9) << QPoint(10, 9) << true;
    // Row 25 is the last in view (10 + 15), so row 26 brings the origin down to 11.
    QTest::newRow("18 x 16, at the bottom edge") << first << 100 << QPoint(10, 10) << QPoint(12, 25)
                                                 << D << QPoint(12, 26) << QPoint(10, 11) << true;
    // The origin is already at its maximum of 32, so the cursor reaches column 49 without a
    // scroll.
    QTest::newRow("18 x 16, last view column") << first << 100 << QPoint(32, 0) << QPoint(48, 5)
                                               << R << QPoint(49, 5) << QPoint(32, 0) << true;
    // A one-box view shows only the cursor's cell, so every allowed step moves the origin with it.
    QTest::newRow("1 x 1, right") << kOneBox << 100 << QPoint(5, 5) << QPoint(5, 5) << R
                                  << QPoint(6, 5) << QPoint(6, 5) << true;
    QTest::newRow("1 x 1, up") << kOneBox << 100 << QPoint(5, 5) << QPoint(5, 5) << U
                               << QPoint(5, 4) << QPoint(5, 4) << true;
    QTest::newRow("1 x 1, bottom-right corner")
        << kOneBox << 100 << QPoint(49, 49) << QPoint(49, 49) << D << QPoint(49, 49)
        << QPoint(49, 49) << false;
    QTest::newRow("larger than the map, left")
        << kLargerThanTheMap << 100 << QPoint(0, 0) << QPoint(1, 30) << L << QPoint(0, 30)
        << QPoint(0, 0) << true;
    // The view holds the whole map, so the origin never moves. The step is refused at column 49.
    QTest::newRow("larger than the map, right edge")
        << kLargerThanTheMap << 100 << QPoint(0, 0) << QPoint(49, 30) << R << QPoint(49, 30)
        << QPoint(0, 0) << false;
    // At 25% the 576 x 512 area shows the whole map, so the origin stays at 0.
    QTest::newRow("25%, the whole map, down") << kFirstSize << 25 << QPoint(0, 0) << QPoint(7, 48)
                                              << D << QPoint(7, 49) << QPoint(0, 0) << true;
    QTest::newRow("400%, 4 x 4, left edge") << kFirstSize << 400 << QPoint(40, 40) << QPoint(40, 42)
                                            << L << QPoint(39, 42) << QPoint(39, 40) << true;

    // A cursor the view left behind comes to the nearest cell in view first.
    QTest::newRow("left behind up-left, right") << first << 100 << QPoint(20, 20) << QPoint(0, 0)
                                                << R << QPoint(21, 20) << QPoint(20, 20) << true;
    // (49, 49) is clamped into the view at origin 0 as (17, 15), and the up step then gives (17,
    // 14).
    QTest::newRow("left behind down-right, up") << first << 100 << QPoint(0, 0) << QPoint(49, 49)
                                                << U << QPoint(17, 14) << QPoint(0, 0) << true;
    // (3, 25) is brought to (20, 25) on the view's left edge, so the left step to 19 also scrolls
    // the origin to 19.
    QTest::newRow("left behind to the left, left")
        << first << 100 << QPoint(20, 20) << QPoint(3, 25) << L << QPoint(19, 25) << QPoint(19, 20)
        << true;
}

void CellCursorTest::arrowMovesTheCursorAndTheViewFollows() {
    QFETCH(QSize, area);
    QFETCH(int, zoom);
    QFETCH(QPoint, origin);
    QFETCH(QPoint, from);
    QFETCH(CursorStep, step);
    Viewport view = viewOf(area, zoom, origin);
    CellCursor cursor;
    cursor.placeAt(cellOf(from));

    // step returns whether the cursor's cell changed. A refused step at the map's edge returns
    // false.
    const bool stepped = cursor.step(step, view);

    QFETCH(QPoint, to);
    QCOMPARE(pointOf(cursor.cell()), to);
    QFETCH(QPoint, originAfter);
    QCOMPARE(QPoint(view.originX, view.originY), originAfter);
    QFETCH(bool, moved);
    QCOMPARE(stepped, moved);
    // Wherever it went, the view shows it.
    QVERIFY(view.boxOfCell(cursor.cell()).has_value());
}

void CellCursorTest::walkAcrossTheMapKeepsTheCursorAtTheViewsEdge_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("zoom");
    QTest::newRow("1 x 1") << kOneBox << 100;
    QTest::newRow("18 x 16") << kFirstSize << 100;
    QTest::newRow("9 x 8 at 200%") << kFirstSize << 200;
    QTest::newRow("larger than the map") << kLargerThanTheMap << 100;
}

// Right and down to the far corner, then back: once the cursor reaches the
// view's edge, the view moves one cell with each step, never more.
void CellCursorTest::walkAcrossTheMapKeepsTheCursorAtTheViewsEdge() {
    QFETCH(QSize, area);
    QFETCH(int, zoom);
    Viewport view = viewOf(area, zoom, QPoint(0, 0));
    const int width = view.viewWidth;
    const int height = view.viewHeight;
    CellCursor cursor;
    // The cursor starts at (0, 0), so the first step puts it at x = 1. Steps past 49 check that it
    // holds at the edge.
    for (int x = 1; x < 60; ++x) {
        cursor.step(CursorStep::Right, view);
        const int at = std::min(x, 49);
        QCOMPARE(cursor.cell(), (CellPos{at, 0}));
        // The origin trails the cursor by one view width. With width 18 and the cursor at 30, the
        // origin is 13, making 30 the last column.
        QCOMPARE(int(view.originX), std::max(0, at - width + 1));
    }
    for (int y = 1; y < 60; ++y) {
        cursor.step(CursorStep::Down, view);
        const int at = std::min(y, 49);
        QCOMPARE(cursor.cell(), (CellPos{49, at}));
        QCOMPARE(int(view.originY), std::max(0, at - height + 1));
    }
    // On the way back the origin moves only once the cursor reaches its left edge, hence
    // min(farOriginX, x).
    const int farOriginX = view.originX;
    for (int x = 48; x >= 0; --x) {
        cursor.step(CursorStep::Left, view);
        QCOMPARE(cursor.cell(), (CellPos{x, 49}));
        QCOMPARE(int(view.originX), std::min(farOriginX, x));
    }
    // Walking left never changes the vertical origin. It stays at 50 - height, for example 34 for
    // a view 16 high.
    QCOMPARE(view.originY, std::int16_t(std::max(0, 50 - height)));
}

void CellCursorTest::viewMovedAwayTakesTheCursorToItsNearestCell_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("kept");
    // kept is the cell clamped into the view. With origin (10, 10) and 18 x 16 boxes, x is clamped
    // to 10..27 and y to 10..25, so (40, 0) becomes (27, 10).
    QTest::newRow("in view stays")
        << kFirstSize << QPoint(10, 10) << QPoint(12, 20) << QPoint(12, 20);
    QTest::newRow("left of the view")
        << kFirstSize << QPoint(10, 10) << QPoint(2, 20) << QPoint(10, 20);
    QTest::newRow("above and right")
        << kFirstSize << QPoint(10, 10) << QPoint(40, 0) << QPoint(27, 10);
    QTest::newRow("below and left")
        << kFirstSize << QPoint(10, 10) << QPoint(0, 49) << QPoint(10, 25);
    // A one-box view at (30, 7) has only that cell to offer.
    QTest::newRow("1 x 1") << kOneBox << QPoint(30, 7) << QPoint(2, 20) << QPoint(30, 7);
    QTest::newRow("larger than the map")
        << kLargerThanTheMap << QPoint(0, 0) << QPoint(49, 49) << QPoint(49, 49);
}

void CellCursorTest::viewMovedAwayTakesTheCursorToItsNearestCell() {
    QFETCH(QSize, area);
    QFETCH(QPoint, origin);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, kept);
    const Viewport view = viewOf(area, 100, origin);
    CellCursor cursor;
    cursor.placeAt(cellOf(cell));
    // keepInView reports a change only when the cell had to move. nearestCellInView gives the same
    // cell without a cursor.
    QCOMPARE(cursor.keepInView(view), kept != cell);
    QCOMPARE(pointOf(cursor.cell()), kept);
    QCOMPARE(pointOf(nearestCellInView(view, cellOf(cell))), kept);
}

void CellCursorTest::clickPutsTheCursorOnTheMap() {
    CellCursor cursor;
    // A new cursor starts at the top-left cell.
    QCOMPARE(cursor.cell(), (CellPos{0, 0}));
    cursor.placeAt({12, 40});
    QCOMPARE(cursor.cell(), (CellPos{12, 40}));
    // A cell reported past the map's edge counts as its edge cell.
    cursor.placeAt({-3, 50});
    // Each coordinate is clamped to 0..49 on its own: -3 becomes 0 and 50 becomes 49.
    QCOMPARE(cursor.cell(), (CellPos{0, 49}));
    const Viewport view = viewOf(kFirstSize, 100, QPoint(5, 5));
    // (60, -2) clamps to (49, 0), and the origin that shows it is the rightmost, 32. (7, 7) is
    // already in view, so origin (5, 5) stays.
    QCOMPARE(originFollowing(view, {60, -2}), (CellPos{32, 0}));
    QCOMPARE(originFollowing(view, {7, 7}), (CellPos{5, 5}));
}

QTEST_APPLESS_MAIN(CellCursorTest)
#include "test_cell_cursor.moc"
