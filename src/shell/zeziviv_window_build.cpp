// The main window's construction: its controls in the specified layout, the
// menus, the tool bar, the palette tree and the tool windows, each connected to
// the handler it serves (zeziviv_window.cpp).

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "shell/campaign_dock.h"
#include "shell/cursor_actions.h"
#include "shell/edit_actions.h"
#include "shell/export_image.h"
#include "shell/map_view.h"
#include "shell/overview_window.h"
#include "shell/palette_choice.h"
#include "shell/palette_delegate.h"
#include "shell/palette_dock.h"
#include "shell/palette_search.h"
#include "shell/problems_window.h"
#include "shell/recent_files.h"
#include "shell/tile_grid.h"
#include "shell/tool_dock.h"
#include "shell/window_look.h"
#include "shell/zeziviv_window.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace zeziviv {

namespace {

// The first layout's margins round the map view and the palette's column, and
// the gap between them (the splitter's handle).
constexpr QMargins kClientMargins{8, 8, 6, 13};
constexpr int kSplitterHandle = 7;
// The smallest client area: a tile grid of a few boxes beside the palette, the
// shift arrows and Erase, small enough for a 1280 x 1024 screen at twice the
// scale with the menus, the tool bar and the status bar.
constexpr QSize kMinimumClient{420, 300};

// The platform's keys for a standard command, or `fallback` where it has none.
void setStandardShortcut(QAction* action, QKeySequence::StandardKey key,
                         const QKeySequence& fallback) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    action->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{fallback} : keys);
}

} // namespace

void Zeziviv::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    QPalette black = client->palette();
    black.setColor(QPalette::Window, Qt::black);
    client->setPalette(black);
    client->setAutoFillBackground(true);
    client->setMinimumSize(kMinimumClient);
    setCentralWidget(client);

    tiles_ = new TileGrid(pictures_, recipes_);
    connect(tiles_, &TileGrid::pressed, this, &Zeziviv::gridPressed);
    connect(tiles_, &TileGrid::moved, this, &Zeziviv::gridMoved);
    connect(tiles_, &TileGrid::released, this, &Zeziviv::gridReleased);
    connect(tiles_, &TileGrid::left, this, &Zeziviv::gridLeft);
    connect(tiles_, &TileGrid::focusChanged, this, &Zeziviv::gridFocusChanged);
    mapView_ = new MapView(tiles_, state_.view);
    connect(mapView_, &MapView::viewMoved, this, &Zeziviv::viewMoved_);
    autoScroll_ = new QTimer(this);
    autoScroll_->setInterval(kAutoScrollStepMs);
    connect(autoScroll_, &QTimer::timeout, this, &Zeziviv::autoScroll);

    paletteDock_ = new PaletteDock(pictures_);
    QTreeWidget* palette = paletteDock_->tree();
    connect(palette, &QTreeWidget::itemClicked, this, &Zeziviv::MapComponents_NodeClick);
    connect(paletteDock_, &PaletteDock::componentReached, this, &Zeziviv::MapComponents_NodeClick);
    connect(paletteDock_, &PaletteDock::shiftClicked, this, &Zeziviv::btnShiftMap_Click);
    connect(paletteDock_, &PaletteDock::eraseClicked, this, &Zeziviv::EraseBtn_Click);
    // E presses Erase from the keys, as B, R, F and S choose the tools.
    auto* erase = new QShortcut(QKeySequence(Qt::Key_E), this);
    erase->setObjectName(QStringLiteral("EraseKey"));
    connect(erase, &QShortcut::activated, this, &Zeziviv::EraseBtn_Click);

    // The map view takes what the window gains; the splitter's handle makes the
    // palette's column wider. The margins are those of the first layout.
    splitter_ = new QSplitter(Qt::Horizontal, client);
    splitter_->setObjectName(QStringLiteral("ViewSplitter"));
    splitter_->setHandleWidth(kSplitterHandle);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(mapView_);
    splitter_->addWidget(paletteDock_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    splitter_->handle(1)->setToolTip(QStringLiteral("Drag to make the palette wider or narrower"));
    auto* margins = new QHBoxLayout(client);
    margins->setContentsMargins(kClientMargins);
    margins->addWidget(splitter_);

    QScrollBar* across = mapView_->horizontalScrollBar();
    QScrollBar* down = mapView_->verticalScrollBar();
    setTabOrder(across, down);
    // The tile grid takes the focus after its scroll bars, for its cell cursor.
    setTabOrder(down, tiles_);
    setTabOrder(tiles_, paletteDock_->search());

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false);
    statusText_ = new QLabel(statusBar());
    statusText_->setObjectName(QStringLiteral("StatusText"));
    statusText_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(statusText_, 1);
    // The tool at work, at the right end of the bar.
    toolText_ = new QLabel(QStringLiteral("Brush"), statusBar());
    toolText_->setObjectName(QStringLiteral("ToolText"));
    statusBar()->addPermanentWidget(toolText_);
}

