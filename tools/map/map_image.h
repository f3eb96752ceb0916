#pragma once

// Reading a map file for zeziviv-map: the file taken whole as a MapImage
// (core/document/map_file.h), or why it holds no map.

#include "core/document/map_file.h"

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

    // "FILE: reason"
    QString message() const { return file + QStringLiteral(": ") + reason; }
};

// Reads and decodes the regular file `file` ("-": the standard input). Only the
// bytes of the map are read unless the tail is asked for; the tail is then only
// counted (unreadTail), so memory stays bounded whatever the size of the file.
enum class TailReading { CountOnly, Whole };
std::variant<MapImage, ReadFailure> readImage(const QString& file,
                                              TailReading tail = TailReading::CountOnly);

} // namespace zeziviv::maptool
