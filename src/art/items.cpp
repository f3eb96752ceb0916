// Objects and scenery laid over the floor: the blip, the mission targets, the
// consoles, air pumps and the cryo chamber that four pictures make together.

#include "art/drawings.h"

#include <cmath>

namespace zeziviv::art::detail {

namespace {

using namespace colour;

const QColor kMetal{150, 158, 170};
const QColor kMetalLight{210, 216, 226};
const QColor kMetalDark{72, 78, 90};
const QColor kPanel{58, 64, 76};
// The CAT's black fur and glowing eyes.
const QColor kCatFur{46, 48, 56};
const QColor kCatFurLight{104, 108, 122};
const QColor kCatFurDark{26, 26, 32};
const QColor kCatEye{196, 240, 56};
// The air pumps' painted body.
const QColor kPumpBody{60, 104, 156};
const QColor kPumpLight{124, 166, 214};
const QColor kPumpDark{30, 52, 84};

// A raised box with a dark outline, the basic body of every piece of equipment.
void body(QPainter& p, const QRect& r, const QColor& face, const QColor& light,
          const QColor& dark) {
    frame(p, r.adjusted(-1, -1, 1, 1), kOutline);
    raised(p, r, face, light, dark);
}

QImage blip() {
    // Something unknown that the scanner has picked up: a radar ping in the
    // Stealers' violet with a question mark in it.
    QImage image = overlayCanvas();
    QPainter p(&image);
    prepare(p);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(16, 16), 15, 15);
    p.setBrush(QColor(40, 12, 58));
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setBrush(Qt::NoBrush);
    // The rings of the ping, fading outwards.
    p.setPen(QPen(kStealer, 2.0));
    p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
    p.setPen(QPen(kStealerDark.lighter(150), 1.0));
    p.drawEllipse(QPointF(16, 16), 9, 9);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint mark(12, 10);
    // A dark shadow to the lower right, then the mark itself.
    pixelQuestionMark(p, mark + QPoint(1, 1), kOutline);
    pixelQuestionMark(p, mark, kStealerLight.lighter(115));
    p.end();
    return flattenOverlay(image);
}

QImage cat() {
    // The CAT, the target a mission sends the squad to capture or destroy: a
    // black cat's head with glowing slit eyes, locked in red target brackets.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The brackets: one corner drawn, turned to the other three.
    PixelMask corner(kSize, kSize);
    corner.addRect(QRect(2, 2, 6, 2));
    corner.addRect(QRect(2, 2, 2, 6));
    PixelMask brackets(kSize, kSize);
    for (Side side : {Side::North, Side::East, Side::South, Side::West})
        brackets.add(corner.turned(side));
    shadeMask(p, brackets, kRed, QColor(255, 140, 120), QColor(130, 16, 14), kOutline);

    // The head and its ears.
    PixelMask head(kSize, kSize);
    head.addEllipse(QRectF(6, 10, 20, 17));
    head.addPolygon(QPolygonF{QPointF(6, 4), QPointF(6, 17), QPointF(15, 11)});
    head.add(head.mirrored());
    shadeMask(p, head, kCatFur, kCatFurLight, kCatFurDark, kOutline);
    PixelMask ears(kSize, kSize);
    ears.addPolygon(QPolygonF{QPointF(8, 8), QPointF(8, 14), QPointF(12, 12)});
    ears.add(ears.mirrored());
    fillMask(p, ears, QColor(150, 60, 84));

    // Eyes with slit pupils and a glint.
    const PixelMask eye({".###.", "#####", "#####", "#####", ".###."});
    for (const int left : {9, 18}) {
        fillMask(p, eye, kCatEye, QPoint(left, 14));
        p.fillRect(QRect(left + 2, 14, 1, 5), kOutline);
        p.fillRect(QRect(left + 1, 15, 1, 1), Qt::white);
    }
    // Nose, and whiskers reaching out over the floor.
    p.fillRect(QRect(14, 20, 4, 1), QColor(236, 120, 150));
    p.fillRect(QRect(15, 21, 2, 1), QColor(236, 120, 150));
    PixelMask whiskers(kSize, kSize);
    whiskers.addRect(QRect(1, 19, 3, 1));
    whiskers.addRect(QRect(4, 20, 7, 1));
    whiskers.addRect(QRect(4, 22, 7, 1));
    whiskers.addRect(QRect(1, 23, 3, 1));
    whiskers.add(whiskers.mirrored());
    fillMask(p, whiskers, QColor(230, 234, 240));
    p.end();
    return flattenOverlay(image);
}

QImage damping() {
    // A control desk with three sliders and a wave on its display.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    body(p, QRect(3, 4, 26, 24), kPanel, QColor(110, 118, 132), QColor(26, 28, 34));
    sunken(p, QRect(6, 7, 20, 8), kScreenDark, QColor(110, 118, 132), QColor(16, 16, 20));
    const int levels[3] = {22, 18, 24};
    const QColor knobs[3] = {kExit, kHazard, kRed};
    for (int i = 0; i < 3; ++i) {
        const int x = 8 + i * 7;
        p.fillRect(QRect(x + 1, 17, 1, 9), kOutline);
        body(p, QRect(x - 1, levels[i] - 1, 5, 3), knobs[i], knobs[i].lighter(150),
             knobs[i].darker(180));
    }
    prepare(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kScreen, 1.2));
    QPainterPath wave;
    wave.moveTo(7, 11);
    for (int x = 7; x <= 25; ++x)
        wave.lineTo(x, 11 - 2.5 * std::sin((x - 7) * 0.7) * (25 - x) / 18.0);
    p.drawPath(wave);
    p.end();
    return flattenOverlay(image);
}

