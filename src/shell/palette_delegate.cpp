#include "shell/palette_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace zeziviv {

void PaletteDelegate::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->icon.isNull())
        return;
    // The style draws a selected item's picture in the Selected mode, which it
    // makes by tinting the picture with the highlight colour unless the icon has
    // a picture of its own for that mode: give it the normal one.
    const QIcon normal = option->icon;
    QIcon same;
    for (const QSize& size : normal.availableSizes()) {
        const QPixmap pixmap = normal.pixmap(size);
        same.addPixmap(pixmap, QIcon::Normal);
        same.addPixmap(pixmap, QIcon::Selected);
        same.addPixmap(pixmap, QIcon::Active);
    }
    option->icon = same;
}

void PaletteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_Selected))
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (item.icon.isNull())
        return;
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const QRect picture =
        style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, item.widget);
    // A frame round the picture, outside it: two bright pixels inside one dark,
    // clear on any row colour.
    const auto ring = [painter](const QRect& r, int width, const QColor& colour) {
        painter->fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
        painter->fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
        painter->fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
        painter->fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
    };
    ring(picture.adjusted(-3, -3, 3, 3), 1, QColor(16, 16, 20));
    ring(picture.adjusted(-2, -2, 2, 2), 2, QColor(255, 226, 96));
}

} // namespace zeziviv
