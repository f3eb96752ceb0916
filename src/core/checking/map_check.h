#pragma once

// What is wrong in a map: the rules that `zeziviv-map check` reports from the
// command line and the editor's problems list shows while the map is edited.
//
// Only cells with x and y from 0 to 49 are looked at, and only the layers the
// editor gives a meaning to (floor, scenery, object, door, entry point): row and
// column 50 and layers 3, 4 and 7 to 10 are never flagged.
//
// Codes: a code is known when the editor writes it into its layer, or when the
// painting names it for that layer (cryo pictures as objects, 78 to 81). A floor
// code from 27 to 81 draws a picture, but one that is no floor section: it is
// reported as a problem of its own. A floor code outside 0..81, and any other
// unknown code, has no picture the editor would show for it.

#include "core/catalogue/catalogue.h"
#include "core/document/map_document.h"
#include "core/view/viewport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeziviv {

// How the editor stands to a code in one of its layers.
enum class CodeStatus {
    Known,           // the editor writes it or the painting names it
    NotFloorSection, // floor 27..81: has a picture, but not a floor's
    Unknown,
};

CodeStatus codeStatus(int layer, std::int16_t code);

struct MapProblem {
    enum class Kind {
        Unreadable, // a map file that could not be read at all
        ShortFile,  // a map file shorter than its version word asks for
        UnknownVersion,
        NoMapId, // a version-1 file stores no campaign and mission
        CampaignZero,
        MissionZero,
        UnknownFloor,
        NotFloorSection,
        UnknownScenery,
        UnknownObject,
        UnknownDoor,
        UnknownEntry,
        OutsideBounds,
        EntryWithoutFloor,
    };
    Kind kind = Kind::Unreadable;
    std::optional<CellPos> cell; // nothing for a problem of the file or its header
    int layer = -1;              // the layer of the code, or -1
    std::int16_t code = 0;
    std::string what;

    bool operator==(const MapProblem&) const = default;
};

// A short name for the kind, used in machine-readable output ("unknown-scenery").
std::string_view problemKindName(MapProblem::Kind kind);

// The problems of a map file's header: its version word (1 and 2 are the two
// layouts; any other word is reported, and read as version 2 when above 1, as
// version 1 otherwise) and the campaign and mission numbers it stores.
std::vector<MapProblem> checkHeader(std::int16_t version, const MapDocument& document);

// The problems of the cells, rows from the top, x from the left, within a cell in
// layer order. Appends to `out`.
void checkCells(const MapDocument& document, std::vector<MapProblem>& out);

// Every problem of a map read from a file with the given version word: the header
// first, then the cells.
std::vector<MapProblem> checkMap(const MapDocument& document, std::int16_t version);

// "x,y: what", or "what" for a problem that has no cell.
std::string problemText(const MapProblem& problem);

} // namespace zeziviv
