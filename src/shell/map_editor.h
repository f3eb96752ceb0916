#pragma once

// The editor behind the main window: it owns the editor's state (the map
// document, its history, the view, the palette's choice, the marked cells), the
// tool box, the file commands and the block clipboard. Commands are its slots,
// named after the controls whose events run them (`mnuSave_Click`,
// `EraseBtn_Click`, `btnShiftMap_Click`, `MapComponents_NodeClick`, ...); it
// says what changed through its signals, and the widgets follow those that
// concern them.

#include "core/editing/changed_area.h"
#include "core/editing/shifting.h"
#include "core/session/block_clipboard.h"
#include "core/session/editor_state.h"
#include "core/session/file_commands.h"
#include "core/tools/tool_box.h"

#include <QObject>
#include <memory>
#include <optional>

class QTreeWidgetItem;

namespace zeziviv {

class SystemClipboard;

class MapEditor : public QObject {
    Q_OBJECT

public:
    // `questions` answers the file commands, `askShift` the shift's question.
    MapEditor(UserQuestions& questions, YesNoQuestion askShift, QObject* parent = nullptr);
    ~MapEditor() override;

    const EditorState& state() const { return state_; }
    // The state for the widgets' own work on the view (its origin, its size, the
    // cell cursor, what is shown of it): not a way to edit the map.
    EditorState& state() { return state_; }
    ToolBox& tools() { return tools_; }
    const ToolBox& tools() const { return tools_; }
    FileCommands& files() { return *files_; }
    const SystemClipboard& clipboard() const { return *clipboard_; }
    // Whether Paste has a block to paste (the copied one, or text on the clipboard).
    bool mayPaste() const;

signals:
    // The stored map changed (an edit, a stroke's cells, undo, redo, a shift, the
    // Map ID numbers, a new or opened map).
    void mapChanged(const zeziviv::ChangedArea& area);
    // New: the view goes back to the map's top-left corner.
    void mapCleared();
    // The history (undo, redo, the changed flag) or the file name changed.
    void historyChanged();
    // The palette's choice or erasing changed.
    void selectionChanged();
    // The active tool, its gesture, its marks, the marked cells or the cell under
    // the pointer changed.
    void toolsChanged();
    // Whether Paste has something to paste changed.
    void clipboardChanged();
    // Something to say once on the status bar.
    void notice(const QString& text);
    // A map file was opened or saved (its name as bytes).
    void mapFileUsed(const std::string& fileName);
    // A block was pasted past the view's edge: the origin that shows it.
    void originWanted(zeziviv::CellPos origin);

public slots:
    // Resets the map, the view, part of the selection (the window resets the
    // scroll bars on mapCleared).
    void ClearMap();
    void MapComponents_NodeClick(QTreeWidgetItem* Node);
    void EraseBtn_Click();
    void btnShiftMap_Click(int Index);

    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuID_Click();
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelectAll_Click();
    // Delete with cells marked: empties them (mnuDelete_Click of the window
    // decides between this and a right click at the cell cursor).
    void deleteMarked();

    // Opens a map file by name as File, Open does once the name is chosen.
    bool openFile(const std::string& fileName);
    bool restoreBackup(const Backup& backup);
    void setTool(zeziviv::ToolKind tool);
    void setOutline(bool on);
    void turnPaste(zeziviv::BlockTurn turn);
    // Escape: drops a block waiting to be pasted or a rectangle being dragged;
    // with neither, lets go of the marked cells.
    void cancelToolAction();

    // The tools' input, in cells: a press (by the mouse or at the cell cursor),
    // moves, a release, the pointer leaving the view.
    void press(zeziviv::CellPos cell, zeziviv::MouseButton button, zeziviv::PressKeys keys);
    void move(zeziviv::CellPos cell);
    void release(zeziviv::CellPos cell, zeziviv::MouseButton button);
    void leave();

private:
    // After a command that may have changed any of it.
    void announceAll();
    // Says once what the last edit left undone.
    void tellNotice();

    EditorState state_;
    ToolBox tools_{state_};
    // Hears every change of the map; let go of first when the editor ends.
    ScopedConnection followMap_;
    UserQuestions& questions_;
    YesNoQuestion askShift_;
    std::unique_ptr<FileCommands> files_;
    SystemClipboard* clipboard_ = nullptr;
    std::unique_ptr<BlockClipboard> blocks_;
};

} // namespace zeziviv
