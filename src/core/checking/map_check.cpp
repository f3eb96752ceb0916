/*
 * Works out which codes each edited layer accepts and turns the header, the cells and the map as a
 * whole into MapProblem entries. A code's status comes from the palette nodes and the painting's
 * picture tables; it is worked out once per layer for codes -1..127 into a static table, and
 * worked out again on each call for any other code. The cell checks and the likely-mistake checks
 * are templates that report through a callback, so the same scan either collects problems with
 * their texts (Collect) or only counts errors and warnings (Count) without building strings. The
 * public functions combine the scans in a fixed order: header, cells, then warnings.
 */
#include "core/checking/map_check.h"

#include "core/catalogue/catalogue.h"
#include "core/document/message_text.h"
#include "core/editing/entry_direction.h"
#include "core/view/tile_composition.h"

#include <algorithm>
#include <array>

namespace zeziviv {

namespace {

// Maps a layer number to the palette field whose nodes write into it; any other layer gives None,
// which slowCodeStatus treats as Known.
SelectionField fieldOf(int layer) {
    switch (layer) {
    case kFloorLayer:
        return SelectionField::Floor;
    case kSceneryLayer:
        return SelectionField::Scenery;
    case kObjectLayer:
        return SelectionField::Object;
    case kDoorLayer:
        return SelectionField::Door;
    case kEntryLayer:
        return SelectionField::Entry;
    default:
        return SelectionField::None;
    }
}

// The value a layer holds where nothing was placed.
std::int16_t emptyValue(int layer) {
    // Only the door layer has its own empty value; every other layer is empty at 0.
    return layer == kDoorLayer ? kNoDoor : std::int16_t{0};
}

// A code counts as written when some palette node of the layer's field carries it, found by a
// linear search of kPaletteNodes; the status table keeps this search out of the per-cell scan.
bool writtenByEditor(int layer, std::int16_t code) {
    const SelectionField field = fieldOf(layer);
    return std::any_of(kPaletteNodes.begin(), kPaletteNodes.end(), [&](const PaletteNode& node) {
        return node.field == field && node.code == code;
    });
}

// Linear search of a picture table for a row with the code.
template <std::size_t N>
bool inTable(const std::array<CodePicture, N>& table, std::int16_t code) {
    return std::any_of(table.begin(), table.end(),
                       [code](const CodePicture& row) { return row.code == code; });
}

// Codes that the painting draws by a table of its own for the layer.
bool namedByPainting(int layer, std::int16_t code) {
    switch (layer) {
    case kSceneryLayer:
        // Scenery codes 1 to kWallCount count as named without a row in kSceneryPictures.
        return (code >= 1 && code <= kWallCount) || inTable(kSceneryPictures, code);
    case kObjectLayer:
        return inTable(kObjectPictures, code);
    case kEntryLayer:
        return inTable(kEntryOverlayPictures, code);
    default:
        return false;
    }
}

// The status of every code 0..kStatusCodes-1 of each edited layer, worked out once,
// so that checking a whole map is a table lookup per value.
constexpr int kStatusCodes = 128;
// rows[i] holds the statuses of kEditedLayers[i], indexed by code + 1 so that code -1 lands at
// index 0, hence kStatusCodes + 1 entries.
struct StatusTable {
    std::array<std::array<CodeStatus, kStatusCodes + 1>, std::size(kEditedLayers)> rows{};
};

// The order of tests matters: a layer that is not edited is Known outright, then the empty value,
// editor codes and painted codes are Known; only a floor code that still has a picture is
// NotFloorSection, and anything else is Unknown.
CodeStatus slowCodeStatus(int layer, std::int16_t code) {
    if (fieldOf(layer) == SelectionField::None)
        return CodeStatus::Known;
    if (code == emptyValue(layer) || writtenByEditor(layer, code) || namedByPainting(layer, code))
        return CodeStatus::Known;
    if (layer == kFloorLayer && pictureAt(code) != nullptr)
        return CodeStatus::NotFloorSection;
    return CodeStatus::Unknown;
}

const StatusTable& statusTable() {
    // Built by a function-local static on first use and reused by every later call.
    static const StatusTable table = [] {
        StatusTable made;
        // Fills codes -1 to 127 for each edited layer; e.g. code 5 of row 2 goes to rows[2][6].
        for (std::size_t i = 0; i < std::size(kEditedLayers); ++i)
            for (int code = -1; code < kStatusCodes; ++code)
                made.rows[i][static_cast<std::size_t>(code + 1)] =
                    slowCodeStatus(kEditedLayers[i].layer, static_cast<std::int16_t>(code));
        return made;
    }();
    return table;
}

// Status of a code of edited layer number `row` (its place in kEditedLayers).
CodeStatus statusOf(const StatusTable& table, std::size_t row, std::int16_t code) {
    // Codes outside -1..127 fall back to the slow search, so every int16 value still gets a
    // status, only without the table.
    if (code < -1 || code >= kStatusCodes)
        return slowCodeStatus(kEditedLayers[row].layer, code);
    return table.rows[row][static_cast<std::size_t>(code + 1)];
}

// A cell is non-empty when any edited layer holds something other than its empty value; other
// layers are not looked at.
bool isNonEmpty(const MapCells& cells, int x, int y) {
    return std::any_of(std::begin(kEditedLayers), std::end(kEditedLayers),
                       [&](const EditedLayer& layer) {
                           return cells.at(x, y, layer.layer) != emptyValue(layer.layer);
                       });
}

// E.g. bounds 2..10 by 3..8 give "x 2..10, y 3..8".
std::string boundsText(const Bounds& bounds) {
    return "x " + std::to_string(bounds.minX) + ".." + std::to_string(bounds.maxX) + ", y " +
           std::to_string(bounds.minY) + ".." + std::to_string(bounds.maxY);
}

// Inclusive on all four sides.
bool holds(const Bounds& bounds, int x, int y) {
    return x >= bounds.minX && x <= bounds.maxX && y >= bounds.minY && y <= bounds.maxY;
}

// NotFloorSection wins over the layer; otherwise the kind follows the layer, and a layer matching
// no case gives UnknownEntry.
MapProblem::Kind codeKind(int layer, CodeStatus status) {
    if (status == CodeStatus::NotFloorSection)
        return MapProblem::Kind::NotFloorSection;
    switch (layer) {
    case kFloorLayer:
        return MapProblem::Kind::UnknownFloor;
    case kSceneryLayer:
        return MapProblem::Kind::UnknownScenery;
    case kObjectLayer:
        return MapProblem::Kind::UnknownObject;
    case kDoorLayer:
        return MapProblem::Kind::UnknownDoor;
    default:
        return MapProblem::Kind::UnknownEntry;
    }
}

// The floor case names its layer as "floor" directly; for other statuses codeFault is asked with
// Unknown, whose text is the same for every status but NotFloorSection.
std::string codeText(int layer, std::int16_t code, CodeStatus status) {
    if (status == CodeStatus::NotFloorSection)
        return "floor code " + std::to_string(code) + " " + codeFault(code, status);
    return layerName(layer) + " code " + std::to_string(code) + " " +
           codeFault(code, CodeStatus::Unknown);
}

// Entry-layer codes tested by value below: the two that need floor beside them, the two squad
// entries and the exit.
constexpr std::int16_t kStealerEntry = 1;
constexpr std::int16_t kSquad1Entry = 10;
constexpr std::int16_t kSquad2Entry = 11;
constexpr std::int16_t kMarineExit = 15;

// A header problem keeps MapProblem's defaults for the rest: no cell, layer -1, code 0.
MapProblem headerProblem(MapProblem::Kind kind, std::string what) {
    MapProblem problem;
    problem.kind = kind;
    problem.what = std::move(what);
    return problem;
}

// The checks of the cells hand each problem to `found(kind, cell, layer, code,
// what)`, `what` making its text when called, so that counting makes none.
// `Collect` keeps the problems, `Count` counts them.
struct Collect {
    // Refers to the caller's vector, so problems are appended in the order the scans find them.
    std::vector<MapProblem>& out;
    template <class What>
    void operator()(MapProblem::Kind kind, std::optional<CellPos> cell, int layer,
                    std::int16_t code, const What& what) {
        // Only here is `what` called, so only collecting builds texts.
        out.push_back({kind, cell, layer, code, what()});
    }
};

struct Count {
    ProblemCounts& counts;
    template <class What>
    void operator()(MapProblem::Kind kind, std::optional<CellPos>, int, std::int16_t, const What&) {
        // Picks the counter by the kind's warning flag and never calls `what`.
        ++(MapProblem::isWarningKind(kind) ? counts.warnings : counts.errors);
    }
};

// Rows top to bottom, columns left to right; within a cell, first the layer codes in kEditedLayers
// order, then the entry needing floor beside it, then the bounds, which fixes the order of a
// cell's problems.
template <class Found>
void cellProblems(const MapDocument& document, Found&& found) {
    const MapCells& cells = document.cells;
    const StatusTable& table = statusTable();
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            for (std::size_t row = 0; row < std::size(kEditedLayers); ++row) {
                const int layer = kEditedLayers[row].layer;
                const std::int16_t code = cells.at(x, y, layer);
                // The text lambda captures by reference; Collect runs it during the call, while
                // `code` and `status` still hold this cell's values.
                if (const CodeStatus status = statusOf(table, row, code);
                    status != CodeStatus::Known)
                    found(codeKind(layer, status), CellPos{x, y}, layer, code,
                          [&] { return codeText(layer, code, status); });
            }
            const std::int16_t entry = cells.at(x, y, kEntryLayer);
            // Only these two entry codes are flagged, and only when FindEntryDirection gives no
            // direction for the cell.
            if ((entry == kStealerEntry || entry == kMarineExit) &&
                !FindEntryDirection(cells, x, y))
                found(MapProblem::Kind::EntryWithoutFloor, CellPos{x, y}, kEntryLayer, entry, [&] {
                    // Named as the palette names it, as the warnings do.
                    return componentText(SelectionField::Entry, entry) + " with no floor beside it";
                });
            // Only cells outside the bounding box that hold something in an edited layer are
            // flagged; empty cells outside it are not.
            if (!holds(document.bounds, x, y) && isNonEmpty(cells, x, y))
                found(MapProblem::Kind::OutsideBounds, CellPos{x, y}, -1, std::int16_t{0}, [&] {
                    return "holds something but lies outside the bounding box " +
                           boundsText(document.bounds);
                });
        }
    }
}

