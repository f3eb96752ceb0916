// The main window's own pictures: the blank cell, the shift arrows, the icon and
// the pictures of the tool bar and of Erase.

#include "art/art.h"
#include "core/view/contrast.h"

#include <QImage>
#include <QtTest>
#include <string>

namespace {

// Green clearly above red and blue: the arrow, not the steel round it.
bool greenish(QRgb p) {
    return qGreen(p) > 150 && qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 40;
}

zeziviv::Rgb rgbOf(QRgb p) {
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
            static_cast<std::uint8_t>(qBlue(p))};
}

double luminance(QRgb p) {
    return zeziviv::relativeLuminance(rgbOf(p));
}

} // namespace

Q_DECLARE_METATYPE(zeziviv::art::ToolBarIcon)

class WindowPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void blankCellIsBlackWithARedPixelInEachCorner() {
        const QImage blank = zeziviv::art::blankCell();
        QCOMPARE(blank.size(), QSize(32, 32));
        const QRgb dot = zeziviv::art::kBlankDot;
        QVERIFY(qRed(dot) > 2 * qGreen(dot) && qRed(dot) > 2 * qBlue(dot));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool corner = (x == 0 || x == 31) && (y == 0 || y == 31);
                QCOMPARE(blank.pixel(x, y), corner ? dot : qRgb(0, 0, 0));
            }
    }

    // The dots show on the black (a contrast of 3:1 at least) but stay quieter than
    // a floor: darker than the mean of every floor picture.
    void blankCellDotsShowButStayQuieterThanFloors() {
        const double dot = luminance(zeziviv::art::kBlankDot);
        const double contrast =
            zeziviv::contrastRatio(rgbOf(zeziviv::art::kBlankDot), rgbOf(qRgb(0, 0, 0)));
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            const QImage floor =
                zeziviv::art::picture(std::string("32floor") + letter + std::string(".bmp"));
            QCOMPARE(floor.size(), QSize(32, 32));
            double sum = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    sum += luminance(floor.pixel(x, y));
            const double mean = sum / (32 * 32);
            QVERIFY2(dot < mean, qPrintable(QStringLiteral("floor %1: %2 against the dot's %3")
                                                .arg(QChar::fromLatin1(letter))
                                                .arg(mean)
                                                .arg(dot)));
        }
    }

    // A triangle's weight lies toward its base: along the arrow's axis the mean of
    // its green pixels sits behind the middle of their extent, away from the tip.
    void shiftArrowsPointTheirWay_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("tip"); // -1 toward 0, +1 toward 31
        QTest::newRow("left") << 0 << true << -1;
        QTest::newRow("up") << 1 << false << -1;
        QTest::newRow("down") << 2 << false << 1;
        QTest::newRow("right") << 3 << true << 1;
    }
    void shiftArrowsPointTheirWay() {
        QFETCH(int, index);
        QFETCH(bool, horizontal);
        QFETCH(int, tip);
        const QImage arrow = zeziviv::art::shiftArrow(index);
        QCOMPARE(arrow.size(), QSize(32, 32));
        // On black, as the panel round the buttons.
        QCOMPARE(arrow.pixel(1, 1), qRgb(0, 0, 0));
        QCOMPARE(arrow.pixel(30, 30), qRgb(0, 0, 0));
        int low = 32, high = -1, count = 0;
        double sum = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!greenish(arrow.pixel(x, y)))
                    continue;
                const int along = horizontal ? x : y;
                low = std::min(low, along);
                high = std::max(high, along);
                sum += along;
                ++count;
            }
        QVERIFY(count > 60);
        const double lean = (sum / count - (low + high) / 2.0) * tip;
        QVERIFY2(lean < -1.0, qPrintable(QString::number(lean)));
    }

    // Drawn pixel for pixel, not smoothed: a crisp picture has a handful of colours
    // where a blurred one has dozens.
    void shiftArrowsAreCrisp_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void shiftArrowsAreCrisp() {
        QFETCH(int, index);
        const QImage arrow = zeziviv::art::shiftArrow(index);
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                colours.insert(arrow.pixel(x, y));
        QVERIFY2(colours.size() <= 10, qPrintable(QString::number(colours.size())));
    }

    void shiftArrowOutsideTheFourIsNull() {
        QVERIFY(zeziviv::art::shiftArrow(-1).isNull());
        QVERIFY(zeziviv::art::shiftArrow(4).isNull());
    }

    // Every size the window and the desktop's menus use.
    void windowIconComesInEverySize_data() {
        QTest::addColumn<int>("size");
        for (int size : zeziviv::art::kIconSizes)
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void windowIconComesInEverySize() {
        QFETCH(int, size);
        const QImage icon = zeziviv::art::windowIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        // Opaque in the middle, and a picture rather than one colour.
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                colours.insert(icon.pixel(x, y));
        QVERIFY(colours.size() > 8);
    }

    void toolBarIconsAreCrispAtBothSizes_data() {
        using zeziviv::art::ToolBarIcon;
        QTest::addColumn<ToolBarIcon>("icon");
        QTest::newRow("New") << ToolBarIcon::New;
        QTest::newRow("Open") << ToolBarIcon::Open;
        QTest::newRow("Save") << ToolBarIcon::Save;
        QTest::newRow("Undo") << ToolBarIcon::Undo;
        QTest::newRow("Redo") << ToolBarIcon::Redo;
        QTest::newRow("Brush") << ToolBarIcon::Brush;
        QTest::newRow("Rectangle") << ToolBarIcon::Rectangle;
        QTest::newRow("Fill") << ToolBarIcon::Fill;
        QTest::newRow("Select") << ToolBarIcon::Select;
        QTest::newRow("Outline") << ToolBarIcon::Outline;
        QTest::newRow("Wall") << ToolBarIcon::Wall;
        QTest::newRow("Room") << ToolBarIcon::Room;
        QTest::newRow("Erase") << ToolBarIcon::Erase;
    }
    void toolBarIconsAreCrispAtBothSizes() {
        QFETCH(zeziviv::art::ToolBarIcon, icon);
        const QImage small = zeziviv::art::toolBarIcon(icon, 16);
        const QImage big = zeziviv::art::toolBarIcon(icon, 32);
        QCOMPARE(small.size(), QSize(16, 16));
        QCOMPARE(big.size(), QSize(32, 32));
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb p = small.pixel(x, y);
                // Every pixel fully there or fully clear: no smoothed edge.
                QVERIFY(qAlpha(p) == 0 || qAlpha(p) == 255);
                drawn += qAlpha(p) == 255 ? 1 : 0;
                // At 32, each pixel becomes a square of four.
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        QCOMPARE(big.pixel(2 * x + dx, 2 * y + dy), p);
            }
        // A picture of weight, neither a speck nor a filled square.
        QVERIFY2(drawn >= 40 && drawn <= 16 * 16 * 4 / 5, qPrintable(QString::number(drawn)));
    }

    void toolBarIconsOfOtherSizesAreNull() {
        QVERIFY(zeziviv::art::toolBarIcon(zeziviv::art::ToolBarIcon::New, 24).isNull());
        QVERIFY(zeziviv::art::toolBarIcon(zeziviv::art::ToolBarIcon::Select, 0).isNull());
    }

    // Undo and Redo are one arrow, each the mirror of the other.
    void redoIsUndoMirrored() {
        const QImage undo = zeziviv::art::toolBarIcon(zeziviv::art::ToolBarIcon::Undo, 16);
        const QImage redo = zeziviv::art::toolBarIcon(zeziviv::art::ToolBarIcon::Redo, 16);
        QVERIFY(undo != redo);
        QCOMPARE(redo, undo.mirrored(true, false));
    }

    void unknownFileNamesGiveNoPicture() {
        QVERIFY(zeziviv::art::picture("32floor.bmp").isNull());
        QVERIFY(zeziviv::art::picture("").isNull());
        QVERIFY(zeziviv::art::picture("32FLOORA.BMP").isNull());
        QCOMPARE(zeziviv::art::pictureRole("nothing.bmp"), zeziviv::art::PictureRole::Unknown);
        QCOMPARE(zeziviv::art::picture("32floora.bmp").size(), QSize(32, 32));
    }
};

QTEST_GUILESS_MAIN(WindowPicturesTest)
#include "test_window_pictures.moc"
