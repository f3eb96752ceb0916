#include "core/editing/regions.h"

#include "core/editing/placing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <sstream>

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

void placeInCells(MapWriter& writer, const Selection& selection,
                  const std::vector<CellPos>& cells) {
    for (const CellPos cell : cells)
        placeSelection(writer, selection, cell);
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
        if (mark || cells.at(cell.x, cell.y, kFloorLayer) != floor)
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

void emptyCells(MapWriter& writer, const CellRect& rect) {
    for (const CellPos cell : rect.cells())
        for (int layer = 0; layer < CellBlock::kLayers; ++layer)
            writer.set(cell.x, cell.y, layer, layer == kDoorLayer ? kNoDoor : 0);
}

CellRect pasteBlock(MapWriter& writer, const CellBlock& block, CellPos at) {
    if (block.empty())
        return {};
    const CellRect target =
        CellRect::spanning(at, {at.x + block.width - 1, at.y + block.height - 1});
    if (target.empty() || at.x >= kMapSize || at.y >= kMapSize || at.x + block.width <= 0 ||
        at.y + block.height <= 0)
        return {};
    for (const CellPos cell : target.cells()) {
        for (int layer = 0; layer < CellBlock::kLayers; ++layer)
            writer.set(cell.x, cell.y, layer, block.at(cell.x - at.x, cell.y - at.y, layer));
        writer.widenBounds(cell.x, cell.y);
    }
    return target;
}

namespace {

constexpr std::string_view kBlockFirstLine = "zeziviv-map block 1";

std::string layerHeading(int layer) {
    switch (layer) {
    case kFloorLayer:
        return "layer 0 floor";
    case kSceneryLayer:
        return "layer 1 scenery";
    case kObjectLayer:
        return "layer 2 object";
    case kDoorLayer:
        return "layer 5 door";
    case kEntryLayer:
        return "layer 6 entry";
    default:
        return "layer " + std::to_string(layer);
    }
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        const auto end = line.find_first_of(" \t\r", start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return parts;
}

std::optional<long> number(std::string_view word) {
    long value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::string blockText(const CellBlock& block) {
    std::ostringstream out;
    out << kBlockFirstLine << "\nwidth " << block.width << "\nheight " << block.height << '\n';
    for (int layer = 0; layer < CellBlock::kLayers; ++layer) {
        out << '\n' << layerHeading(layer) << '\n';
        for (int y = 0; y < block.height; ++y) {
            std::string row = std::to_string(y) + ':';
            row.insert(0, std::string(row.size() < 3 ? 3 - row.size() : 0, ' '));
            out << row;
            for (int x = 0; x < block.width; ++x) {
                const std::string value = std::to_string(block.at(x, y, layer));
                out << std::string(value.size() < 4 ? 4 - value.size() : 1, ' ') << value;
            }
            out << '\n';
        }
    }
    return out.str();
}

std::variant<CellBlock, std::string> parseBlockText(std::string_view text) {
    // The lines that count: blank lines and lines starting with '#' are skipped.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line =
            trimmed(text.substr(0, end == std::string_view::npos ? text.size() : end));
        if (!line.empty() && line.front() != '#')
            lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    std::size_t next = 0;
    const auto take = [&]() -> std::optional<std::string_view> {
        if (next >= lines.size())
            return std::nullopt;
        return lines[next++];
    };
    const auto field = [&](std::string_view name) -> std::optional<long> {
        const auto line = take();
        if (!line)
            return std::nullopt;
        const auto parts = words(*line);
        if (parts.size() != 2 || parts[0] != name)
            return std::nullopt;
        return number(parts[1]);
    };

    if (take() != std::optional<std::string_view>(kBlockFirstLine))
        return std::string("it does not start with \"") + std::string(kBlockFirstLine) + '"';
    const auto width = field("width");
    const auto height = field("height");
    if (!width || !height || *width < 1 || *height < 1 || *width > kMapSize || *height > kMapSize)
        return std::string("its width and height are not numbers from 1 to 50");

    CellBlock block;
    block.width = static_cast<int>(*width);
    block.height = static_cast<int>(*height);
    block.values.resize(static_cast<std::size_t>(block.width * block.height * CellBlock::kLayers));
    for (int layer = 0; layer < CellBlock::kLayers; ++layer) {
        const auto heading = take();
        const auto parts = heading ? words(*heading) : std::vector<std::string_view>{};
        if (parts.size() < 2 || parts[0] != "layer" || number(parts[1]) != layer)
            return "the heading of layer " + std::to_string(layer) + " is missing";
        for (int y = 0; y < block.height; ++y) {
            const auto row = take();
            const auto values = row ? words(*row) : std::vector<std::string_view>{};
            if (values.empty() || values[0] != std::to_string(y) + ":" ||
                static_cast<int>(values.size()) != block.width + 1)
                return "row " + std::to_string(y) + " of layer " + std::to_string(layer) +
                       " does not hold " + std::to_string(block.width) + " numbers";
            for (int x = 0; x < block.width; ++x) {
                const auto value = number(values[static_cast<std::size_t>(x) + 1]);
                if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
                    *value > std::numeric_limits<std::int16_t>::max())
                    return "row " + std::to_string(y) + " of layer " + std::to_string(layer) +
                           " holds something that is not a number from -32768 to 32767";
                block.at(x, y, layer) = static_cast<std::int16_t>(*value);
            }
        }
    }
    if (next != lines.size())
        return std::string("there is more after the last layer");
    return block;
}

} // namespace zeziviv
