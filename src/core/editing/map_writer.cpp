/*
 * Records one user action's edits as they are written. set notes each cell position and its first
 * value once, guarded by a bitset, and the header is snapshotted when the writer is made and again
 * after each finish. finish compares every touched cell with its first value and packs the
 * differences into a MapChange. That is either a sorted list or, when the list would outgrow a
 * cell array, a full copy of the before cells. The change's undo and redo then rewrite the listed
 * cells, or swap the copy with the document's cells, and reapply a header.
 */
#include "core/editing/map_writer.h"

#include <algorithm>
#include <utility>

namespace zeziviv {

namespace {

CellPos cellOfIndex(std::size_t index) {
    // Reducing modulo one layer's size drops the layer; the remainder splits into x (modulo the
    // stride) and y (divided by it), so x + stride * y gives it back.
    const auto inLayer = static_cast<int>(index % (std::size_t{kMapStride} * kMapStride));
    return {inLayer % kMapStride, inLayer / kMapStride};
}

} // namespace

ChangedArea MapChange::area() const {
    if (otherCells)
        return ChangedArea::whole();
    ChangedArea area;
    // seen keeps each x, y once, so a cell whose floor and object both changed yields one area
    // entry.
    std::bitset<std::size_t{kMapStride} * kMapStride> seen;
    for (const CellChange& change : cells) {
        const CellPos cell = cellOfIndex(change.index);
        const auto flat = static_cast<std::size_t>(cell.x + kMapStride * cell.y);
        // Positions whose x or y reach kMapSize are left out of the area.
        if (cell.x < kMapSize && cell.y < kMapSize && !seen.test(flat)) {
            seen.set(flat);
            area.cells.push_back(cell);
        }
    }
    return area;
}

std::size_t MapChange::memoryBytes() const {
    std::size_t bytes = sizeof(MapChange) + cells.capacity() * sizeof(CellChange);
    // The name's buffer counts only when its capacity passes an empty string's, which is taken as
    // held inside the object; the +1 is the terminating null.
    if (name.capacity() > std::string().capacity())
        bytes += name.capacity() + 1;
    if (otherCells)
        bytes += sizeof(MapCells);
    return bytes;
}

void MapChange::undo(MapDocument& document) {
    if (otherCells) {
        // The swap runs only while the change is applied, so a repeated undo does not bring the
        // after cells back; afterwards otherCells holds the after cells.
        if (applied)
            std::swap(document.cells, *otherCells);
    } else {
        // Each index is listed once, so the order of these writes does not matter.
        for (const CellChange& change : cells)
            document.cells[change.index] = change.before;
    }
    before.applyTo(document);
    applied = false;
}

void MapChange::redo(MapDocument& document) {
    if (otherCells) {
        // Mirror of undo: the swap puts the before cells back into otherCells and runs only while
        // the change is not applied.
        if (!applied)
            std::swap(document.cells, *otherCells);
    } else {
        for (const CellChange& change : cells)
            document.cells[change.index] = change.after;
    }
    after.applyTo(document);
    applied = true;
}

// before_ is the header as the action finds it; cancel restores it and finish records it as the
// change's before.
MapWriter::MapWriter(MapDocument& document)
    : document_(&document), before_(MapHeader::of(document)) {}

MapWriter::MapWriter(MapDocument& document, int& open) : MapWriter(document) {
    // The counter goes up here and the destructor takes it back down.
    open_ = &open;
    ++open;
}

MapWriter::MapWriter(MapWriter&& other) noexcept
    : document_(other.document_), open_(std::exchange(other.open_, nullptr)),
      before_(other.before_), headerWritten_(other.headerWritten_),
      touched_(std::move(other.touched_)), firstValues_(std::move(other.firstValues_)),
      seen_(other.seen_) {
    // Clearing the moved-from writer's lists and header flag leaves its destructor's cancel
    // nothing to restore, and its open_ is already null, so the count drops only once.
    other.startAfresh();
}

MapWriter::~MapWriter() {
    // A writer dropped without finish rolls back everything written since; right after finish this
    // restores nothing.
    cancel();
    if (open_)
        --*open_;
}

void MapWriter::set(int x, int y, int layer, std::int16_t value) {
    const std::size_t index = MapCells::index(x, y, layer);
    std::int16_t& stored = document_->cells[index];
    // Only the first write to a position records it, so firstValues_ keeps the value from before
    // the action however often the cell is rewritten.
    if (!seen_.test(index)) {
        if (stored == value)
            return; // nothing to remember yet
        seen_.set(index);
        touched_.push_back(static_cast<std::uint16_t>(index));
        firstValues_.push_back(stored);
    }
    stored = value;
}

MapChange MapWriter::finish(std::string name) {
    MapChange change;
    change.name = std::move(name);
    change.before = before_;
    change.after = MapHeader::of(*document_);

    std::vector<CellChange> values;
    values.reserve(touched_.size());
    for (std::size_t i = 0; i < touched_.size(); ++i) {
        const std::int16_t now = document_->cells[touched_[i]];
        // A cell written away and back, say 3 to 5 to 3, equals its first value and drops out.
        if (now != firstValues_[i])
            values.push_back({touched_[i], firstValues_[i], now});
    }
    // Past the size of one cell array, the list is replaced: the array is copied as it is now and
    // each changed value is patched back. That gives the before cells while the document holds the
    // after ones, as applied being true expects.
    if (values.size() * sizeof(CellChange) > sizeof(MapCells)) {
        // Cheaper to keep the whole array from before than every value.
        change.otherCells = CellsCopy(document_->cells);
        MapCells& beforeCells = *change.otherCells;
        for (const CellChange& value : values)
            beforeCells[value.index] = value.before;
    } else {
        // Sorted by index to keep the header's rule that cells are ordered.
        std::sort(values.begin(), values.end(),
                  [](const CellChange& a, const CellChange& b) { return a.index < b.index; });
        // Trimming to the length lets memoryBytes count only what the list keeps.
        values.shrink_to_fit();
        change.cells = std::move(values);
    }

    // The next action starts from this one's end header; startAfresh also clears headerWritten_,
    // so a later cancel does not reapply this header.
    before_ = change.after;
    startAfresh();
    return change;
}

void MapWriter::cancel() {
    // Each position is listed once, so writing back the first values in list order restores the
    // array exactly.
    for (std::size_t i = 0; i < touched_.size(); ++i)
        document_->cells[touched_[i]] = firstValues_[i];
    // The header is put back only if a header setter ran since the last finish.
    if (headerWritten_)
        before_.applyTo(*document_);
    startAfresh();
}

void MapWriter::startAfresh() {
    headerWritten_ = false;
    touched_.clear();
    firstValues_.clear();
    seen_.reset();
}

} // namespace zeziviv
