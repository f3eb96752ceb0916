#pragma once

// The main window: the tile grid with its two scroll bars, the palette, the shift
// arrows, the Erase button and the menus. Each handler turns one widget event
// into a call of the editor's core and, where the map or the view changed, one
// refresh.

#include "core/editing/changed_area.h"
#include "core/editing/regions.h"
#include "core/editing/stroke.h"
#include "core/session/editor_state.h"
#include "core/session/file_commands.h"
#include "core/view/tile_composition.h"
#include "platform/picture_set.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zeziviv {

class OverviewWindow;
class ProblemsWindow;
class RecentFiles;
class TileGrid;

class Zeziviv : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window around a complete picture set: the palette, a cleared map
    // and a view at the top-left corner of the map.
    explicit Zeziviv(PictureSet pictures, QWidget* parent = nullptr);
    ~Zeziviv() override;

    EditorState& editorState() { return state_; }
    const EditorState& editorState() const { return state_; }
    FileCommands& fileCommands() { return *files_; }
    const PictureSet& pictures() const { return pictures_; }
    // What each box showed at the last refresh.
    const ViewRecipes& recipes() const { return recipes_; }

    // Opens a map file by name, as File, Open does once the name is chosen: the
    // save prompt first when the map has changed; a file that cannot be read is
    // told and leaves the map as it was. Returns whether the map was read.
    bool openFile(const QString& fileName);
    bool openFile(const std::string& fileName); // the name as its bytes
    // The map files last opened or saved, newest first (at most 8).
    QStringList recentFiles() const;
    // The tool windows of the Map menu.
    OverviewWindow* overviewWindow() const { return overview_; }
    ProblemsWindow* problemsWindow() const { return problems_; }

    // The tools of the tool bar: what a press on the tile grid does.
    enum class Tool { Brush, Rectangle, Fill, Select };
    Tool tool() const { return tool_; }
    // The marked rectangle of the Select tool; empty when none.
    const CellRect& selectedCells() const { return selected_; }
    // Whether a copied block waits for the click that puts it.
    bool isPasting() const { return pasting_.has_value(); }

signals:
    // The stored map changed (an edit, a stroke's cells, undo, redo, a shift, the
    // Map ID numbers, a new or opened map), after the tile window has shown it.
    void mapChanged(const zeziviv::ChangedArea& area);
    // The view's origin moved.
    void viewMoved();

public slots:
    // The window's refresh: recomposes every box from its cell (Form_Paint) and
    // repaints the grid once.
    void refresh();
    // Resets the map, the view, part of the selection and the scroll bars.
    void ClearMap();

    void MapTile_Click(int Index);
    void MapTile_MouseUp(int Index, zeziviv::MouseButton Button);
    void MapComponents_NodeClick(QTreeWidgetItem* Node);
    void MapTileHScroll_Change();
    void MapTileHScroll_Scroll();
    void MapTileVScroll_Change();
    void MapTileVScroll_Scroll();
    void EraseBtn_Click();
    void btnShiftMap_Click(int Index);

    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExit_Click();
    void mnuID_Click();
    void mnuAbout_Click();
    void mnuRestoreBackup_Click();
    // The pointer moved onto tile box `box` (-1: off the grid).
    void MapTile_MouseMove(int box);
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuDelete_Click();
    void mnuSelectAll_Click();

    void setTool(zeziviv::Zeziviv::Tool tool);
    // Escape: drops a rectangle being dragged or a block waiting to be pasted;
    // with neither, lets go of the marked cells.
    void cancelToolAction();

    // The tile grid's mouse while a region tool is active or a block is pasted.
    void MapTile_ToolPress(int Index, zeziviv::MouseButton Button);
    void MapTile_ToolMove(int Index);
    void MapTile_ToolRelease(int Index, zeziviv::MouseButton Button);

    // The tile grid's drag with a button held.
    void MapTile_StrokeStart(int Index, zeziviv::MouseButton Button);
    void MapTile_StrokeMove(int Index);
    void MapTile_StrokePause();
    // Ends a stroke in progress as one step; nothing when there is none. Every
    // command that changes or reads the whole map ends the stroke first.
    void finishStroke();

    // Scrolls the view so that cell (x, y) is on screen, and outlines it until the
    // next click or scroll.
    void showProblemCell(int x, int y);

protected:
    // Form_Unload: the save prompt when the map has changed.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A map file dragged from a file manager opens as File, Open would open it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Form_Paint();
    void buildControls();
    void buildPalette();
    void buildMenus();
    void resetScrollBars();
    // Brings the title, the status bar and the Erase button up to date with the
    // map and the selection; run after every handler that may change them.
    void showState();
    // The wheel over the grid, handed to the scroll bar it moves.
    void scrollByWheel(QWheelEvent* event);
    // The scroll bars' handlers: the view's origin, then everything that shows it.
    void moveView(int originX, int originY);
    // The one place that follows a change of the stored map.
    void showChange(const ChangedArea& area);
    // Undo and Redo say what they would take back or put again; Cut, Copy,
    // Delete and Paste are there when they apply.
    void updateEditMenu();
    void buildToolBar();
    // The marks over the tile grid, from the selection and the tool at work.
    void updateMarks();
    void updateGridMode();
    // The block Paste puts: the clipboard's text when it holds another block than
    // the last one copied here, else that one. Nothing, after telling why, when
    // the clipboard holds text that is no block.
    std::optional<CellBlock> blockToPaste();
    void buildToolWindows();

    PictureSet pictures_;
    EditorState state_;
    ViewRecipes recipes_{};
    std::unique_ptr<UserQuestions> questions_;
    std::unique_ptr<FileCommands> files_;

    TileGrid* tiles_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QTreeWidget* palette_ = nullptr;
    QGroupBox* shiftFrame_ = nullptr;
    std::array<QAbstractButton*, 4> shiftButtons_{};
    QPushButton* eraseButton_ = nullptr;
    QLabel* statusText_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    RecentFiles* recent_ = nullptr;
    // The tile box under the pointer, -1 when the pointer is elsewhere.
    int hoveredBox_ = -1;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* cutAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QActionGroup* tools_ = nullptr;
    QLabel* toolText_ = nullptr;

    Tool tool_ = Tool::Brush;
    // A drag of the Rectangle or Select tool: where it started, where the pointer
    // is, and the button.
    std::optional<CellPos> dragFrom_;
    CellPos dragTo_;
    MouseButton dragButton_ = MouseButton::Left;
    // The box a Fill press went down on.
    int fillBox_ = -1;
    CellRect selected_;
    // The last block copied here, and the text it was given to the clipboard as.
    std::optional<CellBlock> copied_;
    QString copiedText_;
    // A block waiting for the click that puts it.
    std::optional<CellBlock> pasting_;

    std::optional<Stroke> stroke_;
    OverviewWindow* overview_ = nullptr;
    ProblemsWindow* problems_ = nullptr;
};

} // namespace zeziviv