// Two passes over the map: first the whole-map flags, reported before any cell warning, then the
// per-cell checks in checkCells' cell order.
template <class Found>
void likelyMistakes(const MapDocument& document, Found&& found) {
    const MapCells& cells = document.cells;

    // The map as a whole.
    bool anything = false;
    bool squadEntry = false;
    bool exit = false;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            const std::int16_t entry = cells.at(x, y, kEntryLayer);
            squadEntry = squadEntry || entry == kSquad1Entry || entry == kSquad2Entry;
            exit = exit || entry == kMarineExit;
            // Once `anything` is true, the || stops isNonEmpty from being called for the remaining
            // cells.
            anything = anything || isNonEmpty(cells, x, y);
        }
    }
    // A map with nothing in any edited layer gets neither whole-map warning.
    if (anything && !squadEntry)
        found(MapProblem::Kind::NoSquadEntry, std::nullopt, -1, std::int16_t{0},
              [] { return std::string("the map has no squad entry (Squad 1 or Squad 2)"); });
    if (anything && !exit)
        found(MapProblem::Kind::NoExit, std::nullopt, -1, std::int16_t{0},
              [] { return "the map has no " + componentText(SelectionField::Entry, kMarineExit); });

    // Cell by cell.
    std::optional<CellPos> firstSquad[2];
    // Like hasFloor, but false for cells off the map, so neighbours of edge cells can be asked
    // for.
    const auto floorAt = [&cells](int x, int y) {
        return x >= 0 && x < kMapSize && y >= 0 && y < kMapSize && cells.hasFloor(x, y);
    };
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            const CellPos cell{x, y};
            const bool floor = cells.hasFloor(x, y);

            const std::int16_t scenery = cells.at(x, y, kSceneryLayer);
            // Judged by isKnownScenery, not by the status table that checkCells uses.
            if (!isKnownScenery(scenery))
                found(MapProblem::Kind::ClearedWhenShown, cell, kSceneryLayer, scenery, [&] {
                    return "scenery code " + std::to_string(scenery) +
                           " is cleared when the editor shows the cell, and undo cannot bring "
                           "it back";
                });
            // A wall section or large scenery standing over a door or an entry point.
            const std::string_view over = sceneryPictureKey(scenery);
            // Warns whenever the cell's scenery has a picture key; an empty key means nothing
            // covers the door or entry. `name` is passed through so its text is built only when
            // Collect asks for it.
            const auto hidden = [&](int layer, std::int16_t code, const auto& name) {
                if (!over.empty())
                    found(MapProblem::Kind::HiddenUnderScenery, cell, layer, code,
                          [&] { return name() + " is hidden under " + std::string(over); });
            };

            const std::int16_t object = cells.at(x, y, kObjectLayer);
            // Object code 0 is no object.
            if (object != 0 && !floor)
                found(MapProblem::Kind::WithoutFloor, cell, kObjectLayer, object, [&] {
                    return componentText(SelectionField::Object, object) +
                           " stands on a cell without floor";
                });

            const std::int16_t door = cells.at(x, y, kDoorLayer);
            if (door != kNoDoor) {
                const auto name = [door] { return componentText(SelectionField::Door, door); };
                if (!floor)
                    found(MapProblem::Kind::WithoutFloor, cell, kDoorLayer, door,
                          [&] { return name() + " stands on a cell without floor"; });
                // An upright door closes a left-right passage, so its sides are x-1 and x+1;
                // otherwise y-1 and y+1. One floor cell on either side is enough.
                const bool passageLeftRight = doorIsVertical(cells, x, y);
                const bool sideFloor = passageLeftRight ? floorAt(x - 1, y) || floorAt(x + 1, y)
                                                        : floorAt(x, y - 1) || floorAt(x, y + 1);
                if (!sideFloor)
                    found(MapProblem::Kind::DoorWithoutPassage, cell, kDoorLayer, door, [&] {
                        return name() + " has no floor on either side of the passage it closes";
                    });
                hidden(kDoorLayer, door, name);
            }

            const std::int16_t entry = cells.at(x, y, kEntryLayer);
            // Entry code 0 is no entry point.
            if (entry != 0) {
                const bool squad = entry == kSquad1Entry || entry == kSquad2Entry;
                const auto name = [entry, squad] {
                    return componentText(SelectionField::Entry, entry) + (squad ? " entry" : "");
                };
                // Only squad entries and the exit must stand on floor themselves; other entry
                // codes are not checked for it here.
                if ((squad || entry == kMarineExit) && !floor)
                    found(MapProblem::Kind::WithoutFloor, cell, kEntryLayer, entry,
                          [&] { return name() + " stands on a cell without floor"; });
                if (squad) {
                    // Slot 0 keeps the first Squad 1 entry, slot 1 the first Squad 2; each later
                    // one is warned about and names where the first lies, while the first itself
                    // is never flagged.
                    std::optional<CellPos>& first = firstSquad[entry == kSquad1Entry ? 0 : 1];
                    if (!first)
                        first = cell;
                    else
                        found(MapProblem::Kind::RepeatedSquadEntry, cell, kEntryLayer, entry, [&] {
                            return "another " + name() + ": the squad enters at " +
                                   std::to_string(first->x) + ", " + std::to_string(first->y);
                        });
                }
                hidden(kEntryLayer, entry, name);
            }
        }
    }
}

} // namespace

