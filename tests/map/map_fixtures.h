#pragma once

// Small maps made by the tests: the clean room as a file image, and helpers to
// write maps and bytes to files.

#include "core/clean_room.h"
#include "core/document/map_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace zeziviv::testing {

// The clean room of the core tests, as a version-2 file.
inline MapImage cleanRoom() {
    MapImage image;
    image.version = 2;
    image.document = cleanRoomDocument();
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

inline bool writeMap(const QString& path, const MapImage& image) {
    return writeBytes(path, toBytes(image.bytes()));
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zeziviv::testing
