#pragma once

// How zeziviv-map meets the file system: names taken as the bytes given on the
// command line, inputs that must be regular files (or "-", the standard input),
// and outputs that are written whole or not at all (or "-", the standard output).

#include "platform/file_io.h"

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

// The most bytes of an argument echoed in a message (an unknown command or
// option, a value that is not taken); the rest is left out.
inline constexpr std::size_t kLongestEchoedArgument = 200;

// A file name as text output prints it: control characters, bytes that are not
// UTF-8 and the backslash escaped ("\n", "\x1b", "\xff", "\\"), so that a name
// can neither start a line of its own nor reach the terminal as a command. A
// name longer than any the system opens (PATH_MAX) is cut, as arguments are.
QString shownName(const QString& name);
// An input as messages name it: "standard input" for "-", else shownName.
QString shownInput(const QString& name);
// Another argument echoed in a message: escaped the same way, and cut to
// kLongestEchoedArgument bytes ("...", then its whole length).
QString shownArgument(const QString& argument);

// The most bytes taken from a stream (a pipe, a device) on the standard input:
// a map file of up to 4 GiB comes through one. A stream found longer once this
// many bytes and one more have come is refused, so that an endless one ends.
inline constexpr std::uint64_t kLargestStream = std::uint64_t{4} << 30;
// kLargestStream, or the smaller number of bytes ZEZIVIV_MAP_STREAM_LIMIT gives
// (the tests' way to try the rule without 4 GiB).
std::uint64_t streamLimit();
// Why a stream was refused: "more than N bytes came through it, ...".
QString streamTooLong(std::uint64_t limit);

// What the standard input may be besides a regular file and a pipe.
enum class Devices {
    Read,   // a device too, read as far as streamLimit()
    Refused // a device is refused at once (/dev/zero, /dev/urandom, a terminal)
};

// An input read from its start to its end, a piece at a time: a regular file, or
// the standard input for "-". Memory stays bounded whatever its size, and a
// stream is read no further than streamLimit() and one byte more.
class Input {
public:
    // Opens `name`; only a regular file is taken (or "-"). The reason on failure.
    static std::variant<Input, QString> open(const QString& name, Devices devices = Devices::Read);
    Input(Input&& other) noexcept;
    Input& operator=(Input&&) = delete;
    ~Input();

    // Reads up to `size` bytes, fewer only at the end; the count, or the reason
    // (streamTooLong for a stream past streamLimit()).
    std::variant<std::size_t, QString> read(std::uint8_t* data, std::size_t size);
    // The bytes not read yet, when known (a regular file); see spool().
    std::optional<std::uint64_t> left() const;
    // Moves the rest of a stream into an unnamed temporary file, so that its size
    // is known before it is read. The reason on failure (a stream past
    // streamLimit() among them: the temporary file stops growing there).
    std::optional<QString> spool();
    int fd() const { return fd_; }

private:
    Input(int fd, bool owned, std::optional<std::uint64_t> size);
    int fd_;
    bool owned_;
    std::optional<std::uint64_t> size_; // of a regular file
    std::uint64_t done_ = 0;
    std::uint64_t limit_ = streamLimit(); // of a stream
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
