#pragma once

// The text forms of maps: the dump of a whole map file (zeziviv-map dump and
// undump) and the block of cells the editor copies and pastes. Both are read and
// written here, on one line grammar, so that they agree by construction:
//
// - blank lines and lines whose first character (after white space) is '#' are
//   skipped when a text is read; numbers are separated by any white space;
// - a field is "name N"; a layer starts with its heading, "layer 0 floor" or
//   "layer 3" (the name is only for the reader);
// - a row of cells is "Y:" and then the values, each right-aligned in four
//   columns, the row number right-aligned in three: " 0:   0  -1 ...".
//
// The dump of a map file, every field on a line of its own, then for each of the
// 11 layers a heading, a ruler and 51 rows of 51 numbers, then the bytes after
// the cell block, if any, in hexadecimal. Taking the text back gives the same
// file byte for byte: the version word is kept as stored, a version-1 file has
// no campaign and mission lines, and row and column 50 and every layer are there.
//
//     zeziviv-map dump 1
//     version 2
//     campaign 3
//     ...
//     layer 0 floor
//     #     0   1   2 ...  50
//      0:   0   0   0 ...   0
//     ...
//     tail 4
//     de ad be ef
//
// Texts are read a line at a time from a LineSource, so that a text of any size
// is read in bounded memory: a line is kept up to kLongestLine bytes, and the
// tail's bytes are handed on a piece at a time.

#include "core/document/cell_block.h"
#include "core/document/map_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zeziviv {

// The longest line that is kept whole; a longer line that carries something is
// an error.
inline constexpr std::size_t kLongestLine = std::size_t{1} << 16;

// The lines of a text, one after the other.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its '\n', at most kLongestLine bytes of it (`cut`
    // then says that more followed), or nothing at the end of the text. The view
    // lasts until the next call.
    virtual std::optional<std::string_view> nextLine(bool& cut) = 0;
};

// The lines of a text held in memory.
class TextLinesInMemory final : public LineSource {
public:
    explicit TextLinesInMemory(std::string_view text) : rest_(text), done_(false) {}
    std::optional<std::string_view> nextLine(bool& cut) override;

private:
    std::string_view rest_;
    bool done_;
};

// Why a text was not taken: the 1-based line, or 0 for the end of the text.
struct TextError {
    int line = 0;
    std::string reason;

    // "line N: reason" or "at the end: reason"
    std::string message() const;
    bool operator==(const TextError&) const = default;
};

// The lines of a text that carry something, trimmed, with their numbers.
class ContentLines {
public:
    explicit ContentLines(LineSource& source) : source_(source) {}
    // The next line that is neither blank nor a comment, or nothing at the end.
    // A line longer than kLongestLine comes back cut, with tooLong() set.
    std::optional<std::string_view> next();
    int lineNumber() const { return line_; }
    bool tooLong() const { return cut_; }

private:
    LineSource& source_;
    int line_ = 0;
    bool cut_ = false;
};

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t utf8Length(std::string_view text);

// The white-space separated words of a line.
std::vector<std::string_view> words(std::string_view line);
// A word as a 16-bit number ("-32768" to "32767", a '+' allowed), or nothing.
std::optional<std::int16_t> wordValue(std::string_view word);
// Text of a line for a message: in double quotes, at most `most` characters of it
// (then "..."), control characters (U+0000 to U+001F, U+007F to U+009F), bytes
// that are not UTF-8 and the backslash escaped ("\t", "\n", "\x1b", "\xff",
// "\\"), so that nothing in it can start a line or reach a terminal as a command.
std::string quotedText(std::string_view text, std::size_t most = 80);
// The same without the quotes.
std::string escapedText(std::string_view text, std::size_t most = 80);

// Appends one row of cells, "Y:" and `count` values, and a '\n'.
void appendRow(std::string& out, int y, int count, const std::function<std::int16_t(int)>& value);

// What is wrong with a row of cells that parseRow was given.
struct RowFault {
    enum class Kind {
        NoColon,   // no "Y:" in front
        OtherRow,  // the row number is not the one expected (`found`)
        Count,     // not the number of values expected (`count` found)
        NotNumber, // value `column` (`found`) is no 16-bit number
    };
    Kind kind = Kind::NoColon;
    std::string_view found;
    std::size_t count = 0;
    int column = 0;
};
// Reads the row "Y: v v ..." with row number `y` into `values` (its size is
// the count expected).
std::optional<RowFault> parseRow(std::string_view line, int y, std::span<std::int16_t> values);

// ---- The dump of a map file

inline constexpr std::string_view kDumpFirstLine = "zeziviv-map dump 1";

// The dump before the tail: the header fields and the 11 layers.
std::string dumpHead(const MapImage& image);
// The heading of a tail of `size` bytes, a blank line before it.
std::string dumpTailHeading(std::uint64_t size);

// The tail's bytes as lines of 32 pairs of hexadecimal digits, given a piece at
// a time.
class DumpTailWriter {
public:
    void append(std::string& out, std::span<const std::uint8_t> bytes);
    // Ends the last line.
    void finish(std::string& out);

private:
    std::size_t column_ = 0;
};

// The whole dump of an image whose tail is all in memory.
std::string dumpText(const MapImage& image);

// Reads a dump from its lines: the header and the layers first, then the tail a
// piece at a time.
class DumpReader {
public:
    explicit DumpReader(LineSource& source) : lines_(source) {}
    // The header fields and the layers. The image's tail stays empty; tailSize()
    // gives the size that the text announces.
    std::variant<MapImage, TextError> readHead();
    std::uint64_t tailSize() const { return tailSize_; }
    // Reads the tail's bytes, handing them to `put` a piece at a time, then checks
    // that nothing follows. Stops, with no error, when `put` returns false.
    std::optional<TextError>
    readTail(const std::function<bool(std::span<const std::uint8_t>)>& put);

private:
    ContentLines lines_;
    std::uint64_t tailSize_ = 0;
    bool tailAnnounced_ = false;
};

// The image a whole dump holds, or why it holds none. The tail is kept in memory
// as far as the text holds its bytes.
std::variant<MapImage, TextError> parseDumpText(std::string_view text);

// ---- Blocks of cells: a first line, the block's width and height, then per
// layer a heading and one row of numbers per row of the block.

inline constexpr std::string_view kBlockFirstLine = "zeziviv-map block 1";

// The block as text, sized to the block: a first line "zeziviv-map block 1", its
// width and height, then for each of the 10 layers a heading and one line of
// numbers per row.
std::string blockText(const CellBlock& block);
// The block a text of that form holds, or the reason it holds none.
std::variant<CellBlock, std::string> parseBlockText(std::string_view text);

} // namespace zeziviv
