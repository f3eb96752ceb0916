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
#include "core/document/cell_geometry.h"
#include "core/document/map_document.h"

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
// What is wrong with a code whose status is not Known, to follow its name: "is
// not one the editor knows", or for a floor code of another picture "is the
// picture "WallA", not a floor section".
std::string codeFault(std::int16_t code, CodeStatus status);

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
        // Warnings: likely mistakes in a map the game can read.
        RepeatedSquadEntry,
        WithoutFloor,
        DoorWithoutPassage,
        NoSquadEntry,
        NoExit,
        ClearedWhenShown,
        HiddenUnderScenery,
    };
    Kind kind = Kind::Unreadable;
    std::optional<CellPos> cell; // nothing for a problem of the file or its header
    int layer = -1;              // the layer of the code, or -1
    std::int16_t code = 0;
    std::string what;

    // A likely mistake rather than a fault of the map (see checkLikelyMistakes).
    bool isWarning() const { return isWarningKind(kind); }
    static bool isWarningKind(Kind kind);
    bool operator==(const MapProblem&) const = default;
};

// Whether a version word names one of the two layouts of a map file.
constexpr bool isMapVersion(std::int16_t version) {
    return version == 1 || version == 2;
}
// What the editor and zeziviv-map say of a file whose version word is neither:
// "does not look like a Rararizu map (version word N)".
std::string notAMapText(std::int16_t version);

// A short name for the kind, used in machine-readable output ("unknown-scenery").
std::string_view problemKindName(MapProblem::Kind kind);

// The problems of a map file's header: its version word (1 and 2 are the two
// layouts; any other word is reported, and read as version 2 when above 1, as
// version 1 otherwise) and the campaign and mission numbers it stores.
std::vector<MapProblem> checkHeader(std::int16_t version, const MapDocument& document);

// The problems of the cells, rows from the top, x from the left, within a cell in
// layer order. Appends to `out`.
void checkCells(const MapDocument& document, std::vector<MapProblem>& out);

// The likely mistakes, as warnings. Appends to `out`, the map as a whole first,
// then the cells in the order of checkCells:
// - no squad entry (Squad 1 or Squad 2) and no Marine exit, in a map that holds
//   anything at all (a new, empty map is not warned about);
// - a Squad 1 or Squad 2 entry placed again, at every place after the first;
// - a squad entry, a Marine exit, an object or a door on a cell without floor;
// - a door with no floor on either side of the passage it closes (left and right
//   of a door drawn upright, else above and below);
// - a scenery code that the tile window clears when it shows the cell;
// - a door or an entry point in a cell that holds a wall section or large
//   scenery, named by its picture key ("Closed Door is hidden under WallB").
void checkLikelyMistakes(const MapDocument& document, std::vector<MapProblem>& out);

// The problems of the cells and the likely mistakes: what the editor's problems
// list shows, errors first.
std::vector<MapProblem> checkEditedMap(const MapDocument& document);

// How many errors and warnings checkEditedMap finds, without their texts.
struct ProblemCounts {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    bool operator==(const ProblemCounts&) const = default;
};
ProblemCounts countEditedMapProblems(const MapDocument& document);

// Every problem of a map read from a file with the given version word: the header
// first, then the cells, then (unless left out) the warnings.
enum class Warnings { Include, LeaveOut };
std::vector<MapProblem> checkMap(const MapDocument& document, std::int16_t version,
                                 Warnings warnings = Warnings::Include);

// "x,y: what", or "what" for a problem that has no cell; a warning's `what` is
// preceded by "warning: ".
std::string problemText(const MapProblem& problem);

// "2 errors, 3 warnings".
std::string problemCountText(const std::vector<MapProblem>& problems);

} // namespace zeziviv
