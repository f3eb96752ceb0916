// The Zeziviv map editor: reads the command line, builds the main window, opens
// the map file named on the command line and runs the event loop.

#include "platform/file_names.h"
#include "platform/recovery_keeper.h"
#include "platform/settings_place.h"
#include "shell/main_window.h"
#include "shell/qt_questions.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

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
                                 QStringLiteral("A map file to open after start-up, or a folder "
                                                "of maps to list in the Campaign dock."),
                                 QStringLiteral("[FILE]"));
}

// Whether all of `text` reached `stream` (not so on a full disk or a closed
// stream); errno then says why.
bool write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool whole = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                   stream) == static_cast<std::size_t>(bytes.size());
    return std::fflush(stream) == 0 && whole;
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

// Prints the answer to --help or --version; the exit status: 0, or 2 with a
// message when the standard output did not take it all.
int printAnswer(const QString& text) {
    if (write(stdout, text))
        return 0;
    const int error = errno != 0 ? errno : EIO;
    write(stderr, QStringLiteral("%1: standard output: %2\n")
                      .arg(QLatin1String(kProgram), QString::fromLocal8Bit(std::strerror(error))));
    return kUsageError;
}

// --help and --version print and end the program; nothing else is done. The
// exit status when one of them was given.
std::optional<int> answeredHelpOrVersion(QCommandLineParser& parser) {
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // Before the application object exists Qt cannot name the program.
        return printAnswer(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                     QLatin1String(kProgram)));
    }
    if (parser.isSet(QStringLiteral("version")))
        return printAnswer(QLatin1String(kProgram) + QLatin1Char(' ') +
                           QCoreApplication::applicationVersion() + QLatin1Char('\n'));
    return std::nullopt;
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
            if (const std::optional<int> status = answeredHelpOrVersion(parser))
                return *status;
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
    if (const std::optional<int> status = answeredHelpOrVersion(parser))
        return *status;

    // Those of earlier versions, kept without an organisation name, once.
    zeziviv::takeOverOldSettings();
    auto window = zeziviv::startEditor(QCoreApplication::applicationDirPath());
    if (!window)
        return 1;
    window->show();

    // Before a save replaces a map, its previous content is kept here.
    window->fileCommands().keepBackupsIn(
        QFile::encodeName(QDir(zeziviv::dataFolder()).filePath(QStringLiteral("backups")))
            .toStdString());
    // The unsaved map is kept aside while the editor runs; one left behind by a
    // run that did not close normally is offered first, then the file named on
    // the command line is opened.
    zeziviv::RecoveryKeeper recovery(window->editorState(), window->fileCommands(),
                                     zeziviv::RecoveryKeeper::defaultFolder());
    zeziviv::QtQuestions questions(window.get());
    std::optional<std::string> fileName;
    if (!parser.positionalArguments().isEmpty())
        fileName = zeziviv::argumentBytes(argc, argv, parser.positionalArguments().front());
    return zeziviv::runEditor(*window, recovery, questions, fileName);
}
