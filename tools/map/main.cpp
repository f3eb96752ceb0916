// zeziviv-map: checks, renders, compares and converts the editor's map files.
// This file only reads the command line and prints; the work is done in the
// map_* functions beside it.

#include "core/document/map_text.h"
#include "map/map_check.h"
#include "map/map_diff.h"
#include "map/map_files.h"
#include "map/map_image.h"
#include "map/png_file.h"
#include "platform/map_render.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

using namespace zeziviv;
using namespace zeziviv::maptool;

namespace {

const QString kProgram = QStringLiteral("zeziviv-map");

enum ExitStatus : int { kSuccess = 0, kFound = 1, kFailure = 2 };

// The first error met writing the standard output; reported once at the end.
int outputError = 0;

// Text goes out as the bytes it was given: file names that are not UTF-8 are
// printed as they were typed.
void write(std::FILE* stream, const QString& text) {
    const std::string bytes = fileNameBytes(text);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() && stream == stdout &&
        outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}
void out(const QString& line) {
    write(stdout, line + QLatin1Char('\n'));
}
void err(const QString& line) {
    std::fflush(stdout); // keep the two streams in order where they meet
    write(stderr, kProgram + QStringLiteral(": ") + line + QLatin1Char('\n'));
}

struct Command {
    const char* name;
    const char* synopsis;
    const char* summary;     // for the list of commands
    const char* description; // for the command's own help
    int leastArguments;
    int mostArguments; // -1: any number
    bool needsOutput;  // -o FILE is required
    std::function<void(QCommandLineParser&)> setUp;
    std::function<int(const QCommandLineParser&)> run;
};

QString generalHelp(const std::vector<Command>& commands) {
    QString text = QStringLiteral("Usage: %1 COMMAND [options] ...\n"
                                  "Checks, renders, compares and converts the map files of the "
                                  "Zeziviv map editor.\n\nCommands:\n")
                       .arg(kProgram);
    for (const Command& command : commands)
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QLatin1String(command.synopsis), QLatin1String(command.summary));
    text += QStringLiteral("\nExit status: 0 success, 1 problems found (check) or maps differ "
                           "(diff),\n2 bad usage, unreadable input or output that cannot be "
                           "written.\n"
                           "A FILE of - is the standard input; -o - is the standard output.\n"
                           "Run '%1 COMMAND --help' for the options of a command.\n")
                .arg(kProgram);
    return text;
}

// Reads a map for a command; a failure is reported here.
std::optional<MapImage> readOrReport(const QString& file,
                                     TailReading tail = TailReading::CountOnly) {
    auto read = readImage(file, tail);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        err(failure->message());
        return std::nullopt;
    }
    return std::get<MapImage>(std::move(read));
}

int usageError(const char* command, const QString& message) {
    err(message);
    write(stderr, QStringLiteral("Run '%1 %2 --help' for its usage.\n")
                      .arg(kProgram, QLatin1String(command)));
    return kFailure;
}

int runInfo(const QCommandLineParser& parser) {
    int status = kSuccess;
    bool first = true;
    for (const QString& file : parser.positionalArguments()) {
        const auto image = readOrReport(file);
        if (!image) {
            status = kFailure;
            continue;
        }
        if (!first)
            out(QString());
        first = false;
        for (const QString& line : infoLines(file, *image))
            out(line);
    }
    return status;
}

int runCheck(const QCommandLineParser& parser) {
    std::vector<FileCheck> checks;
    for (const QString& file : parser.positionalArguments())
        checks.push_back(checkFile(file));

    bool found = false;
    bool unreadable = false;
    const bool json = parser.isSet(QStringLiteral("json"));
    for (const FileCheck& check : checks) {
        found = found || !check.problems.empty();
        if (!check.readable) {
            unreadable = true;
            // The reason for the exit status goes to the error stream in any form.
            err(problemLine(check.file, check.problems.front()));
            continue;
        }
        if (!json)
            for (const MapProblem& problem : check.problems)
                out(problemLine(check.file, problem));
    }
    if (json)
        write(stdout, QString::fromUtf8(QJsonDocument(checkJson(checks)).toJson()));
    else
        out(checkSummary(checks));
    return unreadable ? kFailure : found ? kFound : kSuccess;
}

