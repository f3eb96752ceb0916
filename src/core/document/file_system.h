#pragma once

// What the editor asks of the file system, as an interface: the core reads and
// writes files only through a FileSystem it is given. The program's own is the
// platform's (platform/file_io.h: POSIX calls, files kept as the user has them);
// the core stays standard C++.
//
// Reading takes regular files only and no more bytes than asked for. Writing
// keeps the file the user has (links, mode, owner, group, extended attributes)
// and leaves the old file as it was when it fails.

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

// What a name stands for, looked up through links without opening it (a FIFO is
// never waited on): its kind and its stamp.
struct FileLookup {
    enum class Type { Regular, Folder, Other }; // Other: a FIFO, a device, a socket
    Type type = Type::Regular;
    FileStamp stamp;
    bool operator==(const FileLookup&) const = default;
};

// The first bytes of a regular file and its whole size.
struct FileHead {
    std::vector<std::uint8_t> bytes; // at most the number asked for
    std::uint64_t fileSize = 0;
};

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

// Takes one piece of content; false once writing has failed.
using PutBytes = std::function<bool(std::span<const std::uint8_t>)>;
// Makes the content, handing it to `put` a piece at a time; the reason when it
// cannot be made, which abandons the write.
using ContentPieces = std::function<std::optional<std::string>(const PutBytes& put)>;

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // What `fileName` names, through links; the reason when it cannot be looked
    // up (no such file, a loop of links, no permission to search a folder).
    virtual std::variant<FileLookup, std::string> lookUpFile(const std::string& fileName) const = 0;
    // Whether `file` is one of the files in `folder` or in the folders in it.
    virtual bool folderHolds(const std::string& folder, const FileStamp& file) const = 0;
    // Reads at most `maxBytes` from the start of the regular file `fileName` into
    // `head`, whose buffer is kept from one file to the next; the reason on
    // failure ("it is not a regular file", the system's reason, ...).
    virtual std::optional<std::string> readFileHead(const std::string& fileName,
                                                    std::size_t maxBytes, FileHead& head) const = 0;
    // Writes content made a piece at a time to `fileName`, keeping the file the
    // user has; memory stays bounded. When the write fails, or the content cannot
    // be made, the file is as it was (or the reason says that it is not whole).
    // `size`: the content's size when known beforehand. Nothing on success.
    virtual std::optional<FileWriteFailure>
    writeFileKeepingIt(const std::string& fileName, const ContentPieces& content, OldTail tail,
                       std::optional<std::uint64_t> size, const WriteOptions& options) const = 0;
    // Makes `folder` a folder for files the user alone may read (0700); the
    // reason on failure.
    virtual std::optional<std::string> makePrivateFolder(const std::string& folder) const = 0;

    // The stamp of the file `fileName` names; nothing when there is no such file.
    std::optional<FileStamp> fileStamp(const std::string& fileName) const;
    // The first bytes of a regular file, or the reason.
    std::variant<FileHead, std::string> readFileHead(const std::string& fileName,
                                                     std::size_t maxBytes) const;
    // Writes `content`, whole, to `fileName`.
    std::optional<FileWriteFailure> writeFileKeepingIt(const std::string& fileName,
                                                       std::span<const std::uint8_t> content,
                                                       OldTail tail,
                                                       const WriteOptions& options = {}) const;

protected:
    FileSystem() = default;
    FileSystem(const FileSystem&) = default;
    FileSystem& operator=(const FileSystem&) = default;
};

} // namespace zeziviv
