#include "shell/palette_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace zeziviv {

namespace {

constexpr int kFrameWidth = 2;

} // namespace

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

QSize PaletteDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Room above and below a picture for the frame of the chosen node.
    if (!index.data(Qt::DecorationRole).isNull())
        size.setHeight(
            std::max(size.height(), option.decorationSize.height() + 2 * kFrameWidth + 2));
    return size;
}

QColor PaletteDelegate::chosenFrameColour() {
    return {255, 226, 96};
}

void PaletteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The row reaches the view's right edge, so that its highlight spans the row
    // however narrow its caption.
    QStyleOptionViewItem row = option;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        row.rect.setRight(std::max(row.rect.right(), view->viewport()->width() - 1));
    QStyledItemDelegate::paint(painter, row, index);
    if (!(option.state & QStyle::State_Selected))
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (item.icon.isNull())
        return;
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const QRect picture =
        style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, item.widget);
    // A frame round the picture, in the pixels that the row keeps free for it.
    const QColor bright = chosenFrameColour();
    const QRect r = picture.adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), kFrameWidth), bright);
    painter->fillRect(QRect(r.left(), r.bottom() - kFrameWidth + 1, r.width(), kFrameWidth),
                      bright);
    painter->fillRect(QRect(r.left(), r.top(), kFrameWidth, r.height()), bright);
    painter->fillRect(QRect(r.right() - kFrameWidth + 1, r.top(), kFrameWidth, r.height()), bright);
}

} // namespace zeziviv
