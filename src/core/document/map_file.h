#pragma once

// The map file: fixed-width little-endian 16-bit values, version 2 written,
// versions 1 and 2 read.
//
// Version 2 (57,236 bytes): version, campaign, mission, minX, maxX, minY, maxY,
// then the 28,611 cells in file order. Version 1 (57,232 bytes): version, minX,
// maxX, minY, maxY, cells. A version word above 1 selects the version-2 layout,
// any other value the version-1 layout. Bytes after the cell block are ignored.
//
// Errors are values that name the file and the reason. A failed read leaves the
// document untouched; a failed write leaves any old file byte for byte as it was.

#include "core/document/file_system.h"
#include "core/document/map_document.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zeziviv {

inline constexpr std::int16_t kMapFileVersion = 2;
inline constexpr std::size_t kVersion2FileSize = 57236;
inline constexpr std::size_t kVersion1FileSize = 57232;

struct MapFileError {
    enum class Operation { Read, Write };
    Operation operation = Operation::Read;
    std::string fileName;
    std::string reason;
    // The file may not be written: the message is "NAME is read-only".
    bool readOnly = false;
    // The disk had no room for the write.
    bool noSpace = false;

    // One sentence for a message box: which file (elidedFileName), what failed
    // and why.
    std::string message() const;
    bool operator==(const MapFileError&) const = default;
};

// The size of the layout a version word selects: 57,236 bytes above 1, 57,232
// bytes otherwise.
constexpr std::size_t mapLayoutSize(std::int16_t version) {
    return version > 1 ? kVersion2FileSize : kVersion1FileSize;
}

// The file image of a document in the layout `version` selects, with that word
// stored as given: 57,236 bytes (campaign and mission stored) above 1, 57,232
// bytes otherwise.
std::vector<std::uint8_t> encodeMap(const MapDocument& document,
                                    std::int16_t version = kMapFileVersion);

// The file size that the version word at the start of `bytes` asks for
// (0 when there is not even a version word).
std::size_t requiredMapFileSize(std::span<const std::uint8_t> bytes);

// A map file taken whole: the document the editor reads from it, plus the two
// things the editor passes over, the version word as stored and any bytes after
// the cell block. Writing an image back gives the file again byte for byte.
struct MapImage {
    std::int16_t version = kMapFileVersion; // as stored; above 1: the version-2 layout
    MapDocument document;                   // campaign and mission 0 in a version-1 file
    std::vector<std::uint8_t> tail;         // bytes after the cell block (those read)
    std::uint64_t unreadTail = 0;           // bytes after those, counted but not read

    // Whether the layout stores a campaign and a mission number.
    bool hasMapId() const { return version > 1; }
    // Size of the layout without the tail: 57,236 or 57,232 bytes.
    std::size_t layoutSize() const { return mapLayoutSize(version); }
    std::uint64_t tailSize() const { return tail.size() + unreadTail; }
    std::uint64_t fileSize() const { return layoutSize() + tailSize(); }

    // The file that holds exactly this image (its tail as read).
    std::vector<std::uint8_t> bytes() const;

    bool operator==(const MapImage&) const = default;
};

// The image of a file's first bytes (every byte after the layout goes into the
// tail), or the reason they hold no map.
std::variant<MapImage, std::string> decodeMapImage(std::span<const std::uint8_t> bytes);

// Replaces the stored fields of `document` from a file image. Fails, changing
// nothing, when the image is shorter than its layout; the reason says why.
// A version-1 image keeps the document's campaign and mission.
std::optional<std::string> decodeMap(std::span<const std::uint8_t> bytes, MapDocument& document);

// Reads the map file `fileName` into `document` (stored fields only). On failure
// nothing in the document changes. Only a regular file is read, and only the
// bytes of its map.
std::optional<MapFileError> readMapFile(const FileSystem& files, const std::string& fileName,
                                        MapDocument& document);

// Writes `document` as a version-2 file with the file system's writeFileKeepingIt: the
// file keeps its links, mode, owner and group, a read-only file is refused, and a
// failure never leaves a half-written map. Bytes of an existing, longer file past
// the image are kept (holes as holes; a long tail told to `progress` a piece at a
// time, which may stop the write). The document itself is not changed.
std::optional<MapFileError> writeMapFile(const FileSystem& files, const std::string& fileName,
                                         const MapDocument& document,
                                         const WriteProgress& progress = {});

} // namespace zeziviv
