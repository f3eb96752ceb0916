#pragma once

// A small map that the check has nothing to say about, for the tests of the
// check and of the companion tool.

#include "core/document/map_document.h"

namespace zeziviv::testing {

// Campaign 4, mission 9; floor 3 at x 2..7, y 2..6 and a bounding box that is
// exactly that room; the Squad 1 entry at 3, 3 and a Marine exit at 7, 4; every
// other edited cell empty, no doors anywhere.
inline MapDocument cleanRoomDocument() {
    MapDocument document;
    resetDocument(document);
    document.campaign = 4;
    document.mission = 9;
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 7; ++x)
            document.cells.at(x, y, kFloorLayer) = 3;
    document.cells.at(3, 3, kEntryLayer) = 10;
    document.cells.at(7, 4, kEntryLayer) = 15;
    document.bounds = {2, 7, 2, 6};
    return document;
}

} // namespace zeziviv::testing
