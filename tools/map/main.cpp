// zeziviv-map: checks, renders, compares and converts the editor's map files.
// This file only reads the command line and prints; the work is done in the
// map_* functions beside it.

#include "core/document/map_text.h"
#include "map/map_check.h"
#include "map/map_diff.h"
#include "map/map_files.h"
#include "map/map_image.h"
#include "platform/file_io.h"
#include "platform/map_render.h"
#include "platform/png_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

using namespace zeziviv;
using namespace zeziviv::maptool;

namespace {

const QString kProgram = QStringLiteral("zeziviv-map");

enum ExitStatus : int { kSuccess = 0, kFound = 1, kFailure = 2 };

// How much longer than the largest map a pipe gives (streamLimit) its text may be:
// three characters for each byte of the tail, and room for comments.
constexpr std::uint64_t kStreamedTextFactor = 4;

// The first error met writing the standard output; reported once at the end.
int outputError = 0;

// Text goes out as UTF-8. Names and arguments are escaped where they are put
// into it (shownName, shownArgument): no byte of theirs goes out raw.
void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stream) != size && stream == stdout &&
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
    bool writes;       // has -o FILE (the standard output without it)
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
    text += QStringLiteral("\nExit status: 0 success, 1 errors found (check) or maps differ "
                           "(diff),\n2 bad usage, unreadable input or output that cannot be "
                           "written.\n"
                           "A FILE of - is the standard input; -o - is the standard output.\n"
                           "Run '%1 COMMAND --help' for the options of a command.\n")
                .arg(kProgram);
    return text;
}

// Says on the error stream that a file does not look like a map (it is read all
// the same).
void noteUnlikelyVersion(const QString& file, const MapImage& image) {
    if (!isMapVersion(image.version))
        err(QStringLiteral("%1 %2: read as a version-%3 file")
                .arg(shownName(file), QString::fromStdString(notAMapText(image.version)))
                .arg(image.hasMapId() ? 2 : 1));
}

// Reads a map for a command; a failure is reported here, and so is a file that
// does not look like a map, which is read all the same.
enum class VersionNote { OnErrorStream, InReport };
std::optional<MapImage> readOrReport(const QString& file,
                                     VersionNote note = VersionNote::OnErrorStream) {
    auto read = readImage(file);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        err(failure->message());
        return std::nullopt;
    }
    auto& image = std::get<MapImage>(read);
    if (note == VersionNote::OnErrorStream)
        noteUnlikelyVersion(file, image);
    return std::move(image);
}

// Opens a map whose tail is read afterwards (a device on the standard input is
// refused: its tail would never end); a failure is reported here.
std::optional<OpenMap> openOrReport(const QString& file) {
    auto opened = openImage(file, Devices::Refused);
    if (const auto* failure = std::get_if<ReadFailure>(&opened)) {
        err(failure->message());
        return std::nullopt;
    }
    noteUnlikelyVersion(file, std::get<OpenMap>(opened).image);
    return std::get<OpenMap>(std::move(opened));
}

// The tail of an open map a piece at a time: the bytes read with the layout, then
// the rest of the input. An empty piece at the end; the reason on failure.
class TailPieces {
public:
    TailPieces(OpenMap& map, const QString& file) : map_(map), file_(file), chunk_(1 << 20) {}
    std::variant<std::span<const std::uint8_t>, QString> next() {
        if (!headGiven_) {
            headGiven_ = true;
            if (!map_.image.tail.empty())
                return std::span<const std::uint8_t>(map_.image.tail);
        }
        auto got = map_.input.read(chunk_.data(), chunk_.size());
        if (const auto* reason = std::get_if<QString>(&got))
            return QStringLiteral("%1: %2").arg(shownInput(file_), *reason);
        return std::span<const std::uint8_t>(chunk_.data(), std::get<std::size_t>(got));
    }

private:
    OpenMap& map_;
    QString file_;
    std::vector<std::uint8_t> chunk_;
    bool headGiven_ = false;
};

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
        // The report itself says when the file does not look like a map.
        const auto image = readOrReport(file, VersionNote::InReport);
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
    const Warnings warnings =
        parser.isSet(QStringLiteral("no-warnings")) ? Warnings::LeaveOut : Warnings::Include;
    const CheckRun run = runChecks(parser.positionalArguments(), warnings);
    const std::vector<FileCheck>& checks = run.files;

    // Warnings are printed, but only errors make the exit status 1.
    bool found = false;
    bool unreadable = false;
    const bool json = parser.isSet(QStringLiteral("json"));
    for (const FileCheck& check : checks) {
        found =
            found || std::any_of(check.problems.begin(), check.problems.end(),
                                 [](const MapProblem& problem) { return !problem.isWarning(); });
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
    // Then what the maps show taken together.
    found = found || std::any_of(run.campaign.begin(), run.campaign.end(), [](const auto& problem) {
                return problem.severity() == CampaignProblem::Severity::Error;
            });
    if (json) {
        write(stdout, QString::fromUtf8(
                          QJsonDocument(checkJson(checks, run.campaign, run.folders)).toJson()));
        return unreadable ? kFailure : found ? kFound : kSuccess;
    }
    for (const CheckedFolder& folder : run.folders)
        if (const auto line = folderLine(folder))
            out(*line);
    for (const CampaignProblem& problem : run.campaign)
        out(campaignLine(problem));
    out(checkSummary(checks, run.campaign));
    return unreadable ? kFailure : found ? kFound : kSuccess;
}

