#pragma once

// Setting up the open map of a test's editor state. The state's document is
// read-only; a test puts its map in the way a file read does, replacing it
// whole, with the history starting afresh.

#include "core/session/editor_state.h"

#include <utility>

namespace zeziviv {

// `edit` changes a copy of the open map, which then replaces it: as read from
// its file (not changed), or, with HistoryStart::Unsaved, differing from it.
template <typename Edit>
void setUpMap(EditorState& state, Edit&& edit, HistoryStart start = HistoryStart::Saved) {
    MapDocument document = state.document();
    std::forward<Edit>(edit)(document);
    state.replaceDocument(std::move(document), start);
}

// The open map, as it is, counts as changed (it differs from its file).
inline void markUnsaved(EditorState& state) {
    setUpMap(
        state, [](MapDocument&) {}, HistoryStart::Unsaved);
}

} // namespace zeziviv
