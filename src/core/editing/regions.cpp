#include "core/editing/regions.h"

#include "core/catalogue/catalogue.h"
#include "core/document/map_text.h"
#include "core/editing/placing.h"
#include "core/editing/walls.h"

#include <algorithm>
#include <array>

namespace zeziviv {

CellRect CellRect::spanning(CellPos a, CellPos b) {
    CellRect rect{std::max(std::min(a.x, b.x), 0), std::max(std::min(a.y, b.y), 0),
                  std::min(std::max(a.x, b.x), kMapSize - 1),
                  std::min(std::max(a.y, b.y), kMapSize - 1)};
    if (rect.empty())
        return {};
    return rect;
}

std::vector<CellPos> CellRect::cells() const {
    std::vector<CellPos> all;
    if (empty())
        return all;
    all.reserve(static_cast<std::size_t>(width() * height()));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            all.push_back({x, y});
    return all;
}

std::vector<CellPos> CellRect::border() const {
    std::vector<CellPos> edge;
    for (const CellPos cell : cells())
        if (cell.x == left || cell.x == right || cell.y == top || cell.y == bottom)
            edge.push_back(cell);
    return edge;
}

std::optional<std::string> placeInCells(MapWriter& writer, const Selection& selection,
                                        const std::vector<CellPos>& cells) {
    std::optional<std::string> refused;
    for (const CellPos cell : cells)
        if (std::optional<std::string> why = placeSelection(writer, selection, cell))
            refused = std::move(why);
    return refused;
}

void clearCells(MapWriter& writer, const std::vector<CellPos>& cells) {
    for (const CellPos cell : cells)
        clearCellKeepFloor(writer, cell);
}

std::vector<CellPos> floodArea(const MapCells& cells, CellPos start) {
    std::vector<CellPos> area;
    if (start.x < 0 || start.y < 0 || start.x >= kMapSize || start.y >= kMapSize)
        return area;
    const std::int16_t floor = cells.at(start.x, start.y, kFloorLayer);
    std::array<bool, std::size_t{kMapSize} * kMapSize> seen{};
    const auto visit = [&](CellPos cell, std::vector<CellPos>& queue) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= kMapSize || cell.y >= kMapSize)
            return;
        bool& mark = seen[static_cast<std::size_t>(cell.x + kMapSize * cell.y)];
        // Walls and large scenery stand between areas: such a cell is in none.
        if (mark || cells.at(cell.x, cell.y, kFloorLayer) != floor ||
            cells.at(cell.x, cell.y, kSceneryLayer) != 0)
            return;
        mark = true;
        queue.push_back(cell);
    };
    visit(start, area);
    // The area doubles as the queue: cells are taken in the order they were found.
    for (std::size_t next = 0; next < area.size(); ++next) {
        const CellPos cell = area[next];
        visit({cell.x, cell.y - 1}, area);
        visit({cell.x + 1, cell.y}, area);
        visit({cell.x, cell.y + 1}, area);
        visit({cell.x - 1, cell.y}, area);
    }
    return area;
}

CellBlock copyBlock(const MapCells& cells, const CellRect& rect) {
    CellBlock block;
    if (rect.empty())
        return block;
    block.width = rect.width();
    block.height = rect.height();
    block.values.resize(static_cast<std::size_t>(block.width * block.height * CellBlock::kLayers));
    for (int layer = 0; layer < CellBlock::kLayers; ++layer)
        for (int y = 0; y < block.height; ++y)
            for (int x = 0; x < block.width; ++x)
                block.at(x, y, layer) = cells.at(rect.left + x, rect.top + y, layer);
    return block;
}

namespace {

// The cryo pod's corner pieces, clockwise from the north-west one.
constexpr std::array<std::int16_t, 4> kCryoCorners{78, 79, 80, 81};

// A wall section turned with the block; a piece of the cryo pod, the piece for
// the corner it comes to.
std::int16_t turnedScenery(std::int16_t code, BlockTurn turn) {
    if (isWallCode(code))
        return turnedWall(code, turn);
    const auto it = std::find(kCryoCorners.begin(), kCryoCorners.end(), code);
    if (it == kCryoCorners.end())
        return code;
    const auto corner = static_cast<int>(it - kCryoCorners.begin()); // 0 NW, 1 NE, 2 SE, 3 SW
    int to = corner;
    switch (turn) {
    case BlockTurn::FlipHorizontally:
        to = corner ^ 1; // NW <-> NE, SE <-> SW
        break;
    case BlockTurn::FlipVertically:
        to = 3 - corner; // NW <-> SW, NE <-> SE
        break;
    case BlockTurn::RotateRight:
        to = (corner + 1) % 4;
        break;
    case BlockTurn::RotateLeft:
        to = (corner + 3) % 4;
        break;
    }
    return kCryoCorners[static_cast<std::size_t>(to)];
}

} // namespace

