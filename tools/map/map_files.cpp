/*
 * Converts command-line file names between QString and raw bytes, shows names in messages, writes
 * output and reads input for the map tool. Bytes that are not UTF-8 are kept in a QString by
 * mapping each one to a reserved code unit in argumentText and mapping it back in fileNameBytes,
 * so every system call receives the exact name. writeOutput streams content pieces to standard
 * output or a device, and otherwise replaces a file through writeFileKeepingIt. Input wraps a
 * descriptor whose size is known for a file; a stream is instead read under a limit, or spooled
 * into a temporary file so that it gains a size.
 */
#include "map/map_files.h"

#include "core/document/map_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace zeziviv::maptool {

namespace {

// Byte 0xFF becomes U+DD7F, and byte 0x80 becomes U+DD00. Decoding valid UTF-8 never yields a lone
// surrogate, so this range cannot clash with a real character.
constexpr char16_t kEscapedByte = 0xDC80; // + byte: a byte that is not UTF-8

QString systemReason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

// Repeats after short writes and after EINTR. Returns 0 once every byte is written, or else the
// errno of the failing write.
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

} // namespace

// utf8Length gives the length of the leading character, or 0 when it is not valid UTF-8. For
// example, "a\xFFb" becomes 'a', then U+DD7F for the FF byte, then 'b'.
QString argumentText(const char* argument) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(argument);
    const std::size_t size = std::char_traits<char>::length(argument);
    QString text;
    for (std::size_t i = 0; i < size;) {
        const std::size_t length = utf8Length(std::string_view(argument + i, size - i));
        if (length == 0) {
            text += QChar(static_cast<char16_t>(kEscapedByte + bytes[i]));
            ++i;
            continue;
        }
        text += QString::fromUtf8(argument + i, static_cast<qsizetype>(length));
        i += length;
    }
    return text;
}

// Runs of ordinary characters are flushed as UTF-8, and each escaped unit becomes its single byte,
// so this undoes argumentText: "a" U+DD7F "b" gives back the bytes 61 FF 62.
std::string fileNameBytes(const QString& text) {
    std::string bytes;
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) { bytes += text.mid(start, end - start).toStdString(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= kEscapedByte && unit <= kEscapedByte + 0xFF) {
            flush(i);
            bytes += static_cast<char>(unit - kEscapedByte);
            start = i + 1;
        }
    }
    flush(text.size());
    return bytes;
}

bool isStandardStream(const QString& name) {
    return name == QStringLiteral("-");
}

namespace {

// `text` escaped, and cut after at most `most` bytes, not inside a character.
QString shownText(const QString& text, std::size_t most) {
    const std::string bytes = fileNameBytes(text);
    std::size_t end = 0;
    while (end < bytes.size()) {
        // The max with 1 moves past an invalid byte one at a time instead of stalling at it.
        const std::size_t length =
            std::max<std::size_t>(1, utf8Length(std::string_view(bytes).substr(end)));
        // Stops before any character that would cross `most`, so the cut never splits a multi-byte
        // character.
        if (end + length > most)
            break;
        end += length;
    }
    std::string shown = escapedText(std::string_view(bytes).substr(0, end), std::string::npos);
    // When cut, the suffix gives the full length in bytes of the name.
    if (end < bytes.size())
        shown += "... (" + countText(bytes.size(), "byte", "bytes") + ")";
    return QString::fromStdString(shown);
}

} // namespace

QString shownName(const QString& name) {
    return shownText(name, PATH_MAX);
}

QString shownInput(const QString& name) {
    return isStandardStream(name) ? QStringLiteral("standard input") : shownName(name);
}

QString shownArgument(const QString& argument) {
    return shownText(argument, kLongestEchoedArgument);
}

// Wraps the span as content of one piece that never fails.
std::optional<QString> writeOutput(const QString& name, std::span<const std::uint8_t> bytes) {
    return writeOutput(name, [bytes](const PutBytes& put) -> std::optional<std::string> {
        put(bytes);
        return std::nullopt;
    });
}

