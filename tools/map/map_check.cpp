#include "map/map_check.h"

#include "core/catalogue/catalogue.h"
#include "core/document/file_io.h"
#include "core/editing/entry_direction.h"

#include <QJsonArray>
#include <algorithm>
#include <map>

namespace zeziviv::maptool {

namespace {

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
    return layer == kDoorLayer ? kNoDoor : std::int16_t{0};
}

bool writtenByEditor(int layer, std::int16_t code) {
    const SelectionField field = fieldOf(layer);
    return std::any_of(kPaletteNodes.begin(), kPaletteNodes.end(), [&](const PaletteNode& node) {
        return node.field == field && node.code == code;
    });
}

template <std::size_t N>
bool inTable(const std::array<CodePicture, N>& table, std::int16_t code) {
    return std::any_of(table.begin(), table.end(),
                       [code](const CodePicture& row) { return row.code == code; });
}

// Codes that the painting draws by a table of its own for the layer.
bool namedByPainting(int layer, std::int16_t code) {
    switch (layer) {
    case kSceneryLayer:
        return (code >= 1 && code <= kWallCount) || inTable(kSceneryPictures, code);
    case kObjectLayer:
        return inTable(kObjectPictures, code);
    case kEntryLayer:
        return inTable(kEntryOverlayPictures, code);
    default:
        return false;
    }
}

bool isNonEmpty(const MapCells& cells, int x, int y) {
    return std::any_of(std::begin(kEditedLayers), std::end(kEditedLayers),
                       [&](const LayerName& layer) {
                           return cells.at(x, y, layer.layer) != emptyValue(layer.layer);
                       });
}

QString boundsText(const Bounds& bounds) {
    return QStringLiteral("x %1..%2, y %3..%4")
        .arg(bounds.minX)
        .arg(bounds.maxX)
        .arg(bounds.minY)
        .arg(bounds.maxY);
}

bool holds(const Bounds& bounds, int x, int y) {
    return x >= bounds.minX && x <= bounds.maxX && y >= bounds.minY && y <= bounds.maxY;
}

QString withThousands(std::size_t n) {
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

QString pictureKey(std::int16_t number) {
    const PictureRow* row = pictureAt(number);
    return row ? QString::fromLatin1(row->key.data(), static_cast<qsizetype>(row->key.size()))
               : QString();
}

Problem codeProblem(int x, int y, int layer, std::int16_t code, CodeStatus status) {
    Problem problem;
    problem.cell = CellPos{x, y};
    problem.layer = layer;
    problem.code = code;
    if (status == CodeStatus::NotFloorSection) {
        problem.kind = Problem::Kind::NotFloorSection;
        problem.what = QStringLiteral("floor code %1 is the picture \"%2\", not a floor section")
                           .arg(code)
                           .arg(pictureKey(code));
        return problem;
    }
    switch (layer) {
    case kFloorLayer:
        problem.kind = Problem::Kind::UnknownFloor;
        break;
    case kSceneryLayer:
        problem.kind = Problem::Kind::UnknownScenery;
        break;
    case kObjectLayer:
        problem.kind = Problem::Kind::UnknownObject;
        break;
    case kDoorLayer:
        problem.kind = Problem::Kind::UnknownDoor;
        break;
    default:
        problem.kind = Problem::Kind::UnknownEntry;
        break;
    }
    problem.what = QStringLiteral("unknown %1 code %2").arg(layerName(layer)).arg(code);
    return problem;
}

Problem headerProblem(Problem::Kind kind, const QString& what) {
    Problem problem;
    problem.kind = kind;
    problem.what = what;
    return problem;
}

} // namespace

CodeStatus codeStatus(int layer, std::int16_t code) {
    if (fieldOf(layer) == SelectionField::None)
        return CodeStatus::Known;
    if (code == emptyValue(layer) || writtenByEditor(layer, code) || namedByPainting(layer, code))
        return CodeStatus::Known;
    if (layer == kFloorLayer && pictureAt(code) != nullptr)
        return CodeStatus::NotFloorSection;
    return CodeStatus::Unknown;
}

QString layerName(int layer) {
    for (const LayerName& named : kEditedLayers)
        if (named.layer == layer)
            return QString::fromLatin1(named.name);
    return QStringLiteral("layer %1").arg(layer);
}

QString kindName(Problem::Kind kind) {
    switch (kind) {
    case Problem::Kind::Unreadable:
        return QStringLiteral("unreadable");
    case Problem::Kind::ShortFile:
        return QStringLiteral("short-file");
    case Problem::Kind::NoMapId:
        return QStringLiteral("no-map-id");
    case Problem::Kind::CampaignZero:
        return QStringLiteral("campaign-zero");
    case Problem::Kind::MissionZero:
        return QStringLiteral("mission-zero");
    case Problem::Kind::UnknownFloor:
        return QStringLiteral("unknown-floor");
    case Problem::Kind::NotFloorSection:
        return QStringLiteral("not-a-floor-section");
    case Problem::Kind::UnknownScenery:
        return QStringLiteral("unknown-scenery");
    case Problem::Kind::UnknownObject:
        return QStringLiteral("unknown-object");
    case Problem::Kind::UnknownDoor:
        return QStringLiteral("unknown-door");
    case Problem::Kind::UnknownEntry:
        return QStringLiteral("unknown-entry");
    case Problem::Kind::OutsideBounds:
        return QStringLiteral("outside-bounding-box");
    case Problem::Kind::EntryWithoutFloor:
        return QStringLiteral("entry-without-floor");
    }
    return QString();
}

std::vector<Problem> checkMap(const MapImage& image) {
    std::vector<Problem> problems;
    const MapDocument& document = image.document;
    if (!image.hasMapId()) {
        const QString layout =
            image.version == 1
                ? QStringLiteral("version-1 file")
                : QStringLiteral("version-1 file (version word %1)").arg(image.version);
        problems.push_back(headerProblem(
            Problem::Kind::NoMapId, layout + QStringLiteral(": no campaign or mission number")));
    } else {
        if (document.campaign == 0)
            problems.push_back(
                headerProblem(Problem::Kind::CampaignZero, QStringLiteral("campaign number is 0")));
        if (document.mission == 0)
            problems.push_back(
                headerProblem(Problem::Kind::MissionZero, QStringLiteral("mission number is 0")));
    }

    const MapCells& cells = document.cells;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            for (const LayerName& layer : kEditedLayers) {
                const std::int16_t code = cells.at(x, y, layer.layer);
                if (const CodeStatus status = codeStatus(layer.layer, code);
                    status != CodeStatus::Known)
                    problems.push_back(codeProblem(x, y, layer.layer, code, status));
            }
            const std::int16_t entry = cells.at(x, y, kEntryLayer);
            if ((entry == 1 || entry == 15) && !FindEntryDirection(cells, x, y)) {
                Problem problem;
                problem.kind = Problem::Kind::EntryWithoutFloor;
                problem.cell = CellPos{x, y};
                problem.layer = kEntryLayer;
                problem.code = entry;
                problem.what = entry == 1 ? QStringLiteral("Stealer entry with no floor beside it")
                                          : QStringLiteral("Marine exit with no floor beside it");
                problems.push_back(problem);
            }
            if (!holds(document.bounds, x, y) && isNonEmpty(cells, x, y)) {
                Problem problem;
                problem.kind = Problem::Kind::OutsideBounds;
                problem.cell = CellPos{x, y};
                problem.what = QStringLiteral("non-empty cell outside the bounding box ") +
                               boundsText(document.bounds);
                problems.push_back(problem);
            }
        }
    }
    return problems;
}

