#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>

namespace zeziviv {

namespace {

namespace fs = std::filesystem;

// Bytes kept aside at a time when a file is written in place.
constexpr std::size_t kCopyChunk = 1 << 20;
// Bytes copied at a time when a file's tail is carried over: a long tail is
// told a piece at a time (WriteOptions::progress).
constexpr std::size_t kCopyPiece = 8 << 20;
// Links followed before giving up, as the system does.
constexpr int kMaxLinks = 40;

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the result, which a write must check.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Reads up to `size` bytes at `offset`, retrying short reads; the count read
// (less only at the end of the file), or -errno.
ssize_t readAt(int fd, std::uint8_t* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -errno;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Writes all of `data` at `offset`, or at the current position when `offset` is
// negative; 0 or an errno value.
int writeAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset = -1) {
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= static_cast<std::size_t>(n);
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

// Writes pieces of content one after the other at the current position; a piece
// of zeros is skipped over, leaving a hole, so that a sparse content stays sparse.
class PieceWriter {
public:
    // `holes`: a piece of zeros is skipped over (only in a new file).
    PieceWriter(int fd, bool holes) : fd_(fd), holes_(holes) {}
    bool put(std::span<const std::uint8_t> piece) {
        if (error_ != 0)
            return false;
        const bool zeros = holes_ && piece.size() >= 4096 &&
                           std::all_of(piece.begin(), piece.end(), [](auto b) { return b == 0; });
        if (zeros) {
            if (::lseek(fd_, static_cast<off_t>(piece.size()), SEEK_CUR) < 0)
                error_ = errno;
        } else {
            error_ = writeAll(fd_, piece.data(), piece.size());
        }
        written_ += piece.size();
        holeAtEnd_ = zeros;
        return error_ == 0;
    }
    // Gives the file its length when it ends in a hole; 0 or an errno value.
    int finish() {
        if (error_ == 0 && holeAtEnd_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0)
            error_ = errno;
        return error_;
    }
    int error() const { return error_; }
    std::uint64_t written() const { return written_; }

private:
    int fd_;
    bool holes_;
    int error_ = 0;
    std::uint64_t written_ = 0;
    bool holeAtEnd_ = false;
};

// The old bytes that a write in place overwrites: in memory up to 1 MiB, beyond
// that in an unnamed temporary file (with holes for zeros), so that memory stays
// bounded whatever the size of the file.
class Backup {
public:
    ~Backup() {
        if (file_)
            std::fclose(file_);
    }
    // Keeps the first `size` bytes of `fd` (fewer at its end); 0 or an errno value.
    int take(int fd, std::uint64_t size) {
        if (size > kCopyChunk) {
            file_ = std::tmpfile();
            if (!file_)
                return errno;
        }
        std::vector<std::uint8_t> chunk(
            static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyChunk)));
        while (size_ < size) {
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(size - size_, chunk.size()));
            const ssize_t n = readAt(fd, chunk.data(), want, static_cast<off_t>(size_));
            if (n < 0)
                return static_cast<int>(-n);
            if (n == 0)
                break;
            const std::span<const std::uint8_t> got(chunk.data(), static_cast<std::size_t>(n));
            if (!file_)
                memory_.insert(memory_.end(), got.begin(), got.end());
            else if (std::any_of(got.begin(), got.end(), [](auto b) { return b != 0; }))
                if (const int error = writeAll(::fileno(file_), got.data(), got.size(),
                                               static_cast<off_t>(size_)))
                    return error;
            size_ += static_cast<std::uint64_t>(n);
        }
        return 0;
    }
    // Writes the kept bytes back from offset 0; 0 or an errno value, with
    // `restored` the count written back.
    int putBack(int fd, std::uint64_t& restored) {
        restored = 0;
        if (!file_) {
            const int error = writeAll(fd, memory_.data(), memory_.size(), 0);
            restored = error ? 0 : memory_.size();
            return error;
        }
        std::vector<std::uint8_t> chunk(kCopyChunk);
        while (restored < size_) {
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(size_ - restored, kCopyChunk));
            const ssize_t n =
                readAt(::fileno(file_), chunk.data(), want, static_cast<off_t>(restored));
            if (n < 0)
                return static_cast<int>(-n);
            // A hole at the end of the temporary file reads as nothing: zeros.
            std::fill(chunk.begin() + n, chunk.begin() + static_cast<std::ptrdiff_t>(want), 0);
            if (const int error = writeAll(fd, chunk.data(), want, static_cast<off_t>(restored)))
                return error;
            restored += want;
        }
        return 0;
    }
    std::uint64_t size() const { return size_; }

