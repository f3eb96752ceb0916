#pragma once

// How the palette draws a node: its picture always exactly as it is, never
// tinted by the selection, the chosen node's picture framed, and a highlighted
// row highlighted up to the view's right edge.

#include <QStyledItemDelegate>

namespace zeziviv {

class PaletteDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The frame round the chosen node's picture.
    static QColor chosenFrameColour();

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace zeziviv
