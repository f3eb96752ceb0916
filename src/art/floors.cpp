// The 26 floor sections: deck plates, gratings and trims. All share the plate
// colours so that any mix of them still reads as walkable floor.

#include "art/drawings.h"

namespace zeziviv::art::detail {

namespace {

using namespace colour;

// All plates use the same face, light and dark floor colours, so plates from different sections
// still match where they meet.
void plate(QPainter& p, const QRect& r) {
    raised(p, r, kFloor, kFloorLight, kFloorDark);
}

// The plate size comes from integer division, so any leftover pixels at the right or bottom keep
// the canvas fill. For example, 32 / 4 gives 8 pixels, while 30 / 4 would give 7 and leave 2
// pixels bare. Columns and rows must both be above zero.
void plates(QPainter& p, const QRect& area, int columns, int rows) {
    const int w = area.width() / columns;
    const int h = area.height() / rows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            plate(p, QRect(area.left() + column * w, area.top() + row * h, w, h));
}

// Sets one rivet inset from each corner, measuring the far ones from right() and bottom(), which
// are the last pixels. For example, QRect(0, 0, 16, 16) with inset 2 puts rivets at (2,2), (13,2),
// (2,13) and (13,13).
void cornerRivets(QPainter& p, const QRect& r, int inset) {
    rivet(p, r.left() + inset, r.top() + inset);
    rivet(p, r.right() - inset - 1, r.top() + inset);
    rivet(p, r.left() + inset, r.bottom() - inset - 1);
    rivet(p, r.right() - inset - 1, r.bottom() - inset - 1);
}

// Slots of a grating, sunken into a plate: horizontal bars when `across`.
void grating(QPainter& p, const QRect& r, bool across, int pitch) {
    // The bars start one pixel inside the sunken frame and repeat every `pitch` pixels. Each bar
    // is pitch - 2 deep, leaving two-pixel slots between them. In case 3 the inner rect spans
    // 4..27, so bars begin at y = 5, 9, 13, 17, 21 and 25. In the drain, a pitch of 3 gives
    // one-pixel bars at 11, 14 and 17.
    sunken(p, r, kFloorDeep, kFloorLight, kFloorSeam);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (across) {
        for (int y = inner.top() + 1; y + 1 < inner.bottom(); y += pitch)
            raised(p, QRect(inner.left(), y, inner.width(), pitch - 2), kFloor, kFloorLight,
                   kFloorDark);
    } else {
        for (int x = inner.left() + 1; x + 1 < inner.right(); x += pitch)
            raised(p, QRect(x, inner.top(), pitch - 2, inner.height()), kFloor, kFloorLight,
                   kFloorDark);
    }
}

// A raised kerb along the given sides, with a painted line on its inner edge.
void trim(QPainter& p, bool north, bool east, bool south, bool west) {
    // The kerbs are 5 pixels deep. The painted line sits on the first pixel inside each kerb and
    // spans only between the kerbs that are present. For north with west, top and left are both 5,
    // so the two lines meet at (5,5) and never cross a kerb.
    constexpr int depth = 5;
    const QRect all(0, 0, kSize, kSize);
    auto band = [&](const QRect& r) { raised(p, r, kKerb, kFloorLight, kFloorSeam); };
    if (north)
        band(QRect(0, 0, kSize, depth));
    if (south)
        band(QRect(0, kSize - depth, kSize, depth));
    if (west)
        band(QRect(0, 0, depth, kSize));
    if (east)
        band(QRect(kSize - depth, 0, depth, kSize));
    const int top = north ? depth : 0;
    const int bottom = south ? kSize - depth - 1 : kSize - 1;
    const int left = west ? depth : 0;
    const int right = east ? kSize - depth - 1 : kSize - 1;
    if (north)
        p.fillRect(QRect(left, top, right - left + 1, 1), kHazard);
    if (south)
        p.fillRect(QRect(left, bottom, right - left + 1, 1), kHazard);
    if (west)
        p.fillRect(QRect(left, top, 1, bottom - top + 1), kHazard);
    if (east)
        p.fillRect(QRect(right, top, 1, bottom - top + 1), kHazard);
    (void)all;
}

// Short raised dashes in alternating directions: tread plate.
void tread(QPainter& p, const QRect& r) {
    // Saving and restoring the painter means the antialiasing and pen changes made here do not
    // carry back to the caller.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Dash rows are 4 pixels apart, and odd rows are shifted by 2. Each dash is a two-pixel
    // diagonal in the light colour with a dark copy one pixel below. On row 0 at x = 3, (0 + 0) %
    // 2 is 0, so the dash rises from (3,4) to (4,3).
    for (int y = r.top() + 2, row = 0; y < r.bottom() - 1; y += 4, ++row) {
        for (int x = r.left() + 2 + (row % 2) * 2; x < r.right() - 2; x += 4) {
            const bool rising = ((x / 4) + row) % 2 == 0;
            const QPoint a = rising ? QPoint(x, y + 1) : QPoint(x, y);
            const QPoint b = rising ? QPoint(x + 1, y) : QPoint(x + 1, y + 1);
            p.setPen(kFloorLight);
            p.drawLine(a, b);
            p.setPen(kFloorDark);
            p.drawLine(a + QPoint(0, 1), b + QPoint(0, 1));
        }
    }
    p.restore();
}

// The one dark row under the paint is its shadow. Case 18 repeats this by hand, with the shadow
// column to the right.
void paintedLine(QPainter& p, const QRect& r) {
    p.fillRect(r, kPaint);
    p.fillRect(QRect(r.left(), r.bottom() + 1, r.width(), 1), kFloorDark);
}

} // namespace

// Draws pixel for pixel on an opaque canvas filled with the floor colour, with antialiasing off.
// An index outside 0..25 falls to the default case and returns a null QImage, not a blank picture.
QImage floorSection(int index) {
    QImage image = opaqueCanvas(kFloor);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect all(0, 0, kSize, kSize);
    switch (index) {
    case 0: // four plates
        plates(p, all, 2, 2);
        cornerRivets(p, QRect(0, 0, 16, 16), 2);
        cornerRivets(p, QRect(16, 16, 16, 16), 2);
        cornerRivets(p, QRect(16, 0, 16, 16), 2);
        cornerRivets(p, QRect(0, 16, 16, 16), 2);
        break;
    case 1: // one large plate, riveted round its edge
        plate(p, all);
        // On the 32-pixel canvas, i takes the values 3, 10, 17 and 24, so each edge gets four
        // rivets.
        for (int i = 3; i < kSize - 3; i += 7) {
            rivet(p, i, 2);
            rivet(p, i, kSize - 4);
            rivet(p, 2, i);
            rivet(p, kSize - 4, i);
        }
        break;
    case 2: // tread plate
        plate(p, all);
        tread(p, all.adjusted(1, 1, -1, -1));
        break;
    case 3: // grating, bars across
        plate(p, all);
        grating(p, all.adjusted(3, 3, -3, -3), true, 4);
        break;
    case 4: // grating, bars along
        plate(p, all);
        grating(p, all.adjusted(3, 3, -3, -3), false, 4);
        break;
    case 5: // mesh
        plate(p, all);
        sunken(p, all.adjusted(2, 2, -2, -2), kFloor, kFloorLight, kFloorDark);
        // The mesh holes are 2 x 2 seam squares set every 4 pixels inside the sunken panel.
        for (int y = 4; y < kSize - 4; y += 4)
            for (int x = 4; x < kSize - 4; x += 4)
                p.fillRect(QRect(x, y, 2, 2), kFloorSeam);
        break;
    case 6: // small tiles
        plates(p, all, 4, 4);
        break;
    case 7:  // trim north
    case 8:  // trim south
    case 9:  // trim west
    case 10: // trim east
        plates(p, all, 2, 2);
        // The arguments to trim are in the order north, east, south, west. So index 10 (east) is
        // the second argument and index 8 (south) is the third.
        trim(p, index == 7, index == 10, index == 8, index == 9);
        break;
    case 11: // trim north and west
    case 12: // trim north and east
    case 13: // trim south and west
    case 14: // trim south and east
        plates(p, all, 2, 2);
        // For index 13, north is false because 13 > 12 and east is false. South is true because 13
        // >= 13, and west is true.
        trim(p, index <= 12, index == 12 || index == 14, index >= 13, index == 11 || index == 13);
        break;
    case 15: // hazard band across the middle
        plates(p, all, 2, 2);
        // The band covers rows 13 to 18, framed by a seam row above at 12 and a light row below at
        // 19.
        stripes(p, QRect(0, 13, kSize, 6), kHazard, kHazardDark, 3);
        p.fillRect(QRect(0, 12, kSize, 1), kFloorSeam);
        p.fillRect(QRect(0, 19, kSize, 1), kFloorLight);
        break;
    case 16: // hatch cover
        plate(p, all);
        // Antialiasing is on only for the round discs. It is turned off again so the rivets land
        // on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, true);
        disc(p, QPointF(16, 16), 10, kFloorDark, kFloorSeam, kFloorLight);
        disc(p, QPointF(16, 16), 8, kFloor, kFloorLight, kFloorDark);
        p.setRenderHint(QPainter::Antialiasing, false);
        rivet(p, 15, 9);
        rivet(p, 15, 21);
        rivet(p, 9, 15);
        rivet(p, 21, 15);
        break;
    case 17: // painted line across
        plates(p, all, 2, 2);
        paintedLine(p, QRect(0, 15, kSize, 2));
        break;
    case 18: // painted line along
        plates(p, all, 2, 2);
        p.fillRect(QRect(15, 0, 2, kSize), kPaint);
        p.fillRect(QRect(17, 0, 1, kSize), kFloorDark);
        break;
    case 19: // planks across
        plates(p, all, 1, 4);
        break;
    case 20: // planks along
        plates(p, all, 4, 1);
        break;
    case 21: // drain
        plates(p, all, 2, 2);
        grating(p, QRect(9, 9, 14, 14), true, 3);
        break;
    case 22: // two-tone chequer
        plates(p, all, 2, 2);
        // Giving two diagonal quarters the kerb colour makes a chequer against the plain plates
        // left in the other two.
        raised(p, QRect(0, 0, 16, 16), kKerb, kFloorLight, kFloorSeam);
        raised(p, QRect(16, 16, 16, 16), kKerb, kFloorLight, kFloorSeam);
        break;
    case 23: // braced plate
        plate(p, all);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(kFloorLight);
        p.drawLine(2, 2, 29, 29);
        p.drawLine(2, 29, 29, 2);
        // Each dark diagonal is one pixel offset from its light one, which gives every brace a
        // shaded edge.
        p.setPen(kFloorDark);
        p.drawLine(2, 3, 28, 29);
        p.drawLine(3, 29, 29, 3);
        p.setPen(Qt::NoPen);
        break;
    case 24: // perforated plate
        plate(p, all);
        for (int y = 3; y < kSize - 3; y += 3)
            for (int x = 3 + (y % 2); x < kSize - 3; x += 3)
                p.fillRect(QRect(x, y, 1, 1), kFloorSeam);
        break;
    case 25: // ribbed
        plate(p, all);
        // Each rib is a light row over a dark row, repeated every 3 rows.
        for (int y = 3; y < kSize - 3; y += 3) {
            p.fillRect(QRect(2, y, kSize - 4, 1), kFloorLight);
            p.fillRect(QRect(2, y + 1, kSize - 4, 1), kFloorDark);
        }
        break;
    default:
        return {};
    }
    return image;
}

} // namespace zeziviv::art::detail
