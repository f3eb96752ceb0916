#include "shell/palette_dock.h"

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "core/editing/selection.h"
#include "platform/picture_set.h"
#include "shell/palette_choice.h"
#include "shell/palette_delegate.h"
#include "shell/palette_search.h"
#include "shell/window_look.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace zeziviv {

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// The column as it was drawn (in pixels, 15 twips each): the frame stands one
// pixel left of the tree, 6 pixels under it; Erase 7 pixels under the frame,
// indented 8 pixels.
constexpr int kFrameHeight = 65;
constexpr int kEraseHeight = 17;
constexpr int kTreeToFrame = 6;
constexpr int kFrameToErase = 7;
constexpr int kEraseIndent = 8;
// Shift button `index` (0 left, 1 up, 2 down, 3 right) inside the frame.
QRect shiftButtonPlace(int index) {
    return {8 + 40 * index, 16, 36, 36};
}

} // namespace

PaletteDock::PaletteDock(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaletteDock"));

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("MapComponents"));
    tree_->setHeaderHidden(true);
    // Without a minimum of its own the hidden header measures the widest glyph
    // of every fallback font, which loads them all at start-up.
    tree_->header()->setMinimumSectionSize(kBoxPixels);
    tree_->setColumnCount(1);
    tree_->setIconSize(QSize(kBoxPixels, kBoxPixels));
    tree_->setItemDelegate(new PaletteDelegate(tree_));
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys and the mouse move the current node; the editor chooses what
    // they reach, and the chosen node alone is selected (showPaletteChoice).
    tree_->setSelectionMode(QAbstractItemView::NoSelection);
    // A click chooses and leaves the keys where they were (the map's, for its
    // single-key tools); Tab brings them to the tree.
    tree_->setFocusPolicy(Qt::TabFocus);
    // Rows differ in height (pictures, captions only): scroll by pixels so that the
    // current node can always be brought into view.
    tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Captions are shown whole; a long one scrolls the palette sideways.
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);
    // Each click on a category's name opens or closes it (a double click is two).
    tree_->setExpandsOnDoubleClick(false);
    tree_->setMinimumWidth(kTreeWidth);
    // The node the keys move to is the choice, as a click on it is; Enter on it
    // (or a click, where the desktop activates on one) chooses it too. A
    // category they reach keeps the choice.
    const auto reached = [this](QTreeWidgetItem* node) {
        if (const PaletteNode* component = paletteNodeOf(node);
            component && !isCategory(*component))
            emit componentReached(node);
    };
    connect(tree_, &QTreeWidget::currentItemChanged, this, reached);
    connect(tree_, &QTreeWidget::itemActivated, this, reached);
    buildTree();

    // The search field stands at the top of the column, the tree below it.
    search_ = new PaletteSearch(tree_, this);
    connect(search_, &PaletteSearch::chosen, this, &PaletteDock::componentReached);

    shiftFrame_ = new QGroupBox(QStringLiteral("Shift map"), this);
    shiftFrame_->setObjectName(QStringLiteral("Frame1"));
    shiftFrame_->setFixedHeight(kFrameHeight);
    shiftFrame_->setStyleSheet(shiftFrameStyle());
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(shiftFrame_);
        button->setObjectName(QStringLiteral("btnShiftMap%1").arg(i));
        button->setGeometry(shiftButtonPlace(i));
        button->setIcon(QIcon(QPixmap::fromImage(art::shiftArrow(i))));
        button->setIconSize(QSize(kBoxPixels, kBoxPixels));
        button->setAccessibleName(
            QStringList{"Shift left", "Shift up", "Shift down", "Shift right"}.at(i));
        connect(button, &QToolButton::clicked, this, [this, i] { emit shiftClicked(i); });
        shiftButtons_[static_cast<std::size_t>(i)] = button;
    }

    erase_ = new QPushButton(QStringLiteral("Erase"), this);
    erase_->setObjectName(QStringLiteral("EraseBtn"));
    erase_->setFixedHeight(kEraseHeight);
    givePanelButtonLook(erase_);
    // Pressed for as long as erase mode lasts.
    erase_->setCheckable(true);
    erase_->setToolTip(QStringLiteral("Erase (E)\n") + text(kEraseClickText));
    connect(erase_, &QPushButton::clicked, this, &PaletteDock::eraseClicked);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto row = [column](QWidget* widget, int left, int right, int stretch) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(left, 0, right, 0);
        line->addWidget(widget);
        column->addLayout(line, stretch);
    };
    row(search_, 1, 0, 0);
    row(tree_, 1, 0, 1);
    column->addSpacing(kTreeToFrame);
    row(shiftFrame_, 0, 1, 0);
    column->addSpacing(kFrameToErase);
    row(erase_, kEraseIndent, kEraseIndent + 1, 0);

    setTabOrder(search_, tree_);
    QWidget* previous = tree_;
    for (QAbstractButton* button : shiftButtons_) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, erase_);
}

// The palette nodes in their order of insertion, each placed relative to a node
// inserted before it.
void PaletteDock::buildTree() {
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const PaletteNode& node : kPaletteNodes) {
        auto* item = new QTreeWidgetItem;
        const QString key = text(node.key);
        item->setText(0, text(node.caption));
        item->setData(0, Qt::UserRole, key);
        // The full name, also for the floors and walls that show only a picture
        // and for captions too long for the palette.
        if (node.field != SelectionField::None)
            item->setToolTip(0, text(componentName(node)));

        QTreeWidgetItem* relative = nodes.value(text(node.relative));
        switch (node.relation) {
        case NodeRelation::Root:
            tree_->addTopLevelItem(item);
            break;
        case NodeRelation::LastChild:
            relative->addChild(item);
            break;
        case NodeRelation::NextSibling:
            if (QTreeWidgetItem* parent = relative->parent())
                parent->insertChild(parent->indexOfChild(relative) + 1, item);
            else
                tree_->insertTopLevelItem(tree_->indexOfTopLevelItem(relative) + 1, item);
            break;
        }
        nodes.insert(key, item);
    }
}

void PaletteDock::showPictures(const PictureSet& pictures) {
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it)
        if (const PaletteNode* node = paletteNodeOf(*it))
            if (const QImage* picture = pictures.picture(node->picture, PictureSet::Form::Overlay))
                (*it)->setIcon(0, QIcon(QPixmap::fromImage(*picture)));
}

} // namespace zeziviv
