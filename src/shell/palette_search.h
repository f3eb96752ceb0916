#pragma once

// The palette's search field, above the tree. Typing shows only the nodes whose
// caption or key holds the text (paletteSearch in the core: "pump" shows the
// four air pumps, "walle" WallE), with their categories opened; Enter chooses
// the first of them and gives the keys back to where they were before the
// search (the map, for its tools), Down takes the keys into the tree at it, and Escape
// clears the search and shows the whole palette again, its categories opened
// and closed as before. Edit, Find Component (Ctrl+F) gives the field the keys.

#include <QHash>
#include <QLineEdit>
#include <QPointer>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zeziviv {

class PaletteSearch : public QLineEdit {
    Q_OBJECT

public:
    // Searches `tree`, whose items hold their node's key in Qt::UserRole.
    PaletteSearch(QTreeWidget* tree, QWidget* parent);

    // Edit, Find Component: the keys to the field, its text selected.
    QAction* findAction() const { return find_; }

    // The line edit's own, as narrow as a few letters: QLineEdit measures the
    // widest glyph of every fallback font, which loads them all at start-up.
    QSize minimumSizeHint() const override;

signals:
    // Enter: the first node found, to be chosen as a click on it is.
    void chosen(QTreeWidgetItem* node);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFound(const QString& text);
    QTreeWidgetItem* firstShown() const;

    QTreeWidget* tree_;
    QAction* find_;
    QPointer<QWidget> keysBefore_;
    // Stands in the tree while a search finds nothing.
    QLabel* noMatch_;
    // Which categories were open when the search began.
    QHash<QTreeWidgetItem*, bool> openBefore_;
};

} // namespace zeziviv
