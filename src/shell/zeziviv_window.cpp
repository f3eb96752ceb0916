#include "shell/zeziviv_window.h"

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "core/editing/selection.h"
#include "core/editing/shifting.h"
#include "core/session/status_text.h"
#include "core/view/overview.h"
#include "platform/file_names.h"
#include "shell/about_box.h"
#include "shell/edit_actions.h"
#include "shell/export_image.h"
#include "shell/layout.h"
#include "shell/overview_window.h"
#include "shell/palette_delegate.h"
#include "shell/problems_window.h"
#include "shell/qt_questions.h"
#include "shell/system_clipboard.h"
#include "shell/recent_files.h"
#include "shell/restore_backup_dialog.h"
#include "shell/tile_grid.h"
#include "shell/window_look.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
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
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <algorithm>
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
    for (int size : art::kIconSizes)
        icon.addPixmap(QPixmap::fromImage(art::windowIcon(size)));
    setWindowIcon(icon);

    buildControls();
    buildMenus();
    buildToolBar();
    buildPalette();

    questions_ = makeQuestions(this);
    files_ = std::make_unique<FileCommands>(state_, *questions_);
    clipboard_ = new SystemClipboard(this);
    blocks_ = std::make_unique<BlockClipboard>(*clipboard_);
    connect(clipboard_, &SystemClipboard::changed, this, [this](bool offersText) {
        blocks_->clipboardChanged(offersText);
        showState();
    });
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
    connect(tiles_, &TileGrid::pressed, this, &Zeziviv::gridPressed);
    connect(tiles_, &TileGrid::moved, this, &Zeziviv::gridMoved);
    connect(tiles_, &TileGrid::released, this, &Zeziviv::gridReleased);
    connect(tiles_, &TileGrid::left, this, &Zeziviv::gridLeft);
    tiles_->installEventFilter(this);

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
    palette_->setItemDelegate(new PaletteDelegate(palette_));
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
    giveSteelLook(eraseButton_);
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
    };
    static constexpr ToolRow kTools[] = {
        {ToolKind::Brush, "toolBrush", "Brush", Qt::Key_B},
        {ToolKind::Rectangle, "toolRectangle", "Rectangle", Qt::Key_R},
        {ToolKind::Fill, "toolFill", "Fill", Qt::Key_F},
        {ToolKind::Select, "toolSelect", "Select", Qt::Key_S},
    };
    for (const ToolRow& row : kTools) {
        QAction* action =
            bar->addAction(toolIcon(static_cast<int>(row.tool)), QString::fromLatin1(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(row.key));
        action->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(row.caption),
                                                         QKeySequence(row.key).toString()));
        action->setChecked(row.tool == ToolKind::Brush);
        toolActions_->addAction(action);
        const ToolKind tool = row.tool;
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
    const std::vector<ClearedScenery> mended = state_.mendShown(state_.view);
    composeView(state_.document().cells, state_.view, recipes_);
    if (!mended.empty())
        tellCleared(mended);
}

void Zeziviv::tellCleared(const std::vector<ClearedScenery>& cleared) {
    statusBar()->showMessage(text(clearedSceneryText(cleared)), kClearedMessageMs);
    emit mapChanged(ChangedArea::of(clearedCells(cleared)));
}

void Zeziviv::refresh() {
    Form_Paint();
    tiles_->update();
    showState();
}

void Zeziviv::showState() {
    const bool changed = state_.isChanged();
    setWindowTitle(text(windowTitleFor(state_.document().fileName, changed, "[*]")));
    // Qt sets the title anew on every call, also without a change: once per change.
    if (isWindowModified() != changed)
        setWindowModified(changed);
    const std::optional<CellPos> pointer = tools_.pointer();
    statusText_->setText(text(pointer ? cellStatusText(state_.document().cells, *pointer)
                                      : selectionStatusText(state_.selection)));
    eraseButton_->setChecked(state_.selection.isErasing());
    toolText_->setText(text(tools_.current().name()));
    edit_->update(state_.history(), !state_.marked.empty(), blocks_->mayPaste(state_.copied));

    const Viewport& view = state_.view;
    QList<TileGrid::Mark> marks;
    for (const ToolMark& mark : tools_.marks()) {
        const CellRect& cells = mark.cells;
        const QRect boxes(cells.left - view.originX, cells.top - view.originY, cells.width(),
                          cells.height());
        marks.append({boxes, static_cast<TileGrid::Mark::Kind>(mark.kind)});
    }
    tiles_->setMarks(marks);
    if (overview_)
        overview_->setSelection(state_.marked);
}

