/*
 * Keeps the recorded steps in a deque, with an index that splits the applied steps from the undone
 * ones. record cuts off the undone tail before appending. undo and redo move the index by one and
 * apply that step to the document. The saved-state marker is compared with the index to tell
 * whether the map matches its file.
 */
#include "core/editing/map_history.h"

namespace zeziviv {

bool MapHistory::record(MapChange change) {
    if (change.empty())
        return false;
    if (clean_ && *clean_ > current_)
        clean_.reset(); // the saved state was among the undone steps
    // Dropping everything from current_ on discards the redo steps: with 5 steps and current_ 3,
    // steps 3 and 4 go and the new change becomes step 3.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(current_), steps_.end());
    steps_.push_back(std::move(change));
    ++current_;
    return true;
}

std::string MapHistory::undoName() const {
    return canUndo() ? steps_[current_ - 1].name : std::string();
}

std::string MapHistory::redoName() const {
    return canRedo() ? steps_[current_].name : std::string();
}

std::optional<ChangedArea> MapHistory::undo(MapDocument& document) {
    if (!canUndo())
        return std::nullopt;
    MapChange& step = steps_[--current_];
    step.undo(document);
    return step.area();
}

std::optional<ChangedArea> MapHistory::redo(MapDocument& document) {
    if (!canRedo())
        return std::nullopt;
    MapChange& step = steps_[current_++];
    step.redo(document);
    return step.area();
}

void MapHistory::clear() {
    steps_.clear();
    current_ = 0;
    clean_ = 0;
}

std::size_t MapHistory::memoryBytes() const {
    std::size_t bytes = sizeof(MapHistory);
    for (const MapChange& step : steps_)
        bytes += step.memoryBytes();
    return bytes;
}

} // namespace zeziviv
