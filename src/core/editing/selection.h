#pragma once

// The current selection: one value for each layer painted by hand, each with its
// own none value (-1 for floor, scenery and door; 0 for object and entry). A left
// click writes every field that does not hold its none value; in erase mode
// (floor 0) it only erases.

#include <cstdint>
#include <string_view>

namespace zeziviv {

struct Selection {
    std::int16_t floor = 0;   // layer 0; -1 none, 0 erase mode, 1..26 floors
    std::int16_t scenery = 0; // layer 1; -1 none
    std::int16_t object = 0;  // layer 2; 0 none
    std::int16_t door = 0;    // layer 5; -1 none
    std::int16_t entry = 0;   // layer 6; 0 none

    static constexpr Selection none() { return {-1, -1, 0, -1, 0}; }
    bool isErasing() const { return floor == 0; }

    bool operator==(const Selection&) const = default;
};

// The selection a palette node makes: its own field set to its code, every other
// field at its none value. A key that names no component (a category node, or a
// key that differs only in letter case) gives the empty selection.
Selection selectionForNode(std::string_view key);

struct PaletteNode;

// The palette node a click places, to be shown highlighted: the node of the one
// field holding a component; nothing while erasing or when a click places more
// than one component (a scenery or entry choice kept through New, say).
const PaletteNode* nodeOfSelection(const Selection& selection);

// The Erase button: left clicks clear the floor, object, door and entry layers
// and write nothing else, whatever the other fields still hold of the last
// palette choice (they come back into play only through a map reset).
inline void startErasing(Selection& selection) {
    selection.floor = 0;
}

// What an erasing click clears, as the status bar and the Erase button's tooltip
// say it.
inline constexpr std::string_view kEraseClickText = "Click erases: floor, object, door, entry";

// The part of a map reset that touches the selection: floor 1, no object, no door;
// scenery and entry keep their values.
void resetSelection(Selection& selection);

} // namespace zeziviv
