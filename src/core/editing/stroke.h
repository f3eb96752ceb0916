#pragma once

// A drag over the tile boxes with a mouse button held. Every cell the pointer
// passes over gets exactly what one click would give it (a left drag places the
// selection, a right drag clears the cell but its floor), each cell once, and the
// cells between two far-apart pointer positions are filled in so that a fast
// drag leaves no gaps. The whole drag is one change.

#include "core/document/cell_geometry.h"
#include "core/editing/map_writer.h"
#include "core/editing/selection.h"

#include <bitset>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zeziviv {

class Stroke {
public:
    enum class Kind { Place, Clear };

    // Paints through `writer`; dropping the stroke unfinished puts back what it
    // painted.
    Stroke(MapWriter writer, Kind kind, const Selection& selection);

    // Goes on to `cell`: the cells on the straight line from the last cell to it
    // (or `cell` alone at the start and after a pause), each painted unless this
    // stroke painted it already. Returns the cells painted now.
    std::vector<CellPos> moveTo(CellPos cell);
    // Goes toward `beyond`, a cell the view does not show: the cells of the line
    // that the view shows (`shown`, its cells on screen), up to its edge. Returns
    // the cells painted now.
    std::vector<CellPos> moveToward(CellPos beyond, const CellRect& shown);
    // The pointer left the boxes: the next move starts afresh, with no line back.
    void pause() { last_.reset(); }
    // The cells painted so far.
    std::vector<CellPos> painted() const;

    Kind kind() const { return kind_; }
    // Why a door was refused, for the last cell that refused one since the last
    // call (see putDoor); nothing when none was.
    std::optional<std::string> takeRefused() { return std::exchange(refused_, std::nullopt); }
    // The change the stroke made, under `name`.
    MapChange finish(std::string name) { return writer_.finish(std::move(name)); }

private:
    bool paint(CellPos cell);

    MapWriter writer_;
    Kind kind_;
    Selection selection_;
    std::optional<CellPos> last_;
    std::optional<std::string> refused_;
    std::bitset<std::size_t{kMapSize} * kMapSize> painted_;
};

// The cells of the straight line from `from` to `to`, both included, each step
// to a cell that shares a side or a corner with the one before.
std::vector<CellPos> cellLine(CellPos from, CellPos to);

} // namespace zeziviv
