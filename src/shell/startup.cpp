#include "shell/startup.h"

#include "shell/zeziviv_window.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>

namespace zeziviv {

void reportStartupFailure(const PictureLoadError& error) {
    const QString message = error.message();
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zeziviv"), message, QMessageBox::Ok);
    box.exec();
}

std::unique_ptr<Zeziviv> startEditor(const QString& programFolder) {
    auto loaded = PictureSet::load(pictureFolders(programFolder));
    if (const auto* error = std::get_if<PictureLoadError>(&loaded)) {
        reportStartupFailure(*error);
        return nullptr;
    }
    auto window = std::make_unique<Zeziviv>(std::move(std::get<PictureSet>(loaded)));
    // Centred on the screen: the window has no owner.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    return window;
}

} // namespace zeziviv
