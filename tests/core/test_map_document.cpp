// The map document and its reset.

#include "core/document/map_document.h"
#include "core/session/editor_state.h"
#include "editor_fixture.h"

#include <QtTest>

using namespace zeziviv;

class MapDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void cellsAreInFileOrder();
    void clearMapResetsEditedLayers();
    void clearMapKeepsUnusedLayersAndEdgeCells();
    void clearMapResetsViewAndPartOfSelection();
    void boundsWidenOneComparisonAtATime();
};

// Cells are laid out x fastest, then y, then layer, over 51 by 51 by 11 cells, so index(x, y,
// layer) is x + 51·y + 2601·layer; for (3, 2, 5) that is 3 + 102 + 13005 = 13110, and (50, 50, 10)
// is the last of 28611.
void MapDocumentTest::cellsAreInFileOrder() {
    QCOMPARE(MapCells::size(), std::size_t{28611});
    QCOMPARE(MapCells::index(0, 0, 0), std::size_t{0});
    QCOMPARE(MapCells::index(1, 0, 0), std::size_t{1});
    QCOMPARE(MapCells::index(0, 1, 0), std::size_t{51});
    QCOMPARE(MapCells::index(0, 0, 1), std::size_t{2601});
    QCOMPARE(MapCells::index(3, 2, 5), std::size_t{3 + 102 + 13005});
    QCOMPARE(MapCells::index(50, 50, 10), std::size_t{28610});

    MapCells cells;
    // Writing through at() must land at the flat index that operator[] reads.
    cells.at(7, 9, 4) = -12;
    QCOMPARE(cells[MapCells::index(7, 9, 4)], std::int16_t{-12});
}

// A map with every layer of every cell holding a distinct non-zero value.
static MapDocument filledDocument() {
    MapDocument document;
    // Values run from 1 to 28611 because every index is below 30000, so each is distinct, non-zero
    // and fits in 16 bits; a reset to 0 or -1 then shows in every cell.
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        document.cells[i] = static_cast<std::int16_t>(i % 30000 + 1);
    document.campaign = 4;
    document.mission = 9;
    document.bounds = {1, 40, 2, 30};
    document.fileName = "/tmp/some.map";
    return document;
}

void MapDocumentTest::clearMapResetsEditedLayers() {
    EditorState state;
    // The map starts unsaved, so the isChanged check below shows that ClearMap also leaves the
    // state marked as unchanged.
    setUpMap(
        state, [&](MapDocument& d) { d = filledDocument(); }, HistoryStart::Unsaved);
    ClearMap(state);

    const MapDocument& d = state.document();
    QCOMPARE(d.campaign, std::int16_t{0});
    QCOMPARE(d.mission, std::int16_t{0});
    QCOMPARE(d.bounds, Bounds::empty());
    // The empty box has each minimum at 50 and each maximum at 0, so the first widen sets both
    // ends of each side.
    QCOMPARE(d.bounds, (Bounds{50, 0, 50, 0}));
    QVERIFY(d.fileName.empty());
    QVERIFY(!state.isChanged());
    // Only the inner 50 by 50 cells are reset: layers 0 to 3 and 6 to 0, and the door layer to -1;
    // the next test covers the rest.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            for (int layer : {0, 1, 2, 3, 6})
                QCOMPARE(d.cells.at(x, y, layer), std::int16_t{0});
            QCOMPARE(d.cells.at(x, y, kDoorLayer), std::int16_t{-1});
        }
    }
}

void MapDocumentTest::clearMapKeepsUnusedLayersAndEdgeCells() {
    EditorState state;
    setUpMap(state, [&](MapDocument& d) { d = filledDocument(); });
    // A copy taken before the reset, compared cell by cell afterwards.
    const MapCells before = state.document().cells;
    ClearMap(state);

    const MapCells& after = state.document().cells;
    for (int y = 0; y <= 50; ++y) {
        for (int x = 0; x <= 50; ++x) {
            for (int layer = 0; layer < kLayerCount; ++layer) {
                // Row and column 50, layer 4 and the layers from 7 up must come through the reset
                // unchanged.
                const bool edge = x == 50 || y == 50;
                const bool unusedLayer = layer == 4 || layer >= 7;
                if (edge || unusedLayer)
                    QCOMPARE(after.at(x, y, layer), before.at(x, y, layer));
            }
        }
    }
}

void MapDocumentTest::clearMapResetsViewAndPartOfSelection() {
    EditorState state;
    state.view = {18, 16, 30, 20};
    state.selection = {7, 2, 3, 1, 15};
    state.ignoreNextClick = true;
    ClearMap(state);

    // The view keeps its first two values and has its last two zeroed.
    QCOMPARE(state.view, (Viewport{18, 16, 0, 0}));
    // Floor 1, no object, no door; scenery and entry keep what the palette gave them.
    QCOMPARE(state.selection, (Selection{1, 2, 0, -1, 15}));
    // ClearMap leaves this flag as it was.
    QVERIFY(state.ignoreNextClick);
}

void MapDocumentTest::boundsWidenOneComparisonAtATime() {
    // From the empty box, widen(7, 3) gives min(50, 7) = 7 and max(0, 7) = 7 for x, and likewise 3
    // for y; a later point inside the box changes nothing.
    Bounds bounds = Bounds::empty();
    bounds.widen(7, 3);
    QCOMPARE(bounds, (Bounds{7, 7, 3, 3}));
    bounds.widen(2, 10);
    QCOMPARE(bounds, (Bounds{2, 7, 3, 10}));
    bounds.widen(5, 5);
    QCOMPARE(bounds, (Bounds{2, 7, 3, 10}));

    // A box whose minimum lies above its maximum (as a file may hold) widens per side.
    Bounds odd{10, 2, 10, 2};
    // Each side is compared on its own: min(10, 5) and max(2, 5) both give 5, so the result is {5,
    // 5, 5, 5}.
    odd.widen(5, 5);
    QCOMPARE(odd, (Bounds{5, 5, 5, 5}));
}

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(MapDocumentTest)
#include "test_map_document.moc"
