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

void resetSelection(Selection& selection) {
    selection.floor = 1;
    selection.object = 0;
    selection.door = -1;
}

} // namespace zeziviv
