#pragma once

// The palette shows what a click places: the node of the palette choice is the
// current and the selected (framed) one, its category opened and the node
// scrolled into view; with no one node (erasing, or more than one component),
// no node is. The tree selects nothing itself: its keys and clicks move the
// current node, and the window chooses what they reach (a component; a
// category keeps the choice, which stays framed).

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace zeziviv {

struct PaletteNode;

// The palette's item for node `key`; null when there is none.
QTreeWidgetItem* paletteItem(QTreeWidget* palette, const QString& key);

// The catalogue's node of a palette item; null for none.
const PaletteNode* paletteNodeOf(const QTreeWidgetItem* item);

// Scrolls the palette up or down to show `item`, to the middle when it is out
// of sight.
void bringIntoView(QTreeWidget* palette, QTreeWidgetItem* item);

// Brings the palette to `node`, without a signal of the tree. Does nothing
// while the palette already shows it, so that a category closed meanwhile
// stays closed.
void showPaletteChoice(QTreeWidget* palette, const PaletteNode* node);

} // namespace zeziviv
