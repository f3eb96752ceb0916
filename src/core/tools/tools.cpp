#include "core/editing/pick.h"
#include "core/editing/stroke.h"
#include "core/tools/tool.h"

#include <cstdlib>

namespace zeziviv {

namespace {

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
            tellMapChanged(state, ChangedArea{false, painted});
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
            tellMapChanged(state, ChangedArea{false, std::move(cells)});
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
    std::vector<ToolMark> marks() const override { return {{ToolMark::Kind::Rubber, spanned()}}; }

protected:
    // The cells the release writes, as the drag shows them.
    virtual CellRect spanned() const { return CellRect::spanning(from_, to_); }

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
            outlineRectangle(state, spanned(), button_);
        else
            fillRectangle(state, spanned(), button_);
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
        drawWalls(state, spanned().border(), button_);
    }

private:
    CellRect spanned() const override {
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

    void release(EditorState& state, CellPos) override { drawRoom(state, spanned()); }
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
    explicit SelectGesture(CellPos pressed) : from_(pressed) {}

    void move(EditorState& state, CellPos cell) override {
        if (state.view.boxOfCell(cell))
            state.marked = CellRect::spanning(from_, cell);
    }
    void release(EditorState&, CellPos) override {}
    // Escape lets go of the mark the drag was making.
    void cancel(EditorState& state) override { state.marked = {}; }
    void settle(EditorState&) override {}

private:
    CellPos from_;
};

} // namespace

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
    if (button == MouseButton::Left)
        pick(state, cell);
    return nullptr;
}

const PaletteNode* PickTool::pick(EditorState& state, CellPos cell) {
    const PaletteNode* node = pickedNode(state.document().cells, cell);
    if (node != nullptr)
        chooseNode(state, node->key);
    return node;
}

std::unique_ptr<Gesture> PasteTool::press(EditorState& state, CellPos cell, MouseButton button) {
    if (button == MouseButton::Left)
        pasteBlock(state, block_, cell);
    return nullptr;
}

CellRect PasteTool::cellsAt(CellPos at) const {
    return {at.x, at.y, at.x + block_.width - 1, at.y + block_.height - 1};
}

} // namespace zeziviv
