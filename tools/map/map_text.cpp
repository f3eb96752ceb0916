/*
 * Turns a MapImage into the dump text and back. dumpText writes the lines in a fixed order, and
 * Parser expects them in that same order, pulling only lines with content through LineReader, so
 * the blank lines and '#' rulers that dumpText writes are skipped. Any mismatch throws a
 * ParseFailure from deep in the parser, which only parseDumpText catches and returns as a
 * TextError. Campaign and mission lines are written and read only when hasMapId() holds for the
 * version word.
 */
#include "map/map_text.h"

#include "core/document/file_io.h"
#include "map/map_check.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

namespace zeziviv::maptool {

namespace {

const QString kFirstLine = QStringLiteral("zeziviv-map dump 1");
constexpr int kTailBytesPerLine = 32;

// The parser checks only the first two words of a heading, "layer" and the number, so the name
// after them is free text; for example, layer 0 named "floor" gives "layer 0 floor".
QString heading(int layer) {
    const QString name = layerName(layer);
    return name.startsWith(QStringLiteral("layer"))
               ? name
               : QStringLiteral("layer %1 %2").arg(layer).arg(name);
}

// The lines that carry something, with their 1-based numbers.
class LineReader {
public:
    explicit LineReader(const QString& text) : lines_(text.split(QLatin1Char('\n'))) {}

