#include "core/tools/tool_box.h"

#include "core/catalogue/catalogue.h"

namespace zeziviv {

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
    if (kind == ToolKind::Pick && active_ != ToolKind::Pick)
        beforePick_ = active_;
    active_ = kind;
}

void ToolBox::paletteChosen(const Selection& selection) {
    if (paste_ || selection == Selection::none())
        return;
    if (active_ == ToolKind::Wall || (active_ == ToolKind::Room && selection.floor <= 0))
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

void ToolBox::press(CellPos cell, MouseButton button, PressKeys keys) {
    settle();
    if (paste_) {
        // The press puts the block or drops it; either way the paste is over.
        const std::unique_ptr<PasteTool> paste = std::move(paste_);
        pasteRest_.reset();
        paste->press(state_, cell, button);
        if (const CellRect written = paste->block().onMapAt(cell);
            button == MouseButton::Left && !written.empty())
            placed_ = written;
        return;
    }
    if (button == MouseButton::Left && (keys.alt || active_ == ToolKind::Pick)) {
        if (const PaletteNode* node = PickTool::pick(state_, cell))
            picked_ = std::string(node->key);
        if (active_ == ToolKind::Pick)
            active_ = beforePick_;
        return;
    }
    rectangle_.setOutline(outline_ || keys.shift);
    wall_.setOutline(outline_ || keys.shift);
    gesture_ = tool(active_).press(state_, cell, button);
    if (gesture_)
        button_ = button;
}

void ToolBox::move(CellPos cell) {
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
    } else if (gesture_ && dragsRectangle(active_)) {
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
    const std::unique_ptr<Gesture> gesture = std::move(gesture_);
    button_.reset();
    gesture->settle(state_);
}

std::string ToolBox::dragSizeText() const {
    if (!gesture_)
        return {};
    CellRect spanned;
    if (active_ == ToolKind::Select) {
        spanned = state_.marked;
    } else if (dragsRectangle(active_)) {
        for (const ToolMark& mark : gesture_->marks())
            if (mark.kind == ToolMark::Kind::Rubber)
                spanned = mark.cells;
    }
    if (spanned.empty())
        return {};
    return std::to_string(spanned.width()) + " x " + std::to_string(spanned.height());
}

std::vector<ToolMark> ToolBox::marks() const {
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
