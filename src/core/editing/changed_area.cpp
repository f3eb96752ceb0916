/*
 * Widens each changed cell to its 3 by 3 neighbourhood, clipped to the map. Cells are listed once
 * each, in first-seen order, and a bitset over the whole map remembers which are already listed.
 */
#include "core/editing/changed_area.h"

#include "core/document/map_document.h"

#include <bitset>

namespace zeziviv {

std::vector<CellPos> cellsToRedraw(const ChangedArea& area) {
    std::bitset<std::size_t{kMapSize} * kMapSize> seen;
    std::vector<CellPos> cells;
    for (const CellPos changed : area.cells) {
        for (int y = changed.y - 1; y <= changed.y + 1; ++y) {
            for (int x = changed.x - 1; x <= changed.x + 1; ++x) {
                // Neighbours off the edge are skipped, so a corner cell adds only four cells.
                if (x < 0 || y < 0 || x >= kMapSize || y >= kMapSize)
                    continue;
                const auto flat = static_cast<std::size_t>(y * kMapSize + x);
                if (seen.test(flat))
                    continue;
                seen.set(flat);
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

} // namespace zeziviv