QImage archive() {
    // Cabinets of data slates: a bronze stack of drawers with glowing labels.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor wood(150, 96, 52), woodLight(212, 150, 96), woodDark(84, 48, 22);
    body(p, QRect(4, 3, 24, 26), woodDark, woodLight, QColor(50, 26, 10));
    for (int row = 0; row < 4; ++row) {
        const QRect drawer(6, 5 + row * 6, 20, 5);
        raised(p, drawer, wood, woodLight, woodDark);
        p.fillRect(QRect(14, drawer.top() + 2, 4, 1), QColor(120, 200, 255));
    }
    p.end();
    return flattenOverlay(image);
}

QImage toxins() {
    // A yellow chemical drum marked with a skull, leaking: green poison brims
    // over its lid, runs down its side from a split seam and pools on the floor.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor toxicLight(214, 255, 150), toxicDark(50, 110, 12);
    const QColor drum = kHazard, drumLight(255, 232, 130), drumDark(150, 112, 14);
    // The pool, spreading out flat from under the drum.
    PixelMask pool(kSize, kSize);
    pool.addEllipse(QRectF(1, 24, 30, 7));
    pool.addEllipse(QRectF(16, 21, 15, 7));
    shadeMask(p, pool, kToxic, toxicLight, toxicDark, kOutline);
    for (const QPoint& glint : {QPoint(26, 23), QPoint(27, 23), QPoint(23, 28)})
        p.fillRect(QRect(glint, QSize(1, 1)), Qt::white);
    // The drum standing in it, seen from the front and a little above.
    PixelMask barrel(kSize, kSize);
    barrel.addRect(QRect(3, 6, 16, 19));
    barrel.addEllipse(QRectF(3, 2, 16, 8));
    barrel.addEllipse(QRectF(3, 21, 16, 7));
    shadeMask(p, barrel, drum, drumLight, drumDark, kOutline);
    // Its round body: lit on the left, in shade on the right, two ribs round it.
    for (int y = 7; y <= 25; ++y) {
        p.fillRect(QRect(5, y, 2, 1), drumLight);
        p.fillRect(QRect(15, y, 3, 1), drumDark);
    }
    for (const int y : {10, 22}) {
        p.fillRect(QRect(4, y, 14, 1), drumDark);
        p.fillRect(QRect(4, y + 1, 14, 1), drumLight);
    }
    // The lid, brimming with the poison that runs over its rim.
    PixelMask lid(kSize, kSize);
    lid.addEllipse(QRectF(4, 3, 14, 6));
    fillMask(p, lid, drumDark);
    PixelMask ooze(kSize, kSize);
    ooze.addEllipse(QRectF(5, 4, 12, 4));
    ooze.addRect(QRect(6, 6, 2, 7));
    ooze.addRect(QRect(13, 6, 2, 4));
    ooze.addEllipse(QRectF(5.5, 11, 3, 3));
    ooze.addEllipse(QRectF(12.5, 8, 3, 3));
    // The split seam on the drum's right side, and the stream into the pool.
    ooze.addRect(QRect(18, 14, 2, 2));
    ooze.addRect(QRect(19, 15, 2, 3));
    ooze.addRect(QRect(20, 17, 2, 5));
    shadeMask(p, ooze, kToxic, toxicLight, toxicDark, QColor());
    PixelMask stream(kSize, kSize);
    stream.addRect(QRect(19, 15, 2, 3));
    stream.addRect(QRect(20, 17, 2, 5));
    shadeMask(p, stream, kToxic, toxicLight, toxicDark, toxicDark.darker(200));
    p.fillRect(QRect(17, 14, 1, 2), kOutline);
    // The skull and crossed bones of a poison, in black on the yellow.
    const PixelMask skull({
        "..#####..",
        ".#######.",
        ".#######.",
        ".#..#..#.",
        ".#..#..#.",
        ".#######.",
        "..##.##..",
        "..#####..",
        "#..#.#..#",
        ".##...##.",
        "...###...",
        ".##...##.",
        "#.......#",
    });
    fillMask(p, skull, kHazardDark, QPoint(6, 12));
    p.end();
    return flattenOverlay(image);
}

