// Blocks through the desktop's clipboard: Paste is the only reader of its text,
// enabling Paste needs no read, and a block is checked whole before any of it
// can reach the map.

#include "core/session/block_clipboard.h"

#include <QtTest>

using namespace zeziviv;

namespace {

// A clipboard that counts how often its text is read.
class FakeClipboard final : public ClipboardText {
public:
    // Each read is counted, so a test can check that Paste reads the clipboard exactly once and
    // that copy and mayPaste never read it.
    std::string text() override {
        ++reads;
        return held;
    }
    // Writing is not counted as a read, so copy can store its text here without touching reads.
    void setText(const std::string& text) override { held = text; }

    // Tests assign this directly to stand for text another program put on the clipboard, bypassing
    // setText.
    std::string held;
    int reads = 0;
};

// Two cells side by side: floor 3 and a wall (scenery 5) on floor 4.
CellBlock twoCells() {
    CellBlock block;
    block.width = 2;
    block.height = 1;
    // values holds width × height × kLayers entries, here 2 × 1 × kLayers, all starting at 0
    // before the cells below are set.
    block.values.assign(2 * CellBlock::kLayers, 0);
    block.at(0, 0, kFloorLayer) = 3;
    block.at(1, 0, kFloorLayer) = 4;
    block.at(1, 0, kSceneryLayer) = 5;
    // Both door layers hold kNoDoor rather than the 0 that assign left in them.
    block.at(0, 0, kDoorLayer) = kNoDoor;
    block.at(1, 0, kDoorLayer) = kNoDoor;
    return block;
}

} // namespace

class BlockClipboardTest : public QObject {
    Q_OBJECT

private slots:
    // The block goes to the clipboard as exactly blockText(block), and copying reads nothing.
    void copyPutsTheBlockOnTheClipboardAsText() {
        FakeClipboard clipboard;
        BlockClipboard blocks(clipboard);
        const CellBlock block = twoCells();
        blocks.copy(block);
        QCOMPARE(clipboard.held, blockText(block));
        QCOMPARE(clipboard.reads, 0);
    }

    // What enables Paste comes from the change signal and a block copied here.
    void mayPasteReadsNothing() {
        FakeClipboard clipboard;
        BlockClipboard blocks(clipboard);
        // With no block copied here and no change signal yet, Paste stays disabled.
        QVERIFY(!blocks.mayPaste(std::nullopt));
        blocks.clipboardChanged(true);
        // After clipboardChanged(true), Paste is enabled even though nothing was copied here.
        QVERIFY(blocks.mayPaste(std::nullopt));
        blocks.clipboardChanged(false);
        // After clipboardChanged(false), a block copied here is still enough to enable Paste.
        QVERIFY(blocks.mayPaste(twoCells()));
        QCOMPARE(clipboard.reads, 0);
    }

