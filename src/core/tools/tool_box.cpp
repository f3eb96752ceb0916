/*
 * Routes the tile grid's presses, moves, releases and Escape to the tools, and holds the one
 * gesture in progress, the active tool and any block waiting to be pasted. A running gesture is
 * settled before each press, tool choice, paste start and whole-map command, so no two gestures
 * overlap. It also tracks the pointer's cell in the view, where a new paste block first rests.
 * From these it composes the status text and the marks drawn over the cells.
 */
#include "core/tools/tool_box.h"

namespace zeziviv {

// The whole-map command signal settles any open gesture first. The connection is kept in
// settleFirst_.
ToolBox::ToolBox(EditorState& state)
    : state_(state), settleFirst_(state_.beforeWholeMapCommand.connect([this] { settle(); })) {}

ToolBox::~ToolBox() = default;

const Tool& ToolBox::current() const {
    if (paste_)
        return *paste_;
    return *tools_[static_cast<std::size_t>(active_)];
}

void ToolBox::choose(ToolKind kind) {
    settle();
    paste_.reset();
    pasteRest_.reset();
    // The tool to return to is stored only when leaving a tool that is not one-shot. So Brush,
    // then Pick, then Pick again still returns to Brush.
    if (toolDescription(kind).oneShot && !toolDescription(active_).oneShot)
        beforeOneShot_ = active_;
    active_ = kind;
}

void ToolBox::paletteChosen(const Selection& selection) {
    if (paste_ || selection == Selection::none())
        return;
    if (!activeTool().keepsWorkingWith(selection))
        choose(ToolKind::Brush);
}

void ToolBox::startPasting(CellBlock block) {
    settle();
    paste_ = std::make_unique<PasteTool>(std::move(block));
    pasteRest_ = pointer_;
}

std::optional<CellPos> ToolBox::pasteAt() const {
    if (!paste_)
        return std::nullopt;
    // The block stays where the pointer last rested while that cell is shown; otherwise it sits
    // centred in the view.
    if (pasteRest_ && state_.view.boxOfCell(*pasteRest_))
        return pasteRest_;
    return state_.view.centredBlockAt(paste_->block().width, paste_->block().height);
}

PastePreview ToolBox::pastePreview(const ShownLayers& shown) const {
    const std::optional<CellPos> at = pasteAt();
    if (!at)
        return {};
    return zeziviv::pastePreview(state_.document().cells, paste_->block(), *at, state_.view, shown);
}

void ToolBox::turnPaste(BlockTurn turn) {
    if (paste_)
        paste_ = std::make_unique<PasteTool>(turnedBlock(paste_->block(), turn));
}

Tool& ToolBox::toolFor(MouseButton button, PressKeys keys) {
    if (button == MouseButton::Left && keys.alt)
        return pick_;
    return activeTool();
}

void ToolBox::press(CellPos cell, MouseButton button, PressKeys keys) {
    // A gesture still open, such as one whose release came over no widget, is settled before the
    // new press starts another.
    settle();
    if (paste_) {
        // The press puts the block or drops it; either way the paste is over.
        const std::unique_ptr<PasteTool> paste = std::move(paste_);
        pasteRest_.reset();
        paste->press(state_, cell, button);
        // Where the block went is kept, so it can be read after the paste tool is gone.
        placed_ = paste->placed();
        return;
    }
    Tool& tool = toolFor(button, keys);
    tool.setOutline(outline_ || keys.shift);
    gesture_ = tool.press(state_, cell, button);
    // Only the button that started the gesture can release it.
    if (gesture_)
        button_ = button;
    // A tool of one click has done its click: the tool before it takes over.
    if (button == MouseButton::Left && toolDescription(active_).oneShot)
        active_ = beforeOneShot_;
}

void ToolBox::move(CellPos cell) {
    // Cells outside the view clear pointer_ but still reach the gesture, which may follow a drag
    // past the grid's edge.
    if (state_.view.boxOfCell(cell))
        pointer_ = cell;
    else
        pointer_.reset();
    if (paste_ && pointer_)
        pasteRest_ = pointer_;
    if (gesture_)
        gesture_->move(state_, cell);
}

void ToolBox::leave() {
    pointer_.reset();
}

void ToolBox::release(CellPos cell, MouseButton button) {
    if (!gesture_ || button_ != button)
        return;
    // Taken off first: what the release records may ask the state to settle.
    const std::unique_ptr<Gesture> gesture = std::move(gesture_);
    button_.reset();
    gesture->release(state_, cell);
}

void ToolBox::escape() {
    if (paste_) {
        paste_.reset();
        pasteRest_.reset();
    } else if (gesture_ && toolDescription(active_).dragsRectangle) {
        const std::unique_ptr<Gesture> gesture = std::move(gesture_);
        button_.reset();
        gesture->cancel(state_);
    } else {
        // No drag to call off (a click or a stroke of the Brush goes on): Escape
        // lets go of the marked cells.
        state_.marked = {};
    }
}

void ToolBox::settle() {
    if (!gesture_)
        return;
    // The gesture is taken off before it settles, so a settle that asks the state to settle again
    // finds nothing open.
    const std::unique_ptr<Gesture> gesture = std::move(gesture_);
    button_.reset();
    gesture->settle(state_);
}

std::string ToolBox::dragSizeText() const {
    const std::optional<CellRect> spanned = gesture_ ? gesture_->spanned() : std::nullopt;
    if (!spanned || spanned->empty())
        return {};
    return std::to_string(spanned->width()) + " x " + std::to_string(spanned->height());
}

std::string ToolBox::statusText() const {
    std::string text(current().description().statusText);
    if (const std::string dragged = dragSizeText(); !dragged.empty())
        text += "  " + dragged;
    return text;
}

std::vector<ToolMark> ToolBox::marks() const {
    // Marks come in this order: the marked cells, then the gesture's marks, then the waiting paste
    // block.
    std::vector<ToolMark> all;
    if (!state_.marked.empty())
        all.push_back({ToolMark::Kind::Marked, state_.marked});
    if (gesture_)
        for (const ToolMark& mark : gesture_->marks())
            all.push_back(mark);
    if (const std::optional<CellPos> at = pasteAt())
        all.push_back({ToolMark::Kind::Paste, paste_->cellsAt(*at)});
    return all;
}

} // namespace zeziviv