// Returns nothing on success. Otherwise it returns a message: either the content's own failure, or
// the name followed by the system reason.
std::optional<QString> writeOutput(const QString& name, const ContentPieces& content) {
    const auto failed = [&](const QString& reason) {
        return (isStandardStream(name) ? QStringLiteral("standard output") : shownName(name)) +
               QStringLiteral(": ") + reason;
    };
    // A stream or a device takes the pieces as they come.
    const auto writeTo = [&](int fd) -> std::optional<QString> {
        int error = 0;
        // After the first failed write, no piece is written, and the callback returns false so the
        // content can stop producing.
        const auto made = content([&](std::span<const std::uint8_t> piece) {
            error = error ? error : writeAll(fd, piece.data(), piece.size());
            return error == 0;
        });
        if (error != 0)
            return failed(systemReason(error));
        // A failure reported by the content itself is returned as it stands, without the name.
        if (made)
            return QString::fromStdString(*made);
        return std::nullopt;
    };
    if (isStandardStream(name)) {
        // Text already buffered in stdio must go out before these raw writes, or it would appear
        // after them.
        if (std::fflush(stdout) != 0)
            return failed(systemReason(errno));
        return writeTo(STDOUT_FILENO);
    }
    const std::string fileName = fileNameBytes(name);
    struct stat info {};
    // A missing name, a regular file or a folder goes to writeFileKeepingIt below, which reports
    // the folder itself.
    if (::stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        // A device or a FIFO cannot be replaced: it is written to as it is.
        const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return failed(systemReason(errno));
        auto result = writeTo(fd);
        // A failure to close is reported only when writing had not already failed.
        if (::close(fd) != 0 && !result)
            result = failed(systemReason(errno));
        return result;
    }
    std::optional<std::string> made;
    const auto failure = writeFileKeepingIt(
        fileName,
        [&](const PutBytes& put) {
            made = content(put);
            return made;
        },
        OldTail::Drop);
    // The content's failure is checked before a write failure, so it takes precedence.
    if (made)
        return QString::fromStdString(*made);
    if (failure) {
        if (failure->readOnly)
            return shownName(name) + QStringLiteral(" is read-only");
        return failed(QString::fromStdString(failure->reason));
    }
    return std::nullopt;
}

// Only a regular input counts, and matching device and inode numbers catch two names for one file.
// Two terminals never match.
bool sameFile(const QString& input, const QString& output) {
    struct stat in {};
    struct stat out {};
    const bool haveIn = isStandardStream(input) ? ::fstat(STDIN_FILENO, &in) == 0
                                                : ::stat(fileNameBytes(input).c_str(), &in) == 0;
    const bool haveOut = isStandardStream(output)
                             ? ::fstat(STDOUT_FILENO, &out) == 0
                             : ::stat(fileNameBytes(output).c_str(), &out) == 0;
    return haveIn && haveOut && S_ISREG(in.st_mode) && in.st_dev == out.st_dev &&
           in.st_ino == out.st_ino;
}

Input::Input(int fd, bool owned, std::optional<std::uint64_t> size)
    : fd_(fd), owned_(owned), size_(size) {}

// The source gives up its descriptor and ownership, so only one Input ever closes it.
Input::Input(Input&& other) noexcept
    : fd_(other.fd_), owned_(other.owned_), size_(other.size_), done_(other.done_),
      limit_(other.limit_) {
    other.fd_ = -1;
    other.owned_ = false;
}

Input::~Input() {
    if (owned_ && fd_ >= 0)
        ::close(fd_);
}

// The environment variable can only lower the limit; a missing or unparsable value gives
// kLargestStream.
std::uint64_t streamLimit() {
    bool ok = false;
    const qulonglong lowered = qEnvironmentVariable("ZEZIVIV_MAP_STREAM_LIMIT").toULongLong(&ok);
    return ok ? std::min<std::uint64_t>(lowered, kLargestStream) : kLargestStream;
}

QString streamTooLong(std::uint64_t limit) {
    return QStringLiteral("more than %1 came through it, the most taken from a pipe; give it "
                          "as a file")
        .arg(QString::fromStdString(countText(limit, "byte", "bytes")));
}

