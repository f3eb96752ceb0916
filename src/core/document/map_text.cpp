/*
 * Text forms of map images and cell blocks, with the line tools they share. TextLinesInMemory
 * yields raw lines, ContentLines skips blanks and '#' comments while counting line numbers, and
 * words, wordValue and parseRow split and check them. dumpHead, DumpTailWriter and dumpText write
 * a map image as text, and DumpReader reads it back in two calls, readHead then readTail. Inside
 * those, DumpGrammar fails by throwing ParseFailure, which each entry turns into a TextError.
 * blockText and parseBlockText do the same for a CellBlock, with failures as plain reasons.
 */
#include "core/document/map_text.h"

#include "core/document/message_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

namespace zeziviv {

namespace {

// A tail line holds 32 bytes as two lowercase hex digits each, split by spaces: 64 digits and 31
// spaces make 95 characters.
constexpr std::size_t kTailBytesPerLine = 32;
// Tail bytes handed on at a time.
constexpr std::size_t kTailPiece = std::size_t{1} << 16;
// Tail bytes kept in memory up front, whatever the text claims.
constexpr std::size_t kTailReserve = std::size_t{1} << 20;

// '\n' is absent because lines are already split on it; '\r' is present so a line ending in CRLF
// trims clean.
constexpr std::string_view kSpace = " \t\r\v\f";

// "  min-x 3\r" gives "min-x 3"; a text of spaces only gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Pads on the left to right-align: padded("7:", 3) gives " 7:"; a text as wide or wider stays
// whole.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// The value of a hexadecimal digit, or -1.
constexpr std::array<std::int8_t, 256> kHexValues = [] {
    // Every entry starts at -1, so hexDigit rejects all but 0-9, a-f and A-F; the table is built
    // at compile time.
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c)
        values[static_cast<std::size_t>('0' + c)] = static_cast<std::int8_t>(c);
    for (int c = 0; c < 6; ++c) {
        values[static_cast<std::size_t>('a' + c)] = static_cast<std::int8_t>(10 + c);
        values[static_cast<std::size_t>('A' + c)] = static_cast<std::int8_t>(10 + c);
    }
    return values;
}();
// The unsigned char cast keeps a byte above 127 from giving a negative index.
int hexDigit(char c) {
    return kHexValues[static_cast<unsigned char>(c)];
}

// The same characters as kSpace, tested one by one for the tail loop.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Wraps the error so only throws from DumpGrammar are caught, at readHead and readTail.
struct ParseFailure {
    TextError error;
};

} // namespace

// ---- Lines

std::size_t utf8Length(std::string_view text) {
    // Gives the byte length of the first UTF-8 character, or 0 when it is not well formed: a stray
    // continuation or 0xF8-and-up lead, too few bytes, a bad continuation, an overlong form, a
    // value above U+10FFFF or a surrogate. text[0] is read at once, so the text must hold at least
    // one byte.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (length > text.size())
        return 0;
    // The lead keeps 7 - length bits of payload: mask 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    // E2 82 AC gives 0x20AC, at least 0x800, so length 3; the overlong C0 80 gives 0, below 0x80,
    // so 0.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Each call gives the next line without its '\n', as a view into the same text as rest_; a line
// over kLongestLine bytes is shortened and `cut` set.
std::optional<std::string_view> TextLinesInMemory::nextLine(bool& cut) {
    cut = false;
    if (done_)
        return std::nullopt;
    const auto end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // The piece after the last '\n' ends the source: "a\nb" gives "a" then "b", while "a\n" gives
    // only "a".
    if (end == std::string_view::npos) {
        done_ = true;
        rest_ = {};
        // A text that ends with '\n' has no line after it.
        if (line.empty())
            return std::nullopt;
    } else {
        rest_.remove_prefix(end + 1);
    }
    if (line.size() > kLongestLine) {
        line = line.substr(0, kLongestLine);
        cut = true;
    }
    return line;
}

std::string TextError::message() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + reason : "at the end: " + reason;
}

