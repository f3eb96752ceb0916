/*
 * Loads the editor's component and direction bitmaps, paints two more pictures in code, and draws
 * tile boxes from them. load() reads each catalogue row through readPicture(), which tries the
 * given folders in order. prepare() turns every image into an opaque base form and a magenta-keyed
 * overlay form. Lookups by number, key, direction set or PictureRef go through the tile array or
 * find(), and give nullptr for anything out of range. drawBox() paints a recipe's base picture and
 * then its overlays, using the unknown marker wherever a reference finds nothing.
 */
#include "platform/picture_set.h"

#include "art/art.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zeziviv {

namespace {

constexpr QRgb kMagenta = 0xffff00ff;

// Builds the QString from the view's pointer and explicit size, so the view need not end in a null
// character.
QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

QString relativePath(std::string_view file) {
    return text(kPictureFolder) + QLatin1Char('/') + text(file);
}

// Reads one bitmap from the first folder that has it; on failure fills `reason`
// and returns a null image.
QImage readPicture(const QStringList& folders, const QString& file, QString& reason) {
    // After the loop, info names the file in the first folder that has it, or in the last folder
    // tried when none does. With no folders it stays empty, so the exists() check below fails.
    QFileInfo info;
    for (const QString& folder : folders) {
        info.setFile(QDir(folder).filePath(file));
        if (info.exists())
            break;
    }
    const QString path = info.filePath();
    if (!info.exists()) {
        reason = QStringLiteral("the file does not exist");
        return {};
    }
    // An existing directory with the file's name is refused here instead of being handed to the
    // image reader.
    if (!info.isFile()) {
        reason = QStringLiteral("it is not a file");
        return {};
    }
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        reason = QStringLiteral("it is not a readable picture (%1)").arg(reader.errorString());
        return {};
    }
    return image;
}

// A red frame around a red question mark, outlined in white so that it stands out
// on any floor.
QImage makeUnknownMarker() {
    // Starts fully transparent, so as an overlay only the strokes cover what lies beneath.
    QImage image(kBoxPixels, kBoxPixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red(230, 0, 0);

    painter.setPen(QPen(red, 2));
    painter.setBrush(Qt::NoBrush);
    // With a 2-pixel pen, the square from (1, 1) to (31, 31) keeps the whole stroke inside the
    // 32-pixel image.
    painter.drawRect(QRectF(1, 1, kBoxPixels - 2, kBoxPixels - 2));

    QPainterPath hook;
    // The hook is an arc of the 12 by 11 ellipse that starts at 160 degrees and sweeps 250 degrees
    // clockwise, followed by a straight stroke down to (16, 20).
    hook.arcMoveTo(QRectF(10, 6, 12, 11), 160);
    hook.arcTo(QRectF(10, 6, 12, 11), 160, -250);
    hook.lineTo(16, 20);
    // Each stroke is drawn twice: wide in white, then narrower in red on top. That leaves a white
    // rim of (5.5 - 3) / 2 = 1.25 pixels on each side. The round cap turns the single point into
    // the dot.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 5.5}, std::pair{red, 3.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(hook);
        painter.drawPoint(QPointF(16, 25));
    }
    painter.end();
    return image;
}

} // namespace

// With folders a, b and c, the tail reads "looked for in a, b, then in c". With no folders, only
// the file and the reason are given.
QString PictureLoadError::message() const {
    QString text = QStringLiteral("Cannot load the picture %1: %2.").arg(file, reason);
    if (folders.size() == 1)
        text += QStringLiteral(" The pictures are looked for in %1.").arg(folders.front());
    else if (folders.size() > 1)
        text +=
            QStringLiteral(" The pictures are looked for in %1, then in %2.")
                .arg(folders.mid(0, folders.size() - 1).join(QStringLiteral(", ")), folders.back());
    return text;
}

QStringList pictureFolders(const QString& programFolder) {
    return {QDir::cleanPath(programFolder),
            QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(ZEZIVIV_DATA_FROM_BIN)))};
}

// The base form is RGB32 and is drawn without transparency, so unknown_.base is the marker
// composited onto black. Its overlay keeps the marker's transparent background.
void PictureSet::drawMadeInCode() {
    blank_ = prepare(art::blankCell());
    const QImage marker = makeUnknownMarker();
    QImage onBlack(marker.size(), QImage::Format_RGB32);
    onBlack.fill(Qt::black);
    QPainter(&onBlack).drawImage(0, 0, marker);
    unknown_ = {onBlack, marker};
}

// Base is an RGB32 copy with any alpha dropped. The overlay clears every pixel whose colour
// channels match kMagenta, whatever its alpha: 0x80ff00ff ORed with 0xff000000 gives 0xffff00ff,
// so it becomes 0, fully transparent. With no match, the overlay is the opaque base image itself.
PictureSet::Picture PictureSet::prepare(const QImage& loaded) {
    Picture picture;
    picture.base = loaded.convertToFormat(QImage::Format_RGB32);
    QImage masked = loaded.convertToFormat(QImage::Format_ARGB32);
    bool anyMagenta = false;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((line[x] | 0xff000000) == kMagenta) {
                line[x] = 0;
                anyMagenta = true;
            }
        }
    }
    picture.overlay =
        anyMagenta ? masked.convertToFormat(QImage::Format_ARGB32_Premultiplied) : picture.base;
    return picture;
}

