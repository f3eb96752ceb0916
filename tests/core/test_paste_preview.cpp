// What a block waiting to be pasted shows: its cells in the view's boxes, off
// the map and off the view left out, composed as the map will show them.

#include "core/catalogue/catalogue.h"
#include "core/editing/regions.h"
#include "core/view/paste_preview.h"

#include <QtTest>

// Declared as metatypes so QTest data columns can hold these types.
Q_DECLARE_METATYPE(zeziviv::CellPos)
Q_DECLARE_METATYPE(zeziviv::Viewport)

using namespace zeziviv;

namespace {

// A 3 x 2 block whose cells have the floors 1 2 3 / 4 5 6.
CellBlock numberedBlock() {
    // The vector holds kLayers values for each of the 3 x 2 cells; the floor at x, y is 1 + x +
    // 3y, giving 1 2 3 over 4 5 6.
    CellBlock block{3, 2, std::vector<std::int16_t>(3 * 2 * CellBlock::kLayers, 0)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            block.at(x, y, kFloorLayer) = static_cast<std::int16_t>(1 + x + 3 * y);
            // With kNoDoor on every cell the block brings no door overlay into the floor checks.
            block.at(x, y, kDoorLayer) = kNoDoor;
        }
    return block;
}

// Every map cell gets kNoDoor on its door layer, so the map itself adds no door to a preview.
MapCells emptyCells() {
    MapCells cells;
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
            cells.at(x, y, kDoorLayer) = kNoDoor;
    return cells;
}

// "column,row=floor" for each box, in order.
QString previewText(const PastePreview& preview) {
    // A box whose base picture does not come from Tiles is written with floor -1, so a box without
    // a floor stands out.
    QStringList boxes;
    for (const PreviewBox& box : preview)
        boxes << QStringLiteral("%1,%2=%3")
                     .arg(box.column)
                     .arg(box.row)
                     .arg(box.recipe.base.source == PictureSource::Tiles ? box.recipe.base.index
                                                                         : -1);
    return boxes.join(' ');
}

// 576 x 512 pixels at zoom 100 span 18 x 16 cells, as the columns and rows in the cases show.
Viewport viewAt(int originX, int originY, int zoom = 100) {
    Viewport view;
    view.zoom = static_cast<std::int16_t>(zoom);
    view.fitTo(576, 512);
    view.originX = static_cast<std::int16_t>(originX);
    view.originY = static_cast<std::int16_t>(originY);
    return view;
}

} // namespace

class PastePreviewTest : public QObject {
    Q_OBJECT

private slots:
    // Each case gives the view, the map cell for the block's top-left corner, an optional turn,
    // and the expected boxes, with column and row counted from the view's origin.
    void previewIsClippedToTheMapAndTheView_data() {
        QTest::addColumn<Viewport>("view");
        QTest::addColumn<CellPos>("at");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("boxes");
        QTest::newRow("wholly in view") << viewAt(0, 0) << CellPos{2, 3} << ""
                                        << "2,3=1 3,3=2 4,3=3 2,4=4 3,4=5 4,4=6";
        // The block covers x 48 to 50 and y 49 to 50; only x 48 and 49 on row 49 are on the map,
        // shown at columns 48 - 32 = 16 and 17 and row 49 - 34 = 15.
        QTest::newRow("map's bottom-right corner") << viewAt(32, 34) << CellPos{48, 49} << ""
                                                   << "16,15=1 17,15=2";
        // At -1, -1 only the block's cells 1, 1 and 2, 1 land on the map, floors 5 and 6.
        QTest::newRow("past the map's top-left corner") << viewAt(0, 0) << CellPos{-1, -1} << ""
                                                        << "0,0=5 1,0=6";
        // The view starts at 10, 10, so of the block's cells at 8 to 10 across and 9 to 10 down
        // only 10, 10 shows, the block's last cell, floor 6.
        QTest::newRow("partly left of and above the view") << viewAt(10, 10) << CellPos{8, 9} << ""
                                                           << "0,0=6";
        // At zoom 400 columns 2 and 3 show, while column 4, which would hold floors 3 and 6, lies
        // past the right edge.
        QTest::newRow("zoomed in, past the view's right edge")
            << viewAt(0, 0, 400) << CellPos{2, 2} << ""
            << "2,2=1 3,2=2 2,3=4 3,3=5";
        // At zoom 25 the view is wider than the map, so the whole block shows at the map's corner.
        QTest::newRow("zoomed out, the whole map in view")
            << viewAt(0, 0, 25) << CellPos{47, 48} << ""
            << "47,48=1 48,48=2 49,48=3 47,49=4 "
               "48,49=5 49,49=6";
        QTest::newRow("wholly off the view") << viewAt(20, 20) << CellPos{2, 3} << ""
                                             << "";
        QTest::newRow("flipped") << viewAt(0, 0) << CellPos{0, 0} << "flip"
                                 << "0,0=3 1,0=2 2,0=1 0,1=6 1,1=5 2,1=4";
        // Turned right the 3 x 2 block becomes 2 x 3 with rows 4 1 / 5 2 / 6 3; at x 49 only its
        // left column is on the map, at view column 49 - 32 = 17.
        QTest::newRow("turned right, at the map's right edge")
            << viewAt(32, 0) << CellPos{49, 0} << "right"
            << "17,0=4 17,1=5 17,2=6";
    }
    void previewIsClippedToTheMapAndTheView() {
        QFETCH(Viewport, view);
        QFETCH(CellPos, at);
        QFETCH(QString, turn);
        QFETCH(QString, boxes);
        CellBlock block = numberedBlock();
        if (turn == QLatin1String("flip"))
            block = turnedBlock(block, BlockTurn::FlipHorizontally);
        else if (turn == QLatin1String("right"))
            block = turnedBlock(block, BlockTurn::RotateRight);
        QCOMPARE(previewText(pastePreview(emptyCells(), block, at, view)), boxes);
    }

