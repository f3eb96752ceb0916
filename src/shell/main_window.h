#pragma once

// The main window `Zeziviv`: the menus, the tool bar, the status bar, the map
// view (MapView: the tile grid and its scroll bars) beside the palette's column
// (PaletteDock) in a splitter, the Overview, Problems and Campaign docks, closing
// (the save prompt), drops, and the settings it keeps. Each handler turns one
// widget event into a call of the editor's core (the tile grid's mouse goes to
// the tools) and, where the map or the view changed, one refresh.

#include "core/editing/changed_area.h"
#include "core/session/editor_state.h"
#include "core/session/file_commands.h"
#include "core/tools/tool_box.h"
#include "core/view/cell_cursor.h"
#include "core/view/tile_composition.h"
#include "platform/picture_set.h"
#include "shell/map_editor.h"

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
class QSplitter;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace zeziviv {

class EditActions;
class MapEditor;
class MapView;
class PaletteDock;
class OverviewWindow;
class ProblemsWindow;
class RecentFiles;
class SystemClipboard;
class TileGrid;

class Zeziviv : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window around a complete picture set: the palette, a cleared map
    // and a view at the top-left corner of the map.
    explicit Zeziviv(PictureSet pictures, QWidget* parent = nullptr);
    // The same window before its pictures, which may still be being read: it
    // draws no picture, and the palette shows captions, until usePictures().
    explicit Zeziviv(QWidget* parent = nullptr);
    ~Zeziviv() override;

    // The editor behind the window: the map, its history, the tools, the file
    // commands; its commands are the handlers of the menus and controls.
    MapEditor* editor() const { return editor_; }
    const EditorState& editorState() const { return editor_->state(); }
    FileCommands& fileCommands() { return editor_->files(); }
    const PictureSet& pictures() const { return pictures_; }
    // The complete picture set in place of the one the window has.
    void usePictures(PictureSet pictures);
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

    // Chooses palette node `key` as a click on it would; false when there is none.
    bool choosePaletteNode(std::string_view key);
    // The tools of the tool bar, which the tile grid's mouse works.
    const ToolBox& tools() const { return editor_->tools(); }
    // The keyboard's cell cursor on the tile grid (the map view's).
    const CellCursor& cellCursor() const;
    // The desktop's clipboard as the window uses it.
    const SystemClipboard& clipboard() const { return editor_->clipboard(); }
    // The map view (the tile grid and its scroll bars) and the palette's column.
    MapView* mapView() const { return mapView_; }
    PaletteDock* paletteDock() const { return paletteDock_; }

signals:
    // The stored map changed (an edit, a stroke's cells, undo, redo, a shift, the
    // Map ID numbers, a new or opened map), after the tile window has shown it;
    // also the unknown scenery that showing it cleared, which is no edit of the
    // editor's. The docks follow this rather than the editor's own signal.
    void mapChanged(const zeziviv::ChangedArea& area);
    // The view's origin moved.
    void viewMoved();
    // A map file was opened or saved (its name as bytes).
    void mapFileUsed(const std::string& fileName);

public slots:
    // The window's refresh: recomposes every box from its cell (Form_Paint) and
    // repaints the grid once.
    void refresh();

    void mnuExit_Click();
    void mnuAbout_Click();
    void mnuRestoreBackup_Click();
    void mnuDelete_Click();

    // The tool bar's or Tools menu's action of a tool.
    QAction* toolAction(zeziviv::ToolKind tool) const;

    // Scrolls the view so that cell (x, y) is on screen, outlines it until the
    // next click or scroll, and puts the cell cursor on it.
    void showProblemCell(int x, int y);

protected:
    // Closing runs Form_Unload.
    void closeEvent(QCloseEvent* event) override;
    // The first paint of the tile grid, after which finishAfterFirstPaint runs.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A map file dragged from a file manager opens as File, Open would open it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The save prompt when the map has changed; the window closes unless the
    // user cancels.
    void Form_Unload(QCloseEvent* event);
    void Form_Paint();
    void finishAfterFirstPaint();
    void buildControls();
    void buildMenus();
    void buildToolBar();
    void buildToolWindows();
    // The view's zoom and layers: the View menu, and
    // what the settings keep of the view and the palette's width.
    void buildViewMenu();
    void restoreViewSettings();
    void restoreWindowSize();
    void saveViewSettings() const;
    // What follows each of the editor's signals: the title (its changed mark
    // and file name); the Edit menu; the Erase button, the palette's chosen node
    // and the status bar line; the tool at work, its marks and the status bar.
    void showTitle();
    void showEditMenu();
    void showSelection();
    void showTools();
    // Scenery codes cleared as cells were shown: said once in the status bar, and
    // told to the views of the stored map.
    void tellCleared(const std::vector<ClearedScenery>& cleared);
    static constexpr int kClearedMessageMs = 10000;
    // The map view moved, grew or zoomed: everything that shows it follows.
    void viewMoved_();
    // The parts of the column and row after the view's whole boxes.
    void showEdgeBoxes();
    // The one place that follows a change of the stored map.
    void showChange(const ChangedArea& area);

    PictureSet pictures_;
    std::unique_ptr<UserQuestions> questions_;
    MapEditor* editor_ = nullptr;
    ViewRecipes recipes_{};

    TileGrid* tiles_ = nullptr;
    MapView* mapView_ = nullptr;
    PaletteDock* paletteDock_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QLabel* statusText_ = nullptr;
    RecentFiles* recent_ = nullptr;
    QLabel* toolText_ = nullptr;
    QLabel* zoomText_ = nullptr;
    // What the tile grid and the overview draw of the cells (View menu).
    ShownLayers shown_;
    QMenu* recentMenu_ = nullptr;
    EditActions* edit_ = nullptr;
    QActionGroup* toolActions_ = nullptr;
    OverviewWindow* overview_ = nullptr;
    ProblemsWindow* problems_ = nullptr;
};

} // namespace zeziviv
