// The pictures of the main window itself: the shift arrows and the window icon.

#include "art/art.h"
#include "art/canvas.h"

namespace zeziviv::art {

using namespace detail;

QImage shiftArrow(int index) {
    // Index order left, up, down, right; the triangle is drawn pointing up.
    static constexpr Side kSides[4] = {Side::West, Side::North, Side::South, Side::East};
    if (index < 0 || index > 3)
        return {};
    QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    prepare(p);
    QPainterPath triangle;
    triangle.moveTo(16, 7);
    triangle.lineTo(26, 23);
    triangle.lineTo(6, 23);
    triangle.closeSubpath();
    triangle = turnTo(kSides[index]).map(triangle);
    // The glow: wide, faint strokes under the triangle, narrower ones brighter.
    p.setBrush(Qt::NoBrush);
    for (const auto& [width, alpha] : {std::pair{9.0, 30}, {6.0, 55}, {3.5, 95}}) {
        p.setPen(
            QPen(QColor(40, 255, 80, alpha), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(triangle);
    }
    p.setPen(QPen(QColor(120, 255, 140), 1.0));
    p.setBrush(QColor(30, 220, 70));
    p.drawPath(triangle);
    // A bright core.
    QPainterPath core;
    core.moveTo(16, 13);
    core.lineTo(21, 21);
    core.lineTo(11, 21);
    core.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 255, 180));
    p.drawPath(turnTo(kSides[index]).map(core));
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

QImage toolIcon(int tool) {
    if (tool < 0 || tool > 3)
        return {};
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    prepare(p);
    const QColor deck(150, 156, 164);
    const QColor ink(40, 44, 52);
    const QColor paint(30, 200, 70);
    switch (tool) {
    case 0: { // a brush: a handle and a green tip
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(176, 120, 60));
        QPainterPath handle;
        handle.moveTo(20, 2);
        handle.lineTo(22, 4);
        handle.lineTo(12, 14);
        handle.lineTo(10, 12);
        handle.closeSubpath();
        p.drawPath(handle);
        p.setBrush(paint);
        QPainterPath tip;
        tip.moveTo(10, 12);
        tip.lineTo(12, 14);
        tip.cubicTo(10, 19, 6, 21, 2, 22);
        tip.cubicTo(3, 18, 5, 14, 10, 12);
        p.drawPath(tip);
        break;
    }
    case 1: // a rectangle of deck plates, filled
        p.setPen(QPen(ink, 1.5));
        p.setBrush(paint);
        p.drawRect(QRectF(3.5, 5.5, 17, 13));
        p.setPen(QPen(ink.lighter(160), 1));
        p.drawLine(QPointF(12, 6), QPointF(12, 18));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
    case 2: { // a bucket pouring onto an area
        p.setPen(QPen(ink, 1.2));
        p.setBrush(deck);
        QPainterPath bucket;
        bucket.moveTo(5, 6);
        bucket.lineTo(15, 6);
        bucket.lineTo(13, 16);
        bucket.lineTo(7, 16);
        bucket.closeSubpath();
        p.drawPath(bucket);
        p.setBrush(paint);
        p.drawEllipse(QRectF(13, 15, 9, 6));
        p.setPen(QPen(paint, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 8), QPointF(18, 15));
        break;
    }
    default: // a dashed selection frame
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.5, Qt::DashLine));
        p.drawRect(QRectF(3.5, 4.5, 17, 15));
        p.setPen(QPen(Qt::white, 1.5, Qt::DotLine));
        p.drawRect(QRectF(3.5, 4.5, 17, 15));
        break;
    }
    return image;
}

} // namespace zeziviv::art
