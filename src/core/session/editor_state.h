#pragma once

// Everything the main window keeps for the one open map: the document, the view
// onto it, the current selection and the flag that swallows the click the toolkit
// sends after a right-button release.

#include "core/document/map_document.h"
#include "core/editing/selection.h"
#include "core/view/viewport.h"

namespace zeziviv {

enum class MouseButton : int { Left = 1, Right = 2, Middle = 4 };

struct EditorState {
    MapDocument document;
    Viewport view;
    Selection selection;
    bool ignoreNextClick = false;
};

// Resets view, selection and document for a new map (the scroll bars are the
// window's to reset). Scenery and entry selection, the click flag, layer 4,
// layers 7 to 10 and row and column 50 keep their values.
void ClearMap(EditorState& state);

// A click on tile box `box`: swallowed once after a right-button release,
// otherwise places the selection in the cell the box shows. Returns whether the
// map was edited (and so the window needs a refresh).
bool tileClick(EditorState& state, int box);

// A button released over tile box `box`: the right button clears the cell but its
// floor and arms the flag that swallows the click that follows. Returns whether
// the map was edited.
bool tileRelease(EditorState& state, int box, MouseButton button);

} // namespace zeziviv
