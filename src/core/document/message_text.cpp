/*
 * Builds pieces of messages. A long file name is shortened around an ellipsis without splitting a
 * UTF-8 character, and a count gets commas every three digits and then its singular or plural
 * noun.
 */
#include "core/document/message_text.h"

namespace zeziviv {

std::string elidedFileName(const std::string& fileName) {
    constexpr std::size_t kMost = 160, kHead = 60, kTail = 90;
    if (fileName.size() <= kMost)
        return fileName;
    // Cut between characters: never before a UTF-8 continuation byte.
    const auto continuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(fileName[at]) & 0xC0) == 0x80;
    };
    std::size_t head = kHead;
    while (head > 0 && continuation(head))
        --head;
    // The tail start moves right past continuation bytes, so the kept tail can be shorter than 90
    // bytes.
    std::size_t tail = fileName.size() - kTail;
    while (tail < fileName.size() && continuation(tail))
        ++tail;
    return fileName.substr(0, head) + "\u2026" + fileName.substr(tail);
}

std::string countText(std::uint64_t count, const char* singular, const char* plural) {
    const std::string digits = std::to_string(count);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: "1234567" gets commas before
        // indexes 1 and 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out + " " + (count == 1 ? singular : plural);
}

} // namespace zeziviv
