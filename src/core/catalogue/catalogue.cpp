/*
 * Looks up rows of the constant catalogue tables by position, by key or by selection field and
 * code, each with a linear scan from the first row. Found rows come back as pointers or views into
 * the `inline constexpr` arrays, so they last for the whole program, and a miss gives a null
 * pointer, an empty view or nothing. The text helpers build names from these lookups and fall back
 * to a layer name and number when no palette node sets the code.
 */
#include "core/catalogue/catalogue.h"

#include <algorithm>

namespace zeziviv {

const PictureRow* pictureAt(int position) {
    // Positions are 1-based: position 1 reads index 0, and 81 reads index 80; 0, negatives and 82
    // up give null.
    if (position < 1 || position > kPictureCount)
        return nullptr;
    return &kPictures[static_cast<std::size_t>(position - 1)];
}

std::optional<std::int16_t> pictureByKey(std::string_view key) {
    // The first row whose key equals `key` exactly wins, with letter case counting.
    const auto it = std::find_if(kPictures.begin(), kPictures.end(),
                                 [key](const PictureRow& row) { return row.key == key; });
    if (it == kPictures.end())
        return std::nullopt;
    return it->position;
}

const PaletteNode* paletteNode(std::string_view key) {
    const auto it = std::find_if(kPaletteNodes.begin(), kPaletteNodes.end(),
                                 [key](const PaletteNode& node) { return node.key == key; });
    return it == kPaletteNodes.end() ? nullptr : &*it;
}

const PaletteNode* componentFor(SelectionField field, std::int16_t code) {
    // Category nodes carry SelectionField::None with code 0, so without this check a lookup of
    // (None, 0) would return the "MT" node.
    if (field == SelectionField::None)
        return nullptr;
    const auto it = std::find_if(kPaletteNodes.begin(), kPaletteNodes.end(),
                                 [field, code](const PaletteNode& node) {
                                     return node.field == field && node.code == code;
                                 });
    return it == kPaletteNodes.end() ? nullptr : &*it;
}

std::string_view sceneryPictureKey(std::int16_t code) {
    // Wall codes map straight onto pictures 40..65: code 2 gives 2 - 1 + 40 = 41, "WallB". The
    // position is always in range, so the pointer is never null here.
    if (code >= 1 && code <= kWallCount)
        return pictureAt(code - 1 + kFirstWallPicture)->key;
    // Other codes come from the table: 81 gives "cryosw", and 30 matches no row.
    for (const CodePicture& row : kSceneryPictures)
        if (row.code == code)
            return row.pictureKey;
    return {};
}

std::string componentText(SelectionField field, std::int16_t code) {
    if (const PaletteNode* node = componentFor(field, code))
        return std::string(componentName(*node));
    // Any field but the four named here, None included, falls to the entry layer.
    const int layer = field == SelectionField::Floor     ? kFloorLayer
                      : field == SelectionField::Scenery ? kSceneryLayer
                      : field == SelectionField::Object  ? kObjectLayer
                      : field == SelectionField::Door    ? kDoorLayer
                                                         : kEntryLayer;
    return layerName(layer) + " code " + std::to_string(code);
}

// Scans all 16 rows; an element outside its set, such as 5 for MarineExit, finds nothing.
std::string_view directionPictureFile(DirectionSet set, int element) {
    for (const DirectionPictureRow& row : kDirectionPictures)
        if (row.set == set && row.element == element)
            return row.file;
    return {};
}

} // namespace zeziviv
