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

// The first `maxBytes` bytes of the regular file `name` (or of the standard
// input), with the whole size. The reason on failure.
std::variant<FileHead, QString> readInput(const QString& name, std::size_t maxBytes);

// Whether the regular files `a` from byte `fromA` and `b` from byte `fromB` hold
// the same bytes to their ends, compared a piece at a time; the reason (with the
// file's name) on failure.
std::variant<bool, QString> sameRest(const QString& a, std::uint64_t fromA, const QString& b,
                                     std::uint64_t fromB);

// Writes `bytes` to `name`: the standard output for "-"; a device or FIFO
// directly; otherwise a regular file that keeps its links, mode, owner and group
// and is replaced only once the new content is complete (file_io.h). Every
// write is checked. On failure, the message: "NAME: reason" with the system's
// reason ("standard output: reason" for "-"), or "NAME is read-only".
std::optional<QString> writeOutput(const QString& name, std::span<const std::uint8_t> bytes);

} // namespace zeziviv::maptool
