#include "platform/recovery_keeper.h"

#include "core/session/recovery.h"
#include "platform/settings_place.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace zeziviv {

namespace {

const QString kSuffix = QStringLiteral(".recovery");

// The signal handler's end of the pipe into the event loop. One editor per
// process, so one pair.
int signalFds[2] = {-1, -1};

extern "C" void onEndSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(signalFds[0], &byte, 1);
    errno = saved;
}

std::string bytesOf(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

} // namespace

RecoveryKeeper::RecoveryKeeper(const EditorState& state, FileCommands& files, const QString& folder,
                               QObject* parent)
    : QObject(parent), state_(state), files_(files), folder_(folder) {
    // The user's alone (an unsaved map may be private): made 0700, or closed again.
    makePrivateFolder(bytesOf(folder_));
    files.holdFilesIn(bytesOf(folder_), "one of the editor's recovery files");
    // A name no other editor has: the lock beside it says the file is taken.
    const QString base = QDir(folder_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    fileName_ = base + kSuffix;
    lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

RecoveryKeeper::~RecoveryKeeper() {
    if (notifier_) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        ::close(signalFds[0]);
        ::close(signalFds[1]);
        signalFds[0] = signalFds[1] = -1;
    }
}

QString RecoveryKeeper::defaultFolder() {
    return QDir(dataFolder()).filePath(QStringLiteral("recovery"));
}

bool RecoveryKeeper::offerLeftBehind(FileCommands& files, UserQuestions& questions) {
    // Locks of editors that are gone and left no map behind go first.
    for (const QFileInfo& info :
         QDir(folder_).entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
        QString base = info.absoluteFilePath();
        base.chop(5);
        if (QFileInfo::exists(base + kSuffix))
            continue;
        QLockFile lock(info.absoluteFilePath());
        lock.setStaleLockTime(0);
        lock.tryLock(0); // taken from a gone editor, and removed again on leaving
    }
    const QFileInfoList found =
        QDir(folder_).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : found) {
        const QString path = info.absoluteFilePath();
        if (path == QFileInfo(fileName_).absoluteFilePath())
            continue;
        // Its editor still runs while it holds the lock.
        QString lockName = path;
        lockName.chop(kSuffix.size());
        QLockFile lock(lockName + QStringLiteral(".lock"));
        lock.setStaleLockTime(0); // only a lock whose editor is gone is stale
        if (!lock.tryLock(0))
            continue;
        auto bytes = readFileHead(bytesOf(path), std::size_t{1} << 20);
        std::optional<RecoveredMap> recovered;
        QString damage = QStringLiteral("it is damaged");
        if (const auto* head = std::get_if<FileHead>(&bytes))
            recovered = decodeRecovery(head->bytes);
        else
            damage = QString::fromStdString(std::get<std::string>(bytes));
        if (!recovered) {
            // Kept for whoever wants to look at it, and never offered again.
            const QString aside = damagedName(path);
            const bool kept = QFile::rename(path, aside);
            questions.tellError(
                (kept ? QStringLiteral("The recovery file %1 cannot be restored: %2. It has been "
                                       "kept as %3.")
                            .arg(QDir::toNativeSeparators(path), damage,
                                 QDir::toNativeSeparators(aside))
                      : QStringLiteral("The recovery file %1 cannot be restored: %2. It could "
                                       "not be set aside and is left where it is.")
                            .arg(QDir::toNativeSeparators(path), damage))
                    .toStdString());
            continue;
        }
        const QString date = info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        const bool restored = offerRecovery(files, questions, *recovered, date.toStdString());
        // The program is ending (a signal came during the question): the file
        // stays for the next start, unanswered.
        if (files.calledOff())
            return false;
        QFile::remove(path);
        if (restored) {
            update(true);
            return true;
        }
    }
    return false;
}

void RecoveryKeeper::start() {
    timer_ = new QTimer(this);
    // Checked every second, written at most every 30 seconds.
    timer_->start(1000);
    connect(timer_, &QTimer::timeout, this, [this] { update(); });

    if (signalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalFds) == 0) {
        notifier_ = new QSocketNotifier(signalFds[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &RecoveryKeeper::onSignal);
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    }
}

void RecoveryKeeper::update(bool now) {
    if (!state_.isChanged()) {
        removeFile();
        lastError_.clear();
        return;
    }
    const QDateTime current = QDateTime::currentDateTimeUtc();
    if (!now && lastWrite_.isValid() && lastWrite_.msecsTo(current) < kIntervalMs)
        return;
    std::vector<std::uint8_t> bytes = encodeRecovery(state_.document(), files_.fileStampOnDisk());
    // The file on disk is what counts, not what was last written: one emptied or
    // removed from outside is written again (within the interval, and at once
    // when asked to end).
    if (fileHolds(bytes)) {
        lastWrite_ = current;
        return;
    }
    if (!lock_->isLocked()) {
        makePrivateFolder(bytesOf(folder_));
        lock_->tryLock(0);
    }
    if (const auto failure = writeFileKeepingIt(bytesOf(fileName_), bytes, OldTail::Drop,
                                                WriteOptions::privateFile())) {
        const QString reason = QString::fromStdString(failure->reason);
        if (reason != lastError_)
            tell(QStringLiteral("Cannot write the recovery file %1: %2. Unsaved changes are not "
                                "kept safe; trying again.")
                     .arg(QDir::toNativeSeparators(fileName_), reason));
        lastError_ = reason;
        return;
    }
    if (!lastError_.isEmpty())
        tell(QStringLiteral("The recovery file %1 is written again.")
                 .arg(QDir::toNativeSeparators(fileName_)));
    lastError_.clear();
    written_ = true;
    lastWrite_ = current;
}

bool RecoveryKeeper::fileHolds(const std::vector<std::uint8_t>& bytes) const {
    const auto read = readFileHead(bytesOf(fileName_), bytes.size() + 1);
    const auto* head = std::get_if<FileHead>(&read);
    return head && head->bytes == bytes;
}

QString RecoveryKeeper::damagedName(const QString& fileName) {
    return fileName + QStringLiteral(".damaged");
}

void RecoveryKeeper::tell(const QString& message) {
    std::fprintf(stderr, "zeziviv: %s\n", QFile::encodeName(message).constData());
    std::fflush(stderr);
    emit trouble(message);
}

void RecoveryKeeper::closedCleanly() {
    removeFile();
}

void RecoveryKeeper::removeFile() {
    if (!written_)
        return;
    QFile::remove(fileName_);
    written_ = false;
    lastWrite_ = {};
}

void RecoveryKeeper::onSignal() {
    char byte = 0;
    if (::read(signalFds[1], &byte, 1) != 1)
        return;
    // A drag under way ends first as it would before any command (a Brush drag
    // becomes its step), so that the map kept is the one on screen and counts as
    // changed.
    state_.settleGesture();
    update(true);
    // A save waiting in the Map ID question or the save prompt must not go on
    // once the questions close.
    files_.callOff();
    emit endRequested(byte);
}

} // namespace zeziviv
