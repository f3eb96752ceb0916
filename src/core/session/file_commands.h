#pragma once

// The File menu and the closing of the window, written once over an interface of
// questions to the user. The shell answers the questions with real dialogs; the
// tests answer them from a script.
//
// Nothing the user did is lost without a question: a save prompt answered Yes
// whose save does not end in a written file (dialog cancelled, write failed)
// abandons the command that asked, and every failure is told with the file name
// and the reason.

#include "core/document/file_system.h"
#include "core/document/map_file.h"
#include "core/session/backups.h"
#include "core/session/editor_state.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zeziviv {

// The answer to the save prompt. Cancel (also Escape and the close box) calls off
// the command that asked.
enum class SaveAnswer { Yes, No, Cancel };

// The message refusing to write a file, or nothing when it may be written.
using OutputCheck = std::function<std::optional<std::string>(const std::string& fileName)>;

class UserQuestions {
public:
    virtual ~UserQuestions() = default;

    // The save prompt ("Map has changed").
    virtual SaveAnswer askSaveChanges() = 0;
    // The open and save file dialogs, showing `fileName`; nothing when cancelled.
    // The save dialog tells the message of `check` for a name chosen that may not
    // be written, before any question about replacing it, and stays open.
    virtual std::optional<std::string> askOpenFileName(const std::string& fileName) = 0;
    virtual std::optional<std::string> askSaveFileName(const std::string& fileName,
                                                       const OutputCheck& check) = 0;
    // The Map ID dialog; may change the document's campaign and mission.
    virtual void askMapId(MapDocument& document) = 0;
    // A message box telling of a failure.
    virtual void tellError(const std::string& message) = 0;
    // A failure that needs no answer and stops nothing (the status bar and the
    // error stream).
    virtual void tellNotice(const std::string& message) { (void)message; }
    // A save is copying the long tail of `fileName` (bytes past the map): `done`
    // of `total` bytes so far. Told between pieces, so that the window can keep
    // drawing (and the program can be asked to end meanwhile).
    virtual void tellProgress(const std::string& fileName, std::uint64_t done,
                              std::uint64_t total) {
        (void)fileName;
        (void)done;
        (void)total;
    }
    // "The map file NAME has changed on disk since it was opened or saved. Replace
    // it?": true for Yes. No is the default answer.
    virtual bool askReplaceChangedFile(const std::string& fileName) {
        (void)fileName;
        return false;
    }
    // "NAME does not look like a Rararizu map (version word N). Open it anyway?"
    // (notAMapQuestion gives the text), before reading a file whose version word
    // is neither 1 nor 2: true for Yes. No is the default answer.
    virtual bool askOpenNotAMap(const std::string& question) {
        (void)question;
        return false;
    }
    // The start-up question about a map kept from a run that did not close
    // normally (recoveryQuestion() gives the text): true for Yes.
    virtual bool askRestoreMap(const std::string& question) {
        (void)question;
        return false;
    }

protected:
    UserQuestions() = default;
    UserQuestions(const UserQuestions&) = default;
    UserQuestions& operator=(const UserQuestions&) = default;
};

// The version word of a file that would be read as a map although the word is
// neither 1 nor 2 (a text file of 64 KB, say). Nothing for a file whose word is 1
// or 2, and for one that cannot be read as a map at all: reading it tells why.
std::optional<std::int16_t> unlikelyMapVersion(const FileSystem& files,
                                               const std::string& fileName);

// "NAME does not look like a Rararizu map (version word N). Open it anyway?"
std::string notAMapQuestion(const std::string& fileName, std::int16_t version);

class FileCommands {
public:
    // Reads and writes through `files` (the program's: platform's systemFiles()).
    FileCommands(EditorState& state, UserQuestions& questions, const FileSystem& files);

    const FileSystem& files() const { return files_; }

