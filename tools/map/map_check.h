#pragma once

// The command-line companion's reports: the check of map files (the rules
// themselves are the editor's, in core/checking) and the summary of what a map
// holds.

#include "core/campaign/campaign_check.h"
#include "core/checking/map_check.h"
#include "map/map_image.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zeziviv::maptool {

// The problems of one file: a read failure is a problem too.
struct FileCheck {
    QString file;
    bool readable = true;
    std::vector<MapProblem> problems;
    // A map read whole whose version word is 1 or 2: what the campaign rules
    // know of it, named as the file's lines name it (shownName).
    std::optional<CampaignMap> map;
};
FileCheck checkFile(const QString& file, Warnings warnings = Warnings::Include);

// A folder given to check: it stands for its maps.
struct CheckedFolder {
    QString folder;
    std::size_t notMaps = 0; // files left out
};

// Every file a check is given, checked, and the campaign problems of the maps
// among them taken together.
struct CheckRun {
    std::vector<FileCheck> files;
    std::vector<CheckedFolder> folders;
    std::vector<CampaignProblem> campaign; // its `maps` are places in `files`
};

// Checks the files named, in their order. A folder stands for the maps in it (by
// name, its subfolders left out), recognised by their version word as the
// Campaign dock recognises them: the other files are left out and counted. A
// folder that cannot be read is a file that cannot be read. The campaign
// problems leave out the maps with a campaign or mission of 0, which each file's
// own lines already report; without warnings, the errors alone.
CheckRun runChecks(const QStringList& names, Warnings warnings = Warnings::Include);

// "error: what", "warning: what", "note: what".
QString campaignLine(const CampaignProblem& problem);
// "FOLDER: 2 files are no maps", or nothing when every file was a map.
std::optional<QString> folderLine(const CheckedFolder& folder);

// "FILE: x,y: what", or "FILE: what" for a problem that has no cell ("what" of a
// warning begins with "warning: "); FILE as shownName gives it.
QString problemLine(const QString& file, const MapProblem& problem);

// The closing line of a check, e.g. "3 errors, 1 warning in 2 of 5 files", with
// the campaign problems after it ("; across the maps: 1 error, 1 note").
QString checkSummary(const std::vector<FileCheck>& checks,
                     std::span<const CampaignProblem> campaign = {});

// The whole check as JSON: every file with its problems, and the counts; the
// campaign problems (whose `maps` are places in `checks`) and the folders given.
QJsonObject checkJson(const std::vector<FileCheck>& checks,
                      std::span<const CampaignProblem> campaign = {},
                      const std::vector<CheckedFolder>& folders = {});

// `info`: the header of the file and, per edited layer, how many cells hold each
// code, naming the codes the editor does not know.
QStringList infoLines(const QString& file, const MapImage& image);

} // namespace zeziviv::maptool