    // A door turns by the floor on its left, the map's or the block's own, and
    // the preview shows it turned as the map will once the block is put there.
    void doorsTurnAsTheyWillOnTheMap_data() {
        // doorPicture is the index of the door's overlay within the door cache.
        QTest::addColumn<QString>("turn");
        QTest::addColumn<CellPos>("at");
        QTest::addColumn<int>("doorPicture");
        // The block is floor | floor with a closed door; the map has floor at 9, 5.
        QTest::newRow("block's floor on its left") << "" << CellPos{20, 5} << 0;
        // Flipped, the door moves to the block's left cell at 20, 5; the map has no floor at 19,
        // 5, giving picture 2.
        QTest::newRow("flipped, nothing on its left") << "flip" << CellPos{20, 5} << 2;
        // At 10, 5 the flipped door's left neighbour is the map's floor at 9, 5, giving picture 0,
        // the same as with the block's own floor on the left.
        QTest::newRow("flipped, the map's floor on its left") << "flip" << CellPos{10, 5} << 0;
    }
    void doorsTurnAsTheyWillOnTheMap() {
        QFETCH(QString, turn);
        QFETCH(CellPos, at);
        QFETCH(int, doorPicture);
        MapCells cells = emptyCells();
        cells.at(9, 5, kFloorLayer) = 1;
        // Two cells of floor 1, with door value 1 in the right cell and kNoDoor in the left.
        CellBlock block{2, 1, std::vector<std::int16_t>(2 * CellBlock::kLayers, 0)};
        block.at(0, 0, kFloorLayer) = 1;
        block.at(1, 0, kFloorLayer) = 1;
        block.at(0, 0, kDoorLayer) = kNoDoor;
        block.at(1, 0, kDoorLayer) = 1;
        if (turn == QLatin1String("flip"))
            block = turnedBlock(block, BlockTurn::FlipHorizontally);
        // viewAt(5, 0) shows columns 5 to 22, so both cells are in view whether the block sits at
        // 10 or 20.
        const PastePreview preview = pastePreview(cells, block, at, viewAt(5, 0));
        QCOMPARE(preview.size(), std::size_t{2});
        // The door box is the only box with overlays, and its first overlay is the door picture.
        const auto door = std::find_if(preview.begin(), preview.end(), [](const PreviewBox& box) {
            return box.recipe.overlayCount > 0;
        });
        QVERIFY(door != preview.end());
        QCOMPARE(door->recipe.overlays[0].source, PictureSource::DoorCache);
        QCOMPARE(int(door->recipe.overlays[0].index), doorPicture);
    }
};

QTEST_APPLESS_MAIN(PastePreviewTest)
#include "test_paste_preview.moc"
