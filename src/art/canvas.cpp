/*
 * Implements the shared drawing helpers: the two 32 x 32 canvases, the step that turns a drawn
 * overlay into its stored RGB32 form, lit rectangles, discs, stripes, the quarter-turn transform
 * and shadowed paths, then the pixel glyphs and the PixelMask shape with its two painters. A
 * picture starts on opaqueCanvas or overlayCanvas, is painted through these helpers, and an
 * overlay ends in flattenOverlay, where kMaskColour stands for transparency. Helpers that change
 * painter state wrap it in save and restore, so the caller's pen, brush and hints come back
 * unchanged. PixelMask keeps one row-major flag per pixel, and every adder goes through set, which
 * drops coordinates outside the area.
 */
#include "art/canvas.h"

#include "art/art.h"

#include <QTransform>
#include <algorithm>
#include <cstring>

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

// Converting to Format_ARGB32 un-premultiplies, so the colour channels read below are true colours
// even for half-covered edge pixels.
QImage flattenOverlay(const QImage& drawn) {
    const QImage source = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = in[x];
            // An edge pixel with alpha 127 becomes mask colour; one with alpha 128 keeps its
            // colour at full opacity.
            if (qAlpha(p) < 128) {
                line[x] = kMaskColour;
                continue;
            }
            QRgb c = qRgb(qRed(p), qGreen(p), qBlue(p));
            // A drawn pixel that happens to equal the mask colour is nudged to a near magenta, so
            // that it is not later taken as transparent.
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

// Each ring i insets the rectangle by i; the bottom edge is drawn after the left and the right
// edge starts one row down, so the bottom-left corner ends dark and the top-right corner stays
// light. A depth of zero or less leaves only the face.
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

// Swapping light and dark moves the light edges to the bottom and right.
void sunken(QPainter& painter, const QRect& r, const QColor& face, const QColor& light,
            const QColor& dark, int depth) {
    raised(painter, r, face, dark, light, depth);
}

// All four lines lie inside r; corner pixels are filled twice, which is harmless with fillRect.
void frame(QPainter& painter, const QRect& r, const QColor& c) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

// The dark circle is shifted half a pixel down-right and the light one half a pixel up-left; the
// face, one pixel smaller, covers their middle and leaves the two rims showing.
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

// The dark pixel sits diagonally below right, like the shadow of the light one.
void rivet(QPainter& painter, int x, int y) {
    painter.fillRect(QRect(x, y, 1, 1), colour::kFloorLight);
    painter.fillRect(QRect(x + 1, y + 1, 1, 1), colour::kFloorSeam);
}

// Bands may overshoot the rectangle because the clip cuts them off; antialiasing is off so band
// edges stay crisp.
void stripes(QPainter& painter, const QRect& r, const QColor& a, const QColor& b, int width) {
    painter.save();
    painter.setClipRect(r);
    painter.fillRect(r, a);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(b);
    // Starting at -span lets bands that begin left of the rectangle still slant into it; for a 32
    // x 8 rectangle and width 4, s runs from -40 to 32 in steps of 8, drawing ten bands.
    const int span = r.width() + r.height();
    for (int s = -span; s < span; s += 2 * width) {
        QPolygon band;
        // Each band is a parallelogram whose top is shifted right by the height plus one, giving
        // stripes that lean to the right.
        band << QPoint(r.left() + s, r.bottom() + 1) << QPoint(r.left() + s + width, r.bottom() + 1)
             << QPoint(r.left() + s + width + r.height() + 1, r.top())
             << QPoint(r.left() + s + r.height() + 1, r.top());
        painter.drawPolygon(band);
    }
    painter.restore();
}

// Qt applies these steps last-first to a point: move the centre to the origin, rotate by a quarter
// turn per Side value (clockwise on screen, since y grows down), and move back, so East turns by
// 90 degrees.
QTransform turnTo(Side side) {
    QTransform t;
    t.translate(kSize / 2.0, kSize / 2.0);
    t.rotate(90.0 * static_cast<int>(side));
    t.translate(-kSize / 2.0, -kSize / 2.0);
    return t;
}

// The shadow is the same path shifted 1.5 pixels down-right and drawn without a pen, underneath
// the outlined face.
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
    // Each row is read up to its terminator, so rows may be shorter than others; `rows` must hold
    // at least `height` rows.
    for (int y = 0; y < height; ++y)
        for (int x = 0; rows[y][x] != '\0'; ++x)
            if (rows[y][x] == '#')
                painter.fillRect(QRect(topLeft.x() + x, topLeft.y() + y, 1, 1), ink);
}

// Indexed by value - 1, one row string per pixel row.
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
    // Out-of-range values return before the painter is touched, so nothing is saved or drawn.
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
    // The plate is the digit plus three pixels on each side: 8 + 6 by 11 + 6, that is 14 x 17.
    const QRect r(plateTopLeft, QSize(kDigitWidth + 6, kDigitHeight + 6));
    painter.fillRect(r, colour::kOutline);
    // Passing the darker colour as light and the lighter as dark into sunken, which swaps them
    // again, gives a lighter top-left rim, so the plate reads as raised.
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

// Negative sizes give an empty flag vector; width_ and height_ keep the values given, and the
// bounds checks in contains and set then reject every pixel.
PixelMask::PixelMask(int width, int height)
    : width_(width), height_(height),
      inside_(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)), false) {}