    // The next line with content, trimmed, or nothing at the end.
    std::optional<QString> next() {
        while (index_ < lines_.size()) {
            const QString line = lines_[index_++].trimmed();
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                return line;
        }
        return std::nullopt;
    }
    // index_ has already moved past the line next() returned, so it equals that line's 1-based
    // number: after the first line is returned, index_ is 1.
    int lineNumber() const { return static_cast<int>(index_); }

private:
    QStringList lines_;
    qsizetype index_ = 0;
};

struct ParseFailure {
    TextError error;
};

std::optional<std::int16_t> toWord(const QString& text) {
    bool ok = false;
    // A number too large for int makes ok false; one that fits int but not 16 bits, such as 40000,
    // is refused by the range check below.
    const int value = text.toInt(&ok, 10);
    if (!ok || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

QStringList words(const QString& line) {
    // simplified() collapses any run of white space into one space, which lets numbers be
    // separated by any amount of it.
    return line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

class Parser {
public:
    explicit Parser(const QString& text) : reader_(text) {}

    MapImage parse() {
        const QString first = expectLine(QStringLiteral("\"%1\"").arg(kFirstLine));
        // The first line is compared word by word, so extra spaces between its words are accepted.
        if (words(first).join(QLatin1Char(' ')) != kFirstLine)
            fail(QStringLiteral("expected \"%1\", found \"%2\"").arg(kFirstLine, first));

        MapImage image;
        image.version = field(QStringLiteral("version"));
        // hasMapId() depends on the version just read, which is why the version line must come
        // before the campaign and mission lines.
        if (image.hasMapId()) {
            image.document.campaign = field(QStringLiteral("campaign"));
            image.document.mission = field(QStringLiteral("mission"));
        }
        Bounds& bounds = image.document.bounds;
        bounds.minX = field(QStringLiteral("min-x"));
        bounds.maxX = field(QStringLiteral("max-x"));
        bounds.minY = field(QStringLiteral("min-y"));
        bounds.maxY = field(QStringLiteral("max-y"));

        for (int layer = 0; layer < kLayerCount; ++layer)
            readLayer(image.document.cells, layer);

        // The tail is optional: the end of the text is accepted here, and "tail N" with a negative
        // or non-numeric N is refused.
        if (const auto line = reader_.next()) {
            const QStringList parts = words(*line);
            bool ok = false;
            const int size = parts.size() == 2 ? parts[1].toInt(&ok) : 0;
            if (parts.size() != 2 || parts[0] != QStringLiteral("tail") || !ok || size < 0)
                fail(QStringLiteral("expected \"tail N\" or the end, found \"%1\"").arg(*line));
            readTail(image.tail, static_cast<std::size_t>(size));
        }
        if (const auto line = reader_.next())
            fail(QStringLiteral("unexpected \"%1\" after the tail").arg(*line));
        return image;
    }

    [[noreturn]] void fail(const QString& reason) const {
        // lineNumber() is the line last taken, which is the line that failed.
        throw ParseFailure{{reader_.lineNumber(), reason}};
    }

private:
    QString expectLine(const QString& what) {
        auto line = reader_.next();
        if (!line)
            throw ParseFailure{
                {0, QStringLiteral("the text ends where %1 should follow").arg(what)}};
        return *line;
    }

    std::int16_t field(const QString& name) {
        const QString line = expectLine(QStringLiteral("\"%1\"").arg(name));
        const QStringList parts = words(line);
        if (parts.size() != 2 || parts[0] != name)
            fail(QStringLiteral("expected \"%1 N\", found \"%2\"").arg(name, line));
        const auto value = toWord(parts[1]);
        if (!value)
            fail(QStringLiteral("%1 \"%2\" is not a number from -32768 to 32767")
                     .arg(name, parts[1]));
        return *value;
    }

    void readLayer(MapCells& cells, int layer) {
        const QString line = expectLine(QStringLiteral("layer %1").arg(layer));
        const QStringList parts = words(line);
        // Words after the layer number are ignored, and a heading with no name is accepted.
        if (parts.size() < 2 || parts[0] != QStringLiteral("layer") ||
            parts[1] != QString::number(layer))
            fail(QStringLiteral("expected the heading of layer %1, found \"%2\"")
                     .arg(layer)
                     .arg(line));

        for (int y = 0; y < kMapStride; ++y) {
            const QString row = expectLine(QStringLiteral("row %1 of layer %2").arg(y).arg(layer));
            const qsizetype colon = row.indexOf(QLatin1Char(':'));
            if (colon < 0)
                fail(QStringLiteral("expected row %1 of layer %2 as \"%1: ...\", found \"%3\"")
                         .arg(y)
                         .arg(layer)
                         .arg(row.size() > 24 ? row.left(24) + QStringLiteral("...") : row));
            if (const QString number = row.left(colon).trimmed(); number != QString::number(y))
                fail(QStringLiteral("expected row %1 of layer %2, found row %3")
                         .arg(y)
                         .arg(layer)
                         .arg(number));
            const QStringList values = words(row.mid(colon + 1));
            if (values.size() != kMapStride)
                fail(QStringLiteral("row %1 of layer %2 has %3 numbers, not %4")
                         .arg(y)
                         .arg(layer)
                         .arg(values.size())
                         .arg(kMapStride));
            for (int x = 0; x < kMapStride; ++x) {
                const auto value = toWord(values[x]);
                if (!value)
                    fail(QStringLiteral("cell %1,%2 of layer %3: \"%4\" is not a number from "
                                        "-32768 to 32767")
                             .arg(x)
                             .arg(y)
                             .arg(layer)
                             .arg(values[x]));
                cells.at(x, y, layer) = *value;
            }
        }
    }

    void readTail(std::vector<std::uint8_t>& tail, std::size_t size) {
        // The reservation is capped at 1 << 20 bytes, so a claimed size allocates no more up
        // front; the vector grows only as bytes are actually read.
        tail.reserve(std::min<std::size_t>(size, 1 << 20)); // the text may claim any size
        // If the text ends before size bytes have come, expectLine throws at the end. A line may
        // carry any number of bytes.
        while (tail.size() < size) {
            const QString line = expectLine(QStringLiteral("the rest of the tail"));
            for (const QString& byte : words(line)) {
                bool ok = false;
                const uint value = byte.toUInt(&ok, 16);
                // Exactly two hexadecimal digits are required, so "f" and "0ff" are both refused.
                if (!ok || byte.size() != 2 || value > 0xFF)
                    fail(QStringLiteral("\"%1\" is not a byte in hexadecimal").arg(byte));
                // The check comes before the push: with "tail 4" and the line "de ad be ef 00",
                // the fifth byte fails.
                if (tail.size() == size)
                    fail(QStringLiteral("the tail holds more than %1")
                             .arg(QString::fromStdString(countText(size, "byte", "bytes"))));
                tail.push_back(static_cast<std::uint8_t>(value));
            }
        }
    }

    LineReader reader_;
};

} // namespace

QString TextError::message() const {
    return line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason)
                    : QStringLiteral("at the end: %1").arg(reason);
}

QString dumpText(const MapImage& image) {
    QString out;
    // Because the first line is kFirstLine itself, parse() reads the text back.
    out.reserve(70000);
    const auto line = [&](const QString& text) {
        out += text;
        out += QLatin1Char('\n');
    };
    const MapDocument& document = image.document;
    line(kFirstLine);
    line(QStringLiteral("version %1").arg(image.version));
    if (image.hasMapId()) {
        line(QStringLiteral("campaign %1").arg(document.campaign));
        line(QStringLiteral("mission %1").arg(document.mission));
    }
    line(QStringLiteral("min-x %1").arg(document.bounds.minX));
    line(QStringLiteral("max-x %1").arg(document.bounds.maxX));
    line(QStringLiteral("min-y %1").arg(document.bounds.minY));
    line(QStringLiteral("max-y %1").arg(document.bounds.maxY));

    // The ruler starts with '#' so the parser skips it, and its width-3 column numbers line up
    // with the width-3 cell values.
    QString ruler = QStringLiteral("#  ");
    for (int x = 0; x < kMapStride; ++x)
        ruler += QStringLiteral(" %1").arg(x, 3);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        line(QString());
        line(heading(layer));
        line(ruler);
        for (int y = 0; y < kMapStride; ++y) {
            // The row number is right-aligned to two characters; the parser trims what comes
            // before the colon, so " 7:" reads as 7. Values wider than three characters, such as
            // -32768, only take more room.
            QString row = QStringLiteral("%1:").arg(y, 2);
            for (int x = 0; x < kMapStride; ++x)
                row += QStringLiteral(" %1").arg(document.cells.at(x, y, layer), 3);
            line(row);
        }
    }

    // An empty tail writes no tail section, and reading such text leaves the tail empty.
    if (!image.tail.empty()) {
        line(QString());
        line(QStringLiteral("tail %1").arg(image.tail.size()));
        QString bytes;
        for (std::size_t i = 0; i < image.tail.size(); ++i) {
            if (!bytes.isEmpty())
                bytes += QLatin1Char(' ');
            // Each byte is two lowercase digits, zero-padded (0x0a gives "0a"), which matches the
            // parser's two-character rule.
            bytes += QStringLiteral("%1").arg(uint{image.tail[i]}, 2, 16, QLatin1Char('0'));
            // A line is written every 32 bytes and after the last byte: 40 bytes give a line of 32
            // and a line of 8.
            if ((i + 1) % kTailBytesPerLine == 0 || i + 1 == image.tail.size()) {
                line(bytes);
                bytes.clear();
            }
        }
    }
    return out;
}

std::variant<MapImage, TextError> parseDumpText(const QString& text) {
    try {
        return Parser(text).parse();
    } catch (const ParseFailure& failure) {
        return failure.error;
    }
}

} // namespace zeziviv::maptool
