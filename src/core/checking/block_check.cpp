/*
 * Scans a block from outside with the same code statuses the map checks use and stops at the first
 * code that is not Known, so at most one fault is ever reported.
 */
#include "core/checking/block_check.h"

#include "core/checking/map_check.h"

namespace zeziviv {

std::optional<std::string> unknownCodeInBlock(const CellBlock& block) {
    for (const EditedLayer& edited : kEditedLayers) {
        for (int y = 0; y < block.height; ++y) {
            for (int x = 0; x < block.width; ++x) {
                const std::int16_t code = block.at(x, y, edited.layer);
                const CodeStatus status = codeStatus(edited.layer, code);
                if (status == CodeStatus::Known)
                    continue;
                // The position is the block's own, counted from its top-left cell, not a place on
                // the map.
                return std::string(edited.name) + " code " + std::to_string(code) + " at " +
                       std::to_string(x) + ", " + std::to_string(y) + " of the block " +
                       codeFault(code, status);
            }
        }
    }
    return std::nullopt;
}

} // namespace zeziviv
