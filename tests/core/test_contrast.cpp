// The contrast ratio of two colours, as the accessibility guidelines measure it.

#include "core/view/contrast.h"

#include <QtTest>

using namespace zeziviv;

Q_DECLARE_METATYPE(zeziviv::Rgb)

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void ratio_data() {
        QTest::addColumn<Rgb>("a");
        QTest::addColumn<Rgb>("b");
        QTest::addColumn<double>("expected");
        const Rgb black{0, 0, 0};
        const Rgb white{255, 255, 255};
        QTest::newRow("black on white") << black << white << 21.0;
        QTest::newRow("white on black, the same") << white << black << 21.0;
        QTest::newRow("one colour") << Rgb{12, 200, 99} << Rgb{12, 200, 99} << 1.0;
        // The grey that just passes for text on white, and the one that just fails.
        QTest::newRow("#767676 on white") << Rgb{0x76, 0x76, 0x76} << white << 4.542;
        QTest::newRow("#777777 on white") << Rgb{0x77, 0x77, 0x77} << white << 4.478;
        // Green weighs most, blue least.
        QTest::newRow("pure green on black") << Rgb{0, 255, 0} << black << 15.304;
        QTest::newRow("pure blue on black") << Rgb{0, 0, 255} << black << 2.444;
    }
    void ratio() {
        QFETCH(Rgb, a);
        QFETCH(Rgb, b);
        QFETCH(double, expected);
        const double ratio = contrastRatio(a, b);
        QVERIFY2(std::abs(ratio - expected) < 0.001, qPrintable(QString::number(ratio)));
    }

    void luminanceRunsFromBlackToWhite() {
        QCOMPARE(relativeLuminance({0, 0, 0}), 0.0);
        QCOMPARE(relativeLuminance({255, 255, 255}), 1.0);
        QVERIFY(relativeLuminance({0x80, 0x80, 0x80}) < 0.25);
    }
};

QTEST_GUILESS_MAIN(ContrastTest)
#include "test_contrast.moc"
