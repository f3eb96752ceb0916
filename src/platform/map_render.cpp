/*
 * Draws the map into RGB32 QImages, either at full size or reduced by sampling. Every path
 * composes a cell's box with composeStoredCell and paints it through the picture set's drawBox.
 * Reduced sizes paint each box at full size into a scratch image, then keep the middle pixel of
 * each block, chosen by keptPixel. renderMap scales the full-size map and lays drawGrid's lines
 * and dot-font labels on top. MapStrips paints one row of cells when it is asked for.
 * MapMiniatures keeps the sampled pixels of each kind of cell in two hashes that never drop an
 * entry.
 */
#include "platform/map_render.h"

#include "core/view/tile_composition.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <vector>

namespace zeziviv {

namespace {

// Digits and the comma as 3 x 5 dots, one row of three bits per entry, so that
// the coordinates need no font and look the same on every machine.
struct Glyph {
    char character;
    std::array<std::uint8_t, 5> rows;
};
// Bit 0b100 is the left column: the second row of '1', 0b110, lights the left and middle dots.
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

// A linear search over the eleven glyphs. Any other character gets nullptr and is left as a blank
// of the same width.
const Glyph* glyphFor(char c) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == c)
            return &glyph;
    return nullptr;
}

// Writes `text` with its top-left corner at `at`, each dot `dot` pixels square,
// on a dark plate that keeps it readable over any picture.
void drawLabel(QPainter& painter, QPoint at, const QString& text, int dot) {
    // A glyph takes three dots and one dot of gap. With dot 2, the label "10,20" gets a plate 5 ×
    // 8 + 2 = 42 pixels wide and 14 high: one dot of margin above, five rows, one dot below.
    const int advance = 4 * dot;
    const QRect plate(at, QSize(static_cast<int>(text.size()) * advance + dot, 7 * dot));
    painter.fillRect(plate, QColor(0, 0, 0, 180));
    const QColor ink(255, 226, 96);
    int left = at.x() + dot;
    for (const QChar c : text) {
        // toLatin1 turns a character outside Latin-1 into 0, which has no glyph.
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
    // The grid is drawn on the already scaled image, so its lines stay one pixel wide at every
    // scale.
    const int cell = kBoxPixels * scale;
    const int last = image.width() - 1;
    const QColor thin(255, 255, 255, 56);
    const QColor tenth(255, 226, 96, 170);
    for (int i = 0; i <= kMapSize; ++i) {
        // Line kMapSize would fall one past the last column, so it is clamped onto the last pixel
        // to close the frame.
        const int at = std::min(i * cell, last);
        const QColor& colour = i % 10 == 0 ? tenth : thin;
        painter.fillRect(at, 0, 1, image.height(), colour);
        painter.fillRect(0, at, image.width(), 1, colour);
    }
    // Labels grow with the scale: a dot is 2 pixels at scale 1 and 9 at scale 8. They are drawn
    // after the lines, so they sit on top.
    const int dot = scale + 1;
    for (int y = 0; y < kMapSize; y += 10)
        for (int x = 0; x < kMapSize; x += 10)
            drawLabel(painter, QPoint(x * cell + 1, y * cell + 1),
                      QStringLiteral("%1,%2").arg(x).arg(y), dot);
}

// Of the pixels of a full-size box, the one kept for pixel `i` (along either
// axis) of a cell drawn `cellPixels` wide: the middle of its block.
int keptPixel(int i, int cellPixels) {
    // Example with 32-pixel boxes: cellPixels 8 gives step 4 and keeps pixels 2, 6, …, 30;
    // cellPixels 2 gives step 16 and keeps pixels 8 and 24.
    const int step = kBoxPixels / cellPixels;
    return i * step + step / 2;
}

} // namespace

