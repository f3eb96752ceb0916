#include "map/map_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace zeziviv::maptool {

namespace {

constexpr char16_t kEscapedByte = 0xDC80; // + byte: a byte that is not UTF-8

QString systemReason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

// The length of the valid UTF-8 sequence at `text`, or 0.
std::size_t utf8Length(const unsigned char* text, std::size_t left) {
    const unsigned char lead = text[0];
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (length > left)
        return 0;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (text[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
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

} // namespace

QString argumentText(const char* argument) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(argument);
    const std::size_t size = std::char_traits<char>::length(argument);
    QString text;
    for (std::size_t i = 0; i < size;) {
        const std::size_t length = utf8Length(bytes + i, size - i);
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

std::variant<FileHead, QString> readInput(const QString& name, std::size_t maxBytes) {
    if (!isStandardStream(name)) {
        auto head = readFileHead(fileNameBytes(name), maxBytes);
        if (auto* reason = std::get_if<std::string>(&head))
            return QString::fromStdString(*reason);
        return std::get<FileHead>(std::move(head));
    }
    // The standard input: the bytes wanted are kept, the rest only counted.
    FileHead head;
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemReason(errno);
        }
        if (n == 0)
            break;
        const auto got = static_cast<std::size_t>(n);
        const std::size_t keep = std::min(got, maxBytes - std::min(maxBytes, head.bytes.size()));
        head.bytes.insert(head.bytes.end(), buffer.begin(),
                          buffer.begin() + static_cast<std::ptrdiff_t>(keep));
        head.fileSize += got;
    }
    return head;
}

std::variant<bool, QString> sameRest(const QString& a, std::uint64_t fromA, const QString& b,
                                     std::uint64_t fromB) {
    constexpr std::size_t kChunk = 1 << 20;
    std::vector<std::uint8_t> chunkA(kChunk);
    std::vector<std::uint8_t> chunkB(kChunk);
    int fds[2] = {-1, -1};
    const QString names[2] = {a, b};
    std::optional<QString> failure;
    for (int i = 0; i < 2 && !failure; ++i) {
        fds[i] = ::open(fileNameBytes(names[i]).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fds[i] < 0)
            failure = names[i] + QStringLiteral(": ") + systemReason(errno);
    }
    // Reads up to a chunk, retrying short reads; -1 on failure.
    const auto readChunk = [&](int i, std::vector<std::uint8_t>& chunk, std::uint64_t offset) {
        std::size_t done = 0;
        while (done < chunk.size()) {
            const ssize_t n = ::pread(fds[i], chunk.data() + done, chunk.size() - done,
                                      static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failure = names[i] + QStringLiteral(": ") + systemReason(errno);
                return std::size_t{0};
            }
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    };
    bool same = true;
    while (!failure && same) {
        const std::size_t gotA = readChunk(0, chunkA, fromA);
        const std::size_t gotB = failure ? 0 : readChunk(1, chunkB, fromB);
        if (failure)
            break;
        same = gotA == gotB &&
               std::equal(chunkA.begin(), chunkA.begin() + static_cast<std::ptrdiff_t>(gotA),
                          chunkB.begin());
        if (gotA == 0)
            break;
        fromA += gotA;
        fromB += gotB;
    }
    for (const int fd : fds)
        if (fd >= 0)
            ::close(fd);
    if (failure)
        return *failure;
    return same;
}

std::optional<QString> writeOutput(const QString& name, std::span<const std::uint8_t> bytes) {
    const auto failed = [&](const QString& reason) {
        return (isStandardStream(name) ? QStringLiteral("standard output") : name) +
               QStringLiteral(": ") + reason;
    };
    if (isStandardStream(name)) {
        if (std::fflush(stdout) != 0)
            return failed(systemReason(errno));
        if (const int error = writeAll(STDOUT_FILENO, bytes.data(), bytes.size()))
            return failed(systemReason(error));
        return std::nullopt;
    }
    const std::string fileName = fileNameBytes(name);
    struct stat info {};
    if (::stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        // A device or a FIFO cannot be replaced: it is written to as it is.
        const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return failed(systemReason(errno));
        int error = writeAll(fd, bytes.data(), bytes.size());
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error != 0)
            return failed(systemReason(error));
        return std::nullopt;
    }
    if (auto failure = writeFileKeepingIt(fileName, bytes, OldTail::Drop)) {
        if (failure->readOnly)
            return name + QStringLiteral(" is read-only");
        return failed(QString::fromStdString(failure->reason));
    }
    return std::nullopt;
}

} // namespace zeziviv::maptool
