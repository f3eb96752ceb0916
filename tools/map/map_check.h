#pragma once

// What the command-line companion finds wrong in a map, and what a map holds.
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

#include "core/view/viewport.h"
#include "map/map_image.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace zeziviv::maptool {

// How the editor stands to a code in one of its layers.
enum class CodeStatus {
    Known,           // the editor writes it or the painting names it
    NotFloorSection, // floor 27..81: has a picture, but not a floor's
    Unknown,
};

CodeStatus codeStatus(int layer, std::int16_t code);

// The edited layers with the names the tool prints.
struct LayerName {
    int layer;
    const char* name;
};
inline constexpr LayerName kEditedLayers[] = {
    {kFloorLayer, "floor"}, {kSceneryLayer, "scenery"}, {kObjectLayer, "object"},
    {kDoorLayer, "door"},   {kEntryLayer, "entry"},
};
// "floor", "scenery", ... for an edited layer, "layer N" for the others.
QString layerName(int layer);

struct Problem {
    enum class Kind {
        Unreadable,
        ShortFile,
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
    QString what;

    bool operator==(const Problem&) const = default;
};

// A short name for the kind, used in machine-readable output ("unknown-scenery").
QString kindName(Problem::Kind kind);

// Every problem of a map, header first, then cell by cell (rows from the top, x
// from the left), within a cell in layer order.
std::vector<Problem> checkMap(const MapImage& image);

// The problems of one file: a read failure is a problem too.
struct FileCheck {
    QString file;
    bool readable = true;
    std::vector<Problem> problems;
};
FileCheck checkFile(const QString& file);

// "FILE: x,y: what", or "FILE: what" for a problem that has no cell.
QString problemLine(const QString& file, const Problem& problem);

// The closing line of a check, e.g. "3 problems in 2 of 5 files".
QString checkSummary(const std::vector<FileCheck>& checks);

// The whole check as JSON: every file with its problems, and the counts.
QJsonObject checkJson(const std::vector<FileCheck>& checks);

// `info`: the header of the file and, per edited layer, how many cells hold each
// code, naming the codes the editor does not know.
QStringList infoLines(const QString& file, const MapImage& image);

} // namespace zeziviv::maptool
