/*
 * Checks map files and the maps inside given folders, then reports the results as text lines, a
 * summary and JSON for the command-line tool. runChecks expands each folder into its maps and runs
 * checkFile on each name. checkFile reads the image and applies the shared map rules. runChecks
 * then passes every map with a map version to the campaign rules and rewrites each campaign
 * problem's map indexes into positions in the run's file list. The line builders, checkSummary and
 * checkJson all take a finished run, and checkJson uses those positions to name the files of each
 * campaign problem. infoLines describes one image on its own, apart from any check.
 */
#include "map/map_check.h"

#include "core/campaign/folder_scan.h"
#include "map/map_files.h"
#include "platform/file_io.h"

#include <QJsonArray>
#include <algorithm>
#include <map>

namespace zeziviv::maptool {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Sets only the kind and the message, so cell and layer keep MapProblem's defaults; runChecks also
// uses it for a folder that cannot be listed.
MapProblem fileProblem(MapProblem::Kind kind, const QString& what) {
    MapProblem problem;
    problem.kind = kind;
    problem.what = what.toStdString();
    return problem;
}

// Uses the view's explicit length, because a string_view need not end in a NUL.
QString kindText(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString kindText(MapProblem::Kind kind) {
    return kindText(problemKindName(kind));
}

// A name as JSON text: `text` shows bytes that are not UTF-8 as U+FFFD; nothing
// more is needed when the name is UTF-8, else `base64` gives its exact bytes.
struct JsonName {
    QString text;
    std::optional<QString> base64;
};
// Decoding as UTF-8 and encoding again gives back the same bytes only for valid UTF-8, since each
// bad byte turns into U+FFFD, which encodes as three other bytes. For example, the name bytes 61
// FF come back as 61 EF BF BD, so they differ, and base64 gives "Yf8=".
JsonName jsonName(const QString& file) {
    // fileNameBytes turns escaped characters back into raw bytes, so the test sees the name as it
    // is on disk.
    const QByteArray bytes = QByteArray::fromStdString(fileNameBytes(file));
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        return {file, std::nullopt};
    return {QString::fromUtf8(bytes), QString::fromLatin1(bytes.toBase64())};
}

} // namespace

// Only a read failure of kind Unreadable clears `readable`. A short file counts as read, and its
// ShortFile problem is its only entry. Either failure returns without `map`, so the file takes no
// part in the campaign rules.
FileCheck checkFile(const QString& file, Warnings warnings) {
    FileCheck check;
    check.file = file;
    auto read = readImage(file);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        const bool unreadable = failure->kind == ReadFailure::Kind::Unreadable;
        check.readable = !unreadable;
        check.problems.push_back(
            fileProblem(unreadable ? MapProblem::Kind::Unreadable : MapProblem::Kind::ShortFile,
                        failure->reason));
        return check;
    }
    const MapImage& image = std::get<MapImage>(read);
    // The map rules run on every image that was read, including a version that is not a map
    // version. Only map versions go on to the campaign rules below.
    check.problems = zeziviv::checkMap(image.document, image.version, warnings);
    // Without a map id (a version-1 file), campaign and mission are stored as 0, and hasMapId
    // false marks them as absent.
    if (isMapVersion(image.version))
        // Named in the campaign's messages as in the file's own lines: escaped.
        check.map = CampaignMap{shownName(file).toStdString(), image.hasMapId(),
                                image.hasMapId() ? image.document.campaign : std::int16_t{0},
                                image.hasMapId() ? image.document.mission : std::int16_t{0}};
    return check;
}

