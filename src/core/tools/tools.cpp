#include "core/editing/pick.h"
#include "core/editing/stroke.h"
#include "core/tools/tool.h"

#include <array>
#include <cstdlib>

namespace zeziviv {

namespace {

// name, key, picture, menu text, status text, tool tip, on the tool bar, drags a
// rectangle, one click
constexpr std::array<ToolDescription, kToolCount> kDescriptions{{
    {"Brush", 'B', ToolIcon::Brush, "Brush", "Brush", "Brush (B)", true, false, false},
    {"Rectangle", 'R', ToolIcon::Rectangle, "Rectangle", "Rectangle", "Rectangle (R)", true, true,
     false},
    {"Fill", 'F', ToolIcon::Fill, "Fill", "Fill", "Fill (F)", true, false, false},
    {"Select", 'S', ToolIcon::Select, "Select", "Select", "Select (S)", true, true, false},
    {"Pick", 'I', ToolIcon::Pick, "&Pick", "Pick",
     "Pick (I): a click takes the palette choice from the cell (or Alt+click with any tool)", false,
     false, true},
    {"Wall", 'W', ToolIcon::Wall, "Wall", "Wall",
     "Wall (W): a drag puts joined walls along a line (Outline or Shift: round a rectangle); a "
     "right drag takes walls away",
     true, true, false},
    {"Room", 'M', ToolIcon::Room, "Room", "Room",
     "Room (M): a drag lays the last floor chosen inside a rectangle and joined walls round it",
     true, true, false},
}};

// A copied block waiting for the press that puts it: no key, no button.
constexpr ToolDescription kPasteDescription{"Paste", 0,     ToolIcon::Paste, "Paste", "Paste",
                                            "Paste", false, false,           false};

// A click or a drag of the Brush. Until the pointer leaves the cell it was
// pressed on, the press is a click: on release, the cell's button-release and
// then, over the same cell, its click (the order the handlers expect, see
// MapTile_MouseUp and MapTile_Click). Once the pointer moves on, the press becomes a
// stroke: every cell it passes over, the pressed one first, gets what a click
// would give it, and the whole stroke is one step.
class BrushGesture final : public Gesture {
public:
    BrushGesture(CellPos pressed, MouseButton button) : pressed_(pressed), button_(button) {}

    void move(EditorState& state, CellPos cell) override {
        if (!stroke_) {
            if (cell == pressed_)
                return; // still a click
            // The drag takes the place of the click: nothing is left to swallow.
            state.ignoreNextClick = false;
            stroke_.emplace(state.edit(),
                            button_ == MouseButton::Right ? Stroke::Kind::Clear
                                                          : Stroke::Kind::Place,
                            state.selection);
            paint(state, stroke_->moveTo(pressed_));
        }
        if (state.view.boxOfCell(cell)) {
            paint(state, stroke_->moveTo(cell));
        } else {
            // Past the grid's edge: the cells up to the edge, then a fresh start
            // when the pointer comes back.
            paint(state, stroke_->moveToward(cell, state.view.shownCells()));
            stroke_->pause();
        }
    }

    void release(EditorState& state, CellPos cell) override {
        if (stroke_) {
            finishStroke(state);
            return;
        }
        const std::optional<int> box = state.view.boxOfCell(pressed_);
        if (!box)
            return; // the view moved away from the cell meanwhile
        MapTile_MouseUp(state, *box, button_);
        if (cell == pressed_)
            MapTile_Click(state, *box);
        else
            state.ignoreNextClick = false; // no click follows this release
    }

    void cancel(EditorState& state) override {
        if (stroke_) {
            const std::vector<CellPos> painted = stroke_->painted();
            stroke_.reset(); // its writer puts back what it painted
            state.onMapChanged(ChangedArea{false, painted});
        }
    }

    void settle(EditorState& state) override {
        if (stroke_)
            finishStroke(state);
    }

private:
    void paint(EditorState& state, std::vector<CellPos> cells) {
        if (std::optional<std::string> refused = stroke_->takeRefused())
            state.notice = std::move(*refused);
        if (!cells.empty())
            state.onMapChanged(ChangedArea{false, std::move(cells)});
    }

    void finishStroke(EditorState& state) {
        const std::string name = stroke_->kind() == Stroke::Kind::Clear
                                     ? std::string(kClearCellsStep)
                                     : paintStepName(state);
        MapChange change = stroke_->finish(name);
        stroke_.reset();
        state.record(std::move(change), EditorState::Told::Already);
    }

    CellPos pressed_;
    MouseButton button_;
    std::optional<Stroke> stroke_;
};

// A drag that spans a rectangle from the pressed cell to the cell under the
// pointer and writes on its release; moves past the grid's edge leave it where
// it was.
class RectangleDrag : public Gesture {
public:
    explicit RectangleDrag(CellPos pressed) : from_(pressed), to_(pressed) {}

    void move(EditorState& state, CellPos cell) override {
        if (state.view.boxOfCell(cell))
            to_ = cell;
    }
    void cancel(EditorState&) override {}
    void settle(EditorState&) override {}
    std::vector<ToolMark> marks() const override {
        return {{ToolMark::Kind::Rubber, spannedCells()}};
    }
    std::optional<CellRect> spanned() const override { return spannedCells(); }

protected:
    // The cells the release writes, as the drag shows them.
    virtual CellRect spannedCells() const { return CellRect::spanning(from_, to_); }

