// zeziviv-pictures: writes the editor's component pictures as the bitmap files
// that it loads at start-up.
//
//   zeziviv-pictures FOLDER
//
// Every file of the catalogue's picture and direction-picture tables is drawn
// and saved in FOLDER (created if missing) as a 32 x 32, 24-bit Windows bitmap.

#include "art/art.h"
#include "core/catalogue/catalogue.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <set>
#include <string_view>

namespace {

bool write(const QDir& folder, std::string_view file) {
    const QString name = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
    const QImage image = zeziviv::art::picture(file);
    const QString path = folder.filePath(name);
    if (image.isNull()) {
        std::fprintf(stderr, "zeziviv-pictures: no drawing for %s\n", qPrintable(name));
        return false;
    }
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "zeziviv-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeziviv-pictures FOLDER\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zeziviv-pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    // The door files and two entry and exit files are in both tables: write each once.
    std::set<std::string_view> files;
    for (const auto& row : zeziviv::kPictures)
        files.insert(row.file);
    for (const auto& row : zeziviv::kDirectionPictures)
        files.insert(row.file);
    for (std::string_view file : files)
        if (!write(folder, file))
            return 1;
    std::printf("zeziviv-pictures: %zu pictures in %s\n", files.size(),
                qPrintable(folder.absolutePath()));
    return 0;
}
