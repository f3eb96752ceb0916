#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zeziviv {

// Feeds any bytes to the map reader and aborts when it breaks its promises:
// an image shorter than its layout gives an error and leaves the document exactly
// as it was; a long enough one reads every value as written, whatever the version
// word, and ignores what follows the cells.
void checkMapReader(std::span<const std::uint8_t> bytes);

} // namespace zeziviv
