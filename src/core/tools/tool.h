#pragma once

// The editing tools: each turns the pointer's input over the tile grid, in map
// cells, into at most one recorded step, and reports what it shows over the
// cells while it works. Nothing here knows of widgets: a test drives a tool with
// the same presses, moves and releases the tile grid sends.
//
// A press starts a gesture, which lasts until its release. Between the two the
// pointer moves over cells; while a button is held it may also be dragged past
// the grid's edge, and its cell then lies outside the view. A gesture can be
// cancelled (Escape), which writes nothing, or settled: ended as done because a
// command that changes or reads the whole map comes first.

#include "core/editing/regions.h"
#include "core/session/editor_state.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zeziviv {

// A rectangle drawn over the cells, in map cells (it may reach past the view).
struct ToolMark {
    enum class Kind {
        Marked, // the cells the Select tool marked
        Rubber, // a rectangle being dragged
        Paste   // where a block waiting to be pasted would go
    };
    Kind kind = Kind::Marked;
    CellRect cells;
    bool operator==(const ToolMark&) const = default;
};

// The keys held at a press: Shift draws a Rectangle's outline only (and walls
// round a rectangle with the Wall tool); Alt picks
// the palette choice from the cell.
struct PressKeys {
    bool shift = false;
    bool alt = false;
};

class Gesture {
public:
    virtual ~Gesture() = default;
    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;

    // The pointer is over `cell`, which lies outside the view when the pointer
    // was dragged past the grid's edge.
    virtual void move(EditorState& state, CellPos cell) = 0;
    // The button came up over `cell` (outside the view: past the grid's edge).
    virtual void release(EditorState& state, CellPos cell) = 0;
    // Called off: whatever the gesture wrote is put back, and nothing recorded.
    virtual void cancel(EditorState& state) = 0;
    // Ended as done before another command: what is complete is recorded, what
    // waits for the release is dropped.
    virtual void settle(EditorState& state) = 0;
    // What the gesture shows while it lasts.
    virtual std::vector<ToolMark> marks() const { return {}; }

protected:
    Gesture() = default;
};

class Tool {
public:
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // The name the status bar and the tool bar give the tool.
    virtual std::string_view name() const = 0;
    // A press of `button` on `cell` (a cell the view shows). Returns the gesture
    // it starts, or nothing when the press alone did all there is to do.
    virtual std::unique_ptr<Gesture> press(EditorState& state, CellPos cell,
                                           MouseButton button) = 0;

protected:
    Tool() = default;
};

// Brush: a click places the palette choice in one cell, a right click clears it
// but its floor; a drag does the same to every cell the pointer passes over.
class BrushTool final : public Tool {
public:
    BrushTool() = default;
    std::string_view name() const override { return "Brush"; }
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
};

// Rectangle: a drag from one corner to the other; on release every cell in it
// gets what a click would give it (the right button clears them, floor kept).
// Drawn as an outline, only the cells on its edge do.
class RectangleTool final : public Tool {
public:
    RectangleTool() = default;
    std::string_view name() const override { return "Rectangle"; }
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;

    // Whether the next press draws an outline.
    void setOutline(bool outline) { outline_ = outline; }

private:
    bool outline_ = false;
};

// Wall: a drag puts wall sections on a straight line from the pressed cell along
// the drag's longer axis (a click: on that cell), or with the outline on the
// edge of the rectangle dragged, each joined to the walls beside it (see
// putWalls); the right button takes wall sections away. One step on release.
class WallTool final : public Tool {
public:
    WallTool() = default;
    std::string_view name() const override { return "Wall"; }
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;

    // Whether the next press draws a rectangle's edge.
    void setOutline(bool outline) { outline_ = outline; }

private:
    bool outline_ = false;
};

// Room: a left drag from one corner to the other; on release the rectangle's
// inside gets the room floor and its rim joined walls (see putRoom).
class RoomTool final : public Tool {
public:
    RoomTool() = default;
    std::string_view name() const override { return "Room"; }
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
};

// Fill: a press and release on one cell fills the area of cells joined side by
// side that share its floor code (the right button clears it).
class FillTool final : public Tool {
public:
    FillTool() = default;
    std::string_view name() const override { return "Fill"; }
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
};

// Select: a left drag marks a rectangle of cells (the state's marked cells).
class SelectTool final : public Tool {
public:
    SelectTool() = default;
    std::string_view name() const override { return "Select"; }
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
};

// Pick: a left press makes the palette choice from the cell (see pickedNode).
class PickTool final : public Tool {
public:
    PickTool() = default;
    std::string_view name() const override { return "Pick"; }
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
    // The pick itself: the palette choice from `cell`. Returns the node chosen,
    // nothing when the cell shows none the palette has.
    static const PaletteNode* pick(EditorState& state, CellPos cell);
};

// Paste: a copied block waits under the pointer; a left press puts its top-left
// cell there, exactly as it was copied. A right press drops it.
class PasteTool final : public Tool {
public:
    explicit PasteTool(CellBlock block) : block_(std::move(block)) {}
    std::string_view name() const override { return "Paste"; }
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;

    const CellBlock& block() const { return block_; }
    // The cells the block covers with its top-left cell at `at` (it may reach
    // past the map).
    CellRect cellsAt(CellPos at) const;

private:
    CellBlock block_;
};

} // namespace zeziviv
