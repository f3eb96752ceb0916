#include "shell/zeziviv_window.h"

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "core/editing/selection.h"
#include "core/editing/shifting.h"
#include "core/session/status_text.h"
#include "core/view/overview.h"
#include "platform/file_names.h"
#include "shell/about_box.h"
#include "shell/layout.h"
#include "shell/overview_window.h"
#include "shell/problems_window.h"
#include "shell/qt_questions.h"
#include "shell/recent_files.h"
#include "shell/restore_backup_dialog.h"
#include "shell/tile_grid.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <bitset>
#include <cstdlib>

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

// A question without an icon under the program's title; true for Yes.
bool askYesNo(QWidget* parent, std::string_view question) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zeziviv"), text(question),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

Zeziviv::Zeziviv(PictureSet pictures, QWidget* parent)
    : QMainWindow(parent), pictures_(std::move(pictures)) {
    setObjectName(QStringLiteral("Zeziviv"));
    setAcceptDrops(true);
    QIcon icon;
    for (int size : {32, 48})
        icon.addPixmap(QPixmap::fromImage(art::windowIcon(size)));
    setWindowIcon(icon);

    buildControls();
    buildMenus();
    buildToolBar();
    buildPalette();

    questions_ = makeQuestions(this);
    files_ = std::make_unique<FileCommands>(state_, *questions_);
    state_.onMapChanged = [this](const ChangedArea& area) { showChange(area); };
    recent_ = new RecentFiles(recentMenu_, *questions_, this);
    connect(recent_, &RecentFiles::chosen, this, [this](const std::string& f) { openFile(f); });
    files_->setFileUsed([this](const std::string& fileName) { recent_->add(fileName); });

    ClearMap();
    refresh();
    buildToolWindows();

    // The client area keeps its size; the window grows by the bars above and
    // below it.
    resize(layout::kClientArea.width(), layout::kClientArea.height() +
                                            menuBar()->sizeHint().height() +
                                            findChild<QToolBar*>("Tools")->sizeHint().height() +
                                            statusBar()->sizeHint().height());
    hScroll_->setFocus();
}

