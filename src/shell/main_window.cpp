// The main window `Zeziviv`: the menus, the tool bar and the status bar, the
// map view and the palette's column in a splitter, the docks, closing (the
// save prompt), drops and the settings it keeps. Its handlers turn one widget
// event into one call of the editor's core and show what changed.

#include "shell/main_window.h"

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "core/editing/selection.h"
#include "core/editing/shifting.h"
#include "core/session/status_text.h"
#include "core/view/overview.h"
#include "core/view/window_placement.h"
#include "platform/file_names.h"
#include "shell/about_box.h"
#include "shell/campaign_dock.h"
#include "shell/edit_actions.h"
#include "shell/export_image.h"
#include "shell/map_view.h"
#include "shell/overview_window.h"
#include "shell/palette_choice.h"
#include "shell/palette_delegate.h"
#include "shell/palette_dock.h"
#include "shell/palette_search.h"
#include "shell/problems_window.h"
#include "shell/qt_questions.h"
#include "shell/recent_files.h"
#include "shell/restore_backup_dialog.h"
#include "shell/single_keys.h"
#include "shell/system_clipboard.h"
#include "shell/theme.h"
#include "shell/tile_grid.h"
#include "shell/tool_dock.h"
#include "shell/window_look.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zeziviv {

namespace {

// The client area of the first layout: the map view's 18 x 16 boxes, its scroll
// bars and the palette's column.
constexpr QSize kClientArea{792, 550};

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// A question without an icon under the program's title; true for Yes.
bool askYesNo(QWidget* parent, std::string_view question) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zeziviv"), text(question),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

Zeziviv::Zeziviv(PictureSet pictures, QWidget* parent) : Zeziviv(parent) {
    usePictures(std::move(pictures));
}

Zeziviv::Zeziviv(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Zeziviv"));
    setAcceptDrops(true);
    // The kept theme before any widget: a style set later would polish each again.
    applyTheme(savedTheme());

    questions_ = makeQuestions(this);
    editor_ = new MapEditor(
        *questions_, [this](std::string_view question) { return askYesNo(this, question); }, this);
    // The widgets follow what the editor says changed.
    connect(editor_, &MapEditor::mapChanged, this, &Zeziviv::showChange);
    connect(editor_, &MapEditor::historyChanged, this, &Zeziviv::showTitle);
    connect(editor_, &MapEditor::historyChanged, this, &Zeziviv::showEditMenu);
    connect(editor_, &MapEditor::selectionChanged, this, &Zeziviv::showSelection);
    connect(editor_, &MapEditor::toolsChanged, this, &Zeziviv::showTools);
    connect(editor_, &MapEditor::clipboardChanged, this, &Zeziviv::showEditMenu);
    connect(editor_, &MapEditor::notice, this,
            [this](const QString& said) { statusBar()->showMessage(said, kClearedMessageMs); });

    buildControls();
    buildMenus();
    buildToolBar();
    // Single keys are commands on the map view and the tool bar only.
    new SingleKeyGate(this, {tiles_, mapView_->horizontalScrollBar(), mapView_->verticalScrollBar(),
                             findChild<QToolBar*>("Tools")});

    recent_ = new RecentFiles(recentMenu_, *questions_, this);
    connect(recent_, &RecentFiles::chosen, this, [this](const std::string& f) { openFile(f); });
    connect(editor_, &MapEditor::mapFileUsed, this, [this](const std::string& fileName) {
        recent_->add(fileName);
        emit mapFileUsed(fileName);
    });
    // New resets the view with the map.
    connect(editor_, &MapEditor::mapCleared, this, [this] {
        mapView_->resetScrollBars();
        refresh();
    });
    connect(editor_, &MapEditor::originWanted, mapView_, &MapView::scrollViewTo);

    buildViewMenu();
    restoreViewSettings();
    editor_->ClearMap();
    buildToolWindows();

    // The client area keeps its size; the window grows by the bars above and
    // below it.
    resize(kClientArea.width(), kClientArea.height() + menuBar()->sizeHint().height() +
                                    findChild<QToolBar*>("Tools")->sizeHint().height() +
                                    statusBar()->sizeHint().height());
    restoreWindowSize();
    mapView_->horizontalScrollBar()->setFocus();
    // What the first picture of the window can do without comes after it.
    tiles_->installEventFilter(this);
}

void Zeziviv::usePictures(PictureSet pictures) {
    // The grid, the overview and the Campaign dock draw from this one set.
    pictures_ = std::move(pictures);
    paletteDock_->showPictures(pictures_);
    overview_->mapChanged(ChangedArea::whole());
    refresh();
}

// The window's icon, drawn pixel by pixel at every size a desktop may ask for,
// once the window has first been painted.
void Zeziviv::finishAfterFirstPaint() {
    QIcon icon;
    for (int size : art::kIconSizes)
        icon.addPixmap(QPixmap::fromImage(art::windowIcon(size)));
    setWindowIcon(icon);
}

bool Zeziviv::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tiles_ && event->type() == QEvent::Paint) {
        tiles_->removeEventFilter(this);
        QTimer::singleShot(0, this, &Zeziviv::finishAfterFirstPaint);
    }
    return QMainWindow::eventFilter(watched, event);
}

