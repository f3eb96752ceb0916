// Entry points and exits. Every arrow points the way a model moves: a Stealer
// entry's arrow points onto the floor it enters, a Marine exit's arrow points away
// from the floor, out of the map. Stealers are violet, Marine exits green, the
// squads' entry markers blue.

#include "art/drawings.h"

namespace zeziviv::art::detail {

namespace {

using namespace colour;

// The exit hatch's plate.
const QColor kHatch{70, 78, 88};
const QColor kHatchLight{124, 134, 146};
const QColor kHatchDark{40, 44, 52};

// Two stacked chevrons pointing north, the head of a claw, in whole pixels.
PixelMask stealerArrow() {
    PixelMask mask(kSize, kSize);
    for (const qreal tip : {3.0, 15.0}) {
        constexpr qreal depth = 7;
        QPolygonF chevron;
        chevron << QPointF(16, tip) << QPointF(28, tip + 12) << QPointF(28, tip + 12 + depth)
                << QPointF(16, tip + depth) << QPointF(4, tip + 12 + depth) << QPointF(4, tip + 12);
        mask.addPolygon(chevron);
    }
    return mask;
}

// A block arrow pointing north, two pixels wide at its tip.
PixelMask exitArrow() {
    PixelMask mask(kSize, kSize);
    for (int row = 0; row < 9; ++row)
        mask.addRect(QRect(15 - row, 7 + row, 2 + 2 * row, 1));
    mask.addRect(QRect(12, 16, 8, 11));
    return mask;
}

// A band `depth` pixels deep along the north edge, turned to `side`.
PixelMask edgeBand(Side side, int depth) {
    PixelMask mask(kSize, kSize);
    mask.addRect(QRect(0, 0, kSize, depth));
    return mask.turned(side);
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
    fillMask(p, edgeBand(floorSide, 2), kStealer);
    // The chevrons with their shadow on the grating.
    const PixelMask arrow = stealerArrow().turned(floorSide);
    fillMask(p, arrow, kOutline, QPoint(1, 1));
    shadeMask(p, arrow, kStealer, kStealerLight, kStealerDark, kOutline);
    return image;
}

QImage marineExit(Side away) {
    // The exit hatch, a pad of its own: a plate framed in hazard stripes, a green
    // bar along the edge that leads out of the map and an arrow pointing to it,
    // pixel for pixel.
    QImage image = opaqueCanvas(kHazardDark);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    stripes(p, QRect(0, 0, kSize, kSize), kHazard, kHazardDark, 3);
    frame(p, QRect(2, 2, kSize - 4, kSize - 4), kOutline);
    raised(p, QRect(3, 3, kSize - 6, kSize - 6), kHatch, kHatchLight, kHatchDark);
    for (const QPoint& bolt : {QPoint(5, 5), QPoint(25, 5), QPoint(5, 25), QPoint(25, 25)})
        rivet(p, bolt.x(), bolt.y());
    shadeMask(p, edgeBand(away, 4), kExit, kExitLight, kExitDark, kOutline);
    const PixelMask arrow = exitArrow().turned(away);
    fillMask(p, arrow, kHatchDark, QPoint(1, 1));
    shadeMask(p, arrow, kExit, kExitLight, kExitDark, kOutline);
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