QImage renderMap(const MapCells& cells, const PictureSet& pictures, const RenderOptions& options) {
    QImage map = drawMap(cells, pictures, kBoxPixels);
    // Scales outside the range are clamped: 0 becomes 1 and 20 becomes 8.
    const int scale = std::clamp(options.scale, kMinScale, kMaxScale);
    if (scale != 1)
        map = map.scaled(map.width() * scale, map.height() * scale, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
    if (options.grid)
        drawGrid(map, scale);
    return map;
}

QImage drawMap(const MapCells& cells, const PictureSet& pictures, int cellPixels) {
    QImage map(kMapSize * cellPixels, kMapSize * cellPixels, QImage::Format_RGB32);
    // Only full size draws straight into the map; every other size is sampled by redrawMap.
    if (cellPixels == kBoxPixels) {
        // Full size: every box straight into the map.
        map.fill(Qt::black);
        QPainter painter(&map);
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x)
                pictures.drawBox(painter, QPoint(x * kBoxPixels, y * kBoxPixels),
                                 composeStoredCell(cells, x, y));
        return map;
    }
    redrawMap(map, cells, pictures);
    return map;
}

void redrawMap(QImage& map, const MapCells& cells, const PictureSet& pictures,
               const ShownLayers& shown) {
    // All cells in row order, so one sampling routine serves both the whole map and a handful of
    // changed cells.
    std::vector<CellPos> all;
    all.reserve(std::size_t{kMapSize} * kMapSize);
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
            all.push_back({x, y});
    redrawCells(map, cells, pictures, all, shown);
}

MapStrips::MapStrips(const MapCells& cells, const PictureSet& pictures)
    : cells_(cells), pictures_(pictures), strip_(width(), kBoxPixels, QImage::Format_RGB32) {}

const uchar* MapStrips::scanLine(int y) {
    // drawnRow_ starts at -1, so the first call always draws. Reading rows in order redraws once
    // per cell row; alternating between two cell rows redraws every time.
    const int row = std::clamp(y, 0, height() - 1) / kBoxPixels;
    if (row != drawnRow_) {
        strip_.fill(Qt::black);
        QPainter painter(&strip_);
        for (int x = 0; x < kMapSize; ++x)
            pictures_.drawBox(painter, QPoint(x * kBoxPixels, 0),
                              composeStoredCell(cells_, x, row));
        drawnRow_ = row;
    }
    return strip_.constScanLine(y - row * kBoxPixels);
}

void redrawCells(QImage& map, const MapCells& cells, const PictureSet& pictures,
                 std::span<const CellPos> which, const ShownLayers& shown) {
    // The cell size comes from the image width. An image whose cell size does not divide the box,
    // or whose format is not RGB32, is left untouched. The format matters because rows are read
    // and written as QRgb arrays below.
    const int cellPixels = map.width() / kMapSize;
    if (cellPixels <= 0 || kBoxPixels % cellPixels != 0 || map.format() != QImage::Format_RGB32)
        return;
    if (cellPixels == kBoxPixels) {
        QPainter painter(&map);
        for (const CellPos cell : which) {
            const QPoint at(cell.x * kBoxPixels, cell.y * kBoxPixels);
            // The square is cleared first, so nothing of the cell's old picture remains where the
            // new box paints nothing.
            painter.fillRect(QRect(at, QSize(kBoxPixels, kBoxPixels)), Qt::black);
            pictures.drawBox(painter, at, composeStoredCell(cells, cell.x, cell.y, shown));
        }
        return;
    }
    // Each box drawn at full size into one scratch box, then the pixel at the middle
    // of each (step x step) block kept.
    QImage box(kBoxPixels, kBoxPixels, QImage::Format_RGB32);
    QPainter painter(&box);
    for (const CellPos cell : which) {
        // Cleared for each cell, so no pixel of the previous box is sampled.
        painter.fillRect(box.rect(), Qt::black);
        pictures.drawBox(painter, QPoint(0, 0), composeStoredCell(cells, cell.x, cell.y, shown));
        for (int row = 0; row < cellPixels; ++row) {
            const auto* from =
                reinterpret_cast<const QRgb*>(box.constScanLine(keptPixel(row, cellPixels)));
            // Example at 2 pixels per cell: cell (3, 1) writes columns 6 and 7 of rows 2 and 3.
            auto* to = reinterpret_cast<QRgb*>(map.scanLine(cell.y * cellPixels + row)) +
                       cell.x * cellPixels;
            for (int column = 0; column < cellPixels; ++column)
                to[column] = from[keptPixel(column, cellPixels)];
        }
    }
}

