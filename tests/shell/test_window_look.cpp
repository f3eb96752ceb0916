// The look of the main window's own controls on the real window: the tool bar's
// buttons and their pictures, the palette's chosen node, and the outlines of the
// map's edge and bounding box in the overview.

#include "core/view/overview.h"
#include "image_pixels.h"
#include "platform/picture_folder.h"
#include "shell/main_window.h"
#include "shell/overview_window.h"
#include "shell/tile_grid.h"
#include "shown_editor.h"

#include <QAction>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using namespace zeziviv;
using zeziviv::testing::countOf;
using zeziviv::testing::PictureFolder;
using zeziviv::testing::rgb;

class TestWindowLook : public QObject {
    Q_OBJECT

private:
    PictureFolder folder_;
    std::unique_ptr<Zeziviv> window_;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
    }

    void init() {
        window_ = zeziviv::testing::shownEditor(folder_.path());
        QVERIFY(window_);
    }
    void cleanup() {
        window_.reset();
        QSettings().clear();
    }

    void toolBarHoldsTheFileAndHistoryCommandsBeforeTheTools() {
        auto* bar = window_->findChild<QToolBar*>(QStringLiteral("Tools"));
        QVERIFY(bar);
        QStringList shown;
        for (QAction* action : bar->actions())
            shown << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
        QCOMPARE(shown, (QStringList{"mnuNew", "mnuOpen", "mnuSave", "|", "mnuUndo", "mnuRedo", "|",
                                     "toolBrush", "toolRectangle", "toolFill", "toolSelect",
                                     "toolWall", "toolRoom", "toolOutline"}));
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            // Drawn for 16 pixels and for twice that, never scaled by the style.
            const QList<QSize> sizes = action->icon().availableSizes();
            QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
                     qPrintable(action->objectName()));
        }
        QCOMPARE(bar->iconSize(), QSize(16, 16));
    }

    // The chosen node keeps its picture's own colours, and a frame marks it.
    void paletteFramesTheChosenNodeWithoutTintingItsPicture() {
        auto* palette = window_->findChild<QTreeWidget*>(QStringLiteral("MapComponents"));
        QVERIFY(palette);
        const QList<QTreeWidgetItem*> found =
            palette->findItems(QStringLiteral("CAT"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        QTreeWidgetItem* cat = found.first();
        // Only its category open (the floors' one opens at start-up with FloorA),
        // so that choosing another node in it does not scroll the palette.
        palette->collapseAll();
        cat->parent()->setExpanded(true);
        palette->setFocus();
        palette->setCurrentItem(cat);
        QVERIFY(cat->isSelected());
        palette->scrollToItem(cat);
        const QRect row = palette->visualItemRect(cat);
        const QImage shown = rgb(palette->viewport()->grab(row).toImage());

        // The picture's own colour, exactly as the picture has it, in all its pixels.
        const QImage picture = rgb(*window_->pictures().picture("CAT"));
        QHash<QRgb, int> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != qRgb(255, 0, 255))
                    ++colours[picture.pixel(x, y)];
        QVERIFY(!colours.isEmpty());
        const QRgb own = std::max_element(colours.begin(), colours.end()).key();
        QVERIFY(colours.value(own) >= 20);
        QVERIFY(countOf(shown, own) >= colours.value(own));

        // The frame: bright pixels on all four sides of the picture, 36 at least on each.
        const QRgb bright = qRgb(255, 226, 96);
        QVERIFY2(countOf(shown, bright) >= 4 * 36,
                 qPrintable(QString::number(countOf(shown, bright))));

        // Another node chosen, the frame moves with the choice.
        const QList<QTreeWidgetItem*> toxins =
            palette->findItems(QStringLiteral("Toxins"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(toxins.size(), 1);
        palette->setCurrentItem(toxins.first());
        QCOMPARE(countOf(rgb(palette->viewport()->grab(row).toImage()), bright), 0);
    }

    // A chosen row is highlighted from the palette's left edge to its right edge,
    // whatever the length of its caption.
    void paletteHighlightSpansTheRow() {
        auto* palette = window_->findChild<QTreeWidget*>(QStringLiteral("MapComponents"));
        const QList<QTreeWidgetItem*> found = palette->findItems(
            QStringLiteral("Closed Door"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        palette->collapseAll();
        found.first()->parent()->setExpanded(true);
        palette->setCurrentItem(found.first());
        // A column narrower than the palette, as short captions leave it.
        palette->header()->setSectionResizeMode(QHeaderView::Interactive);
        palette->setColumnWidth(0, 120);
        const QRect item = palette->visualItemRect(found.first());
        const int right = palette->viewport()->width() - 1;
        QVERIFY(item.right() < right - 20);
        const QImage shown = rgb(palette->viewport()->grab().toImage());
        const QRgb highlight = palette->palette().color(QPalette::Highlight).rgb();
        const int y = item.top() + 1;
        QCOMPARE(shown.pixel(0, y), highlight);
        QCOMPARE(shown.pixel(right, y), highlight);
        // The next row is not chosen.
        QVERIFY(shown.pixel(right, item.bottom() + 4) != highlight);
    }

    // The overview outlines the map's edge, so a black map stands out from black round
    // it, and the bounding box with dashes, once the map has one.
    void overviewOutlinesTheMapsEdgeAndTheBoundingBox() {
        window_->findChild<QAction*>(QStringLiteral("mnuOverview"))->trigger();
        OverviewWindow* overview = window_->overviewWindow();
        QVERIFY(overview->isVisible());
        const QImage empty = rgb(overview->grab().toImage());
        const QRgb black = qRgb(0, 0, 0);
        for (const QPoint& edge :
             {QPoint(200, 0), QPoint(0, 200), QPoint(399, 200), QPoint(200, 399)})
            QVERIFY(empty.pixel(edge) != black && empty.pixel(edge) != empty.pixel(200, 200));

        // One floor at (5, 6), inside the view's frame: the bounding box is that cell,
        // outlined with dashes, bright on dark, along its edges.
        auto* grid = window_->findChild<TileGrid*>(QStringLiteral("MapTile"));
        const CellPos cell{5, 6};
        QTest::mouseClick(grid, Qt::LeftButton, {}, TileGrid::pictureRect(6 * 18 + 5).center());
        QCOMPARE(window_->editorState().document().bounds.minX, std::int16_t{5});
        QCOMPARE(window_->editorState().document().bounds.minY, std::int16_t{6});
        const QImage marked = rgb(overview->grab().toImage());
        const PixelRect square = overviewCellRect(cell);
        const QRgb dash = qRgb(80, 210, 255);
        for (int side = 0; side < 4; ++side) {
            int dashes = 0, gaps = 0;
            for (int along = 0; along < square.width; ++along) {
                const int x = side == 1   ? square.x + square.width - 1
                              : side == 3 ? square.x
                                          : square.x + along;
                const int y = side == 0   ? square.y
                              : side == 2 ? square.y + square.height - 1
                                          : square.y + along;
                dashes += marked.pixel(x, y) == dash ? 1 : 0;
                gaps += marked.pixel(x, y) == black ? 1 : 0;
            }
            QVERIFY2(
                dashes >= 2 && gaps >= 2,
                qPrintable(
                    QStringLiteral("side %1: %2 dashes, %3 gaps").arg(side).arg(dashes).arg(gaps)));
        }
        QCOMPARE(countOf(empty, dash), 0);
        // Nothing of it outside the cell.
        QCOMPARE(marked.pixel(square.x - 2, square.y), empty.pixel(square.x - 2, square.y));
    }
};

QTEST_MAIN(TestWindowLook)
#include "test_window_look.moc"
