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

namespace {

// Rows of a glyph: '#' is ink, anything else is left alone.
void glyph(QPainter& painter, const char* const* rows, int height, QPoint topLeft,
           const QColor& ink) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; rows[y][x] != '\0'; ++x)
            if (rows[y][x] == '#')
                painter.fillRect(QRect(topLeft.x() + x, topLeft.y() + y, 1, 1), ink);
}

constexpr const char* kDigits[4][kDigitHeight] = {
    {"...###..", "..####..", ".##.##..", "....##..", "....##..", "....##..", "....##..", "....##..",
     "....##..", ".######.", ".######."},
    {".######.", "########", "##....##", "......##", ".....###", "...####.", ".###....", "##......",
     "##......", "########", "########"},
    {"#######.", "########", "......##", "......##", "..#####.", "..#####.", "......##", "......##",
     "......##", "########", "#######."},
    {"....##..", "...###..", "..####..", ".##.##..", "##..##..", "##..##..", "########", "########",
     "....##..", "....##..", "....##.."},
};

constexpr const char* kQuestion[kQuestionHeight] = {
    ".######.", "########", "##....##", "##....##", ".....###", "....###.",
    "...###..", "...##...", "...##...", "........", "...##...", "...##...",
};

} // namespace

void pixelDigit(QPainter& painter, int value, QPoint topLeft, const QColor& ink) {
    if (value < 1 || value > 4)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    glyph(painter, kDigits[value - 1], kDigitHeight, topLeft, ink);
    painter.restore();
}

void digitPlate(QPainter& painter, int value, QPoint plateTopLeft, const QColor& ink,
                const QColor& plate) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect r(plateTopLeft, QSize(kDigitWidth + 6, kDigitHeight + 6));
    painter.fillRect(r, colour::kOutline);
    sunken(painter, r.adjusted(1, 1, -1, -1), plate, plate.darker(160), plate.lighter(170));
    pixelDigit(painter, value, plateTopLeft + QPoint(3, 3), ink);
    painter.restore();
}

void pixelQuestionMark(QPainter& painter, QPoint topLeft, const QColor& ink) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    glyph(painter, kQuestion, kQuestionHeight, topLeft, ink);
    painter.restore();
}

void shadeMask(QPainter& painter, const bool* mask, const QColor& face, const QColor& light,
               const QColor& dark, const QColor& outline) {
    const auto inside = [mask](int x, int y) {
        return x >= 0 && y >= 0 && x < kSize && y < kSize &&
               mask[static_cast<std::size_t>(y * kSize + x)];
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            QColor c;
            if (inside(x, y)) {
                if (!inside(x - 1, y) || !inside(x, y - 1))
                    c = light;
                else if (!inside(x + 1, y) || !inside(x, y + 1))
                    c = dark;
                else
                    c = face;
            } else {
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || inside(x + dx, y + dy);
                if (!touches)
                    continue;
                c = outline;
            }
            painter.fillRect(QRect(x, y, 1, 1), c);
        }
    painter.restore();
}

} // namespace zeziviv::art::detail
