// The Zeziviv map editor: builds the main window and runs the event loop.

#include "platform/recovery_keeper.h"
#include "shell/qt_questions.h"
#include "shell/startup.h"
#include "shell/zeziviv_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zeziviv"));

    auto window = zeziviv::startEditor(QCoreApplication::applicationDirPath());
    if (!window)
        return 1;
    window->show();

    // The unsaved map is kept aside while the editor runs; one left behind by a
    // run that did not close normally is offered first.
    zeziviv::RecoveryKeeper recovery(window->editorState(), window->fileCommands(),
                                     zeziviv::RecoveryKeeper::defaultFolder());
    zeziviv::QtQuestions questions(window.get());
    if (recovery.offerLeftBehind(window->fileCommands(), questions))
        window->refresh();
    recovery.start();
    bool endedBySystem = false;
    QObject::connect(&recovery, &zeziviv::RecoveryKeeper::endRequested, [&](int signal) {
        endedBySystem = true;
        QCoreApplication::exit(128 + signal);
    });

    const int status = QApplication::exec();
    if (!endedBySystem)
        recovery.closedCleanly();
    return status;
}
