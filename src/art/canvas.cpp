#include "art/canvas.h"

#include "art/art.h"

#include <QTransform>

namespace zeziviv::art::detail {

QImage opaqueCanvas(const QColor& fill) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage overlayCanvas() {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage flattenOverlay(const QImage& drawn) {
    const QImage source = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = in[x];
            if (qAlpha(p) < 128) {
                line[x] = kMaskColour;
                continue;
            }
            QRgb c = qRgb(qRed(p), qGreen(p), qBlue(p));
            if (c == kMaskColour)
                c = qRgb(250, 0, 250);
            line[x] = c;
        }
    }
    return out;
}

void prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
}

void raised(QPainter& painter, const QRect& r, const QColor& face, const QColor& light,
            const QColor& dark, int depth) {
    painter.fillRect(r, face);
    for (int i = 0; i < depth; ++i) {
        const QRect e = r.adjusted(i, i, -i, -i);
        painter.fillRect(QRect(e.left(), e.top(), e.width(), 1), light);
        painter.fillRect(QRect(e.left(), e.top(), 1, e.height()), light);
        painter.fillRect(QRect(e.left(), e.bottom(), e.width(), 1), dark);
        painter.fillRect(QRect(e.right(), e.top() + 1, 1, e.height() - 1), dark);
    }
}

void sunken(QPainter& painter, const QRect& r, const QColor& face, const QColor& light,
            const QColor& dark, int depth) {
    raised(painter, r, face, dark, light, depth);
}

void frame(QPainter& painter, const QRect& r, const QColor& c) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void disc(QPainter& painter, const QPointF& centre, qreal radius, const QColor& face,
          const QColor& light, const QColor& dark) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    painter.drawEllipse(centre + QPointF(0.5, 0.5), radius, radius);
    painter.setBrush(light);
    painter.drawEllipse(centre - QPointF(0.5, 0.5), radius, radius);
    painter.setBrush(face);
    painter.drawEllipse(centre, radius - 1.0, radius - 1.0);
    painter.restore();
}

void rivet(QPainter& painter, int x, int y) {
    painter.fillRect(QRect(x, y, 1, 1), colour::kFloorLight);
    painter.fillRect(QRect(x + 1, y + 1, 1, 1), colour::kFloorSeam);
}

void stripes(QPainter& painter, const QRect& r, const QColor& a, const QColor& b, int width) {
    painter.save();
    painter.setClipRect(r);
    painter.fillRect(r, a);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(b);
    const int span = r.width() + r.height();
    for (int s = -span; s < span; s += 2 * width) {
        QPolygon band;
        band << QPoint(r.left() + s, r.bottom() + 1) << QPoint(r.left() + s + width, r.bottom() + 1)
             << QPoint(r.left() + s + width + r.height() + 1, r.top())
             << QPoint(r.left() + s + r.height() + 1, r.top());
        painter.drawPolygon(band);
    }
    painter.restore();
}

QTransform turnTo(Side side) {
    QTransform t;
    t.translate(kSize / 2.0, kSize / 2.0);
    t.rotate(90.0 * static_cast<int>(side));
    t.translate(-kSize / 2.0, -kSize / 2.0);
    return t;
}

void shape(QPainter& painter, const QPainterPath& path, const QColor& face, const QColor& outline,
           const QColor& shadow) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawPath(path.translated(1.5, 1.5));
    painter.setPen(QPen(outline, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(face);
    painter.drawPath(path);
    painter.restore();
}

} // namespace zeziviv::art::detail

namespace zeziviv::art::detail {

QPainterPath digit(int value, const QRectF& box) {
    auto at = [&](qreal u, qreal v) {
        return QPointF(box.left() + u * box.width(), box.top() + v * box.height());
    };
    QPainterPath path;
    switch (value) {
    case 1:
        path.moveTo(at(0.25, 0.25));
        path.lineTo(at(0.55, 0.05));
        path.lineTo(at(0.55, 0.95));
        path.moveTo(at(0.2, 0.95));
        path.lineTo(at(0.85, 0.95));
        break;
    case 2:
        path.moveTo(at(0.15, 0.25));
        path.cubicTo(at(0.25, -0.02), at(0.85, 0.0), at(0.82, 0.3));
        path.cubicTo(at(0.8, 0.5), at(0.4, 0.65), at(0.15, 0.95));
        path.lineTo(at(0.88, 0.95));
        break;
    case 3:
        path.moveTo(at(0.15, 0.05));
        path.lineTo(at(0.82, 0.05));
        path.lineTo(at(0.45, 0.42));
        path.cubicTo(at(0.95, 0.4), at(0.95, 0.95), at(0.5, 0.95));
        path.lineTo(at(0.15, 0.88));
        break;
    case 4:
        path.moveTo(at(0.68, 0.95));
        path.lineTo(at(0.68, 0.05));
        path.lineTo(at(0.1, 0.68));
        path.lineTo(at(0.92, 0.68));
        break;
    default:
        break;
    }
    return path;
}

} // namespace zeziviv::art::detail