// Skips blank lines and lines starting with '#' once trimmed, but counts them in line_, so error
// numbers match the text.
std::optional<std::string_view> ContentLines::next() {
    for (;;) {
        bool cut = false;
        const auto raw = source_.nextLine(cut);
        if (!raw)
            return std::nullopt;
        ++line_;
        const std::string_view line = trimmed(*raw);
        if (line.empty() || line.front() == '#')
            continue;
        // cut_ describes only the line returned, so tooLong() refers to that line.
        cut_ = cut;
        return line;
    }
}

// Splits on runs of kSpace characters: " a\tbb " gives "a" and "bb"; an all-space line gives none.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto start = line.find_first_not_of(kSpace, at);
        if (start == std::string_view::npos)
            break;
        const auto end = line.find_first_of(kSpace, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return parts;
}

// Accepts a decimal from -32768 to 32767 with one optional '+': "+12" gives 12, while "+-12",
// "1.5", "40000" and "" give nothing.
std::optional<std::int16_t> wordValue(std::string_view word) {
    // from_chars takes no '+', so one is dropped here, but not when a '-' follows, so "+-1" stays
    // and fails.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-')
        word.remove_prefix(1);
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || ptr != end || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string quotedText(std::string_view text, std::size_t most) {
    std::string out(1, '"');
    out += escapedText(text, most);
    out += '"';
    return out;
}

// Copies at most `most` characters for display and adds "..." when text is left. Invalid UTF-8
// bytes, C0 and C1 controls, DEL and backslash become escapes.
std::string escapedText(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t shown = 0;
    while (!text.empty() && shown < most) {
        const auto c = static_cast<unsigned char>(text.front());
        const std::size_t length = utf8Length(text);
        // U+0080 to U+009F: control characters too (a terminal may take U+009B
        // for the start of a command), escaped byte by byte.
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
        // The byte 1B gives "\x1b", the pair C2 9B gives "\xc2\x9b", a tab "\t" and a backslash
        // "\\\\".
        if (length == 0 || c < 0x20 || c == 0x7F || c == '\\' || c1) {
            constexpr char kDigits[] = "0123456789abcdef";
            for (std::size_t i = 0; i < (c1 ? 2 : 1); ++i) {
                const auto byte = static_cast<unsigned char>(text.front());
                if (byte == '\t') {
                    out += "\\t";
                } else if (byte == '\n') {
                    out += "\\n";
                } else if (byte == '\\') {
                    out += "\\\\";
                } else {
                    out += "\\x";
                    out += kDigits[byte >> 4];
                    out += kDigits[byte & 0xF];
                }
                text.remove_prefix(1);
            }
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
        // A character counts as one however many bytes it takes, and a C1 pair counts as one.
        ++shown;
    }
    if (!text.empty())
        out += "...";
    return out;
}

// Writes "y:" right-aligned in three columns, then each value right-aligned in four with at least
// one space: row 7 holding 0 and -1 gives " 7:   0  -1", and "-1234" gets a single space.
void appendRow(std::string& out, int y, int count, const std::function<std::int16_t(int)>& value) {
    out += padded(std::to_string(y) + ':', 3);
    for (int x = 0; x < count; ++x) {
        const std::string number = std::to_string(value(x));
        out.append(number.size() < 4 ? 4 - number.size() : 1, ' ');
        out += number;
    }
    out += '\n';
}

// Fills `values` from "y: v v ...", checking in turn the colon, the row number, the count and each
// number, and returns the first fault. The number must read exactly as to_string(y), so "07"
// counts as another row. Values before a bad one are already written.
std::optional<RowFault> parseRow(std::string_view line, int y, std::span<std::int16_t> values) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return RowFault{RowFault::Kind::NoColon, line, 0, 0};
    const std::string_view number = trimmed(line.substr(0, colon));
    if (number != std::to_string(y))
        return RowFault{RowFault::Kind::OtherRow, number, 0, 0};
    const std::vector<std::string_view> parts = words(line.substr(colon + 1));
    if (parts.size() != values.size())
        return RowFault{RowFault::Kind::Count, {}, parts.size(), 0};
    for (std::size_t x = 0; x < parts.size(); ++x) {
        const auto value = wordValue(parts[x]);
        if (!value)
            return RowFault{RowFault::Kind::NotNumber, parts[x], 0, static_cast<int>(x)};
        values[x] = *value;
    }
    return std::nullopt;
}

// ---- The dump

std::string dumpHead(const MapImage& image) {
    std::string out;
    // When every value fits four columns, rows take 11 × 51 × 208 = 116,688 bytes, and rulers,
    // headings and fields add a few thousand, so the dump fits this reserve.
    out.reserve(130000);
    const auto field = [&](const char* name, std::int16_t value) {
        out += name;
        out += ' ';
        out += std::to_string(value);
        out += '\n';
    };
    const MapDocument& document = image.document;
    out += kDumpFirstLine;
    out += '\n';
    field("version", image.version);
    // Campaign and mission lines appear only for a version word above 1, as in the binary layout.
    if (image.hasMapId()) {
        field("campaign", document.campaign);
        field("mission", document.mission);
    }
    field("min-x", document.bounds.minX);
    field("max-x", document.bounds.maxX);
    field("min-y", document.bounds.minY);
    field("max-y", document.bounds.maxY);

    // The ruler starts with '#', so ContentLines skips it when reading; its four-wide columns line
    // up with those of appendRow.
    std::string ruler = "#  ";
    for (int x = 0; x < kMapStride; ++x) {
        ruler += ' ';
        ruler += padded(std::to_string(x), 3);
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        out += '\n';
        out += layerHeading(layer);
        out += '\n';
        out += ruler;
        out += '\n';
        // All 51 rows and columns are written, row and column 50 included, so the dump carries
        // every stored cell.
        for (int y = 0; y < kMapStride; ++y)
            appendRow(out, y, kMapStride, [&](int x) { return document.cells.at(x, y, layer); });
    }
    return out;
}

std::string dumpTailHeading(std::uint64_t size) {
    // The leading '\n' gives a blank line before it; the number counts the tail bytes that follow.
    return "\ntail " + std::to_string(size) + '\n';
}

// column_ carries over between calls, so pieces of any size join into the same 32-byte lines.
void DumpTailWriter::append(std::string& out, std::span<const std::uint8_t> bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    // At most a separator, two digits and a line end for each byte.
    const std::size_t start = out.size();
    // Grows by the 4-byte bound per byte, writes through a pointer, then shrinks to what was
    // written: at column 0, three bytes become "0a ff 10", 8 of the 12 characters taken.
    out.resize(start + 4 * bytes.size());
    char* at = out.data() + start;
    for (const std::uint8_t byte : bytes) {
        if (column_ > 0)
            *at++ = ' ';
        *at++ = kDigits[byte >> 4];
        *at++ = kDigits[byte & 0xF];
        if (++column_ == kTailBytesPerLine) {
            *at++ = '\n';
            column_ = 0;
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void DumpTailWriter::finish(std::string& out) {
    // Ends a partial last line and resets for another tail.
    if (column_ > 0)
        out += '\n';
    column_ = 0;
}

std::string dumpText(const MapImage& image) {
    std::string out = dumpHead(image);
    // An empty tail writes no "tail" line, so the dump ends after layer 10.
    if (!image.tail.empty()) {
        out += dumpTailHeading(image.tail.size());
        DumpTailWriter tail;
        tail.append(out, image.tail);
        tail.finish(out);
    }
    return out;
}

namespace {

// The parts of DumpReader that fail by throwing, caught at its two entries.
class DumpGrammar {
public:
    explicit DumpGrammar(ContentLines& lines) : lines_(lines) {}

    // The number is that of the last line taken, counting skipped comments and blank lines.
    [[noreturn]] void fail(const std::string& reason) const {
        throw ParseFailure{{lines_.lineNumber(), reason}};
    }

    std::optional<std::string_view> next() {
        const auto line = lines_.next();
        // A cut line is refused rather than read in part.
        if (line && lines_.tooLong())
            fail("the line is longer than " + countText(kLongestLine, "byte", "bytes") + ": " +
                 quotedText(*line));
        return line;
    }

    std::string_view expectLine(const std::string& what) {
        const auto line = next();
        if (!line)
            throw ParseFailure{{0, "the text ends where " + what + " should follow"}};
        return *line;
    }

    std::int16_t field(const std::string& name) {
        const std::string_view line = expectLine('"' + name + '"');
        const auto parts = words(line);
        // Exactly two words with the name first: "min-x 3" passes, "min-x = 3" fails.
        if (parts.size() != 2 || parts[0] != name)
            fail("expected \"" + name + " N\", found " + quotedText(line));
        const auto value = wordValue(parts[1]);
        if (!value)
            fail(name + ' ' + quotedText(parts[1]) + " is not a number from -32768 to 32767");
        return *value;
    }

    void layer(MapCells& cells, int layer) {
        const std::string_view line = expectLine("layer " + std::to_string(layer));
        const auto parts = words(line);
        // Words after the number, such as a layer name, are ignored, so "layer 3" and "layer 0
        // floor" both pass.
        if (parts.size() < 2 || parts[0] != "layer" || parts[1] != std::to_string(layer))
            fail("expected the heading of layer " + std::to_string(layer) + ", found " +
                 quotedText(line));
        std::array<std::int16_t, kMapStride> values{};
        for (int y = 0; y < kMapStride; ++y) {
            const std::string where = std::to_string(y) + " of layer " + std::to_string(layer);
            const std::string_view row = expectLine("row " + where);
            // Each case ends by throwing, so none falls through to the next.
            if (const auto fault = parseRow(row, y, values)) {
                switch (fault->kind) {
                case RowFault::Kind::NoColon:
                    fail("expected row " + where + " as \"" + std::to_string(y) +
                         ": ...\", found " + quotedText(row, 24));
                case RowFault::Kind::OtherRow:
                    fail("expected row " + where + ", found row " + escapedText(fault->found, 24));
                case RowFault::Kind::Count:
                    fail("row " + where + " has " + std::to_string(fault->count) +
                         " numbers, not " + std::to_string(kMapStride));
                case RowFault::Kind::NotNumber:
                    fail("cell " + std::to_string(fault->column) + ',' + std::to_string(y) +
                         " of layer " + std::to_string(layer) + ": " + quotedText(fault->found) +
                         " is not a number from -32768 to 32767");
                }
            }
            // The row is copied only after all 51 values passed.
            for (int x = 0; x < kMapStride; ++x)
                cells.at(x, y, layer) = values[static_cast<std::size_t>(x)];
        }
    }

private:
    ContentLines& lines_;
};

} // namespace

// Reads the first line, the fields, all 11 layers and an optional "tail N" line, leaving the tail
// bytes to readTail; parseDumpText calls it before readTail.
std::variant<MapImage, TextError> DumpReader::readHead() {
    try {
        DumpGrammar grammar(lines_);
        const std::string_view first = grammar.expectLine('"' + std::string(kDumpFirstLine) + '"');
        const auto parts = words(first);
        // Words are joined with single spaces, so extra spacing inside the first line still
        // matches kDumpFirstLine.
        std::string joined;
        for (const std::string_view part : parts) {
            if (!joined.empty())
                joined += ' ';
            joined += part;
        }
        if (joined != kDumpFirstLine)
            grammar.fail("expected \"" + std::string(kDumpFirstLine) + "\", found " +
                         quotedText(first));

        MapImage image;
        // The version field decides whether campaign and mission must follow, as in the binary
        // layout.
        image.version = grammar.field("version");
        if (image.hasMapId()) {
            image.document.campaign = grammar.field("campaign");
            image.document.mission = grammar.field("mission");
        }
        Bounds& bounds = image.document.bounds;
        bounds.minX = grammar.field("min-x");
        bounds.maxX = grammar.field("max-x");
        bounds.minY = grammar.field("min-y");
        bounds.maxY = grammar.field("max-y");
        for (int layer = 0; layer < kLayerCount; ++layer)
            grammar.layer(image.document.cells, layer);

        // With no line after layer 10 the text has no tail.
        if (const auto line = grammar.next()) {
            const auto tail = words(*line);
            std::uint64_t size = 0;
            bool ok = tail.size() == 2 && tail[0] == "tail";
            if (ok) {
                const char* end = tail[1].data() + tail[1].size();
                // from_chars into an unsigned 64-bit value rejects a sign and any size too large;
                // the size is a claim, checked later against the bytes that follow.
                const auto [ptr, error] = std::from_chars(tail[1].data(), end, size);
                ok = error == std::errc() && ptr == end;
            }
            if (!ok)
                grammar.fail("expected \"tail N\" or the end, found " + quotedText(*line));
            tailSize_ = size;
            tailAnnounced_ = true;
        }
        return image;
    } catch (const ParseFailure& failure) {
        return failure.error;
    }
}

// Reads the announced tail, handing bytes to `put` in pieces of 65,536 and a last shorter one; a
// false from `put` ends the read with no error. Only the end of the text may follow the tail.
std::optional<TextError>
DumpReader::readTail(const std::function<bool(std::span<const std::uint8_t>)>& put) {
    try {
        DumpGrammar grammar(lines_);
        std::vector<std::uint8_t> piece;
        // The reserve is capped at one piece, so however large the claimed size, only that much
        // memory is taken up front.
        piece.reserve(std::min<std::uint64_t>(tailSize_, kTailPiece));
        std::uint64_t done = 0;
        while (tailAnnounced_ && done < tailSize_) {
            const std::string_view line = grammar.expectLine("the rest of the tail");
            // The usual line, "xx xx ... xx", is taken at once.
            if (line.size() % 3 == 2 && done + (line.size() + 1) / 3 <= tailSize_) {
                const std::size_t before = piece.size();
                const std::size_t count = (line.size() + 1) / 3;
                piece.resize(before + count);
                bool plain = true;
                for (std::size_t i = 0; i < count && plain; ++i) {
                    const int high = hexDigit(line[3 * i]);
                    const int low = hexDigit(line[3 * i + 1]);
                    // Each byte needs two hex digits and, unless it is the last, a space after
                    // them.
                    plain = high >= 0 && low >= 0 && (i + 1 == count || line[3 * i + 2] == ' ');
                    piece[before + i] = static_cast<std::uint8_t>(high << 4 | low);
                }
                if (plain) {
                    done += count;
                } else {
                    // A line not in this strict form is dropped here and read again by the word
                    // loop below, which words the error.
                    piece.resize(before);
                }
                // A piece goes to `put` once it holds 65,536 bytes or the tail is complete.
                if (plain && (piece.size() >= kTailPiece || done == tailSize_)) {
                    if (!put(piece))
                        return std::nullopt;
                    piece.clear();
                }
                if (plain)
                    continue;
            }
            // Any spacing is allowed between bytes, but each byte must be exactly two hex digits,
            // and a byte past tailSize_ fails.
            std::size_t at = 0;
            while (at < line.size()) {
                while (at < line.size() && isSpace(line[at]))
                    ++at;
                const std::size_t start = at;
                while (at < line.size() && !isSpace(line[at]))
                    ++at;
                if (at == start)
                    break;
                const std::string_view byte = line.substr(start, at - start);
                const int high = byte.size() == 2 ? hexDigit(byte[0]) : -1;
                const int low = byte.size() == 2 ? hexDigit(byte[1]) : -1;
                if (high < 0 || low < 0)
                    grammar.fail(quotedText(byte) + " is not a byte in hexadecimal");
                if (done == tailSize_)
                    grammar.fail("the tail holds more than " +
                                 countText(tailSize_, "byte", "bytes"));
                piece.push_back(static_cast<std::uint8_t>(high << 4 | low));
                ++done;
            }
            if (piece.size() >= kTailPiece || done == tailSize_) {
                if (!put(piece))
                    return std::nullopt;
                piece.clear();
            }
        }
        // After the announced bytes, or with no tail at all, any further content line is an error.
        if (const auto line = grammar.next())
            grammar.fail("unexpected " + quotedText(*line) + " after the tail");
        return std::nullopt;
    } catch (const ParseFailure& failure) {
        return failure.error;
    }
}

// Reads a whole dump from memory, gathering the tail pieces into the image.
std::variant<MapImage, TextError> parseDumpText(std::string_view text) {
    TextLinesInMemory lines(text);
    DumpReader reader(lines);
    auto head = reader.readHead();
    if (std::holds_alternative<TextError>(head))
        return head;
    MapImage& image = std::get<MapImage>(head);
    // The text may claim any size: only the bytes it holds take memory.
    image.tail.reserve(std::min<std::uint64_t>(reader.tailSize(), kTailReserve));
    // Beyond the 1 MiB reserve, the vector grows only as bytes actually arrive.
    if (auto error = reader.readTail([&](std::span<const std::uint8_t> piece) {
            image.tail.insert(image.tail.end(), piece.begin(), piece.end());
            return true;
        }))
        return *std::move(error);
    return head;
}

// Writes "width W" and "height H", then each layer heading with H rows of W values; unlike the
// dump, there is no ruler.
std::string blockText(const CellBlock& block) {
    std::string out(kBlockFirstLine);
    out += "\nwidth " + std::to_string(block.width) + "\nheight " + std::to_string(block.height) +
           '\n';
    for (int layer = 0; layer < CellBlock::kLayers; ++layer) {
        out += '\n';
        out += layerHeading(layer);
        out += '\n';
        for (int y = 0; y < block.height; ++y)
            appendRow(out, y, block.width, [&](int x) { return block.at(x, y, layer); });
    }
    return out;
}

std::variant<CellBlock, std::string> parseBlockText(std::string_view text) {
    TextLinesInMemory source(text);
    ContentLines lines(source);
    // A cut line counts as missing, so an over-long line fails as absent content.
    const auto take = [&]() -> std::optional<std::string_view> {
        const auto line = lines.next();
        return line && !lines.tooLong() ? line : std::nullopt;
    };
    const auto field = [&](std::string_view name) -> std::optional<std::int16_t> {
        const auto line = take();
        if (!line)
            return std::nullopt;
        const auto parts = words(*line);
        if (parts.size() != 2 || parts[0] != name)
            return std::nullopt;
        return wordValue(parts[1]);
    };

    // The first content line must equal kBlockFirstLine exactly once trimmed, inner spacing
    // included.
    if (take() != std::optional<std::string_view>(kBlockFirstLine))
        return std::string("it does not start with \"") + std::string(kBlockFirstLine) + '"';
    const auto width = field("width");
    const auto height = field("height");
    // "width 0" or "width 51" fails, and so does a word that is no number.
    if (!width || !height || *width < 1 || *height < 1 || *width > kMapSize || *height > kMapSize)
        return std::string("its width and height are not numbers from 1 to 50");

    CellBlock block;
    block.width = *width;
    block.height = *height;
    block.values.resize(static_cast<std::size_t>(block.width * block.height * CellBlock::kLayers));
    std::vector<std::int16_t> row(static_cast<std::size_t>(block.width));
    for (int layer = 0; layer < CellBlock::kLayers; ++layer) {
        const auto heading = take();
        const auto parts = heading ? words(*heading) : std::vector<std::string_view>{};
        // The layer number goes through wordValue, so "layer +1" passes for layer 1.
        if (parts.size() < 2 || parts[0] != "layer" || wordValue(parts[1]) != layer)
            return "the heading of layer " + std::to_string(layer) + " is missing";
        for (int y = 0; y < block.height; ++y) {
            const std::string where =
                "row " + std::to_string(y) + " of layer " + std::to_string(layer);
            const auto line = take();
            // A missing line also yields a RowFault, so a text that runs out of rows fails here.
            const auto fault = line ? parseRow(*line, y, row) : RowFault{};
            if (fault && fault->kind == RowFault::Kind::NotNumber)
                return where + " holds something that is not a number from -32768 to 32767";
            if (fault)
                return where + " does not hold " + std::to_string(block.width) + " numbers";
            for (int x = 0; x < block.width; ++x)
                block.at(x, y, layer) = row[static_cast<std::size_t>(x)];
        }
    }
    // Any content line after the last row is refused; comments and blank lines are not.
    if (lines.next())
        return std::string("there is more after the last layer");
    return block;
}

} // namespace zeziviv
