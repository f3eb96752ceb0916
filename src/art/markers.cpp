// Entry points and exits. Every arrow points the way a model moves: a Stealer
// entry's arrow points onto the floor it enters, a Marine exit's arrow points away
// from the floor, out of the map. Stealers are violet, Marine exits green, the
// squads' entry markers blue.

#include "art/drawings.h"

namespace zeziviv::art::detail {

namespace {

using namespace colour;

// Two stacked chevrons pointing north, the head of a claw.
QPainterPath stealerArrow() {
    QPainterPath path;
    auto chevron = [&](qreal tip, qreal depth) {
        QPolygonF poly;
        poly << QPointF(16, tip) << QPointF(28, tip + 12) << QPointF(28, tip + 12 + depth)
             << QPointF(16, tip + depth) << QPointF(4, tip + 12 + depth) << QPointF(4, tip + 12);
        poly << QPointF(16, tip);
        path.addPolygon(poly);
    };
    chevron(3, 7);
    chevron(15, 7);
    return path;
}

// A block arrow pointing north into a bar at the north edge.
QPainterPath exitArrow() {
    QPainterPath path;
    QPolygonF poly;
    poly << QPointF(16, 7) << QPointF(27, 18) << QPointF(20.5, 18) << QPointF(20.5, 29)
         << QPointF(11.5, 29) << QPointF(11.5, 18) << QPointF(5, 18) << QPointF(16, 7);
    path.addPolygon(poly);
    return path;
}

QRect turned(const QRect& r, Side side) {
    return turnTo(side).mapRect(QRectF(r)).toAlignedRect();
}

} // namespace

QImage stealerEntry(Side floorSide) {
    // The breach: a dark vent grating that the arrow climbs out of.
    QImage image = opaqueCanvas(kFloorDeep);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    raised(p, QRect(0, 0, kSize, kSize), kFloorDeep, kFloorDark, kOutline);
    for (int y = 3; y < kSize - 3; y += 3)
        for (int x = 3; x < kSize - 3; x += 3)
            p.fillRect(QRect(x, y, 2, 2), QColor(24, 18, 32));
    // Violet glow along the side that opens onto the floor.
    p.fillRect(turned(QRect(0, 0, kSize, 2), floorSide), kStealer);
    prepare(p);
    shape(p, turnTo(floorSide).map(stealerArrow()), kStealer, kStealerDark, kOutline);
    p.setPen(QPen(kStealerLight, 1.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath ridge;
    ridge.moveTo(6, 15);
    ridge.lineTo(16, 5);
    ridge.lineTo(26, 15);
    ridge.moveTo(6, 27);
    ridge.lineTo(16, 17);
    ridge.lineTo(26, 27);
    p.drawPath(turnTo(floorSide).map(ridge));
    return image;
}

QImage marineExit(Side away) {
    QImage image = opaqueCanvas(kFloor);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    raised(p, QRect(0, 0, kSize, kSize), kFloor, kFloorLight, kFloorDark);
    // The exit line at the edge the arrow leads to.
    const QRect bar = turned(QRect(1, 1, kSize - 2, 4), away);
    p.fillRect(bar.adjusted(-1, -1, 1, 1), kOutline);
    p.fillRect(bar, kExit);
    prepare(p);
    shape(p, turnTo(away).map(exitArrow()), kExit, kExitDark, kOutline);
    p.setPen(QPen(kExitLight, 1.0));
    QPainterPath shine;
    shine.moveTo(8, 17);
    shine.lineTo(16, 9);
    shine.moveTo(13, 19);
    shine.lineTo(13, 27);
    p.drawPath(turnTo(away).map(shine));
    return image;
}

QImage squadEntry(int squad) {
    QImage image = overlayCanvas();
    QPainter p(&image);
    prepare(p);
    // A badge with the squad's number.
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(16.5, 16.5), 13.5, 13.5);
    disc(p, QPointF(16, 16), 12.5, kSquad, kSquadLight, kSquadDark);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint number(12, 10);
    pixelDigit(p, squad, number + QPoint(1, 1), kSquadDark);
    pixelDigit(p, squad, number, Qt::white);
    p.end();
    return flattenOverlay(image);
}

} // namespace zeziviv::art::detail
