#pragma once

// The main window: the tile grid with its two scroll bars, the palette, the shift
// arrows, the Erase button and the menus. Each handler turns one widget event
// into a call of the editor's core and, where the map or the view changed, one
// refresh.

#include "core/editing/changed_area.h"
#include "core/session/editor_state.h"
#include "core/session/file_commands.h"
#include "core/view/tile_composition.h"
#include "platform/picture_set.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAbstractButton;
class QGroupBox;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zeziviv {

class OverviewWindow;
class ProblemsWindow;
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
    const PictureSet& pictures() const { return pictures_; }
    // What each box showed at the last refresh.
    const ViewRecipes& recipes() const { return recipes_; }

    // The tool windows of the Map menu.
    OverviewWindow* overviewWindow() const { return overview_; }
    ProblemsWindow* problemsWindow() const { return problems_; }

signals:
    // After every change of the map, with the cells it touched.
    void mapChanged(const zeziviv::ChangedArea& area);
    // Whenever the view's origin has changed.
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

    // Scrolls the view so that cell (x, y) is on screen, and outlines it until the
    // next click or scroll.
    void showProblemCell(int x, int y);

protected:
    // Form_Unload: the save prompt when the map has changed.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Paint();
    void buildControls();
    void buildPalette();
    void buildMenus();
    void resetScrollBars();
    void buildToolWindows();
    void emitCellChanged(int box);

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
    OverviewWindow* overview_ = nullptr;
    ProblemsWindow* problems_ = nullptr;
};

} // namespace zeziviv
