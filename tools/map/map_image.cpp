#include "map/map_image.h"

#include "map/map_files.h"

#include <limits>

namespace zeziviv::maptool {

std::variant<MapImage, ReadFailure> readImage(const QString& file, TailReading tail) {
    const std::size_t wanted =
        tail == TailReading::Whole ? std::numeric_limits<std::size_t>::max() : kVersion2FileSize;
    auto read = readInput(file, wanted);
    if (auto* reason = std::get_if<QString>(&read))
        return ReadFailure{ReadFailure::Kind::Unreadable, file, *reason};
    const FileHead& head = std::get<FileHead>(read);
    auto decoded = decodeMapImage(head.bytes);
    if (auto* reason = std::get_if<std::string>(&decoded))
        return ReadFailure{ReadFailure::Kind::Short, file, QString::fromStdString(*reason)};
    auto image = std::get<MapImage>(std::move(decoded));
    image.unreadTail = head.fileSize - head.bytes.size();
    return image;
}

} // namespace zeziviv::maptool
