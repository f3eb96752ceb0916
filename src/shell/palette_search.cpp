/*
 * Filters the palette tree as the user types. Each change of text hides every node that the
 * catalogue's search does not return, and every category left with none, opening those that keep a
 * match; a note in the tree's viewport says when nothing matches. The open state of the categories
 * is recorded when a search starts and put back when the text is blank again. Down takes the keys
 * into the tree at the first node found, and Enter emits chosen for it. Escape clears a non-empty
 * search.
 */
#include "shell/palette_search.h"

#include "core/catalogue/palette_search.h"
#include "shell/palette_choice.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSet>
#include <QTreeWidget>

namespace zeziviv {

namespace {

QString qText(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// Called only for key presses and shortcut overrides, which Qt delivers as QKeyEvent; Escape held
// with any modifier does not count.
bool isEscape(const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

} // namespace

PaletteSearch::PaletteSearch(QTreeWidget* tree, QWidget* parent)
    : QLineEdit(parent), tree_(tree), find_(new QAction(QStringLiteral("Find &Component"), this)) {
    setObjectName(QStringLiteral("PaletteSearch"));
    setPlaceholderText(QStringLiteral("Find component"));
    setAccessibleName(QStringLiteral("Find component"));
    setClearButtonEnabled(true);
    find_->setObjectName(QStringLiteral("mnuFindComponent"));
    // The note is a child of the tree's viewport, and the layout below keeps it at the viewport's
    // top, so it shows inside the emptied tree.
    noMatch_ = new QLabel(tree_->viewport());
    noMatch_->setObjectName(QStringLiteral("PaletteNoMatch"));
    noMatch_->setTextFormat(Qt::PlainText);
    noMatch_->setWordWrap(true);
    noMatch_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noMatch_->setForegroundRole(QPalette::PlaceholderText);
    noMatch_->hide();
    auto* inTree = new QVBoxLayout(tree_->viewport());
    inTree->setContentsMargins(8, 12, 8, 8);
    inTree->addWidget(noMatch_);
    inTree->addStretch();
    connect(find_, &QAction::triggered, this, [this] {
        setFocus(Qt::ShortcutFocusReason);
        selectAll();
    });
    connect(this, &QLineEdit::textChanged, this, &PaletteSearch::showFound);
    // Where the keys were before the field took them, in this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Only focus coming from another widget of this same window is recorded. A null old
        // widget, as when focus comes from outside the application, leaves the earlier record.
        if (now == this && old != nullptr && old != this && old->window() == window())
            keysBefore_ = old;
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // When nothing is found, Enter does nothing and the keys stay in the field.
        if (QTreeWidgetItem* first = firstShown()) {
            emit chosen(first);
            // Found and chosen: the keys go back to their work, the map's
            // single-key tools among it. The search stays as typed.
            if (keysBefore_)
                keysBefore_->setFocus(Qt::OtherFocusReason);
        }
    });
}

QTreeWidgetItem* PaletteSearch::firstShown() const {
    // Searches the raw text, untrimmed, and maps the catalogue's first hit back to its tree item;
    // the result is null if either step finds nothing.
    const QByteArray typed = text().toUtf8();
    const PaletteNode* node =
        firstFound(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
    return node ? paletteItem(tree_, qText(node->key)) : nullptr;
}

QSize PaletteSearch::minimumSizeHint() const {
    // Four letters wide at least, so the splitter can narrow the column far; the height is the
    // field's usual one.
    constexpr int kLetters = 4;
    return {fontMetrics().horizontalAdvance(QLatin1Char('x')) * kLetters,
            QLineEdit::sizeHint().height()};
}

bool PaletteSearch::event(QEvent* event) {
    // While there is a search, Escape is the field's (it clears the search), not
    // the window's (which calls off the tools' work).
    if (event->type() == QEvent::ShortcutOverride && !text().isEmpty() && isEscape(event)) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void PaletteSearch::keyPressEvent(QKeyEvent* event) {
    if (isEscape(event) && !text().isEmpty()) {
        clear();
        return;
    }
    // Down is swallowed even when nothing is found, so it never moves the cursor in the field.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        // Into the tree, at the first node found: the tree's current node, and
        // so the choice.
        if (QTreeWidgetItem* first = firstShown()) {
            tree_->setFocus(Qt::TabFocusReason);
            tree_->setCurrentItem(first);
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PaletteSearch::showFound(const QString& typed) {
    const bool searching = !typed.trimmed().isEmpty();
    // The record is taken only while openBefore_ is empty, so later keystrokes of the same search
    // keep the state from before the search began.
    if (searching && openBefore_.isEmpty())
        for (int i = 0; i < tree_->topLevelItemCount(); ++i)
            openBefore_.insert(tree_->topLevelItem(i), tree_->topLevelItem(i)->isExpanded());

    const QByteArray bytes = typed.toUtf8();
    QSet<QString> found;
    for (const PaletteNode* node :
         paletteSearch(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        found.insert(qText(node->key));
    // Categories are the top-level items, and only their direct children are matched against the
    // keys found.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = tree_->topLevelItem(i);
        bool any = false;
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem* node = category->child(j);
            const bool shown = found.contains(node->data(0, Qt::UserRole).toString());
            node->setHidden(!shown);
            any = any || shown;
        }
        category->setHidden(!any);
        if (searching && any)
            category->setExpanded(true);
    }
    noMatch_->setVisible(searching && found.isEmpty());
    if (searching) {
        noMatch_->setText(QStringLiteral("No component matches \"%1\". Escape shows them all.")
                              .arg(typed.trimmed()));
        tree_->scrollToTop();
        return;
    }
    // The whole palette again, its categories as they were, and the node
    // chosen meanwhile in sight.
    for (auto it = openBefore_.constBegin(); it != openBefore_.constEnd(); ++it)
        it.key()->setExpanded(it.value());
    openBefore_.clear();
    // The tree selects only the chosen node, so this loop finds that node; restoring closed
    // categories could hide it, so its category is reopened and it is scrolled into view.
    for (QTreeWidgetItem* chosen : tree_->selectedItems()) {
        if (chosen->parent())
            chosen->parent()->setExpanded(true);
        bringIntoView(tree_, chosen);
    }
}

} // namespace zeziviv
