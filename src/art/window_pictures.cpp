// The pictures of the main window itself: the shift arrows and the window icon.
// The tool bar's pictures are in toolbar_icons.cpp.

#include "art/art.h"
#include "art/canvas.h"

namespace zeziviv::art {

using namespace detail;

namespace {
// The glow round a shift arrow on its black ground.
const QColor kGlow{18, 64, 30};
} // namespace

QImage shiftArrow(int index) {
    // Index order left, up, down, right; the triangle is drawn pointing up and
    // turned, its light and shade laid on afterwards so that they keep falling
    // from the top left.
    static constexpr Side kSides[4] = {Side::West, Side::North, Side::South, Side::East};
    if (index < 0 || index > 3)
        return {};
    // A crisp triangle, two pixels wide at the tip and two wider every row.
    PixelMask up(kSize, kSize);
    for (int row = 0; row < 12; ++row)
        up.addRect(QRect(15 - row, 10 + row, 2 + 2 * row, 1));
    const PixelMask triangle = up.turned(kSides[index]);

    // Black, as the panel round the buttons, with the triangle glowing on it: a
    // dark green halo one pixel outside its outline.
    QImage image = opaqueCanvas(Qt::black);
    QPainter p(&image);
    PixelMask halo(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (int d = -2; d <= 2; ++d)
                if (triangle.contains(x + d, y) || triangle.contains(x, y + d))
                    halo.set(x, y);
    fillMask(p, halo, kGlow);
    shadeMask(p, triangle, colour::kExit, colour::kExitLight, colour::kExitDark, colour::kOutline);
    return image;
}

QImage windowIcon(int size) {
    // A corner of a deck plan: a walled room, an orange door and a violet entry
    // arrow, drawn at 48 pixels and scaled as vectors to the size asked for.
    if (size <= 0)
        return {};
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    prepare(p);
    p.scale(size / 48.0, size / 48.0);
    p.setBrush(colour::kOutline);
    p.drawRoundedRect(QRectF(0, 0, 48, 48), 6, 6);
    p.setBrush(colour::kWallBack);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 5, 5);
    // Walls round the room.
    p.setBrush(colour::kBeam);
    p.setPen(QPen(colour::kOutline, 1.0));
    p.drawRect(QRectF(5, 5, 38, 7));
    p.drawRect(QRectF(5, 5, 7, 38));
    p.drawRect(QRectF(36, 5, 7, 38));
    p.drawRect(QRectF(5, 36, 38, 7));
    // Floor plates.
    p.setPen(QPen(colour::kFloorDark, 1.0));
    p.setBrush(colour::kFloor);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            p.drawRect(QRectF(12 + x * 12, 12 + y * 12, 12, 12));
    // The door in the south wall and the entry arrow.
    p.setPen(QPen(colour::kOutline, 1.0));
    p.setBrush(colour::kLeaf);
    p.drawRect(QRectF(19, 37, 10, 5));
    QPainterPath arrow;
    arrow.moveTo(24, 14);
    arrow.lineTo(33, 24);
    arrow.lineTo(27.5, 24);
    arrow.lineTo(27.5, 33);
    arrow.lineTo(20.5, 33);
    arrow.lineTo(20.5, 24);
    arrow.lineTo(15, 24);
    arrow.closeSubpath();
    p.setBrush(colour::kStealer);
    p.drawPath(arrow);
    p.end();
    return image;
}

} // namespace zeziviv::art