std::variant<Input, QString> Input::open(const QString& name, Devices devices) {
    if (isStandardStream(name)) {
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) != 0)
            return systemReason(errno);
        // A file given with "< FILE" is a file: its size is known, from where
        // the input stands.
        const off_t at = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
        // Measuring from the current offset means a caller that has already read part of the input
        // gets the rest as its size. An offset past the end falls through and is treated as a
        // stream.
        if (S_ISREG(info.st_mode) && at >= 0 && at <= info.st_size)
            return Input(STDIN_FILENO, false, static_cast<std::uint64_t>(info.st_size - at));
        if (devices == Devices::Refused && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)))
            return QStringLiteral("it is a device, not a file or a pipe");
        return Input(STDIN_FILENO, false, std::nullopt);
    }
    const std::string fileName = fileNameBytes(name);
    // Without blocking: opening a FIFO would otherwise wait for a writer.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        // ENXIO on a name that exists means that open cannot take it.
        if (error == ENXIO && ::stat(fileName.c_str(), &info) == 0)
            return QStringLiteral("it is not a regular file"); // a socket
        return systemReason(error);
    }
    Input input(fd, true, std::nullopt);
    struct stat info {};
    // Returning here destroys `input`, which closes fd.
    if (::fstat(fd, &info) != 0)
        return systemReason(errno);
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? QStringLiteral("it is a folder, not a file")
                                     : QStringLiteral("it is not a regular file");
    input.size_ = static_cast<std::uint64_t>(info.st_size);
    return input;
}

// For example, with limit 100 and 90 bytes already read, a request for 4096 is cut to 11, and if
// all 11 arrive, done becomes 101 and the read fails.
std::variant<std::size_t, QString> Input::read(std::uint8_t* data, std::size_t size) {
    // A stream gives at most one byte past the limit: enough to know it is longer.
    if (!size_)
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, limit_ + 1 - done_));
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd_, data + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemReason(errno);
        // End of input: the short count is returned, and 0 tells the caller that nothing is left.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    done_ += got;
    if (!size_ && done_ > limit_)
        return streamTooLong(limit_);
    return got;
}

// A stream has no known remainder. For a file, a read past its stated size gives 0, not a wrapped
// value.
std::optional<std::uint64_t> Input::left() const {
    if (!size_)
        return std::nullopt;
    return *size_ > done_ ? *size_ - done_ : 0;
}

// Does nothing for an input whose size is known. Otherwise it copies the whole stream, under its
// limit, into a temporary file, which then replaces the input.
std::optional<QString> Input::spool() {
    if (size_)
        return std::nullopt;
    std::FILE* file = std::tmpfile();
    if (!file)
        return QStringLiteral("cannot make a temporary file (%1)").arg(systemReason(errno));
    // dup keeps a descriptor open after fclose closes the stdio stream.
    const int spooled = ::dup(::fileno(file));
    std::fclose(file);
    if (spooled < 0)
        return systemReason(errno);
    // 1 MiB chunks. Each chunk is written at its own offset through pwrite, so skipping an
    // all-zero chunk leaves a gap.
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    std::uint64_t total = 0;
    for (;;) {
        auto got = read(chunk.data(), chunk.size());
        if (auto* reason = std::get_if<QString>(&got)) {
            ::close(spooled);
            return *reason;
        }
        const std::size_t n = std::get<std::size_t>(got);
        if (n == 0)
            break;
        // Zeros are left as holes: a long run of them costs no disk.
        if (std::any_of(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n),
                        [](std::uint8_t b) { return b != 0; })) {
            if (::pwrite(spooled, chunk.data(), n, static_cast<off_t>(total)) !=
                static_cast<ssize_t>(n)) {
                const int error = errno;
                ::close(spooled);
                return systemReason(error);
            }
        }
        total += n;
    }
    // ftruncate sets the final length, so trailing zero chunks that were never written still
    // count. lseek rewinds for the reads that follow.
    if (::ftruncate(spooled, static_cast<off_t>(total)) != 0 ||
        ::lseek(spooled, 0, SEEK_SET) != 0) {
        const int error = errno;
        ::close(spooled);
        return systemReason(error);
    }
    // From here on the input is a sized file read from its start, and the limit no longer applies.
    if (owned_)
        ::close(fd_);
    fd_ = spooled;
    owned_ = true;
    size_ = total;
    done_ = 0;
    return std::nullopt;
}

} // namespace zeziviv::maptool