int runDiff(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    auto before = openOrReport(files[0]);
    auto after = openOrReport(files[1]);
    if (!before || !after)
        return kFailure;
    // The tails are compared a piece at a time, to their ends: their sizes are
    // known then (for files they are known at once, and tails of other sizes differ).
    std::optional<bool> tailsDiffer;
    const auto beforeLeft = before->input.left();
    const auto afterLeft = after->input.left();
    if (beforeLeft && afterLeft) {
        before->image.unreadTail = *beforeLeft;
        after->image.unreadTail = *afterLeft;
    }
    if (beforeLeft && afterLeft && before->image.tailSize() != after->image.tailSize()) {
        tailsDiffer = true;
    } else {
        TailPieces a(*before, files[0]);
        TailPieces b(*after, files[1]);
        std::vector<std::uint8_t> pendingA;
        std::vector<std::uint8_t> pendingB;
        std::uint64_t sizeA = 0;
        std::uint64_t sizeB = 0;
        bool differ = false;
        bool endA = false;
        bool endB = false;
        // Pieces of the two sides may differ in length: what one side has beyond
        // the other waits in its pending bytes.
        while (!endA || !endB) {
            for (auto [pieces, pending, end, size] :
                 {std::tie(a, pendingA, endA, sizeA), std::tie(b, pendingB, endB, sizeB)}) {
                if (end || !pending.empty())
                    continue;
                auto piece = pieces.next();
                if (const auto* reason = std::get_if<QString>(&piece)) {
                    err(*reason);
                    return kFailure;
                }
                const auto bytes = std::get<std::span<const std::uint8_t>>(piece);
                end = bytes.empty();
                size += bytes.size();
                if (!differ)
                    pending.assign(bytes.begin(), bytes.end());
            }
            const std::size_t common = std::min(pendingA.size(), pendingB.size());
            if (!differ && !std::equal(pendingA.begin(),
                                       pendingA.begin() + static_cast<std::ptrdiff_t>(common),
                                       pendingB.begin()))
                differ = true;
            if (differ) {
                pendingA.clear();
                pendingB.clear();
            } else {
                pendingA.erase(pendingA.begin(),
                               pendingA.begin() + static_cast<std::ptrdiff_t>(common));
                pendingB.erase(pendingB.begin(),
                               pendingB.begin() + static_cast<std::ptrdiff_t>(common));
                // One side ended while the other has bytes left.
                if ((endA && !pendingB.empty()) || (endB && !pendingA.empty()))
                    differ = true;
            }
        }
        before->image.tail.clear();
        after->image.tail.clear();
        before->image.unreadTail = sizeA;
        after->image.unreadTail = sizeB;
        tailsDiffer = differ || sizeA != sizeB;
    }
    const MapDifferences differences = diffMaps(before->image, after->image, tailsDiffer);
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
int writeOrReport(const QString& target, const ContentPieces& content) {
    if (const auto message = writeOutput(target, content)) {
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
    const QString source = parser.positionalArguments().constFirst();
    auto map = openOrReport(source);
    if (!map)
        return kFailure;
    // The tail's size comes before its bytes: a stream is first put aside.
    if (const auto reason = map->input.spool()) {
        err(QStringLiteral("%1: %2").arg(shownInput(source), *reason));
        return kFailure;
    }
    map->image.unreadTail = map->input.left().value_or(0);
    const QString target = parser.value(QStringLiteral("output"));
    return writeOrReport(target.isEmpty() ? QStringLiteral("-") : target,
                         [&](const PutBytes& put) -> std::optional<std::string> {
                             std::string text = dumpHead(map->image);
                             const std::uint64_t tailSize = map->image.tailSize();
                             if (tailSize == 0) {
                                 put(byteSpan(text));
                                 return std::nullopt;
                             }
                             text += dumpTailHeading(tailSize);
                             DumpTailWriter lines;
                             TailPieces pieces(*map, source);
                             for (;;) {
                                 auto piece = pieces.next();
                                 if (const auto* reason = std::get_if<QString>(&piece))
                                     return reason->toStdString();
                                 const auto bytes = std::get<std::span<const std::uint8_t>>(piece);
                                 if (bytes.empty())
                                     break;
                                 lines.append(text, bytes);
                                 if (!put(byteSpan(text)))
                                     return std::nullopt;
                                 text.clear();
                             }
                             lines.finish(text);
                             put(byteSpan(text));
                             return std::nullopt;
                         });
}

int runUndump(const QCommandLineParser& parser) {
    const QString source = parser.positionalArguments().constFirst();
    const QString target = parser.value(QStringLiteral("output"));
    const QString sourceName = shownInput(source);
    // A device never ends its text: refused at once.
    auto opened = Input::open(source, Devices::Refused);
    if (const auto* reason = std::get_if<QString>(&opened)) {
        err(QStringLiteral("%1: %2").arg(sourceName, *reason));
        return kFailure;
    }
    // The text is read a line at a time: a text that is no dump is refused at its
    // first line, and the tail goes to the output as it is read. From a pipe, the
    // map may be no larger than streamLimit(), its text no longer than
    // kStreamedTextFactor times that.
    const bool stream = !std::get<Input>(opened).left().has_value();
    const std::uint64_t limit = streamLimit();
    FileLines lines(std::get<Input>(opened).fd(), stream
                                                      ? kStreamedTextFactor * limit
                                                      : std::numeric_limits<std::uint64_t>::max());
    DumpReader reader(lines);
    const auto textFailure = [&](const TextError& error) {
        if (lines.readError() != 0)
            err(QStringLiteral("%1: %2").arg(
                sourceName, QString::fromLocal8Bit(std::strerror(lines.readError()))));
        else if (lines.tooLong())
            err(QStringLiteral("%1: %2").arg(sourceName,
                                             streamTooLong(kStreamedTextFactor * limit)));
        else
            err(QStringLiteral("%1: %2").arg(sourceName, QString::fromStdString(error.message())));
        return kFailure;
    };
    auto head = reader.readHead();
    if (const auto* error = std::get_if<TextError>(&head))
        return textFailure(*error);
    const MapImage& image = std::get<MapImage>(head);
    if (stream && reader.tailSize() > limit - std::min(limit, image.layoutSize())) {
        err(QStringLiteral("%1: a tail of %2 makes the map larger than the %3 taken from a pipe; "
                           "give it as a file")
                .arg(sourceName,
                     QString::fromStdString(countText(reader.tailSize(), "byte", "bytes")),
                     QString::fromStdString(countText(limit, "byte", "bytes"))));
        return kFailure;
    }
    std::optional<TextError> tailError;
    const auto written =
        writeOutput(target, [&](const PutBytes& put) -> std::optional<std::string> {
            if (!put(encodeMap(image.document, image.version)))
                return std::nullopt;
            tailError = reader.readTail(put);
            if (!tailError && (lines.readError() != 0 || lines.tooLong()))
                tailError = TextError{};
            if (tailError)
                return std::string("the text is not a whole dump");
            return std::nullopt;
        });
    if (tailError)
        return textFailure(*tailError);
    if (written) {
        err(*written);
        return kFailure;
    }
    return kSuccess;
}

int runRender(const QCommandLineParser& parser) {
    bool ok = false;
    const int scale = parser.value(QStringLiteral("scale")).toInt(&ok);
    if (!ok || scale < kMinScale || scale > kMaxScale)
        return usageError("render", QStringLiteral("--scale must be a whole number from %1 to %2, "
                                                   "not \"%3\"")
                                        .arg(kMinScale)
                                        .arg(kMaxScale)
                                        .arg(shownArgument(parser.value(QStringLiteral("scale")))));
    const auto image = readOrReport(parser.positionalArguments().constFirst());
    if (!image)
        return kFailure;

    // The pictures are found as the editor finds them: in bmp/ beside the
    // program, or in the installed data folder.
    auto loaded = PictureSet::load(pictureFolders(QCoreApplication::applicationDirPath()));
    if (const auto* failure = std::get_if<PictureLoadError>(&loaded)) {
        err(failure->message());
        return kFailure;
    }
    // Encoded in memory first, so that the file is only written once it is whole.
    const QString target = parser.value(QStringLiteral("output"));
    const auto png = mapPng(image->document.cells, std::get<PictureSet>(loaded),
                            RenderOptions{scale, parser.isSet(QStringLiteral("grid"))});
    if (const auto* reason = std::get_if<QString>(&png)) {
        err(QStringLiteral("%1: %2").arg(shownName(target), *reason));
        return kFailure;
    }
    return writeOrReport(target, byteSpan(std::get<QByteArray>(png)));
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
         1, -1, false, false,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Map files."),
                                          QStringLiteral("FILE..."));
         },
         runInfo},
        {"check", "check [--json] [--no-warnings] FILE|FOLDER...",
         "one line per problem, then a summary",
         "Checks maps before shipping: one line per problem (FILE: x,y: what), then the problems "
         "of the maps taken together (the same Map ID twice, missing missions), then a summary. "
         "Errors are faults of the map; warnings (FILE: x,y: warning: what) are likely mistakes. "
         "A folder stands for the maps in it. Exit status 1 when an error is found.",
         1, -1, false, false,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(
                 QStringLiteral("FILE"), QStringLiteral("Map files, or folders of maps, to check."),
                 QStringLiteral("FILE|FOLDER..."));
             parser.addOption(QCommandLineOption(QStringLiteral("json"),
                                                 QStringLiteral("Print the problems as JSON.")));
             parser.addOption(QCommandLineOption(
                 QStringLiteral("no-warnings"),
                 QStringLiteral("Leave the warnings out: report only the errors.")));
         },
         runCheck},
        {"render", "render FILE -o OUT.png [--scale N] [--grid]",
         "the whole map as a PNG, drawn as the editor draws it",
         "Draws the whole 50 x 50 map by the editor's rules, with the pictures in bmp/ beside "
         "this program.",
         1, 1, true, true,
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
         2, 2, false, false,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("A"), QStringLiteral("The old map."));
             parser.addPositionalArgument(QStringLiteral("B"), QStringLiteral("The new map."));
         },
         runDiff},
        {"dump", "dump FILE [-o TEXT]", "every field and layer as text",
         "Writes every field and every layer of a map file as text, for reading and for version "
         "control.",
         1, 1, false, true,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A map file."));
             parser.addOption(
                 outputOption("Write the text to FILE instead of the output (- for the output)."));
         },
         runDump},
        {"undump", "undump TEXT -o FILE", "the map file back from that text, byte for byte",
         "Writes the map file back from the text of dump, byte for byte.", 1, 1, true, true,
         [](QCommandLineParser& parser) {
             parser.addPositionalArgument(QStringLiteral("TEXT"),
                                          QStringLiteral("Text written by dump; - reads the "
                                                         "input."));
             parser.addOption(outputOption("The map file to write."));
         },
         runUndump},
    };
}

