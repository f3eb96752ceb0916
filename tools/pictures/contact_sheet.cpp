// zeziviv-contact-sheet: draws the two overview pictures of the picture set.
//
//   zeziviv-contact-sheet PROGRAM_FOLDER OUTPUT_FOLDER SAMPLE_MAP_TEXT
//
// OUTPUT_FOLDER/contact-sheet.png shows every component picture at twice its
// size with its key and file name, and the window's own pictures.
// OUTPUT_FOLDER/sample-map.png shows the sample map of SAMPLE_MAP_TEXT (a map in
// zeziviv-map's text form) drawn the way the editor draws it: the cells are composed by the
// editor's tile composition and drawn with the pictures loaded from PROGRAM_FOLDER/bmp, as the
// editor loads them.

#include "art/art.h"
#include "core/catalogue/catalogue.h"
#include "core/document/map_document.h"
#include "core/document/map_text.h"
#include "core/view/tile_composition.h"
#include "platform/picture_set.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zeziviv::art::kPictureSize;

// Sheet colours: the background, the entry titles and section headings, and the dimmer file names
// under each picture.
const QColor kSheetBack(28, 31, 36);
const QColor kSheetText(220, 224, 230);
const QColor kSheetDim(140, 148, 160);

// Converts with the view's explicit length, since a std::string_view need not end in a null
// character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// One cell of the contact sheet; file stays empty for the window pictures, which are drawn by the
// art code rather than loaded from a bitmap.
struct Entry {
    QString title;
    QString file;
    QImage image; // 32 x 32, drawn as the editor shows it
};

// A titled group of entries, laid out below its heading in rows of the sheet's column count.
struct Section {
    QString title;
    std::vector<Entry> entries;
};

// An overlay as the editor shows it: over the first floor, magenta transparent.
QImage onFloor(const QImage& overlay) {
    // The background is the picture of the first row of kPictures, and the overlay is painted over
    // it.
    QImage out = zeziviv::art::picture(zeziviv::kPictures[0].file);
    // Converted to ARGB32 so that each pixel equal to the mask colour can be made fully
    // transparent and let the floor show through.
    QImage masked = overlay.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y)
        for (int x = 0; x < masked.width(); ++x)
            if (masked.pixel(x, y) == zeziviv::art::kMaskColour)
                masked.setPixel(x, y, qRgba(0, 0, 0, 0));
    QPainter p(&out);
    p.drawImage(0, 0, masked);
    return out;
}

// Overlay pictures are shown over the floor, as the editor shows them; every other picture is
// shown as loaded.
Entry entryFor(const QString& title, std::string_view file) {
    QImage image = zeziviv::art::picture(file);
    if (zeziviv::art::pictureRole(file) == zeziviv::art::PictureRole::Overlay)
        image = onFloor(image);
    return {title, text(file), image};
}

// The four cryo pictures as the map joins them: nw, ne over sw, se.
QImage cryoBlock() {
    // Twice the picture size each way; each quarter lands at its cell times kPictureSize, so {1,
    // 0} is drawn at x = kPictureSize, y = 0.
    QImage block(2 * kPictureSize, 2 * kPictureSize, QImage::Format_RGB32);
    QPainter p(&block);
    const std::pair<const char*, QPoint> quarters[4] = {
        {"cryonw", {0, 0}}, {"cryone", {1, 0}}, {"cryosw", {0, 1}}, {"cryose", {1, 1}}};
    for (const auto& [key, at] : quarters) {
        // The four keys must be in the picture table, because the looked-up number is used without
        // a check.
        const auto number = zeziviv::pictureByKey(key);
        p.drawImage(at * kPictureSize,
                    onFloor(zeziviv::art::picture(zeziviv::pictureAt(*number)->file)));
    }
    return block;
}