private:
    std::vector<std::uint8_t> memory_;
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
};

std::string notRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? "it is a folder, not a file" : "it is not a regular file";
}

// The file a name finally names, links followed; a dangling link gives the name
// of the file it would create.
std::variant<fs::path, int> resolveLinks(const std::string& fileName) {
    fs::path path = fileName;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            return ec.value();
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return ELOOP;
}

// A file the process must not write: the system says so, or the superuser meets
// a file that nobody may write (its owner made it read-only on purpose).
bool isReadOnly(const fs::path& path, const struct stat& info) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM || errno == EROFS;
    return ::geteuid() == 0 && (info.st_mode & 0222) == 0;
}

std::string folderText(const fs::path& folder) {
    std::string text(1, '"');
    text.append(elidedFileName(folder.string()));
    text.push_back('"');
    return text;
}

// Creates a temporary file beside the target, in the folder `dir` is open on,
// under a name made from the target's own (`leaf`), or a short one when that
// leaves no room for the added characters. The name is relative to the folder,
// so that a whole name near the system's limit (PATH_MAX) works too. The file
// descriptor, or -errno, and the name.
std::pair<int, std::string> createTemporary(int dir, const std::string& leaf) {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string base(1, '.');
    base.append(leaf.size() + 8 <= NAME_MAX ? leaf : std::string("zeziviv"));
    base.push_back('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base;
        for (int i = 0; i < 6; ++i)
            name.push_back(kLetters[random() % (sizeof kLetters - 1)]);
        const int fd =
            ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0)
            return {fd, name};
        if (errno != EEXIST)
            return {-errno, {}};
    }
    return {-EEXIST, {}};
}

// The names of the extended attributes of a file (by path) or of an open file
// (path empty); an empty list where the file system has none.
std::variant<std::vector<std::string>, int> attributeNames(const fs::path& path, int fd) {
    std::vector<char> buffer(1024);
    for (;;) {
        const ssize_t n = path.empty() ? ::flistxattr(fd, buffer.data(), buffer.size())
                                       : ::listxattr(path.c_str(), buffer.data(), buffer.size());
        if (n >= 0) {
            std::vector<std::string> names;
            for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
                names.emplace_back(buffer.data() + at);
                at += names.back().size() + 1;
            }
            return names;
        }
        if (errno == ENOTSUP)
            return std::vector<std::string>{};
        if (errno != ERANGE)
            return errno;
        buffer.resize(buffer.size() * 4);
    }
}

// The value of one extended attribute; nothing when the file has no such one.
std::variant<std::optional<std::vector<char>>, int> attributeValue(const fs::path& path, int fd,
                                                                   const std::string& name) {
    std::vector<char> value(256);
    for (;;) {
        const ssize_t n = path.empty()
                              ? ::fgetxattr(fd, name.c_str(), value.data(), value.size())
                              : ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<std::size_t>(n));
            return std::optional<std::vector<char>>(std::move(value));
        }
        if (errno == ENODATA)
            return std::optional<std::vector<char>>();
        if (errno != ERANGE)
            return errno;
        value.resize(value.size() * 4);
    }
}

