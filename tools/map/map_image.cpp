/*
 * Takes in a map file in two steps: openImage reads and decodes at most the largest layout's worth
 * of bytes and keeps the Input open just past them, and readImage then only counts what remains,
 * from a regular file's known size or by reading a stream to its end.
 */
#include "map/map_image.h"

#include <vector>

namespace zeziviv::maptool {

std::variant<OpenMap, ReadFailure> openImage(const QString& file, Devices devices) {
    const auto unreadable = [&](const QString& reason) {
        return ReadFailure{ReadFailure::Kind::Unreadable, file, reason};
    };
    auto opened = Input::open(file, devices);
    if (auto* reason = std::get_if<QString>(&opened))
        return unreadable(*reason);
    Input& input = std::get<Input>(opened);
    // The read returns fewer bytes only at the end of the input, so a shortened head is left for
    // decodeMapImage to refuse as Short.
    std::vector<std::uint8_t> head(kVersion2FileSize);
    auto got = input.read(head.data(), head.size());
    if (auto* reason = std::get_if<QString>(&got))
        return unreadable(*reason);
    head.resize(std::get<std::size_t>(got));
    auto decoded = decodeMapImage(head);
    if (auto* reason = std::get_if<std::string>(&decoded))
        return ReadFailure{ReadFailure::Kind::Short, file, QString::fromStdString(*reason)};
    return OpenMap{std::get<MapImage>(std::move(decoded)), std::move(input)};
}

std::variant<MapImage, ReadFailure> readImage(const QString& file) {
    auto opened = openImage(file);
    if (auto* failure = std::get_if<ReadFailure>(&opened))
        return *failure;
    OpenMap& map = std::get<OpenMap>(opened);
    // A regular file's remaining size is known, so nothing more is read from it.
    if (const auto left = map.input.left()) {
        map.image.unreadTail = *left;
        return std::move(map.image);
    }
    // A stream: counted to its end.
    std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
    for (;;) {
        auto got = map.input.read(chunk.data(), chunk.size());
        if (auto* reason = std::get_if<QString>(&got))
            return ReadFailure{ReadFailure::Kind::Unreadable, file, *reason};
        if (std::get<std::size_t>(got) == 0)
            break;
        map.image.unreadTail += std::get<std::size_t>(got);
    }
    return std::move(map.image);
}

} // namespace zeziviv::maptool
