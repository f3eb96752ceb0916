#include "platform/campaign_scanner.h"

#include "platform/file_io.h"
#include "platform/map_render.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace zeziviv {

namespace {

// Files read by one task: few enough to spread a small folder over every core,
// enough to make the cost of a task small beside its work.
constexpr std::size_t kFilesPerTask = 8;

QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The memory of miniatures, given back when a picture is let go and taken again
// for the next one: a folder read again, or thousands of pictures made and let go
// as rows come and go, would otherwise take fresh memory from the system for
// each, which costs more than drawing them. Process-wide and never destroyed: a
// picture may outlive the scanner that made it.
class PictureMemory {
public:
    static PictureMemory& instance() {
        static auto* memory = new PictureMemory;
        return *memory;
    }

    // A miniature-sized Format_RGB32 picture whose pixels are not set.
    QImage take() {
        uchar* buffer = nullptr;
        {
            QMutexLocker lock(&mutex_);
            if (!free_.empty()) {
                buffer = free_.back().release();
                free_.pop_back();
            }
        }
        if (!buffer)
            buffer = new uchar[kBytes];
        return QImage(buffer, kSide, kSide, kSide * 4, QImage::Format_RGB32, &giveBack, buffer);
    }

private:
    static constexpr int kSide = kMapSize * kMiniatureCellPixels;
    static constexpr std::size_t kBytes = std::size_t{kSide} * kSide * 4;
    // Buffers kept for later at most; beyond them, memory goes back to the system.
    static constexpr std::size_t kKept = 1024;

    static void giveBack(void* info) {
        std::unique_ptr<uchar[]> buffer(static_cast<uchar*>(info));
        PictureMemory& memory = instance();
        QMutexLocker lock(&memory.mutex_);
        if (memory.free_.size() < kKept)
            memory.free_.push_back(std::move(buffer));
    }

    QMutex mutex_;
    std::vector<std::unique_ptr<uchar[]>> free_;
};

} // namespace

// What the workers share with the scanner: the files read and not yet collected,
// and the workers' tools not in use.
struct CampaignScanner::Shared {
    // Raised by open(): tasks of an older generation stop, their files are dropped.
    std::atomic<int> generation{0};

    QMutex mutex;
    std::vector<std::pair<int, ScannedFile>> done;
    bool collectPosted = false;
    // What a task reads and draws with, kept for the next task: its buffers and
    // the pixels of the kinds of cells already drawn.
    struct Worker {
        explicit Worker(const PictureSet& pictures) : miniatures(pictures) {}
        FolderFileReader reader{systemFiles()};
        MapMiniatures miniatures;
    };
    std::vector<std::unique_ptr<Worker>> workers;

    std::unique_ptr<Worker> takeWorker(const PictureSet& pictures) {
        QMutexLocker lock(&mutex);
        if (workers.empty())
            return std::make_unique<Worker>(pictures);
        std::unique_ptr<Worker> worker = std::move(workers.back());
        workers.pop_back();
        return worker;
    }
    void giveBack(std::unique_ptr<Worker> worker) {
        QMutexLocker lock(&mutex);
        workers.push_back(std::move(worker));
    }
    // Hands a file to the scanner's thread; the first of a batch asks it to collect.
    void put(int fromGeneration, ScannedFile file, CampaignScanner* scanner) {
        QMutexLocker lock(&mutex);
        done.emplace_back(fromGeneration, std::move(file));
        if (collectPosted)
            return;
        collectPosted = true;
        QMetaObject::invokeMethod(scanner, &CampaignScanner::collect, Qt::QueuedConnection);
    }
};

CampaignScanner::CampaignScanner(const PictureSet& pictures, QObject* parent)
    : QObject(parent), pictures_(pictures), shared_(std::make_shared<Shared>()) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &CampaignScanner::refresh);
    followAnew();
}

void CampaignScanner::followAnew() {
    // A new watcher: letting go of thousands of files one by one would cost the
    // old one a search of its list each.
    delete watcher_;
    watcher_ = new QFileSystemWatcher(this);
    watched_.clear();
    // A change shows as several events (a save makes a file, writes it and renames
    // it): the folder is read once they have settled.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        // A file replaced by a rename is no longer followed; it is again once read.
        watcher_->removePath(path);
        watched_.erase(QFile::encodeName(QFileInfo(path).fileName()).toStdString());
        settle_.start();
    });
}

CampaignScanner::~CampaignScanner() {
    ++shared_->generation;
    pool_.clear();
    pool_.waitForDone();
}

