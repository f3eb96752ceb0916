// Loading the editor's pictures from the bitmap folder, and drawing tile boxes
// with them.

#include "art/art.h"
#include "image_pixels.h"
#include "platform/picture_folder.h"
#include "platform/picture_set.h"

#include <QPainter>
#include <QtTest>

using namespace zeziviv;
using zeziviv::testing::PictureFolder;
using zeziviv::testing::pictureFor;
using zeziviv::testing::rgb;

// Tests that PictureSet loads each catalogued tile picture and direction picture from its bitmap
// in a PictureFolder, reports the first missing or unreadable file with its loading stage and item
// number, searches an ordered list of folders, and draws tile boxes. Each test makes a fresh
// PictureFolder and loads it through loadFrom or loadError below. Loaded images are checked
// against pictureFor's reading of the same file. Box tests draw a BoxRecipe with drawBox onto a
// pre-filled canvas and compare the result with expectedBox, which redoes the overlay rule pixel
// by pixel. The two metatype declarations let Stage and BoxRecipe be used as QTest data columns
// and QFETCH types.
Q_DECLARE_METATYPE(zeziviv::PictureLoadError::Stage)
Q_DECLARE_METATYPE(zeziviv::BoxRecipe)

namespace {

// The colour that overlays treat as see-through; expectedBox and the magenta test both compare
// pixels against it.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

// Any load failure ends the whole test run through qFatal, so callers can use the returned set
// without checking it; the set is moved out of the variant rather than copied.
PictureSet loadFrom(const PictureFolder& folder) {
    auto loaded = PictureSet::load(folder.path());
    if (auto* error = std::get_if<PictureLoadError>(&loaded))
        qFatal("loading the test pictures failed: %s", qPrintable(error->message()));
    return std::move(std::get<PictureSet>(loaded));
}

// When loading unexpectedly succeeds, this returns a made-up error with item -1 and "(loaded)" as
// file and reason, so the caller's comparisons fail with readable values instead of reaching into
// the wrong variant member.
PictureLoadError loadError(const PictureFolder& folder) {
    auto loaded = PictureSet::load(folder.path());
    if (!std::holds_alternative<PictureLoadError>(loaded))
        return {PictureLoadError::Stage::ComponentPictures, -1, "(loaded)", "(loaded)", {}};
    return std::get<PictureLoadError>(loaded);
}

// The bitmap file behind a recipe's picture reference.
std::string_view fileOf(PictureRef ref) {
    // Tile references go through the catalogue entry at their index; the three direction sources
    // look up their file by set and index, and any other source gives an empty view.
    switch (ref.source) {
    case PictureSource::Tiles:
        return pictureAt(ref.index)->file;
    case PictureSource::StealerEntry:
        return directionPictureFile(DirectionSet::StealerEntry, ref.index);
    case PictureSource::MarineExit:
        return directionPictureFile(DirectionSet::MarineExit, ref.index);
    case PictureSource::DoorCache:
        return directionPictureFile(DirectionSet::DoorCache, ref.index);
    default:
        return {};
    }
}

// What a box made only of file pictures must show, worked out pixel by pixel:
// the base as it is, each overlay where it is not magenta.
QImage expectedBox(const BoxRecipe& recipe) {
    // Builds the expected box from the base file, then applies overlays in recipe order so a later
    // overlay's coloured pixel covers an earlier one. Only the 32×32 box is visited; for example,
    // an overlay whose (0,0) is magenta leaves the base pixel there.
    QImage box = rgb(pictureFor(fileOf(recipe.base)));
    for (int i = 0; i < recipe.overlayCount; ++i) {
        const QImage overlay =
            rgb(pictureFor(fileOf(recipe.overlays[static_cast<std::size_t>(i)])));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (overlay.pixel(x, y) != kMagenta)
                    box.setPixel(x, y, overlay.pixel(x, y));
    }
    return box;
}

// The base goes in through replace and each overlay through lay, in list order;
// boxShowsBaseThenOverlays depends on that order when overlays overlap.
BoxRecipe recipe(PictureRef base, std::initializer_list<PictureRef> overlays = {}) {
    BoxRecipe box;
    box.replace(base);
    for (PictureRef overlay : overlays)
        box.lay(overlay);
    return box;
}

// The canvas is first filled with qRgb(1,2,3), a colour no test picture is expected to contain, so
// any pixel drawBox leaves alone can be spotted; largerPictureStaysInsideItsBox relies on this.
QImage drawn(const PictureSet& pictures, const BoxRecipe& box, QSize canvas = {32, 32}) {
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    QPainter painter(&image);
    pictures.drawBox(painter, {0, 0}, box);
    // Painting is finished before the image is returned, so the caller sees every pixel drawBox
    // wrote.
    painter.end();
    return image;
}

// Loose thresholds accept any strong red rather than one exact shade, e.g. (220, 30, 30) passes
// while (180, 30, 30) does not.
bool isMarkerRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

// Each slot is one QtTest case; a slot ending in _data supplies the rows for the slot of the same
// name without that suffix.
class TestPictureSet : public QObject {
    Q_OBJECT

private slots:
    // Lookup by number and by key must return the same image pointer, not merely equal pixels.
    void everyPictureComesFromItsFile() {
        PictureFolder folder;
        const PictureSet pictures = loadFrom(folder);
        for (const PictureRow& row : kPictures) {
            const QImage* byNumber = pictures.picture(row.position);
            QVERIFY(byNumber);
            QCOMPARE(rgb(*byNumber), pictureFor(row.file));
            // Looking a picture up by key gives the very picture of its number.
            QCOMPARE(pictures.picture(row.key), byNumber);
        }
        for (const DirectionPictureRow& row : kDirectionPictures) {
            const QImage* picture = pictures.directionPicture(row.set, row.element);
            QVERIFY(picture);
            QCOMPARE(rgb(*picture), pictureFor(row.file));
        }
    }

