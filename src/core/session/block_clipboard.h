#pragma once

// Copy and Paste of blocks of cells through the system clipboard, where a block
// travels as text (see blockText). The clipboard is another program's to hold
// and may be slow to answer or very large, so it is read by Paste alone: what
// enables Paste is a block copied here or text on offer, learnt once each time
// the clipboard changes, never by reading it.

#include "core/document/map_text.h"

#include <optional>
#include <string>
#include <variant>

namespace zeziviv {

// The system clipboard as far as blocks need it.
class ClipboardText {
public:
    virtual ~ClipboardText() = default;
    // The text on the clipboard now; empty when it holds none.
    virtual std::string text() = 0;
    virtual void setText(const std::string& text) = 0;

protected:
    ClipboardText() = default;
    ClipboardText(const ClipboardText&) = default;
    ClipboardText& operator=(const ClipboardText&) = default;
};

class BlockClipboard {
public:
    explicit BlockClipboard(ClipboardText& clipboard) : clipboard_(clipboard) {}

    // Edit, Copy: the block just copied (the editor state keeps it) goes to the
    // clipboard as text.
    void copy(const CellBlock& block);
    // The clipboard changed (another program's copy, or this one's): whether it
    // offers text, as its formats say.
    void clipboardChanged(bool offersText) { offersText_ = offersText; }
    // Whether Paste has something to try, with `copied` the block last copied.
    bool mayPaste(const std::optional<CellBlock>& copied) const {
        return copied.has_value() || offersText_;
    }

    // Edit, Paste: the clipboard's block when it holds another than `copied`, the
    // block last copied here, else that one; or why there is none to paste.
    // Codes the editor does not know refuse the whole block.
    std::variant<CellBlock, std::string> blockToPaste(const std::optional<CellBlock>& copied);

private:
    ClipboardText& clipboard_;
    std::string copiedText_;
    bool offersText_ = false;
};

} // namespace zeziviv