CheckRun runChecks(const QStringList& names, Warnings warnings) {
    CheckRun run;
    for (const QString& name : names) {
        const std::string bytes = fileNameBytes(name);
        const auto found = lookUpFile(bytes);
        const auto* lookup = std::get_if<FileLookup>(&found);
        // Standard input, a name that cannot be looked up, and anything that is not a folder are
        // each checked as a single file, so checkFile reports the failure itself.
        if (isStandardStream(name) || !lookup || lookup->type != FileLookup::Type::Folder) {
            run.files.push_back(checkFile(name, warnings));
            continue;
        }
        // A folder that cannot be listed becomes one unreadable file named by the folder, and no
        // CheckedFolder is recorded for it, so folderLine never mentions it.
        auto listed = listFolder(systemFiles(), bytes);
        if (const auto* reason = std::get_if<std::string>(&listed)) {
            FileCheck failed{name, false, {}, std::nullopt};
            failed.problems.push_back(fileProblem(MapProblem::Kind::Unreadable, text(*reason)));
            run.files.push_back(std::move(failed));
            continue;
        }
        // The maps of the folder, as the Campaign dock finds them.
        CheckedFolder folder{name, 0};
        FolderFileReader reader{systemFiles()};
        for (const FolderEntry& entry : std::get<std::vector<FolderEntry>>(listed)) {
            // The path goes through argumentText so that bytes which are not UTF-8 survive in the
            // QString as escaped characters and come back through fileNameBytes.
            const QString path = argumentText(pathInFolder(bytes, entry.name).c_str());
            // Only entries that the scan calls NotMap are skipped and counted. Any other result is
            // checked, so a map that fails to read still reports its own problem.
            if (reader.read(fileNameBytes(path)).kind == MapFileScan::Kind::NotMap) {
                ++folder.notMaps;
                continue;
            }
            run.files.push_back(checkFile(path, warnings));
        }
        run.folders.push_back(folder);
    }

    // maps and fileOfMap run in parallel: maps[k] came from run.files[fileOfMap[k]].
    std::vector<CampaignMap> maps;
    std::vector<std::size_t> fileOfMap;
    for (std::size_t i = 0; i < run.files.size(); ++i) {
        if (run.files[i].map) {
            maps.push_back(*run.files[i].map);
            fileOfMap.push_back(i);
        }
    }
    // checkCampaign indexes into `maps`. For example, with files [A without a map, B, C], maps is
    // [B, C] and fileOfMap is [1, 2], so a problem naming maps {0, 1} becomes {1, 2}, which are
    // the places of B and C in run.files.
    for (CampaignProblem& problem : checkCampaign(maps)) {
        // A 0 is an error of the file's own, already on its lines.
        if (problem.kind == CampaignProblem::Kind::NumberZero ||
            (warnings == Warnings::LeaveOut &&
             problem.severity() != CampaignProblem::Severity::Error))
            continue;
        for (std::size_t& map : problem.maps)
            map = fileOfMap[map];
        run.campaign.push_back(std::move(problem));
    }
    return run;
}

QString campaignLine(const CampaignProblem& problem) {
    return QStringLiteral("%1: %2").arg(kindText(severityName(problem.severity())),
                                        QString::fromStdString(problem.what));
}

// For example, a folder with two left-out files gives its shown name, a colon, and countText's
// wording for 2.
std::optional<QString> folderLine(const CheckedFolder& folder) {
    if (folder.notMaps == 0)
        return std::nullopt;
    return QStringLiteral("%1: %2").arg(
        shownName(folder.folder),
        text(countText(folder.notMaps, "file is no map", "files are no maps")));
}

QString problemLine(const QString& file, const MapProblem& problem) {
    return QStringLiteral("%1: %2").arg(shownName(file), text(problemText(problem)));
}

// Every problem is counted as either a warning or an error, and read failures are among them
// because they are stored as problems. For example, 3 errors and 1 warning in 2 of 5 files give "3
// errors, 1 warning in 2 of 5 files".
QString checkSummary(const std::vector<FileCheck>& checks,
                     std::span<const CampaignProblem> campaign) {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t filesWithProblems = 0;
    std::size_t unreadable = 0;
    for (const FileCheck& check : checks) {
        for (const MapProblem& problem : check.problems)
            ++(problem.isWarning() ? warnings : errors);
        if (!check.problems.empty())
            ++filesWithProblems;
        if (!check.readable)
            ++unreadable;
    }
    // Chooses the singular only for exactly 1, so 0 takes the plural, as in "0 files".
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QStringList found;
    if (errors > 0)
        found << count(errors, "error", "errors");
    if (warnings > 0)
        found << count(warnings, "warning", "warnings");
    // With no problems at all, the text is "no problems in N files". The count of files with
    // problems is printed bare, and only the total carries the noun.
    QString summary =
        found.isEmpty()
            ? QStringLiteral("no problems in %1").arg(count(checks.size(), "file", "files"))
            : QStringLiteral("%1 in %2 of %3")
                  .arg(found.join(QStringLiteral(", ")))
                  .arg(filesWithProblems)
                  .arg(count(checks.size(), "file", "files"));
    // This is appended after either form, so an unreadable file is both counted among the errors
    // and named again here.
    if (unreadable > 0)
        summary += QStringLiteral(", %1 could not be read").arg(count(unreadable, "file", "files"));
    if (!campaign.empty())
        summary += QStringLiteral("; across the maps: %1").arg(text(campaignCountText(campaign)));
    return summary;
}

