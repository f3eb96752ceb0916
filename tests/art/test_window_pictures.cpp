// The main window's own pictures: the blank cell, the shift arrows, the icon.

#include "art/art.h"

#include <QImage>
#include <QtTest>

namespace {

bool greenish(QRgb p) {
    return qGreen(p) > 150 && qRed(p) < 160 && qBlue(p) < 190;
}

} // namespace

class WindowPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void blankCellIsBlackWithADarkRedPixelInEachCorner() {
        const QImage blank = zeziviv::art::blankCell();
        QCOMPARE(blank.size(), QSize(32, 32));
        const QRgb darkRed = qRgb(128, 0, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool corner = (x == 0 || x == 31) && (y == 0 || y == 31);
                QCOMPARE(blank.pixel(x, y), corner ? darkRed : qRgb(0, 0, 0));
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
        QCOMPARE(arrow.pixel(0, 0), qRgb(0, 0, 0));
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
