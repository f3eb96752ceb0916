/*
 * Builds the status bar and title texts from map cells, the palette selection, the file name and
 * lists of cleared scenery. Each known code is named through the palette components, and an
 * unknown code is shown as its layer and number. Cell and selection texts gather one part per
 * layer, in a fixed order, and join them with commas. Object codes can also be named after the
 * palette node that shows the same picture.
 */
#include "core/session/status_text.h"

#include "core/catalogue/catalogue.h"
#include "core/editing/entry_direction.h"
#include "core/view/tile_composition.h"

#include <optional>
#include <vector>

namespace zeziviv {

namespace {

constexpr std::string_view kProgramTitle = "Rararizu Map Editor";
// The status bar off the map says what a left click does, in words that never
// begin with a cell's "x, y" (kEraseClickText while erasing).
constexpr std::string_view kPlacing = "Click places: ";

// For example, layer "floor" and code 42 give "floor code 42".
std::string unknownCode(std::string_view layer, std::int16_t code) {
    return std::string(layer) + " code " + std::to_string(code);
}

// The name of the component that sets `field` to `code`, or nothing.
std::optional<std::string> nameOf(SelectionField field, std::int16_t code) {
    if (const PaletteNode* node = componentFor(field, code))
        return std::string(componentName(*node));
    return std::nullopt;
}

// The object layer also draws the cryo pictures, which the palette places as
// scenery: such a code is named after the node that shows the same picture.
std::optional<std::string> objectName(std::int16_t code) {
    if (auto name = nameOf(SelectionField::Object, code))
        return name;
    // Only tried when no component sets the object code directly. The first palette node with a
    // field that shows the row's picture gives the name.
    for (const CodePicture& row : kObjectPictures) {
        if (row.code != code)
            continue;
        const std::int16_t picture = pictureNumber(row.pictureKey);
        for (const PaletteNode& node : kPaletteNodes)
            if (node.field != SelectionField::None && node.picture == picture)
                return std::string(componentName(node));
    }
    return std::nullopt;
}

std::string_view directionName(Direction direction) {
    switch (direction) {
    case kNorth:
        return "north";
    case kEast:
        return "east";
    case kSouth:
        return "south";
    case kWest:
        return "west";
    }
    // Reached only for a value outside the four cases, which then shows as "?".
    return "?";
}

std::string join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // The comma goes only between parts, so a single part has none.
        if (!text.empty())
            text += ", ";
        text += part;
    }
    return text;
}

} // namespace

std::string cellStatusText(const MapCells& cells, CellPos cell) {
    const auto [x, y] = cell;
    std::vector<std::string> parts;

    // Layers are read floor, scenery, object, door, entry, and the parts keep that order; code 0
    // means nothing on each layer but the door.
    if (const std::int16_t floor = cells.at(x, y, kFloorLayer); floor != 0)
        parts.push_back(nameOf(SelectionField::Floor, floor).value_or(unknownCode("floor", floor)));
    if (const std::int16_t scenery = cells.at(x, y, kSceneryLayer); scenery != 0)
        parts.push_back(
            nameOf(SelectionField::Scenery, scenery).value_or(unknownCode("scenery", scenery)));
    if (const std::int16_t object = cells.at(x, y, kObjectLayer); object != 0)
        parts.push_back(objectName(object).value_or(unknownCode("object", object)));

    // The door layer marks an empty cell with kNoDoor, not 0.
    if (const std::int16_t door = cells.at(x, y, kDoorLayer); door != kNoDoor) {
        if (const auto name = nameOf(SelectionField::Door, door))
            parts.push_back(*name + (doorIsVertical(cells, x, y) ? " (faces east-west)"
                                                                 : " (faces north-south)"));
        else
            parts.push_back(unknownCode("door", door));
    }

    if (const std::int16_t entry = cells.at(x, y, kEntryLayer); entry != 0) {
        if (auto name = nameOf(SelectionField::Entry, entry)) {
            // Stealer entries and Marine exits turn to the floor beside them.
            if (entry == 1 || entry == 15) {
                // Only entry codes 1 and 15 get a facing; a known name with no floor beside it
                // still shows, with that noted.
                const std::optional<Direction> facing = FindEntryDirection(cells, x, y);
                *name += facing ? " (faces " + std::string(directionName(*facing)) + ")"
                                : std::string(" (no floor beside it)");
            }
            parts.push_back(*name);
        } else {
            parts.push_back(unknownCode("entry", entry));
        }
    }

    // Three spaces part the coordinates from the names; a cell with nothing gives "3, 4   Empty".
    return std::to_string(x) + ", " + std::to_string(y) + "   " +
           (parts.empty() ? std::string("Empty") : join(parts));
}

std::string selectionStatusText(const Selection& selection) {
    if (selection.isErasing())
        return std::string(kEraseClickText);
    // Scenery 0 (no wall) is no component and is not named.
    std::vector<std::string> parts;
    // The fields mark "none" differently: -1 for floor and door, 0 for object and entry, and
    // scenery must be above 0.
    if (selection.floor != -1)
        parts.push_back(nameOf(SelectionField::Floor, selection.floor)
                            .value_or(unknownCode("floor", selection.floor)));
    if (selection.scenery > 0)
        parts.push_back(nameOf(SelectionField::Scenery, selection.scenery)
                            .value_or(unknownCode("scenery", selection.scenery)));
    if (selection.object != 0)
        parts.push_back(
            objectName(selection.object).value_or(unknownCode("object", selection.object)));
    if (selection.door != -1)
        parts.push_back(nameOf(SelectionField::Door, selection.door)
                            .value_or(unknownCode("door", selection.door)));
    if (selection.entry != 0)
        parts.push_back(nameOf(SelectionField::Entry, selection.entry)
                            .value_or(unknownCode("entry", selection.entry)));
    return std::string(kPlacing) + (parts.empty() ? std::string("nothing") : join(parts));
}

std::string windowTitleFor(std::string_view fileName, bool changed, std::string_view changedMark) {
    if (fileName.empty() && !changed)
        return std::string(kProgramTitle);
    // A changed untitled map still gets a name, "Untitled". For "C:\maps\a.map" changed, with the
    // default mark, the title is "a.map* - Rararizu Map Editor".
    std::string name = fileName.empty() ? std::string("Untitled") : std::string(fileName);
    // The name without its folder, whichever separator wrote it.
    if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (changed)
        name += changedMark;
    return name + " - " + std::string(kProgramTitle);
}

std::string clearedSceneryText(const std::vector<ClearedScenery>& cleared) {
    if (cleared.empty())
        return {};
    // At most three entries are spelled out. With five cleared, the first three are named and "
    // and 2 more" follows.
    constexpr std::size_t kNamed = 3;
    std::string named;
    for (std::size_t i = 0; i < cleared.size() && i < kNamed; ++i) {
        const ClearedScenery& one = cleared[i];
        named += (i == 0 ? "" : "; ") + std::to_string(one.code) + " at " +
                 std::to_string(one.cell.x) + ", " + std::to_string(one.cell.y);
    }
    if (cleared.size() > kNamed)
        named += " and " + std::to_string(cleared.size() - kNamed) + " more";
    // The singular wording is chosen only when exactly one code was cleared.
    return cleared.size() == 1 ? "scenery code " + named + " cleared: not a code the editor knows"
                               : "scenery codes " + named + " cleared: not codes the editor knows";
}

} // namespace zeziviv
