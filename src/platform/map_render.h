#pragma once

// The whole 50 x 50 map as one picture, every cell composed by the editor's own
// rules and drawn with its pictures: the picture of `zeziviv-map render` and the
// editor's overview. Drawing only reads the cells: a code is never mended, and a
// scenery code the editor does not know shows the unknown marker.

#include "core/document/map_document.h"
#include "core/view/viewport.h"
#include "platform/composed_boxes.h"
#include "platform/picture_set.h"

#include <QHash>
#include <QImage>
#include <array>
#include <cstdint>
#include <span>

namespace zeziviv {

struct RenderOptions {
    int scale = 1;     // each picture pixel becomes scale x scale pixels
    bool grid = false; // cell lines, and cell coordinates every 10 cells
};

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 8;

// The map as the editor shows it, 50 x 32 pixels square times the scale.
QImage renderMap(const MapCells& cells, const PictureSet& pictures, const RenderOptions& options);

// The map at `cellPixels` pixels per cell (1 to 32, a divisor of 32): each box is
// drawn at full size and every (32 / cellPixels)-th pixel of it kept, so a
// smaller map is crisp, never smoothed. Cell (x, y) takes the square at
// (x * cellPixels, y * cellPixels).
QImage drawMap(const MapCells& cells, const PictureSet& pictures, int cellPixels);

// The map at full size, one row of cells at a time: a 1,600 x 32 strip that is
// drawn again whenever a pixel row of the next row of cells is asked for, so that
// the whole picture (10 MB) never has to be in memory at once. Its rows are those
// of renderMap at scale 1 without a grid.
class MapStrips {
public:
    MapStrips(const MapCells& cells, const PictureSet& pictures);

    static constexpr int width() { return kMapSize * kBoxPixels; }
    static constexpr int height() { return kMapSize * kBoxPixels; }
    // Pixel row y (0..1599) in Format_RGB32; valid until a row of another row of
    // cells is asked for.
    const uchar* scanLine(int y);

private:
    const MapCells& cells_;
    const PictureSet& pictures_;
    QImage strip_;
    int drawnRow_ = -1;
};

// Draws again every cell of a picture made by drawMap, in place.
// `shown` leaves hidden layers out (the overview follows the View menu).
void redrawMap(QImage& map, const MapCells& cells, const PictureSet& pictures,
               const ShownLayers& shown = {});

// Draws again, in a picture made by drawMap with the same cellPixels, the given
// cells (x and y 0..49).
void redrawCells(QImage& map, const MapCells& cells, const PictureSet& pictures,
                 std::span<const CellPos> which, const ShownLayers& shown = {});

// Pixels per cell of a map's miniature: 100 x 100 for the whole map.
inline constexpr int kMiniatureCellPixels = 2;

// Miniatures of whole maps, as many as asked for: the pixels drawMap(cells,
// pictures, kMiniatureCellPixels) gives, each kind of cell drawn once and its
// pixels kept, so that a map whose cells were all seen before costs a lookup a
// cell. Cells alike in their own codes share their pixels (ownCodesKey); the
// others (doors, entries that turn) are kept by their recipe. Not shared between
// threads: each drawing thread has its own.
class MapMiniatures {
public:
    explicit MapMiniatures(const PictureSet& pictures);

    QImage draw(const MapCells& cells);
    // The same into `map`, a Format_RGB32 picture of the miniature's size.
    void draw(const MapCells& cells, QImage& map);
    // How many kinds of cells are kept.
    qsizetype size() const { return byCodes_.size() + byRecipe_.size(); }

private:
    using Pixels = std::array<QRgb, kMiniatureCellPixels * kMiniatureCellPixels>;
    Pixels pixelsOf(const BoxRecipe& recipe);

    const PictureSet& pictures_;
    QImage box_; // one box at full size, drawn and sampled
    QHash<std::uint64_t, Pixels> byCodes_;
    QHash<RecipeKey, Pixels> byRecipe_;
};

} // namespace zeziviv