// Builds one entry per file, in the order of `checks`, while counting. The totals, the campaign
// block and the summary text are added at the end.
QJsonObject checkJson(const std::vector<FileCheck>& checks,
                      std::span<const CampaignProblem> campaign,
                      const std::vector<CheckedFolder>& folders) {
    QJsonArray files;
    qint64 problemCount = 0;
    qint64 warningCount = 0;
    qint64 filesWithProblems = 0;
    for (const FileCheck& check : checks) {
        QJsonArray problems;
        for (const MapProblem& problem : check.problems) {
            // Errors are never counted directly: errorCount is derived below as problemCount minus
            // warningCount.
            warningCount += problem.isWarning() ? 1 : 0;
            QJsonObject entry{{QStringLiteral("kind"), kindText(problem.kind)},
                              {QStringLiteral("severity"), problem.isWarning()
                                                               ? QStringLiteral("warning")
                                                               : QStringLiteral("error")},
                              {QStringLiteral("message"), text(problem.what)}};
            // x and y appear only for a problem tied to a cell. A negative layer means the problem
            // is not about a layer, so layer and code are then left out together.
            if (problem.cell) {
                entry.insert(QStringLiteral("x"), problem.cell->x);
                entry.insert(QStringLiteral("y"), problem.cell->y);
            }
            if (problem.layer >= 0) {
                entry.insert(QStringLiteral("layer"), problem.layer);
                entry.insert(QStringLiteral("code"), problem.code);
            }
            problems.append(entry);
        }
        problemCount += problems.size();
        if (!problems.isEmpty())
            ++filesWithProblems;
        // `file` first holds the name as given. It is replaced only when jsonName finds bytes that
        // are not UTF-8.
        QJsonObject file{{QStringLiteral("file"), check.file},
                         {QStringLiteral("readable"), check.readable},
                         {QStringLiteral("problems"), problems}};
        // JSON text cannot hold a name that is not UTF-8: `file` shows it with
        // U+FFFD, and `fileBase64` gives its exact bytes.
        const JsonName name = jsonName(check.file);
        if (name.base64) {
            file.insert(QStringLiteral("file"), name.text);
            file.insert(QStringLiteral("fileBase64"), *name.base64);
        }
        files.append(file);
    }

    // The maps taken together.
    QJsonArray campaignProblems;
    // For each campaign problem, only the display text of each file name is given, without base64.
    for (const CampaignProblem& problem : campaign) {
        QJsonArray named;
        // An index at or past checks.size() is skipped rather than read.
        for (const std::size_t map : problem.maps)
            if (map < checks.size())
                named.append(jsonName(checks[map].file).text);
        QJsonObject entry{{QStringLiteral("kind"), kindText(campaignKindName(problem.kind))},
                          {QStringLiteral("severity"), kindText(severityName(problem.severity()))},
                          {QStringLiteral("message"), QString::fromUtf8(problem.what)},
                          {QStringLiteral("files"), named}};
        // SameMapId adds the shared campaign and mission. MissingMissions adds the campaign and
        // the first and last mission of its range. Other kinds carry no extra fields.
        if (problem.kind == CampaignProblem::Kind::SameMapId) {
            entry.insert(QStringLiteral("campaign"), problem.campaign);
            entry.insert(QStringLiteral("mission"), problem.mission);
        } else if (problem.kind == CampaignProblem::Kind::MissingMissions) {
            entry.insert(QStringLiteral("campaign"), problem.campaign);
            entry.insert(QStringLiteral("firstMission"), problem.mission);
            entry.insert(QStringLiteral("lastMission"), problem.lastMission);
        }
        campaignProblems.append(entry);
    }
    // Counts the campaign problems of one severity. Severities other than these three, if any,
    // appear in no count.
    const auto counted = [campaign](CampaignProblem::Severity severity) {
        return static_cast<qint64>(
            std::count_if(campaign.begin(), campaign.end(), [severity](const auto& problem) {
                return problem.severity() == severity;
            }));
    };
    // `summary` repeats checkSummary's text, so the JSON and the text output agree.
    QJsonObject json{
        {QStringLiteral("files"), files},
        {QStringLiteral("fileCount"), static_cast<qint64>(checks.size())},
        {QStringLiteral("filesWithProblems"), filesWithProblems},
        {QStringLiteral("problemCount"), problemCount},
        {QStringLiteral("errorCount"), problemCount - warningCount},
        {QStringLiteral("warningCount"), warningCount},
        {QStringLiteral("campaign"),
         QJsonObject{{QStringLiteral("problems"), campaignProblems},
                     {QStringLiteral("errorCount"), counted(CampaignProblem::Severity::Error)},
                     {QStringLiteral("warningCount"), counted(CampaignProblem::Severity::Warning)},
                     {QStringLiteral("noteCount"), counted(CampaignProblem::Severity::Note)}}},
        {QStringLiteral("summary"), checkSummary(checks, campaign)}};
    // The `folders` key is present only when folders were given.
    if (!folders.empty()) {
        QJsonArray given;
        for (const CheckedFolder& folder : folders)
            given.append(
                QJsonObject{{QStringLiteral("folder"), jsonName(folder.folder).text},
                            {QStringLiteral("notMapCount"), static_cast<qint64>(folder.notMaps)}});
        json.insert(QStringLiteral("folders"), given);
    }
    return json;
}