Zeziviv::~Zeziviv() {
    // The grid loses the focus as the window goes, after the state it would show.
    disconnect(tiles_, nullptr, this, nullptr);
    disconnect(mapView_, nullptr, this, nullptr);
    disconnect(tiles_, nullptr, mapView_, nullptr);
}

void Zeziviv::showProblemCell(int x, int y) {
    const CellPos cell{x, y};
    mapView_->scrollViewTo(originShowing(editor_->state().view, cell));
    tiles_->setOutlinedBox(editor_->state().view.boxOfCell(cell).value_or(-1));
    // The cell cursor goes there too, for the keys that mend it.
    mapView_->placeCursor(cell);
}

void Zeziviv::Form_Paint() {
    // Unknown scenery on screen is cleared first; that is not an edit of the map,
    // but the views that draw the stored cells hear of it.
    EditorState& state = editor_->state();
    const std::vector<ClearedScenery> mended = state.mendShown(state.view);
    composeView(editor_->state().document().cells, editor_->state().view, recipes_, shown_);
    if (!mended.empty())
        tellCleared(mended);
}

void Zeziviv::tellCleared(const std::vector<ClearedScenery>& cleared) {
    statusBar()->showMessage(text(clearedSceneryText(cleared)), kClearedMessageMs);
    emit mapChanged(ChangedArea::of(clearedCells(cleared)));
}

void Zeziviv::refresh() {
    // The view may have moved away from the cell cursor: it stays in view.
    editor_->state().cursor.keepInView(editor_->state().view);
    Form_Paint();
    showEdgeBoxes();
    tiles_->update();
    // The tools' marks and the cell cursor stand where the view puts them.
    showTools();
}

void Zeziviv::showEdgeBoxes() {
    // The cells of the column and row after the whole boxes, as far as the grid
    // shows them and the map has them; drawn as stored, not mended (they are not
    // wholly on screen).
    const Viewport& view = editor_->state().view;
    const int pitch = view.boxPitch();
    const int columns = std::min<int>(view.viewWidth + (tiles_->width() > view.viewWidth * pitch),
                                      kMapSize - 1 - view.originX);
    const int rows = std::min<int>(view.viewHeight + (tiles_->height() > view.viewHeight * pitch),
                                   kMapSize - 1 - view.originY);
    PastePreview edge;
    for (int row = 0; row < rows; ++row)
        for (int column = row < view.viewHeight ? view.viewWidth : 0; column < columns; ++column)
            edge.push_back({column, row,
                            composeStoredCell(editor_->state().document().cells,
                                              view.originX + column, view.originY + row, shown_)});
    tiles_->setEdgeBoxes(std::move(edge));
}

void Zeziviv::showTitle() {
    const EditorState& state = editor_->state();
    const bool changed = state.isChanged();
    const QString title = text(windowTitleFor(state.document().fileName, changed, "[*]"));
    // Qt sets the title anew on every call, also without a change: once per change.
    if (title != windowTitle())
        setWindowTitle(title);
    if (isWindowModified() != changed)
        setWindowModified(changed);
}

void Zeziviv::showEditMenu() {
    const EditorState& state = editor_->state();
    // With no cells marked, Delete clears the cell under the grid's cursor.
    edit_->update(state.history(), !state.marked.empty(), editor_->mayPaste(),
                  editor_->tools().isPasting(), tiles_->hasFocus());
}

void Zeziviv::showSelection() {
    const Selection& selection = editor_->state().selection;
    paletteDock_->eraseButton()->setChecked(selection.isErasing());
    showPaletteChoice(paletteDock_->tree(), nodeOfSelection(selection));
}

