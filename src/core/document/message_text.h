#pragma once

// Pieces of the messages that name files and count things.

#include <cstdint>
#include <string>

namespace zeziviv {

// A file name as a message shows it: whole up to 160 bytes, else its first 60
// and last 90 bytes (cut between characters) around an ellipsis, so that a name
// near the system's limit (4,095 bytes) does not fill the screen.
std::string elidedFileName(const std::string& fileName);

// "1 byte", "57,236 bytes": a count with thousands separators and its noun.
std::string countText(std::uint64_t count, const char* singular, const char* plural);

} // namespace zeziviv
