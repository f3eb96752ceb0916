/*
 * Builds the order in which the palette tree shows its nodes, replaying the insertion instructions
 * of kPaletteNodes, and searches that order by text. paletteShownOrder computes the flattened
 * order on its first call and keeps it in a function-local static. paletteSearch walks the order
 * and keeps each component node whose caption or key holds the trimmed text, letter case ignored,
 * and every component under a category that matches. firstFound gives the first hit, or nothing
 * for blank text.
 */
#include "core/catalogue/palette_search.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zeziviv {

namespace {

// The tree as the insertions of kPaletteNodes build it, flattened: a node's
// children follow it.
std::array<const PaletteNode*, kPaletteNodeCount> shownOrder() {
    // A node and its subtree, held by value while the tree is built.
    struct Place {
        const PaletteNode* node;
        std::vector<Place> children;
    };
    std::vector<Place> roots;
    // The list holding the node with key `key`, and its place in it.
    const auto find = [](auto& self, std::vector<Place>& list,
                         std::string_view key) -> std::pair<std::vector<Place>*, std::size_t> {
        // Depth first. The function returns the list holding the match and its index, so a
        // NextSibling node can be inserted beside it.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].node->key == key)
                return {&list, i};
            if (auto found = self(self, list[i].children, key); found.first)
                return found;
        }
        return {nullptr, 0};
    };
    for (const PaletteNode& node : kPaletteNodes) {
        if (node.relation == NodeRelation::Root) {
            roots.push_back({&node, {}});
            continue;
        }
        // The relative node must already be placed, which holds for every row since each one names
        // an earlier key.
        const auto [list, index] = find(find, roots, node.relative);
        // LastChild appends under the relative node. COMPCON1 stands after the walls in the table,
        // yet it lands after CARGO under TARGETS and so shows before the SCENERY category.
        if (node.relation == NodeRelation::LastChild)
            (*list)[index].children.push_back({&node, {}});
        else
            list->insert(list->begin() + static_cast<std::ptrdiff_t>(index) + 1, {&node, {}});
    }
    std::array<const PaletteNode*, kPaletteNodeCount> order{};
    std::size_t next = 0;
    // Preorder: each node is followed by its children. Every node is placed exactly once, so
    // `next` ends at 80.
    const auto flatten = [&](auto& self, const std::vector<Place>& list) -> void {
        for (const Place& place : list) {
            order[next++] = place.node;
            self(self, place.children);
        }
    };
    flatten(flatten, roots);
    return order;
}

// std::tolower needs a value that fits in unsigned char, so negative chars are cast first.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Whether `within` holds `part`, letter case ignored.
bool holds(std::string_view within, std::string_view part) {
    const auto sameLetter = [](char a, char b) { return lower(a) == lower(b); };
    return std::search(within.begin(), within.end(), part.begin(), part.end(), sameLetter) !=
           within.end();
}

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::span<const PaletteNode* const> paletteShownOrder() {
    // The static is initialised once, on the first call, and the initialisation is thread-safe.
    static const std::array<const PaletteNode*, kPaletteNodeCount> order = shownOrder();
    return order;
}

bool nodeHoldsText(const PaletteNode& node, std::string_view text) {
    // Blank or all-space text matches every node. Floor and wall nodes have empty captions, so
    // they match only by their key.
    text = trimmed(text);
    return text.empty() || holds(node.caption, text) || holds(node.key, text);
}

std::vector<const PaletteNode*> paletteSearch(std::string_view text) {
    std::vector<const PaletteNode*> found;
    bool categoryFound = false;
    // Each category resets the flag, and its components follow it until the next category.
    // Searching "target" keeps every TARGETS component, COMPCON1 and CRYOSW included, but category
    // nodes never join the result.
    for (const PaletteNode* node : paletteShownOrder()) {
        if (isCategory(*node))
            categoryFound = nodeHoldsText(*node, text);
        else if (categoryFound || nodeHoldsText(*node, text))
            found.push_back(node);
    }
    return found;
}

const PaletteNode* firstFound(std::string_view text) {
    // Blank text would match every node, so it returns nothing instead.
    if (trimmed(text).empty())
        return nullptr;
    const std::vector<const PaletteNode*> found = paletteSearch(text);
    return found.empty() ? nullptr : found.front();
}

} // namespace zeziviv
