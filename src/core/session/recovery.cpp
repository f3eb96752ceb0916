/*
 * Saves an unsaved map with its file name and file stamp into one byte image, reads such an image
 * back, and asks the user whether to restore it. The image is the magic text, the name's length
 * and bytes, a stamp flag and four stamp numbers, and then the map as encodeMap writes it. Each
 * number is eight bytes, lowest first.
 */
#include "core/session/recovery.h"

#include "core/document/map_file.h"

#include <algorithm>
#include <cstring>

namespace zeziviv {

namespace {

// sizeof kMagic - 1 leaves out the literal's closing NUL, so only the visible text and its newline
// are written and compared.
constexpr char kMagic[] = "ZEZIVIV RECOVERY 1\n";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;

// Writes the eight bytes of `value` lowest first, so 0x0102 becomes 02 01 00 00 00 00 00 00.
void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads the little-endian number at `offset` and moves past it; false when the
// bytes end first.
bool takeNumber(std::span<const std::uint8_t> bytes, std::size_t& offset, std::uint64_t& value) {
    if (bytes.size() - offset < 8)
        return false;
    value = 0;
    for (int i = 0; i < 8; ++i)
        value |= std::uint64_t{bytes[offset + static_cast<std::size_t>(i)]} << (8 * i);
    offset += 8;
    return true;
}

} // namespace

std::vector<std::uint8_t> encodeRecovery(const MapDocument& document,
                                         const std::optional<FileStamp>& stamp) {
    std::vector<std::uint8_t> out(kMagic, kMagic + kMagicSize);
    putNumber(out, document.fileName.size());
    out.insert(out.end(), document.fileName.begin(), document.fileName.end());
    // The flag and all four stamp numbers are written even without a stamp (as zeros), so the
    // header is 19 + 8 + name + 40 bytes.
    putNumber(out, stamp ? 1 : 0);
    const FileStamp known = stamp.value_or(FileStamp{});
    putNumber(out, known.device);
    putNumber(out, known.inode);
    putNumber(out, static_cast<std::uint64_t>(known.size));
    putNumber(out, static_cast<std::uint64_t>(known.modifiedNs));
    const std::vector<std::uint8_t> image = encodeMap(document);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

std::optional<RecoveredMap> decodeRecovery(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kMagicSize || std::memcmp(bytes.data(), kMagic, kMagicSize) != 0)
        return std::nullopt;
    std::size_t offset = kMagicSize;
    std::uint64_t nameSize = 0;
    // Checking nameSize against the bytes left, before any cast or addition, turns a length too
    // large into a rejection.
    if (!takeNumber(bytes, offset, nameSize) || nameSize > bytes.size() - offset)
        return std::nullopt;
    RecoveredMap recovered;
    const auto nameBegin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    recovered.document.fileName.assign(nameBegin,
                                       nameBegin + static_cast<std::ptrdiff_t>(nameSize));
    offset += nameSize;
    std::uint64_t hasStamp = 0;
    FileStamp stamp;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;
    if (!takeNumber(bytes, offset, hasStamp) || !takeNumber(bytes, offset, stamp.device) ||
        !takeNumber(bytes, offset, stamp.inode) || !takeNumber(bytes, offset, size) ||
        !takeNumber(bytes, offset, modified))
        return std::nullopt;
    stamp.size = static_cast<std::int64_t>(size);
    stamp.modifiedNs = static_cast<std::int64_t>(modified);
    if (hasStamp)
        recovered.stamp = stamp;
    const std::span<const std::uint8_t> image = bytes.subspan(offset);
    // What follows the header must be exactly kVersion2FileSize bytes, and a true result from
    // decodeMap also rejects the file.
    if (image.size() != kVersion2FileSize || decodeMap(image, recovered.document))
        return std::nullopt;
    return recovered;
}

std::string recoveryQuestion(const std::string& date, const std::string& fileName) {
    return "Zeziviv did not close normally. Restore the unsaved map from " + date + " (" +
           (fileName.empty() ? std::string("untitled") : fileName) + ")?";
}

bool offerRecovery(FileCommands& files, UserQuestions& questions, const RecoveredMap& recovered,
                   const std::string& date) {
    // The question comes before calledOff is checked, so a program that begins ending while the
    // question is open restores nothing.
    if (!questions.askRestoreMap(recoveryQuestion(date, recovered.document.fileName)) ||
        files.calledOff())
        return false;
    files.restoreMap(recovered.document, recovered.stamp);
    return true;
}

} // namespace zeziviv
