// Reading the Map ID dialog's text boxes, and the About box text.

#include "core/session/about_text.h"
#include "core/session/map_id_text.h"

#include <QtTest>

using namespace zeziviv;

// Checks how the Map ID dialog's text boxes are read. readNumber parses the box text, toMapNumber
// keeps the result only if it rounds into the signed 16-bit range, and readMapId applies this to
// both boxes. The same tests cover mapNumberText, which writes a number back as plain decimal, and
// the About text byte for byte. Parsing stops at the first character that cannot continue a number
// and yields 0 when no digits lead. Blanks, tabs and line feeds are skipped, but a carriage return
// ends the number. Halves round to even, &H and &O prefixes take 16- or 32-bit patterns, and E or
// D marks an exponent.
class MapIdTextTest : public QObject {
    Q_OBJECT

private slots:
    void storedNumber_data();
    void storedNumber();
    void bothNumbersOrNeither_data();
    void bothNumbersOrNeither();
    void boxesShowPlainDecimal_data();
    void boxesShowPlainDecimal();
    void aboutTextIsSixLinesJoinedByCarriageReturns();
};

// A value that no 16-bit number has: the text cannot be stored.
static constexpr int kRejected = 99999;

// Worked cases: "2.5" gives 2 and "3.5" gives 4 (halves go to the even neighbour). "32767.5"
// rounds to 32768 and is rejected, while "-32768.5" rounds to the even -32768 and is kept.
// "&HFFFF" and "&HFFFFFFFF" both give -1 as bit patterns, but "&H10000" fits neither width and is
// rejected. "25E-1" is 2.5 and gives 2.
void MapIdTextTest::storedNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("stored");

    QTest::newRow("digits then letters") << QByteArray("12abc") << 12;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("no leading number") << QByteArray("abc") << 0;
    QTest::newRow("blank between digits") << QByteArray("1 2") << 12;
    QTest::newRow("tab and line feed skipped") << QByteArray("\t1\n2 ") << 12;
    QTest::newRow("carriage return ends the number") << QByteArray("1\r2") << 1;
    QTest::newRow("negative") << QByteArray("-7") << -7;
    QTest::newRow("blank after sign") << QByteArray(" - 7") << -7;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("two signs") << QByteArray("--5") << 0;
    QTest::newRow("half rounds down to even") << QByteArray("2.5") << 2;
    QTest::newRow("half rounds up to even") << QByteArray("3.5") << 4;
    QTest::newRow("negative half to even") << QByteArray("-2.5") << -2;
    QTest::newRow("lone fraction") << QByteArray(".5") << 0;
    QTest::newRow("above half") << QByteArray("2.51") << 3;
    QTest::newRow("second point ends the number") << QByteArray("1.2.3") << 1;
    QTest::newRow("lone point") << QByteArray(".") << 0;
    QTest::newRow("thousands comma ends the number") << QByteArray("1,000") << 1;
    QTest::newRow("hexadecimal") << QByteArray("&H1F") << 31;
    QTest::newRow("hexadecimal lower case") << QByteArray("&h1f") << 31;
    QTest::newRow("hexadecimal 16-bit pattern") << QByteArray("&HFFFF") << -1;
    QTest::newRow("hexadecimal lowest") << QByteArray("&H8000") << -32768;
    QTest::newRow("hexadecimal past 16 bits") << QByteArray("&H10000") << kRejected;
    QTest::newRow("hexadecimal 32-bit pattern") << QByteArray("&HFFFFFFFF") << -1;
    QTest::newRow("hexadecimal without digits") << QByteArray("&H") << 0;
    QTest::newRow("hexadecimal stops at a non-digit") << QByteArray("&H1G") << 1;
    QTest::newRow("sign before hexadecimal") << QByteArray("-&H1F") << 0;
    QTest::newRow("octal") << QByteArray("&O17") << 15;
    QTest::newRow("octal stops at 8") << QByteArray("&O18") << 1;
    QTest::newRow("octal 16-bit pattern") << QByteArray("&O177777") << -1;
    QTest::newRow("octal without digits") << QByteArray("&O") << 0;
    QTest::newRow("exponent E") << QByteArray("1E3") << 1000;
    QTest::newRow("exponent D") << QByteArray("1D2") << 100;
    QTest::newRow("exponent lower case") << QByteArray("1e3") << 1000;
    QTest::newRow("negative exponent") << QByteArray("25E-1") << 2;
    QTest::newRow("exponent without digits") << QByteArray("7E+") << 7;
    QTest::newRow("exponent beyond any number") << QByteArray("1E400") << kRejected;
    QTest::newRow("exponent below any number") << QByteArray("5E-400") << 0;
    QTest::newRow("tiny mantissa, large exponent") << QByteArray("0.00001E5") << 1;
    QTest::newRow("too large") << QByteArray("40000") << kRejected;
    QTest::newRow("too small") << QByteArray("-32769") << kRejected;
    QTest::newRow("largest") << QByteArray("32767") << 32767;
    QTest::newRow("smallest") << QByteArray("-32768") << -32768;
    QTest::newRow("rounds down into range") << QByteArray("32767.4") << 32767;
    QTest::newRow("half rounds out of range") << QByteArray("32767.5") << kRejected;
    QTest::newRow("negative half rounds into range") << QByteArray("-32768.5") << -32768;
    QTest::newRow("negative rounds out of range") << QByteArray("-32768.6") << kRejected;
    QTest::newRow("many leading zeros") << QByteArray("000000000000000000000042") << 42;
}