int runDiff(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    // The standard input can be read only once: its tail is kept whole. Files
    // are read up to their tails, and the tails compared a piece at a time.
    const bool fromInput = isStandardStream(files[0]) || isStandardStream(files[1]);
    const TailReading tail = fromInput ? TailReading::Whole : TailReading::CountOnly;
    const auto before = readOrReport(files[0], tail);
    const auto after = readOrReport(files[1], tail);
    if (!before || !after)
        return kFailure;
    std::optional<bool> tailsDiffer;
    if (!fromInput) {
        const std::uint64_t beforeTail = before->fileSize() - before->layoutSize();
        if (beforeTail != after->fileSize() - after->layoutSize()) {
            tailsDiffer = true;
        } else if (beforeTail > 0) {
            const auto same =
                sameRest(files[0], before->layoutSize(), files[1], after->layoutSize());
            if (const auto* reason = std::get_if<QString>(&same)) {
                err(*reason);
                return kFailure;
            }
            tailsDiffer = !std::get<bool>(same);
        }
    }
    const MapDifferences differences = diffMaps(*before, *after, tailsDiffer);
    for (const QString& line : differenceLines(differences))
        out(line);
    out(differenceSummary(differences));
    return differences.empty() ? kSuccess : kFound;
}

// Writes a command's output, all or nothing; a failure is reported here.
int writeOrReport(const QString& target, std::span<const std::uint8_t> bytes) {
    if (const auto message = writeOutput(target, bytes)) {
        err(*message);
        return kFailure;
    }
    return kSuccess;
}

std::span<const std::uint8_t> byteSpan(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}
std::span<const std::uint8_t> byteSpan(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

int runDump(const QCommandLineParser& parser) {
    const auto image = readOrReport(parser.positionalArguments().constFirst(), TailReading::Whole);
    if (!image)
        return kFailure;
    const QString target = parser.value(QStringLiteral("output"));
    return writeOrReport(target.isEmpty() ? QStringLiteral("-") : target,
                         byteSpan(dumpText(*image)));
}

int runUndump(const QCommandLineParser& parser) {
    const QString source = parser.positionalArguments().constFirst();
    const QString target = parser.value(QStringLiteral("output"));
    const QString sourceName = isStandardStream(source) ? QStringLiteral("standard input") : source;
    auto read = readInput(source, std::numeric_limits<std::size_t>::max());
    if (const auto* reason = std::get_if<QString>(&read)) {
        err(QStringLiteral("%1: %2").arg(sourceName, *reason));
        return kFailure;
    }
    const std::vector<std::uint8_t>& text = std::get<FileHead>(read).bytes;
    auto parsed =
        parseDumpText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (const auto* error = std::get_if<TextError>(&parsed)) {
        err(QStringLiteral("%1: %2").arg(sourceName, QString::fromStdString(error->message())));
        return kFailure;
    }
    return writeOrReport(target, std::get<MapImage>(parsed).bytes());
}

int runRender(const QCommandLineParser& parser) {
    bool ok = false;
    const int scale = parser.value(QStringLiteral("scale")).toInt(&ok);
    if (!ok || scale < kMinScale || scale > kMaxScale)
        return usageError("render", QStringLiteral("--scale must be a whole number from %1 to %2, "
                                                   "not \"%3\"")
                                        .arg(kMinScale)
                                        .arg(kMaxScale)
                                        .arg(parser.value(QStringLiteral("scale"))));
    const auto image = readOrReport(parser.positionalArguments().constFirst());
    if (!image)
        return kFailure;

    // The pictures sit in bmp/ beside the program, as they do for the editor.
    auto loaded = PictureSet::load(QCoreApplication::applicationDirPath());
    if (const auto* failure = std::get_if<PictureLoadError>(&loaded)) {
        err(QStringLiteral("cannot load the pictures from %1: %2")
                .arg(QCoreApplication::applicationDirPath(), failure->message()));
        return kFailure;
    }
    // Encoded in memory first, so that the file is only written once it is whole.
    const QString target = parser.value(QStringLiteral("output"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (const auto reason =
            encodeMapPng(image->document.cells, std::get<PictureSet>(loaded),
                         RenderOptions{scale, parser.isSet(QStringLiteral("grid"))}, buffer)) {
        err(QStringLiteral("%1: %2").arg(target, *reason));
        return kFailure;
    }
    return writeOrReport(target, byteSpan(png));
}

QCommandLineOption outputOption(const char* what) {
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                              QString::fromLatin1(what), QStringLiteral("FILE"));
}

std::vector<Command> commands() {
    return {
        {"info", "info FILE...", "header, bounding box and code counts of each map",
         "Shows the version, size, campaign, mission and bounding box of each map, and how many "
         "cells of each edited layer hold each code, naming the codes the editor does not know.",
         1, -1, false,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Map files."),
                                          QStringLiteral("FILE..."));
         },
         runInfo},
        {"check", "check [--json] FILE...", "one line per problem, then a summary",
         "Checks maps before shipping: one line per problem (FILE: x,y: what), then a summary. "
         "Exit status 1 when a problem is found.",
         1, -1, false,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("FILE"),
                                          QStringLiteral("Map files to check."),
                                          QStringLiteral("FILE..."));
             parser.addOption(QCommandLineOption(QStringLiteral("json"),
                                                 QStringLiteral("Print the problems as JSON.")));
         },
         runCheck},
        {"render", "render FILE -o OUT.png [--scale N] [--grid]",
         "the whole map as a PNG, drawn as the editor draws it",
         "Draws the whole 50 x 50 map by the editor's rules, with the pictures in bmp/ beside "
         "this program.",
         1, 1, true,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A map file."));
             parser.addOption(outputOption("The PNG file to write."));
             parser.addOption(QCommandLineOption(
                 QStringLiteral("scale"),
                 QStringLiteral("Draw each picture pixel N x N pixels (1 to 8, default 1)."),
                 QStringLiteral("N"), QStringLiteral("1")));
             parser.addOption(QCommandLineOption(
                 QStringLiteral("grid"),
                 QStringLiteral("Draw cell lines and the coordinates of every 10th cell.")));
         },
         runRender},
        {"diff", "diff A B", "the header fields and cells that differ, old -> new",
         "Lists the header fields and cell values that differ (x,y layer: old -> new). Exit status "
         "1 when the maps differ.",
         2, 2, false,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("A"), QStringLiteral("The old map."));
             parser.addPositionalArgument(QStringLiteral("B"), QStringLiteral("The new map."));
         },
         runDiff},
        {"dump", "dump FILE [-o TEXT]", "every field and layer as text",
         "Writes every field and every layer of a map file as text, for reading and for version "
         "control.",
         1, 1, false,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A map file."));
             parser.addOption(
                 outputOption("Write the text to FILE instead of the output (- for the output)."));
         },
         runDump},
        {"undump", "undump TEXT -o FILE", "the map file back from that text, byte for byte",
         "Writes the map file back from the text of dump, byte for byte.", 1, 1, true,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("TEXT"),
                                          QStringLiteral("Text written by dump; - reads the "
                                                         "input."));
             parser.addOption(outputOption("The map file to write."));
         },
         runUndump},
    };
}