// Gives the new file `fd` exactly the extended attributes of `old`, its POSIX
// ACLs (system.posix_acl_access) among them, and drops any it got from its
// folder (a default ACL). False when that cannot be done: the caller then writes
// in place rather than lose them, or let a group reach what it could not.
bool copyAttributes(const fs::path& old, int fd) {
    const auto wanted = attributeNames(old, -1);
    const auto present = attributeNames({}, fd);
    if (!std::holds_alternative<std::vector<std::string>>(wanted) ||
        !std::holds_alternative<std::vector<std::string>>(present))
        return false;
    const auto& wantedNames = std::get<std::vector<std::string>>(wanted);
    for (const std::string& name : std::get<std::vector<std::string>>(present)) {
        if (std::find(wantedNames.begin(), wantedNames.end(), name) == wantedNames.end() &&
            ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            return false;
    }
    for (const std::string& name : wantedNames) {
        const auto value = attributeValue(old, -1, name);
        const auto* oldValue = std::get_if<std::optional<std::vector<char>>>(&value);
        if (!oldValue)
            return false;
        if (!*oldValue)
            continue; // removed meanwhile
        const auto mine = attributeValue({}, fd, name);
        const auto* newValue = std::get_if<std::optional<std::vector<char>>>(&mine);
        if (newValue && *newValue == *oldValue)
            continue; // the same already (a security label given by the system)
        if (::fsetxattr(fd, name.c_str(), (*oldValue)->data(), (*oldValue)->size(), 0) != 0)
            return false;
    }
    return true;
}

enum class Replaced { Done, CannotKeep, Failed };

struct ReplaceResult {
    Replaced outcome = Replaced::Done;
    std::string reason;
    int error = 0; // the system's error behind a failure, when there is one
};

// A disk, or the user's share of it, that has no room.
bool isNoSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

FileWriteFailure failureOf(const ReplaceResult& result) {
    FileWriteFailure failure{result.reason};
    failure.noSpace = isNoSpace(result.error);
    return failure;
}

// Copies the bytes of `in` from `from` to `to` into `out` at the same offsets:
// only its data, so that a hole stays a hole (SEEK_DATA and SEEK_HOLE find
// them), through copy_file_range where the system can (in the kernel, or by
// sharing the blocks), else read and written. `progress` is told after each
// piece and may stop the copy (ECANCELED). 0 or an errno value.
int copyData(int in, int out, off_t from, off_t to, const WriteProgress& progress) {
    std::unique_ptr<std::uint8_t[]> buffer; // only where copy_file_range fails
    const auto total = static_cast<std::uint64_t>(to - from);
    for (off_t at = from; at < to;) {
        off_t data = ::lseek(in, at, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                break; // a hole to the end
            data = at; // no hole finding here: all of it is data
        }
        if (data >= to)
            break;
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0 || hole > to)
            hole = to;
        while (data < hole) {
            const auto want =
                static_cast<std::size_t>(std::min<off_t>(hole - data, off_t{kCopyPiece}));
            ssize_t n = -1;
            if (!buffer) {
                loff_t inAt = data;
                loff_t outAt = data;
                n = ::copy_file_range(in, &inAt, out, &outAt, want, 0);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP &&
                    errno != EINVAL)
                    return errno;
                if (n < 0)
                    buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kCopyPiece);
            }
            if (buffer) {
                n = readAt(in, buffer.get(), want, data);
                if (n < 0)
                    return static_cast<int>(-n);
                if (const int error =
                        writeAll(out, buffer.get(), static_cast<std::size_t>(n), data))
                    return error;
            }
            if (n == 0)
                return 0; // the file ended early (cut meanwhile): the length says the rest
            data += n;
            if (progress && !progress(static_cast<std::uint64_t>(data - from), total))
                return ECANCELED;
        }
        at = hole;
    }
    return 0;
}

