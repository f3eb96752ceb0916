#pragma once

// Reading and writing whole files the way a careful user expects (POSIX calls;
// the core stays free of Qt).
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

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zeziviv {

// What tells whether a file changed: its identity, size and modification time.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
    // The same file, whatever its names: the same device and inode.
    bool sameFile(const FileStamp& other) const {
        return device == other.device && inode == other.inode;
    }
};

// The stamp of the file `fileName` names (through links); nothing when there is
// no such file.
std::optional<FileStamp> fileStamp(const std::string& fileName);

// Whether `file` is one of the files in `folder` or in the folders in it.
bool folderHolds(const std::string& folder, const FileStamp& file);

// What a name stands for, looked up through links without opening it (a FIFO is
// never waited on): its kind and its stamp.
struct FileLookup {
    enum class Type { Regular, Folder, Other }; // Other: a FIFO, a device, a socket
    Type type = Type::Regular;
    FileStamp stamp;
    bool operator==(const FileLookup&) const = default;
};
// The reason when it cannot be looked up (the system's: no such file, a loop of
// links, no permission to search a folder on the way).
std::variant<FileLookup, std::string> lookUpFile(const std::string& fileName);

// The first bytes of a regular file and its whole size.
struct FileHead {
    std::vector<std::uint8_t> bytes; // at most the number asked for
    std::uint64_t fileSize = 0;
};

// Reads at most `maxBytes` from the start of the regular file `fileName`. On
// failure, the reason ("it is not a regular file", the system's reason, ...).
std::variant<FileHead, std::string> readFileHead(const std::string& fileName, std::size_t maxBytes);
// The same into `head`, whose buffer is kept from one file to the next (a reader
// of many files takes its memory once); the reason on failure.
std::optional<std::string> readFileHead(const std::string& fileName, std::size_t maxBytes,
                                        FileHead& head);

// Why a write failed. `readOnly`: the file may not be written, nothing was tried.
// `noSpace`: the disk (or the user's share of it) had no room.
struct FileWriteFailure {
    std::string reason;
    bool readOnly = false;
    bool noSpace = false;
    bool operator==(const FileWriteFailure&) const = default;
};

enum class OldTail {
    Keep, // bytes of an existing, longer file past the new content stay
    Drop, // the file holds exactly the new content
};

// Who a file made new is for. An existing file keeps its own mode.
enum class NewFile {
    Shared,  // as the creation mask allows (a map, a picture)
    Private, // the user alone, 0600 (the editor's backups and recovery files)
};

// Told the bytes of an old file's tail copied so far and their whole number,
// between pieces of a long copy; false stops the write, which leaves the file as
// it was.
using WriteProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

struct WriteOptions {
    NewFile newFile = NewFile::Shared;
    WriteProgress progress;

    // The options of a file for the user alone (the editor's own files).
    static WriteOptions privateFile() {
        WriteOptions options;
        options.newFile = NewFile::Private;
        return options;
    }
};

// Writes `content` to `fileName` as described above. Nothing on success.
std::optional<FileWriteFailure> writeFileKeepingIt(const std::string& fileName,
                                                   std::span<const std::uint8_t> content,
                                                   OldTail tail, const WriteOptions& options = {});

// Takes one piece of content; false once writing has failed.
using PutBytes = std::function<bool(std::span<const std::uint8_t>)>;
// Makes the content, handing it to `put` a piece at a time; the reason when it
// cannot be made, which abandons the write.
using ContentPieces = std::function<std::optional<std::string>(const PutBytes& put)>;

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

// A file name as a message shows it: whole up to 160 bytes, else its first 60
// and last 90 bytes (cut between characters) around an ellipsis, so that a name
// near the system's limit (4,095 bytes) does not fill the screen.
std::string elidedFileName(const std::string& fileName);

// "1 byte", "57,236 bytes": a count with thousands separators and its noun.
std::string countText(std::uint64_t count, const char* singular, const char* plural);

} // namespace zeziviv