QImage cargo() {
    // The cargo bay's control panel, of the same family as the damping desk: a
    // hazard-striped panel whose amber display shows a crate, over a crane
    // stick and the hoist's up and down keys.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    body(p, QRect(3, 4, 26, 24), kPanel, QColor(110, 118, 132), QColor(26, 28, 34));
    stripes(p, QRect(4, 5, 24, 2), kHazard, kHazardDark, 2);
    const QColor amber(255, 178, 40), amberDark(54, 34, 8);
    sunken(p, QRect(6, 8, 20, 12), amberDark, QColor(110, 118, 132), QColor(16, 16, 20));
    // The crate, seen from a corner: its lit top, its planked front and its
    // shaded side.
    const QPoint at(10, 9);
    const QColor top(255, 222, 130), side(196, 122, 18), plank(120, 70, 8);
    for (int y = 0; y < 3; ++y)
        p.fillRect(QRect(at.x() + 3 - y, at.y() + y, 9, 1), top);
    for (int x = 9; x < 12; ++x)
        p.fillRect(QRect(at.x() + x, at.y() + 3 - (x - 8), 1, 7), side);
    const QRect front(at + QPoint(0, 3), QSize(9, 7));
    p.fillRect(front, amber);
    frame(p, front, plank);
    for (const int y : {2, 4})
        p.fillRect(QRect(front.left() + 1, front.top() + y, 7, 1), plank);
    // The crane stick: a red ball on a dark socket.
    PixelMask socket(kSize, kSize);
    socket.addEllipse(QRectF(6, 21, 7, 6));
    fillMask(p, socket, QColor(26, 28, 34));
    PixelMask ball(kSize, kSize);
    ball.addEllipse(QRectF(7, 20, 5, 5));
    shadeMask(p, ball, kRed, kRed.lighter(160), kRed.darker(170), kOutline);
    // The hoist keys: up and down.
    for (int i = 0; i < 2; ++i) {
        const QRect key(16 + i * 6, 21, 5, 5);
        body(p, key, QColor(150, 158, 170), QColor(210, 216, 226), QColor(72, 78, 90));
        const int tip = i == 0 ? key.top() + 1 : key.bottom() - 1;
        const int step = i == 0 ? 1 : -1;
        p.fillRect(QRect(key.left() + 2, tip, 1, 1), kOutline);
        p.fillRect(QRect(key.left() + 1, tip + step, 3, 1), kOutline);
    }
    p.end();
    return flattenOverlay(image);
}