    // The keys differ from real catalogue keys only by case or a trailing space, or are empty, so
    // they show that key lookup is exact.
    void lookupOutsideTheCatalogueFails_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("key");
        QTest::newRow("below the first") << 0 << "";
        QTest::newRow("above the last") << 82 << "floora";
        QTest::newRow("negative") << -1 << "FloorA ";
        QTest::newRow("far out") << 32767 << "Nope";
    }
    void lookupOutsideTheCatalogueFails() {
        QFETCH(int, number);
        QFETCH(QString, key);
        PictureFolder folder;
        const PictureSet pictures = loadFrom(folder);
        QCOMPARE(pictures.picture(number), nullptr);
        const QByteArray keyBytes = key.toUtf8();
        // keyBytes is kept as a named local so the string_view made from its data stays valid
        // during the lookup.
        QCOMPARE(pictures.picture(std::string_view(keyBytes.constData())), nullptr);
        // These direction indices, one past a set's range and a negative one, are checked again
        // for every row.
        QCOMPARE(pictures.directionPicture(DirectionSet::StealerEntry, 4), nullptr);
        QCOMPARE(pictures.directionPicture(DirectionSet::DoorCache, -1), nullptr);
    }

    // Component pictures are numbered from 1 and direction pictures from 0. The last row removes
    // files from both stages and expects the component one, 32floorz.bmp, because component
    // pictures load first; the sdoor3 row likewise fails at its component item 67 before the door
    // list is reached.
    void firstMissingPictureStopsLoading_data() {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<PictureLoadError::Stage>("stage");
        QTest::addColumn<int>("item");
        using Stage = PictureLoadError::Stage;
        QTest::newRow("first floor")
            << QStringList{"32floora.bmp"} << "bmp/32floora.bmp" << Stage::ComponentPictures << 1;
        QTest::newRow("floor M") << QStringList{"32floorm.bmp"} << "bmp/32floorm.bmp"
                                 << Stage::ComponentPictures << 13;
        QTest::newRow("door file read for both lists fails at its picture")
            << QStringList{"sdoor3.bmp"} << "bmp/sdoor3.bmp" << Stage::ComponentPictures << 67;
        QTest::newRow("last component") << QStringList{"cryo-sw-2.bmp"} << "bmp/cryo-sw-2.bmp"
                                        << Stage::ComponentPictures << 81;
        QTest::newRow("first direction picture")
            << QStringList{"stlentn.bmp"} << "bmp/stlentn.bmp" << Stage::DirectionPictures << 0;
        QTest::newRow("exit to the north")
            << QStringList{"exitn.bmp"} << "bmp/exitn.bmp" << Stage::DirectionPictures << 6;
        QTest::newRow("earliest of two in loading order")
            << QStringList{"stlentw.bmp", "toxin.bmp", "32floorz.bmp"} << "bmp/32floorz.bmp"
            << Stage::ComponentPictures << 26;
    }
    // Only the removed files are missing; every other file in the folder stays as PictureFolder
    // made it.
    void firstMissingPictureStopsLoading() {
        QFETCH(QStringList, removed);
        QFETCH(QString, reported);
        QFETCH(PictureLoadError::Stage, stage);
        QFETCH(int, item);
        PictureFolder folder;
        for (const QString& file : removed)
            folder.remove(file.toStdString());

        const PictureLoadError error = loadError(folder);
        QCOMPARE(error.file, reported);
        QCOMPARE(error.stage, stage);
        QCOMPARE(error.item, item);
        QVERIFY2(error.reason.contains("does not exist"), qPrintable(error.reason));
        QVERIFY(error.message().contains(reported));
        QVERIFY(error.message().contains(error.reason));
    }