std::vector<Section> sections() {
    using zeziviv::DirectionSet;
    // The order is fixed: the code below fills sections 3, 4 and 5 by index, so a new section must
    // keep these positions.
    std::vector<Section> out{{QStringLiteral("Floors"), {}},
                             {QStringLiteral("Walls"), {}},
                             {QStringLiteral("Doors (over FloorA)"), {}},
                             {QStringLiteral("Entry points and exits"), {}},
                             {QStringLiteral("Targets and scenery (over FloorA)"), {}},
                             {QStringLiteral("Window pictures (not bitmap files)"), {}}};
    // Records every file already placed, so that rows of the direction table sharing a file with
    // the picture table are not shown twice.
    std::set<std::string_view> shown;
    for (const auto& row : zeziviv::kPictures) {
        const std::string_view key = row.key;
        // The first matching test wins, and a key that matches none goes to targets and scenery; a
        // key that starts with "Wall" stays a wall even if it also contains "Door".
        std::size_t section = 4;
        if (key.starts_with("Floor"))
            section = 0;
        else if (key.starts_with("Wall"))
            section = 1;
        else if (key.find("Door") != std::string_view::npos)
            section = 2;
        else if (key.starts_with("StlEnt") || key.starts_with("Mar"))
            section = 3;
        out[section].entries.push_back(entryFor(text(key), row.file));
        shown.insert(row.file);
    }
    for (const auto& row : zeziviv::kDirectionPictures) {
        if (shown.contains(row.file))
            continue;
        // Any set other than StealerEntry is labelled MarineExit, and the title joins it with the
        // element, for example "StealerEntry(2)".
        const QString holder = row.set == DirectionSet::StealerEntry
                                   ? QStringLiteral("StealerEntry")
                                   : QStringLiteral("MarineExit");
        out[3].entries.push_back(
            entryFor(QStringLiteral("%1(%2)").arg(holder).arg(row.element), row.file));
        shown.insert(row.file);
    }
    // Marked "(1x)" because the joined block is wider than kPictureSize, so the sheet draws it at
    // its own size.
    out[4].entries.push_back({QStringLiteral("cryo, joined"), QStringLiteral("(1x)"), cryoBlock()});
    auto& window = out[5].entries;
    window.push_back({QStringLiteral("blank cell"), QString(), zeziviv::art::blankCell()});
    const char* arrows[4] = {"shift left", "shift up", "shift down", "shift right"};
    // The labels follow shiftArrow's indices 0 to 3 in this order.
    for (int i = 0; i < 4; ++i)
        window.push_back({QString::fromLatin1(arrows[i]), QString(), zeziviv::art::shiftArrow(i)});
    window.push_back({QStringLiteral("icon 32"), QString(), zeziviv::art::windowIcon(32)});
    window.push_back(
        {QStringLiteral("icon 48"), QStringLiteral("(1x)"), zeziviv::art::windowIcon(48)});
    return out;
}