// A layer not among kEditedLayers is Known without the table being built.
CodeStatus codeStatus(int layer, std::int16_t code) {
    for (std::size_t row = 0; row < std::size(kEditedLayers); ++row)
        if (kEditedLayers[row].layer == layer)
            return statusOf(statusTable(), row, code);
    return CodeStatus::Known;
}

std::string codeFault(std::int16_t code, CodeStatus status) {
    if (status != CodeStatus::NotFloorSection)
        return "is not one the editor knows";
    // A code with no picture row gives an empty key between the quotes.
    const PictureRow* row = pictureAt(code);
    return "is the picture \"" + std::string(row ? row->key : std::string_view()) +
           "\", not a floor section";
}

std::string notAMapText(std::int16_t version) {
    return "does not look like a Rararizu map (version word " + std::to_string(version) + ")";
}

std::string_view problemKindName(MapProblem::Kind kind) {
    using Kind = MapProblem::Kind;
    switch (kind) {
    case Kind::Unreadable:
        return "unreadable";
    case Kind::ShortFile:
        return "short-file";
    case Kind::UnknownVersion:
        return "unknown-version";
    case Kind::NoMapId:
        return "no-map-id";
    case Kind::CampaignZero:
        return "campaign-zero";
    case Kind::MissionZero:
        return "mission-zero";
    case Kind::UnknownFloor:
        return "unknown-floor";
    case Kind::NotFloorSection:
        return "not-a-floor-section";
    case Kind::UnknownScenery:
        return "unknown-scenery";
    case Kind::UnknownObject:
        return "unknown-object";
    case Kind::UnknownDoor:
        return "unknown-door";
    case Kind::UnknownEntry:
        return "unknown-entry";
    case Kind::OutsideBounds:
        return "outside-bounding-box";
    case Kind::EntryWithoutFloor:
        return "entry-without-floor";
    case Kind::RepeatedSquadEntry:
        return "repeated-squad-entry";
    case Kind::WithoutFloor:
        return "without-floor";
    case Kind::DoorWithoutPassage:
        return "door-without-passage";
    case Kind::NoSquadEntry:
        return "no-squad-entry";
    case Kind::NoExit:
        return "no-exit";
    case Kind::ClearedWhenShown:
        return "cleared-when-shown";
    case Kind::HiddenUnderScenery:
        return "hidden-under-scenery";
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

// The seven kinds from RepeatedSquadEntry on are warnings; every other kind, header and cell
// faults included, is an error.
bool MapProblem::isWarningKind(Kind kind) {
    switch (kind) {
    case Kind::RepeatedSquadEntry:
    case Kind::WithoutFloor:
    case Kind::DoorWithoutPassage:
    case Kind::NoSquadEntry:
    case Kind::NoExit:
    case Kind::ClearedWhenShown:
    case Kind::HiddenUnderScenery:
        return true;
    default:
        return false;
    }
}

std::vector<MapProblem> checkHeader(std::int16_t version, const MapDocument& document) {
    std::vector<MapProblem> problems;
    // Any word above 1 is read as the layout that stores campaign and mission, 1 and below as
    // version 1; e.g. word 7 gives UnknownVersion read as version 2 and then the number checks,
    // and word 0 gives UnknownVersion and NoMapId.
    const bool hasMapId = version > 1;
    if (!isMapVersion(version))
        problems.push_back(headerProblem(MapProblem::Kind::UnknownVersion,
                                         notAMapText(version) + ": read as a version-" +
                                             (hasMapId ? "2" : "1") + " file"));
    if (!hasMapId) {
        const std::string layout =
            version == 1 ? std::string("version-1 file")
                         : "version-1 file (version word " + std::to_string(version) + ")";
        problems.push_back(
            headerProblem(MapProblem::Kind::NoMapId, layout + ": no campaign or mission number"));
        // Without a map id the campaign and mission numbers are not looked at.
        return problems;
    }
    if (document.campaign == 0)
        problems.push_back(headerProblem(MapProblem::Kind::CampaignZero, "campaign number is 0"));
    if (document.mission == 0)
        problems.push_back(headerProblem(MapProblem::Kind::MissionZero, "mission number is 0"));
    return problems;
}

void checkCells(const MapDocument& document, std::vector<MapProblem>& out) {
    cellProblems(document, Collect{out});
}

void checkLikelyMistakes(const MapDocument& document, std::vector<MapProblem>& out) {
    likelyMistakes(document, Collect{out});
}

// Runs the same two scans as checkEditedMap with Count, so the counts match its problems without
// any text being built.
ProblemCounts countEditedMapProblems(const MapDocument& document) {
    ProblemCounts counts;
    cellProblems(document, Count{counts});
    likelyMistakes(document, Count{counts});
    return counts;
}

// The cell scan reports only error kinds and the likely-mistake scan only warning kinds, so
// appending in this order puts the errors first.
std::vector<MapProblem> checkEditedMap(const MapDocument& document) {
    std::vector<MapProblem> problems;
    checkCells(document, problems);
    checkLikelyMistakes(document, problems);
    return problems;
}

std::vector<MapProblem> checkMap(const MapDocument& document, std::int16_t version,
                                 Warnings warnings) {
    // The vector starts from checkHeader, so header problems always come first; LeaveOut skips
    // only the likely-mistake scan.
    std::vector<MapProblem> problems = checkHeader(version, document);
    checkCells(document, problems);
    if (warnings == Warnings::Include)
        checkLikelyMistakes(document, problems);
    return problems;
}

std::string problemText(const MapProblem& problem) {
    // The cell prefix goes before the warning mark, e.g. "3,4: warning: …".
    const std::string what = problem.isWarning() ? "warning: " + problem.what : problem.what;
    if (!problem.cell)
        return what;
    return std::to_string(problem.cell->x) + ',' + std::to_string(problem.cell->y) + ": " + what;
}

std::string problemCountText(const std::vector<MapProblem>& problems) {
    const auto warnings = static_cast<std::uint64_t>(
        std::count_if(problems.begin(), problems.end(),
                      [](const MapProblem& problem) { return problem.isWarning(); }));
    // Every problem that is not a warning counts as an error; e.g. 5 problems with 3 warnings give
    // "2 errors, 3 warnings".
    const std::uint64_t errors = problems.size() - warnings;
    return countText(errors, "error", "errors") + ", " + countText(warnings, "warning", "warnings");
}

} // namespace zeziviv