void Zeziviv::buildMenus() {
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             void (Zeziviv::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    setStandardShortcut(item(file, "mnuNew", QStringLiteral("&New"), &Zeziviv::mnuNew_Click),
                        QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
    setStandardShortcut(item(file, "mnuOpen", QStringLiteral("&Open..."), &Zeziviv::mnuOpen_Click),
                        QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("mnuRecent"));
    addCampaignDock(file, *this);
    item(file, "mnuRestoreBackup", QStringLiteral("Restore &Backup..."),
         &Zeziviv::mnuRestoreBackup_Click);
    setStandardShortcut(item(file, "mnuSave", QStringLiteral("&Save"), &Zeziviv::mnuSave_Click),
                        QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    setStandardShortcut(
        item(file, "mnuSaveAs", QStringLiteral("Save &As"), &Zeziviv::mnuSaveAs_Click),
        QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    addExportImageCommand(file, *this);
    setStandardShortcut(item(file, "mnuExit", QStringLiteral("E&xit"), &Zeziviv::mnuExit_Click),
                        QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit_ = new EditActions(edit);
    connect(edit_->undo, &QAction::triggered, this, &Zeziviv::mnuUndo_Click);
    connect(edit_->redo, &QAction::triggered, this, &Zeziviv::mnuRedo_Click);
    connect(edit_->cut, &QAction::triggered, this, &Zeziviv::mnuCut_Click);
    connect(edit_->copy, &QAction::triggered, this, &Zeziviv::mnuCopy_Click);
    connect(edit_->paste, &QAction::triggered, this, &Zeziviv::mnuPaste_Click);
    connect(edit_->erase, &QAction::triggered, this, &Zeziviv::mnuDelete_Click);
    connect(edit_->selectAll, &QAction::triggered, this, &Zeziviv::mnuSelectAll_Click);
    for (int i = 0; i < 4; ++i)
        connect(edit_->turns[i], &QAction::triggered, this, [this, i] {
            tools_.turnPaste(static_cast<BlockTurn>(i));
            showState();
        });

    // Edit, Find Component: the keys to the palette's search field.
    edit->addSeparator();
    edit->addAction(paletteDock_->search()->findAction());
    setStandardShortcut(paletteDock_->search()->findAction(), QKeySequence::Find,
                        QKeySequence(Qt::CTRL | Qt::Key_F));

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &Zeziviv::cancelToolAction);

    QMenu* map = menuBar()->addMenu(QStringLiteral("&Map"));
    map->setObjectName(QStringLiteral("mnuMap"));
    item(map, "mnuID", QStringLiteral("&ID..."), &Zeziviv::mnuID_Click)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    // A command on the bar itself, without a menu of its own.
    QAction* about = menuBar()->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &Zeziviv::mnuAbout_Click);
}

void Zeziviv::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("Tools"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    addCommandButtons(bar, this);
    toolActions_ = new QActionGroup(this);
    toolActions_->setExclusive(true);
    struct ToolRow {
        ToolKind tool;
        const char* name;
        const char* caption;
        Qt::Key key;
        art::ToolBarIcon icon;
        const char* tip; // after the caption and the key
    };
    static constexpr ToolRow kTools[] = {
        {ToolKind::Brush, "toolBrush", "Brush", Qt::Key_B, art::ToolBarIcon::Brush, ""},
        {ToolKind::Rectangle, "toolRectangle", "Rectangle", Qt::Key_R, art::ToolBarIcon::Rectangle,
         ""},
        {ToolKind::Fill, "toolFill", "Fill", Qt::Key_F, art::ToolBarIcon::Fill, ""},
        {ToolKind::Select, "toolSelect", "Select", Qt::Key_S, art::ToolBarIcon::Select, ""},
        {ToolKind::Wall, "toolWall", "Wall", Qt::Key_W, art::ToolBarIcon::Wall,
         ": a drag puts joined walls along a line (Outline or Shift: round a rectangle); "
         "a right drag takes walls away"},
        {ToolKind::Room, "toolRoom", "Room", Qt::Key_M, art::ToolBarIcon::Room,
         ": a drag lays the last floor chosen inside a rectangle and joined walls round it"},
    };
    for (const ToolRow& row : kTools) {
        QAction* action = bar->addAction(toolIcon(row.icon), QString::fromLatin1(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(row.key));
        action->setToolTip(QStringLiteral("%1 (%2)%3")
                               .arg(QString::fromLatin1(row.caption),
                                    QKeySequence(row.key).toString(),
                                    QString::fromLatin1(row.tip)));
        action->setData(static_cast<int>(row.tool));
        action->setChecked(row.tool == ToolKind::Brush);
        toolActions_->addAction(action);
        const ToolKind tool = row.tool;
        connect(action, &QAction::triggered, this, [this, tool] { setTool(tool); });
    }
    // The Tools menu: the tools of the bar and Pick, which has no button.
    QMenu* menu = new QMenu(QStringLiteral("&Tools"), this);
    menu->setObjectName(QStringLiteral("mnuTools"));
    menu->addActions(toolActions_->actions());
    QAction* pick = menu->addAction(QStringLiteral("&Pick"));
    pick->setObjectName(QStringLiteral("toolPick"));
    pick->setCheckable(true);
    pick->setData(static_cast<int>(ToolKind::Pick));
    pick->setShortcut(QKeySequence(Qt::Key_I));
    pick->setToolTip(QStringLiteral("Pick (I): a click takes the palette choice from the cell "
                                    "(or Alt+click with any tool)"));
    toolActions_->addAction(pick);
    connect(pick, &QAction::triggered, this, [this] { setTool(ToolKind::Pick); });
    menuBar()->insertMenu(menuBar()->findChild<QAction*>(QStringLiteral("mnuAbout")), menu);

    // Rectangles drawn as outlines, as with Shift held at the press.
    QAction* outline =
        bar->addAction(toolIcon(art::ToolBarIcon::Outline), QStringLiteral("Outline"));
    outline->setObjectName(QStringLiteral("toolOutline"));
    outline->setCheckable(true);
    outline->setShortcut(QKeySequence(Qt::Key_O));
    outline->setToolTip(
        QStringLiteral("Outline (O): the Rectangle fills only the edge, the Wall tool walls the "
                       "rectangle round (or hold Shift)"));
    connect(outline, &QAction::toggled, this, [this](bool on) { tools_.setOutline(on); });
    // In the Tools menu too, for the keyboard (a drag of the keys holds Shift
    // for itself), and then the cell cursor's keys.
    menu->addAction(outline);
    menu->addSeparator();
    auto* cursor = new CursorActions(menu, tiles_);
    connect(cursor, &CursorActions::stepped, this, &Zeziviv::cursorStep);
    connect(cursor, &CursorActions::clicked, this, [this] { cursorClick(MouseButton::Left); });
    connect(cursor, &CursorActions::dragStepped, this, &Zeziviv::cursorDrag);
    connect(cursor, &CursorActions::dragEnded, this, &Zeziviv::cursorDragEnd);
}

// The Overview and Problems docks, their commands at the end of the Map menu,
// and what they follow. The Overview docks at the right of the palette, the
// Problems list at the bottom, until the user moves them.
void Zeziviv::buildToolWindows() {
    QMenu* map = menuBar()->findChild<QMenu*>(QStringLiteral("mnuMap"));
    map->addSeparator();

    const auto addToMenu = [map](QAction* action, const QString& caption, const char* name,
                                 Qt::Key key) {
        action->setText(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        map->addAction(action);
    };

    overview_ = new OverviewWindow(state_, pictures_);
    auto* overviewDock =
        new ToolDock(overview_, QStringLiteral("OverviewDock"), Qt::RightDockWidgetArea, this);
    addToMenu(overviewDock->toggleAction(), QStringLiteral("&Overview"), "mnuOverview", Qt::Key_M);
    connect(this, &Zeziviv::mapChanged, overview_, &OverviewWindow::mapChanged);
    connect(this, &Zeziviv::viewMoved, overview_, &OverviewWindow::viewMoved);
    connect(overview_, &OverviewWindow::originRequested, this, [this](int x, int y) {
        mapView_->scrollViewTo({x, y});
    });

    problems_ = new ProblemsWindow(state_);
    auto* problemsDock =
        new ToolDock(problems_, QStringLiteral("ProblemsDock"), Qt::BottomDockWidgetArea, this);
    addToMenu(problemsDock->toggleAction(), QStringLiteral("&Problems"), "mnuProblems", Qt::Key_P);
    connect(this, &Zeziviv::mapChanged, problems_, &ProblemsWindow::mapChanged);
    connect(problems_, &ProblemsWindow::cellActivated, this, &Zeziviv::showProblemCell);

    // The outline of a problem's cell lasts until the view moves.
    connect(this, &Zeziviv::viewMoved, tiles_, [this] { tiles_->setOutlinedBox(-1); });
}

} // namespace zeziviv
