// The Zeziviv map editor: reads the command line, builds the main window, opens
// the map file named on the command line and runs the event loop.

#include "platform/file_names.h"
#include "platform/recovery_keeper.h"
#include "platform/settings_place.h"
#include "shell/qt_questions.h"
#include "shell/startup.h"
#include "shell/zeziviv_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <algorithm>
#include <cstdio>

namespace {

// Exit status of a command line that cannot be understood.
constexpr int kUsageError = 2;
// The program as the command line names it.
constexpr char kProgram[] = "zeziviv";

void setUpParser(QCommandLineParser& parser) {
    // "-style" is one option, as the toolkit reads it, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Map editor for Rararizu"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A map file to open after start-up."),
                                 QStringLiteral("[FILE]"));
}

void write(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

// The options that QApplication takes out of the command line for itself.
bool isToolkitOption(const QString& name) {
    static const QStringList kToolkitOptions = {
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),       QStringLiteral("session"),
        QStringLiteral("display"),       QStringLiteral("geometry"),
        QStringLiteral("style"),         QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"),   QStringLiteral("nograb"),
        QStringLiteral("dograb"),        QStringLiteral("sync"),
        QStringLiteral("title"),         QStringLiteral("visual"),
        QStringLiteral("name"),          QStringLiteral("fn"),
        QStringLiteral("font"),          QStringLiteral("bg"),
        QStringLiteral("background"),    QStringLiteral("fg"),
        QStringLiteral("foreground"),    QStringLiteral("btn"),
        QStringLiteral("button"),        QStringLiteral("ncols"),
        QStringLiteral("cmap"),          QStringLiteral("im"),
        QStringLiteral("inputstyle"),
    };
    return kToolkitOptions.contains(name);
}

// The usage on standard error, after what was wrong.
int usageError(QCommandLineParser& parser, const QString& error) {
    write(stderr, QStringLiteral("zeziviv: %1\n\n%2")
                      .arg(error, parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                            QLatin1String(kProgram))));
    return kUsageError;
}

// --help and --version print and end the program; nothing else is done. Returns
// whether one of them was given.
bool answeredHelpOrVersion(QCommandLineParser& parser) {
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // Before the application object exists Qt cannot name the program.
        write(stdout, parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                QLatin1String(kProgram)));
        return true;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        write(stdout, QLatin1String(kProgram) + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    // The settings (recent files, last folder, ...) are kept under the
    // organisation's and the program's name.
    QCoreApplication::setOrganizationName(QString::fromLatin1(zeziviv::kSettingsName));
    QCoreApplication::setApplicationName(QString::fromLatin1(zeziviv::kSettingsName));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEZIVIV_VERSION));
    // The desktop entry that started it: its name and icon go with the window.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZEZIVIV_APP_ID));

    // Help, version and options nobody knows first, without a display: the
    // arguments as given.
    {
        QStringList raw;
        for (int i = 0; i < argc; ++i)
            raw.append(QString::fromLocal8Bit(argv[i]));
        QCommandLineParser parser;
        setUpParser(parser);
        if (parser.parse(raw)) {
            if (answeredHelpOrVersion(parser))
                return 0;
        } else {
            const QStringList unknown = parser.unknownOptionNames();
            if (unknown.isEmpty() || !std::all_of(unknown.begin(), unknown.end(), isToolkitOption))
                return usageError(parser, parser.errorText());
        }
    }

    // The toolkit takes its own options (-platform, -style, ...) out of the list.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    setUpParser(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser, parser.errorText());
    if (parser.positionalArguments().size() > 1)
        return usageError(parser, QStringLiteral("only one FILE can be opened"));
    if (answeredHelpOrVersion(parser))
        return 0;

    // Those of earlier versions, kept without an organisation name, once.
    zeziviv::takeOverOldSettings();
    auto window = zeziviv::startEditor(QCoreApplication::applicationDirPath());
    if (!window)
        return 1;
    window->show();

    // The unsaved map is kept aside while the editor runs; one left behind by a
    // run that did not close normally is offered first.
    // Before a save replaces a map, its previous content is kept here.
    window->fileCommands().keepBackupsIn(
        QFile::encodeName(QDir(zeziviv::dataFolder()).filePath(QStringLiteral("backups")))
            .toStdString());
    zeziviv::RecoveryKeeper recovery(window->editorState(), window->fileCommands(),
                                     zeziviv::RecoveryKeeper::defaultFolder());
    QObject::connect(
        &recovery, &zeziviv::RecoveryKeeper::trouble, window.get(),
        [&window](const QString& message) { window->statusBar()->showMessage(message); });
    zeziviv::QtQuestions questions(window.get());
    if (recovery.offerLeftBehind(window->fileCommands(), questions))
        window->refresh();
    // Then the file named on the command line. One that cannot be read is told,
    // and the map stays as it is.
    if (!parser.positionalArguments().isEmpty())
        window->openFile(zeziviv::argumentBytes(argc, argv, parser.positionalArguments().front()));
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
