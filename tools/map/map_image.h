#pragma once

// A map file taken whole: the document the editor reads from it, plus the two
// things the editor passes over, the version word as stored and any bytes after
// the cell block. Writing an image back gives the file again byte for byte.

#include "core/document/map_document.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace zeziviv::maptool {

struct MapImage {
    std::int16_t version = 2;       // as stored; above 1 means the version-2 layout
    MapDocument document;           // campaign and mission stay 0 in a version-1 file
    std::vector<std::uint8_t> tail; // bytes after the cell block
    std::uint64_t unreadTail = 0;   // bytes after those, counted but not read

    // Whether the layout stores a campaign and a mission number.
    bool hasMapId() const { return version > 1; }
    // Size of the layout without the tail: 57,236 or 57,232 bytes.
    std::size_t layoutSize() const;
    std::uint64_t fileSize() const { return layoutSize() + tail.size() + unreadTail; }

    // The file that holds exactly this image.
    std::vector<std::uint8_t> bytes() const;

    bool operator==(const MapImage&) const = default;
};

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

// The image of a file's bytes, or why they hold no map.
std::variant<MapImage, QString> decodeImage(std::span<const std::uint8_t> bytes);

// Reads and decodes the regular file `file` ("-": the standard input). Only the
// bytes of the map are read unless the tail is asked for; the tail is then only
// counted (unreadTail), so memory stays bounded whatever the size of the file.
enum class TailReading { CountOnly, Whole };
std::variant<MapImage, ReadFailure> readImage(const QString& file,
                                              TailReading tail = TailReading::CountOnly);

// Replaces `file` with exactly the bytes of the image, all or nothing. Returns the
// reason on failure.
std::optional<QString> writeImage(const QString& file, const MapImage& image);

} // namespace zeziviv::maptool
