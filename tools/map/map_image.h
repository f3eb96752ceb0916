#pragma once

// Reading a map file for zeziviv-map: the file taken whole as a MapImage
// (core/document/map_file.h), or why it holds no map. Only the bytes of the map
// are read; the bytes after them are counted, or left in the input to be read a
// piece at a time, so memory stays bounded whatever the size of the file.

#include "core/document/map_file.h"
#include "map/map_files.h"

#include <QString>
#include <variant>

namespace zeziviv::maptool {

// Why a file could not be taken in.
struct ReadFailure {
    enum class Kind {
        Unreadable, // missing, not permitted, a folder, an input/output error
        Short,      // shorter than the layout its version word asks for
    };
    Kind kind = Kind::Unreadable;
    QString file;
    QString reason;

    // "FILE: reason", the name as text output shows it (shownName), or "standard
    // input: reason"
    QString message() const { return (shownInput(file)) + QStringLiteral(": ") + reason; }
};

// A map whose tail is still to be read: `image.tail` holds the bytes read with
// the layout, `input` the rest.
struct OpenMap {
    MapImage image;
    Input input;
};

// Opens the regular file `file` ("-": the standard input, a device on it taken
// as `devices` says) and reads its map.
std::variant<OpenMap, ReadFailure> openImage(const QString& file, Devices devices = Devices::Read);

// Reads the map of `file`; the rest of the file is only counted (unreadTail), a
// stream's no further than streamLimit().
std::variant<MapImage, ReadFailure> readImage(const QString& file);

} // namespace zeziviv::maptool
