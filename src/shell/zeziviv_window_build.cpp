// The main window's construction: its controls in the specified layout, the
// menus, the tool bar, the palette tree and the tool windows, each connected to
// the handler it serves (zeziviv_window.cpp).

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "shell/campaign_dock.h"
#include "shell/cursor_actions.h"
#include "shell/edit_actions.h"
#include "shell/export_image.h"
#include "shell/layout.h"
#include "shell/overview_window.h"
#include "shell/palette_choice.h"
#include "shell/palette_delegate.h"
#include "shell/palette_search.h"
#include "shell/problems_window.h"
#include "shell/recent_files.h"
#include "shell/tile_grid.h"
#include "shell/window_look.h"
#include "shell/zeziviv_window.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace zeziviv {

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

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
    setCentralWidget(client);

    tiles_ = new TileGrid(pictures_, recipes_, client);
    tiles_->move(layout::kTileGrid.topLeft());
    connect(tiles_, &TileGrid::pressed, this, &Zeziviv::gridPressed);
    connect(tiles_, &TileGrid::moved, this, &Zeziviv::gridMoved);
    connect(tiles_, &TileGrid::released, this, &Zeziviv::gridReleased);
    connect(tiles_, &TileGrid::left, this, &Zeziviv::gridLeft);
    connect(tiles_, &TileGrid::focusChanged, this, &Zeziviv::gridFocusChanged);
    tiles_->installEventFilter(this);
    autoScroll_ = new QTimer(this);
    autoScroll_->setInterval(kAutoScrollStepMs);
    connect(autoScroll_, &QTimer::timeout, this, &Zeziviv::autoScroll);

    vScroll_ = new QScrollBar(Qt::Vertical, client);
    vScroll_->setObjectName(QStringLiteral("MapTileVScroll"));
    vScroll_->setGeometry(layout::kVerticalScrollBar);
    hScroll_ = new QScrollBar(Qt::Horizontal, client);
    hScroll_->setObjectName(QStringLiteral("MapTileHScroll"));
    hScroll_->setGeometry(layout::kHorizontalScrollBar);
    // Without tracking, a bar reports a new value once (Change) and the positions of
    // a dragged thumb as they come (Scroll), so each step of the view is composed once.
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setTracking(false);
        bar->setFocusPolicy(Qt::StrongFocus);
    }
    hScroll_->installEventFilter(this);
    connect(hScroll_, &QScrollBar::valueChanged, this, &Zeziviv::MapTileHScroll_Change);
    connect(hScroll_, &QScrollBar::sliderMoved, this, &Zeziviv::MapTileHScroll_Scroll);
    connect(vScroll_, &QScrollBar::valueChanged, this, &Zeziviv::MapTileVScroll_Change);
    connect(vScroll_, &QScrollBar::sliderMoved, this, &Zeziviv::MapTileVScroll_Scroll);

    palette_ = new QTreeWidget(client);
    palette_->setObjectName(QStringLiteral("MapComponents"));
    palette_->setHeaderHidden(true);
    palette_->setColumnCount(1);
    palette_->setIconSize(QSize(kBoxPixels, kBoxPixels));
    palette_->setItemDelegate(new PaletteDelegate(palette_));
    palette_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys and the mouse move the current node; the window chooses what
    // they reach, and the chosen node alone is selected (showPaletteChoice).
    palette_->setSelectionMode(QAbstractItemView::NoSelection);
    // A click chooses and leaves the keys where they were (the map's, for its
    // single-key tools); Tab brings them to the tree.
    palette_->setFocusPolicy(Qt::TabFocus);
    // Rows differ in height (pictures, captions only): scroll by pixels so that the
    // current node can always be brought into view.
    palette_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Captions are shown whole; a long one scrolls the palette sideways.
    palette_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    palette_->header()->setStretchLastSection(false);
    // Each click on a category's name opens or closes it (a double click is two).
    palette_->setExpandsOnDoubleClick(false);
    connect(palette_, &QTreeWidget::itemClicked, this, &Zeziviv::MapComponents_NodeClick);
    // The node the keys move to is the choice, as a click on it is; Enter on it
    // (or a click, where the desktop activates on one) chooses it too. A
    // category they reach keeps the choice.
    const auto chooseComponent = [this](QTreeWidgetItem* node) {
        if (const PaletteNode* component = paletteNodeOf(node);
            component && !isCategory(*component))
            MapComponents_NodeClick(node);
    };
    connect(palette_, &QTreeWidget::currentItemChanged, this, chooseComponent);
    connect(palette_, &QTreeWidget::itemActivated, this, chooseComponent);

    // The search field stands at the top of the palette's column, the tree below it.
    paletteSearch_ = new PaletteSearch(palette_, client);
    const int searchHeight = paletteSearch_->sizeHint().height();
    paletteSearch_->setGeometry(layout::kPalette.left(), layout::kPalette.top(),
                                layout::kPalette.width(), searchHeight);
    palette_->setGeometry(layout::kPalette.adjusted(0, searchHeight, 0, 0));
    connect(paletteSearch_, &PaletteSearch::chosen, this, &Zeziviv::MapComponents_NodeClick);

    shiftFrame_ = new QGroupBox(QStringLiteral("Shift map"), client);
    shiftFrame_->setObjectName(QStringLiteral("Frame1"));
    shiftFrame_->setGeometry(layout::kShiftFrame);
    shiftFrame_->setStyleSheet(shiftFrameStyle());
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(shiftFrame_);
        button->setObjectName(QStringLiteral("btnShiftMap%1").arg(i));
        button->setGeometry(layout::shiftButton(i));
        button->setIcon(QIcon(QPixmap::fromImage(art::shiftArrow(i))));
        button->setIconSize(QSize(kBoxPixels, kBoxPixels));
        button->setAccessibleName(
            QStringList{"Shift left", "Shift up", "Shift down", "Shift right"}.at(i));
        connect(button, &QToolButton::clicked, this, [this, i] { btnShiftMap_Click(i); });
        shiftButtons_[static_cast<std::size_t>(i)] = button;
    }

    eraseButton_ = new QPushButton(QStringLiteral("Erase"), client);
    eraseButton_->setObjectName(QStringLiteral("EraseBtn"));
    eraseButton_->setGeometry(layout::kEraseButton);
    givePanelButtonLook(eraseButton_);
    // Pressed for as long as erase mode lasts.
    eraseButton_->setCheckable(true);
    connect(eraseButton_, &QPushButton::clicked, this, &Zeziviv::EraseBtn_Click);
    // E presses it from the keys, as B, R, F and S choose the tools.
    const QKeySequence eraseKey(Qt::Key_E);
    eraseButton_->setToolTip(QStringLiteral("Erase (%1)\n").arg(eraseKey.toString()) +
                             text(kEraseClickText));
    auto* erase = new QShortcut(eraseKey, this);
    erase->setObjectName(QStringLiteral("EraseKey"));
    connect(erase, &QShortcut::activated, this, &Zeziviv::EraseBtn_Click);

    setTabOrder(hScroll_, vScroll_);
    // The tile grid takes the focus after its scroll bars, for its cell cursor.
    setTabOrder(vScroll_, tiles_);
    setTabOrder(tiles_, paletteSearch_);
    setTabOrder(paletteSearch_, palette_);
    QWidget* previous = palette_;
    for (QAbstractButton* button : shiftButtons_) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, eraseButton_);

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
    edit->addAction(paletteSearch_->findAction());
    setStandardShortcut(paletteSearch_->findAction(), QKeySequence::Find,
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

// The Overview and Problems windows, their commands at the end of the Map menu,
// and what they follow.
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

    overview_ = new OverviewWindow(state_, pictures_, this);
    addToMenu(overview_->toggleAction(), QStringLiteral("&Overview"), "mnuOverview", Qt::Key_M);
    connect(this, &Zeziviv::mapChanged, overview_, &OverviewWindow::mapChanged);
    connect(this, &Zeziviv::viewMoved, overview_, &OverviewWindow::viewMoved);
    connect(overview_, &OverviewWindow::originRequested, this, [this](int x, int y) {
        scrollViewTo({x, y});
    });

    problems_ = new ProblemsWindow(state_, this);
    addToMenu(problems_->toggleAction(), QStringLiteral("&Problems"), "mnuProblems", Qt::Key_P);
    connect(this, &Zeziviv::mapChanged, problems_, &ProblemsWindow::mapChanged);
    connect(problems_, &ProblemsWindow::cellActivated, this, &Zeziviv::showProblemCell);

    // The outline of a problem's cell lasts until the view moves.
    connect(this, &Zeziviv::viewMoved, tiles_, [this] { tiles_->setOutlinedBox(-1); });
}

