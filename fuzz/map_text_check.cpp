/*
 * Passes the same bytes to the clipboard block reader and to the dump reader. Each accepted result
 * must read back equal from its own text, and a dump must also give the same file bytes. A
 * rejected block needs a reason; a rejected dump needs a reason and a non-negative line.
 */
#include "map_text_check.h"

#include "core/document/map_text.h"

#include <cstdio>
#include <cstdlib>

namespace zeziviv {

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "map text check failed: %s\n", what);
    std::abort();
}

} // namespace

void checkMapText(std::span<const std::uint8_t> bytes) {
    // The bytes are viewed without copying and may hold zeros or invalid text.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The clipboard's block, on the same grammar.
    const auto block = parseBlockText(text);
    if (const auto* reason = std::get_if<std::string>(&block)) {
        if (reason->empty())
            fail("a rejected block without a reason");
    } else if (parseBlockText(blockText(std::get<CellBlock>(block))) != block) {
        fail("the text of an accepted block reads back to another block");
    }
    const auto parsed = parseDumpText(text);
    if (const auto* error = std::get_if<TextError>(&parsed)) {
        if (error->reason.empty() || error->line < 0)
            fail("a rejected text without a line or a reason");
        // A rejected dump has nothing to read back, so the check ends here.
        return;
    }
    const MapImage& image = std::get<MapImage>(parsed);
    const auto again = parseDumpText(dumpText(image));
    if (!std::holds_alternative<MapImage>(again))
        fail("the text of an accepted map does not read back");
    if (!(std::get<MapImage>(again) == image))
        fail("the text of an accepted map reads back to another map");
    // Images that compare equal must still encode to the same bytes.
    if (std::get<MapImage>(again).bytes() != image.bytes())
        fail("the text of an accepted map gives other file bytes");
}

} // namespace zeziviv
