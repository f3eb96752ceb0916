#include "core/session/file_commands.h"

#include "core/checking/map_check.h"

namespace zeziviv {

std::optional<std::int16_t> unlikelyMapVersion(const std::string& fileName) {
    const auto read = readFileHead(fileName, kVersion2FileSize);
    const auto* head = std::get_if<FileHead>(&read);
    if (!head || head->bytes.size() < 2)
        return std::nullopt;
    const std::size_t needed = requiredMapFileSize(head->bytes);
    if (head->bytes.size() < needed)
        return std::nullopt;
    const auto version = static_cast<std::int16_t>(head->bytes[0] | (head->bytes[1] << 8));
    if (isMapVersion(version))
        return std::nullopt;
    return version;
}

std::string notAMapQuestion(const std::string& fileName, std::int16_t version) {
    return fileName + " " + notAMapText(version) + ". Open it anyway?";
}

FileCommands::FileCommands(EditorState& state, UserQuestions& questions)
    : state_(state), questions_(questions) {}

bool FileCommands::promptToSave() {
    if (!state_.document.changed)
        return true;
    switch (questions_.askSaveChanges()) {
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Yes:
        break;
    }
    // Yes: only a written file lets the command go on, so that a cancelled dialog
    // or a failed write never drops the map the user was asked about.
    return save();
}

bool FileCommands::newMap() {
    if (!promptToSave())
        return false;
    ClearMap(state_);
    setFileStamp({}, std::nullopt);
    return true;
}

bool FileCommands::openMap() {
    if (!promptToSave())
        return false;
    MapDocument& document = state_.document;
    if (!document.fileName.empty())
        dialogFileName_ = document.fileName;
    const std::optional<std::string> chosen = questions_.askOpenFileName(dialogFileName_);
    if (!chosen)
        return false;
    dialogFileName_ = *chosen;
    if (chosen->empty())
        return false;
    return read(*chosen);
}

bool FileCommands::openFile(const std::string& fileName) {
    if (!promptToSave())
        return false;
    dialogFileName_ = fileName;
    return read(fileName);
}

bool FileCommands::read(const std::string& fileName) {
    // A failed read changes nothing in the document, so the file name is taken
    // over only once the map has been read.
    if (const std::optional<std::int16_t> version = unlikelyMapVersion(fileName);
        version && !questions_.askOpenNotAMap(notAMapQuestion(fileName, *version)))
        return false;
    MapDocument& document = state_.document;
    if (const std::optional<MapFileError> error = readMapFile(fileName, document)) {
        questions_.tellError(error->message());
        return false;
    }
    document.fileName = fileName;
    rememberFile();
    startHistory(state_);
    if (fileUsed_)
        fileUsed_(fileName);
    return true;
}

bool FileCommands::save() {
    if (state_.document.fileName.empty())
        return saveAs();
    return writeTo(state_.document.fileName);
}

bool FileCommands::saveAs() {
    const MapDocument& document = state_.document;
    if (!document.fileName.empty())
        dialogFileName_ = document.fileName;
    const std::optional<std::string> chosen = questions_.askSaveFileName(dialogFileName_);
    if (!chosen)
        return false;
    dialogFileName_ = *chosen;
    if (chosen->empty())
        return false;
    return writeTo(*chosen);
}

bool FileCommands::writeTo(const std::string& fileName) {
    // Another program may have written the file since this editor read or wrote it.
    if (stamp_ && fileName == stampedName_ && fileStamp(fileName) != stamp_ &&
        !questions_.askReplaceChangedFile(fileName))
        return false;

    MapDocument& document = state_.document;
    const std::string oldFileName = document.fileName;

    document.fileName = fileName;
    // Numbers entered in the Map ID question are a step of their own, kept (and
    // so still to be saved) when the write then fails.
    const std::optional<MapFileError> error =
        WriteMap(document, [this](MapDocument&) { askMapIdStep(); });
    if (!error) {
        markSaved(state_);
        rememberFile();
        if (fileUsed_)
            fileUsed_(fileName);
        return true;
    }

    document.fileName = oldFileName;
    questions_.tellError(error->message());
    return false;
}

bool FileCommands::askMapIdStep() {
    // The dialog fills in a copy; the numbers reach the map as one step.
    MapDocument answer = state_.document;
    questions_.askMapId(answer);
    MapWriter writer(state_.document);
    writer.setCampaign(answer.campaign);
    writer.setMission(answer.mission);
    return recordChange(state_, writer.finish(std::string(kMapIdStep)));
}

void FileCommands::rememberFile() {
    const std::string& fileName = state_.document.fileName;
    setFileStamp(fileName, fileStamp(fileName));
}

void FileCommands::setFileStamp(const std::string& fileName, std::optional<FileStamp> stamp) {
    stampedName_ = fileName;
    stamp_ = stamp;
}

bool FileCommands::close() {
    return promptToSave();
}

bool FileCommands::editMapId() {
    return askMapIdStep();
}

} // namespace zeziviv
