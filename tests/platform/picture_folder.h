#pragma once

// A program folder with a bmp/ folder that holds a small, distinct picture for
// every bitmap file the catalogue names, written into a temporary folder.
//
// Floors, walls, entries and exits are filled with one colour each. Every other
// picture is magenta with a coloured 12 x 12 square whose place depends on the
// file, so overlays show where they let the box through.

#include "core/catalogue/catalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <string_view>

namespace zeziviv::testing {

inline QString fileName(std::string_view file) {
    return QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
}

// The position of a file among the 87 distinct files, in catalogue order.
inline int fileNumber(std::string_view file) {
    const auto inComponents = [](std::string_view name) {
        return std::any_of(kPictures.begin(), kPictures.end(),
                           [name](const PictureRow& row) { return row.file == name; });
    };
    int number = 0;
    for (const PictureRow& row : kPictures) {
        if (row.file == file)
            return number;
        ++number;
    }
    for (const DirectionPictureRow& row : kDirectionPictures) {
        if (inComponents(row.file))
            continue;
        if (row.file == file)
            return number;
        ++number;
    }
    return -1;
}

inline bool isOpaquePicture(std::string_view file) {
    return file.starts_with("32floor") || file.starts_with("32wall") ||
           file.starts_with("stlent") || file.starts_with("exit");
}

// The picture the folder holds for a file: never magenta where it is coloured,
// and no two files alike.
inline QImage pictureFor(std::string_view file) {
    const int n = fileNumber(file);
    const QRgb colour = qRgb(40 + 2 * n, 200 - n, 20 + (53 * n) % 200);
    QImage image(32, 32, QImage::Format_RGB32);
    if (isOpaquePicture(file)) {
        image.fill(colour);
        image.setPixel(n % 32, 31 - n % 32, qRgb(255, 255, 255));
        return image;
    }
    image.fill(qRgb(255, 0, 255));
    const int left = 2 + (n % 4) * 6;
    const int top = 2 + (n / 4 % 4) * 6;
    for (int y = top; y < top + 12; ++y)
        for (int x = left; x < left + 12; ++x)
            image.setPixel(x, y, colour);
    return image;
}

class PictureFolder {
public:
    PictureFolder() {
        QDir(dir_.path()).mkdir(QStringLiteral("bmp"));
        for (const PictureRow& row : kPictures)
            write(row.file);
        for (const DirectionPictureRow& row : kDirectionPictures)
            write(row.file);
    }

    QString path() const { return dir_.path(); }
    QString filePath(std::string_view file) const {
        return dir_.filePath(QStringLiteral("bmp/") + fileName(file));
    }

    void remove(std::string_view file) const { QFile::remove(filePath(file)); }
    void replace(std::string_view file, const QByteArray& bytes) const {
        QFile out(filePath(file));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(bytes);
    }
    void replace(std::string_view file, const QImage& image) const {
        image.save(filePath(file), "BMP");
    }

private:
    void write(std::string_view file) const { pictureFor(file).save(filePath(file), "BMP"); }

    QTemporaryDir dir_;
};

} // namespace zeziviv::testing
