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
#include "shell/map_view.h"
#include "shell/overview_window.h"
#include "shell/palette_choice.h"
#include "shell/palette_delegate.h"
#include "shell/palette_dock.h"
#include "shell/problems_window.h"
#include "shell/qt_questions.h"
#include "shell/recent_files.h"
#include "shell/restore_backup_dialog.h"
#include "shell/single_keys.h"
#include "shell/system_clipboard.h"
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
#include <QShortcut>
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
    // Single keys are commands on the map view and the tool bar only.
    new SingleKeyGate(this, {tiles_, mapView_->horizontalScrollBar(), mapView_->verticalScrollBar(),
                             findChild<QToolBar*>("Tools")});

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
    files_->setFileUsed([this](const std::string& fileName) {
        recent_->add(fileName);
        emit mapFileUsed(fileName);
    });

    buildViewMenu();
    restoreViewSettings();
    ClearMap();
    refresh();
    buildToolWindows();

    // The client area keeps its size; the window grows by the bars above and
    // below it.
    resize(kClientArea.width(), kClientArea.height() + menuBar()->sizeHint().height() +
                                    findChild<QToolBar*>("Tools")->sizeHint().height() +
                                    statusBar()->sizeHint().height());
    restoreWindowSize();
    mapView_->horizontalScrollBar()->setFocus();
}

Zeziviv::~Zeziviv() {
    // The grid loses the focus as the window goes, after the state it would show.
    disconnect(tiles_, nullptr, this, nullptr);
}

void Zeziviv::showProblemCell(int x, int y) {
    const CellPos cell{x, y};
    mapView_->scrollViewTo(originShowing(state_.view, cell));
    tiles_->setOutlinedBox(state_.view.boxOfCell(cell).value_or(-1));
    // The cell cursor goes there too, for the keys that mend it.
    cursor_.placeAt(cell);
    showCursor();
}

void Zeziviv::Form_Paint() {
    // Unknown scenery on screen is cleared first; that is not an edit of the map,
    // but the views that draw the stored cells hear of it.
    const std::vector<ClearedScenery> mended = state_.mendShown(state_.view);
    composeView(state_.document().cells, state_.view, recipes_, shown_);
    if (!mended.empty())
        tellCleared(mended);
}

void Zeziviv::tellCleared(const std::vector<ClearedScenery>& cleared) {
    statusBar()->showMessage(text(clearedSceneryText(cleared)), kClearedMessageMs);
    emit mapChanged(ChangedArea::of(clearedCells(cleared)));
}

void Zeziviv::refresh() {
    // The view may have moved away from the cell cursor: it stays in view.
    cursor_.keepInView(state_.view);
    Form_Paint();
    showEdgeBoxes();
    tiles_->update();
    showState();
}

void Zeziviv::showEdgeBoxes() {
    // The cells of the column and row after the whole boxes, as far as the grid
    // shows them and the map has them; drawn as stored, not mended (they are not
    // wholly on screen).
    const Viewport& view = state_.view;
    const int pitch = view.boxPitch();
    const int columns = std::min<int>(view.viewWidth + (tiles_->width() > view.viewWidth * pitch),
                                      kMapSize - 1 - view.originX);
    const int rows = std::min<int>(view.viewHeight + (tiles_->height() > view.viewHeight * pitch),
                                   kMapSize - 1 - view.originY);
    PastePreview edge;
    for (int row = 0; row < rows; ++row)
        for (int column = row < view.viewHeight ? view.viewWidth : 0; column < columns; ++column)
            edge.push_back({column, row,
                            composeStoredCell(state_.document().cells, view.originX + column,
                                              view.originY + row, shown_)});
    tiles_->setEdgeBoxes(std::move(edge));
}

void Zeziviv::showState() {
    const bool changed = state_.isChanged();
    const QString title = text(windowTitleFor(state_.document().fileName, changed, "[*]"));
    // Qt sets the title anew on every call, also without a change: once per change.
    if (title != windowTitle())
        setWindowTitle(title);
    if (isWindowModified() != changed)
        setWindowModified(changed);
    paletteDock_->eraseButton()->setChecked(state_.selection.isErasing());
    showPaletteChoice(paletteDock_->tree(), nodeOfSelection(state_.selection));
    // A pick hands the clicks back to the tool before it.
    if (QAction* tool = toolAction(tools_.active()))
        tool->setChecked(true);
    // What an edit left undone (a door refused) is said once.
    if (!state_.notice.empty())
        statusBar()->showMessage(text(std::exchange(state_.notice, {})), kClearedMessageMs);
    // With no cells marked, Delete clears the cell under the grid's cursor.
    edit_->update(state_.history(), !state_.marked.empty(), blocks_->mayPaste(state_.copied),
                  tools_.isPasting(), tiles_->hasFocus());
    showTools();
}