// The palette nodes in their order of insertion, each placed relative to a node
// inserted before it, with the component picture in its overlay form.
void Zeziviv::buildPalette() {
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const PaletteNode& node : kPaletteNodes) {
        auto* item = new QTreeWidgetItem;
        const QString key = text(node.key);
        item->setText(0, text(node.caption));
        item->setData(0, Qt::UserRole, key);
        // The full name, also for the floors and walls that show only a picture
        // and for captions too long for the palette.
        if (node.field != SelectionField::None)
            item->setToolTip(0, text(componentName(node)));
        if (const QImage* picture = pictures_.picture(node.picture, PictureSet::Form::Overlay))
            item->setIcon(0, QIcon(QPixmap::fromImage(*picture)));

        QTreeWidgetItem* relative = nodes.value(text(node.relative));
        switch (node.relation) {
        case NodeRelation::Root:
            palette_->addTopLevelItem(item);
            break;
        case NodeRelation::LastChild:
            relative->addChild(item);
            break;
        case NodeRelation::NextSibling:
            if (QTreeWidgetItem* parent = relative->parent())
                parent->insertChild(parent->indexOfChild(relative) + 1, item);
            else
                palette_->insertTopLevelItem(palette_->indexOfTopLevelItem(relative) + 1, item);
            break;
        }
        nodes.insert(key, item);
    }
}

} // namespace zeziviv