QImage console(int number) {
    // A computer console: desk, keyboard and a screen that shows its number.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    body(p, QRect(2, 3, 28, 26), kMetal, kMetalLight, kMetalDark);
    sunken(p, QRect(5, 5, 22, 15), kScreenDark, kMetalDark, kMetalLight);
    p.fillRect(QRect(6, 6, 20, 13), QColor(8, 44, 48));
    for (int row = 0; row < 2; ++row)
        for (int x = 5; x < 27; x += 3)
            p.fillRect(QRect(x + (row % 2), 22 + row * 3, 2, 2), kMetalDark);
    pixelDigit(p, number, QPoint(12, 7), kScreen);
    p.end();
    return flattenOverlay(image);
}

QImage airPump(int number) {
    // An air pump seen from above: a round pump casing with its impeller turning
    // in the intake, the outlet leaving the casing's top and running off the
    // cell to the east as a pipe, and the pump's number on a yellow plate
    // riveted to the casing.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The outlet pipe runs on past the cell's edge: shaded along its length only.
    p.fillRect(QRect(18, 4, kSize - 18, 1), kOutline);
    p.fillRect(QRect(18, 5, kSize - 18, 1), kPumpLight);
    p.fillRect(QRect(18, 6, kSize - 18, 4), kPumpBody);
    p.fillRect(QRect(18, 10, kSize - 18, 1), kPumpDark);
    p.fillRect(QRect(18, 11, kSize - 18, 1), kOutline);
    body(p, QRect(27, 3, 3, 10), kMetal, kMetalLight, kMetalDark);
    // The casing: a drum with the outlet growing out of its top towards the pipe.
    PixelMask casing(kSize, kSize);
    casing.addEllipse(QRectF(2, 6, 22, 22));
    casing.addRect(QRect(12, 5, 10, 6));
    shadeMask(p, casing, kPumpBody, kPumpLight, kPumpDark, kOutline);
    for (const QPoint& r : {QPoint(4, 16), QPoint(11, 25), QPoint(19, 8), QPoint(6, 10)})
        rivet(p, r.x(), r.y());
    // The intake, and the impeller's swept blades round its hub.
    const QPointF centre(13.0, 17.0);
    PixelMask intake(kSize, kSize);
    intake.addEllipse(QRectF(centre.x() - 8, centre.y() - 8, 16, 16));
    fillMask(p, intake, kOutline);
    PixelMask recess(kSize, kSize);
    recess.addEllipse(QRectF(centre.x() - 7, centre.y() - 7, 14, 14));
    fillMask(p, recess, QColor(20, 30, 44));
    // Each blade sweeps back as it reaches out from the hub: a pixel is on a
    // blade where its angle trails the blade's root by a share of its radius.
    PixelMask blades(kSize, kSize);
    constexpr double kTurn = 2.0 * 3.14159265358979;
    constexpr int kBlades = 5;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = x + 0.5 - centre.x();
            const double dy = y + 0.5 - centre.y();
            const double r = std::hypot(dx, dy);
            if (r < 2.0 || r > 6.9)
                continue;
            const double swept = std::atan2(dy, dx) - 0.3 * (r - 2.0);
            const double phase = std::fmod(swept / kTurn * kBlades + 2.0 * kBlades, 1.0);
            blades.set(x, y, phase < 0.55);
        }
    shadeMask(p, blades, kMetal, kMetalLight, kMetalDark, QColor());
    PixelMask hub(kSize, kSize);
    hub.addEllipse(QRectF(centre.x() - 2.5, centre.y() - 2.5, 5, 5));
    shadeMask(p, hub, kMetalLight, Qt::white, kMetalDark, kOutline);
    // The number plate: a painted yellow tag, unlike the consoles' glowing screens.
    body(p, QRect(19, 17, 12, 14), kHazard, kHazard.lighter(140), kHazard.darker(170));
    pixelDigit(p, number, QPoint(21, 19), kHazardDark);
    p.end();
    return flattenOverlay(image);
}

