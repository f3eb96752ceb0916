#pragma once

// The palette shows what a click places: the node of the palette choice is the
// current one, its category opened and the node scrolled into view; with no one
// node (erasing, or more than one component), no node is.

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace zeziviv {

struct PaletteNode;

// The palette's item for node `key`; null when there is none.
QTreeWidgetItem* paletteItem(QTreeWidget* palette, const QString& key);

// Brings the palette to `node`. Does nothing while the palette already shows
// it, so that keys moving through the palette are not undone meanwhile.
void showPaletteChoice(QTreeWidget* palette, const PaletteNode* node);

} // namespace zeziviv
