#include "shell/palette_choice.h"

#include "core/catalogue/catalogue.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace zeziviv {

namespace {
constexpr const char* kShownProperty = "zezivivShownChoice";
} // namespace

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
    for (QTreeWidgetItemIterator it(palette); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() != key)
            continue;
        for (QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        palette->setCurrentItem(*it);
        palette->scrollToItem(*it);
        return;
    }
}

} // namespace zeziviv
