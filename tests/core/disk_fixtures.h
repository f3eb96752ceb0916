#pragma once

// Fixtures for file tests that need more than a folder: a small file system that
// fills up, and running a piece of a test as an ordinary user when the tests run
// as the superuser (who may write anything).

#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace disk_fixtures {

inline constexpr uid_t kNobody = 65534;

// A tmpfs of `kilobytes` mounted on a temporary folder for the fixture's life.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        if (!dir_.isValid())
            return;
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
        mounted_ = ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0,
                           options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::string path(const std::string& name) const {
        return dir_.path().toStdString() + "/" + name;
    }
    // Takes every free byte with one file.
    void fill() const {
        const int fd = ::open(path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::vector<char> block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    }

    // Takes every free byte but `bytes` (whole pages) with one file.
    void leaveFree(off_t bytes) const {
        fill();
        struct stat info {};
        if (::stat(path("filler").c_str(), &info) == 0) {
            const int cut =
                ::truncate(path("filler").c_str(), std::max<off_t>(0, info.st_size - bytes));
            (void)cut;
        }
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// The permission bits of the file `path` names (07777 when there is none).
inline mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

// Runs `work` as the user nobody in a child process and gives back the text it
// returned. Only the superuser can do this; check canRunAsNobody() first.
inline bool canRunAsNobody() {
    return ::geteuid() == 0;
}
inline std::string runAsNobody(const std::function<std::string()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string result = "could not become nobody";
        if (::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0)
            result = work();
        const ssize_t written = ::write(pipeFds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

} // namespace disk_fixtures