QImage contactSheet() {
    // Each cell keeps 64 pixels for a doubled picture and 30 below it for the two label lines,
    // drawn at y + 66 and y + 79.
    constexpr int columns = 10;
    constexpr int cellWidth = 100;
    constexpr int cellHeight = 64 + 30;
    constexpr int margin = 16;
    constexpr int titleHeight = 26;
    const std::vector<Section> all = sections();
    // Room for the sheet heading, then each section's title plus its rows rounded up; 23 entries
    // give (23 + 9) / 10 = 3 rows, that is 26 + 3 * 94 = 308 pixels.
    int height = margin + 30;
    for (const Section& s : all)
        height +=
            titleHeight + cellHeight * static_cast<int>((s.entries.size() + columns - 1) / columns);
    height += margin;
    // 2 * 16 + 10 * 100 = 1032 pixels wide.
    QImage sheet(margin * 2 + columns * cellWidth, height, QImage::Format_RGB32);
    sheet.fill(kSheetBack);
    QPainter p(&sheet);
    QFont titleFont(QStringLiteral("DejaVu Sans"));
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    QFont labelFont(QStringLiteral("DejaVu Sans"));
    labelFont.setPixelSize(10);
    p.setPen(kSheetText);
    p.setFont(titleFont);
    p.drawText(QRect(margin, margin, columns * cellWidth, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Zeziviv picture set: every picture at 2x"));
    // top must advance by the same amounts as height above, or sections would spill past the image
    // or leave a gap.
    int top = margin + 30;
    for (const Section& s : all) {
        p.setFont(titleFont);
        p.setPen(kSheetText);
        p.drawText(QRect(margin, top, columns * cellWidth, titleHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, s.title);
        top += titleHeight;
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            const Entry& e = s.entries[i];
            // Entry 13 falls in column 3 of row 1, at x = 16 + 300 = 316.
            const int x = margin + static_cast<int>(i % columns) * cellWidth;
            const int y = top + static_cast<int>(i / columns) * cellHeight;
            // Twice the size, as long as that fits the cell; larger pictures as they are.
            const int scale = e.image.width() <= kPictureSize ? 2 : 1;
            const QImage big = e.image.scaled(e.image.width() * scale, e.image.height() * scale);
            // Centred across the cell: a 64-pixel picture starts (100 - 64) / 2 = 18 pixels into
            // it.
            const QRect target((cellWidth - big.width()) / 2 + x, y, big.width(), big.height());
            p.drawImage(target.topLeft(), big);
            p.setFont(labelFont);
            p.setPen(kSheetText);
            p.drawText(QRect(x, y + 66, cellWidth, 13), Qt::AlignHCenter | Qt::AlignTop, e.title);
            p.setPen(kSheetDim);
            p.drawText(QRect(x, y + 79, cellWidth, 13), Qt::AlignHCenter | Qt::AlignTop, e.file);
        }
        // Moves past this section's rows, using the same rounding as the height sum.
        top += cellHeight * static_cast<int>((s.entries.size() + columns - 1) / columns);
    }
    return sheet;
}

// The top-left corner of the sample map (two rooms joined by a corridor, each
// door way round, two Stealer entries, a Marine exit, the squads, objects).
QImage sampleMap(const zeziviv::PictureSet& pictures, zeziviv::MapCells cells) {
    // Only this window of cells is drawn, one box of kPictureSize per cell.
    constexpr int columns = 19;
    constexpr int rows = 13;
    QImage image(columns * kPictureSize, rows * kPictureSize, QImage::Format_RGB32);
    QPainter p(&image);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            pictures.drawBox(p, QPoint(x * kPictureSize, y * kPictureSize),
                             zeziviv::composeCell(cells, x, y));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Created before the argument check, because the sheet draws text and Qt's fonts need a GUI
    // application.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: zeziviv-contact-sheet PROGRAM_FOLDER OUTPUT_FOLDER SAMPLE_MAP_TEXT\n");
        // Exit code 2 is for wrong usage; every other failure returns 1.
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    // Creates the output folder with any missing parents, and succeeds when it already exists.
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zeziviv-contact-sheet: cannot create %s\n", argv[2]);
        return 1;
    }
    const QString sheetPath = output.filePath(QStringLiteral("contact-sheet.png"));
    // Written before the program folder is loaded, so it is saved even if a later step fails.
    if (!contactSheet().save(sheetPath, "PNG")) {
        std::fprintf(stderr, "zeziviv-contact-sheet: cannot write %s\n", qPrintable(sheetPath));
        return 1;
    }
    std::printf("zeziviv-contact-sheet: wrote %s\n", qPrintable(sheetPath));

    auto loaded = zeziviv::PictureSet::load(QString::fromLocal8Bit(argv[1]));
    // Loading yields either the picture set or an error, and only the error is reported here.
    if (const auto* error = std::get_if<zeziviv::PictureLoadError>(&loaded)) {
        std::fprintf(stderr, "zeziviv-contact-sheet: %s\n", qPrintable(error->message()));
        return 1;
    }
    QFile text(QString::fromLocal8Bit(argv[3]));
    if (!text.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "zeziviv-contact-sheet: cannot read %s: %s\n", argv[3],
                     qPrintable(text.errorString()));
        return 1;
    }
    // The whole file is read and parsed as map text; a parse error stops the program before any
    // map is drawn.
    const auto parsed = zeziviv::parseDumpText(text.readAll().toStdString());
    if (const auto* error = std::get_if<zeziviv::TextError>(&parsed)) {
        std::fprintf(stderr, "zeziviv-contact-sheet: %s: %s\n", argv[3], error->message().c_str());
        return 1;
    }
    // A reference into parsed, which lives until main returns.
    const zeziviv::MapCells& cells = std::get<zeziviv::MapImage>(parsed).document.cells;
    const QString mapPath = output.filePath(QStringLiteral("sample-map.png"));
    if (!sampleMap(std::get<zeziviv::PictureSet>(loaded), cells).save(mapPath, "PNG")) {
        std::fprintf(stderr, "zeziviv-contact-sheet: cannot write %s\n", qPrintable(mapPath));
        return 1;
    }
    std::printf("zeziviv-contact-sheet: wrote %s\n", qPrintable(mapPath));
    return 0;
}