// What the parser found wrong, with the options it did not know echoed as
// shownArgument gives them.
QString parseErrorText(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return shownArgument(parser.errorText());
    QStringList shown;
    for (const QString& option : unknown)
        shown << QStringLiteral("'%1'").arg(shownArgument(option));
    return (unknown.size() == 1 ? QStringLiteral("Unknown option %1.")
                                : QStringLiteral("Unknown options: %1."))
        .arg(shown.join(QStringLiteral(", ")));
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
        return usageError(command.name, parseErrorText(parser));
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
        return usageError(
            command.name,
            QStringLiteral("%1: unexpected argument \"%2\"")
                .arg(name, shownArgument(parser.positionalArguments().at(command.mostArguments))));
    if (command.needsOutput && parser.value(QStringLiteral("output")).isEmpty())
        return usageError(command.name,
                          QStringLiteral("%1 needs -o FILE, the file to write").arg(name));
    // Writing over an input while it is read would lose it.
    if (command.writes) {
        QString output = parser.value(QStringLiteral("output"));
        output = output.isEmpty() ? QStringLiteral("-") : output;
        for (const QString& input : parser.positionalArguments())
            if (sameFile(input, output)) {
                err(QStringLiteral("%1: the output is the same file as the input %2; write to "
                                   "another file")
                        .arg(isStandardStream(output) ? QStringLiteral("standard output")
                                                      : shownName(output),
                             shownInput(input)));
                return kFailure;
            }
    }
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
                        : QStringLiteral("unknown command \"%1\"").arg(shownArgument(first)));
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
