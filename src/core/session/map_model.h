#pragma once

// The open map and its history: the model every view of the editor follows.
//
// The document is read-only to everyone else. It changes in three ways only:
// - an edit, through the one MapWriter that `edit()` opens, recorded as one step;
// - a new, opened or restored map replaces it whole (`replaceDocument`), which
//   also starts the history;
// - the tile window clears unknown scenery on screen (`mendShown`), which is no
//   edit and no step.
// Only one writer is open at a time: opening a second while one is open, or
// taking a step back or forth or replacing the map under an open writer, is a
// programming error, told to the rule handler (see setRuleHandler).
// Whether the map differs from its file is the history's to say: it is changed
// exactly when the history stands anywhere but at the saved step. Every change
// is told to `onMapChanged`, whose listeners are as many as connect.

#include "core/document/cell_geometry.h"
#include "core/document/map_document.h"
#include "core/editing/changed_area.h"
#include "core/editing/map_history.h"
#include "core/editing/map_writer.h"
#include "core/session/signal.h"
#include "core/view/tile_composition.h"
#include "core/view/viewport.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeziviv {

// Told when code breaks a rule of the model; `what` names the rule.
using RuleHandler = std::function<void(std::string_view what)>;
// Sets the handler for the whole program and returns the one before. The first
// one writes the rule to the error stream and, in a build with assertions,
// aborts; the tests' aborts in every build.
RuleHandler setRuleHandler(RuleHandler handler);

// How a replaced document stands to its file.
enum class HistoryStart {
    Saved,  // as the file holds it (new, opened)
    Unsaved // not what its file holds (restored from a recovery file)
};

class MapModel {
public:
    MapModel() = default;
    // A copy has the document and the history, no listeners and no open writer.
    MapModel(const MapModel& other);
    MapModel& operator=(const MapModel& other);
    ~MapModel() = default;

    const MapDocument& document() const { return document_; }
    const MapHistory& history() const { return history_; }
    // Whether the map differs from its file.
    bool isChanged() const { return !history_.isClean(); }

    // The writer for one user action; `record` its change when the action is
    // done. One at a time: the writer is open until it ends.
    MapWriter edit();
    bool writerOpen() const { return openWriters_ > 0; }
    // Records a change made through `edit()` as one step, unless it changed
    // nothing, and tells onMapChanged (unless `told` already, for a stroke whose
    // cells were told as they were painted). Returns whether a step was recorded.
    enum class Told { No, Already };
    bool record(MapChange change, Told told = Told::No);
    // Undo and redo, after the gesture under way settles; they return whether a
    // step was taken back or put again.
    bool undo();
    bool redo();
    // The map was written to its file: the present step is the saved one.
    void markSaved();
    // The file the map is now kept in (after Save As).
    void setFileName(std::string fileName) { document_.fileName = std::move(fileName); }

    // Replaces the whole document (New, Open, a restored recovery file), after
    // the gesture under way settles, and starts an empty history standing at
    // `start`. Tells documentReplaced, then onMapChanged.
    void replaceDocument(MapDocument document, HistoryStart start);

    // Clears unknown scenery codes in the cells `shown` shows, or in one cell, as
    // the tile window does before it draws them. Not an edit: nothing is
    // recorded and the changed state stays. Returns the cells and codes cleared.
    std::vector<ClearedScenery> mendShown(const Viewport& shown);
    std::optional<std::int16_t> mendShown(CellPos cell);

    // Told of every change of the stored map, after it is made.
    Signal<const ChangedArea&> onMapChanged;
    // Told when a new, opened or restored map took the place of the one there.
    Signal<> documentReplaced;
    // Asked first by every command that changes or reads the whole map, so that
    // a gesture of the tools under way ends before it (see ToolBox).
    Signal<> beforeWholeMapCommand;
    void settleGesture() const { beforeWholeMapCommand(); }

private:
    // Tells onMapChanged of the cells a step taken back or put again changed;
    // returns whether there was one.
    bool tellStep(const std::optional<ChangedArea>& area);
    // The rule handler, when a writer is open where none may be.
    void checkNoWriter(std::string_view what) const;

    MapDocument document_;
    MapHistory history_;
    int openWriters_ = 0;
};

} // namespace zeziviv
