#include "core/session/file_commands.h"

#include "core/checking/map_check.h"
#include "core/document/message_text.h"

#include <filesystem>
#include <system_error>

namespace zeziviv {

std::optional<std::int16_t> unlikelyMapVersion(const FileSystem& files,
                                               const std::string& fileName) {
    const auto read = files.readFileHead(fileName, kVersion2FileSize);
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

FileCommands::FileCommands(EditorState& state, UserQuestions& questions, const FileSystem& files)
    : state_(state), questions_(questions), files_(files) {}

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
    if (!state_.isChanged())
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
    state_.settleGesture();
    if (!promptToSave())
        return false;
    ClearMap(state_);
    setFileStamp({}, std::nullopt);
    return true;
}

bool FileCommands::openMap() {
    state_.settleGesture();
    if (!promptToSave())
        return false;
    const MapDocument& document = state_.document();
    if (!document.fileName.empty())
        dialogFileName_ = document.fileName;
    const std::optional<std::string> chosen = questions_.askOpenFileName(dialogFileName_);
    if (!chosen || calledOff_)
        return false;
    dialogFileName_ = *chosen;
    if (chosen->empty())
        return false;
    return ReadMap(*chosen);
}

bool FileCommands::openFile(const std::string& fileName) {
    state_.settleGesture();
    if (!promptToSave())
        return false;
    dialogFileName_ = fileName;
    return ReadMap(fileName);
}

bool FileCommands::ReadMap(const std::string& given) {
    if (calledOff_)
        return false;
    // Absolute, so that the name still names the file after the working folder
    // changed (a map restored by the next run).
    const std::string fileName = absoluteFileName(given);
    // The map is read into a copy (a version-1 file keeps the campaign and mission
    // on screen), which replaces the open map only once it has been read whole.
    if (const std::optional<std::int16_t> version = unlikelyMapVersion(files_, fileName);
        version && !questions_.askOpenNotAMap(notAMapQuestion(fileName, *version)))
        return false;
    MapDocument document = state_.document();
    if (const std::optional<MapFileError> error = readMapFile(files_, fileName, document)) {
        questions_.tellError(error->message());
        return false;
    }
    document.fileName = fileName;
    state_.replaceDocument(std::move(document), HistoryStart::Saved);
    rememberFile();
    if (fileUsed_)
        fileUsed_(fileName);
    return true;
}

bool FileCommands::save() {
    state_.settleGesture();
    const std::string& fileName = state_.document().fileName;
    // A map whose folder is gone (a restored map, a folder deleted meanwhile)
    // needs another place: Save As offers its name.
    std::error_code ec;
    if (fileName.empty() ||
        !std::filesystem::is_directory(std::filesystem::path(fileName).parent_path(), ec))
        return saveAs();
    return WriteMap(fileName);
}

std::string cannotSaveMessage(FileCommands::Output output, const std::string& fileName,
                              const std::string& reason) {
    if (output == FileCommands::Output::Map)
        return MapFileError{MapFileError::Operation::Write, fileName, reason}.message();
    return "Cannot save the picture \"" + elidedFileName(fileName) + "\": " + reason + ".";
}

void FileCommands::keepBackupsIn(std::string folder) {
    holdFilesIn(folder, "one of the editor's backups");
    backups_.emplace(files_, std::move(folder));
}

void FileCommands::holdFilesIn(std::string folder, std::string what) {
    held_.push_back({std::move(folder), std::move(what)});
}

std::optional<std::string> FileCommands::refusedOutput(const std::string& fileName,
                                                       Output output) const {
    const std::optional<FileStamp> target = files_.fileStamp(fileName);
    if (!target)
        return std::nullopt; // a new file
    const auto refusal = [&](const std::string& reason) {
        return cannotSaveMessage(output, fileName, reason + "; choose another name");
    };
    const std::string& open = state_.document().fileName;
    if (output != Output::Map && !open.empty()) {
        if (const std::optional<FileStamp> mine = files_.fileStamp(open);
            mine && mine->sameFile(*target))
            return refusal(open == fileName ? "it is the file of the map open in the editor"
                                            : "it is the file of the map open in the editor, \"" +
                                                  elidedFileName(open) + "\"");
    }
    for (const HeldFolder& held : held_) {
        if (files_.folderHolds(held.folder, *target))
            return refusal("it is " + held.what);
    }
    return std::nullopt;
}

bool FileCommands::saveAs() {
    state_.settleGesture();
    const MapDocument& document = state_.document();
    if (!document.fileName.empty())
        dialogFileName_ = document.fileName;
    // A map without a name yet (after New) is offered no other map's name: an
    // empty name in the folder last used.
    std::string offered = dialogFileName_;
    if (document.fileName.empty()) {
        const std::size_t slash = offered.rfind('/');
        offered = slash == std::string::npos ? std::string() : offered.substr(0, slash + 1);
    }
    const std::optional<std::string> chosen =
        questions_.askSaveFileName(offered, outputCheck(Output::Map));
    if (!chosen || calledOff_)
        return false;
    dialogFileName_ = *chosen;
    if (chosen->empty())
        return false;
    return WriteMap(*chosen);
}

bool FileCommands::WriteMap(const std::string& given) {
    if (calledOff_)
        return false;
    const std::string fileName = absoluteFileName(given);
    // A backup or a recovery file is no place for a map (the dialog refused it
    // already; a name given otherwise is refused here).
    if (const std::optional<std::string> refused = refusedOutput(fileName, Output::Map)) {
        questions_.tellError(*refused);
        return false;
    }
    // Another program may have written the file since this editor read or wrote
    // it. A file that is gone holds nothing to ask about: the save makes it again.
    if (const std::optional<FileStamp> onDisk = files_.fileStamp(fileName);
        stamp_ && onDisk && fileName == stampedName_ && onDisk != stamp_ &&
        (!questions_.askReplaceChangedFile(fileName) || calledOff_))
        return false;

    // The Map ID question while a number is 0, with a stop after it when the
    // program is asked to end meanwhile, and the backup just before the file is
    // touched.
    // Numbers entered in the Map ID question are a step of their own, kept (and
    // so still to be saved) when the write then fails.
    if (state_.document().campaign == 0 || state_.document().mission == 0) {
        askMapIdStep();
        if (calledOff_)
            return false;
    }
    MapDocument document = state_.document();
    document.fileName = fileName;
    std::string kept;
    if (backups_) {
        if (const std::optional<std::string> reason =
                backups_->keep(fileName, encodeMap(document), &kept))
            questions_.tellNotice("No backup of " + elidedFileName(fileName) +
                                  " was kept: " + *reason);
    }
    // A long tail is copied a piece at a time, told between pieces; the end of
    // the program stops it.
    const WriteProgress progress = [this, &fileName](std::uint64_t done, std::uint64_t total) {
        questions_.tellProgress(fileName, done, total);
        return !calledOff_;
    };
    std::optional<MapFileError> error = writeMapFile(files_, fileName, document, progress);
    if (error && error->noSpace && !kept.empty()) {
        // The backup took the room the save needs: the save comes first.
        backups_->drop(kept);
        error = writeMapFile(files_, fileName, document, progress);
        if (error)
            error->reason += "; the backup of the old version was dropped to make room, and "
                             "that was not enough";
        else
            questions_.tellNotice("No backup of " + elidedFileName(fileName) +
                                  " was kept: the disk had no room for both, so it was dropped "
                                  "to make room for the save");
    }
    if (error) {
        // A save the end of the program stopped says nothing: the program ends.
        if (!calledOff_)
            questions_.tellError(error->message());
        return false;
    }
    if (backups_)
        backups_->prune(fileName);
    state_.setFileName(fileName);
    state_.markSaved();
    rememberFile();
    if (fileUsed_)
        fileUsed_(fileName);
    return true;
}

bool FileCommands::restoreBackup(const Backup& backup) {
    state_.settleGesture();
    if (!promptToSave())
        return false;
    // A fresh map: a version-1 backup stores no campaign and mission, and must not
    // take the open map's, so that its save asks for them.
    MapDocument restored;
    if (const std::optional<MapFileError> error = readMapFile(files_, backup.path, restored)) {
        questions_.tellError(error->message());
        return false;
    }
    restored.fileName = backup.fileName;
    dialogFileName_ = backup.fileName;
    // Changed: the map differs from the file it came from. Saving it is the
    // user's choice, so the file as it is now is the one it replaces.
    state_.replaceDocument(std::move(restored), HistoryStart::Unsaved);
    rememberFile();
    return true;
}

bool FileCommands::askMapIdStep() {
    // The dialog fills in a copy; the numbers reach the map as one step.
    MapDocument answer = state_.document();
    questions_.askMapId(answer);
    if (calledOff_)
        return false;
    MapWriter writer = state_.edit();
    writer.setCampaign(answer.campaign);
    writer.setMission(answer.mission);
    return state_.record(writer.finish(std::string(kMapIdStep)));
}

void FileCommands::rememberFile() {
    const std::string& fileName = state_.document().fileName;
    setFileStamp(fileName, files_.fileStamp(fileName));
}

void FileCommands::setFileStamp(const std::string& fileName, std::optional<FileStamp> stamp) {
    stampedName_ = fileName;
    stamp_ = stamp;
}

void FileCommands::restoreMap(const MapDocument& document, std::optional<FileStamp> stamp) {
    // A history of its own, with nothing saved: the map differs from its file.
    state_.replaceDocument(document, HistoryStart::Unsaved);
    setFileStamp(document.fileName, stamp);
}

void FileCommands::replaceMap(MapDocument document, HistoryStart start) {
    const std::string fileName = document.fileName;
    state_.replaceDocument(std::move(document), start);
    if (start == HistoryStart::Saved)
        rememberFile();
    else
        setFileStamp(fileName, std::nullopt);
}

bool FileCommands::close() {
    state_.settleGesture();
    return promptToSave();
}

bool FileCommands::editMapId() {
    state_.settleGesture();
    return askMapIdStep();
}

} // namespace zeziviv