// The first failure returns at once, and the partly filled set is dropped. bitmapFolders only
// feeds the error message.
std::variant<PictureSet, PictureLoadError> PictureSet::load(const QStringList& folders) {
    PictureSet set;
    set.drawMadeInCode();
    QString reason;
    QStringList bitmapFolders;
    for (const QString& folder : folders)
        bitmapFolders.append(QDir::cleanPath(QDir(folder).filePath(text(kPictureFolder))));

    for (const PictureRow& row : kPictures) {
        const QString file = relativePath(row.file);
        const QImage image = readPicture(folders, file, reason);
        if (image.isNull())
            return PictureLoadError{PictureLoadError::Stage::ComponentPictures, row.position, file,
                                    reason, bitmapFolders};
        // Positions are 1-based, so position 1 fills tiles_[0].
        set.tiles_[static_cast<std::size_t>(row.position - 1)] = prepare(image);
    }

    int item = 0;
    for (const DirectionPictureRow& row : kDirectionPictures) {
        const QString file = relativePath(row.file);
        const QImage image = readPicture(folders, file, reason);
        if (image.isNull())
            return PictureLoadError{PictureLoadError::Stage::DirectionPictures, item, file, reason,
                                    bitmapFolders};
        const auto element = static_cast<std::size_t>(row.element);
        switch (row.set) {
        case DirectionSet::StealerEntry:
            // at() throws std::out_of_range for an element beyond its array of 4, 4 or 8 entries.
            set.stealerEntries_.at(element) = prepare(image);
            break;
        case DirectionSet::MarineExit:
            set.marineExits_.at(element) = prepare(image);
            break;
        case DirectionSet::DoorCache:
            set.doors_.at(element) = prepare(image);
            break;
        }
        ++item;
    }
    return set;
}

const QImage* PictureSet::picture(int number, Form which) const {
    if (number < 1 || number > kPictureCount)
        return nullptr;
    return &form(tiles_[static_cast<std::size_t>(number - 1)], which);
}

const QImage* PictureSet::picture(std::string_view key, Form which) const {
    const auto number = pictureByKey(key);
    return number ? picture(*number, which) : nullptr;
}

const QImage* PictureSet::directionPicture(DirectionSet set, int element, Form which) const {
    // Any set other than StealerEntry and MarineExit is looked up among the doors.
    return resolve({set == DirectionSet::StealerEntry ? PictureSource::StealerEntry
                    : set == DirectionSet::MarineExit ? PictureSource::MarineExit
                                                      : PictureSource::DoorCache,
                    static_cast<std::int16_t>(element)},
                   which);
}

// Tile references are 1-based; the direction arrays are 0-based. inRange refuses negative indices
// and indices past the end. Blank and Unknown ignore the index, and a source outside the listed
// cases gives nullptr.
const PictureSet::Picture* PictureSet::find(PictureRef ref) const {
    const auto inRange = [](const auto& pictures, int index) -> const Picture* {
        if (index < 0 || static_cast<std::size_t>(index) >= pictures.size())
            return nullptr;
        return &pictures[static_cast<std::size_t>(index)];
    };
    switch (ref.source) {
    case PictureSource::Tiles:
        return inRange(tiles_, ref.index - 1);
    case PictureSource::Blank:
        return &blank_;
    case PictureSource::StealerEntry:
        return inRange(stealerEntries_, ref.index);
    case PictureSource::MarineExit:
        return inRange(marineExits_, ref.index);
    case PictureSource::DoorCache:
        return inRange(doors_, ref.index);
    case PictureSource::Unknown:
        return &unknown_;
    }
    return nullptr;
}

const QImage* PictureSet::resolve(PictureRef ref, Form which) const {
    const Picture* found = find(ref);
    return found ? &form(*found, which) : nullptr;
}

void PictureSet::drawBox(QPainter& painter, QPoint topLeft, const BoxRecipe& recipe) const {
    static const QRect kBox(0, 0, kBoxPixels, kBoxPixels);
    const Picture* base = find(recipe.base);
    painter.drawImage(topLeft, base ? base->base : unknown_.base, kBox);
    // The count is capped at the capacity of overlays, so a larger overlayCount draws only the
    // stored references. kBox as the source rectangle limits each picture to its top-left 32 by 32
    // pixels.
    const std::size_t count = std::min<std::size_t>(recipe.overlayCount, recipe.overlays.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Picture* overlay = find(recipe.overlays[i]);
        painter.drawImage(topLeft, overlay ? overlay->overlay : unknown_.overlay, kBox);
    }
}

} // namespace zeziviv
