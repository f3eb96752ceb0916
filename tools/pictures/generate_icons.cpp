// zeziviv-icons: writes the program's icon at every size of the desktop's icon
// theme, as the icon of the program and of its map files.
//
//   zeziviv-icons FOLDER APP_ICON MIME_ICON
//
// Writes FOLDER/NxN/apps/APP_ICON.png and FOLDER/NxN/mimetypes/MIME_ICON.png for
// every size of art::kIconSizes: the layout of a hicolor icon theme folder.

#include "art/art.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

bool write(const QDir& folder, int size, const char* context, const QString& name) {
    const QString sizeFolder = QStringLiteral("%1x%1/%2").arg(size).arg(QLatin1String(context));
    const QString path = folder.filePath(sizeFolder + QLatin1Char('/') + name + ".png");
    if (!folder.mkpath(sizeFolder) || !zeziviv::art::windowIcon(size).save(path, "PNG")) {
        std::fprintf(stderr, "zeziviv-icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zeziviv-icons FOLDER APP_ICON MIME_ICON\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString appIcon = QString::fromLocal8Bit(argv[2]);
    const QString mimeIcon = QString::fromLocal8Bit(argv[3]);
    for (int size : zeziviv::art::kIconSizes)
        if (!write(folder, size, "apps", appIcon) || !write(folder, size, "mimetypes", mimeIcon))
            return 1;
    return 0;
}