void MapIdTextTest::storedNumber() {
    QFETCH(QByteArray, text);
    QFETCH(int, stored);
    const std::optional<std::int16_t> number = toMapNumber(readNumber(text.toStdString()));
    // An empty optional is shown as kRejected; 99999 lies outside every 16-bit value, so it cannot
    // collide with a stored number.
    QCOMPARE(number ? int{*number} : kRejected, stored);
}

void MapIdTextTest::bothNumbersOrNeither_data() {
    QTest::addColumn<QByteArray>("campaign");
    QTest::addColumn<QByteArray>("mission");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("rejectedBox");
    QTest::addColumn<QString>("boxName");

    // "2.5" rounds to 2, which is why the accepted pair is checked against {5, 2}.
    QTest::newRow("both fit") << QByteArray("5") << QByteArray("2.5") << true << 0 << QString();
    QTest::newRow("campaign too large") << QByteArray("40000") << QByteArray("6") << false
                                        << int(MapIdBox::Campaign) << "Campaign number";
    QTest::newRow("mission too small") << QByteArray("5") << QByteArray("-32769") << false
                                       << int(MapIdBox::Mission) << "Mission number";
    // When both boxes fail, the rejection names the campaign box, which is read first.
    QTest::newRow("both out of range: campaign told")
        << QByteArray("1E9") << QByteArray("1E9") << false << int(MapIdBox::Campaign)
        << "Campaign number";
}

void MapIdTextTest::bothNumbersOrNeither() {
    QFETCH(QByteArray, campaign);
    QFETCH(QByteArray, mission);
    QFETCH(bool, accepted);
    QFETCH(int, rejectedBox);
    QFETCH(QString, boxName);

    const auto result = readMapId(campaign.toStdString(), mission.toStdString());
    QCOMPARE(std::holds_alternative<MapIdNumbers>(result), accepted);
    if (accepted) {
        QVERIFY((std::get<MapIdNumbers>(result) == MapIdNumbers{5, 2}));
        return;
    }
    const MapIdRejection rejection = std::get<MapIdRejection>(result);
    QCOMPARE(int(rejection.box), rejectedBox);
    const QString message = QString::fromStdString(rejection.message());
    QVERIFY2(message.contains(boxName), qPrintable(message));
    // The message names the rejected box and states both ends of the allowed range.
    QVERIFY2(message.contains("-32768") && message.contains("32767"), qPrintable(message));
}

void MapIdTextTest::boxesShowPlainDecimal_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("positive") << 12 << QByteArray("12");
    QTest::newRow("negative") << -7 << QByteArray("-7");
    QTest::newRow("largest") << 32767 << QByteArray("32767");
    QTest::newRow("smallest") << -32768 << QByteArray("-32768");
}

// Covers both range ends, so writing a number and reading it back must round-trip exactly at the
// limits.
void MapIdTextTest::boxesShowPlainDecimal() {
    QFETCH(int, value);
    QFETCH(QByteArray, text);
    const std::string shown = mapNumberText(static_cast<std::int16_t>(value));
    QCOMPARE(QByteArray::fromStdString(shown), text);
    // What a box shows reads back as the same number.
    QCOMPARE(toMapNumber(readNumber(shown)), std::optional<std::int16_t>(value));
}

// The six lines are separated by carriage returns only, and the third line is empty.
void MapIdTextTest::aboutTextIsSixLinesJoinedByCarriageReturns() {
    const QByteArray expected = "Zeziviv - Map editor for Rararizu\x0d"
                                "Written by the Zeziviv developers\x0d"
                                "\x0d"
                                "Version 1.2    24-Sep-2002\x0d"
                                "Additional code by the Zeziviv developers\x0d"
                                "Map graphics by the Zeziviv developers";
    const QByteArray text = QByteArray::fromStdString(aboutText());
    QCOMPARE(text, expected);
    // Five separators for six lines: there is no line feed, the empty line makes two carriage
    // returns adjacent, and none trails at the end.
    QCOMPARE(text.count('\r'), 5);
    QVERIFY(!text.contains('\n'));
    QVERIFY(text.contains("\r\r"));
    QVERIFY(!text.endsWith('\r'));
}

QTEST_GUILESS_MAIN(MapIdTextTest)
#include "test_map_id_text.moc"
