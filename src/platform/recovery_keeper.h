#pragma once

// Keeps the recovery file of one running editor (core/session/recovery.h) in the
// user's data folder.
//
// While the map is changed, it is written there at most every 30 seconds, and at
// once when the system asks the program to end (SIGTERM, SIGHUP: the signal
// handler only wakes the event loop, where a drag under way is settled and the
// file is written). A write is skipped only when the file on disk already holds
// the same bytes, so a file emptied or removed from outside is written again. A map that is
// no longer changed (saved, New, Open) has no recovery file. A clean exit
// removes it; an end by a signal or a crash leaves it for the next start.
//
// A file that cannot be written (a folder that takes no file, a full disk) is
// told once, with the reason, on the error stream and through `trouble`, and
// tried again every second until it works. A recovery file left behind that
// cannot be read back is set aside (renamed, never deleted) with a message.
//
// The file is 0600 in a 0700 folder (an existing folder the user owns is closed
// again): an unsaved map is the user's alone, whatever its file's mode.
//
// Every editor has a recovery file of its own, held with a lock file, so two
// running editors never share one; a file whose lock can be taken was left
// behind by an editor that is gone.

#include "core/session/editor_state.h"
#include "core/session/file_commands.h"
#include "platform/file_io.h"

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace zeziviv {

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 30000;

    // Keeps the recovery file of `state`'s map in `folder`; files.fileStampOnDisk()
    // is kept with it. When the system asks the program to end, `files` is
    // called off, so that a save waiting in a question does not go on.
    RecoveryKeeper(const EditorState& state, FileCommands& files, const QString& folder,
                   QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // The recovery folder in the user's data folder.
    static QString defaultFolder();

    // Offers the maps left behind by editors that did not close normally, newest
    // first, until one is restored; a map not restored is deleted, a file that
    // cannot be read back is renamed to NAME.damaged and told. A file whose
    // question an end of the program interrupted stays for the next start.
    // Returns whether one was restored.
    bool offerLeftBehind(FileCommands& files, UserQuestions& questions);

    // Starts the timer and the handling of SIGTERM and SIGHUP; before anything
    // is asked at start-up, so that an end at any time keeps the map.
    void start();
    // Writes the file if the map is changed and 30 seconds have passed since the
    // last write (or `now`), or removes it when the map is not changed.
    void update(bool now = false);
    // The editor closes normally: the file goes.
    void closedCleanly();

    QString fileName() const { return fileName_; }
    // The last failure to write the file, empty after a success.
    const QString& lastError() const { return lastError_; }

    // The name a damaged recovery file is set aside under.
    static QString damagedName(const QString& fileName);

signals:
    // The system asked the program to end; the recovery file has been written
    // (or its failure told) and the file commands are called off.
    void endRequested(int signal);
    // The recovery file could not be written (once per failure, with the
    // reason), or can be written again after a failure.
    void trouble(const QString& message);

private:
    void removeFile();
    void onSignal();
    void tell(const QString& message);

    const EditorState& state_;
    FileCommands& files_;
    QString folder_;
    QString fileName_;
    std::unique_ptr<QLockFile> lock_;
    QTimer* timer_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    // Whether the file on disk holds `bytes` exactly.
    bool fileHolds(const std::vector<std::uint8_t>& bytes) const;

    bool written_ = false; // the file was written and not removed since
    QDateTime lastWrite_;
    QString lastError_;
};

} // namespace zeziviv
