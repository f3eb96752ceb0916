/*
 * Names layers for reports and text forms, grows the edited bounding box, and resets a document to
 * an empty map.
 */
#include "core/document/map_document.h"

namespace zeziviv {

std::string layerName(int layer) {
    for (const EditedLayer& named : kEditedLayers)
        if (named.layer == layer)
            return std::string(named.name);
    // Layers not in kEditedLayers, such as 3, 4 or 7 to 10, are named by number.
    return "layer " + std::to_string(layer);
}

std::string layerHeading(int layer) {
    const std::string name = layerName(layer);
    // A numbered name is already a full heading ("layer 3"); an edited layer gets its number put
    // before the name, as in "layer 0 floor".
    return name.starts_with("layer") ? name : "layer " + std::to_string(layer) + " " + name;
}

// Each test runs on its own, so on an empty box (min 50, max 0) the first cell, say x = 7, sets
// both minX and maxX to 7.
void Bounds::widen(int x, int y) {
    const auto cx = static_cast<std::int16_t>(x);
    const auto cy = static_cast<std::int16_t>(y);
    if (cx < minX)
        minX = cx;
    if (cx > maxX)
        maxX = cx;
    if (cy < minY)
        minY = cy;
    if (cy > maxY)
        maxY = cy;
}

void resetDocument(MapDocument& document) {
    document.bounds = Bounds::empty();
    document.fileName.clear();
    document.campaign = 0;
    document.mission = 0;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            for (int layer = 0; layer <= 3; ++layer)
                document.cells.at(x, y, layer) = 0;
            // The door layer's empty value is kNoDoor, not 0.
            document.cells.at(x, y, kDoorLayer) = kNoDoor;
            document.cells.at(x, y, kEntryLayer) = 0;
        }
    }
}

} // namespace zeziviv
