#pragma once

// Finding a component in the palette by typing: the nodes whose caption or key
// holds the typed text, letter case ignored, in the order the palette shows
// them. The palette's search field shows what these give; Enter chooses the
// first one.

#include "core/catalogue/catalogue.h"

#include <span>
#include <string_view>
#include <vector>

namespace zeziviv {

// The 80 palette nodes in the order the tree shows them: each category followed
// by its nodes. This is not the order of insertion: the eleven targets inserted
// after the walls stand under Targets, before the Scenery category.
std::span<const PaletteNode* const> paletteShownOrder();

// Whether `text` finds `node`: its caption or its key holds the text, letter
// case ignored, without the spaces at either end of the text. Every node holds
// the empty text.
bool nodeHoldsText(const PaletteNode& node, std::string_view text);

// The component nodes the palette shows while `text` is searched for, in the
// order it shows them: those that hold the text, and all the nodes of a
// category that holds it ("doors" shows both doors). Categories are never in
// the list; the palette shows the categories of the nodes in it. Empty text,
// or only spaces, gives all 75 components.
std::vector<const PaletteNode*> paletteSearch(std::string_view text);

// The node Enter chooses in the search field: the first of paletteSearch(text);
// nothing when no node is found, or when there is no text to search for.
const PaletteNode* firstFound(std::string_view text);

} // namespace zeziviv
