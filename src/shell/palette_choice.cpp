#include "shell/palette_choice.h"

#include "core/catalogue/catalogue.h"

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

void showPaletteChoice(QTreeWidget* palette, const PaletteNode* node) {
    const QString key =
        node ? QString::fromLatin1(node->key.data(), static_cast<qsizetype>(node->key.size()))
             : QString();
    const QVariant shown = palette->property(kShownProperty);
    if (shown.isValid() && shown.toString() == key)
        return;
    palette->setProperty(kShownProperty, key);
    if (key.isEmpty()) {
        palette->clearSelection();
        palette->setCurrentItem(nullptr);
        return;
    }
    QTreeWidgetItem* item = paletteItem(palette, key);
    if (item == nullptr)
        return;
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    palette->setCurrentItem(item);
    palette->scrollToItem(item);
}

} // namespace zeziviv
