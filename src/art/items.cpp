// Objects and scenery laid over the floor: the blip, the mission targets, the
// consoles, air pumps and the cryo chamber that four pictures make together.

#include "art/drawings.h"

#include <QLinearGradient>
#include <cmath>

namespace zeziviv::art::detail {

namespace {

using namespace colour;

const QColor kMetal{150, 158, 170};
const QColor kMetalLight{210, 216, 226};
const QColor kMetalDark{72, 78, 90};
const QColor kPanel{58, 64, 76};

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
    // The tracked robot, from above: two tracks, a yellow hull and its lens.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int x : {4, 22}) {
        body(p, QRect(x, 5, 6, 22), QColor(50, 52, 56), QColor(96, 98, 104), QColor(20, 20, 24));
        for (int y = 7; y < 26; y += 3)
            p.fillRect(QRect(x + 1, y, 4, 1), QColor(24, 24, 28));
    }
    body(p, QRect(9, 8, 14, 16), kHazard, QColor(255, 236, 140), QColor(150, 110, 10));
    stripes(p, QRect(11, 19, 10, 3), kHazard, kHazardDark, 2);
    prepare(p);
    disc(p, QPointF(16, 13), 3.5, kRed, QColor(255, 170, 160), QColor(110, 10, 10));
    // Antenna.
    p.setPen(QPen(kOutline, 1.0));
    p.drawLine(QPointF(20.5, 10.5), QPointF(25.5, 2.5));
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
    // A drum seen from above with a hazard ring and the trefoil.
    QImage image = overlayCanvas();
    QPainter p(&image);
    prepare(p);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(16.5, 16.5), 14, 14);
    disc(p, QPointF(16, 16), 13, kToxic, QColor(200, 255, 140), QColor(50, 100, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 100, 10), 1.0));
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(kHazardDark);
    const QRectF ring(16 - 8.5, 16 - 8.5, 17, 17);
    for (int k = 0; k < 3; ++k) {
        QPainterPath blade;
        blade.moveTo(16, 16);
        blade.arcTo(ring, 90 - 30 + k * 120, 60);
        blade.closeSubpath();
        p.drawPath(blade);
    }
    p.setBrush(kToxic);
    p.drawEllipse(QPointF(16, 16), 3, 3);
    p.setBrush(kHazardDark);
    p.drawEllipse(QPointF(16, 16), 1.6, 1.6);
    p.end();
    return flattenOverlay(image);
}

QImage cargo() {
    // The crane's control post: a crate under four direction keys.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    body(p, QRect(3, 3, 26, 26), kPanel, QColor(110, 118, 132), QColor(26, 28, 34));
    stripes(p, QRect(4, 4, 24, 3), kHazard, kHazardDark, 2);
    const QColor crate(178, 130, 60);
    body(p, QRect(11, 12, 10, 10), crate, crate.lighter(140), crate.darker(180));
    p.fillRect(QRect(12, 13, 8, 1), crate.darker(150));
    p.fillRect(QRect(12, 16, 8, 1), crate.darker(150));
    p.fillRect(QRect(12, 19, 8, 1), crate.darker(150));
    prepare(p);
    p.setBrush(kExit);
    auto key = [&](QPointF a, QPointF b, QPointF c) {
        QPolygonF tri;
        tri << a << b << c;
        p.setPen(QPen(kOutline, 0.8));
        p.drawPolygon(tri);
    };
    key({16, 8}, {13, 11}, {19, 11});
    key({16, 27}, {13, 24}, {19, 24});
    key({6, 17}, {9, 14}, {9, 20});
    key({26, 17}, {23, 14}, {23, 20});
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
    // A fan in a square housing, its number on a plate over the hub.
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    body(p, QRect(2, 2, 28, 28), kMetal, kMetalLight, kMetalDark);
    for (const QPoint& corner : {QPoint(4, 4), QPoint(26, 4), QPoint(4, 26), QPoint(26, 26)})
        rivet(p, corner.x(), corner.y());
    prepare(p);
    disc(p, QPointF(16, 16), 13, QColor(30, 34, 42), kMetalDark, kMetalLight);
    p.setBrush(kMetalLight);
    p.setPen(QPen(kMetalDark, 0.8));
    for (int k = 0; k < 4; ++k) {
        QPainterPath blade;
        blade.moveTo(16, 16);
        blade.arcTo(QRectF(4, 4, 24, 24), 20 + k * 90, 45);
        blade.closeSubpath();
        p.drawPath(blade);
    }
    // The number on a dark plate over the hub, big enough to read across a room.
    digitPlate(p, number, QPoint(9, 8), Qt::white, QColor(24, 28, 36));
    p.end();
    return flattenOverlay(image);
}

// The cryo chamber, drawn whole at twice the size: a frosted capsule in its cradle.
QImage cryoChamber() {
    constexpr int big = 2 * kSize;
    QImage image(big, big, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    prepare(p);
    const QRectF cradle(3, 9, 58, 46);
    p.setBrush(kOutline);
    p.drawRoundedRect(cradle.adjusted(-1, -1, 2, 2), 10, 10);
    p.setBrush(kMetalLight);
    p.drawRoundedRect(cradle.adjusted(-1, -1, 0, 0), 10, 10);
    p.setBrush(kMetalDark);
    p.drawRoundedRect(cradle.adjusted(0, 0, 1, 1), 10, 10);
    p.setBrush(kMetal);
    p.drawRoundedRect(cradle.adjusted(1, 1, -1, -1), 9, 9);
    // The glass lid.
    const QRectF glass(10, 16, 44, 32);
    p.setBrush(kOutline);
    p.drawRoundedRect(glass.adjusted(-1.5, -1.5, 1.5, 1.5), 14, 14);
    QLinearGradient frost(glass.topLeft(), glass.bottomRight());
    frost.setColorAt(0.0, QColor(230, 250, 255));
    frost.setColorAt(0.5, kIce);
    frost.setColorAt(1.0, QColor(80, 160, 200));
    p.setBrush(frost);
    p.drawRoundedRect(glass, 14, 14);
    // The sleeper's outline under the frost.
    p.setBrush(QColor(90, 150, 190));
    p.drawEllipse(QPointF(20, 32), 5, 5);
    p.drawRoundedRect(QRectF(25, 26, 24, 12), 5, 5);
    // Frost streaks and the status lamps on the cradle.
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.2));
    p.drawLine(QPointF(14, 22), QPointF(22, 18));
    p.drawLine(QPointF(40, 44), QPointF(50, 39));
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 3; ++k) {
        p.setBrush(k == 0 ? kExit : kScreen);
        p.drawEllipse(QPointF(26 + k * 6, 12.5), 1.6, 1.6);
    }
    p.setBrush(kRed);
    p.drawEllipse(QPointF(32, 51.5), 1.6, 1.6);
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
