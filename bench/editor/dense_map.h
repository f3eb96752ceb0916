#pragma once

// A map that makes the editor's drawing as busy as a map can: floor nearly
// everywhere, scenery or a target, an object, an entry point or exit and a door
// in every cell, so that most boxes lay four pictures over their floor.

#include "core/session/editor_state.h"

namespace zeziviv::bench {

EditorState denseMap();

} // namespace zeziviv::bench
