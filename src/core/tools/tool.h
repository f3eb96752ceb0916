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

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zeziviv {

// The tools that can be chosen, in the order of their descriptions. Pick is a
// tool of one click: the click makes the palette choice from the cell, and the
// tool chosen before takes the next press again.
enum class ToolKind : int { Brush, Rectangle, Fill, Select, Pick, Wall, Room };
inline constexpr int kToolCount = 7;

// The picture of a tool's button; the shell gives each its drawing.
enum class ToolIcon { None, Brush, Rectangle, Fill, Select, Pick, Wall, Room, Paste };

// What a tool says of itself: the tool bar, the Tools menu, the status bar and
// the keys are made from it.
struct ToolDescription {
    std::string_view name; // "Brush": the tool bar's caption
    char key = 0;          // the single key that chooses it ('B'); 0: none
    ToolIcon icon = ToolIcon::None;
    std::string_view menuText;   // the Tools menu's text ("Brush", "&Pick")
    std::string_view statusText; // the status bar's words while it is the tool
    std::string_view toolTip;    // "Brush (B)", "Wall (W): a drag puts ..."
    bool onToolBar = true;       // a button of the tool bar (else the menu only)
    // Its drag spans a rectangle and writes on release: Escape calls it off, and
    // the keys' Shift+arrows drag it.
    bool dragsRectangle = false;
    // A tool of one click: after its left press the tool chosen before it takes
    // the presses again.
    bool oneShot = false;
};

// The tools that can be chosen, in the order of ToolKind.
const std::array<ToolDescription, kToolCount>& toolDescriptions();
inline const ToolDescription& toolDescription(ToolKind kind) {
    return toolDescriptions()[static_cast<std::size_t>(kind)];
}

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
    // The rectangle a drag spans so far (the cells it writes, or marks, on
    // release); nothing for a gesture of no rectangle.
    virtual std::optional<CellRect> spanned() const { return std::nullopt; }

protected:
    Gesture() = default;
};

class Tool {
public:
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    const ToolDescription& description() const { return description_; }
    // The name the status bar and the tool bar give the tool.
    std::string_view name() const { return description().name; }
    // A press of `button` on `cell` (a cell the view shows). Returns the gesture
    // it starts, or nothing when the press alone did all there is to do.
    virtual std::unique_ptr<Gesture> press(EditorState& state, CellPos cell,
                                           MouseButton button) = 0;
    // The tool bar's Outline, or Shift held at the press: whether the next
    // press draws an outline. Nothing for a tool that draws none.
    virtual void setOutline(bool outline) { (void)outline; }
    // Whether the tool goes on working once `selection` is chosen in the
    // palette; otherwise the Brush takes the clicks, so that the next click
    // places it.
    virtual bool keepsWorkingWith(const Selection& selection) const {
        (void)selection;
        return true;
    }

protected:
    explicit Tool(const ToolDescription& description) : description_(description) {}

private:
    const ToolDescription& description_;
};

// Brush: a click places the palette choice in one cell, a right click clears it
// but its floor; a drag does the same to every cell the pointer passes over.
class BrushTool final : public Tool {
public:
    BrushTool() : Tool(toolDescription(ToolKind::Brush)) {}
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
};

// Rectangle: a drag from one corner to the other; on release every cell in it
// gets what a click would give it (the right button clears them, floor kept).
// Drawn as an outline, only the cells on its edge do.
class RectangleTool final : public Tool {
public:
    RectangleTool() : Tool(toolDescription(ToolKind::Rectangle)) {}
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;

    void setOutline(bool outline) override { outline_ = outline; }

private:
    bool outline_ = false;
};

// Wall: a drag puts wall sections on a straight line from the pressed cell along
// the drag's longer axis (a click: on that cell), or with the outline on the
// edge of the rectangle dragged, each joined to the walls beside it (see
// putWalls); the right button takes wall sections away. One step on release.
class WallTool final : public Tool {
public:
    WallTool() : Tool(toolDescription(ToolKind::Wall)) {}
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;

    void setOutline(bool outline) override { outline_ = outline; }
    // A component chosen in the palette hands the clicks back to the Brush.
    bool keepsWorkingWith(const Selection&) const override { return false; }

private:
    bool outline_ = false;
};

// Room: a left drag from one corner to the other; on release the rectangle's
// inside gets the room floor and its rim joined walls (see putRoom).
class RoomTool final : public Tool {
public:
    RoomTool() : Tool(toolDescription(ToolKind::Room)) {}
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
    // A floor chosen is the room's floor; any other component hands the clicks
    // back to the Brush.
    bool keepsWorkingWith(const Selection& selection) const override { return selection.floor > 0; }
};

// Fill: a press and release on one cell fills the area of cells joined side by
// side that share its floor code (the right button clears it).
class FillTool final : public Tool {
public:
    FillTool() : Tool(toolDescription(ToolKind::Fill)) {}
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
};

// Select: a left drag marks a rectangle of cells (the state's marked cells).
class SelectTool final : public Tool {
public:
    SelectTool() : Tool(toolDescription(ToolKind::Select)) {}
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
};

// Pick: a left press makes the palette choice from the cell (see pickedNode).
// Alt with a left press picks with any tool.
class PickTool final : public Tool {
public:
    PickTool() : Tool(toolDescription(ToolKind::Pick)) {}
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;
    // The key of the node the last press picked, once: nothing when it picked
    // nothing or was read already.
    std::optional<std::string> takePicked() { return std::exchange(picked_, std::nullopt); }

private:
    std::optional<std::string> picked_;
};

// Paste: a copied block waits under the pointer; a left press puts its top-left
// cell there, exactly as it was copied. A right press drops it.
class PasteTool final : public Tool {
public:
    explicit PasteTool(CellBlock block);
    std::unique_ptr<Gesture> press(EditorState& state, CellPos cell, MouseButton button) override;

    const CellBlock& block() const { return block_; }
    // The cells the block covers with its top-left cell at `at` (it may reach
    // past the map).
    CellRect cellsAt(CellPos at) const;
    // The cells the press put the block in (clipped to the map); nothing when it
    // put it nowhere.
    std::optional<CellRect> placed() const { return placed_; }

private:
    CellBlock block_;
    std::optional<CellRect> placed_;
};

} // namespace zeziviv
