#pragma once

// How zeziviv-map meets the file system: names taken as the bytes given on the
// command line, inputs that must be regular files (or "-", the standard input),
// and outputs that are written whole or not at all (or "-", the standard output).

#include "core/document/file_io.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace zeziviv::maptool {

// A command-line argument as text. Bytes that are not UTF-8 are kept, each as a
// character of its own (U+DC80 to U+DCFF), so that fileNameBytes() gives back
// exactly the bytes given.
QString argumentText(const char* argument);
std::string fileNameBytes(const QString& text);

// "-": the standard input for a file read, the standard output for a file written.
bool isStandardStream(const QString& name);

// An input read from its start to its end, a piece at a time: a regular file, or
// the standard input for "-". Memory stays bounded whatever its size.
class Input {
public:
    // Opens `name`; only a regular file is taken (or "-"). The reason on failure.
    static std::variant<Input, QString> open(const QString& name);
    Input(Input&& other) noexcept;
    Input& operator=(Input&&) = delete;
    ~Input();

    // Reads up to `size` bytes, fewer only at the end; the count, or the reason.
    std::variant<std::size_t, QString> read(std::uint8_t* data, std::size_t size);
    // The bytes not read yet, when known (a regular file); see spool().
    std::optional<std::uint64_t> left() const;
    // Moves the rest of a stream into an unnamed temporary file, so that its size
    // is known before it is read. The reason on failure.
    std::optional<QString> spool();
    int fd() const { return fd_; }

private:
    Input(int fd, bool owned, std::optional<std::uint64_t> size);
    int fd_;
    bool owned_;
    std::optional<std::uint64_t> size_; // of a regular file
    std::uint64_t done_ = 0;
};

// Whether the input `output` names (the standard output for "-") is, through any
// name, the same file as the input `input` (the standard input for "-").
bool sameFile(const QString& input, const QString& output);

// Writes `bytes` to `name`: the standard output for "-"; a device or FIFO
// directly; otherwise a regular file that keeps its links, mode, owner and group
// and is replaced only once the new content is complete (file_io.h). Every
// write is checked. On failure, the message: "NAME: reason" with the system's
// reason ("standard output: reason" for "-"), or "NAME is read-only".
std::optional<QString> writeOutput(const QString& name, std::span<const std::uint8_t> bytes);
// The same for content made a piece at a time (file_io.h); a reason from the
// content abandons the write and is returned as it is.
std::optional<QString> writeOutput(const QString& name, const ContentPieces& content);

} // namespace zeziviv::maptool
