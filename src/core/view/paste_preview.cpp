#include "core/view/paste_preview.h"

#include <algorithm>
#include <memory>

namespace zeziviv {

PastePreview pastePreview(const MapCells& cells, const CellBlock& block, CellPos at,
                          const Viewport& view, const ShownLayers& shown) {
    // The cells of the block that the view shows, on the map.
    const int left = std::max({at.x, 0, int{view.originX}});
    const int top = std::max({at.y, 0, int{view.originY}});
    const int right = std::min({at.x + block.width, kMapSize, view.originX + view.viewWidth}) - 1;
    const int bottom =
        std::min({at.y + block.height, kMapSize, view.originY + view.viewHeight}) - 1;
    PastePreview preview;
    if (block.empty() || right < left || bottom < top)
        return preview;

    // The map as it would be once pasted; the block's neighbours decide how its
    // doors and entry points turn, as they will on the map.
    const auto pasted = std::make_unique<MapCells>(cells);
    const int pastedRight = std::min(at.x + block.width, kMapSize) - 1;
    const int pastedBottom = std::min(at.y + block.height, kMapSize) - 1;
    for (int y = std::max(at.y, 0); y <= pastedBottom; ++y)
        for (int x = std::max(at.x, 0); x <= pastedRight; ++x)
            for (int layer = 0; layer < CellBlock::kLayers; ++layer)
                pasted->at(x, y, layer) = block.at(x - at.x, y - at.y, layer);

    preview.reserve(static_cast<std::size_t>((right - left + 1) * (bottom - top + 1)));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            preview.push_back(
                {x - view.originX, y - view.originY, composeCell(*pasted, x, y, shown)});
    return preview;
}

} // namespace zeziviv
