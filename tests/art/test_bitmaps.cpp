// The bitmap folder that the build writes beside the editor: every file the
// catalogue names, in the form the editor loads, drawn so that overlays let the
// box show through and the sections can be told apart.

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "image_pixels.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtTest>
#include <set>
#include <string_view>

using zeziviv::art::kMaskColour;
using zeziviv::art::PictureRole;
using zeziviv::testing::countOf;

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString bitmapFolder() {
    return QDir(qEnvironmentVariable("ZEZIVIV_BUILD_DIR")).filePath(QStringLiteral("bmp"));
}

// Every file of both catalogue tables, once.
std::set<std::string_view> catalogueFiles() {
    std::set<std::string_view> files;
    for (const auto& row : zeziviv::kPictures)
        files.insert(row.file);
    for (const auto& row : zeziviv::kDirectionPictures)
        files.insert(row.file);
    return files;
}

QImage load(const QString& file) {
    return QImage(QDir(bitmapFolder()).filePath(file)).convertToFormat(QImage::Format_RGB32);
}

quint32 littleEndian(const QByteArray& bytes, int offset, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[offset + i]);
    return value;
}

// Files whose pictures are shown alone or take the box's place, or are laid over.
void addRows(PictureRole wanted) {
    QTest::addColumn<QString>("file");
    for (std::string_view file : catalogueFiles())
        if (zeziviv::art::pictureRole(file) == wanted)
            QTest::newRow(file.data()) << text(file);
}

// Every door file, closed and open: its file, whether it stands upright (the
// passage runs left to right) and whether it is open.
void addDoorRows() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("upright");
    QTest::addColumn<bool>("open");
    for (const char* side : {"w", "e", "n", "s"})
        for (const char* state : {"1", "3"}) {
            const QString file =
                QStringLiteral("%1door%2.bmp").arg(QLatin1String(side), QLatin1String(state));
            QTest::newRow(qPrintable(file))
                << file << (side[0] == 'w' || side[0] == 'e') << (state[0] == '3');
        }
}

} // namespace

class BitmapTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QDir(bitmapFolder()).exists(QStringLiteral("32floora.bmp")),
                 qPrintable(bitmapFolder()));
    }

    void catalogueNamesEightySevenFiles() { QCOMPARE(catalogueFiles().size(), std::size_t{87}); }

    void everyFileIsA32By32TwentyFourBitBitmap_data() {
        QTest::addColumn<QString>("file");
        for (std::string_view file : catalogueFiles())
            QTest::newRow(file.data()) << text(file);
    }
    void everyFileIsA32By32TwentyFourBitBitmap() {
        QFETCH(QString, file);
        QFile bitmap(QDir(bitmapFolder()).filePath(file));
        QVERIFY2(bitmap.open(QIODevice::ReadOnly), qPrintable(bitmap.fileName()));
        const QByteArray bytes = bitmap.readAll();
        QVERIFY(bytes.size() >= 54);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(littleEndian(bytes, 18, 4), 32u); // width
        QCOMPARE(littleEndian(bytes, 22, 4), 32u); // height, bottom up
        QCOMPARE(littleEndian(bytes, 28, 2), 24u); // bits per pixel
        QCOMPARE(littleEndian(bytes, 30, 4), 0u);  // not compressed
        QCOMPARE(bytes.size(), static_cast<qsizetype>(littleEndian(bytes, 2, 4)));
        const QImage image(bitmap.fileName());
        QCOMPARE(image.size(), QSize(32, 32));
        // The file holds exactly what the drawing gives.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 zeziviv::art::picture(file.toStdString()));
    }

    void onlyCatalogueFilesAreWritten() {
        QSet<QString> expected;
        for (std::string_view file : catalogueFiles())
            expected.insert(text(file));
        const QStringList written =
            QDir(bitmapFolder()).entryList(QStringList{QStringLiteral("*")}, QDir::Files);
        QCOMPARE(QSet<QString>(written.begin(), written.end()), expected);
    }

    void basePicturesHaveNoMaskColour_data() { addRows(PictureRole::Base); }
    void basePicturesHaveNoMaskColour() {
        QFETCH(QString, file);
        QCOMPARE(countOf(load(file), kMaskColour), 0);
    }

    void replacingPicturesHaveNoMaskColour_data() { addRows(PictureRole::Replace); }
    void replacingPicturesHaveNoMaskColour() {
        QFETCH(QString, file);
        QCOMPARE(countOf(load(file), kMaskColour), 0);
    }

    void overlaysAreMaskedAroundTheirDrawing_data() { addRows(PictureRole::Overlay); }
    void overlaysAreMaskedAroundTheirDrawing() {
        QFETCH(QString, file);
        const QImage image = load(file);
        const int masked = countOf(image, kMaskColour);
        // The box shows through round the drawing, and the drawing is no speck.
        QVERIFY2(masked >= 32 * 32 / 20, qPrintable(QString::number(masked)));
        QVERIFY2(masked <= 32 * 32 * 9 / 10, qPrintable(QString::number(masked)));
        const bool cornerMasked =
            image.pixel(0, 0) == kMaskColour || image.pixel(31, 0) == kMaskColour ||
            image.pixel(0, 31) == kMaskColour || image.pixel(31, 31) == kMaskColour;
        QVERIFY(cornerMasked);
        // Drawn in the middle, except an open door: there its passage shows the floor,
        // and the drawing is the posts at both ends of the door line.
        const bool openDoor = file.contains(QLatin1String("door3"));
        bool centreDrawn = false;
        for (int y = 15; y <= 16; ++y)
            for (int x = 15; x <= 16; ++x)
                centreDrawn = centreDrawn || image.pixel(x, y) != kMaskColour;
        QCOMPARE(centreDrawn, !openDoor);
        if (openDoor) {
            const bool upright =
                file.startsWith(QLatin1Char('w')) || file.startsWith(QLatin1Char('e'));
            const QPoint start = upright ? QPoint(16, 2) : QPoint(2, 16);
            const QPoint end = upright ? QPoint(16, 29) : QPoint(29, 16);
            QVERIFY(image.pixel(start) != kMaskColour && image.pixel(end) != kMaskColour);
        }
    }

    void floorsArePairwiseDistinct() { checkDistinct(1); }
    void wallsArePairwiseDistinct() { checkDistinct(zeziviv::kFirstWallPicture); }

    // Walls show the bronze of their girders, floors the grey of their plates: a
    // floor and a wall cannot be taken for each other.
    void wallsShowGirderBronzeFloorsDoNot_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("wall");
        for (int n = 0; n < 26; ++n) {
            const auto floor = zeziviv::pictureAt(1 + n)->file;
            const auto wall = zeziviv::pictureAt(zeziviv::kFirstWallPicture + n)->file;
            QTest::newRow(floor.data()) << text(floor) << false;
            QTest::newRow(wall.data()) << text(wall) << true;
        }
    }
    void wallsShowGirderBronzeFloorsDoNot() {
        QFETCH(QString, file);
        QFETCH(bool, wall);
        const QImage image = load(file);
        int warm = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                warm += qRed(p) > qBlue(p) + 30 ? 1 : 0;
            }
        const QString share = QString::number(warm * 100 / (32 * 32)) + QLatin1Char('%');
        if (wall)
            QVERIFY2(warm >= 32 * 32 / 4, qPrintable(share));
        else
            QVERIFY2(warm <= 32 * 32 / 5, qPrintable(share));
    }

    // A wall's girder reaches the middle of a side exactly where the catalogue's
    // table says the wall code joins that side: the pictures are drawn from it.
    void wallGirdersReachTheSidesTheyJoin_data() {
        QTest::addColumn<int>("code");
        for (const zeziviv::WallPiece& piece : zeziviv::kWallPieces)
            QTest::newRow(
                zeziviv::pictureAt(zeziviv::kFirstWallPicture + piece.code - 1)->file.data())
                << int{piece.code};
    }
    void wallGirdersReachTheSidesTheyJoin() {
        QFETCH(int, code);
        const zeziviv::WallPiece& piece = zeziviv::wallPiece(static_cast<std::int16_t>(code));
        const QImage image = load(QTest::currentDataTag());
        const QPoint middles[] = {{16, 0}, {31, 16}, {16, 31}, {0, 16}};
        for (const zeziviv::CellSide side : zeziviv::kCellSides) {
            const QRgb p = image.pixel(middles[static_cast<int>(side)]);
            const bool girder = qRed(p) > qBlue(p) + 30;
            QVERIFY2(girder == piece.joins.has(side),
                     qPrintable(QStringLiteral("side %1").arg(static_cast<int>(side))));
        }
    }

    // Each entry picture glows violet on the side of the floor its name gives; each
    // exit picture has its green bar on the side its name gives (away from the floor).
    void entriesAndExitsMarkTheSideTheyAreNamedAfter_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("side"); // 0 n, 1 e, 2 s, 3 w
        QTest::addColumn<bool>("stealer");
        const char sides[] = "nesw";
        for (int side = 0; side < 4; ++side) {
            const QString entry =
                QStringLiteral("stlent%1.bmp").arg(QChar::fromLatin1(sides[side]));
            const QString exit = QStringLiteral("exit%1.bmp").arg(QChar::fromLatin1(sides[side]));
            QTest::newRow(qPrintable(entry)) << entry << side << true;
            QTest::newRow(qPrintable(exit)) << exit << side << false;
        }
    }
    void entriesAndExitsMarkTheSideTheyAreNamedAfter() {
        QFETCH(QString, file);
        QFETCH(int, side);
        QFETCH(bool, stealer);
        const QImage image = load(file);
        auto marked = [&](int s) {
            // The middle of the outer three rows or columns on side s.
            int hits = 0;
            for (int depth = 0; depth < 3; ++depth)
                for (int along = 12; along < 20; ++along) {
                    const int x = s == 1 ? 31 - depth : s == 3 ? depth : along;
                    const int y = s == 0 ? depth : s == 2 ? 31 - depth : along;
                    const QColor c = image.pixelColor(x, y);
                    const bool violet = c.blue() > 150 && c.red() > 120 && c.green() < 100;
                    const bool green = c.green() > 150 && c.red() < 100 && c.blue() < 140;
                    hits += (stealer ? violet : green) ? 1 : 0;
                }
            return hits;
        };
        QVERIFY2(marked(side) >= 8, qPrintable(QString::number(marked(side))));
        QCOMPARE(marked((side + 2) % 4), 0);
    }

    // The two halves of a closed door close the passage; an open door leaves it clear.
    void closedDoorsSpanThePassageOpenDoorsClearIt_data() { addDoorRows(); }
    void closedDoorsSpanThePassageOpenDoorsClearIt() {
        QFETCH(QString, file);
        QFETCH(bool, upright);
        QFETCH(bool, open);
        const QImage image = load(file);
        // Walk along the door line, off its middle where an open door shows its track.
        int blocked = 0;
        for (int along = 8; along <= 23; ++along) {
            const QPoint onLeaf = upright ? QPoint(13, along) : QPoint(along, 13);
            const QPoint acrossFar = upright ? QPoint(16 + 10, along) : QPoint(along, 16 + 10);
            blocked += image.pixel(onLeaf) != kMaskColour ? 1 : 0;
            // Beside the leaf the floor shows: the passage runs through it.
            QCOMPARE(image.pixel(acrossFar), kMaskColour);
        }
        if (open)
            QVERIFY2(blocked <= 10, qPrintable(QString::number(blocked)));
        else
            QCOMPARE(blocked, 16);
    }

    // A door's frame runs unbroken from the wall on one side to the wall on the
    // other along both edges of the door line, so that an open door reads as one
    // doorway; between its pockets an open door shows the floor, where a closed
    // door's leaves cover it.
    void doorFramesJoinBothWallsAroundThePassage_data() { addDoorRows(); }
    void doorFramesJoinBothWallsAroundThePassage() {
        QFETCH(QString, file);
        QFETCH(bool, upright);
        QFETCH(bool, open);
        const QImage image = load(file);
        // (along the door line, across it) to a pixel of the picture.
        const auto at = [upright](int along, int across) {
            return upright ? QPoint(across, along) : QPoint(along, across);
        };
        for (int along = 0; along < 32; ++along)
            for (const int edge : {8, 23})
                QVERIFY2(image.pixel(at(along, edge)) != kMaskColour,
                         qPrintable(QStringLiteral("%1 on edge %2").arg(along).arg(edge)));
        int floorShown = 0;
        for (int along = 12; along <= 19; ++along)
            for (int across = 10; across <= 21; ++across)
                floorShown += image.pixel(at(along, across)) == kMaskColour ? 1 : 0;
        QCOMPARE(floorShown, open ? 8 * 12 : 0);
    }

    // Open and closed tell apart at a glance: at least a fifth of the pixels differ.
    void openAndClosedDoorsDifferInAFifthOfTheirPixels_data() {
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("open");
        for (const char* side : {"w", "e", "n", "s"}) {
            const QString closed = QStringLiteral("%1door1.bmp").arg(QLatin1String(side));
            const QString open = QStringLiteral("%1door3.bmp").arg(QLatin1String(side));
            QTest::newRow(side) << closed << open;
        }
    }
    void openAndClosedDoorsDifferInAFifthOfTheirPixels() {
        QFETCH(QString, closed);
        QFETCH(QString, open);
        const int differing = differingPixels(load(closed), load(open)).count;
        QVERIFY2(differing >= 32 * 32 / 5, qPrintable(QString::number(differing)));
    }

    // The second form of a door is the same door: it differs from the first in a
    // few pixels of its frame, far fewer than open differs from closed.
    void alternativeDoorsAreTheSameDoor_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("alternative");
        QTest::newRow("upright closed") << "wdoor1.bmp"
                                        << "edoor1.bmp";
        QTest::newRow("upright open") << "wdoor3.bmp"
                                      << "edoor3.bmp";
        QTest::newRow("across closed") << "ndoor1.bmp"
                                       << "sdoor1.bmp";
        QTest::newRow("across open") << "ndoor3.bmp"
                                     << "sdoor3.bmp";
    }
    void alternativeDoorsAreTheSameDoor() {
        QFETCH(QString, plain);
        QFETCH(QString, alternative);
        const int differing = differingPixels(load(plain), load(alternative)).count;
        QVERIFY2(differing > 0 && differing <= 32 * 32 / 20,
                 qPrintable(QString::number(differing)));
    }

    // The number on an air pump is what tells them apart: the pixels where two
    // pumps differ span at least a digit's 8 x 11.
    void airPumpsDifferByADigitOfEightByEleven_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        for (int a = 1; a <= 4; ++a)
            for (int b = a + 1; b <= 4; ++b)
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(a).arg(b))) << a << b;
    }
    void airPumpsDifferByADigitOfEightByEleven() {
        QFETCH(int, a);
        QFETCH(int, b);
        const Difference d = differingPixels(load(QStringLiteral("airpump%1.bmp").arg(a)),
                                             load(QStringLiteral("airpump%1.bmp").arg(b)));
        QVERIFY2(d.span.width() >= 8 && d.span.height() >= 11,
                 qPrintable(QStringLiteral("%1 x %2").arg(d.span.width()).arg(d.span.height())));
    }

    // The Blip is something unknown of the enemy: drawn in the Stealers' violet,
    // where no target picture is.
    void blipIsDrawnInTheEnemysViolet_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("enemy");
        QTest::newRow("blip") << "blip.bmp" << true;
        for (const char* target : {"cat.bmp", "damping.bmp", "rararizuarch.bmp", "toxin.bmp",
                                   "cargo.bmp", "controls1.bmp", "airpump1.bmp"})
            QTest::newRow(target) << QString::fromLatin1(target) << false;
    }
    void blipIsDrawnInTheEnemysViolet() {
        QFETCH(QString, file);
        QFETCH(bool, enemy);
        const QImage image = load(file);
        int violet = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                if (p == kMaskColour)
                    continue;
                violet += qBlue(p) > qGreen(p) + 40 && qRed(p) > qGreen(p) + 20 ? 1 : 0;
            }
        const QString share = QString::number(violet);
        if (enemy)
            QVERIFY2(violet >= 32 * 32 / 4, qPrintable(share));
        else
            QVERIFY2(violet <= 32 * 32 / 50, qPrintable(share));
    }

    // Drawn pixel for pixel like the tiles round them: an arrow's pixels are its
    // three shades exactly, with no half-tone where its edge meets the plate.
    void entryAndExitArrowsHaveNoHalfToneEdges_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QRgb>>("shades"); // face, light, dark
        const QList<QRgb> green = {qRgb(46, 206, 84), qRgb(160, 255, 170), qRgb(14, 96, 36)};
        const QList<QRgb> violet = {qRgb(176, 58, 226), qRgb(226, 150, 255), qRgb(84, 16, 120)};
        for (const char side : {'n', 'e', 's', 'w'}) {
            const QString exit = QStringLiteral("exit%1.bmp").arg(QChar::fromLatin1(side));
            const QString entry = QStringLiteral("stlent%1.bmp").arg(QChar::fromLatin1(side));
            QTest::newRow(qPrintable(exit)) << exit << green;
            QTest::newRow(qPrintable(entry)) << entry << violet;
        }
    }
    void entryAndExitArrowsHaveNoHalfToneEdges() {
        QFETCH(QString, file);
        QFETCH(QList<QRgb>, shades);
        const QImage image = load(file);
        const bool green = qGreen(shades[0]) > qRed(shades[0]);
        QSet<QRgb> colours;
        int arrow = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                colours.insert(p);
                const bool tinted = green ? qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40
                                          : qBlue(p) > qGreen(p) + 40 && qRed(p) > qGreen(p) + 40;
                if (!tinted)
                    continue;
                ++arrow;
                QVERIFY2(
                    shades.contains(p),
                    qPrintable(QStringLiteral("%1, %2: %3").arg(x).arg(y).arg(QColor(p).name())));
            }
        QVERIFY2(arrow >= 100, qPrintable(QString::number(arrow)));
        QVERIFY2(colours.size() <= 12, qPrintable(QString::number(colours.size())));
    }

    // The Marine exit takes the whole cell: a hatch plate framed in hazard yellow,
    // not a patch of floor.
    void marineExitIsAHatchPlateFramedInHazardYellow_data() {
        QTest::addColumn<QString>("file");
        for (const char* file : {"exitn.bmp", "exite.bmp", "exits.bmp", "exitw.bmp"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void marineExitIsAHatchPlateFramedInHazardYellow() {
        QFETCH(QString, file);
        const QImage image = load(file);
        const QImage floor = load(QStringLiteral("32floora.bmp"));
        int yellow = 0;
        int likeFloor = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                yellow += qRed(p) > 200 && qGreen(p) > 150 && qBlue(p) < 80 ? 1 : 0;
                likeFloor += p == floor.pixel(x, y) ? 1 : 0;
            }
        QVERIFY2(yellow >= 40, qPrintable(QString::number(yellow)));
        QVERIFY2(likeFloor <= 32, qPrintable(QString::number(likeFloor)));
    }

    // The cryo chamber is one piece over four cells: its quarters put together
    // join without a line of floor between them, and it fills the four cells.
    void cryoQuartersJoinWithoutASeam() {
        QImage joined(64, 64, QImage::Format_RGB32);
        QPainter painter(&joined);
        painter.drawImage(0, 0, load(QStringLiteral("cryo-nw-1.bmp")));
        painter.drawImage(32, 0, load(QStringLiteral("cryo-ne-2.bmp")));
        painter.drawImage(0, 32, load(QStringLiteral("cryo-sw-2.bmp")));
        painter.drawImage(32, 32, load(QStringLiteral("cryo-se-2.bmp")));
        painter.end();
        for (int along = 8; along < 56; ++along)
            for (int across = 30; across <= 33; ++across) {
                QVERIFY2(joined.pixel(across, along) != kMaskColour,
                         qPrintable(QStringLiteral("%1, %2").arg(across).arg(along)));
                QVERIFY2(joined.pixel(along, across) != kMaskColour,
                         qPrintable(QStringLiteral("%1, %2").arg(along).arg(across)));
            }
        QRect drawn;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (joined.pixel(x, y) != kMaskColour)
                    drawn |= QRect(x, y, 1, 1);
        QVERIFY2(drawn.left() <= 2 && drawn.top() <= 3 && drawn.right() >= 61 &&
                     drawn.bottom() >= 60,
                 qPrintable(QStringLiteral("%1, %2 to %3, %4")
                                .arg(drawn.left())
                                .arg(drawn.top())
                                .arg(drawn.right())
                                .arg(drawn.bottom())));
        // Each quarter is a piece of the chamber, three quarters of it at least drawn.
        for (const QPoint& corner : {QPoint(0, 0), QPoint(32, 0), QPoint(0, 32), QPoint(32, 32)}) {
            const QImage quarter = joined.copy(QRect(corner, QSize(32, 32)));
            QVERIFY(countOf(quarter, kMaskColour) <= 32 * 32 / 4);
        }
    }

    // The CAT is a target: red brackets lock onto it in all four corners.
    void catIsLockedInTargetBrackets() {
        const QImage image = load(QStringLiteral("cat.bmp"));
        for (const QPoint& corner : {QPoint(0, 0), QPoint(24, 0), QPoint(0, 24), QPoint(24, 24)}) {
            int red = 0;
            for (int y = corner.y(); y < corner.y() + 8; ++y)
                for (int x = corner.x(); x < corner.x() + 8; ++x) {
                    const QRgb p = image.pixel(x, y);
                    red += qRed(p) > qGreen(p) + 80 && qRed(p) > qBlue(p) + 80 ? 1 : 0;
                }
            QVERIFY2(
                red >= 8,
                qPrintable(
                    QStringLiteral("corner %1, %2: %3").arg(corner.x()).arg(corner.y()).arg(red)));
        }
    }

    // An air pump's outlet pipe leaves its cell on the east side, where the duct
    // runs on into the next cell, and nowhere else.
    void airPumpsPipeLeavesTheCellToTheEast_data() {
        QTest::addColumn<QString>("file");
        for (int n = 1; n <= 4; ++n) {
            const QString file = QStringLiteral("airpump%1.bmp").arg(n);
            QTest::newRow(qPrintable(file)) << file;
        }
    }
    void airPumpsPipeLeavesTheCellToTheEast() {
        QFETCH(QString, file);
        const QImage image = load(file);
        for (int y = 4; y <= 11; ++y)
            QVERIFY2(image.pixel(31, y) != kMaskColour, qPrintable(QString::number(y)));
        for (int along = 0; along < 32; ++along) {
            QCOMPARE(image.pixel(along, 0), kMaskColour);
            QCOMPARE(image.pixel(0, along), kMaskColour);
        }
    }

    // Opened, a door's orange leaves stay in sight, slid back to both posts.
    void openDoorsShowTheirLeavesAtBothPosts_data() {
        QTest::addColumn<QString>("file");
        for (const char* side : {"w", "e", "n", "s"}) {
            const QString file = QStringLiteral("%1door3.bmp").arg(QLatin1String(side));
            QTest::newRow(qPrintable(file)) << file;
        }
    }
    void openDoorsShowTheirLeavesAtBothPosts() {
        QFETCH(QString, file);
        const QImage image = load(file);
        const bool upright = file.startsWith(QLatin1Char('w')) || file.startsWith(QLatin1Char('e'));
        int before = 0, after = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) > 100 && qGreen(p) < 200 && qBlue(p) < 120)
                    ++((upright ? y : x) < 16 ? before : after);
            }
        QVERIFY2(before >= 20 && after >= 20,
                 qPrintable(QStringLiteral("%1 and %2").arg(before).arg(after)));
    }

private:
    struct Difference {
        int count = 0;
        QRect span; // the smallest rectangle holding every differing pixel
    };
    static Difference differingPixels(const QImage& a, const QImage& b) {
        Difference d;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ++d.count;
                    d.span |= QRect(x, y, 1, 1);
                }
        return d;
    }

    void checkDistinct(int first) {
        QList<QImage> images;
        for (int n = first; n < first + 26; ++n)
            images.append(load(text(zeziviv::pictureAt(n)->file)));
        for (int a = 0; a < images.size(); ++a) {
            for (int b = a + 1; b < images.size(); ++b) {
                const int differing = differingPixels(images[a], images[b]).count;
                // Clearly different, not one stray pixel apart.
                QVERIFY2(
                    differing >= 32,
                    qPrintable(QStringLiteral("pictures %1 and %2").arg(first + a).arg(first + b)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(BitmapTest)
#include "test_bitmaps.moc"
