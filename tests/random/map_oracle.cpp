/*
 * Holds the checks a random run applies to the editor's map. LayerCodes keeps, for each layer, a
 * 65536-entry table of allowed codes, seeded from reference::editorWrites and widened by every
 * code of an opened file; firstStranger reports the first cell outside it. untouchedCells gathers
 * the cells edits never write, in a fixed order, so two snapshots can be compared as vectors.
 * contentDifference and exactDifference share one comparison of numbers, bounds and cells.
 * FolderWatch keeps each file's inode, modification time and bytes between scans, so a scan
 * returns only files that are new or replaced, with their old and new contents.
 */
#include "map_oracle.h"

#include "reference_model.h"

#include <QFile>
#include <algorithm>
#include <sys/stat.h>

using namespace zeziviv;

namespace {

// Turns a signed code into a table index by reinterpreting it as unsigned: 0 gives 0, 32767 gives
// 32767, -32768 gives 32768 and -1 gives 65535, so every code has its own slot.
std::size_t slot(std::int16_t code) {
    return static_cast<std::uint16_t>(code);
}

QString cellText(int x, int y, int layer, std::int16_t value) {
    return QStringLiteral("cell (%1, %2) layer %3 holds %4").arg(x).arg(y).arg(layer).arg(value);
}

} // namespace

// Asks reference::editorWrites about all 65536 codes of each layer, so building one costs
// kLayerCount times 65536 calls; later lookups are a single index.
LayerCodes::LayerCodes() {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        allowed_[static_cast<std::size_t>(layer)].assign(65536, false);
        for (int code = -32768; code <= 32767; ++code)
            if (reference::editorWrites(layer, static_cast<std::int16_t>(code)))
                allow(layer, static_cast<std::int16_t>(code));
    }
}

void LayerCodes::allow(int layer, std::int16_t code) {
    allowed_[static_cast<std::size_t>(layer)][slot(code)] = true;
}

bool LayerCodes::allowed(int layer, std::int16_t code) const {
    return allowed_[static_cast<std::size_t>(layer)][slot(code)];
}

// Walks the full stride, including the row and column beyond the editing range, so codes that only
// sit there are allowed as well.
void LayerCodes::allowAll(const MapCells& cells) {
    for (int layer = 0; layer < kLayerCount; ++layer)
        for (int y = 0; y < kMapStride; ++y)
            for (int x = 0; x < kMapStride; ++x)
                allow(layer, cells.at(x, y, layer));
}

// Checks only x and y below kMapSize, layer by layer, then row by row, so the cell reported is the
// lowest layer's first in reading order.
QString LayerCodes::firstStranger(const MapCells& cells) const {
    for (int layer = 0; layer < kLayerCount; ++layer)
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x)
                if (!allowed(layer, cells.at(x, y, layer)))
                    return cellText(x, y, layer, cells.at(x, y, layer)) +
                           QStringLiteral(", a code the editor neither writes nor read");
    return {};
}

// The order is fixed: for each layer, pairs of (column kMapSize, row i) and (row kMapSize, column
// i) for i across the stride, then every editing cell of the pinned layer. The corner cell appears
// twice per layer; two vectors taken at different times therefore line up index by index.
std::vector<std::int16_t> untouchedCells(const MapCells& cells) {
    std::vector<std::int16_t> values;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int i = 0; i < kMapStride; ++i) {
            values.push_back(cells.at(kMapSize, i, layer));
            values.push_back(cells.at(i, kMapSize, layer));
        }
    }
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
            values.push_back(cells.at(x, y, kPinnedLayer));
    return values;
}

namespace {

// Compares campaign and mission first, then bounds, then cells layer by layer, and returns the
// text of the first mismatch only. With allowCleared, a scenery cell that is 0 now where the
// reference held a code the view does not draw counts as equal: a reference value of 50 against 0
// passes contentDifference but fails exactDifference.
QString firstDifference(const MapDocument& now, const MapDocument& reference, bool allowCleared) {
    if (now.campaign != reference.campaign || now.mission != reference.mission)
        return QStringLiteral("campaign/mission %1/%2, expected %3/%4")
            .arg(now.campaign)
            .arg(now.mission)
            .arg(reference.campaign)
            .arg(reference.mission);
    if (!(now.bounds == reference.bounds))
        return QStringLiteral("bounds %1..%2 x %3..%4, expected %5..%6 x %7..%8")
            .arg(now.bounds.minX)
            .arg(now.bounds.maxX)
            .arg(now.bounds.minY)
            .arg(now.bounds.maxY)
            .arg(reference.bounds.minX)
            .arg(reference.bounds.maxX)
            .arg(reference.bounds.minY)
            .arg(reference.bounds.maxY);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int y = 0; y < kMapStride; ++y) {
            for (int x = 0; x < kMapStride; ++x) {
                const std::int16_t value = now.cells.at(x, y, layer);
                const std::int16_t expected = reference.cells.at(x, y, layer);
                const bool mended = allowCleared && layer == kSceneryLayer && value == 0 &&
                                    !reference::sceneryDrawn(expected);
                if (value != expected && !mended)
                    return cellText(x, y, layer, value) +
                           QStringLiteral(", expected %1").arg(expected);
            }
        }
    }
    return {};
}

} // namespace

QString contentDifference(const MapDocument& now, const MapDocument& reference) {
    return firstDifference(now, reference, true);
}

QString exactDifference(const MapDocument& now, const MapDocument& reference) {
    return firstDifference(now, reference, false);
}

// Lists every file, hidden ones included; a file that vanishes before stat is skipped. When inode
// and nanosecond modification time both match the last scan, the bytes are reused unread;
// otherwise the file is read and reported with its previous bytes, empty when it was unknown. A
// file that cannot be opened is still reported, with empty bytes. Files gone since the last scan
// drop out of known_ silently, and the constructor's scan makes the first call report only later
// writes.
std::vector<FolderWatch::Written> FolderWatch::scan() {
    std::vector<Written> written;
    std::map<QString, Known> now;
    const QStringList names = folder_.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const QString path = folder_.filePath(name);
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        Known entry{static_cast<unsigned long long>(info.st_ino),
                    static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL +
                        info.st_mtim.tv_nsec,
                    {}};
        const auto old = known_.find(name);
        if (old != known_.end() && old->second.inode == entry.inode &&
            old->second.modified == entry.modified) {
            entry.bytes = old->second.bytes;
        } else {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                entry.bytes = file.readAll();
            written.push_back(
                {path, old == known_.end() ? QByteArray() : old->second.bytes, entry.bytes});
        }
        now.emplace(name, std::move(entry));
    }
    known_ = std::move(now);
    return written;
}

// Only names beginning with a dot count, listed in name order.
QString FolderWatch::leftovers() const {
    const QStringList hidden =
        folder_.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden, QDir::Name);
    return hidden.join(QStringLiteral(", "));
}
