/*
 * Implements the map model's rule reports, its copying and the steps that change the document. One
 * program-wide rule handler, kept in a function-local static, receives every broken rule.
 * openWriters_ is passed to each MapWriter and says whether a writer is open. Undo, redo and
 * replacement first settle any gesture through beforeWholeMapCommand, then check that no writer is
 * open, then change the document and tell onMapChanged.
 */
#include "core/session/map_model.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace zeziviv {

namespace {

// Release builds (NDEBUG defined) only print and carry on; other builds abort after printing.
void defaultRuleHandler(std::string_view what) {
    // The view is printed with its size as precision, since it need not end in a null character.
    std::fprintf(stderr, "zeziviv: programming error: %.*s\n", static_cast<int>(what.size()),
                 what.data());
#ifndef NDEBUG
    std::abort();
#endif
}

RuleHandler& ruleHandler() {
    // Created on first use, so a rule broken during static initialisation still finds the default
    // handler.
    static RuleHandler handler = defaultRuleHandler;
    return handler;
}

void breakRule(std::string_view what) {
    // Passing an empty function to setRuleHandler silences all rule reports.
    if (const RuleHandler& handler = ruleHandler())
        handler(what);
}

} // namespace

RuleHandler setRuleHandler(RuleHandler handler) {
    // Returns the previous handler so a caller can put it back.
    return std::exchange(ruleHandler(), std::move(handler));
}

MapModel::MapModel(const MapModel& other) : document_(other.document_), history_(other.history_) {}

MapModel& MapModel::operator=(const MapModel& other) {
    if (this != &other) {
        // Assigning under an open writer is reported, yet the assignment still happens.
        checkNoWriter("a map was assigned under an open MapWriter");
        document_ = other.document_;
        history_ = other.history_;
    }
    return *this;
}

void MapModel::checkNoWriter(std::string_view what) const {
    if (openWriters_ > 0)
        breakRule(what);
}

MapWriter MapModel::edit() {
    checkNoWriter("a second MapWriter was opened while one is open");
    // A second writer is reported but still opened; it is given the document and the writer count.
    return MapWriter(document_, openWriters_);
}

bool MapModel::record(MapChange change, Told told) {
    // A stroke told its cells as it painted them: no need to list them again.
    std::optional<ChangedArea> area;
    // The area is taken before the change is moved into the history, since the moved-from change
    // cannot be asked afterwards.
    if (told == Told::No)
        area = change.area();
    // When the history keeps no step, onMapChanged is not told.
    if (!history_.record(std::move(change)))
        return false;
    if (area)
        onMapChanged(*area);
    return true;
}

bool MapModel::undo() {
    // Settling comes before the writer check, so a gesture ended by beforeWholeMapCommand finishes
    // before the check is made.
    settleGesture();
    checkNoWriter("a step was taken back under an open MapWriter");
    return tellStep(history_.undo(document_));
}

bool MapModel::redo() {
    settleGesture();
    checkNoWriter("a step was put again under an open MapWriter");
    return tellStep(history_.redo(document_));
}

bool MapModel::tellStep(const std::optional<ChangedArea>& area) {
    if (area)
        onMapChanged(*area);
    return area.has_value();
}

void MapModel::markSaved() {
    history_.markClean();
}

void MapModel::replaceDocument(MapDocument document, HistoryStart start) {
    settleGesture();
    checkNoWriter("the map was replaced under an open MapWriter");
    document_ = std::move(document);
    // The history is emptied; for a restored map, forgetClean leaves it off the saved step, so
    // isChanged reports true.
    history_.clear();
    if (start == HistoryStart::Unsaved)
        history_.forgetClean();
    // documentReplaced is told first, then onMapChanged with the whole map as changed.
    documentReplaced();
    onMapChanged(ChangedArea::whole());
}

std::vector<ClearedScenery> MapModel::mendShown(const Viewport& shown) {
    return mendShownScenery(document_.cells, shown);
}

std::optional<std::int16_t> MapModel::mendShown(CellPos cell) {
    return mendShownScenery(document_.cells, cell);
}

} // namespace zeziviv
