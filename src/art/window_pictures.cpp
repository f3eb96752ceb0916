// The pictures of the main window itself: the shift arrows and the window icon.
// The tool bar's pictures are in toolbar_icons.cpp.

#include "art/art.h"
#include "art/canvas.h"

#include <array>

namespace zeziviv::art {

using namespace detail;

QImage shiftArrow(int index) {
    // Index order left, up, down, right; the triangle is drawn pointing up and
    // turned, its light and shade laid on afterwards so that they keep falling
    // from the top left.
    static constexpr Side kSides[4] = {Side::West, Side::North, Side::South, Side::East};
    if (index < 0 || index > 3)
        return {};
    // A crisp triangle, two pixels wide at the tip and two wider every row.
    std::array<bool, kSize * kSize> up{};
    for (int row = 0; row < 12; ++row)
        for (int x = 15 - row; x <= 16 + row; ++x)
            up[static_cast<std::size_t>((10 + row) * kSize + x)] = true;
    std::array<bool, kSize * kSize> mask{};
    const int turns = static_cast<int>(kSides[index]);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int u = x, v = y;
            for (int t = 0; t < turns; ++t) { // a quarter turn clockwise
                const int w = u;
                u = kSize - 1 - v;
                v = w;
            }
            mask[static_cast<std::size_t>(v * kSize + u)] =
                up[static_cast<std::size_t>(y * kSize + x)];
        }

    // The button's face: the tiles' steel plate with a rivet in each corner.
    QImage image = opaqueCanvas(colour::kFloor);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    raised(p, QRect(0, 0, kSize, kSize), colour::kFloor, colour::kFloorLight, colour::kFloorDark);
    for (const QPoint& corner : {QPoint(2, 2), QPoint(28, 2), QPoint(2, 28), QPoint(28, 28)})
        rivet(p, corner.x(), corner.y());
    // The triangle's shadow on the plate, then the triangle.
    for (int y = 0; y + 2 < kSize; ++y)
        for (int x = 0; x + 2 < kSize; ++x)
            if (mask[static_cast<std::size_t>(y * kSize + x)])
                p.fillRect(QRect(x + 2, y + 2, 1, 1), colour::kFloorDark);
    shadeMask(p, mask.data(), colour::kExit, colour::kExitLight, colour::kExitDark,
              colour::kOutline);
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