void CampaignScanner::open(const std::string& folder) {
    ++shared_->generation;
    pool_.clear();
    folder_ = folder;
    known_.clear();
    pending_ = 0;
    listing_ = false;
    refreshWanted_ = false;
    settle_.stop();
    followAnew();
    watcher_->addPath(pathText(folder));
    list();
}

void CampaignScanner::refresh() {
    if (folder_.empty())
        return;
    if (busy()) {
        refreshWanted_ = true;
        return;
    }
    list();
}

void CampaignScanner::reread(const std::string& name) {
    if (!folder_.empty())
        read({name});
}

void CampaignScanner::list() {
    listing_ = true;
    const int generation = shared_->generation;
    pool_.start([this, folder = folder_, generation] {
        auto listing = std::make_shared<std::variant<std::vector<FolderEntry>, std::string>>(
            listFolder(systemFiles(), folder));
        QMetaObject::invokeMethod(
            this, [this, generation, listing] { onListed(generation, std::move(*listing)); },
            Qt::QueuedConnection);
    });
}

void CampaignScanner::onListed(int generation,
                               std::variant<std::vector<FolderEntry>, std::string> listing) {
    if (generation != shared_->generation)
        return;
    listing_ = false;
    std::vector<std::string> gone;
    std::vector<std::string> changed;
    if (const auto* entries = std::get_if<std::vector<FolderEntry>>(&listing)) {
        FolderChanges changes = folderChanges(known_, *entries);
        gone = std::move(changes.gone);
        changed = std::move(changes.changed);
    } else {
        for (const auto& entry : known_)
            gone.push_back(entry.first);
    }
    QStringList unfollowed;
    for (const std::string& name : gone) {
        known_.erase(name);
        if (watched_.erase(name) > 0)
            unfollowed << pathText(pathInFolder(folder_, name));
    }
    if (!unfollowed.isEmpty())
        watcher_->removePaths(unfollowed);
    emit listed(gone);
    if (const auto* reason = std::get_if<std::string>(&listing)) {
        emit folderUnreadable(QString::fromStdString(*reason));
        emit idle();
        return;
    }
    if (changed.empty()) {
        if (pending_ == 0)
            emit idle();
        return;
    }
    read(std::move(changed));
}

void CampaignScanner::read(std::vector<std::string> names) {
    pending_ += names.size();
    const int generation = shared_->generation;
    for (std::size_t first = 0; first < names.size(); first += kFilesPerTask) {
        const auto begin = names.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = names.begin() +
                         static_cast<std::ptrdiff_t>(std::min(first + kFilesPerTask, names.size()));
        pool_.start([this, shared = shared_, &pictures = pictures_, folder = folder_, generation,
                     some = std::vector<std::string>(begin, end)] {
            std::unique_ptr<Shared::Worker> worker = shared->takeWorker(pictures);
            for (const std::string& name : some) {
                if (shared->generation != generation)
                    break; // another folder was opened
                ScannedFile file{name, worker->reader.scan(pathInFolder(folder, name)), {}};
                if (file.scan.kind == MapFileScan::Kind::Map) {
                    file.picture = PictureMemory::instance().take();
                    worker->miniatures.draw(worker->reader.document().cells, file.picture);
                }
                shared->put(generation, std::move(file), this);
            }
            shared->giveBack(std::move(worker));
        });
    }
}

void CampaignScanner::collect() {
    std::vector<std::pair<int, ScannedFile>> taken;
    {
        QMutexLocker lock(&shared_->mutex);
        taken.swap(shared_->done);
        shared_->collectPosted = false;
    }
    std::vector<ScannedFile> files;
    files.reserve(taken.size());
    for (auto& [generation, file] : taken) {
        if (generation != shared_->generation)
            continue;
        known_[file.name] = file.scan.stamp;
        files.push_back(std::move(file));
    }
    if (files.empty())
        return;
    pending_ -= std::min(pending_, files.size());
    follow(files);
    emit filesRead(files);
    if (busy())
        return;
    if (refreshWanted_) {
        refreshWanted_ = false;
        list();
        return;
    }
    emit idle();
}

void CampaignScanner::follow(const std::vector<ScannedFile>& files) {
    QStringList start;
    QStringList stop;
    for (const ScannedFile& file : files) {
        const bool wanted = file.scan.kind != MapFileScan::Kind::NotMap;
        const QString path = pathText(pathInFolder(folder_, file.name));
        if (wanted && watched_.insert(file.name).second)
            start << path;
        else if (!wanted && watched_.erase(file.name) > 0)
            stop << path;
    }
    // The watcher refuses what the system will not follow (too many files): the
    // folder's own changes still show renames, additions and removals.
    if (!start.isEmpty())
        watcher_->addPaths(start);
    if (!stop.isEmpty())
        watcher_->removePaths(stop);
}

} // namespace zeziviv
