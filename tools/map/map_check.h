#pragma once

// The command-line companion's reports: the check of map files (the rules
// themselves are the editor's, in core/checking) and the summary of what a map
// holds.

#include "core/checking/map_check.h"
#include "map/map_image.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace zeziviv::maptool {

// The problems of one file: a read failure is a problem too.
struct FileCheck {
    QString file;
    bool readable = true;
    std::vector<MapProblem> problems;
};
FileCheck checkFile(const QString& file, Warnings warnings = Warnings::Include);

// "FILE: x,y: what", or "FILE: what" for a problem that has no cell ("what" of a
// warning begins with "warning: "); FILE as shownName gives it.
QString problemLine(const QString& file, const MapProblem& problem);

// The closing line of a check, e.g. "3 errors, 1 warning in 2 of 5 files".
QString checkSummary(const std::vector<FileCheck>& checks);

// The whole check as JSON: every file with its problems, and the counts.
QJsonObject checkJson(const std::vector<FileCheck>& checks);

// `info`: the header of the file and, per edited layer, how many cells hold each
// code, naming the codes the editor does not know.
QStringList infoLines(const QString& file, const MapImage& image);

} // namespace zeziviv::maptool