FileCheck checkFile(const QString& file) {
    FileCheck check;
    check.file = file;
    auto read = readImage(file);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        const bool unreadable = failure->kind == ReadFailure::Kind::Unreadable;
        check.readable = !unreadable;
        check.problems.push_back(headerProblem(
            unreadable ? Problem::Kind::Unreadable : Problem::Kind::ShortFile, failure->reason));
        return check;
    }
    check.problems = checkMap(std::get<MapImage>(read));
    return check;
}

QString problemLine(const QString& file, const Problem& problem) {
    if (problem.cell)
        return QStringLiteral("%1: %2,%3: %4")
            .arg(file)
            .arg(problem.cell->x)
            .arg(problem.cell->y)
            .arg(problem.what);
    return QStringLiteral("%1: %2").arg(file, problem.what);
}

QString checkSummary(const std::vector<FileCheck>& checks) {
    std::size_t problems = 0;
    std::size_t filesWithProblems = 0;
    std::size_t unreadable = 0;
    for (const FileCheck& check : checks) {
        problems += check.problems.size();
        if (!check.problems.empty())
            ++filesWithProblems;
        if (!check.readable)
            ++unreadable;
    }
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QString summary =
        problems == 0
            ? QStringLiteral("no problems in %1").arg(count(checks.size(), "file", "files"))
            : QStringLiteral("%1 in %2 of %3")
                  .arg(count(problems, "problem", "problems"))
                  .arg(filesWithProblems)
                  .arg(count(checks.size(), "file", "files"));
    if (unreadable > 0)
        summary += QStringLiteral(", %1 could not be read").arg(count(unreadable, "file", "files"));
    return summary;
}

QJsonObject checkJson(const std::vector<FileCheck>& checks) {
    QJsonArray files;
    qint64 problemCount = 0;
    qint64 filesWithProblems = 0;
    for (const FileCheck& check : checks) {
        QJsonArray problems;
        for (const Problem& problem : check.problems) {
            QJsonObject entry{{QStringLiteral("kind"), kindName(problem.kind)},
                              {QStringLiteral("message"), problem.what}};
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
        files.append(QJsonObject{{QStringLiteral("file"), check.file},
                                 {QStringLiteral("readable"), check.readable},
                                 {QStringLiteral("problems"), problems}});
    }
    return QJsonObject{{QStringLiteral("files"), files},
                       {QStringLiteral("fileCount"), static_cast<qint64>(checks.size())},
                       {QStringLiteral("filesWithProblems"), filesWithProblems},
                       {QStringLiteral("problemCount"), problemCount},
                       {QStringLiteral("summary"), checkSummary(checks)}};
}

QStringList infoLines(const QString& file, const MapImage& image) {
    const MapDocument& document = image.document;
    QStringList lines{file};
    lines << QStringLiteral("  version %1, %2 bytes")
                 .arg(image.version)
                 .arg(withThousands(image.fileSize()));
    if (image.hasMapId())
        lines << QStringLiteral("  campaign %1, mission %2")
                     .arg(document.campaign)
                     .arg(document.mission);
    else
        lines << QStringLiteral("  no campaign or mission (version-1 file)");
    const Bounds& bounds = document.bounds;
    lines << QStringLiteral("  bounding box %1%2")
                 .arg(boundsText(bounds))
                 .arg(bounds.minX > bounds.maxX || bounds.minY > bounds.maxY
                          ? QStringLiteral(" (empty)")
                          : QString());
    if (const std::uint64_t tail = image.fileSize() - image.layoutSize(); tail > 0)
        lines << QStringLiteral("  %1 after the cells")
                     .arg(QString::fromStdString(countText(tail, "byte", "bytes")));

    for (const LayerName& layer : kEditedLayers) {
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
        lines << QStringLiteral("  %1: %2").arg(QLatin1String(layer.name), parts.join(", "));
    }
    return lines;
}

} // namespace zeziviv::maptool