    void pasteTakesTheClipboardsBlockOrTheOneCopiedHere_data() {
        QTest::addColumn<QString>("clipboardText");
        QTest::addColumn<bool>("copiedHere");
        QTest::addColumn<QString>("outcome"); // "copied", "other" or the start of the error
        const CellBlock mine = twoCells();
        CellBlock other = twoCells();
        other.at(0, 0, kFloorLayer) = 7;
        CellBlock unknownScenery = twoCells();
        unknownScenery.at(1, 0, kSceneryLayer) = 99;
        CellBlock unknownFloor = twoCells();
        unknownFloor.at(0, 0, kFloorLayer) = 500;
        QTest::newRow("the text of the block copied here")
            << QString::fromStdString(blockText(mine)) << true << "copied";
        // An empty clipboard falls back to the block copied here rather than giving an error.
        QTest::newRow("an empty clipboard after a copy here") << "" << true << "copied";
        // Clipboard text that parses as a different block wins over the block copied here, so the
        // result has floor 7 at (0, 0).
        QTest::newRow("another program's block")
            << QString::fromStdString(blockText(other)) << true << "other";
        QTest::newRow("an empty clipboard, nothing copied")
            << "" << false << "The clipboard holds no block of map cells";
        QTest::newRow("text that is no block")
            << "hello" << false << "The clipboard holds text that is not a block of map cells";
        QTest::newRow("a scenery code the editor does not know")
            << QString::fromStdString(blockText(unknownScenery)) << false
            << "The block on the clipboard was not pasted: its scenery code 99 at 1, 0 of the "
               "block is not one the editor knows.";
        // Only the start of the message is given, so this row does not depend on its wording after
        // the position.
        QTest::newRow("a floor code the editor does not know")
            << QString::fromStdString(blockText(unknownFloor)) << false
            << "The block on the clipboard was not pasted: its floor code 500 at 0, 0";
        // Floor codes 27 to 81 have pictures, but none of a floor section.
        for (const int code : {27, 81}) {
            // Codes 27 and 81 are the two ends of the range, so both bounds of the check are
            // tested.
            CellBlock otherPicture = twoCells();
            otherPicture.at(1, 0, kFloorLayer) = static_cast<std::int16_t>(code);
            QTest::addRow("floor code %d, a picture that is no floor", code)
                << QString::fromStdString(blockText(otherPicture)) << false
                << QStringLiteral("The block on the clipboard was not pasted: its floor code %1 "
                                  "at 1, 0 of the block is the picture \"")
                       .arg(code);
        }
        // This row spells out the whole message, including the picture's name.
        QTest::addRow("floor code 40 names its picture")
            << QString::fromStdString(blockText([] {
                   CellBlock block = twoCells();
                   block.at(0, 0, kFloorLayer) = 40;
                   return block;
               }()))
            << false
            << "The block on the clipboard was not pasted: its floor code 40 at 0, 0 of the block "
               "is the picture \"WallA\", not a floor section.";
        CellBlock lastFloor = twoCells();
        lastFloor.at(0, 0, kFloorLayer) = 26;
        // Code 26 must pass the check; the "other26" outcome checks that it reaches the pasted
        // block unchanged.
        QTest::newRow("floor code 26, the last floor section")
            << QString::fromStdString(blockText(lastFloor)) << false << "other26";
    }

    void pasteTakesTheClipboardsBlockOrTheOneCopiedHere() {
        QFETCH(QString, clipboardText);
        QFETCH(bool, copiedHere);
        QFETCH(QString, outcome);
        FakeClipboard clipboard;
        BlockClipboard blocks(clipboard);
        std::optional<CellBlock> copied;
        if (copiedHere) {
            copied = twoCells();
            blocks.copy(*copied);
        }
        // Setting the text after copy replaces what copy wrote, so each row decides exactly what
        // Paste reads.
        clipboard.held = clipboardText.toStdString();

        // The variant holds either the block to paste or the message explaining why nothing may be
        // pasted.
        const std::variant<CellBlock, std::string> result = blocks.blockToPaste(copied);
        // Paste reads the clipboard once in every row, even when it ends up using the block copied
        // here.
        QCOMPARE(clipboard.reads, 1); // Paste reads the clipboard once
        if (outcome == QLatin1String("copied")) {
            QVERIFY(std::holds_alternative<CellBlock>(result));
            QVERIFY(std::get<CellBlock>(result) == twoCells());
        } else if (outcome == QLatin1String("other26")) {
            QVERIFY(std::holds_alternative<CellBlock>(result));
            QCOMPARE(std::get<CellBlock>(result).at(0, 0, kFloorLayer), std::int16_t{26});
        } else if (outcome == QLatin1String("other")) {
            QVERIFY(std::holds_alternative<CellBlock>(result));
            QCOMPARE(std::get<CellBlock>(result).at(0, 0, kFloorLayer), std::int16_t{7});
        } else {
            QVERIFY(std::holds_alternative<std::string>(result));
            const QString message = QString::fromStdString(std::get<std::string>(result));
            // startsWith lets rows give only the start of a message, such as the picture rows
            // whose names vary.
            QVERIFY2(message.startsWith(outcome), qPrintable(message));
        }
    }
};

// No application object is created, since the clipboard here is the fake one and nothing is shown.
QTEST_APPLESS_MAIN(BlockClipboardTest)
#include "test_block_clipboard.moc"
