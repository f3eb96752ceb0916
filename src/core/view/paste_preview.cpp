#include "core/view/paste_preview.h"

#include <algorithm>
#include <memory>

namespace zeziviv {

PastePreview pastePreview(const MapCells& cells, const CellBlock& block, CellPos at,
                          const Viewport& view, const ShownLayers& shown) {
    // The cells of the block on the map, and of those the ones the view shows.
    const CellRect onMap = block.onMapAt(at);
    const CellRect inView{std::max(onMap.left, int{view.originX}),
                          std::max(onMap.top, int{view.originY}),
                          std::min(onMap.right, view.originX + view.viewWidth - 1),
                          std::min(onMap.bottom, view.originY + view.viewHeight - 1)};
    PastePreview preview;
    if (inView.empty())
        return preview;

    // The map as it would be once pasted; the block's neighbours decide how its
    // doors and entry points turn, as they will on the map.
    const auto pasted = std::make_unique<MapCells>(cells);
    for (const CellPos cell : onMap.cells())
        for (int layer = 0; layer < CellBlock::kLayers; ++layer)
            pasted->at(cell.x, cell.y, layer) = block.at(cell.x - at.x, cell.y - at.y, layer);

    preview.reserve(static_cast<std::size_t>(inView.width() * inView.height()));
    for (const CellPos cell : inView.cells())
        preview.push_back({cell.x - view.originX, cell.y - view.originY,
                           composeCell(*pasted, cell.x, cell.y, shown)});
    return preview;
}

} // namespace zeziviv
