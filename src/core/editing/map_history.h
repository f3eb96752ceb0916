#pragma once

// Undo and redo of whole user actions, and the state the map was last saved in.
// The history owns the meaning of "changed": the map differs from its file when
// the current step is not the one that was saved (as a Qt undo stack's clean
// state).

#include "core/editing/map_writer.h"

#include <deque>
#include <optional>
#include <string>

namespace zeziviv {

class MapHistory {
public:
    // Takes a change that is already applied to the document. Steps that were
    // undone are dropped; an empty change is not recorded. Returns whether a step
    // was recorded.
    bool record(MapChange change);

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ < steps_.size(); }
    // The names of the steps that undo and redo would take; empty when none.
    std::string undoName() const;
    std::string redoName() const;

    // Undoes or redoes one step on `document`; nothing when there is none.
    std::optional<ChangedArea> undo(MapDocument& document);
    std::optional<ChangedArea> redo(MapDocument& document);

    // No steps; the present state is the saved one.
    void clear();
    // The present state is the one in the file now.
    void markClean() { clean_ = current_; }
    // No step is the one in the file (a map restored from a recovery file).
    void forgetClean() { clean_.reset(); }
    // Whether the document is as it was last saved (or opened, or made new).
    bool isClean() const { return clean_ == current_; }

    std::size_t stepCount() const { return steps_.size(); }
    // Bytes the recorded steps keep alive, the container's own blocks included.
    std::size_t memoryBytes() const;

private:
    std::deque<MapChange> steps_;
    std::size_t current_ = 0;              // steps_[0, current_) are applied
    std::optional<std::size_t> clean_ = 0; // none when the saved state was dropped
};

} // namespace zeziviv
