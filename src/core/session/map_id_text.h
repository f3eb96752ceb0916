#pragma once

// Reading the campaign and mission numbers from the text boxes of the Map ID
// dialog, and the check that they fit a 16-bit number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zeziviv {

// The number a text starts with. Blanks, tabs and line feeds are skipped wherever
// they stand; then the longest leading number is taken: an optional sign, digits,
// an optional decimal point with digits and an optional exponent introduced by
// E or D (either case), or "&H" with hexadecimal or "&O" with octal digits. The
// rest of the text is ignored; a text that does not start with a number reads 0.
//
// Hexadecimal and octal numbers follow the 16-bit convention of the toolkit the
// dialog was first written for: up to FFFF (177777 octal) they are 16-bit
// patterns, so "&HFFFF" reads -1 and "&H8000" -32768; longer ones up to FFFFFFFF
// are 32-bit patterns ("&HFFFFF" reads 1048575, "&HFFFFFFFF" -1); anything longer
// reads as its plain value. "&H" or "&O" without digits reads 0.
double readNumber(std::string_view text);

// Rounds to the nearest whole number, a value exactly halfway going to the even
// neighbour; nothing when the result lies outside -32768..32767.
std::optional<std::int16_t> toMapNumber(double value);

enum class MapIdBox { Campaign, Mission };

// The box whose number cannot be stored, and the message that says so.
struct MapIdRejection {
    MapIdBox box = MapIdBox::Campaign;
    std::string message() const;
    bool operator==(const MapIdRejection&) const = default;
};

struct MapIdNumbers {
    std::int16_t campaign = 0;
    std::int16_t mission = 0;
    bool operator==(const MapIdNumbers&) const = default;
};

// Both boxes of the dialog read at once: either both numbers, or the first box
// (campaign before mission) whose number is out of range, so that nothing is
// stored unless everything can be.
std::variant<MapIdNumbers, MapIdRejection> readMapId(std::string_view campaignText,
                                                     std::string_view missionText);

// The text a box shows for a number: plain decimal, a minus sign when negative.
std::string mapNumberText(std::int16_t value);

} // namespace zeziviv
