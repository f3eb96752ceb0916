/*
 * Proposes a picture file name and scale for the open map, asks for the final choice, makes the
 * picture through a caller's encoder and writes it through the FileSystem. ImageExport::run fixes
 * the order: proposal, ask, suffix completion, remembering the choice, the output check, encoding,
 * then writeImageFile. Any refusal or failure is reported through UserQuestions and ends the run
 * with false.
 */
#include "core/session/image_export.h"

#include "core/document/message_text.h"

#include <algorithm>
#include <cctype>

namespace zeziviv {

namespace {

std::string failureMessage(const std::string& fileName, const std::string& reason) {
    return cannotSaveMessage(FileCommands::Output::Picture, fileName, reason);
}

// Compares the tail ignoring case, passing each char through unsigned char so std::tolower never
// gets a negative value; a text shorter than the suffix never matches.
bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(),
                      text.end() - static_cast<std::ptrdiff_t>(suffix.size()), [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

} // namespace

std::string imageNameForMap(const std::string& mapFileName) {
    if (mapFileName.empty())
        return "map.png";
    // Cuts exactly four characters, the length of ".map": "Level.MAP" becomes "Level.png".
    if (endsWithNoCase(mapFileName, ".map"))
        return mapFileName.substr(0, mapFileName.size() - 4) + ".png";
    return mapFileName + ".png";
}

std::string withImageSuffix(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // ".hidden" is a name, not a suffix.
    const std::size_t dot = base.rfind('.');
    // The name is kept as typed when its last path part is empty (a trailing slash) or already has
    // a suffix: a dot past the first character with something after it, so "a/b.txt" stays.
    if (base.empty() || (dot != std::string::npos && dot > 0 && dot + 1 < base.size()))
        return fileName;
    // A trailing dot needs only "png": "shot." becomes "shot.png". With no dot, npos + 1 wraps to
    // 0, which never equals a non-empty base's size; so "shot" and ".hidden" go on to get ".png".
    if (dot + 1 == base.size())
        return fileName + "png";
    return fileName + ".png";
}

std::optional<std::string> writeImageFile(const FileSystem& files, const std::string& fileName,
                                          std::span<const std::uint8_t> bytes) {
    const std::optional<FileWriteFailure> failure =
        files.writeFileKeepingIt(fileName, bytes, OldTail::Drop);
    // No failure means the file was written; a read-only failure gets its own short message with
    // the elided name, any other failure the cannot-save message with the reason.
    if (!failure)
        return std::nullopt;
    if (failure->readOnly)
        return elidedFileName(fileName) + " is read-only.";
    return failureMessage(fileName, failure->reason);
}

ImageExportChoice ImageExport::proposal(const MapDocument& document) const {
    // The whole last choice returns only for the same map file name. For another map the name is
    // derived afresh, but the last scale still carries over.
    if (last_ && lastMapFile_ == document.fileName)
        return *last_;
    return {imageNameForMap(document.fileName), last_ ? last_->scale : kExportScales.front()};
}

bool ImageExport::run(const MapDocument& document, const Question& ask, const Encoder& encode,
                      const OutputCheck& check, UserQuestions& questions) {
    std::optional<ImageExportChoice> chosen = ask(proposal(document));
    // A cancelled dialog or an empty name ends the run before anything is remembered.
    if (!chosen || chosen->fileName.empty())
        return false;
    chosen->fileName = withImageSuffix(chosen->fileName);
    // Remembered before the check and the write, so a refused or failed export still becomes the
    // next proposal.
    last_ = chosen;
    lastMapFile_ = document.fileName;
    // An empty check function refuses nothing.
    if (const std::optional<std::string> refused = check ? check(chosen->fileName) : std::nullopt) {
        questions.tellError(*refused);
        return false;
    }

    const auto picture = encode(chosen->scale);
    // The encoder's variant holds either the bytes or a failure reason; a reason is reported with
    // the chosen file name and nothing is written.
    if (const auto* reason = std::get_if<std::string>(&picture)) {
        questions.tellError(failureMessage(chosen->fileName, *reason));
        return false;
    }
    if (auto message = writeImageFile(files_, chosen->fileName,
                                      std::get<std::vector<std::uint8_t>>(picture))) {
        questions.tellError(*message);
        return false;
    }
    return true;
}

} // namespace zeziviv
