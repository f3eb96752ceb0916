#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zeziviv {

// Feeds any bytes, as text, to the reader of zeziviv-map's text form and aborts
// when it breaks its promises: it never crashes or asks for memory the text does
// not justify, a rejected text names a line (or the end) and a reason, and an
// accepted text gives a map whose own text reads back to the same map and the
// same file bytes. The same bytes go to the reader of the clipboard's block,
// which must give a reason or a block whose own text reads back to it.
void checkMapText(std::span<const std::uint8_t> bytes);

} // namespace zeziviv
