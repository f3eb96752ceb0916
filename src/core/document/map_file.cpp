#include "core/document/map_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zeziviv {

namespace {

constexpr std::size_t kCellBlockBytes = kCellCount * 2;

void putWord(std::vector<std::uint8_t>& out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

std::int16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const auto bits = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return static_cast<std::int16_t>(bits);
}

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

std::string withThousands(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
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

// The whole content of a file, read straight into one buffer that is sized from
// the file and not cleared first: no staging copy on the way to the decoder.
class FileBytes {
public:
    std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }

    // Reads `fd` to its end, with room for `expected` bytes and one more at first
    // (so that a file that grew meanwhile is still read whole); returns an errno
    // value on failure. `expected` comes from a regular file's size or is 0; a
    // regular file that gives fewer bytes than asked for has been read to its end.
    int read(int fd, std::size_t expected) {
        std::size_t capacity = std::max<std::size_t>(expected, 4096) + 1;
        data_ = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        size_ = 0;
        for (;;) {
            if (size_ == capacity) {
                capacity *= 2;
                auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
                std::memcpy(larger.get(), data_.get(), size_);
                data_ = std::move(larger);
            }
            const ssize_t n = ::read(fd, data_.get() + size_, capacity - size_);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                return 0;
            const bool shortRead = static_cast<std::size_t>(n) < capacity - size_;
            size_ += static_cast<std::size_t>(n);
            if (shortRead && expected > 0)
                return 0;
        }
    }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
};

// The size a regular file reports, as a first guess of how much there is to read.
std::size_t sizeHint(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

int writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

MapFileError readError(const std::string& fileName, std::string reason) {
    return {MapFileError::Operation::Read, fileName, std::move(reason)};
}

MapFileError writeError(const std::string& fileName, std::string reason) {
    return {MapFileError::Operation::Write, fileName, std::move(reason)};
}

} // namespace

std::string MapFileError::message() const {
    const char* verb =
        operation == Operation::Read ? "Cannot open the map file" : "Cannot save the map file";
    return std::string(verb) + " \"" + fileName + "\": " + reason + ".";
}

std::vector<std::uint8_t> encodeMap(const MapDocument& document) {
    std::vector<std::uint8_t> out;
    out.reserve(kVersion2FileSize);
    putWord(out, kMapFileVersion);
    putWord(out, document.campaign);
    putWord(out, document.mission);
    putWord(out, document.bounds.minX);
    putWord(out, document.bounds.maxX);
    putWord(out, document.bounds.minY);
    putWord(out, document.bounds.maxY);
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        putWord(out, document.cells[i]);
    return out;
}

std::size_t requiredMapFileSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2)
        return bytes.empty() ? 0 : kVersion1FileSize;
    return wordAt(bytes, 0) > 1 ? kVersion2FileSize : kVersion1FileSize;
}

std::optional<std::string> decodeMap(std::span<const std::uint8_t> bytes, MapDocument& document) {
    if (bytes.empty())
        return "the file is empty";
    const std::size_t required = requiredMapFileSize(bytes);
    if (bytes.size() < required) {
        const int version = bytes.size() < 2 ? 1 : (wordAt(bytes, 0) > 1 ? 2 : 1);
        return "the file is " + withThousands(bytes.size()) + " bytes long, but a version-" +
               std::to_string(version) + " map file holds " + withThousands(required) + " bytes";
    }

    std::size_t offset = 0;
    auto next = [&] {
        const std::int16_t value = wordAt(bytes, offset);
        offset += 2;
        return value;
    };
    const std::int16_t version = next();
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
    return std::nullopt;
}

std::optional<MapFileError> readMapFile(const std::string& fileName, MapDocument& document) {
    Fd fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return readError(fileName, systemReason(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        info = {};
    if (S_ISDIR(info.st_mode))
        return readError(fileName, "it is a folder, not a file");

    FileBytes file;
    if (const int error = file.read(fd.get(), sizeHint(info)))
        return readError(fileName, systemReason(error));

    if (auto reason = decodeMap(file.bytes(), document))
        return readError(fileName, std::move(*reason));
    document.changed = false;
    return std::nullopt;
}

std::optional<MapFileError> writeMapFile(const std::string& fileName, const MapDocument& document) {
    namespace fs = std::filesystem;
    if (fileName.empty())
        return writeError(fileName, "no file name was given");

    // Write through a symbolic link to the file it names, so the link survives.
    std::error_code ec;
    fs::path target = fileName;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status))
        return writeError(fileName, "it is a folder, not a file");

    std::vector<std::uint8_t> image = encodeMap(document);

    // A new file gets the permissions the user's file creation mask allows; an
    // existing one keeps its own.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    // An existing, longer file keeps the bytes past the new image: only those are
    // read. Opening it also tells early when it cannot be read for that.
    if (fs::exists(status)) {
        Fd old(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
        if (!old.valid())
            return writeError(fileName, systemReason(errno));
        struct stat info {};
        if (::fstat(old.get(), &info) != 0)
            return writeError(fileName, systemReason(errno));
        mode = info.st_mode & 07777;
        const auto imageSize = static_cast<off_t>(image.size());
        if (info.st_size > imageSize) {
            if (::lseek(old.get(), imageSize, SEEK_SET) < 0)
                return writeError(fileName, systemReason(errno));
            FileBytes tail;
            if (const int error =
                    tail.read(old.get(), static_cast<std::size_t>(info.st_size - imageSize)))
                return writeError(fileName, systemReason(error));
            image.insert(image.end(), tail.bytes().begin(), tail.bytes().end());
        }
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tempLeaf = ".";
    tempLeaf += target.filename().string();
    tempLeaf += ".XXXXXX";
    std::string tempName = (folder / tempLeaf).string();
    Fd temp(::mkstemp(tempName.data()));
    if (!temp.valid())
        return writeError(fileName, systemReason(errno));

    auto fail = [&](int error) {
        if (temp.valid())
            temp.close();
        ::unlink(tempName.c_str());
        return writeError(fileName, systemReason(error));
    };
    if (::fchmod(temp.get(), mode) != 0)
        return fail(errno);
    if (const int error = writeAll(temp.get(), image.data(), image.size()))
        return fail(error);
    if (::fsync(temp.get()) != 0)
        return fail(errno);
    if (temp.close() != 0)
        return fail(errno);
    if (::rename(tempName.c_str(), target.c_str()) != 0)
        return fail(errno);

    // Make the rename itself durable; a failure here no longer risks the data.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
    return std::nullopt;
}

std::optional<MapFileError> WriteMap(MapDocument& document, const MapIdQuestion& askMapId) {
    if (document.fileName.empty())
        return std::nullopt;
    if ((document.campaign == 0 || document.mission == 0) && askMapId)
        askMapId(document);
    if (auto error = writeMapFile(document.fileName, document))
        return error;
    document.changed = false;
    return std::nullopt;
}

std::optional<MapFileError> ReadMap(MapDocument& document) {
    if (document.fileName.empty())
        return std::nullopt;
    return readMapFile(document.fileName, document);
}

} // namespace zeziviv