void Zeziviv::showTools() {
    const EditorState& state = editor_->state();
    const ToolBox& tools = editor_->tools();
    // A pick hands the clicks back to the tool before it.
    if (QAction* tool = toolAction(tools.active()))
        tool->setChecked(true);
    const std::optional<CellPos> pointer = tools.pointer();
    statusText_->setText(text(pointer ? cellStatusText(state.document().cells, *pointer)
                                      : selectionStatusText(state.selection)));
    toolText_->setText(text(tools.statusText()));
    tiles_->setPastePreview(tools.pastePreview(shown_));
    const Viewport& view = state.view;
    QList<TileGrid::Mark> marks;
    for (const ToolMark& mark : tools.marks()) {
        const CellRect& cells = mark.cells;
        const QRect boxes(cells.left - view.originX, cells.top - view.originY, cells.width(),
                          cells.height());
        marks.append({boxes, static_cast<TileGrid::Mark::Kind>(mark.kind)});
    }
    tiles_->setMarks(marks);
    mapView_->showCursor();
    if (overview_)
        overview_->setMarked(state.marked);
    // The marked cells, a block waiting to be pasted, and the grid's focus
    // enable the Edit menu's commands.
    showEditMenu();
}

void Zeziviv::showChange(const ChangedArea& area) {
    if (area.wholeMap) {
        refresh();
    } else {
        std::vector<ClearedScenery> mended;
        for (const CellPos cell : cellsToRedraw(area)) {
            const std::optional<int> box = editor_->state().view.boxOfCell(cell);
            if (!box)
                continue;
            if (const std::optional<std::int16_t> code = editor_->state().mendShown(cell))
                mended.push_back({cell, *code});
            recipes_[static_cast<std::size_t>(*box)] =
                composeCell(editor_->state().document().cells, cell.x, cell.y, shown_);
            tiles_->update(tiles_->boxRect(*box));
        }
        if (!mended.empty())
            tellCleared(mended);
        showEdgeBoxes();
        // The tools' marks and the status bar follow with the command's
        // toolsChanged.
    }
    emit mapChanged(area);
}

const CellCursor& Zeziviv::cellCursor() const {
    return mapView_->cellCursor();
}

bool Zeziviv::choosePaletteNode(std::string_view key) {
    QTreeWidgetItem* item = paletteItem(paletteDock_->tree(), text(key));
    if (item == nullptr)
        return false;
    editor_->MapComponents_NodeClick(item);
    return true;
}

void Zeziviv::viewMoved_() {
    zoomText_->setText(QStringLiteral("Zoom %1%").arg(editor_->state().view.zoom));
    refresh();
    emit viewMoved();
}

bool Zeziviv::openFile(const QString& fileName) {
    return openFile(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString());
}

bool Zeziviv::openFile(const std::string& fileName) {
    return editor_->openFile(fileName);
}

void Zeziviv::mnuRestoreBackup_Click() {
    if (const std::optional<Backup> chosen = RestoreBackupDialog::choose(editor_->files(), this))
        editor_->restoreBackup(*chosen);
}

QStringList Zeziviv::recentFiles() const {
    return recent_->names();
}

void Zeziviv::mnuExit_Click() {
    close();
}

void Zeziviv::mnuAbout_Click() {
    showAboutBox(this);
}

QAction* Zeziviv::toolAction(ToolKind tool) const {
    for (QAction* action : toolActions_->actions())
        if (action->data().toInt() == static_cast<int>(tool))
            return action;
    return nullptr;
}

// Delete empties the marked cells; with none marked, it is a right click at the
// grid's cell cursor while the grid has the focus.
void Zeziviv::mnuDelete_Click() {
    if (!editor_->state().marked.empty())
        editor_->deleteMarked();
    else if (tiles_->hasFocus())
        mapView_->cursorClick(MouseButton::Right);
}

void Zeziviv::closeEvent(QCloseEvent* event) {
    Form_Unload(event);
}

void Zeziviv::Form_Unload(QCloseEvent* event) {
    if (editor_->files().close()) {
        saveViewSettings();
        event->accept();
    } else {
        event->ignore();
        // The prompt's save may have written the file, or failed to.
        showTitle();
        showEditMenu();
    }
}

void Zeziviv::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

