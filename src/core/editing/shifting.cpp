#include "core/editing/shifting.h"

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
    int boundStep;
    std::string_view question;
};

constexpr std::array<ShiftRule, 4> kRules{{
    {1, 0, false, 0, kLast, -1, "You will lose tiles by shifting left; continue?"},
    {0, 1, true, 0, kLast, -1, "You will lose tiles by shifting up; continue?"},
    {0, -1, true, kLast, 0, 1, "You will lose tiles by shifting down; continue?"},
    {-1, 0, false, kLast, 0, 1, "You will lose tiles by shifting right; continue?"},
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

void shiftCells(MapDocument& document, ShiftDirection direction) {
    const ShiftRule& rule = ruleFor(direction);
    MapCells& cells = document.cells;
    // Walk away from the lost edge so that every cell is read before it is written.
    const int step = rule.lostLine == 0 ? 1 : -1;
    for (int line = rule.lostLine; line != rule.vacatedLine; line += step) {
        for (int i = 0; i < kMapSize; ++i) {
            const CellPos to = onLine(rule, line, i);
            for (int layer = 0; layer < kMovedLayers; ++layer)
                cells.at(to.x, to.y, layer) = cells.at(to.x + rule.dx, to.y + rule.dy, layer);
        }
    }

    std::int16_t& bound = rule.vertical ? document.bounds.maxY : document.bounds.maxX;
    bound = static_cast<std::int16_t>(bound + rule.boundStep);

    for (int i = 0; i < kMapSize; ++i) {
        const CellPos cell = onLine(rule, rule.vacatedLine, i);
        for (int layer = 0; layer < kMovedLayers; ++layer)
            cells.at(cell.x, cell.y, layer) = layer == kDoorLayer ? kNoDoor : 0;
    }
}

bool shiftMap(MapDocument& document, ShiftDirection direction, const YesNoQuestion& ask) {
    if (shiftLosesFloor(document.cells, direction) && !ask(shiftQuestion(direction)))
        return false;
    shiftCells(document, direction);
    document.changed = true;
    return true;
}

} // namespace zeziviv