int runCommand(const Command& command, QStringList arguments) {
    const QString name = QLatin1String(command.name);
    QCommandLineParser parser;
    parser.setApplicationDescription(QLatin1String(command.description));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    command.setUp(parser);

    // The parser takes the first argument for the program's name.
    arguments.removeAt(1);
    if (!parser.parse(arguments))
        return usageError(command.name, parser.errorText());
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        text.replace(0, end,
                     QStringLiteral("Usage: %1 %2").arg(kProgram, QLatin1String(command.synopsis)));
        write(stdout, text);
        return kSuccess;
    }

    const auto count = static_cast<int>(parser.positionalArguments().size());
    if (count < command.leastArguments)
        return usageError(command.name, QStringLiteral("missing argument; usage: %1 %2")
                                            .arg(kProgram, QLatin1String(command.synopsis)));
    if (command.mostArguments >= 0 && count > command.mostArguments)
        return usageError(command.name,
                          QStringLiteral("%1: unexpected argument \"%2\"")
                              .arg(name, parser.positionalArguments().at(command.mostArguments)));
    if (command.needsOutput && parser.value(QStringLiteral("output")).isEmpty())
        return usageError(command.name,
                          QStringLiteral("%1 needs -o FILE, the file to write").arg(name));
    return command.run(parser);
}

// The exit status, once everything written to the standard output is known to
// have arrived there.
int finish(int status) {
    if (std::fflush(stdout) != 0 && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
    if (outputError == 0)
        return status;
    err(QStringLiteral("standard output: %1")
            .arg(QString::fromLocal8Bit(std::strerror(outputError))));
    return kFailure;
}

int dispatch(int argc, char** argv) {
    const std::vector<Command> all = commands();
    // File names are taken as the bytes given, whatever the locale says.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << argumentText(argv[i]);
    const QString first = arguments.size() > 1 ? arguments[1] : QString();
    if (first == QStringLiteral("-h") || first == QStringLiteral("--help") ||
        first == QStringLiteral("help")) {
        write(stdout, generalHelp(all));
        return kSuccess;
    }
    if (first == QStringLiteral("--version")) {
        out(kProgram + QLatin1Char(' ') + QCoreApplication::applicationVersion());
        return kSuccess;
    }
    for (const Command& command : all)
        if (first == QLatin1String(command.name))
            return runCommand(command, arguments);

    err(first.isEmpty() ? QStringLiteral("no command given")
                        : QStringLiteral("unknown command \"%1\"").arg(first));
    write(stderr, generalHelp(all));
    return kFailure;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(kProgram);
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEZIVIV_VERSION));
    return finish(dispatch(argc, argv));
}