// Of several files the first is opened; a file URL that names no file here (of
// another computer, with a NUL byte) is refused with a message. The opening and
// the message wait until the drop is over, so that a question does not hold up
// the program the file came from.
void Zeziviv::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        QString refusal;
        const std::optional<std::string> name = localFileName(url, &refusal);
        if (!name && refusal.isEmpty())
            continue;
        event->acceptProposedAction();
        QMetaObject::invokeMethod(
            this,
            [this, name, refusal] {
                if (name)
                    openFile(*name);
                else
                    questions_->tellError(refusal.toStdString());
            },
            Qt::QueuedConnection);
        return;
    }
}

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
    mapView_ = new MapView(tiles_, *editor_);
    // Delete works at the cell cursor while the grid has the keys.
    connect(tiles_, &TileGrid::focusChanged, this, &Zeziviv::showEditMenu);
    connect(mapView_, &MapView::viewMoved, this, &Zeziviv::viewMoved_);
    // The grid's mouse, in cells, to the tools.
    connect(mapView_, &MapView::cellMoved, editor_, &MapEditor::move);
    connect(mapView_, &MapView::cellReleased, editor_, &MapEditor::release);
    connect(mapView_, &MapView::pointerLeft, editor_, &MapEditor::leave);

    paletteDock_ = new PaletteDock;
    QTreeWidget* palette = paletteDock_->tree();
    connect(palette, &QTreeWidget::itemClicked, editor_, &MapEditor::MapComponents_NodeClick);
    connect(paletteDock_, &PaletteDock::componentReached, editor_,
            &MapEditor::MapComponents_NodeClick);
    connect(paletteDock_, &PaletteDock::shiftClicked, editor_, &MapEditor::btnShiftMap_Click);
    connect(paletteDock_, &PaletteDock::eraseClicked, editor_, &MapEditor::EraseBtn_Click);
    // E presses Erase from the keys, as B, R, F and S choose the tools.
    auto* erase = new QShortcut(QKeySequence(Qt::Key_E), this);
    erase->setObjectName(QStringLiteral("EraseKey"));
    connect(erase, &QShortcut::activated, editor_, &MapEditor::EraseBtn_Click);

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
    toolText_->setToolTip(QStringLiteral("The tool at work"));
    statusBar()->addPermanentWidget(toolText_);
}

