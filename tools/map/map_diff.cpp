/*
 * Compares two map images that have been read, field by field and cell by cell, and formats the
 * result. diffMaps records each header field whose text differs, the tail after the cells, and
 * every differing cell of every layer. differenceLines and differenceSummary then render a
 * MapDifferences, one line per difference or one sentence in all.
 */
#include "map/map_diff.h"

#include "core/catalogue/catalogue.h"

namespace zeziviv::maptool {

namespace {

QString tailText(std::uint64_t size) {
    return QStringLiteral("%1 %2").arg(size).arg(size == 1 ? QStringLiteral("byte")
                                                           : QStringLiteral("bytes"));
}

} // namespace

MapDifferences diffMaps(const MapImage& before, const MapImage& after,
                        std::optional<bool> tailsDiffer) {
    MapDifferences out;
    // Compares the texts, so a field adds an entry only when its shown value changes.
    const auto field = [&](const char* name, const QString& a, const QString& b) {
        if (a != b)
            out.header.push_back({QString::fromLatin1(name), a, b});
    };
    // An image without a map id shows "none", so a file that gains one shows as "none -> 3".
    const auto mapId = [](const MapImage& image, std::int16_t value) {
        return image.hasMapId() ? QString::number(value) : QStringLiteral("none");
    };
    const MapDocument& a = before.document;
    const MapDocument& b = after.document;
    field("version", QString::number(before.version), QString::number(after.version));
    field("campaign", mapId(before, a.campaign), mapId(after, b.campaign));
    field("mission", mapId(before, a.mission), mapId(after, b.mission));
    field("min-x", QString::number(a.bounds.minX), QString::number(b.bounds.minX));
    field("max-x", QString::number(a.bounds.maxX), QString::number(b.bounds.maxX));
    field("min-y", QString::number(a.bounds.minY), QString::number(b.bounds.minY));
    field("max-y", QString::number(a.bounds.maxY), QString::number(b.bounds.maxY));
    const std::uint64_t beforeTail = before.tailSize();
    const std::uint64_t afterTail = after.tailSize();
    // tailsDiffer, when given, replaces the comparison of the tails, because the caller may hold
    // only their sizes.
    if (tailsDiffer.value_or(beforeTail != afterTail || before.tail != after.tail)) {
        QString afterText = tailText(afterTail);
        // Same size but different bytes gives, for example, "4 bytes -> 4 other bytes".
        if (beforeTail == afterTail)
            afterText = QStringLiteral("%1 other %2")
                            .arg(afterTail)
                            .arg(afterTail == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
        out.header.push_back({QStringLiteral("tail"), tailText(beforeTail), afterText});
    }

    // Layer is the outermost loop, then rows, then x, which gives the order the cells list
    // promises.
    for (int layer = 0; layer < kLayerCount; ++layer)
        for (int y = 0; y < kMapStride; ++y)
            for (int x = 0; x < kMapStride; ++x)
                if (a.cells.at(x, y, layer) != b.cells.at(x, y, layer))
                    out.cells.push_back(
                        {x, y, layer, a.cells.at(x, y, layer), b.cells.at(x, y, layer)});
    return out;
}

QStringList differenceLines(const MapDifferences& differences) {
    QStringList lines;
    for (const HeaderDifference& header : differences.header)
        lines << QStringLiteral("%1: %2 -> %3").arg(header.field, header.before, header.after);
    for (const CellDifference& cell : differences.cells)
        lines << QStringLiteral("%1,%2 %3: %4 -> %5")
                     .arg(cell.x)
                     .arg(cell.y)
                     .arg(QString::fromStdString(layerName(cell.layer)))
                     .arg(cell.before)
                     .arg(cell.after);
    return lines;
}

QString differenceSummary(const MapDifferences& differences) {
    if (differences.empty())
        return QStringLiteral("the maps are the same");
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QStringList parts;
    if (!differences.header.empty())
        parts << count(differences.header.size(), "header field", "header fields");
    if (!differences.cells.empty())
        parts << count(differences.cells.size(), "cell value", "cell values");
    // The verb agrees with the total across both kinds: "1 header field differs", but "1 header
    // field and 3 cell values differ".
    const bool one = differences.header.size() + differences.cells.size() == 1;
    return parts.join(QStringLiteral(" and ")) +
           (one ? QStringLiteral(" differs") : QStringLiteral(" differ"));
}

} // namespace zeziviv::maptool
