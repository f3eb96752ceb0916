#pragma once

// The owner of the tools: which one is active, the one gesture under way, and a
// copied block waiting to be pasted. The tile grid's input comes here, in map
// cells, and goes to its gesture, else to the first of a chain of tools that is
// there: the block waiting to be pasted, the Pick of an Alt+press, the active
// tool. What the tools do, show and say is theirs (ToolDescription); the box
// asks no tool what kind it is.
//
// Before any command that changes or reads the whole map (undo, redo, a shift,
// Map ID, New, Open, Save, Exit, Cut, Copy, Delete), the editor state asks the
// tool box to settle: a gesture under way ends as done (a drag of the Brush is
// recorded) or is dropped when it waited for its release. Nobody else has to
// remember to.

#include "core/tools/tool.h"
#include "core/view/paste_preview.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zeziviv {

class ToolBox {
public:
    // Settles itself whenever `state` asks; lives as long as the state.
    explicit ToolBox(EditorState& state);
    ~ToolBox();
    ToolBox(const ToolBox&) = delete;
    ToolBox& operator=(const ToolBox&) = delete;

    ToolKind active() const { return active_; }
    // Another tool: the gesture under way is settled and a waiting block dropped.
    void choose(ToolKind kind);
    // The tool that takes the next press: Paste while a block waits, else the
    // active one.
    const Tool& current() const;

    // A component chosen in the palette while the Wall or Room tool is at work,
    // neither of which places it: the Brush takes the clicks again, so that the
    // next click places it. A floor chosen with the Room tool is the room's floor
    // and keeps the tool; a category heading chooses nothing and changes nothing.
    void paletteChosen(const Selection& selection);

    // Edit, Paste: the block waits under the pointer for the press that puts it.
    void startPasting(CellBlock block);
    bool isPasting() const { return paste_ != nullptr; }
    // Flips or rotates the waiting block; nothing when no block waits.
    void turnPaste(BlockTurn turn);
    // The cell where the waiting block's top-left cell stands: the last cell in
    // view the pointer was over since the paste began (the pointer may have left
    // for a menu), else, for a paste begun from the keyboard or the menu or after
    // the view moved on, the spot that puts the block in the middle of the view.
    // Nothing when no block waits.
    std::optional<CellPos> pasteAt() const;
    // What the waiting block shows there (see pastePreview); empty when none waits.
    PastePreview pastePreview(const ShownLayers& shown = {}) const;
    // The cells the last press pasted the block in (clipped to the map), once:
    // nothing when it pasted none or was read already. The window scrolls them
    // into view.
    std::optional<CellRect> takePlacedBlock() { return std::exchange(placed_, std::nullopt); }

    // The grid's input. `press` and `release` come for one button at a time; a
    // press while a gesture lasts (its release was lost) settles it first.
    // `move` reports the cell under the pointer, outside the view when a held
    // button dragged it past the grid's edge; `leave` that the pointer left the
    // grid with no button held.
    // A left press with Alt held, or with Pick, picks the palette choice from the
    // cell (see pickedNode) and starts no gesture.
    void press(CellPos cell, MouseButton button, PressKeys keys = {});
    void move(CellPos cell);
    void leave();
    void release(CellPos cell, MouseButton button);

    // The tool bar's Outline toggle: a Rectangle drag draws only its edge, and a
    // Wall drag walls the rectangle round, as they do with Shift held at the press.
    void setOutline(bool outline) { outline_ = outline; }
    bool outline() const { return outline_; }

    // Escape: drops a waiting block, else calls off a drag of a rectangle
    // (a tool that dragsRectangle: Rectangle, Select, Wall, Room), else lets go
    // of the marked cells.
    void escape();
    // Ends the gesture under way as done; nothing when there is none.
    void settle();
    bool gestureUnderWay() const { return gesture_ != nullptr; }

    // The key of the node the last press picked, once: nothing when it picked
    // nothing or was read already.
    std::optional<std::string> takePicked() { return pick_.takePicked(); }

    // The cell under the pointer; nothing while it is off the grid.
    std::optional<CellPos> pointer() const { return pointer_; }
    // The size of the rectangle a drag of a rectangle spans (a Wall drag's line
    // too), "10 x 8" (width by height, in cells); empty while no such drag lasts.
    std::string dragSizeText() const;
    // The status bar's words for the tools: the tool that takes the next press
    // ("Brush", "Paste"), and the size of a rectangle dragged ("Select  10 x 8").
    std::string statusText() const;

    // What the grid draws over the cells: the marked cells, then the gesture's
    // marks, then the waiting block where it stands (see pasteAt).
    std::vector<ToolMark> marks() const;

private:
    Tool& tool(ToolKind kind) { return *tools_[static_cast<std::size_t>(kind)]; }
    Tool& activeTool() { return tool(active_); }
    // The tool that takes a press that comes with no gesture under way and no
    // block waiting: Pick for a left press with Alt held, else the active tool.
    Tool& toolFor(MouseButton button, PressKeys keys);

    EditorState& state_;
    BrushTool brush_;
    RectangleTool rectangle_;
    FillTool fill_;
    SelectTool select_;
    PickTool pick_;
    WallTool wall_;
    RoomTool room_;
    // The tools in the order of ToolKind.
    const std::array<Tool*, kToolCount> tools_{&brush_, &rectangle_, &fill_, &select_,
                                               &pick_,  &wall_,      &room_};
    ToolKind active_ = ToolKind::Brush;
    // The tool a tool of one click (Pick) hands the presses back to.
    ToolKind beforeOneShot_ = ToolKind::Brush;
    bool outline_ = false;
    std::unique_ptr<PasteTool> paste_;
    // The last cell in view the pointer was over while the block waits.
    std::optional<CellPos> pasteRest_;
    std::optional<CellRect> placed_;
    std::unique_ptr<Gesture> gesture_;
    std::optional<MouseButton> button_;
    std::optional<CellPos> pointer_;
    // Settles the gesture before every whole-map command; disconnects at the end.
    ScopedConnection settleFirst_;
};

} // namespace zeziviv