// Writes the new file beside the old one and renames it over it. CannotKeep:
// nothing changed, and replacing would lose the file's owner or group, its
// extended attributes or ACLs, or the folder takes no new file: the caller
// writes in place instead.
// `folderShown`: the folder as a message names it ("its folder" when it is the
// folder of the name the user gave).
ReplaceResult replaceFile(const fs::path& target, const struct stat* old,
                          const ContentPieces& content, OldTail tail, const WriteOptions& options,
                          const std::string& folderShown) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string leaf = target.filename().string();
    // The temporary file and the rename go through the folder's descriptor.
    Fd dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const std::pair<int, std::string> created =
        dir.valid() ? createTemporary(dir.get(), leaf) : std::pair<int, std::string>{-errno, {}};
    const int tempFd = created.first;
    const std::string& tempName = created.second;
    Fd temp(tempFd);
    if (!temp.valid()) {
        const int error = -tempFd;
        if (old && (error == EACCES || error == EPERM))
            return {Replaced::CannotKeep, {}};
        return {Replaced::Failed,
                "cannot create a file in " + folderShown + " (" + systemReason(error) + ")", error};
    }
    auto drop = [&](Replaced outcome, int error) {
        if (temp.valid())
            temp.close();
        ::unlinkat(dir.get(), tempName.c_str(), 0);
        return ReplaceResult{outcome, error ? systemReason(error) : std::string(), error};
    };

    if (old) {
        struct stat mine {};
        if (::fstat(temp.get(), &mine) != 0)
            return drop(Replaced::Failed, errno);
        if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
            ::fchown(temp.get(), old->st_uid, old->st_gid) != 0) {
            const int error = errno;
            return drop(error == EPERM ? Replaced::CannotKeep : Replaced::Failed,
                        error == EPERM ? 0 : error);
        }
        // Extended attributes and ACLs before the mode: an ACL sets the group bits
        // of the mode to its mask, which the old mode then holds again.
        if (!copyAttributes(target, temp.get()))
            return drop(Replaced::CannotKeep, 0);
        // After the owner: changing it clears the set-id bits.
        if (::fchmod(temp.get(), old->st_mode & 07777) != 0)
            return drop(Replaced::Failed, errno);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(temp.get(), options.newFile == NewFile::Private ? 0600 : 0666 & ~mask) != 0)
            return drop(Replaced::Failed, errno);
    }

    PieceWriter writer(temp.get(), true);
    const auto made =
        content([&](std::span<const std::uint8_t> piece) { return writer.put(piece); });
    if (const int error = writer.finish())
        return drop(Replaced::Failed, error);
    if (made) {
        ReplaceResult failed = drop(Replaced::Failed, 0);
        failed.reason = *made;
        return failed;
    }
    const std::uint64_t size = writer.written();
    if (old && tail == OldTail::Keep && static_cast<std::uint64_t>(old->st_size) > size) {
        // The tail is copied a piece at a time, whatever its length, its holes
        // left as holes; the file then gets the old length.
        Fd in(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!in.valid())
            return drop(Replaced::Failed, errno);
        if (const int error = copyData(in.get(), temp.get(), static_cast<off_t>(size), old->st_size,
                                       options.progress)) {
            ReplaceResult failed = drop(Replaced::Failed, error);
            if (error == ECANCELED)
                failed.reason = "the save was called off";
            return failed;
        }
        if (::ftruncate(temp.get(), old->st_size) != 0)
            return drop(Replaced::Failed, errno);
    }
    if (::fsync(temp.get()) != 0)
        return drop(Replaced::Failed, errno);
    if (temp.close() != 0)
        return drop(Replaced::Failed, errno);
    if (::renameat(dir.get(), tempName.c_str(), dir.get(), leaf.c_str()) != 0) {
        const int error = errno;
        // A folder that lets the process create files but not replace this one
        // (another user's file in a sticky folder).
        if (old && (error == EPERM || error == EACCES))
            return drop(Replaced::CannotKeep, 0);
        return drop(Replaced::Failed, error);
    }
    // Make the rename itself durable; a failure here no longer risks the data.
    Fd durable(::openat(dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (durable.valid())
        ::fsync(durable.get());
    return {Replaced::Done, {}};
}

// Writes the content into the existing file. The bytes it overwrites (and, when
// the file is cut to the new content, the bytes past it) are kept first and
// written back if the write fails. `size`: the content's size when known.
std::optional<FileWriteFailure> writeInPlace(const fs::path& target, const ContentPieces& content,
                                             std::optional<std::uint64_t> size, OldTail tail) {
    Fd fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        return FileWriteFailure{systemReason(errno)};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return FileWriteFailure{systemReason(errno)};
    if (!S_ISREG(info.st_mode))
        return FileWriteFailure{notRegularReason(info.st_mode)};

    const auto oldSize = static_cast<std::uint64_t>(info.st_size);
    Backup backup;
    if (const int error = backup.take(
            fd.get(), tail == OldTail::Keep && size ? std::min(oldSize, *size) : oldSize))
        return FileWriteFailure{"cannot keep the old content to put back on failure (" +
                                systemReason(error) + ")"};

    PieceWriter writer(fd.get(), false);
    std::optional<std::string> made;
    int error = 0;
    if (::lseek(fd.get(), 0, SEEK_SET) != 0)
        error = errno;
    else
        made = content([&](std::span<const std::uint8_t> piece) { return writer.put(piece); });
    if (!error)
        error = writer.finish();
    const std::uint64_t written = writer.written();
    if (!error && !made && (tail == OldTail::Drop || oldSize < written) &&
        ::ftruncate(fd.get(), static_cast<off_t>(written)) != 0)
        error = errno;
    if (!error && !made && ::fsync(fd.get()) != 0)
        error = errno;
    if (!error && !made)
        return std::nullopt;

    std::string reason = made ? *made : systemReason(error);
    if (written == 0 && !error) {
        // Nothing of the file was touched.
        return FileWriteFailure{reason, false, isNoSpace(error)};
    }
    // How much of the old file is back decides what the message can promise.
    std::uint64_t restored = 0;
    if (const int restoreError = backup.putBack(fd.get(), restored)) {
        reason += "; putting the old content back failed too (" + systemReason(restoreError) +
                  "), so the file on disk is not whole: its first " +
                  countText(restored, "byte is", "bytes are") + " the old content, then " +
                  (written > restored ? "new content" : "what the write left");
    } else if (::ftruncate(fd.get(), static_cast<off_t>(oldSize)) != 0) {
        reason += "; the old content was written back, but the file's old length could not be "
                  "set again (" +
                  systemReason(errno) + "), so the file on disk is not whole";
    } else if (::fsync(fd.get()) != 0) {
        reason += "; the old content was written back whole, but may not have reached the disk (" +
                  systemReason(errno) + ")";
    } else {
        reason += "; the old content was put back whole";
    }
    return FileWriteFailure{reason, false, isNoSpace(error)};
}

} // namespace

