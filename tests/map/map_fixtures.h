#pragma once

// Small maps made by the tests: a clean room that the checker has nothing to say
// about, and helpers to write maps and bytes to files.

#include "map/map_image.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace zeziviv::testing {

// Campaign 4, mission 9; floor 3 at x 2..7, y 2..6 and a bounding box that is
// exactly that room; every other edited cell empty, no doors anywhere.
inline maptool::MapImage cleanRoom() {
    maptool::MapImage image;
    image.version = 2;
    MapDocument& document = image.document;
    resetDocument(document);
    document.campaign = 4;
    document.mission = 9;
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 7; ++x)
            document.cells.at(x, y, kFloorLayer) = 3;
    document.bounds = {2, 7, 2, 6};
    return image;
}

inline QByteArray toBytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

inline bool writeMap(const QString& path, const maptool::MapImage& image) {
    return writeBytes(path, toBytes(image.bytes()));
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zeziviv::testing
