#pragma once

// What each tile box shows: a base picture and the pictures laid over it, built
// from the cell's layers in the order floor, scenery, object, entry point, door.
// The platform turns these recipes into pixels; nothing here draws.

#include "core/document/map_document.h"
#include "core/view/viewport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zeziviv {

enum class PictureSource : std::uint8_t {
    Tiles,        // a component picture by its 1-based number (1..81)
    Blank,        // the picture of a cell without floor
    StealerEntry, // direction picture 0..3
    MarineExit,   // direction picture 0..3
    DoorCache,    // door picture 0..7
    Unknown,      // marker for a floor or object code that has no picture
};

struct PictureRef {
    PictureSource source = PictureSource::Blank;
    std::int16_t index = 0;

    bool operator==(const PictureRef&) const = default;
};

inline constexpr PictureRef tilePicture(int number) {
    return {PictureSource::Tiles, static_cast<std::int16_t>(number)};
}
inline constexpr PictureRef kBlankPicture{PictureSource::Blank, 0};
inline constexpr PictureRef kUnknownMarker{PictureSource::Unknown, 0};

// One box: the base picture, then overlays drawn over it in order with magenta
// transparent. Floor marker, scenery, object, entry and door make five at most.
struct BoxRecipe {
    static constexpr int kMaxOverlays = 5;

    PictureRef base = kBlankPicture;
    std::array<PictureRef, kMaxOverlays> overlays{};
    std::uint8_t overlayCount = 0;

    // A picture that takes the box's place drops everything drawn before it.
    void replace(PictureRef picture) {
        base = picture;
        overlayCount = 0;
        overlays = {};
    }
    void lay(PictureRef picture) { overlays[overlayCount++] = picture; }

    bool operator==(const BoxRecipe&) const = default;
};

// What the views draw of the cells (View menu); hidden layers change only the
// drawing, never the map or what a click does.
struct ShownLayers {
    bool floors = true;
    bool wallsAndScenery = true;
    bool objects = true;
    bool doors = true;
    bool entries = true;
    bool operator==(const ShownLayers&) const = default;
};

// The picture of cell (x, y), x and y in 0..49. A scenery code that the editor
// does not know shows as nothing. Reads the cells only.
BoxRecipe composeCell(const MapCells& cells, int x, int y, const ShownLayers& shown = {});

// Whether a door in cell (x, y) is drawn upright, across a passage that runs east
// to west: there is floor to its left (to its right in column 0).
bool doorIsVertical(const MapCells& cells, int x, int y);
// The picture of cell (x, y) from the cells as they are stored, for drawings that
// only read the map (the overview, zeziviv-map render): the same as composeCell,
// except that an unknown scenery code is left in place and lays the unknown marker.
BoxRecipe composeStoredCell(const MapCells& cells, int x, int y, const ShownLayers& shown = {});

// The entry codes drawn turned to the floor beside them.
inline constexpr std::int16_t kStealerEntryCode = 1;
inline constexpr std::int16_t kMarineExitCode = 15;

// The codes of cell (x, y) in 64 bits (floor, scenery, object, entry) when its
// picture is made of them alone, so that cells with equal keys look the same;
// kNotOwnCodes for a cell whose picture turns by its neighbours (a door, a
// Stealer entry, a Marine exit; also for a cell whose four codes are all -1,
// which is then looked at as such a cell is). Inline: drawing miniatures asks it
// of every cell.
inline constexpr std::uint64_t kNotOwnCodes = ~std::uint64_t{0};
inline std::uint64_t ownCodesKey(const MapCells& cells, int x, int y) {
    const std::int16_t entry = cells.at(x, y, kEntryLayer);
    // The cases of the composition that look at other cells.
    if (cells.at(x, y, kDoorLayer) != kNoDoor || entry == kStealerEntryCode ||
        entry == kMarineExitCode)
        return kNotOwnCodes;
    const auto bits = [](std::int16_t code) {
        return std::uint64_t{static_cast<std::uint16_t>(code)};
    };
    return bits(cells.at(x, y, kFloorLayer)) | bits(cells.at(x, y, kSceneryLayer)) << 16 |
           bits(cells.at(x, y, kObjectLayer)) << 32 | bits(entry) << 48;
}

// One recipe a box, left to right, top row first.
using ViewRecipes = std::vector<BoxRecipe>;

// Every box of the view, left to right, top row first, as composeCell gives it;
// `out` takes the view's number of boxes.
void composeView(const MapCells& cells, const Viewport& view, ViewRecipes& out,
                 const ShownLayers& shown = {});

// Whether the editor knows scenery code `code` (0 is no scenery).
bool isKnownScenery(std::int16_t code);

// A scenery code cleared from a cell as it was shown.
struct ClearedScenery {
    CellPos cell;
    std::int16_t code = 0;
    bool operator==(const ClearedScenery&) const = default;
};

// The step the window runs before showing cells: a scenery code that the editor
// does not know is cleared to 0 in the cells it is about to show, so that what the
// file holds from now on matches what the user sees. It is not an edit: no undo
// step, and the changed flag is left alone. Nothing that draws cells off screen
// does this. Returns the code cleared from the cell, or what was cleared from the
// cells of the view, for the window to tell the user.
std::optional<std::int16_t> mendShownScenery(MapCells& cells, CellPos cell);
std::vector<ClearedScenery> mendShownScenery(MapCells& cells, const Viewport& view);
// The cells of `cleared`, in its order.
std::vector<CellPos> clearedCells(const std::vector<ClearedScenery>& cleared);

} // namespace zeziviv
