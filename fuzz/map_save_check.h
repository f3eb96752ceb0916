#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zeziviv {

// Takes any bytes as the content of an existing file, writes a map (made from the
// same bytes) over it, once by replacing the file and once in place (the file has
// a second name), and aborts unless both names then hold exactly the map followed
// by whatever the old file held past it, and reading the file gives the map back.
// Works in `folder`, which must exist.
void checkMapSave(std::span<const std::uint8_t> bytes, const std::string& folder);

} // namespace zeziviv