    CellPos from_;
    CellPos to_;
};

// The Rectangle: every cell of the rectangle, or of its edge, on release.
class RectangleGesture final : public RectangleDrag {
public:
    RectangleGesture(CellPos pressed, MouseButton button, bool outline)
        : RectangleDrag(pressed), button_(button), outline_(outline) {}

    void release(EditorState& state, CellPos) override {
        if (outline_)
            outlineRectangle(state, spannedCells(), button_);
        else
            fillRectangle(state, spannedCells(), button_);
    }

private:
    MouseButton button_;
    bool outline_;
};

// Wall sections from the pressed cell toward the pointer: a straight line
// along the longer axis, or the edge of the rectangle.
class WallGesture final : public RectangleDrag {
public:
    WallGesture(CellPos pressed, MouseButton button, bool outline)
        : RectangleDrag(pressed), button_(button), outline_(outline) {}

    // A line is a rectangle one cell wide, whose edge is all of it.
    void release(EditorState& state, CellPos) override {
        drawWalls(state, spannedCells().border(), button_);
    }

private:
    CellRect spannedCells() const override {
        if (outline_)
            return CellRect::spanning(from_, to_);
        const bool across = std::abs(to_.x - from_.x) >= std::abs(to_.y - from_.y);
        return CellRect::spanning(from_,
                                  across ? CellPos{to_.x, from_.y} : CellPos{from_.x, to_.y});
    }

    MouseButton button_;
    bool outline_;
};

// A room over the rectangle, drawn on release.
class RoomGesture final : public RectangleDrag {
public:
    explicit RoomGesture(CellPos pressed) : RectangleDrag(pressed) {}

    void release(EditorState& state, CellPos) override { drawRoom(state, spannedCells()); }
};

// A fill waits for the release: over the pressed cell it fills, elsewhere it is
// called off.
class FillGesture final : public Gesture {
public:
    FillGesture(CellPos pressed, MouseButton button) : pressed_(pressed), button_(button) {}

    void move(EditorState&, CellPos) override {}
    void release(EditorState& state, CellPos cell) override {
        if (cell == pressed_)
            fillArea(state, cell, button_);
    }
    void cancel(EditorState&) override {}
    void settle(EditorState&) override {}

private:
    CellPos pressed_;
    MouseButton button_;
};

// The marked cells follow the drag from the pressed cell to the pointer.
class SelectGesture final : public Gesture {
public:
    explicit SelectGesture(CellPos pressed)
        : from_(pressed), marked_(CellRect::spanning(pressed, pressed)) {}

    void move(EditorState& state, CellPos cell) override {
        if (state.view.boxOfCell(cell)) {
            marked_ = CellRect::spanning(from_, cell);
            state.marked = marked_;
        }
    }
    std::optional<CellRect> spanned() const override { return marked_; }
    void release(EditorState&, CellPos) override {}
    // Escape lets go of the mark the drag was making.
    void cancel(EditorState& state) override { state.marked = {}; }
    void settle(EditorState&) override {}

private:
    CellPos from_;
    CellRect marked_;
};

} // namespace

const std::array<ToolDescription, kToolCount>& toolDescriptions() {
    return kDescriptions;
}

PasteTool::PasteTool(CellBlock block) : Tool(kPasteDescription), block_(std::move(block)) {}

std::unique_ptr<Gesture> BrushTool::press(EditorState&, CellPos cell, MouseButton button) {
    return std::make_unique<BrushGesture>(cell, button);
}

std::unique_ptr<Gesture> RectangleTool::press(EditorState&, CellPos cell, MouseButton button) {
    return std::make_unique<RectangleGesture>(cell, button, outline_);
}

std::unique_ptr<Gesture> WallTool::press(EditorState&, CellPos cell, MouseButton button) {
    if (button == MouseButton::Middle)
        return nullptr;
    return std::make_unique<WallGesture>(cell, button, outline_);
}

std::unique_ptr<Gesture> RoomTool::press(EditorState&, CellPos cell, MouseButton button) {
    if (button != MouseButton::Left)
        return nullptr;
    return std::make_unique<RoomGesture>(cell);
}

std::unique_ptr<Gesture> FillTool::press(EditorState&, CellPos cell, MouseButton button) {
    return std::make_unique<FillGesture>(cell, button);
}

std::unique_ptr<Gesture> SelectTool::press(EditorState& state, CellPos cell, MouseButton button) {
    if (button != MouseButton::Left)
        return nullptr;
    state.marked = CellRect::spanning(cell, cell);
    return std::make_unique<SelectGesture>(cell);
}

std::unique_ptr<Gesture> PickTool::press(EditorState& state, CellPos cell, MouseButton button) {
    if (button != MouseButton::Left)
        return nullptr;
    if (const PaletteNode* node = pickedNode(state.document().cells, cell)) {
        chooseNode(state, node->key);
        picked_ = std::string(node->key);
    }
    return nullptr;
}

std::unique_ptr<Gesture> PasteTool::press(EditorState& state, CellPos cell, MouseButton button) {
    placed_.reset();
    if (button == MouseButton::Left) {
        pasteBlock(state, block_, cell);
        if (const CellRect written = block_.onMapAt(cell); !written.empty())
            placed_ = written;
    }
    return nullptr;
}

CellRect PasteTool::cellsAt(CellPos at) const {
    return {at.x, at.y, at.x + block_.width - 1, at.y + block_.height - 1};
}

} // namespace zeziviv
