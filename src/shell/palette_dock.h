#pragma once

// The palette's column beside the map view: the search field at its top, the
// palette tree (`MapComponents`) below it, the "Shift map" frame (`Frame1`) with
// the four shift arrows (`btnShiftMap`) and the Erase button (`EraseBtn`) at its
// foot. It stands in the window's splitter, whose handle makes it wider. What its
// controls do is the editor's: it only reports them.

#include <QWidget>
#include <array>

class QAbstractButton;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zeziviv {

class PaletteSearch;
class PictureSet;

class PaletteDock : public QWidget {
    Q_OBJECT

public:
    // The tree holds the 80 palette nodes, captions only until showPictures().
    explicit PaletteDock(QWidget* parent = nullptr);

    // Gives each node with a picture that picture in its overlay form.
    void showPictures(const PictureSet& pictures);

    QTreeWidget* tree() const { return tree_; }
    PaletteSearch* search() const { return search_; }
    QPushButton* eraseButton() const { return erase_; }

    // The tree's width in the first layout, and the narrowest it gets.
    static constexpr int kTreeWidth = 177;
    // The column's width for a tree `treeWidth` wide (the shift frame stands
    // one pixel left of the tree), and the other way.
    static constexpr int widthForTree(int treeWidth) { return treeWidth + 1; }
    static constexpr int treeWidthIn(int width) { return width - 1; }

signals:
    // A component reached by the keys, Enter, or the search field's Enter: it is
    // chosen as a click on it is. (A click is the tree's own itemClicked.)
    void componentReached(QTreeWidgetItem* node);
    void shiftClicked(int index);
    void eraseClicked();

private:
    void buildTree();

    PaletteSearch* search_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QGroupBox* shiftFrame_ = nullptr;
    std::array<QAbstractButton*, 4> shiftButtons_{};
    QPushButton* erase_ = nullptr;
};

} // namespace zeziviv
