#pragma once

// What changed between two map files: the header fields, each cell value of
// every layer (all 51 x 51 positions, the layers without meaning too) and the
// bytes after the cell block.

#include "core/document/map_file.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace zeziviv::maptool {

struct HeaderDifference {
    QString field; // "version", "campaign", "mission", "min-x", ..., "tail"
    QString before;
    QString after;

    bool operator==(const HeaderDifference&) const = default;
};

struct CellDifference {
    int x = 0;
    int y = 0;
    int layer = 0;
    std::int16_t before = 0;
    std::int16_t after = 0;

    bool operator==(const CellDifference&) const = default;
};

struct MapDifferences {
    std::vector<HeaderDifference> header;
    std::vector<CellDifference> cells; // layer by layer, rows from the top, x from the left

    bool empty() const { return header.empty() && cells.empty(); }
};

// `tailsDiffer`: whether the bytes after the cell blocks differ, when the caller
// compared them without reading them whole (the images then hold only the
// tails' sizes); otherwise the images' tails are compared.
MapDifferences diffMaps(const MapImage& before, const MapImage& after,
                        std::optional<bool> tailsDiffer = std::nullopt);

// One line per difference: "field: old -> new", then "x,y layer: old -> new"
// with the layer named as `layerName` names it.
QStringList differenceLines(const MapDifferences& differences);

// "the maps are the same", or how many header fields and cells differ.
QString differenceSummary(const MapDifferences& differences);

} // namespace zeziviv::maptool