    // Three contents that exist as a file but cannot be decoded as a picture: nothing, plain text,
    // and a truncated bitmap header.
    void unreadablePictureIsReported_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("this is not a bitmap\n");
        QTest::newRow("cut short bitmap header") << QByteArray("BM\x36\x0c\x00\x00", 6);
    }
    void unreadablePictureIsReported() {
        QFETCH(QByteArray, content);
        PictureFolder folder;
        folder.replace("cat.bmp", content);
        const PictureLoadError error = loadError(folder);
        QCOMPARE(error.file, QString("bmp/cat.bmp"));
        // cat.bmp is expected to be component item 36, the same number the box tests use for CAT.
        QCOMPARE(error.item, 36);
        QVERIFY2(error.reason.contains("not a readable picture"), qPrintable(error.reason));
    }

    // The folder made current lacks 32floora.bmp, so loading can only succeed if the given path,
    // not the working folder, is searched.
    void picturesAreFoundBesideTheProgramNotInTheCurrentFolder() {
        PictureFolder folder;
        PictureFolder elsewhere;
        elsewhere.remove("32floora.bmp");
        const QString before = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        auto loaded = PictureSet::load(folder.path());
        // The working folder is restored before any check, so a failing QVERIFY does not leave
        // later tests running elsewhere.
        QDir::setCurrent(before);
        QVERIFY(std::holds_alternative<PictureSet>(loaded));
    }

    // Installed, the program is in <prefix>/bin and the pictures in
    // <prefix>/share/zeziviv/bmp.
    void installedPictureFolderIsFoundFromTheProgramsFolder() {
        // The program's folder comes first, then share/zeziviv beside its parent; the second case
        // shows a trailing slash is dropped.
        QCOMPARE(pictureFolders("/opt/z/bin"), QStringList({"/opt/z/bin", "/opt/z/share/zeziviv"}));
        QCOMPARE(pictureFolders("/usr/bin/"), QStringList({"/usr/bin", "/usr/share/zeziviv"}));
    }

    // Each picture comes from the first folder that has its file: the program's
    // own folder wins, the next one fills in what it lacks.
    void picturesComeFromTheFirstFolderThatHasThem() {
        // FloorA exists in both folders and must come from beside; FloorB exists only in installed
        // and must come from there as the green picture.
        PictureFolder beside;
        PictureFolder installed;
        QImage green(32, 32, QImage::Format_RGB32);
        green.fill(qRgb(0, 255, 0));
        installed.replace("32floora.bmp", green);
        beside.remove("32floorb.bmp");
        installed.replace("32floorb.bmp", green);

        auto loaded = PictureSet::load(QStringList{beside.path(), installed.path()});
        if (auto* error = std::get_if<PictureLoadError>(&loaded))
            QFAIL(qPrintable(error->message()));
        const PictureSet& pictures = std::get<PictureSet>(loaded);
        QCOMPARE(rgb(*pictures.picture("FloorA")), rgb(pictureFor("32floora.bmp")));
        QCOMPARE(rgb(*pictures.picture("FloorB")), green);

        // A missing bmp/ folder is no failure while the other folder has them.
        QVERIFY(QDir(beside.path()).removeRecursively());
        QVERIFY(std::holds_alternative<PictureSet>(
            PictureSet::load(QStringList{beside.path(), installed.path()})));
    }

    // A picture in none of the folders: the message names the file and every
    // folder looked in, in order.
    void missingPictureNamesEveryFolderLookedIn() {
        PictureFolder beside;
        PictureFolder installed;
        beside.remove("exite.bmp");
        installed.remove("exite.bmp");
        // The trailing slash on the second folder must not show in the message: the expected text
        // uses the bare path.
        auto loaded = PictureSet::load(QStringList{beside.path(), installed.path() + "/"});
        QVERIFY(std::holds_alternative<PictureLoadError>(loaded));
        const PictureLoadError& error = std::get<PictureLoadError>(loaded);
        QCOMPARE(error.file, QString("bmp/exite.bmp"));
        QCOMPARE(error.message(),
                 QString("Cannot load the picture bmp/exite.bmp: the file does not exist. The "
                         "pictures are looked for in %1/bmp, then in %2/bmp.")
                     .arg(beside.path(), installed.path()));
    }

    // The plain form keeps magenta as an opaque colour, while the overlay form makes it fully
    // transparent (alpha 0) and leaves every other pixel as in the file.
    void magentaIsTransparentOnlyInTheOverlayForm() {
        PictureFolder folder;
        const PictureSet pictures = loadFrom(folder);
        const QImage* base = pictures.picture("CAT");
        const QImage* overlay = pictures.picture("CAT", PictureSet::Form::Overlay);
        QVERIFY(base && overlay);
        QCOMPARE(base->pixel(0, 0), kMagenta);
        QCOMPARE(qAlpha(overlay->pixel(0, 0)), 0);
        // The coloured part stays opaque and unchanged.
        const QImage file = pictureFor("cat.bmp");
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (file.pixel(x, y) != kMagenta)
                    QCOMPARE(overlay->pixel(x, y), file.pixel(x, y));
    }

    void boxShowsBaseThenOverlays_data() {
        QTest::addColumn<BoxRecipe>("box");
        // Builds a door-cache reference; the index is narrowed to std::int16_t to fit PictureRef.
        const auto door = [](int k) {
            return PictureRef{PictureSource::DoorCache, std::int16_t(k)};
        };
        QTest::newRow("floor alone") << recipe(tilePicture(3));
        QTest::newRow("wall alone") << recipe(tilePicture(45));
        QTest::newRow("floor, CAT, closed door")
            << recipe(tilePicture(3), {tilePicture(36), door(0)});
        // Four overlays over one base check that drawing order follows the recipe where the
        // overlays overlap.
        QTest::newRow("overlays pile up in order") << recipe(
            tilePicture(7), {tilePicture(37), pictureRefForKey("Blip"), tilePicture(33), door(5)});
        QTest::newRow("stealer entry with a door over it")
            << recipe({PictureSource::StealerEntry, 2}, {door(6)});
        QTest::newRow("marine exit") << recipe({PictureSource::MarineExit, 3});
    }
    void boxShowsBaseThenOverlays() {
        QFETCH(BoxRecipe, box);
        PictureFolder folder;
        const PictureSet pictures = loadFrom(folder);
        QCOMPARE(drawn(pictures, box), expectedBox(box));
    }

    // The drawn blank box must match pictures.blank() exactly: the four corner pixels are
    // art::kBlankDot and every other pixel is black.
    void blankCellIsBlackWithRedCorners() {
        PictureFolder folder;
        const PictureSet pictures = loadFrom(folder);
        const QImage box = drawn(pictures, recipe(kBlankPicture));
        QCOMPARE(rgb(pictures.blank()), box);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool corner = (x == 0 || x == 31) && (y == 0 || y == 31);
                QCOMPARE(box.pixel(x, y), corner ? art::kBlankDot : qRgb(0, 0, 0));
            }
        }
    }

    // Three ways to reach the unknown marker: naming it, a tile number past the catalogue, and a
    // door index past the cache; all must draw the same way.
    void unknownCodeMarkerStandsOutOverTheFloor_data() {
        QTest::addColumn<BoxRecipe>("box");
        QTest::newRow("marker over a floor") << recipe(tilePicture(2), {kUnknownMarker});
        QTest::newRow("picture number beyond the list")
            << recipe(tilePicture(2), {tilePicture(99)});
        QTest::newRow("door picture beyond the cache")
            << recipe(tilePicture(2), {{PictureSource::DoorCache, 8}});
    }
    void unknownCodeMarkerStandsOutOverTheFloor() {
        QFETCH(BoxRecipe, box);
        PictureFolder folder;
        const PictureSet pictures = loadFrom(folder);
        // tilePicture(2) is expected to show 32floorb.bmp, so (5,5) away from the marker must keep
        // that floor's pixel.
        const QImage floor = rgb(pictureFor("32floorb.bmp"));
        const QImage marked = drawn(pictures, box);
        // Red frame along the edges, a red mark in the middle, the floor elsewhere.
        QVERIFY(isMarkerRed(marked.pixel(1, 16)));
        QVERIFY(isMarkerRed(marked.pixel(30, 16)));
        QVERIFY(isMarkerRed(marked.pixel(16, 1)));
        QVERIFY(isMarkerRed(marked.pixel(16, 25)));
        QCOMPARE(marked.pixel(5, 5), floor.pixel(5, 5));
    }

    // A 40×40 picture drawn on a 48×48 canvas must fill pixel (31,31) but leave (32,5) and (5,32)
    // in the canvas colour, so drawing is clipped to the 32×32 box.
    void largerPictureStaysInsideItsBox() {
        PictureFolder folder;
        QImage big(40, 40, QImage::Format_RGB32);
        big.fill(qRgb(10, 200, 10));
        folder.replace("32floorc.bmp", big);
        const PictureSet pictures = loadFrom(folder);
        const QImage canvas = drawn(pictures, recipe(tilePicture(3)), {48, 48});
        QCOMPARE(canvas.pixel(31, 31), qRgb(10, 200, 10));
        QCOMPARE(canvas.pixel(32, 5), qRgb(1, 2, 3));
        QCOMPARE(canvas.pixel(5, 32), qRgb(1, 2, 3));
    }

    // The bitmap folder the build writes beside the editor loads in full.
    void generatedPictureFolderLoads() {
        // Loads the folder named by ZEZIVIV_BUILD_DIR, then requires every numbered picture from 1
        // to kPictureCount and every direction picture to be kBoxPixels square.
        auto loaded = PictureSet::load(qEnvironmentVariable("ZEZIVIV_BUILD_DIR"));
        if (auto* error = std::get_if<PictureLoadError>(&loaded))
            QFAIL(qPrintable(error->message()));
        const PictureSet& pictures = std::get<PictureSet>(loaded);
        for (int number = 1; number <= kPictureCount; ++number)
            QCOMPARE(pictures.picture(number)->size(), QSize(kBoxPixels, kBoxPixels));
        for (const DirectionPictureRow& row : kDirectionPictures)
            QCOMPARE(pictures.directionPicture(row.set, row.element)->size(),
                     QSize(kBoxPixels, kBoxPixels));
    }

private:
    // The key must be in the catalogue: pictureByKey's result is dereferenced without a check.
    static PictureRef pictureRefForKey(std::string_view key) {
        return tilePicture(*pictureByKey(key));
    }
};

// Generates main with a QCoreApplication, so the tests paint only on QImage and need no display.
QTEST_GUILESS_MAIN(TestPictureSet)
#include "test_picture_set.moc"