// A version that is not a map version is still described. It is read as version 2 when the image
// has a map id and as version 1 otherwise.
QStringList infoLines(const QString& file, const MapImage& image) {
    const MapDocument& document = image.document;
    QStringList lines{shownName(file)};
    lines << QStringLiteral("  version %1, %2")
                 .arg(image.version)
                 .arg(text(countText(image.fileSize(), "byte", "bytes")));
    if (!isMapVersion(image.version))
        lines << QStringLiteral("  %1: read as a version-%2 file")
                     .arg(text(notAMapText(image.version)))
                     .arg(image.hasMapId() ? 2 : 1);
    if (image.hasMapId())
        lines << QStringLiteral("  campaign %1, mission %2")
                     .arg(document.campaign)
                     .arg(document.mission);
    else
        lines << QStringLiteral("  no campaign or mission (version-1 file)");
    const Bounds& bounds = document.bounds;
    lines << QStringLiteral("  bounding box x %1..%2, y %3..%4%5")
                 .arg(bounds.minX)
                 .arg(bounds.maxX)
                 .arg(bounds.minY)
                 .arg(bounds.maxY)
                 .arg(bounds.isEmpty() ? QStringLiteral(" (empty)") : QString());
    // Bytes beyond the layout of the cells are reported only when there are any.
    if (const std::uint64_t tail = image.fileSize() - image.layoutSize(); tail > 0)
        lines << QStringLiteral("  %1 after the cells")
                     .arg(QString::fromStdString(countText(tail, "byte", "bytes")));

    // The counts go into a std::map, so each layer's codes are listed in ascending order. For
    // example, "0 (2600 cells), 5 (1 cell, unknown)".
    for (const EditedLayer& layer : kEditedLayers) {
        std::map<std::int16_t, int> counts;
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x)
                ++counts[document.cells.at(x, y, layer.layer)];
        QStringList parts;
        for (const auto& [code, count] : counts) {
            QString part = QStringLiteral("%1 (%2 %3")
                               .arg(code)
                               .arg(count)
                               .arg(count == 1 ? QStringLiteral("cell") : QStringLiteral("cells"));
            // codeStatus judges each code against its own layer. Known codes get no remark.
            switch (codeStatus(layer.layer, code)) {
            case CodeStatus::Known:
                break;
            case CodeStatus::NotFloorSection:
                part += QStringLiteral(", not a floor section");
                break;
            case CodeStatus::Unknown:
                part += QStringLiteral(", unknown");
                break;
            }
            parts << part + QLatin1Char(')');
        }
        lines << QStringLiteral("  %1: %2").arg(text(layerName(layer.layer)), parts.join(", "));
    }
    return lines;
}

} // namespace zeziviv::maptool
