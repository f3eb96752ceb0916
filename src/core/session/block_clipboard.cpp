/*
 * Turns a copied block into clipboard text and back. copy remembers the exact text it wrote, so
 * blockToPaste can tell the editor's own copy from another program's: it returns the kept block
 * directly and parses and checks only foreign text.
 */
#include "core/session/block_clipboard.h"

#include "core/checking/block_check.h"

namespace zeziviv {

void BlockClipboard::copy(const CellBlock& block) {
    copiedText_ = blockText(block);
    clipboard_.setText(copiedText_);
}

std::variant<CellBlock, std::string>
BlockClipboard::blockToPaste(const std::optional<CellBlock>& copied) {
    const std::string text = clipboard_.text();
    // Text unchanged since the copy, or no text at all, falls back to the kept block.
    if (copied && (text.empty() || text == copiedText_))
        return *copied;
    if (text.empty())
        return std::string("The clipboard holds no block of map cells; nothing was pasted.");
    auto parsed = parseBlockText(text);
    if (auto* reason = std::get_if<std::string>(&parsed))
        return "The clipboard holds text that is not a block of map cells (" + *reason +
               "); nothing was pasted.";
    if (std::optional<std::string> unknown = unknownCodeInBlock(std::get<CellBlock>(parsed)))
        return "The block on the clipboard was not pasted: its " + *unknown + ".";
    return parsed;
}

} // namespace zeziviv
