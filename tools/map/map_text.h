#pragma once

// The text form of a map file, for reading and for keeping maps in version
// control: every header field on a line of its own, then for each of the 11
// layers a heading and 51 rows of 51 right-aligned numbers, then the bytes after
// the cell block, if any, in hexadecimal. Taking the text back gives the same
// file byte for byte: the version word is kept as stored, a version-1 file has
// no campaign and mission lines, and row and column 50 and every layer are there.
//
//     zeziviv-map dump 1
//     version 2
//     campaign 3
//     ...
//     layer 0 floor
//     #     0   1   2 ...  50
//      0:   0   0   0 ...   0
//     ...
//     tail 4
//     de ad be ef
//
// Blank lines and lines that start with '#' are skipped when the text is read;
// numbers are separated by any amount of white space.

#include "map/map_image.h"

#include <QString>
#include <variant>

namespace zeziviv::maptool {

QString dumpText(const MapImage& image);

struct TextError {
    int line = 0; // 1-based line of the text, or 0 for its end
    QString reason;

    // "line N: reason" or "at the end: reason"
    QString message() const;
};

std::variant<MapImage, TextError> parseDumpText(const QString& text);

} // namespace zeziviv::maptool
