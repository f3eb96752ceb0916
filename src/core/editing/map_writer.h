#pragma once

// The one way editing changes a map's stored content (cells, campaign, mission,
// bounds). A MapWriter wraps the document for the length of one user action,
// writes through to it at once, and remembers for each value it touched the value
// it had first. `finish` turns that into a MapChange holding only what really
// differs, which the history can take back and put again. A writer dropped
// before `finish` (or told to `cancel`) puts back every value it wrote, so an
// action called off halfway leaves the map as it found it.

#include "core/document/map_document.h"
#include "core/editing/changed_area.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zeziviv {

// The stored fields of a map besides its cells.
struct MapHeader {
    std::int16_t campaign = 0;
    std::int16_t mission = 0;
    Bounds bounds{};

    static MapHeader of(const MapDocument& document) {
        return {document.campaign, document.mission, document.bounds};
    }
    void applyTo(MapDocument& document) const {
        document.campaign = campaign;
        document.mission = mission;
        document.bounds = bounds;
    }
    bool operator==(const MapHeader&) const = default;
};

// One value of the cell array, by its position in file order, before and after.
struct CellChange {
    std::uint16_t index = 0;
    std::int16_t before = 0;
    std::int16_t after = 0;
    bool operator==(const CellChange&) const = default;
};
static_assert(kCellCount <= 0xFFFF, "cell positions fit 16 bits");

// A deep-copied cell array kept off the step's own footprint.
class CellsCopy {
public:
    CellsCopy() = default;
    explicit CellsCopy(const MapCells& cells) : cells_(std::make_unique<MapCells>(cells)) {}
    CellsCopy(const CellsCopy& other)
        : cells_(other.cells_ ? std::make_unique<MapCells>(*other.cells_) : nullptr) {}
    CellsCopy& operator=(const CellsCopy& other) {
        if (this != &other)
            cells_ = other.cells_ ? std::make_unique<MapCells>(*other.cells_) : nullptr;
        return *this;
    }
    CellsCopy(CellsCopy&&) noexcept = default;
    CellsCopy& operator=(CellsCopy&&) noexcept = default;
    ~CellsCopy() = default;

    explicit operator bool() const { return cells_ != nullptr; }
    MapCells& operator*() const { return *cells_; }

private:
    std::unique_ptr<MapCells> cells_;
};

// One recorded user action. Small actions keep the values they changed; an action
// that changed more values than a whole cell array takes keeps one cell array
// instead: the cells of whichever side (before or after) is not in the document.
struct MapChange {
    std::string name;
    MapHeader before;
    MapHeader after;
    std::vector<CellChange> cells; // sorted by index, each index once
    CellsCopy otherCells;          // set instead of `cells` for a large change
    // True while `otherCells` holds the cells before the change (it is applied).
    bool applied = true;

    bool empty() const { return before == after && cells.empty() && !otherCells; }
    // The x, y cells the change touched (whole map for a large one).
    ChangedArea area() const;
    // Heap and object bytes this step keeps alive.
    std::size_t memoryBytes() const;

    // Puts the document back as it was before the change, or again as after it.
    void undo(MapDocument& document);
    void redo(MapDocument& document);
};

class MapWriter {
public:
    explicit MapWriter(MapDocument& document);
    // A writer counted in `open` for as long as it lives (the one writer the
    // editor's model allows at a time).
    MapWriter(MapDocument& document, int& open);
    MapWriter(const MapWriter&) = delete;
    MapWriter& operator=(const MapWriter&) = delete;
    // The writes so far go along; the writer moved from has none left to undo.
    MapWriter(MapWriter&& other) noexcept;
    MapWriter& operator=(MapWriter&&) = delete;
    // Puts back what was written since the last `finish`.
    ~MapWriter();

    // Reading is free; writing goes through the members below.
    const MapDocument& document() const { return *document_; }
    const MapCells& cells() const { return document_->cells; }
    std::int16_t at(int x, int y, int layer) const { return document_->cells.at(x, y, layer); }

    void set(int x, int y, int layer, std::int16_t value);
    void setCampaign(std::int16_t campaign) {
        headerWritten_ = true;
        document_->campaign = campaign;
    }
    void setMission(std::int16_t mission) {
        headerWritten_ = true;
        document_->mission = mission;
    }
    void widenBounds(int x, int y) {
        headerWritten_ = true;
        document_->bounds.widen(x, y);
    }
    void setBounds(const Bounds& bounds) {
        headerWritten_ = true;
        document_->bounds = bounds;
    }

    // The change so far, under `name`. Values written back to what they were drop
    // out. The writer starts afresh afterwards.
    MapChange finish(std::string name);
    // Puts every value written since the last `finish` back as it was; the
    // writer starts afresh.
    void cancel();

private:
    void startAfresh();

    MapDocument* document_;
    int* open_ = nullptr;
    MapHeader before_;
    bool headerWritten_ = false;
    std::vector<std::uint16_t> touched_;    // positions in the order first written
    std::vector<std::int16_t> firstValues_; // the value each had then
    std::bitset<kCellCount> seen_;
};

} // namespace zeziviv
