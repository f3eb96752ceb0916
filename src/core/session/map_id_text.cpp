/*
 * Parses the text of the two Map ID boxes into numbers and checks that each fits a signed 16-bit
 * value. readNumber strips blanks everywhere, then sends text with an "&H" or "&O" prefix to the
 * radix reader and all other text to the decimal reader. toMapNumber rounds half to even and
 * checks the range. readMapId reads the campaign box, then the mission box, and names the first
 * that fails.
 */
#include "core/session/map_id_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zeziviv {

namespace {

// Only space, tab and line feed count as blanks; a carriage return stays in the text, so "\r12"
// has no leading number and reads 0.
bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks are removed from the whole text, not only its ends, so "1 2" reads 12.
std::string withoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (!isSkipped(c))
            out += c;
    return out;
}

// Starting at `base` makes any non-digit, or a digit too large for the base such as 8 in octal,
// yield -1.
int digitValue(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// "&H..." or "&O...": the digits after the prefix, read as bit patterns of 16 or
// 32 bits when they fit.
double readRadixNumber(std::string_view digits, int base) {
    double value = 0.0;
    for (const char c : digits) {
        const int digit = digitValue(c, base);
        // Reading stops at the first character that is not a digit of the base, so "&H1G" reads 1.
        if (digit < 0)
            break;
        value = value * base + digit;
    }
    // The value is whole and not negative, so casting to the unsigned type of that width and then
    // to the signed one reinterprets the bit pattern: 0x8000 is 32768 and becomes -32768.
    if (value <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    if (value <= 0xFFFFFFFF)
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    return value;
}

// Adds a decimal digit to an exponent, stopping far beyond any double's range.
long long growExponent(long long exponent, char digit) {
    // An exponent of a billion is already far past the ±400 limits used below, so later digits are
    // dropped and the long long cannot overflow.
    constexpr long long kFarEnough = 1'000'000'000;
    if (exponent >= kFarEnough)
        return exponent;
    return exponent * 10 + (digit - '0');
}

double readDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }

    // All mantissa digits, and how many of them stand before the decimal point.
    std::string digits;
    // Counts leading zeros too; they are taken off later through firstSignificant.
    long long integerDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        digits += s[i++];
        ++integerDigits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            digits += s[i++];
    }
    // A text with no mantissa digit at all, such as "-", "." or "E5", reads 0.
    if (digits.empty())
        return 0.0;

    // An exponent counts only when at least one digit follows its letter.
    long long exponent = 0;
    // Without a digit after the letter (or after its sign) the exponent stays 0, so "1E" and "1E-"
    // both read 1.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                exponent = growExponent(exponent, s[j++]);
            if (negativeExponent)
                exponent = -exponent;
        }
    }

    // Normalise to 0.DIGITS x 10^scale with the first digit not zero.
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    // A mantissa of zeros only, such as "000.00E5", reads 0 whatever its exponent.
    if (firstSignificant == std::string::npos)
        return 0.0;
    digits.erase(0, firstSignificant);
    // For "00.0125E2": digits "000125", integerDigits 2, firstSignificant 3, exponent 2, so scale
    // = 2 - 3 + 2 = 1 and the text read is "0.125e1", that is 1.25.
    const long long scale = integerDigits - static_cast<long long>(firstSignificant) + exponent;

    double magnitude = 0.0;
    // Past ±400 the result is certain without parsing: doubles end near 1.8e308 and subnormals
    // near 5e-324, so it is infinity, or 0 from the starting value.
    if (scale > 400) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (scale >= -400) {
        // Rebuilt in normal form so from_chars always sees a short exponent, however many zeros
        // the typed text held.
        const std::string normal = "0." + digits + "e" + std::to_string(scale);
        const auto [end, error] =
            std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
        (void)end;
        // from_chars leaves the value unset when out of range, so an overflow is made infinity and
        // an underflow 0 here.
        if (error == std::errc::result_out_of_range)
            magnitude = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

double readNumber(std::string_view text) {
    const std::string s = withoutBlanks(text);
    // The prefix is checked after blanks are gone, so "& H1F" reads as hexadecimal; a lone "&" or
    // "&X" falls to the decimal reader and reads 0.
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return readRadixNumber(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o')
            return readRadixNumber(std::string_view(s).substr(2), 8);
    }
    return readDecimalNumber(s);
}

std::optional<std::int16_t> toMapNumber(double value) {
    // Non-finite values, such as the infinity a decimal exponent past 400 gives, are refused as
    // out of range.
    if (!std::isfinite(value))
        return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole;
    // Half goes to even: 2.5 stays 2, 3.5 becomes 4, and -2.5 (floor -3, odd, fraction 0.5)
    // becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    // The range is checked after rounding, so 32767.4 is accepted but 32767.5, which rounds to
    // 32768, is refused.
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

std::string MapIdRejection::message() const {
    const char* name = box == MapIdBox::Campaign ? "Campaign number" : "Mission number";
    return std::string("The ") + name + " must lie between -32768 and 32767.";
}

std::variant<MapIdNumbers, MapIdRejection> readMapId(std::string_view campaignText,
                                                     std::string_view missionText) {
    // Campaign is read first, so when both boxes are out of range only Campaign is named.
    const std::optional<std::int16_t> campaign = toMapNumber(readNumber(campaignText));
    if (!campaign)
        return MapIdRejection{MapIdBox::Campaign};
    const std::optional<std::int16_t> mission = toMapNumber(readNumber(missionText));
    if (!mission)
        return MapIdRejection{MapIdBox::Mission};
    return MapIdNumbers{*campaign, *mission};
}

std::string mapNumberText(std::int16_t value) {
    return std::to_string(value);
}

} // namespace zeziviv