void Zeziviv::buildMenus() {
    // A command of the window or of the editor.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if constexpr (std::is_member_function_pointer_v<decltype(handler)> &&
                      std::is_same_v<decltype(handler), void (MapEditor::*)()>)
            connect(action, &QAction::triggered, editor_, handler);
        else
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    setStandardShortcut(item(file, "mnuNew", QStringLiteral("&New"), &MapEditor::mnuNew_Click),
                        QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
    setStandardShortcut(
        item(file, "mnuOpen", QStringLiteral("&Open..."), &MapEditor::mnuOpen_Click),
        QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("mnuRecent"));
    addCampaignDock(file, *this);
    item(file, "mnuRestoreBackup", QStringLiteral("Restore &Backup..."),
         &Zeziviv::mnuRestoreBackup_Click);
    setStandardShortcut(item(file, "mnuSave", QStringLiteral("&Save"), &MapEditor::mnuSave_Click),
                        QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    setStandardShortcut(
        item(file, "mnuSaveAs", QStringLiteral("Save &As"), &MapEditor::mnuSaveAs_Click),
        QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    addExportImageCommand(file, *this);
    setStandardShortcut(item(file, "mnuExit", QStringLiteral("E&xit"), &Zeziviv::mnuExit_Click),
                        QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit_ = new EditActions(edit);
    connect(edit_->undo, &QAction::triggered, editor_, &MapEditor::mnuUndo_Click);
    connect(edit_->redo, &QAction::triggered, editor_, &MapEditor::mnuRedo_Click);
    connect(edit_->cut, &QAction::triggered, editor_, &MapEditor::mnuCut_Click);
    connect(edit_->copy, &QAction::triggered, editor_, &MapEditor::mnuCopy_Click);
    connect(edit_->paste, &QAction::triggered, editor_, &MapEditor::mnuPaste_Click);
    connect(edit_->erase, &QAction::triggered, this, &Zeziviv::mnuDelete_Click);
    connect(edit_->selectAll, &QAction::triggered, editor_, &MapEditor::mnuSelectAll_Click);
    for (int i = 0; i < 4; ++i)
        connect(edit_->turns[i], &QAction::triggered, this,
                [this, i] { editor_->turnPaste(static_cast<BlockTurn>(i)); });

    // Edit, Find Component: the keys to the palette's search field.
    edit->addSeparator();
    edit->addAction(paletteDock_->search()->findAction());
    setStandardShortcut(paletteDock_->search()->findAction(), QKeySequence::Find,
                        QKeySequence(Qt::CTRL | Qt::Key_F));

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, editor_, &MapEditor::cancelToolAction);

    QMenu* map = menuBar()->addMenu(QStringLiteral("&Map"));
    map->setObjectName(QStringLiteral("mnuMap"));
    item(map, "mnuID", QStringLiteral("&ID..."), &MapEditor::mnuID_Click)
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
    // The tools as they describe themselves: the bar's buttons, then in the
    // Tools menu the bar's tools and those without a button (Pick).
    QMenu* menu = new QMenu(QStringLiteral("&Tools"), this);
    menu->setObjectName(QStringLiteral("mnuTools"));
    const auto addTool = [this](ToolKind tool, QAction* action) {
        const ToolDescription& description = toolDescription(tool);
        action->setObjectName(QStringLiteral("tool") + text(description.name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(static_cast<Qt::Key>(description.key)));
        action->setToolTip(text(description.toolTip));
        action->setData(static_cast<int>(tool));
        action->setChecked(tool == ToolKind::Brush);
        toolActions_->addAction(action);
        connect(action, &QAction::triggered, editor_, [this, tool] { editor_->setTool(tool); });
    };
    for (const bool onBar : {true, false}) {
        for (int i = 0; i < kToolCount; ++i) {
            const auto tool = static_cast<ToolKind>(i);
            const ToolDescription& description = toolDescription(tool);
            if (description.onToolBar != onBar)
                continue;
            QAction* action =
                onBar ? bar->addAction(toolIcon(description.icon), text(description.menuText))
                      : new QAction(text(description.menuText), this);
            menu->addAction(action);
            addTool(tool, action);
        }
    }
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
    connect(outline, &QAction::toggled, editor_, &MapEditor::setOutline);
    // In the Tools menu too, for the keyboard (a drag of the keys holds Shift
    // for itself), and then the cell cursor's keys.
    menu->addAction(outline);
    menu->addSeparator();
    mapView_->addCursorActions(menu);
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

    overview_ = new OverviewWindow(editor_->state(), pictures_);
    auto* overviewDock =
        new ToolDock(overview_, QStringLiteral("OverviewDock"), Qt::RightDockWidgetArea, this);
    addToMenu(overviewDock->toggleAction(), QStringLiteral("&Overview"), "mnuOverview", Qt::Key_M);
    connect(this, &Zeziviv::mapChanged, overview_, &OverviewWindow::mapChanged);
    connect(this, &Zeziviv::viewMoved, overview_, &OverviewWindow::viewMoved);
    connect(overview_, &OverviewWindow::originRequested, this, [this](int x, int y) {
        mapView_->scrollViewTo({x, y});
    });

    problems_ = new ProblemsWindow(editor_->state());
    auto* problemsDock =
        new ToolDock(problems_, QStringLiteral("ProblemsDock"), Qt::BottomDockWidgetArea, this);
    addToMenu(problemsDock->toggleAction(), QStringLiteral("&Problems"), "mnuProblems", Qt::Key_P);
    connect(this, &Zeziviv::mapChanged, problems_, &ProblemsWindow::mapChanged);
    connect(problems_, &ProblemsWindow::cellActivated, this, &Zeziviv::showProblemCell);

    // The outline of a problem's cell lasts until the view moves.
    connect(this, &Zeziviv::viewMoved, tiles_, [this] { tiles_->setOutlinedBox(-1); });
}

namespace {
const QString kGeometryKey = QStringLiteral("window/geometry");
// Where the docks stand, and which are open.
const QString kStateKey = QStringLiteral("window/state");
const QString kPaletteWidthKey = QStringLiteral("window/paletteWidth");
const QString kZoomKey = QStringLiteral("view/zoom");
} // namespace

void Zeziviv::buildViewMenu() {
    QMenu* view = new QMenu(QStringLiteral("&View"), menuBar());
    view->setObjectName(QStringLiteral("mnuView"));
    menuBar()->insertMenu(menuBar()->findChild<QAction*>(QStringLiteral("mnuAbout")), view);
    const auto item = [this, view](const char* name, const QString& caption,
                                   const QList<QKeySequence>& keys, auto handler) {
        QAction* action = view->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("mnuZoomIn", QStringLiteral("Zoom &In"),
         {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
         [this] { mapView_->zoomTo(zoomStep(editor_->state().view.zoom, +1)); });
    item("mnuZoomOut", QStringLiteral("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         [this] { mapView_->zoomTo(zoomStep(editor_->state().view.zoom, -1)); });
    item("mnuActualSize", QStringLiteral("&Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
         [this] { mapView_->zoomTo(100); });
    item("mnuFitMap", QStringLiteral("&Fit Map"), {},
         [this] { mapView_->zoomTo(mapView_->zoomToFitMap()); });

    // What the views draw: drawing only, a click's rules and the status bar's
    // names stay the same.
    view->addSeparator();
    const auto toggle = [this, view](const char* name, const QString& caption, bool* shown) {
        QAction* action = view->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(*shown);
        connect(action, &QAction::toggled, this, [this, shown](bool on) {
            *shown = on;
            refresh();
            if (overview_)
                overview_->setShownLayers(shown_);
        });
    };
    toggle("mnuShowFloors", QStringLiteral("Show F&loors"), &shown_.floors);
    toggle("mnuShowWalls", QStringLiteral("Show &Walls and Scenery"), &shown_.wallsAndScenery);
    toggle("mnuShowObjects", QStringLiteral("Show O&bjects"), &shown_.objects);
    toggle("mnuShowDoors", QStringLiteral("Show &Doors"), &shown_.doors);
    toggle("mnuShowEntries", QStringLiteral("Show &Entry Points"), &shown_.entries);
    QAction* cellGrid = view->addAction(QStringLiteral("Cell &Grid"));
    cellGrid->setObjectName(QStringLiteral("mnuCellGrid"));
    cellGrid->setCheckable(true);
    connect(cellGrid, &QAction::toggled, tiles_, &TileGrid::setCellGrid);
    view->addSeparator();
    addThemeMenu(view);

    zoomText_ = new QLabel(statusBar());
    zoomText_->setObjectName(QStringLiteral("ZoomText"));
    zoomText_->setToolTip(QStringLiteral("The map view's zoom (View, Zoom In and Zoom Out)"));
    statusBar()->addPermanentWidget(zoomText_);
}

void Zeziviv::restoreViewSettings() {
    QSettings settings;
    const int zoom = settings.value(kZoomKey, 100).toInt();
    if (std::find(kZoomLevels.begin(), kZoomLevels.end(), zoom) != kZoomLevels.end())
        editor_->state().view.zoom = static_cast<std::int16_t>(zoom);
}

void Zeziviv::restoreWindowSize() {
    const QByteArray geometry = QSettings().value(kGeometryKey).toByteArray();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
        restoreState(QSettings().value(kStateKey).toByteArray());
        if (auto* campaign = findChild<CampaignDock*>())
            campaign->keepClosedUnlessOpened();
    } else if (const QScreen* screen = this->screen()) {
        // The first size is made to fit a small screen or a large scale, with the
        // menus and the status bar on the screen.
        const QRect available = screen->availableGeometry();
        const QRect frame = frameGeometry();
        const PixelRect fitted =
            fitInside({frame.x(), frame.y(), frame.width(), frame.height()},
                      {available.x(), available.y(), available.width(), available.height()});
        if (fitted.width < frame.width() || fitted.height < frame.height()) {
            resize(size() - QSize(frame.width() - fitted.width, frame.height() - fitted.height));
            move(fitted.x, fitted.y);
        }
    }
    // The palette's tree as wide as it was; the map view takes the rest.
    const int paletteWidth =
        std::max(PaletteDock::kTreeWidth,
                 QSettings().value(kPaletteWidthKey, PaletteDock::kTreeWidth).toInt());
    const int dockWidth = PaletteDock::widthForTree(paletteWidth);
    // The splitter shares out the room it has now, so the window's layouts first.
    layout()->activate();
    centralWidget()->layout()->activate();
    const int total = splitter_->width() - splitter_->handleWidth();
    splitter_->setSizes({std::max(1, total - dockWidth), dockWidth});
    mapView_->fitView(true);
}

void Zeziviv::saveViewSettings() const {
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    settings.setValue(kPaletteWidthKey, PaletteDock::treeWidthIn(paletteDock_->width()));
    settings.setValue(kZoomKey, int(editor_->state().view.zoom));
}

} // namespace zeziviv
