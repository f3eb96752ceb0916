/*
 * Convenience calls every FileSystem gets, each built on one virtual operation: a stamp from a
 * lookup, a fresh head from the buffer-reusing read, and a one-piece write from the piece-by-piece
 * write.
 */
#include "core/document/file_system.h"

namespace zeziviv {

std::optional<FileStamp> FileSystem::fileStamp(const std::string& fileName) const {
    // An empty name gets no stamp without asking the file system.
    if (fileName.empty())
        return std::nullopt;
    auto found = lookUpFile(fileName);
    if (const auto* lookup = std::get_if<FileLookup>(&found))
        return lookup->stamp;
    // Any reason the lookup gives, such as no such file, also yields nothing.
    return std::nullopt;
}

std::variant<FileHead, std::string> FileSystem::readFileHead(const std::string& fileName,
                                                             std::size_t maxBytes) const {
    FileHead head;
    if (auto reason = readFileHead(fileName, maxBytes, head))
        return std::move(*reason);
    return head;
}

std::optional<FileWriteFailure>
FileSystem::writeFileKeepingIt(const std::string& fileName, std::span<const std::uint8_t> content,
                               OldTail tail, const WriteOptions& options) const {
    // The whole span goes to `put` as a single piece, and its size is passed as known beforehand.
    return writeFileKeepingIt(
        fileName,
        [content](const PutBytes& put) -> std::optional<std::string> {
            put(content);
            return std::nullopt;
        },
        tail, content.size(), options);
}

} // namespace zeziviv
