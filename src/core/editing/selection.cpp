/*
 * Converts between a palette key and the five-field Selection. A key becomes a none selection with
 * the node's own field set to its code. A selection maps back to a node only when exactly one
 * field holds a code of 1 or more. resetSelection rewrites only floor, object and door.
 */
#include "core/editing/selection.h"

#include "core/catalogue/catalogue.h"

namespace zeziviv {

Selection selectionForNode(std::string_view key) {
    Selection selection = Selection::none();
    const PaletteNode* node = paletteNode(key);
    if (node == nullptr)
        return selection;
    switch (node->field) {
    case SelectionField::None:
        break;
    case SelectionField::Floor:
        selection.floor = node->code;
        break;
    case SelectionField::Scenery:
        selection.scenery = node->code;
        break;
    case SelectionField::Object:
        selection.object = node->code;
        break;
    case SelectionField::Door:
        selection.door = node->code;
        break;
    case SelectionField::Entry:
        selection.entry = node->code;
        break;
    }
    return selection;
}

const PaletteNode* nodeOfSelection(const Selection& selection) {
    if (selection.isErasing())
        return nullptr;
    const PaletteNode* found = nullptr;
    int components = 0;
    const auto consider = [&](SelectionField field, std::int16_t code) {
        // Codes below 1 are the none values -1 and 0 and do not count; floor 0 never gets here,
        // because erasing returns earlier.
        if (code < 1)
            return;
        ++components;
        found = componentFor(field, code);
    };
    consider(SelectionField::Floor, selection.floor);
    consider(SelectionField::Scenery, selection.scenery);
    consider(SelectionField::Object, selection.object);
    consider(SelectionField::Door, selection.door);
    consider(SelectionField::Entry, selection.entry);
    // Floor 3 with scenery 5 counts two and gives nothing; floor 3 alone gives componentFor's node
    // for it, which may itself be null.
    return components == 1 ? found : nullptr;
}

void resetSelection(Selection& selection) {
    selection.floor = 1;
    selection.object = 0;
    selection.door = -1;
}

} // namespace zeziviv