CellBlock turnedBlock(const CellBlock& block, BlockTurn turn) {
    if (block.empty())
        return block;
    const bool rotated = turn == BlockTurn::RotateLeft || turn == BlockTurn::RotateRight;
    CellBlock out;
    out.width = rotated ? block.height : block.width;
    out.height = rotated ? block.width : block.height;
    out.values.resize(block.values.size());
    for (int layer = 0; layer < CellBlock::kLayers; ++layer)
        for (int y = 0; y < block.height; ++y)
            for (int x = 0; x < block.width; ++x) {
                int toX = x;
                int toY = y;
                switch (turn) {
                case BlockTurn::FlipHorizontally:
                    toX = block.width - 1 - x;
                    break;
                case BlockTurn::FlipVertically:
                    toY = block.height - 1 - y;
                    break;
                case BlockTurn::RotateRight: // the left column becomes the top row
                    toX = block.height - 1 - y;
                    toY = x;
                    break;
                case BlockTurn::RotateLeft: // the top row becomes the left column
                    toX = y;
                    toY = block.width - 1 - x;
                    break;
                }
                const std::int16_t value = block.at(x, y, layer);
                out.at(toX, toY, layer) =
                    layer == kSceneryLayer ? turnedScenery(value, turn) : value;
            }
    return out;
}

void emptyCells(MapWriter& writer, const CellRect& rect) {
    for (const CellPos cell : rect.cells())
        for (int layer = 0; layer < CellBlock::kLayers; ++layer)
            writer.set(cell.x, cell.y, layer, layer == kDoorLayer ? kNoDoor : 0);
}

CellRect pasteBlock(MapWriter& writer, const CellBlock& block, CellPos at) {
    const CellRect target = block.onMapAt(at);
    for (const CellPos cell : target.cells()) {
        for (int layer = 0; layer < CellBlock::kLayers; ++layer)
            writer.set(cell.x, cell.y, layer, block.at(cell.x - at.x, cell.y - at.y, layer));
        writer.widenBounds(cell.x, cell.y);
    }
    return target;
}

std::string blockText(const CellBlock& block) {
    std::string out(kBlockFirstLine);
    out += "\nwidth " + std::to_string(block.width) + "\nheight " + std::to_string(block.height) +
           '\n';
    for (int layer = 0; layer < CellBlock::kLayers; ++layer) {
        out += '\n';
        out += layerHeading(layer);
        out += '\n';
        for (int y = 0; y < block.height; ++y)
            appendRow(out, y, block.width, [&](int x) { return block.at(x, y, layer); });
    }
    return out;
}

std::variant<CellBlock, std::string> parseBlockText(std::string_view text) {
    TextLinesInMemory source(text);
    ContentLines lines(source);
    const auto take = [&]() -> std::optional<std::string_view> {
        const auto line = lines.next();
        return line && !lines.tooLong() ? line : std::nullopt;
    };
    const auto field = [&](std::string_view name) -> std::optional<std::int16_t> {
        const auto line = take();
        if (!line)
            return std::nullopt;
        const auto parts = words(*line);
        if (parts.size() != 2 || parts[0] != name)
            return std::nullopt;
        return wordValue(parts[1]);
    };

    if (take() != std::optional<std::string_view>(kBlockFirstLine))
        return std::string("it does not start with \"") + std::string(kBlockFirstLine) + '"';
    const auto width = field("width");
    const auto height = field("height");
    if (!width || !height || *width < 1 || *height < 1 || *width > kMapSize || *height > kMapSize)
        return std::string("its width and height are not numbers from 1 to 50");

    CellBlock block;
    block.width = *width;
    block.height = *height;
    block.values.resize(static_cast<std::size_t>(block.width * block.height * CellBlock::kLayers));
    std::vector<std::int16_t> row(static_cast<std::size_t>(block.width));
    for (int layer = 0; layer < CellBlock::kLayers; ++layer) {
        const auto heading = take();
        const auto parts = heading ? words(*heading) : std::vector<std::string_view>{};
        if (parts.size() < 2 || parts[0] != "layer" || wordValue(parts[1]) != layer)
            return "the heading of layer " + std::to_string(layer) + " is missing";
        for (int y = 0; y < block.height; ++y) {
            const std::string where =
                "row " + std::to_string(y) + " of layer " + std::to_string(layer);
            const auto line = take();
            const auto fault = line ? parseRow(*line, y, row) : RowFault{};
            if (fault && fault->kind == RowFault::Kind::NotNumber)
                return where + " holds something that is not a number from -32768 to 32767";
            if (fault)
                return where + " does not hold " + std::to_string(block.width) + " numbers";
            for (int x = 0; x < block.width; ++x)
                block.at(x, y, layer) = row[static_cast<std::size_t>(x)];
        }
    }
    if (lines.next())
        return std::string("there is more after the last layer");
    return block;
}

} // namespace zeziviv