// The width comes from the first row; a shorter row stops at its terminator and leaves the rest of
// its pixels outside, and a longer row is cut at width_.
PixelMask::PixelMask(std::initializer_list<const char*> rows, char ink)
    : PixelMask(rows.size() == 0 ? 0 : static_cast<int>(std::strlen(*rows.begin())),
                static_cast<int>(rows.size())) {
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width_ && row[x] != '\0'; ++x)
            set(x, y, row[x] == ink);
        ++y;
    }
}

bool PixelMask::contains(int x, int y) const {
    // Bounds are checked before indexing, so any coordinate is allowed.
    return x >= 0 && y >= 0 && x < width_ && y < height_ &&
           inside_[static_cast<std::size_t>(y * width_ + x)];
}

void PixelMask::set(int x, int y, bool inside) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        inside_[static_cast<std::size_t>(y * width_ + x)] = inside;
}

void PixelMask::addRect(const QRect& r, bool inside) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            set(x, y, inside);
}

void PixelMask::addEllipse(const QRectF& bounds, bool inside) {
    const QPointF centre = bounds.center();
    const qreal rx = bounds.width() / 2.0;
    const qreal ry = bounds.height() / 2.0;
    // A zero or negative radius adds nothing.
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Pixel centres are tested against the normalised ellipse; for bounds (0, 0, 4, 4),
            // pixel (0, 0) gives 0.5625 + 0.5625 > 1 and stays out, while (1, 0) gives 0.0625 +
            // 0.5625 and goes in.
            const qreal dx = (x + 0.5 - centre.x()) / rx;
            const qreal dy = (y + 0.5 - centre.y()) / ry;
            if (dx * dx + dy * dy <= 1.0)
                set(x, y, inside);
        }
}

// Every pixel centre of the area is tested with the odd-even rule.
void PixelMask::addPolygon(const QPolygonF& polygon, bool inside) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (polygon.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                set(x, y, inside);
}

void PixelMask::addRoundedRect(const QRect& r, int radius, bool inside) {
    // Two crossing rectangles cover all but the corners, and four circles of diameter 2 * radius
    // round them; for r = (0, 0, 10, 10) and radius 2, the top-right circle is (6, 0, 4, 4),
    // covering columns 6 to 9.
    const int d = 2 * radius;
    addRect(r.adjusted(radius, 0, -radius, 0), inside);
    addRect(r.adjusted(0, radius, 0, -radius), inside);
    addEllipse(QRectF(r.left(), r.top(), d, d), inside);
    addEllipse(QRectF(r.right() + 1 - d, r.top(), d, d), inside);
    addEllipse(QRectF(r.left(), r.bottom() + 1 - d, d, d), inside);
    addEllipse(QRectF(r.right() + 1 - d, r.bottom() + 1 - d, d, d), inside);
}

// Pixels of `other` that land outside this area are dropped by set.
void PixelMask::add(const PixelMask& other, QPoint at, bool inside) {
    for (int y = 0; y < other.height(); ++y)
        for (int x = 0; x < other.width(); ++x)
            if (other.contains(x, y))
                set(at.x() + x, at.y() + y, inside);
}

PixelMask PixelMask::turned(Side side) const {
    PixelMask out(width_, height_);
    const int turns = static_cast<int>(side);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int u = x, v = y;
            // Each turn maps (u, v) to (width - 1 - v, u); in a 4 x 4 mask the top-left pixel goes
            // to the top right. Only width_ is used, so a non-square mask would be mapped wrongly.
            for (int t = 0; t < turns; ++t) { // a quarter turn clockwise
                const int w = u;
                u = width_ - 1 - v;
                v = w;
            }
            out.set(u, v, contains(x, y));
        }
    return out;
}

PixelMask PixelMask::mirrored() const {
    PixelMask out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.set(width_ - 1 - x, y, contains(x, y));
    return out;
}

// Antialiasing is turned off and each inside pixel gets its own 1 x 1 fill.
void fillMask(QPainter& painter, const PixelMask& mask, const QColor& colour, QPoint at) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.contains(x, y))
                painter.fillRect(QRect(at.x() + x, at.y() + y, 1, 1), colour);
    painter.restore();
}

void shadeMask(QPainter& painter, const PixelMask& mask, const QColor& face, const QColor& light,
               const QColor& dark, const QColor& outline, QPoint at) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The scan runs one pixel past each side of the mask so that the outline can lie outside it.
    for (int y = -1; y <= mask.height(); ++y)
        for (int x = -1; x <= mask.width(); ++x) {
            QColor c;
            if (mask.contains(x, y)) {
                // The light test comes first, so a pixel open both above or left and below or
                // right takes light; a one-pixel-wide line is therefore all light.
                if (!mask.contains(x - 1, y) || !mask.contains(x, y - 1))
                    c = light;
                else if (!mask.contains(x + 1, y) || !mask.contains(x, y + 1))
                    c = dark;
                else
                    c = face;
            } else {
                bool touches = false;
                // All eight neighbours count, so diagonal corners get outline too.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || mask.contains(x + dx, y + dy);
                if (!touches || !outline.isValid())
                    continue;
                c = outline;
            }
            painter.fillRect(QRect(at.x() + x, at.y() + y, 1, 1), c);
        }
    painter.restore();
}

} // namespace zeziviv::art::detail