    // File, New: the save prompt, then ClearMap. Returns whether the map was
    // cleared (the window then resets its scroll bars and refreshes).
    bool newMap();
    // File, Open...: the save prompt, the open dialog, then ReadMap. Returns whether
    // a map was read (the window refreshes; the view origin is kept). A file that
    // cannot be read is told and leaves the document as it was.
    bool openMap();
    // Opens `fileName` as Open does once a name is chosen (a recent file, a file
    // dropped on the window or named on the command line): the save prompt, then
    // ReadMap. Returns whether the map was read. Both ask before reading a file
    // whose version word is neither 1 nor 2 (unlikelyMapVersion); No reads nothing.
    bool openFile(const std::string& fileName);
    // File, Save: writes to the current file, or behaves as Save As without one
    // or when its folder is gone. Returns whether the file was written. A file
    // changed on disk since it was opened or saved is only written over when the
    // user says Yes; a file deleted since is written again without a question.
    bool save();
    // File, Save As: the save dialog, then WriteMap. Returns whether it was written.
    // After a failed write the document keeps the file name it had and stays
    // marked changed.
    bool saveAs();
    // The window is about to close (Exit or the close box): the save prompt.
    // Returns whether the window may close (not after Cancel).
    bool close();
    // A map restored from a recovery file replaces the open one, marked changed,
    // under its old file name; `stamp` is its file's as it was when kept.
    void restoreMap(const MapDocument& document, std::optional<FileStamp> stamp);
    // A map had otherwise (a test's, a benchmark's) replaces the open one, with
    // no question asked, as read from its file or as differing from it.
    void replaceMap(MapDocument document, HistoryStart start);
    // Map, ID...: the Map ID dialog. A changed number is a step of the history.
    // Returns whether a number changed.
    bool editMapId();

    // File, Restore Backup...: the save prompt, then the version `backup` in the
    // editor, marked changed, under the name of the file it was taken from (a
    // version-1 backup with campaign and mission 0: the file stores none).
    // Returns whether it was put there; a backup that cannot be read is told.
    bool restoreBackup(const Backup& backup);

    // Before a save replaces a map file, what it overwrites is kept in `folder`
    // (backups.h). Without it no backups are kept.
    void keepBackupsIn(std::string folder);
    const std::optional<MapBackups>& backups() const { return backups_; }

    // The files in `folder` and the folders in it are the editor's own (`what`
    // they are, "one of the editor's backups"): no writer but their keeper's
    // writes over them. The backups' folder is held so by keepBackupsIn.
    void holdFilesIn(std::string folder, std::string what);
    // What the editor is about to write.
    enum class Output { Map, Picture };
    // The message refusing to write `fileName`, checked before anything is asked
    // about it: the file (the same one, through hard and symbolic links) is the
    // open map's, which only the map itself may be saved over, or one the editor
    // holds (holdFilesIn). Nothing for any other name.
    std::optional<std::string> refusedOutput(const std::string& fileName, Output output) const;
    OutputCheck outputCheck(Output output) const {
        return
            [this, output](const std::string& fileName) { return refusedOutput(fileName, output); };
    }

    // The system asked the program to end while a question may be open: every
    // command in progress stops when its question returns, and nothing more is
    // read or written.
    void callOff() { calledOff_ = true; }
    bool calledOff() const { return calledOff_; }

    // The name the file dialogs show next (kept between uses, like one dialog).
    const std::string& dialogFileName() const { return dialogFileName_; }

    // Told the name of every map file read or written, for the recent files.
    void setFileUsed(std::function<void(const std::string&)> fileUsed) {
        fileUsed_ = std::move(fileUsed);
    }
    // The size, modification time and identity of the document's file as they
    // were when it was last opened or saved here. Before writing over that file
    // again, a difference brings up the changed-on-disk question. Open, Save and
    // New keep this up to date; whoever reads a file into the document otherwise
    // calls rememberFile(), or sets a stamp taken earlier.
    void rememberFile();
    void setFileStamp(const std::string& fileName, std::optional<FileStamp> stamp);
    const std::optional<FileStamp>& fileStampOnDisk() const { return stamp_; }

private:
    // The save prompt; false when the command that asked must be abandoned.
    bool promptToSave();
    // What Save and Save As run once the name is known: the Map ID question
    // while the campaign or mission is 0, the backup, the file written whole or
    // not at all, and the map marked saved under that name.
    bool WriteMap(const std::string& fileName);
    // What Open runs once the name is known: the question about a file that does
    // not look like a map, then the file read into a copy of the document,
    // which replaces the open map only once read whole.
    bool ReadMap(const std::string& fileName);
    bool askMapIdStep();

    EditorState& state_;
    UserQuestions& questions_;
    const FileSystem& files_;
    std::string dialogFileName_;
    std::function<void(const std::string&)> fileUsed_;
    std::string stampedName_;
    std::optional<FileStamp> stamp_;
    std::optional<MapBackups> backups_;
    struct HeldFolder {
        std::string folder;
        std::string what;
    };
    std::vector<HeldFolder> held_;
    bool calledOff_ = false;
};

// "Cannot save the map file "NAME": reason." or "Cannot save the picture "NAME":
// reason.".
std::string cannotSaveMessage(FileCommands::Output output, const std::string& fileName,
                              const std::string& reason);

// `fileName` as an absolute name, byte for byte: a relative name gets the
// working folder in front, nothing else changes.
std::string absoluteFileName(const std::string& fileName);

} // namespace zeziviv
