#include "core/session/file_commands.h"

#include <filesystem>
#include <system_error>

namespace zeziviv {

FileCommands::FileCommands(EditorState& state, UserQuestions& questions)
    : state_(state), questions_(questions) {}

std::string absoluteFileName(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/')
        return fileName;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec)
        return fileName;
    return (folder / fileName).string();
}

bool FileCommands::promptToSave() {
    if (calledOff_)
        return false;
    if (!state_.document.changed)
        return true;
    const SaveAnswer answer = questions_.askSaveChanges();
    if (calledOff_)
        return false;
    switch (answer) {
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
    if (!chosen || calledOff_)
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

bool FileCommands::read(const std::string& given) {
    if (calledOff_)
        return false;
    // Absolute, so that the name still names the file after the working folder
    // changed (a map restored by the next run).
    const std::string fileName = absoluteFileName(given);
    // A failed read changes nothing in the document, so the file name is taken
    // over only once the map has been read.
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
    if (!chosen || calledOff_)
        return false;
    dialogFileName_ = *chosen;
    if (chosen->empty())
        return false;
    return writeTo(*chosen);
}

bool FileCommands::writeTo(const std::string& given) {
    if (calledOff_)
        return false;
    const std::string fileName = absoluteFileName(given);
    // Another program may have written the file since this editor read or wrote it.
    if (stamp_ && fileName == stampedName_ && fileStamp(fileName) != stamp_ &&
        (!questions_.askReplaceChangedFile(fileName) || calledOff_))
        return false;

    // WriteMap's steps, with a stop after the Map ID question when the program
    // is asked to end meanwhile, and the backup just before the file is touched.
    // Numbers entered in the Map ID question are a step of their own, kept (and
    // so still to be saved) when the write then fails.
    MapDocument& document = state_.document;
    if (document.campaign == 0 || document.mission == 0) {
        askMapIdStep();
        if (calledOff_)
            return false;
    }
    if (backups_) {
        if (const std::optional<std::string> reason = backups_->keep(fileName, encodeMap(document)))
            questions_.tellNotice("No backup of " + fileName + " was kept: " + *reason);
    }
    if (const std::optional<MapFileError> error = writeMapFile(fileName, document)) {
        questions_.tellError(error->message());
        return false;
    }
    document.fileName = fileName;
    markSaved(state_);
    rememberFile();
    if (fileUsed_)
        fileUsed_(fileName);
    return true;
}

bool FileCommands::restoreBackup(const Backup& backup) {
    if (!promptToSave())
        return false;
    MapDocument restored = state_.document;
    if (const std::optional<MapFileError> error = readMapFile(backup.path, restored)) {
        questions_.tellError(error->message());
        return false;
    }
    MapDocument& document = state_.document;
    document.campaign = restored.campaign;
    document.mission = restored.mission;
    document.bounds = restored.bounds;
    document.cells = restored.cells;
    document.fileName = backup.fileName;
    dialogFileName_ = backup.fileName;
    // Changed: the map differs from the file it came from. Saving it is the
    // user's choice, so the file as it is now is the one it replaces.
    startHistory(state_, false);
    rememberFile();
    return true;
}

bool FileCommands::askMapIdStep() {
    // The dialog fills in a copy; the numbers reach the map as one step.
    MapDocument answer = state_.document;
    questions_.askMapId(answer);
    if (calledOff_)
        return false;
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
