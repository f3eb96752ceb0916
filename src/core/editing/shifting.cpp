#include "core/editing/shifting.h"

#include <algorithm>
#include <array>

namespace zeziviv {

namespace {

constexpr int kLast = kMapSize - 1;
constexpr int kMovedLayers = 10; // layers 0 to 9

struct ShiftRule {
    int dx; // where each cell takes its values from
    int dy;
    bool vertical;
    int lostLine;    // the column or row that is lost
    int vacatedLine; // the column or row that becomes empty
    int boundStep;   // how far the content, and with it the bounding box, moves
    std::string_view question;
    std::string_view stepName;
};

constexpr std::array<ShiftRule, 4> kRules{{
    {1, 0, false, 0, kLast, -1, "You will lose tiles by shifting left; continue?",
     "Shift map left"},
    {0, 1, true, 0, kLast, -1, "You will lose tiles by shifting up; continue?", "Shift map up"},
    {0, -1, true, kLast, 0, 1, "You will lose tiles by shifting down; continue?", "Shift map down"},
    {-1, 0, false, kLast, 0, 1, "You will lose tiles by shifting right; continue?",
     "Shift map right"},
}};

const ShiftRule& ruleFor(ShiftDirection direction) {
    return kRules[static_cast<std::size_t>(direction)];
}

// Cell `i` of a line: a column walks y, a row walks x.
CellPos onLine(const ShiftRule& rule, int line, int i) {
    return rule.vertical ? CellPos{i, line} : CellPos{line, i};
}

} // namespace

bool shiftLosesFloor(const MapCells& cells, ShiftDirection direction) {
    const ShiftRule& rule = ruleFor(direction);
    for (int i = 0; i < kMapSize; ++i) {
        const CellPos cell = onLine(rule, rule.lostLine, i);
        if (cells.hasFloor(cell.x, cell.y))
            return true;
    }
    return false;
}

std::string_view shiftQuestion(ShiftDirection direction) {
    return ruleFor(direction).question;
}

std::string_view shiftStepName(ShiftDirection direction) {
    return ruleFor(direction).stepName;
}

Bounds shiftedBounds(const Bounds& bounds, ShiftDirection direction) {
    if (bounds.isEmpty())
        return bounds;
    const ShiftRule& rule = ruleFor(direction);
    Bounds moved = bounds;
    std::int16_t& low = rule.vertical ? moved.minY : moved.minX;
    std::int16_t& high = rule.vertical ? moved.maxY : moved.maxX;
    const int newLow = std::max(low + rule.boundStep, 0);
    const int newHigh = std::min(high + rule.boundStep, kLast);
    if (newLow > newHigh)
        return Bounds::empty(); // everything the box held went over the edge
    low = static_cast<std::int16_t>(newLow);
    high = static_cast<std::int16_t>(newHigh);
    return moved;
}

void shiftCells(MapWriter& writer, ShiftDirection direction) {
    const ShiftRule& rule = ruleFor(direction);
    // Walk away from the lost edge so that every cell is read before it is written.
    const int step = rule.lostLine == 0 ? 1 : -1;
    for (int line = rule.lostLine; line != rule.vacatedLine; line += step) {
        for (int i = 0; i < kMapSize; ++i) {
            const CellPos to = onLine(rule, line, i);
            for (int layer = 0; layer < kMovedLayers; ++layer)
                writer.set(to.x, to.y, layer, writer.at(to.x + rule.dx, to.y + rule.dy, layer));
        }
    }

    writer.setBounds(shiftedBounds(writer.document().bounds, direction));

    for (int i = 0; i < kMapSize; ++i) {
        const CellPos cell = onLine(rule, rule.vacatedLine, i);
        for (int layer = 0; layer < kMovedLayers; ++layer)
            writer.set(cell.x, cell.y, layer, layer == kDoorLayer ? kNoDoor : 0);
    }
}

bool shiftMap(MapWriter& writer, ShiftDirection direction, const YesNoQuestion& ask) {
    if (shiftLosesFloor(writer.cells(), direction) && !ask(shiftQuestion(direction)))
        return false;
    shiftCells(writer, direction);
    return true;
}

} // namespace zeziviv
