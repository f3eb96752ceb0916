// The Zeziviv map editor: builds the main window and runs the event loop.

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
    return QApplication::exec();
}