MapMiniatures::MapMiniatures(const PictureSet& pictures)
    : pictures_(pictures), box_(kBoxPixels, kBoxPixels, QImage::Format_RGB32) {}

MapMiniatures::Pixels MapMiniatures::pixelsOf(const BoxRecipe& recipe) {
    constexpr int side = kMiniatureCellPixels;
    box_.fill(Qt::black);
    {
        QPainter painter(&box_);
        pictures_.drawBox(painter, QPoint(0, 0), recipe);
    }
    Pixels pixels{};
    // Pixels are kept row by row, at index row * side + column.
    for (int row = 0; row < side; ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(box_.constScanLine(keptPixel(row, side)));
        for (int column = 0; column < side; ++column)
            pixels[static_cast<std::size_t>(row * side + column)] = from[keptPixel(column, side)];
    }
    return pixels;
}

QImage MapMiniatures::draw(const MapCells& cells) {
    QImage map(kMapSize * kMiniatureCellPixels, kMapSize * kMiniatureCellPixels,
               QImage::Format_RGB32);
    draw(cells, map);
    return map;
}

void MapMiniatures::draw(const MapCells& cells, QImage& map) {
    constexpr int side = kMiniatureCellPixels;
    // A map of another size or format is left as it is.
    if (map.size() != QSize(kMapSize * side, kMapSize * side) ||
        map.format() != QImage::Format_RGB32)
        return;
    // Neighbouring cells are often alike: the last kind looked up is kept at hand.
    std::uint64_t lastKey = kNotOwnCodes;
    Pixels last{};
    for (int y = 0; y < kMapSize; ++y) {
        std::array<QRgb*, side> rows{};
        for (int row = 0; row < side; ++row)
            rows[static_cast<std::size_t>(row)] =
                reinterpret_cast<QRgb*>(map.scanLine(y * side + row));
        for (int x = 0; x < kMapSize; ++x) {
            const Pixels* pixels = nullptr;
            // A cell that repeats the previous key reuses `last` without a hash lookup. A new key
            // is drawn only the first time it is seen, and then copied into `last`.
            if (const std::uint64_t key = ownCodesKey(cells, x, y); key != kNotOwnCodes) {
                if (key != lastKey) {
                    auto found = byCodes_.constFind(key);
                    if (found == byCodes_.constEnd())
                        found = byCodes_.insert(key, pixelsOf(composeStoredCell(cells, x, y)));
                    last = *found;
                    lastKey = key;
                }
                pixels = &last;
            } else {
                // Other cells are composed every time and looked up by their recipe key. The
                // pointer into byRecipe_ is used before any further insertion.
                const BoxRecipe recipe = composeStoredCell(cells, x, y);
                auto found = byRecipe_.constFind(recipeKey(recipe));
                if (found == byRecipe_.constEnd())
                    found = byRecipe_.insert(recipeKey(recipe), pixelsOf(recipe));
                pixels = &*found;
            }
            // Copies the kind's side × side pixels into this cell's square, through the row
            // pointers taken for the current row of cells.
            for (int row = 0; row < side; ++row)
                for (int column = 0; column < side; ++column)
                    rows[static_cast<std::size_t>(row)][x * side + column] =
                        (*pixels)[static_cast<std::size_t>(row * side + column)];
        }
    }
}

} // namespace zeziviv
