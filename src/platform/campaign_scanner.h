#pragma once

// A campaign folder read in worker threads: the folder listed, every file read
// and checked (core/campaign/folder_scan.h) and each map's miniature drawn
// (MapMiniatures), a few files to a task on a thread pool of the machine's
// cores. What is found comes back to the owner's thread in batches, through its
// event loop, so that the owner never waits on a file. The folder is followed
// with a QFileSystemWatcher: a file saved, added, removed or renamed is read
// again (or let go) a moment after the last change.
//
// Everything is started and reported on the thread that owns the scanner.

#include "core/campaign/folder_scan.h"

#include <QFileSystemWatcher>
#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zeziviv {

class PictureSet;

// One file of the folder, as read.
struct ScannedFile {
    std::string name; // in the folder
    MapFileScan scan;
    QImage picture; // a map's miniature; null for any other file
};

class CampaignScanner : public QObject {
    Q_OBJECT

public:
    CampaignScanner(const PictureSet& pictures, QObject* parent = nullptr);
    // Work under way is called off; waits only for the files being read now.
    ~CampaignScanner() override;

    // Reads `folder` from the start: what was under way is dropped, the folder is
    // listed and every file read; then followed.
    void open(const std::string& folder);
    const std::string& folder() const { return folder_; }
    // Lists the folder again and reads the files new or changed since they were
    // read; reports the files gone. After the reading under way, when busy.
    void refresh();
    // Reads one file of the folder again (the editor saved it).
    void reread(const std::string& name);

    // Files listed and not yet reported.
    std::size_t pending() const { return pending_; }
    bool busy() const { return listing_ || pending_ > 0; }
    // The files followed: the folder, and each map's file.
    const QFileSystemWatcher& watcher() const { return *watcher_; }

    // The time from a change in the folder to its reading.
    static constexpr int kSettleMs = 150;

signals:
    // The folder cannot be listed (gone, not a folder, no permission).
    void folderUnreadable(const QString& reason);
    // The folder was listed: `gone` are the files no longer there.
    void listed(const std::vector<std::string>& gone);
    // A batch of files read, in no particular order.
    void filesRead(const std::vector<ScannedFile>& files);
    // Nothing left to read.
    void idle();

private:
    struct Shared;
    void list();
    void onListed(int generation, std::variant<std::vector<FolderEntry>, std::string> listing);
    void read(std::vector<std::string> names);
    void collect();
    void follow(const std::vector<ScannedFile>& files);
    void followAnew();

    const PictureSet& pictures_;
    std::string folder_;
    std::shared_ptr<Shared> shared_;
    // Name -> stamp of every file read, maps or not, for telling what changed.
    std::map<std::string, std::optional<FileStamp>> known_;
    std::set<std::string> watched_;
    std::size_t pending_ = 0;
    bool listing_ = false;
    bool refreshWanted_ = false;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer settle_;
    QThreadPool pool_; // last: gone first, waiting for its tasks
};

} // namespace zeziviv
