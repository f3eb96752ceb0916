#include "shell/startup.h"

#include "platform/file_io.h"
#include "platform/recovery_keeper.h"
#include "shell/campaign_dock.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <cstdio>
#include <future>
#include <variant>

namespace zeziviv {

void reportStartupFailure(const PictureLoadError& error) {
    const QString message = error.message();
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zeziviv"), message, QMessageBox::Ok);
    box.exec();
}

std::unique_ptr<Zeziviv> startEditor(const QString& programFolder) {
    // The pictures are read on a second thread while the window builds its
    // widgets (or here, where no thread can be started), and given to it before
    // it is first shown.
    std::future<std::variant<PictureSet, PictureLoadError>> loading =
        std::async(std::launch::async | std::launch::deferred,
                   [folders = pictureFolders(programFolder)] { return PictureSet::load(folders); });
    auto window = std::make_unique<Zeziviv>();
    auto loaded = loading.get();
    if (const auto* error = std::get_if<PictureLoadError>(&loaded)) {
        window.reset();
        reportStartupFailure(*error);
        return nullptr;
    }
    window->usePictures(std::move(std::get<PictureSet>(loaded)));
    // Centred on the screen: the window has no owner.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    return window;
}

int runEditor(Zeziviv& window, RecoveryKeeper& recovery, UserQuestions& questions,
              const std::optional<std::string>& fileName) {
    std::optional<int> ended;
    const QMetaObject::Connection endConnection =
        QObject::connect(&recovery, &RecoveryKeeper::endRequested, [&ended](int signal) {
            ended = 128 + signal;
            // Every event loop under way ends, a question's too, and any a
            // question would start before the application's own runs.
            QCoreApplication::exit(*ended);
        });
    const QMetaObject::Connection troubleConnection = QObject::connect(
        &recovery, &RecoveryKeeper::trouble, &window,
        [&window](const QString& message) { window.statusBar()->showMessage(message); });
    recovery.start();
    if (recovery.offerLeftBehind(window.fileCommands(), questions))
        window.refresh();
    // One that cannot be read is told, and the map stays as it is. A folder is
    // listed in the Campaign dock.
    if (!ended && fileName) {
        const auto found = lookUpFile(*fileName);
        const auto* lookup = std::get_if<FileLookup>(&found);
        auto* campaign = window.findChild<CampaignDock*>();
        if (campaign && lookup && lookup->type == FileLookup::Type::Folder)
            campaign->openFolder(*fileName);
        else
            window.openFile(*fileName);
    }
    const int status = ended ? *ended : QApplication::exec();
    QObject::disconnect(endConnection);
    QObject::disconnect(troubleConnection);
    if (ended)
        return *ended;
    recovery.closedCleanly();
    return status;
}

} // namespace zeziviv
