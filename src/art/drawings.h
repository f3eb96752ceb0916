#pragma once

// The drawing of each kind of picture. Every function returns a finished 32 x 32
// picture in Format_RGB32; overlays already carry the mask colour.

#include "art/canvas.h"

#include <QImage>
#include <string_view>

namespace zeziviv::art::detail {

inline constexpr int kVariantCount = 26;

// Floor section 0..25 ("FloorA".."FloorZ").
QImage floorSection(int index);
// Wall section 0..25 ("WallA".."WallZ").
QImage wallSection(int index);

// A door across a passage. `verticalLeaf`: the passage runs left to right and
// the leaf stands upright; otherwise the passage runs up and down. `alternative`
// is the second form of the same door.
QImage door(bool verticalLeaf, bool open, bool alternative);

// A Stealer entry point on the cell beside the floor that lies to `floorSide`;
// its arrow points onto that floor.
QImage stealerEntry(Side floorSide);
// A Marine exit whose arrow points to `away`, out of the map, away from the floor.
QImage marineExit(Side away);
// The marker of a squad's entry point, squad 1 or 2.
QImage squadEntry(int squad);

// Objects and scenery by picture key ("Blip", "CAT", "CompCon2", "cryonw", ...);
// a null image for a key that is not one of them.
QImage item(std::string_view key);

} // namespace zeziviv::art::detail