void Zeziviv::showTools() {
    const std::optional<CellPos> pointer = tools_.pointer();
    statusText_->setText(text(pointer ? cellStatusText(state_.document().cells, *pointer)
                                      : selectionStatusText(state_.selection)));
    const std::string dragged = tools_.dragSizeText();
    toolText_->setText(text(dragged.empty()
                                ? std::string(tools_.current().name())
                                : std::string(tools_.current().name()) + "  " + dragged));
    tiles_->setPastePreview(tools_.pastePreview(shown_));
    const Viewport& view = state_.view;
    QList<TileGrid::Mark> marks;
    for (const ToolMark& mark : tools_.marks()) {
        const CellRect& cells = mark.cells;
        const QRect boxes(cells.left - view.originX, cells.top - view.originY, cells.width(),
                          cells.height());
        marks.append({boxes, static_cast<TileGrid::Mark::Kind>(mark.kind)});
    }
    tiles_->setMarks(marks);
    showCursor();
    if (overview_)
        overview_->setMarked(state_.marked);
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
                composeCell(state_.document().cells, cell.x, cell.y, shown_);
            tiles_->update(tiles_->boxRect(*box));
        }
        if (!mended.empty())
            tellCleared(mended);
        showEdgeBoxes();
        showState();
    }
    emit mapChanged(area);
}

void Zeziviv::ClearMap() {
    zeziviv::ClearMap(state_);
    mapView_->resetScrollBars();
}

CellPos Zeziviv::cellAt(QPoint columnRow) const {
    return {state_.view.originX + columnRow.x(), state_.view.originY + columnRow.y()};
}

// The pointer's input changes the tools' marks and the status bar; a change of
// the map shows itself (showChange). A release ends a gesture, which may leave a
// step to undo or cells marked for the Edit menu.
void Zeziviv::gridPressed(QPoint columnRow, MouseButton button) {
    const Qt::KeyboardModifiers keys = tiles_->pressModifiers();
    pressCell(cellAt(columnRow), button,
              {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::AltModifier)});
}

void Zeziviv::pressCell(CellPos cell, MouseButton button, PressKeys keys) {
    // A new press ends a drag of the keys (the tools settle its gesture) and
    // the scroll of a drag whose release was lost.
    keyDrag_ = false;
    autoScroll_->stop();
    cursor_.placeAt(cell);
    tools_.press(cell, button, keys);
    if (const std::optional<std::string> picked = tools_.takePicked())
        if (const PaletteNode* node = paletteNode(*picked))
            statusBar()->showMessage(QStringLiteral("Picked ") + text(componentName(*node)),
                                     kClearedMessageMs);
    // A block pasted past the view's edge is scrolled into view.
    if (const std::optional<CellRect> placed = tools_.takePlacedBlock())
        mapView_->scrollViewTo(state_.view.originShowingArea({placed->left, placed->top},
                                                             placed->width(), placed->height()));
    showState();
}

void Zeziviv::gridMoved(QPoint columnRow) {
    tools_.move(cellAt(columnRow));
    followPastEdge(columnRow);
    showTools();
}

void Zeziviv::gridReleased(QPoint columnRow, MouseButton button) {
    autoScroll_->stop();
    tools_.release(cellAt(columnRow), button);
    showState();
}

void Zeziviv::followPastEdge(QPoint columnRow) {
    if (!tools_.gestureUnderWay() || state_.view.boxOfCell(cellAt(columnRow))) {
        autoScroll_->stop();
        return;
    }
    pastEdge_ = columnRow;
    if (!autoScroll_->isActive())
        autoScroll_->start();
}

void Zeziviv::autoScroll() {
    const std::optional<AutoScrollStep> step =
        tools_.gestureUnderWay() ? state_.view.autoScrollStep(cellAt(pastEdge_)) : std::nullopt;
    if (!step) {
        autoScroll_->stop();
        return;
    }
    mapView_->scrollViewTo(step->origin);
    tools_.move(step->cell);
    showTools();
}

void Zeziviv::gridLeft() {
    autoScroll_->stop();
    tools_.leave();
    showTools();
}

void Zeziviv::mnuUndo_Click() {
    state_.undo();
}

void Zeziviv::mnuRedo_Click() {
    state_.redo();
}

bool Zeziviv::choosePaletteNode(std::string_view key) {
    QTreeWidgetItem* item = paletteItem(paletteDock_->tree(), text(key));
    if (item == nullptr)
        return false;
    MapComponents_NodeClick(item);
    return true;
}

void Zeziviv::MapComponents_NodeClick(QTreeWidgetItem* Node) {
    const PaletteNode* node = paletteNodeOf(Node);
    if (node == nullptr)
        return;
    // A category's name opens or closes it; the choice stays as it was.
    if (isCategory(*node)) {
        Node->setExpanded(!Node->isExpanded());
        return;
    }
    chooseNode(state_, node->key);
    tools_.paletteChosen(state_.selection);
    showState();
}

void Zeziviv::viewMoved_() {
    zoomText_->setText(QStringLiteral("%1%").arg(state_.view.zoom));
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
        mapView_->resetScrollBars();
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
    if (QAction* action = toolAction(tool))
        action->setChecked(true);
    showState();
}

QAction* Zeziviv::toolAction(ToolKind tool) const {
    for (QAction* action : toolActions_->actions())
        if (action->data().toInt() == static_cast<int>(tool))
            return action;
    return nullptr;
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

// Delete empties the marked cells; with none marked, it is a right click at the
// grid's cell cursor while the grid has the focus.
void Zeziviv::mnuDelete_Click() {
    if (!state_.marked.empty())
        deleteMarked(state_);
    else if (tiles_->hasFocus())
        cursorClick(MouseButton::Right);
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
        saveViewSettings();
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

} // namespace zeziviv
