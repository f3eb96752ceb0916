/*
 * Encodes and decodes the fixed map layout and joins it to a FileSystem for reading and writing.
 * encodeMap and decodeMap convert between a document's stored fields and the file bytes. MapImage
 * adds the version word as stored and the bytes after the cell block, so a file can be rebuilt
 * exactly. readMapFile and writeMapFile wrap the codecs in file access and turn failures into
 * MapFileError values.
 */
#include "core/document/map_file.h"

#include "core/document/message_text.h"

#include <bit>
#include <cstring>

namespace zeziviv {

namespace {

// 28,611 cells of two bytes each make 57,222 bytes; adding 7 or 5 header words gives 57,236 and
// 57,232.
constexpr std::size_t kCellBlockBytes = kCellCount * 2;

// Low byte first, whatever the host's order: -2 (0xFFFE) becomes FE then FF.
void putWord(std::vector<std::uint8_t>& out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// The caller must have made sure that offset + 1 lies inside `bytes`.
std::int16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const auto bits = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return static_cast<std::int16_t>(bits);
}

MapFileError readError(const std::string& fileName, std::string reason) {
    return {MapFileError::Operation::Read, fileName, std::move(reason)};
}

MapFileError writeError(const std::string& fileName, std::string reason) {
    return {MapFileError::Operation::Write, fileName, std::move(reason)};
}

} // namespace

std::string MapFileError::message() const {
    // A refused write gets its own short sentence, with no verb or reason.
    if (readOnly)
        return elidedFileName(fileName) + " is read-only.";
    const char* verb =
        operation == Operation::Read ? "Cannot open the map file" : "Cannot save the map file";
    return std::string(verb) + " \"" + elidedFileName(fileName) + "\": " + reason + ".";
}

std::vector<std::uint8_t> encodeMap(const MapDocument& document, std::int16_t version) {
    std::vector<std::uint8_t> out;
    out.reserve(mapLayoutSize(version));
    putWord(out, version);
    if (version > 1) {
        putWord(out, document.campaign);
        putWord(out, document.mission);
    }
    putWord(out, document.bounds.minX);
    putWord(out, document.bounds.maxX);
    putWord(out, document.bounds.minY);
    putWord(out, document.bounds.maxY);
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        putWord(out, document.cells[i]);
    return out;
}

std::size_t requiredMapFileSize(std::span<const std::uint8_t> bytes) {
    // A single byte holds no version word; it is taken as version 1 so the length message still
    // names a size, while empty input asks for 0.
    if (bytes.size() < 2)
        return bytes.empty() ? 0 : kVersion1FileSize;
    return mapLayoutSize(wordAt(bytes, 0));
}

std::optional<std::string> decodeMap(std::span<const std::uint8_t> bytes, MapDocument& document) {
    if (bytes.empty())
        return "the file is empty";
    const std::size_t required = requiredMapFileSize(bytes);
    if (bytes.size() < required) {
        // Example: 100 bytes whose version word is 2 give "the file is 100 bytes long, but a
        // version-2 map file holds 57,236 bytes".
        const int version = required == kVersion2FileSize ? 2 : 1;
        return "the file is " + countText(bytes.size(), "byte", "bytes") + " long, but a version-" +
               std::to_string(version) + " map file holds " + countText(required, "byte", "bytes");
    }

    // From here the length covers the whole layout, so each read below is in range, and the
    // document is written only once that is known.
    std::size_t offset = 0;
    auto next = [&] {
        const std::int16_t value = wordAt(bytes, offset);
        offset += 2;
        return value;
    };
    const std::int16_t version = next();
    // A version word of 1, 0 or any negative value selects the shorter layout and leaves campaign
    // and mission as they were.
    if (version > 1) {
        document.campaign = next();
        document.mission = next();
    }
    document.bounds.minX = next();
    document.bounds.maxX = next();
    document.bounds.minY = next();
    document.bounds.maxY = next();
    // Each cell from its two bytes, low byte first, whatever the host's byte order.
    const std::uint8_t* in = bytes.data() + offset;
    for (std::size_t i = 0; i < MapCells::size(); ++i, in += 2) {
        std::uint16_t bits = 0;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&bits, in, 2); // the host's order is the file's: one load
        else
            bits = static_cast<std::uint16_t>(in[0] | in[1] << 8);
        document.cells[i] = static_cast<std::int16_t>(bits);
    }
    static_assert(kVersion2FileSize == 14 + kCellBlockBytes);
    static_assert(kVersion1FileSize == 10 + kCellBlockBytes);
    return std::nullopt;
}

std::vector<std::uint8_t> MapImage::bytes() const {
    std::vector<std::uint8_t> out = encodeMap(document, version);
    // Encoding in the stored version and appending the tail gives back the bytes the image was
    // decoded from.
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

std::variant<MapImage, std::string> decodeMapImage(std::span<const std::uint8_t> bytes) {
    MapImage image;
    if (auto reason = decodeMap(bytes, image.document))
        return std::move(*reason);
    // The word is kept as stored, so a word such as 7 is written back as 7 in the version-2
    // layout.
    image.version = wordAt(bytes, 0);
    // decodeMap has checked that the bytes cover layoutSize(), so the tail starts inside the span;
    // unreadTail stays 0 because every byte given becomes tail.
    image.tail.assign(bytes.begin() + static_cast<std::ptrdiff_t>(image.layoutSize()), bytes.end());
    return image;
}

std::optional<MapFileError> readMapFile(const FileSystem& files, const std::string& fileName,
                                        MapDocument& document) {
    // Only the bytes a map holds are read; a longer file's tail is not needed.
    auto read = files.readFileHead(fileName, kVersion2FileSize);
    if (auto* reason = std::get_if<std::string>(&read))
        return readError(fileName, std::move(*reason));
    // A file shorter than its layout fails here, and since decodeMap writes nothing before its
    // size check, the document keeps its contents.
    if (auto reason = decodeMap(std::get<FileHead>(read).bytes, document))
        return readError(fileName, std::move(*reason));
    return std::nullopt;
}

std::optional<MapFileError> writeMapFile(const FileSystem& files, const std::string& fileName,
                                         const MapDocument& document,
                                         const WriteProgress& progress) {
    // The default version is kMapFileVersion, so campaign and mission are always stored.
    const std::vector<std::uint8_t> image = encodeMap(document);
    WriteOptions options;
    options.progress = progress;
    // OldTail::Keep leaves bytes past 57,236 in a longer existing file; the failure's readOnly and
    // noSpace flags pass to the error so message() can choose its wording.
    if (auto failure = files.writeFileKeepingIt(fileName, image, OldTail::Keep, options)) {
        MapFileError error = writeError(fileName, std::move(failure->reason));
        error.readOnly = failure->readOnly;
        error.noSpace = failure->noSpace;
        return error;
    }
    return std::nullopt;
}

} // namespace zeziviv