// The cryo chamber, drawn whole over four cells, pixel for pixel: a capsule in
// its casing, a sleeper under the frosted lid.
QImage cryoChamber() {
    constexpr int big = 2 * kSize;
    QImage image(big, big, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    PixelMask casing(big, big);
    casing.addRoundedRect(QRect(2, 3, 60, 58), 12);
    shadeMask(p, casing, kMetal, kMetalLight, kMetalDark, kOutline);
    // Hinges on the long sides and ribs at both ends of the casing.
    for (const int y : {18, 40}) {
        body(p, QRect(2, y, 4, 6), kMetalDark, kMetal, kOutline);
        body(p, QRect(58, y, 4, 6), kMetalDark, kMetal, kOutline);
    }
    for (int x = 20; x <= 42; x += 4) {
        p.fillRect(QRect(x, 5, 2, 1), kMetalDark);
        p.fillRect(QRect(x, 57, 2, 1), kMetalDark);
    }
    // The lid, a capsule of frosted glass: light toward the top left, deep toward
    // the bottom right.
    const QRect lidBounds(7, 15, 50, 34);
    PixelMask lid(big, big);
    lid.addRoundedRect(lidBounds, 16);
    shadeMask(p, lid, kIce, Qt::white, QColor(70, 140, 180), kOutline);
    for (int y = lidBounds.top(); y <= lidBounds.bottom(); ++y)
        for (int x = lidBounds.left(); x <= lidBounds.right(); ++x) {
            if (!lid.contains(x - 1, y) || !lid.contains(x + 1, y) || !lid.contains(x, y - 1) ||
                !lid.contains(x, y + 1))
                continue;
            if (x + y < 40)
                p.fillRect(QRect(x, y, 1, 1), QColor(220, 246, 255));
            else if (x + y > 88)
                p.fillRect(QRect(x, y, 1, 1), QColor(120, 190, 224));
        }
    // The sleeper under the frost, seen from above: head, shoulders and body, legs.
    PixelMask sleeper(big, big);
    sleeper.addEllipse(QRectF(13, 27, 10, 10));
    sleeper.addRoundedRect(QRect(24, 23, 14, 18), 4);
    sleeper.addRoundedRect(QRect(37, 25, 14, 14), 3);
    sleeper.addRect(QRect(37, 31, 14, 2), false);
    fillMask(p, sleeper, QColor(84, 140, 184));
    for (const QPoint& glint : {QPoint(14, 21), QPoint(15, 20), QPoint(16, 19), QPoint(45, 43),
                                QPoint(46, 42), QPoint(47, 41), QPoint(48, 40)})
        p.fillRect(QRect(glint, QSize(1, 1)), Qt::white);
    // Lamps: two green and a teal on the top of the casing, a red one below.
    const auto lamp = [&p](int x, int y, const QColor& colour) {
        p.fillRect(QRect(x - 1, y - 1, 4, 4), kOutline);
        p.fillRect(QRect(x, y, 2, 2), colour);
        p.fillRect(QRect(x, y, 1, 1), colour.lighter(150));
    };
    lamp(26, 6, kExit);
    lamp(31, 6, kExit);
    lamp(36, 6, kScreen);
    lamp(31, 55, kRed);
    p.end();
    return image;
}

QImage cryoQuarter(int column, int row) {
    return flattenOverlay(cryoChamber().copy(column * kSize, row * kSize, kSize, kSize));
}

} // namespace

QImage item(std::string_view key) {
    if (key == "Blip")
        return blip();
    if (key == "CAT")
        return cat();
    if (key == "DampingControls")
        return damping();
    if (key == "RararizuArchive")
        return archive();
    if (key == "Toxins")
        return toxins();
    if (key == "CargoBayControls")
        return cargo();
    if (key.size() == 8 && key.substr(0, 7) == "CompCon" && key[7] >= '1' && key[7] <= '3')
        return console(key[7] - '0');
    if (key.size() == 8 && key.substr(0, 7) == "AirPump" && key[7] >= '1' && key[7] <= '4')
        return airPump(key[7] - '0');
    if (key == "cryonw")
        return cryoQuarter(0, 0);
    if (key == "cryone")
        return cryoQuarter(1, 0);
    if (key == "cryose")
        return cryoQuarter(1, 1);
    if (key == "cryosw")
        return cryoQuarter(0, 1);
    return {};
}

} // namespace zeziviv::art::detail