Zeziviv::~Zeziviv() = default;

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
    connect(tiles_, &TileGrid::boxReleased, this, &Zeziviv::MapTile_MouseUp);
    connect(tiles_, &TileGrid::boxClicked, this, &Zeziviv::MapTile_Click);
    // No click follows this release, so nothing must be left waiting to swallow one.
    connect(tiles_, &TileGrid::clickAbandoned, this, [this] { state_.ignoreNextClick = false; });
    connect(tiles_, &TileGrid::boxHovered, this, &Zeziviv::MapTile_MouseMove);
    tiles_->installEventFilter(this);
    connect(tiles_, &TileGrid::strokeStarted, this, &Zeziviv::MapTile_StrokeStart);
    connect(tiles_, &TileGrid::strokeMoved, this, &Zeziviv::MapTile_StrokeMove);
    connect(tiles_, &TileGrid::strokePaused, this, &Zeziviv::MapTile_StrokePause);
    connect(tiles_, &TileGrid::strokeFinished, this, &Zeziviv::finishStroke);
    connect(tiles_, &TileGrid::toolPressed, this, &Zeziviv::MapTile_ToolPress);
    connect(tiles_, &TileGrid::toolReleased, this, &Zeziviv::MapTile_ToolRelease);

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
    palette_->setGeometry(layout::kPalette);
    palette_->setHeaderHidden(true);
    palette_->setColumnCount(1);
    palette_->setIconSize(QSize(kBoxPixels, kBoxPixels));
    palette_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows differ in height (pictures, captions only): scroll by pixels so that the
    // current node can always be brought into view.
    palette_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Captions are shown whole; a long one scrolls the palette sideways.
    palette_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    palette_->header()->setStretchLastSection(false);
    connect(palette_, &QTreeWidget::itemClicked, this, &Zeziviv::MapComponents_NodeClick);
    // Enter on the current node chooses it too, for the keyboard.
    connect(palette_, &QTreeWidget::itemActivated, this, &Zeziviv::MapComponents_NodeClick);

    shiftFrame_ = new QGroupBox(QStringLiteral("Shift map"), client);
    shiftFrame_->setObjectName(QStringLiteral("Frame1"));
    shiftFrame_->setGeometry(layout::kShiftFrame);
    shiftFrame_->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame1 { background: black; border: 1px solid #808080; margin-top: 6px; }"
        "QGroupBox#Frame1::title { color: white; subcontrol-origin: margin; left: 6px;"
        " padding: 0 2px; }"
        "QToolButton { background: black; border: 2px inset #808080; }"));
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
    // Pressed for as long as erase mode lasts.
    eraseButton_->setCheckable(true);
    connect(eraseButton_, &QPushButton::clicked, this, &Zeziviv::EraseBtn_Click);

    setTabOrder(hScroll_, vScroll_);
    setTabOrder(vScroll_, palette_);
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
    item(file, "mnuRestoreBackup", QStringLiteral("Restore &Backup..."),
         &Zeziviv::mnuRestoreBackup_Click);
    setStandardShortcut(item(file, "mnuSave", QStringLiteral("&Save"), &Zeziviv::mnuSave_Click),
                        QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    setStandardShortcut(
        item(file, "mnuSaveAs", QStringLiteral("Save &As"), &Zeziviv::mnuSaveAs_Click),
        QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    setStandardShortcut(item(file, "mnuExit", QStringLiteral("E&xit"), &Zeziviv::mnuExit_Click),
                        QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    undoAction_ = edit->addAction(QStringLiteral("&Undo"));
    undoAction_->setObjectName(QStringLiteral("mnuUndo"));
    undoAction_->setShortcut(QKeySequence::Undo);
    connect(undoAction_, &QAction::triggered, this, &Zeziviv::mnuUndo_Click);
    redoAction_ = edit->addAction(QStringLiteral("&Redo"));
    redoAction_->setObjectName(QStringLiteral("mnuRedo"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redoAction_->setShortcuts(redoKeys);
    connect(redoAction_, &QAction::triggered, this, &Zeziviv::mnuRedo_Click);
    edit->addSeparator();
    const auto editItem = [this, edit](const char* name, const QString& caption,
                                       QKeySequence::StandardKey key, void (Zeziviv::*handler)()) {
        QAction* action = edit->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    cutAction_ =
        editItem("mnuCut", QStringLiteral("Cu&t"), QKeySequence::Cut, &Zeziviv::mnuCut_Click);
    copyAction_ =
        editItem("mnuCopy", QStringLiteral("&Copy"), QKeySequence::Copy, &Zeziviv::mnuCopy_Click);
    pasteAction_ = editItem("mnuPaste", QStringLiteral("&Paste"), QKeySequence::Paste,
                            &Zeziviv::mnuPaste_Click);
    deleteAction_ = editItem("mnuDelete", QStringLiteral("&Delete"), QKeySequence::Delete,
                             &Zeziviv::mnuDelete_Click);
    editItem("mnuSelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll,
             &Zeziviv::mnuSelectAll_Click);
    // The clipboard may gain a block from elsewhere at any time.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &Zeziviv::updateEditMenu);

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
    bar->setIconSize(QSize(24, 24));
    tools_ = new QActionGroup(this);
    tools_->setExclusive(true);
    struct ToolRow {
        Tool tool;
        const char* name;
        const char* caption;
        Qt::Key key;
    };
    static constexpr ToolRow kTools[] = {
        {Tool::Brush, "toolBrush", "Brush", Qt::Key_B},
        {Tool::Rectangle, "toolRectangle", "Rectangle", Qt::Key_R},
        {Tool::Fill, "toolFill", "Fill", Qt::Key_F},
        {Tool::Select, "toolSelect", "Select", Qt::Key_S},
    };
    for (const ToolRow& row : kTools) {
        QAction* action =
            bar->addAction(QIcon(QPixmap::fromImage(art::toolIcon(static_cast<int>(row.tool)))),
                           QString::fromLatin1(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(row.key));
        action->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(row.caption),
                                                         QKeySequence(row.key).toString()));
        action->setChecked(row.tool == Tool::Brush);
        tools_->addAction(action);
        const Tool tool = row.tool;
        connect(action, &QAction::triggered, this, [this, tool] { setTool(tool); });
    }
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
    // Through the scroll bars, so that the view moves as the bars move it.
    connect(overview_, &OverviewWindow::originRequested, this, [this](int x, int y) {
        hScroll_->setValue(x);
        vScroll_->setValue(y);
    });

    problems_ = new ProblemsWindow(state_, this);
    addToMenu(problems_->toggleAction(), QStringLiteral("&Problems"), "mnuProblems", Qt::Key_P);
    connect(this, &Zeziviv::mapChanged, problems_, &ProblemsWindow::mapChanged);
    connect(problems_, &ProblemsWindow::cellActivated, this, &Zeziviv::showProblemCell);

    // The outline of a problem's cell lasts until the view moves.
    connect(this, &Zeziviv::viewMoved, tiles_, [this] { tiles_->setOutlinedBox(-1); });
}

void Zeziviv::showProblemCell(int x, int y) {
    const CellPos cell{x, y};
    const CellPos origin = originShowing(state_.view, cell);
    hScroll_->setValue(origin.x);
    vScroll_->setValue(origin.y);
    tiles_->setOutlinedBox(state_.view.boxOfCell(cell).value_or(-1));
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

void Zeziviv::Form_Paint() {
    // Unknown scenery on screen is cleared first; that is not an edit of the map,
    // but the views that draw the stored cells hear of it.
    const std::vector<CellPos> mended = mendShownScenery(state_.document.cells, state_.view);
    composeView(state_.document.cells, state_.view, recipes_);
    if (!mended.empty())
        emit mapChanged(ChangedArea{false, mended});
}

void Zeziviv::refresh() {
    Form_Paint();
    tiles_->update();
    showState();
}

void Zeziviv::showState() {
    const MapDocument& document = state_.document;
    setWindowTitle(text(windowTitleFor(document.fileName, document.changed, "[*]")));
    // Qt sets the title anew on every call, also without a change: once per change.
    if (isWindowModified() != document.changed)
        setWindowModified(document.changed);
    statusText_->setText(
        text(hoveredBox_ >= 0 ? cellStatusText(document.cells, state_.view.cellOfBox(hoveredBox_))
                              : selectionStatusText(state_.selection)));
    eraseButton_->setChecked(state_.selection.isErasing());
}

void Zeziviv::showChange(const ChangedArea& area) {
    if (area.wholeMap) {
        refresh();
    } else {
        // A cell's picture depends on the floors around it (an entry faces a
        // floor beside it, a door turns by the floors left and up-left of it), so
        // each changed cell recomposes the boxes of its 3 x 3 block, each box once.
        const Viewport& view = state_.view;
        std::bitset<kBoxCount> boxes;
        for (const CellPos cell : area.cells)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (const auto box = view.boxOfCell({cell.x + dx, cell.y + dy}))
                        boxes.set(static_cast<std::size_t>(*box));
        std::vector<CellPos> mended;
        for (int box = 0; box < kBoxCount; ++box) {
            if (!boxes.test(static_cast<std::size_t>(box)))
                continue;
            const CellPos cell = view.cellOfBox(box);
            if (mendShownScenery(state_.document.cells, cell))
                mended.push_back(cell);
            recipes_[static_cast<std::size_t>(box)] =
                composeCell(state_.document.cells, cell.x, cell.y);
            tiles_->update(TileGrid::pictureRect(box));
        }
        if (!mended.empty())
            emit mapChanged(ChangedArea{false, mended});
        showState();
    }
    updateEditMenu();
    emit mapChanged(area);
}

void Zeziviv::updateEditMenu() {
    const QString undoName = QString::fromStdString(state_.history.undoName());
    const QString redoName = QString::fromStdString(state_.history.redoName());
    undoAction_->setEnabled(state_.history.canUndo());
    undoAction_->setText(undoName.isEmpty() ? QStringLiteral("&Undo")
                                            : QStringLiteral("&Undo %1").arg(undoName));
    redoAction_->setEnabled(state_.history.canRedo());
    redoAction_->setText(redoName.isEmpty() ? QStringLiteral("&Redo")
                                            : QStringLiteral("&Redo %1").arg(redoName));
    const bool marked = !selected_.empty();
    cutAction_->setEnabled(marked);
    copyAction_->setEnabled(marked);
    deleteAction_->setEnabled(marked);
    pasteAction_->setEnabled(copied_.has_value() ||
                             !QGuiApplication::clipboard()->text().isEmpty());
}

void Zeziviv::resetScrollBars() {
    // Values first (each change runs the bar's change handler), then the limits.
    hScroll_->setValue(0);
    vScroll_->setValue(0);
    hScroll_->setMaximum(state_.view.horizontalMaximum());
    vScroll_->setMaximum(state_.view.verticalMaximum());
    hScroll_->setPageStep(state_.view.horizontalLargeStep());
    vScroll_->setPageStep(state_.view.verticalLargeStep());
    hScroll_->setSingleStep(1);
    vScroll_->setSingleStep(1);
}

void Zeziviv::ClearMap() {
    zeziviv::ClearMap(state_);
    resetScrollBars();
}

void Zeziviv::MapTile_Click(int Index) {
    tileClick(state_, Index);
}

void Zeziviv::MapTile_MouseUp(int Index, MouseButton Button) {
    tileRelease(state_, Index, Button);
}

void Zeziviv::MapTile_StrokeStart(int Index, MouseButton Button) {
    finishStroke();
    // The drag takes the place of the click, so nothing is left to swallow.
    state_.ignoreNextClick = false;
    stroke_.emplace(state_.document,
                    Button == MouseButton::Right ? Stroke::Kind::Clear : Stroke::Kind::Place,
                    state_.selection);
    MapTile_StrokeMove(Index);
}

void Zeziviv::MapTile_StrokeMove(int Index) {
    if (!stroke_)
        return;
    const std::vector<CellPos> painted = stroke_->moveTo(state_.view.cellOfBox(Index));
    if (!painted.empty())
        tellMapChanged(state_, ChangedArea{false, painted});
}

void Zeziviv::MapTile_StrokePause() {
    if (stroke_)
        stroke_->pause();
}

void Zeziviv::finishStroke() {
    if (!stroke_)
        return;
    const std::string name = stroke_->kind() == Stroke::Kind::Clear ? std::string(kClearCellsStep)
                                                                    : paintStepName(state_);
    MapChange change = stroke_->finish(name);
    stroke_.reset();
    recordChange(state_, std::move(change), true);
    updateEditMenu();
    showState();
}

void Zeziviv::mnuUndo_Click() {
    finishStroke();
    undo(state_);
}

void Zeziviv::mnuRedo_Click() {
    finishStroke();
    redo(state_);
}

void Zeziviv::MapComponents_NodeClick(QTreeWidgetItem* Node) {
    if (Node == nullptr)
        return;
    const QByteArray key = Node->data(0, Qt::UserRole).toString().toUtf8();
    chooseNode(state_, std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    showState();
}

void Zeziviv::MapTile_MouseMove(int box) {
    hoveredBox_ = box;
    if (tiles_->mode() == TileGrid::Mode::Tool)
        MapTile_ToolMove(box);
    showState();
}

void Zeziviv::MapTileHScroll_Change() {
    moveView(hScroll_->value(), state_.view.originY);
}

// While the thumb is dragged, the view follows the thumb's position.
void Zeziviv::MapTileHScroll_Scroll() {
    moveView(hScroll_->sliderPosition(), state_.view.originY);
}

void Zeziviv::MapTileVScroll_Change() {
    moveView(state_.view.originX, vScroll_->value());
}

void Zeziviv::MapTileVScroll_Scroll() {
    moveView(state_.view.originX, vScroll_->sliderPosition());
}

void Zeziviv::moveView(int originX, int originY) {
    state_.view.originX = static_cast<std::int16_t>(originX);
    state_.view.originY = static_cast<std::int16_t>(originY);
    refresh();
    updateMarks();
    emit viewMoved();
}

void Zeziviv::EraseBtn_Click() {
    startErasing(state_.selection);
    showState();
}

void Zeziviv::btnShiftMap_Click(int Index) {
    if (Index < 0 || Index > 3)
        return;
    finishStroke();
    const auto ask = [this](std::string_view question) { return askYesNo(this, question); };
    shiftMap(state_, static_cast<ShiftDirection>(Index), ask);
}

// The file commands may save the map before they are called off, so each ends by
// showing the state, whatever the outcome.
void Zeziviv::mnuNew_Click() {
    finishStroke();
    if (files_->newMap()) {
        resetScrollBars();
        refresh();
    }
    showState();
}

void Zeziviv::mnuOpen_Click() {
    finishStroke();
    files_->openMap();
    showState();
}

bool Zeziviv::openFile(const QString& fileName) {
    return openFile(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString());
}

bool Zeziviv::openFile(const std::string& fileName) {
    finishStroke();
    const bool read = files_->openFile(fileName);
    showState();
    return read;
}

void Zeziviv::mnuSave_Click() {
    finishStroke();
    files_->save();
    showState();
}

void Zeziviv::mnuSaveAs_Click() {
    finishStroke();
    files_->saveAs();
    showState();
}

void Zeziviv::mnuRestoreBackup_Click() {
    finishStroke();
    if (const std::optional<Backup> chosen = RestoreBackupDialog::choose(*files_, this))
        files_->restoreBackup(*chosen);
    showState();
}

QStringList Zeziviv::recentFiles() const {
    return recent_->names();
}

void Zeziviv::mnuExit_Click() {
    close();
}

void Zeziviv::mnuID_Click() {
    finishStroke();
    files_->editMapId();
    showState();
}

void Zeziviv::mnuAbout_Click() {
    showAboutBox(this);
}

void Zeziviv::setTool(Tool tool) {
    finishStroke();
    tool_ = tool;
    static const char* const kToolNames[] = {"Brush", "Rectangle", "Fill", "Select"};
    toolText_->setText(QString::fromLatin1(kToolNames[static_cast<int>(tool)]));
    dragFrom_.reset();
    fillBox_ = -1;
    const auto index = static_cast<qsizetype>(tool);
    if (tools_ && index < tools_->actions().size())
        tools_->actions().at(index)->setChecked(true);
    updateGridMode();
    updateMarks();
}

void Zeziviv::updateGridMode() {
    tiles_->setMode(tool_ == Tool::Brush && !pasting_ ? TileGrid::Mode::Brush
                                                      : TileGrid::Mode::Tool);
}

void Zeziviv::updateMarks() {
    QList<TileGrid::Mark> marks;
    const auto inView = [this](const CellRect& rect) {
        return QRect(rect.left - state_.view.originX, rect.top - state_.view.originY, rect.width(),
                     rect.height());
    };
    if (!selected_.empty())
        marks.append({inView(selected_), TileGrid::Mark::Kind::Selection});
    if (dragFrom_ && tool_ == Tool::Rectangle)
        marks.append(
            {inView(CellRect::spanning(*dragFrom_, dragTo_)), TileGrid::Mark::Kind::Rubber});
    // The block to paste lies with its top-left cell under the pointer.
    if (pasting_ && hoveredBox_ >= 0)
        marks.append({QRect(hoveredBox_ % kViewColumns, hoveredBox_ / kViewColumns, pasting_->width,
                            pasting_->height),
                      TileGrid::Mark::Kind::Paste});
    tiles_->setMarks(marks);
    if (overview_)
        overview_->setSelection(selected_);
}

void Zeziviv::cancelToolAction() {
    if (pasting_) {
        pasting_.reset();
        updateGridMode();
    } else if (dragFrom_ && tool_ == Tool::Rectangle) {
        dragFrom_.reset();
    } else if (!selected_.empty()) {
        // Nothing under way: Escape lets go of the marked cells.
        selected_ = {};
        updateEditMenu();
    }
    updateMarks();
}

void Zeziviv::MapTile_ToolPress(int Index, MouseButton Button) {
    const CellPos cell = state_.view.cellOfBox(Index);
    if (pasting_) {
        if (Button == MouseButton::Left)
            pasteBlock(state_, *pasting_, cell);
        pasting_.reset();
        updateGridMode();
        updateMarks();
        return;
    }
    switch (tool_) {
    case Tool::Brush:
        break;
    case Tool::Rectangle:
        dragFrom_ = cell;
        dragTo_ = cell;
        dragButton_ = Button;
        break;
    case Tool::Fill:
        fillBox_ = Index;
        break;
    case Tool::Select:
        if (Button == MouseButton::Left) {
            dragFrom_ = cell;
            dragTo_ = cell;
            selected_ = CellRect::spanning(cell, cell);
            updateEditMenu();
        }
        break;
    }
    updateMarks();
}

void Zeziviv::MapTile_ToolMove(int Index) {
    if (Index >= 0 && dragFrom_) {
        dragTo_ = state_.view.cellOfBox(Index);
        if (tool_ == Tool::Select)
            selected_ = CellRect::spanning(*dragFrom_, dragTo_);
    }
    updateMarks();
}

void Zeziviv::MapTile_ToolRelease(int Index, MouseButton Button) {
    if (tool_ == Tool::Rectangle && dragFrom_) {
        const CellRect rect = CellRect::spanning(*dragFrom_, dragTo_);
        dragFrom_.reset();
        updateMarks();
        fillRectangle(state_, rect, dragButton_);
    } else if (tool_ == Tool::Fill && fillBox_ >= 0) {
        const int pressed = fillBox_;
        fillBox_ = -1;
        if (Index == pressed)
            fillArea(state_, state_.view.cellOfBox(Index), Button);
    } else if (tool_ == Tool::Select && dragFrom_) {
        dragFrom_.reset();
        updateEditMenu();
        updateMarks();
    }
}

void Zeziviv::mnuCopy_Click() {
    if (selected_.empty())
        return;
    copied_ = copyBlock(state_.document.cells, selected_);
    copiedText_ = QString::fromStdString(blockText(*copied_));
    QGuiApplication::clipboard()->setText(copiedText_);
    updateEditMenu();
}

void Zeziviv::mnuCut_Click() {
    if (selected_.empty())
        return;
    finishStroke();
    mnuCopy_Click();
    emptyRectangle(state_, selected_, kCutStep);
}

void Zeziviv::mnuDelete_Click() {
    if (selected_.empty())
        return;
    finishStroke();
    emptyRectangle(state_, selected_, kDeleteStep);
}

void Zeziviv::mnuSelectAll_Click() {
    selected_ = CellRect::wholeMap();
    updateEditMenu();
    updateMarks();
}

std::optional<CellBlock> Zeziviv::blockToPaste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty() || (copied_ && text == copiedText_))
        return copied_;
    auto parsed = parseBlockText(text.toStdString());
    if (auto* block = std::get_if<CellBlock>(&parsed))
        return std::move(*block);
    questions_->tellError("The clipboard holds text that is not a block of map cells (" +
                          std::get<std::string>(parsed) + "); nothing was pasted.");
    return std::nullopt;
}

void Zeziviv::mnuPaste_Click() {
    finishStroke();
    std::optional<CellBlock> block = blockToPaste();
    if (!block)
        return;
    pasting_ = std::move(block);
    dragFrom_.reset();
    updateGridMode();
    updateMarks();
}

void Zeziviv::closeEvent(QCloseEvent* event) {
    finishStroke();
    if (files_->close()) {
        event->accept();
    } else {
        event->ignore();
        showState();
    }
}

void Zeziviv::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

// Of several files the first is opened. The opening waits until the drop is over,
// so that the save prompt does not hold up the program the file came from.
void Zeziviv::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        const std::optional<std::string> name = localFileName(url);
        if (!name)
            continue;
        event->acceptProposedAction();
        QMetaObject::invokeMethod(
            this, [this, name = *name] { openFile(name); }, Qt::QueuedConnection);
        return;
    }
}

// The wheel over the grid moves the vertical bar by its wheel step of rows;
// Shift and a sideways wheel move the horizontal bar by columns. The bar takes
// the turn as a wheel over itself without modifiers (with Shift, a bar would
// jump a page), so that its limits and change handler apply as to any scroll.
void Zeziviv::scrollByWheel(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const bool sideways = std::abs(angle.x()) > std::abs(angle.y());
    QScrollBar* bar = sideways || (event->modifiers() & Qt::ShiftModifier) ? hScroll_ : vScroll_;
    const QPoint turn = sideways ? QPoint(angle.x(), 0) : QPoint(0, angle.y());
    QWheelEvent forwarded(bar->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                          QPoint(), turn, event->buttons(), Qt::NoModifier, event->phase(),
                          event->inverted(), event->source());
    QCoreApplication::sendEvent(bar, &forwarded);
    event->accept();
}

bool Zeziviv::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tiles_ && event->type() == QEvent::Wheel) {
        scrollByWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    // Qt's horizontal scroll bar takes the Left key as a step to the right (its
    // controls are inverted so that the wheel turns the natural way); here the
    // arrow keys move the view the way they point.
    if (watched == hScroll_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            hScroll_->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zeziviv
