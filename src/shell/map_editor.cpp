/*
 * The editor's command layer for the main window: each handler calls the core (the editor state,
 * the file commands, the tool box, the block clipboard) and then emits Qt signals saying what the
 * window must show again. Map changes do not come from the handlers; they arrive through the
 * state's onMapChanged connection, which emits mapChanged, any pending notice and historyChanged.
 * Clipboard changes pass through blocks_ before clipboardChanged is emitted.
 */
#include "shell/map_editor.h"

#include "core/catalogue/catalogue.h"
#include "core/editing/selection.h"
#include "platform/file_io.h"
#include "shell/palette_choice.h"
#include "shell/system_clipboard.h"

#include <QTreeWidgetItem>
#include <utility>

namespace zeziviv {

namespace {

// The length is passed explicitly, so a view that does not end in a NUL byte is still converted
// correctly.
QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

} // namespace

MapEditor::MapEditor(UserQuestions& questions, YesNoQuestion askShift, QObject* parent)
    : QObject(parent), questions_(questions), askShift_(std::move(askShift)) {
    setObjectName(QStringLiteral("MapEditor"));
    files_ = std::make_unique<FileCommands>(state_, questions_, systemFiles());
    clipboard_ = new SystemClipboard(this);
    // Built after clipboard_ because it takes the clipboard object; built in the other order, it
    // would dereference a null pointer.
    blocks_ = std::make_unique<BlockClipboard>(*clipboard_);
    connect(clipboard_, &SystemClipboard::changed, this, [this](bool offersText) {
        // blocks_ is updated first, so mayPaste gives the new answer when receivers of
        // clipboardChanged ask for it.
        blocks_->clipboardChanged(offersText);
        emit clipboardChanged();
    });
    // Every recorded change of the map, and every replaced map, comes here once.
    followMap_ = state_.onMapChanged.connect([this](const ChangedArea& area) {
        emit mapChanged(area);
        tellNotice();
        emit historyChanged();
    });
    files_->setFileUsed([this](const std::string& fileName) { emit mapFileUsed(fileName); });
}

MapEditor::~MapEditor() {
    // Cut here, before the members are destroyed, so a map change fired during teardown cannot
    // call into a half-destroyed editor.
    followMap_.disconnect();
}

bool MapEditor::mayPaste() const {
    return blocks_->mayPaste(state_.copied);
}

void MapEditor::tellNotice() {
    // What an edit left undone (a door refused) is said once.
    if (!state_.notice.empty())
        emit notice(text(std::exchange(state_.notice, {})));
}

void MapEditor::announceAll() {
    emit historyChanged();
    emit selectionChanged();
    emit toolsChanged();
}

void MapEditor::ClearMap() {
    zeziviv::ClearMap(state_);
    emit mapCleared();
    announceAll();
}

void MapEditor::MapComponents_NodeClick(QTreeWidgetItem* Node) {
    const PaletteNode* node = paletteNodeOf(Node);
    // Items that carry no palette node are ignored, and nothing is emitted.
    if (node == nullptr)
        return;
    // A category's name opens or closes it; the choice stays as it was.
    if (isCategory(*node)) {
        Node->setExpanded(!Node->isExpanded());
        return;
    }
    chooseNode(state_, node->key);
    // The tools learn the new choice only after chooseNode has stored it in the state.
    tools_.paletteChosen(state_.selection);
    emit selectionChanged();
    emit toolsChanged();
}

void MapEditor::EraseBtn_Click() {
    startErasing(state_.selection);
    emit selectionChanged();
    emit toolsChanged();
}

void MapEditor::btnShiftMap_Click(int Index) {
    // Only 0 to 3 are cast to a ShiftDirection; any other index does nothing. No signal is emitted
    // here; a recorded shift reaches the listeners through onMapChanged.
    if (Index < 0 || Index > 3)
        return;
    shiftMap(state_, static_cast<ShiftDirection>(Index), askShift_);
}

// The file commands may save the map before they are called off, so each ends by
// announcing the state, whatever the outcome.
void MapEditor::mnuNew_Click() {
    // mapCleared is emitted only when newMap reports that the map was replaced by an empty one.
    if (files_->newMap())
        emit mapCleared();
    announceAll();
}

void MapEditor::mnuOpen_Click() {
    files_->openMap();
    announceAll();
}

bool MapEditor::openFile(const std::string& fileName) {
    const bool read = files_->openFile(fileName);
    announceAll();
    return read;
}

bool MapEditor::restoreBackup(const Backup& backup) {
    const bool restored = files_->restoreBackup(backup);
    announceAll();
    return restored;
}

void MapEditor::mnuSave_Click() {
    files_->save();
    emit historyChanged();
}

void MapEditor::mnuSaveAs_Click() {
    files_->saveAs();
    emit historyChanged();
}

void MapEditor::mnuID_Click() {
    files_->editMapId();
    emit historyChanged();
}

void MapEditor::mnuUndo_Click() {
    // Only toolsChanged is emitted here; the history signal comes from the state's onMapChanged
    // connection when undo changes the map.
    state_.undo();
    emit toolsChanged();
}

void MapEditor::mnuRedo_Click() {
    state_.redo();
    emit toolsChanged();
}

void MapEditor::mnuCopy_Click() {
    if (const CellBlock* block = copyMarked(state_))
        blocks_->copy(*block);
    // Emitted even when nothing was marked and nothing was copied.
    emit clipboardChanged();
}

void MapEditor::mnuCut_Click() {
    if (const CellBlock* block = cutMarked(state_))
        blocks_->copy(*block);
    emit clipboardChanged();
    emit toolsChanged();
}

void MapEditor::deleteMarked() {
    zeziviv::deleteMarked(state_);
    emit toolsChanged();
}

void MapEditor::mnuSelectAll_Click() {
    markAll(state_);
    emit toolsChanged();
}

void MapEditor::mnuPaste_Click() {
    std::variant<CellBlock, std::string> block = blocks_->blockToPaste(state_.copied);
    // The string alternative holds the reason the clipboard cannot be pasted; it is shown to the
    // user and the tools are left unchanged.
    if (auto* reason = std::get_if<std::string>(&block))
        questions_.tellError(*reason);
    else
        tools_.startPasting(std::move(std::get<CellBlock>(block)));
    emit toolsChanged();
}

void MapEditor::setTool(ToolKind tool) {
    tools_.choose(tool);
    emit toolsChanged();
}

void MapEditor::setOutline(bool on) {
    tools_.setOutline(on);
    emit toolsChanged();
}

void MapEditor::turnPaste(BlockTurn turn) {
    tools_.turnPaste(turn);
    emit toolsChanged();
}

void MapEditor::cancelToolAction() {
    tools_.escape();
    emit toolsChanged();
}

void MapEditor::press(CellPos cell, MouseButton button, PressKeys keys) {
    tools_.press(cell, button, keys);
    // takePicked hands over a cell's picked node only once, so each pick is announced a single
    // time.
    if (const std::optional<std::string> picked = tools_.takePicked()) {
        if (const PaletteNode* node = paletteNode(*picked))
            emit notice(QStringLiteral("Picked ") + text(componentName(*node)));
        emit selectionChanged();
    }
    // A block pasted past the view's edge is scrolled into view.
    if (const std::optional<CellRect> placed = tools_.takePlacedBlock())
        emit originWanted(state_.view.originShowingArea({placed->left, placed->top},
                                                        placed->width(), placed->height()));
    // Told after the press, so a notice left by an edit the press made is said at once.
    tellNotice();
    emit toolsChanged();
}

void MapEditor::move(CellPos cell) {
    tools_.move(cell);
    tellNotice();
    emit toolsChanged();
}

void MapEditor::release(CellPos cell, MouseButton button) {
    tools_.release(cell, button);
    tellNotice();
    emit toolsChanged();
}

void MapEditor::leave() {
    tools_.leave();
    emit toolsChanged();
}

} // namespace zeziviv
