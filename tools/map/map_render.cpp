#include "map/map_render.h"

#include "core/view/tile_composition.h"

#include <QPainter>
#include <QString>
#include <array>
#include <memory>

namespace zeziviv::maptool {

namespace {

// Digits and the comma as 3 x 5 dots, one row of three bits per entry, so that
// the coordinates need no font and look the same on every machine.
struct Glyph {
    char character;
    std::array<std::uint8_t, 5> rows;
};
constexpr std::array<Glyph, 11> kGlyphs{{
    {'0', {0b111, 0b101, 0b101, 0b101, 0b111}},
    {'1', {0b010, 0b110, 0b010, 0b010, 0b111}},
    {'2', {0b111, 0b001, 0b111, 0b100, 0b111}},
    {'3', {0b111, 0b001, 0b111, 0b001, 0b111}},
    {'4', {0b101, 0b101, 0b111, 0b001, 0b001}},
    {'5', {0b111, 0b100, 0b111, 0b001, 0b111}},
    {'6', {0b111, 0b100, 0b111, 0b101, 0b111}},
    {'7', {0b111, 0b001, 0b001, 0b001, 0b001}},
    {'8', {0b111, 0b101, 0b111, 0b101, 0b111}},
    {'9', {0b111, 0b101, 0b111, 0b001, 0b111}},
    {',', {0b000, 0b000, 0b000, 0b010, 0b100}},
}};

const Glyph* glyphFor(char c) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == c)
            return &glyph;
    return nullptr;
}

// Writes `text` with its top-left corner at `at`, each dot `dot` pixels square,
// on a dark plate that keeps it readable over any picture.
void drawLabel(QPainter& painter, QPoint at, const QString& text, int dot) {
    const int advance = 4 * dot;
    const QRect plate(at, QSize(static_cast<int>(text.size()) * advance + dot, 7 * dot));
    painter.fillRect(plate, QColor(0, 0, 0, 180));
    const QColor ink(255, 226, 96);
    int left = at.x() + dot;
    for (const QChar c : text) {
        if (const Glyph* glyph = glyphFor(c.toLatin1())) {
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column)
                    if (glyph->rows[static_cast<std::size_t>(row)] & (0b100 >> column))
                        painter.fillRect(left + column * dot, at.y() + (row + 1) * dot, dot, dot,
                                         ink);
        }
        left += advance;
    }
}

void drawGrid(QImage& image, int scale) {
    QPainter painter(&image);
    const int cell = kBoxPixels * scale;
    const int last = image.width() - 1;
    const QColor thin(255, 255, 255, 56);
    const QColor tenth(255, 226, 96, 170);
    for (int i = 0; i <= kMapSize; ++i) {
        const int at = std::min(i * cell, last);
        const QColor& colour = i % 10 == 0 ? tenth : thin;
        painter.fillRect(at, 0, 1, image.height(), colour);
        painter.fillRect(0, at, image.width(), 1, colour);
    }
    const int dot = scale + 1;
    for (int y = 0; y < kMapSize; y += 10)
        for (int x = 0; x < kMapSize; x += 10)
            drawLabel(painter, QPoint(x * cell + 1, y * cell + 1),
                      QStringLiteral("%1,%2").arg(x).arg(y), dot);
}

} // namespace

QImage renderMap(const MapCells& cells, const PictureSet& pictures, const RenderOptions& options) {
    // A copy, because composing mends unknown scenery codes in the cells it reads.
    const auto shown = std::make_unique<MapCells>(cells);
    QImage map(kMapSize * kBoxPixels, kMapSize * kBoxPixels, QImage::Format_RGB32);
    map.fill(Qt::black);
    {
        QPainter painter(&map);
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x)
                pictures.drawBox(painter, QPoint(x * kBoxPixels, y * kBoxPixels),
                                 composeCell(*shown, x, y));
    }
    const int scale = std::clamp(options.scale, kMinScale, kMaxScale);
    if (scale != 1)
        map = map.scaled(map.width() * scale, map.height() * scale, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
    if (options.grid)
        drawGrid(map, scale);
    return map;
}

} // namespace zeziviv::maptool
