#pragma once

// A map that makes the editor's drawing as busy as a map can: floor nearly
// everywhere, scenery or a target, an object, an entry point or exit and a door
// in every cell, so that most boxes lay four pictures over their floor.

#include "core/session/editor_state.h"
#include "core/view/tile_composition.h"

#include <QImage>
#include <vector>

namespace zeziviv {
class PictureSet;
}

namespace zeziviv::bench {

EditorState denseMap();

// Each box's finished picture, drawn once: what a store of composed boxes would
// hand the painting.
std::vector<QImage> readyBoxes(const PictureSet& pictures, const ViewRecipes& recipes);

} // namespace zeziviv::bench
