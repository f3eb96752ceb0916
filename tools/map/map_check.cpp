#include "map/map_check.h"

#include "core/document/file_io.h"
#include "map/map_files.h"

#include <QJsonArray>
#include <map>

namespace zeziviv::maptool {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

MapProblem fileProblem(MapProblem::Kind kind, const QString& what) {
    MapProblem problem;
    problem.kind = kind;
    problem.what = what.toStdString();
    return problem;
}

QString kindText(MapProblem::Kind kind) {
    const std::string_view name = problemKindName(kind);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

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
    check.problems = zeziviv::checkMap(image.document, image.version, warnings);
    return check;
}

QString problemLine(const QString& file, const MapProblem& problem) {
    return QStringLiteral("%1: %2").arg(shownName(file), text(problemText(problem)));
}

QString checkSummary(const std::vector<FileCheck>& checks) {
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
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QStringList found;
    if (errors > 0)
        found << count(errors, "error", "errors");
    if (warnings > 0)
        found << count(warnings, "warning", "warnings");
    QString summary =
        found.isEmpty()
            ? QStringLiteral("no problems in %1").arg(count(checks.size(), "file", "files"))
            : QStringLiteral("%1 in %2 of %3")
                  .arg(found.join(QStringLiteral(", ")))
                  .arg(filesWithProblems)
                  .arg(count(checks.size(), "file", "files"));
    if (unreadable > 0)
        summary += QStringLiteral(", %1 could not be read").arg(count(unreadable, "file", "files"));
    return summary;
}

QJsonObject checkJson(const std::vector<FileCheck>& checks) {
    QJsonArray files;
    qint64 problemCount = 0;
    qint64 warningCount = 0;
    qint64 filesWithProblems = 0;
    for (const FileCheck& check : checks) {
        QJsonArray problems;
        for (const MapProblem& problem : check.problems) {
            warningCount += problem.isWarning() ? 1 : 0;
            QJsonObject entry{{QStringLiteral("kind"), kindText(problem.kind)},
                              {QStringLiteral("severity"), problem.isWarning()
                                                               ? QStringLiteral("warning")
                                                               : QStringLiteral("error")},
                              {QStringLiteral("message"), text(problem.what)}};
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
        QJsonObject file{{QStringLiteral("file"), check.file},
                         {QStringLiteral("readable"), check.readable},
                         {QStringLiteral("problems"), problems}};
        // JSON text cannot hold a name that is not UTF-8: `file` shows it with
        // U+FFFD, and `fileBase64` gives its exact bytes.
        const QByteArray bytes = QByteArray::fromStdString(fileNameBytes(check.file));
        if (QString::fromUtf8(bytes).toUtf8() != bytes) {
            file.insert(QStringLiteral("file"), QString::fromUtf8(bytes));
            file.insert(QStringLiteral("fileBase64"), QString::fromLatin1(bytes.toBase64()));
        }
        files.append(file);
    }
    return QJsonObject{{QStringLiteral("files"), files},
                       {QStringLiteral("fileCount"), static_cast<qint64>(checks.size())},
                       {QStringLiteral("filesWithProblems"), filesWithProblems},
                       {QStringLiteral("problemCount"), problemCount},
                       {QStringLiteral("errorCount"), problemCount - warningCount},
                       {QStringLiteral("warningCount"), warningCount},
                       {QStringLiteral("summary"), checkSummary(checks)}};
}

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
    if (const std::uint64_t tail = image.fileSize() - image.layoutSize(); tail > 0)
        lines << QStringLiteral("  %1 after the cells")
                     .arg(QString::fromStdString(countText(tail, "byte", "bytes")));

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