std::optional<FileStamp> fileStamp(const std::string& fileName) {
    return systemFiles().fileStamp(fileName);
}

std::variant<FileLookup, std::string> lookUpFile(const std::string& fileName) {
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0)
        return systemReason(errno);
    FileLookup lookup;
    lookup.type = S_ISREG(info.st_mode)   ? FileLookup::Type::Regular
                  : S_ISDIR(info.st_mode) ? FileLookup::Type::Folder
                                          : FileLookup::Type::Other;
    lookup.stamp = FileStamp{
        static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::int64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    return lookup;
}

bool folderHolds(const std::string& folder, const FileStamp& file) {
    struct stat info {};
    // A file on another device is in none of the folder's.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_dev) != file.device)
        return false;
    std::error_code ec;
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::uint64_t>(info.st_dev) == file.device &&
            static_cast<std::uint64_t>(info.st_ino) == file.inode)
            return true;
    }
    return false;
}

std::variant<FileHead, std::string> readFileHead(const std::string& fileName,
                                                 std::size_t maxBytes) {
    return systemFiles().readFileHead(fileName, maxBytes);
}

std::optional<std::string> readFileHead(const std::string& fileName, std::size_t maxBytes,
                                        FileHead& head) {
    head.bytes.clear();
    head.fileSize = 0;
    // Without blocking: opening a FIFO would otherwise wait for a writer.
    Fd fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        const int error = errno;
        struct stat info {};
        if (error == ENXIO && ::stat(fileName.c_str(), &info) == 0)
            return notRegularReason(info.st_mode); // a socket
        return systemReason(error);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return systemReason(errno);
    if (!S_ISREG(info.st_mode))
        return notRegularReason(info.st_mode);

    head.fileSize = static_cast<std::uint64_t>(info.st_size);
    head.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(head.fileSize, maxBytes)));
    const ssize_t got = readAt(fd.get(), head.bytes.data(), head.bytes.size(), 0);
    if (got < 0)
        return systemReason(static_cast<int>(-got));
    head.bytes.resize(static_cast<std::size_t>(got));
    return std::nullopt;
}

std::optional<FileWriteFailure> writeFileKeepingIt(const std::string& fileName,
                                                   std::span<const std::uint8_t> content,
                                                   OldTail tail, const WriteOptions& options) {
    return systemFiles().writeFileKeepingIt(fileName, content, tail, options);
}

std::optional<FileWriteFailure> writeFileKeepingIt(const std::string& fileName,
                                                   const ContentPieces& content, OldTail tail,
                                                   std::optional<std::uint64_t> size,
                                                   const WriteOptions& options) {
    if (fileName.empty())
        return FileWriteFailure{"no file name was given"};
    const auto resolved = resolveLinks(fileName);
    if (const int* error = std::get_if<int>(&resolved))
        return FileWriteFailure{systemReason(*error)};
    const fs::path& target = std::get<fs::path>(resolved);
    // The folder a message names: the one of the name given needs no naming.
    const std::string folderShown = target.parent_path() == fs::path(fileName).parent_path()
                                        ? std::string("its folder")
                                        : "the folder " + folderText(target.parent_path());

    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return FileWriteFailure{systemReason(errno)};
        const ReplaceResult created =
            replaceFile(target, nullptr, content, tail, options, folderShown);
        if (created.outcome == Replaced::Done)
            return std::nullopt;
        return failureOf(created);
    }
    if (!S_ISREG(info.st_mode))
        return FileWriteFailure{notRegularReason(info.st_mode)};
    if (isReadOnly(target, info))
        return FileWriteFailure{fileName + " is read-only", true};

    // Replacing a file with other names would leave those names with the old
    // content: such a file is written in place.
    if (info.st_nlink == 1) {
        const ReplaceResult replaced =
            replaceFile(target, &info, content, tail, options, folderShown);
        if (replaced.outcome == Replaced::Done)
            return std::nullopt;
        if (replaced.outcome == Replaced::Failed)
            return failureOf(replaced);
    }
    return writeInPlace(target, content, size, tail);
}

