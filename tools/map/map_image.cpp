#include "map/map_image.h"

#include "core/document/map_file.h"
#include "map/map_files.h"

#include <QFileInfo>
#include <QSaveFile>
#include <limits>

namespace zeziviv::maptool {

namespace {

// Header words before the cell block: version, campaign, mission and the bounds
// in version 2; version and the bounds in version 1.
constexpr std::size_t kVersion2Header = 14;
constexpr std::size_t kVersion1Header = 10;

std::int16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

} // namespace

std::size_t MapImage::layoutSize() const {
    return hasMapId() ? kVersion2FileSize : kVersion1FileSize;
}

std::vector<std::uint8_t> MapImage::bytes() const {
    // The editor's own encoding, then the stored version word in place of its 2;
    // a version-1 file has no campaign and mission words.
    std::vector<std::uint8_t> out = encodeMap(document);
    const auto word = static_cast<std::uint16_t>(version);
    out[0] = static_cast<std::uint8_t>(word & 0xFFu);
    out[1] = static_cast<std::uint8_t>(word >> 8);
    if (!hasMapId())
        out.erase(out.begin() + 2, out.begin() + 2 + (kVersion2Header - kVersion1Header));
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

std::variant<MapImage, QString> decodeImage(std::span<const std::uint8_t> bytes) {
    MapImage image;
    if (auto reason = decodeMap(bytes, image.document))
        return QString::fromStdString(*reason);
    image.version = wordAt(bytes, 0);
    const std::size_t layout = image.layoutSize();
    image.tail.assign(bytes.begin() + static_cast<std::ptrdiff_t>(layout), bytes.end());
    return image;
}

std::variant<MapImage, ReadFailure> readImage(const QString& file, TailReading tail) {
    const std::size_t wanted =
        tail == TailReading::Whole ? std::numeric_limits<std::size_t>::max() : kVersion2FileSize;
    auto read = readInput(file, wanted);
    if (auto* reason = std::get_if<QString>(&read))
        return ReadFailure{ReadFailure::Kind::Unreadable, file, *reason};
    const FileHead& head = std::get<FileHead>(read);
    auto decoded = decodeImage(head.bytes);
    if (auto* reason = std::get_if<QString>(&decoded))
        return ReadFailure{ReadFailure::Kind::Short, file, *reason};
    auto image = std::get<MapImage>(std::move(decoded));
    image.unreadTail = head.fileSize - head.bytes.size();
    return image;
}

std::optional<QString> writeImage(const QString& file, const MapImage& image) {
    if (QFileInfo(file).isDir())
        return QStringLiteral("it is a folder, not a file");
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    const std::vector<std::uint8_t> bytes = image.bytes();
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        return out.errorString();
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

} // namespace zeziviv::maptool
