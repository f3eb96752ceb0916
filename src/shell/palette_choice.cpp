#include "shell/palette_choice.h"

#include "core/catalogue/catalogue.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace zeziviv {

namespace {
constexpr const char* kShownProperty = "zezivivShownChoice";
} // namespace

QTreeWidgetItem* paletteItem(QTreeWidget* palette, const QString& key) {
    for (QTreeWidgetItemIterator it(palette); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

const PaletteNode* paletteNodeOf(const QTreeWidgetItem* item) {
    if (item == nullptr)
        return nullptr;
    const QByteArray key = item->data(0, Qt::UserRole).toString().toUtf8();
    return paletteNode(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
}

void bringIntoView(QTreeWidget* palette, QTreeWidgetItem* item) {
    // A node out of sight comes to the middle, so that a scroll bar the opened
    // category brings cannot cover it; one in sight stays where it is, under a
    // click on it. Before the window is first shown the tree has no height of
    // its own yet: every node would seem out of sight, and the tree would open
    // scrolled.
    if (!palette->isVisible())
        return;
    palette->doItemsLayout();
    const QRect row = palette->visualItemRect(item);
    if (row.isEmpty() || row.top() < 0 || row.bottom() >= palette->viewport()->height()) {
        // Up and down only: the tree's arrows stay in sight.
        QScrollBar* across = palette->horizontalScrollBar();
        const int left = across->value();
        palette->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        across->setValue(left);
    }
}

void showPaletteChoice(QTreeWidget* palette, const PaletteNode* node) {
    const QString key =
        node ? QString::fromLatin1(node->key.data(), static_cast<qsizetype>(node->key.size()))
             : QString();
    const QVariant shown = palette->property(kShownProperty);
    if (shown.isValid() && shown.toString() == key)
        return;
    palette->setProperty(kShownProperty, key);
    // Showing the choice is no choice of the user's: the tree says nothing of it.
    const QSignalBlocker quiet(palette);
    palette->clearSelection();
    if (key.isEmpty()) {
        palette->setCurrentItem(nullptr);
        return;
    }
    QTreeWidgetItem* item = paletteItem(palette, key);
    if (item == nullptr)
        return;
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    palette->setCurrentItem(item);
    // The tree selects nothing itself (the keys and the mouse move its current
    // node only): the chosen node is the one selected, framed.
    item->setSelected(true);
    bringIntoView(palette, item);
}

} // namespace zeziviv
