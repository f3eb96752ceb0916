#include "core/session/file_commands.h"

namespace zeziviv {

FileCommands::FileCommands(EditorState& state, UserQuestions& questions)
    : state_(state), questions_(questions) {}

bool FileCommands::promptToSave() {
    if (!state_.document.changed)
        return true;
    if (!questions_.askSaveChanges())
        return true;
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

    // A failed read changes nothing in the document, so the file name is taken
    // over only once the map has been read.
    if (const std::optional<MapFileError> error = readMapFile(*chosen, document)) {
        questions_.tellError(error->message());
        return false;
    }
    document.fileName = *chosen;
    rememberFile();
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
    const std::int16_t oldCampaign = document.campaign;
    const std::int16_t oldMission = document.mission;

    document.fileName = fileName;
    const std::optional<MapFileError> error =
        WriteMap(document, [this](MapDocument& d) { questions_.askMapId(d); });
    if (!error) {
        rememberFile();
        return true;
    }

    document.fileName = oldFileName;
    // Numbers entered in the Map ID question before the failed write are not in
    // any file yet.
    if (document.campaign != oldCampaign || document.mission != oldMission)
        document.changed = true;
    questions_.tellError(error->message());
    return false;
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
    MapDocument& document = state_.document;
    const std::int16_t oldCampaign = document.campaign;
    const std::int16_t oldMission = document.mission;
    questions_.askMapId(document);
    if (document.campaign == oldCampaign && document.mission == oldMission)
        return false;
    document.changed = true;
    return true;
}

} // namespace zeziviv