std::optional<std::string> makePrivateFolder(const std::string& folder) {
    if (folder.empty())
        return "no folder name was given";
    const fs::path path(folder);
    std::error_code ec;
    if (path.has_parent_path() && !path.parent_path().empty()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            return "cannot make the folder " + folderText(path.parent_path()) + " (" +
                   ec.message() + ")";
    }
    if (::mkdir(folder.c_str(), 0700) == 0)
        return std::nullopt;
    const int error = errno;
    struct stat info {};
    if (error != EEXIST || ::stat(folder.c_str(), &info) != 0)
        return "cannot make the folder " + folderText(path) + " (" + systemReason(error) + ")";
    if (!S_ISDIR(info.st_mode))
        return "cannot make the folder " + folderText(path) + " (a file is in its place)";
    // Made open by an earlier version of the editor, or by hand: closed again
    // where the folder is the user's own.
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0 &&
        ::chmod(folder.c_str(), info.st_mode & 07700) != 0)
        return "cannot make the folder " + folderText(path) + " private (" + systemReason(errno) +
               ")";
    return std::nullopt;
}

bool FileLines::fill() {
    if (ended_)
        return false;
    if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    for (;;) {
        // One byte past `most` at most: enough to know that there is more.
        const std::size_t room = buffer_.size() - end_;
        const std::size_t ask =
            most_ - read_ >= room ? room : static_cast<std::size_t>(most_ - read_) + 1;
        const ssize_t n = ::read(fd_, buffer_.data() + end_, ask);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0)
                error_ = errno;
            ended_ = true;
            return false;
        }
        read_ += static_cast<std::size_t>(n);
        if (read_ > most_) {
            tooLong_ = true;
            ended_ = true;
            return false;
        }
        end_ += static_cast<std::size_t>(n);
        return true;
    }
}

std::optional<std::string_view> FileLines::nextLine(bool& cut) {
    cut = false;
    line_.clear();
    for (;;) {
        const char* begin = buffer_.data() + start_;
        const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', end_ - start_));
        const std::size_t available =
            newline ? static_cast<std::size_t>(newline - begin) : end_ - start_;
        if (newline && line_.empty() && available <= kLongestLine) {
            // The whole line is in the buffer: no copy.
            start_ += available + 1;
            return std::string_view(begin, available);
        }
        const std::size_t room = kLongestLine - std::min(kLongestLine, line_.size());
        if (available > room)
            cut = true;
        line_.append(begin, std::min(available, room));
        if (newline) {
            start_ += available + 1;
            return std::string_view(line_);
        }
        start_ = end_;
        const bool hadSomething = !line_.empty() || cut;
        if (!fill())
            return hadSomething ? std::optional<std::string_view>(line_) : std::nullopt;
    }
}

std::variant<FileLookup, std::string>
PosixFileSystem::lookUpFile(const std::string& fileName) const {
    return zeziviv::lookUpFile(fileName);
}

bool PosixFileSystem::folderHolds(const std::string& folder, const FileStamp& file) const {
    return zeziviv::folderHolds(folder, file);
}

std::optional<std::string> PosixFileSystem::readFileHead(const std::string& fileName,
                                                         std::size_t maxBytes,
                                                         FileHead& head) const {
    return zeziviv::readFileHead(fileName, maxBytes, head);
}

std::optional<FileWriteFailure>
PosixFileSystem::writeFileKeepingIt(const std::string& fileName, const ContentPieces& content,
                                    OldTail tail, std::optional<std::uint64_t> size,
                                    const WriteOptions& options) const {
    return zeziviv::writeFileKeepingIt(fileName, content, tail, size, options);
}

std::optional<std::string> PosixFileSystem::makePrivateFolder(const std::string& folder) const {
    return zeziviv::makePrivateFolder(folder);
}

FileSystem& systemFiles() {
    static PosixFileSystem files;
    return files;
}

std::optional<MapFileError> readMapFile(const std::string& fileName, MapDocument& document) {
    return readMapFile(systemFiles(), fileName, document);
}

std::optional<MapFileError> writeMapFile(const std::string& fileName, const MapDocument& document,
                                         const WriteProgress& progress) {
    return writeMapFile(systemFiles(), fileName, document, progress);
}

} // namespace zeziviv
