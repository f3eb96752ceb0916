#pragma once

// Reading and writing whole files the way a careful user expects, with POSIX
// calls: the program's FileSystem (core/document/file_system.h), and the same
// functions for the programs and tests that call them directly. Standard C++ and
// POSIX only (the library zeziviv_files), so that programs without Qt use it too.
//
// Reading takes regular files only: a FIFO, a device or a socket is refused at
// once (it is opened without blocking), and only as many bytes as the caller
// asks for are read, so memory stays bounded whatever the size of the file. A
// short read is retried until the end of the file.
//
// Writing keeps the file the user has: a symbolic link is written through to the
// file it names (a dangling link creates that file), and the file keeps its mode,
// owner, group, extended attributes (POSIX ACLs among them) and hard links. A file the process may
// not write is refused and left alone. The new content normally goes to a temporary file beside the
// target that then replaces it, so a failed write leaves the old file as it was.
// Where replacing cannot keep the file (more than one hard link, an owner or
// group the process cannot give a new file, attributes it cannot copy, a folder
// it may not create files in), the content is written into the existing file, with the bytes it
// overwrites kept in memory and written back if the write fails.

#include "core/document/file_system.h"
#include "core/document/map_file.h"
#include "core/document/map_text.h"
#include "core/document/message_text.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zeziviv {

// The stamp of the file `fileName` names (through links); nothing when there is
// no such file.
std::optional<FileStamp> fileStamp(const std::string& fileName);

// Whether `file` is one of the files in `folder` or in the folders in it.
bool folderHolds(const std::string& folder, const FileStamp& file);

// The reason when it cannot be looked up (the system's: no such file, a loop of
// links, no permission to search a folder on the way).
std::variant<FileLookup, std::string> lookUpFile(const std::string& fileName);

// Reads at most `maxBytes` from the start of the regular file `fileName`. On
// failure, the reason ("it is not a regular file", the system's reason, ...).
std::variant<FileHead, std::string> readFileHead(const std::string& fileName, std::size_t maxBytes);
// The same into `head`, whose buffer is kept from one file to the next (a reader
// of many files takes its memory once); the reason on failure.
std::optional<std::string> readFileHead(const std::string& fileName, std::size_t maxBytes,
                                        FileHead& head);

// Writes `content` to `fileName` as described above. Nothing on success.
std::optional<FileWriteFailure> writeFileKeepingIt(const std::string& fileName,
                                                   std::span<const std::uint8_t> content,
                                                   OldTail tail, const WriteOptions& options = {});

// The same for content of any size made a piece at a time: memory stays bounded.
// Pieces of zeros leave holes in a new file. When the write fails, or the content
// cannot be made, the file is as it was; the reason says so, or, when putting the
// old content back failed too, that the file on disk is not whole. `size`: the
// content's size when known beforehand.
std::optional<FileWriteFailure> writeFileKeepingIt(const std::string& fileName,
                                                   const ContentPieces& content, OldTail tail,
                                                   std::optional<std::uint64_t> size = {},
                                                   const WriteOptions& options = {});

// Makes `folder` a folder for files the user alone may read (the editor's
// backups and recovery files): a missing one is made 0700 (any missing folders
// above it as usual), and an existing one that the process owns loses every
// access of its group and others. On failure the reason.
std::optional<std::string> makePrivateFolder(const std::string& folder);

// The file system of the functions above.
class PosixFileSystem final : public FileSystem {
public:
    using FileSystem::readFileHead;
    using FileSystem::writeFileKeepingIt;

    std::variant<FileLookup, std::string> lookUpFile(const std::string& fileName) const override;
    bool folderHolds(const std::string& folder, const FileStamp& file) const override;
    std::optional<std::string> readFileHead(const std::string& fileName, std::size_t maxBytes,
                                            FileHead& head) const override;
    std::optional<FileWriteFailure> writeFileKeepingIt(const std::string& fileName,
                                                       const ContentPieces& content, OldTail tail,
                                                       std::optional<std::uint64_t> size,
                                                       const WriteOptions& options) const override;
    std::optional<std::string> makePrivateFolder(const std::string& folder) const override;
};

// The one PosixFileSystem of the program.
FileSystem& systemFiles();

// readMapFile and writeMapFile (core/document/map_file.h) on systemFiles().
std::optional<MapFileError> readMapFile(const std::string& fileName, MapDocument& document);
std::optional<MapFileError> writeMapFile(const std::string& fileName, const MapDocument& document,
                                         const WriteProgress& progress = {});

// The lines of an open file descriptor, read 64 KiB at a time, and no more than
// `most` bytes of it: the lines end there.
class FileLines final : public LineSource {
public:
    explicit FileLines(int fd, std::uint64_t most = std::numeric_limits<std::uint64_t>::max())
        : fd_(fd), most_(most) {}
    std::optional<std::string_view> nextLine(bool& cut) override;
    // The system's error number when a read failed (the lines then ended), else 0.
    int readError() const { return error_; }
    // Whether the lines ended because the descriptor held more than `most` bytes.
    bool tooLong() const { return tooLong_; }

private:
    bool fill();

    int fd_;
    std::uint64_t most_;
    std::uint64_t read_ = 0;
    int error_ = 0;
    bool ended_ = false;
    bool tooLong_ = false;
    std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    std::string line_;
};

} // namespace zeziviv