void Zeziviv::showChange(const ChangedArea& area) {
    if (area.wholeMap) {
        refresh();
    } else {
        std::vector<ClearedScenery> mended;
        for (const CellPos cell : cellsToRedraw(area)) {
            const std::optional<int> box = state_.view.boxOfCell(cell);
            if (!box)
                continue;
            if (const std::optional<std::int16_t> code = state_.mendShown(cell))
                mended.push_back({cell, *code});
            recipes_[static_cast<std::size_t>(*box)] =
                composeCell(state_.document().cells, cell.x, cell.y);
            tiles_->update(TileGrid::pictureRect(*box));
        }
        if (!mended.empty())
            tellCleared(mended);
        showState();
    }
    emit mapChanged(area);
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

CellPos Zeziviv::cellAt(QPoint columnRow) const {
    return {state_.view.originX + columnRow.x(), state_.view.originY + columnRow.y()};
}

void Zeziviv::gridPressed(QPoint columnRow, MouseButton button) {
    tools_.press(cellAt(columnRow), button);
    showState();
}

void Zeziviv::gridMoved(QPoint columnRow) {
    tools_.move(cellAt(columnRow));
    showState();
}

void Zeziviv::gridReleased(QPoint columnRow, MouseButton button) {
    tools_.release(cellAt(columnRow), button);
    showState();
}

void Zeziviv::gridLeft() {
    tools_.leave();
    showState();
}

void Zeziviv::mnuUndo_Click() {
    state_.undo();
}

void Zeziviv::mnuRedo_Click() {
    state_.redo();
}

bool Zeziviv::choosePaletteNode(std::string_view key) {
    const QString wanted = text(key);
    for (QTreeWidgetItemIterator it(palette_); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == wanted) {
            palette_->setCurrentItem(*it);
            MapComponents_NodeClick(*it);
            return true;
        }
    }
    return false;
}

void Zeziviv::MapComponents_NodeClick(QTreeWidgetItem* Node) {
    if (Node == nullptr)
        return;
    const QByteArray key = Node->data(0, Qt::UserRole).toString().toUtf8();
    chooseNode(state_, std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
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
    emit viewMoved();
}

void Zeziviv::EraseBtn_Click() {
    startErasing(state_.selection);
    showState();
}

void Zeziviv::btnShiftMap_Click(int Index) {
    if (Index < 0 || Index > 3)
        return;
    const auto ask = [this](std::string_view question) { return askYesNo(this, question); };
    shiftMap(state_, static_cast<ShiftDirection>(Index), ask);
}

// The file commands may save the map before they are called off, so each ends by
// showing the state, whatever the outcome.
void Zeziviv::mnuNew_Click() {
    if (files_->newMap()) {
        resetScrollBars();
        refresh();
    }
    showState();
}

void Zeziviv::mnuOpen_Click() {
    files_->openMap();
    showState();
}

bool Zeziviv::openFile(const QString& fileName) {
    return openFile(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString());
}

bool Zeziviv::openFile(const std::string& fileName) {
    const bool read = files_->openFile(fileName);
    showState();
    return read;
}

void Zeziviv::mnuSave_Click() {
    files_->save();
    showState();
}

void Zeziviv::mnuSaveAs_Click() {
    files_->saveAs();
    showState();
}

void Zeziviv::mnuRestoreBackup_Click() {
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
    files_->editMapId();
    showState();
}

void Zeziviv::mnuAbout_Click() {
    showAboutBox(this);
}

void Zeziviv::setTool(ToolKind tool) {
    tools_.choose(tool);
    toolActions_->actions().at(static_cast<qsizetype>(tool))->setChecked(true);
    showState();
}

void Zeziviv::cancelToolAction() {
    tools_.escape();
    showState();
}

void Zeziviv::mnuCopy_Click() {
    if (const CellBlock* block = copyMarked(state_))
        blocks_->copy(*block);
    showState();
}

void Zeziviv::mnuCut_Click() {
    if (const CellBlock* block = cutMarked(state_))
        blocks_->copy(*block);
    showState();
}

void Zeziviv::mnuDelete_Click() {
    deleteMarked(state_);
}

void Zeziviv::mnuSelectAll_Click() {
    markAll(state_);
    showState();
}

void Zeziviv::mnuPaste_Click() {
    std::variant<CellBlock, std::string> block = blocks_->blockToPaste(state_.copied);
    if (auto* reason = std::get_if<std::string>(&block))
        questions_->tellError(*reason);
    else
        tools_.startPasting(std::move(std::get<CellBlock>(block)));
    showState();
}

void Zeziviv::closeEvent(QCloseEvent* event) {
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
