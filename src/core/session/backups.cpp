/*
 * Keeps old versions of saved map files under folder_. Each map has its own folder, named by a
 * hash of its file name, and a name file inside holds the full name so that folders whose hashes
 * meet are told apart. keep runs before a save: it copies the bytes on disk into a file named by a
 * 20-digit nanosecond time, unless they match the content or the newest copy. versions, all, drop
 * and prune list and remove those copies.
 */
#include "core/session/backups.h"

#include "core/document/map_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zeziviv {

namespace {

namespace fs = std::filesystem;

const char kNameFile[] = "name";
const char kSuffix[] = ".map";
// Folders tried for one hash before giving up (names whose hashes meet).
constexpr int kHashProbes = 16;

// 64-bit FNV-1a, written as 16 hex digits, with "-probe" appended for probes after the first.
std::string hashText(const std::string& bytes, int probe) {
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[40];
    if (probe > 0)
        std::snprintf(text, sizeof text, "%016llx-%d", static_cast<unsigned long long>(hash),
                      probe);
    else
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Any error from readFileHead gives nothing; the read is capped at kVersion2FileSize + 4096 bytes.
std::optional<std::string> readWhole(const FileSystem& files, const std::string& path) {
    const auto head = files.readFileHead(path, kVersion2FileSize + 4096);
    const auto* bytes = std::get_if<FileHead>(&head);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->bytes.begin(), bytes->bytes.end());
}

// Gives `path` the modification time `ns` (since the epoch).
void setModified(const std::string& path, std::int64_t ns) {
    using namespace std::chrono;
    std::error_code ec;
    // Converts system-clock nanoseconds to the file clock. Failures stay in ec and are not
    // reported.
    fs::last_write_time(path, file_clock::from_sys(sys_time<nanoseconds>(nanoseconds(ns))), ec);
}

} // namespace

MapBackups::MapBackups(const FileSystem& files, std::string folder)
    : files_(&files), folder_(std::move(folder)) {}

std::optional<std::string> MapBackups::folderOf(const std::string& fileName, bool create,
                                                std::string* reason) const {
    // Probe folders are tried in order. A name file holding another name moves on to the next
    // probe, and a matching one ends the search.
    for (int probe = 0; probe < kHashProbes; ++probe) {
        const std::string folder = (fs::path(folder_) / hashText(fileName, probe)).string();
        const std::string nameFile = (fs::path(folder) / kNameFile).string();
        if (const std::optional<std::string> stored = readWhole(*files_, nameFile)) {
            if (*stored == fileName)
                return folder;
            continue; // another file's folder
        }
        // Folders are made in probe order, so an absent folder means this name has none. An
        // existing folder without a readable name file is passed over.
        if (!create) {
            std::error_code ec;
            if (fs::exists(folder, ec))
                continue;
            return std::nullopt;
        }
        if (std::optional<std::string> failure = files_->makePrivateFolder(folder)) {
            *reason = std::move(*failure);
            return std::nullopt;
        }
        const std::span<const std::uint8_t> bytes(
            reinterpret_cast<const std::uint8_t*>(fileName.data()), fileName.size());
        if (const auto failure = files_->writeFileKeepingIt(nameFile, bytes, OldTail::Drop,
                                                            WriteOptions::privateFile())) {
            *reason = failure->reason;
            return std::nullopt;
        }
        return folder;
    }
    *reason = "no free folder for it in \"" + folder_ + "\"";
    return std::nullopt;
}

std::vector<Backup> MapBackups::versionsIn(const std::string& folder,
                                           const std::string& fileName) const {
    // Pairs each version with its file stem, which is what the sort compares.
    std::vector<std::pair<std::string, Backup>> found; // by the name, the order kept
    std::error_code ec;
    // An error while listing ends the list quietly. Files that are not regular or not .map are
    // skipped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != kSuffix)
            continue;
        const auto lookup = files_->lookUpFile(path.string());
        const auto* file = std::get_if<FileLookup>(&lookup);
        if (!file || file->type != FileLookup::Type::Regular)
            continue;
        found.push_back(
            {path.stem().string(), Backup{fileName, path.string(), file->stamp.modifiedNs}});
    }
    // The names are times of equal width: newest first.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Backup> out;
    for (auto& entry : found)
        out.push_back(std::move(entry.second));
    return out;
}

std::vector<Backup> MapBackups::versions(const std::string& fileName) const {
    std::string reason;
    // Never creates a folder; an unknown map gives an empty list.
    const std::optional<std::string> folder = folderOf(fileName, false, &reason);
    return folder ? versionsIn(*folder, fileName) : std::vector<Backup>{};
}

std::vector<Backup> MapBackups::all() const {
    std::vector<Backup> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec))
            continue;
        const std::optional<std::string> name =
            readWhole(*files_, (it->path() / kNameFile).string());
        if (!name)
            continue;
        const std::vector<Backup> found = versionsIn(it->path().string(), *name);
        out.insert(out.end(), found.begin(), found.end());
    }
    // Ordered by savedNs, the modification time keep copies from the saved file. stable_sort keeps
    // the name order for equal times.
    std::stable_sort(out.begin(), out.end(),
                     [](const Backup& a, const Backup& b) { return a.savedNs > b.savedNs; });
    return out;
}

std::optional<std::string> MapBackups::keep(const std::string& fileName,
                                            std::span<const std::uint8_t> content,
                                            std::string* kept) const {
    // Cleared first, so it stays empty on every return that makes no copy.
    if (kept)
        kept->clear();
    const auto lookup = files_->lookUpFile(fileName);
    const auto* old = std::get_if<FileLookup>(&lookup);
    if (!old)
        return std::nullopt; // nothing there to lose
    // A missing, non-regular or empty file has nothing to lose and is not an error.
    if (old->type != FileLookup::Type::Regular || old->stamp.size == 0)
        return std::nullopt;
    const auto head = files_->readFileHead(fileName, kVersion2FileSize);
    if (const auto* reason = std::get_if<std::string>(&head))
        return "cannot read it (" + *reason + ")";
    const std::vector<std::uint8_t>& bytes = std::get<FileHead>(head).bytes;
    // Only the first kVersion2FileSize bytes are compared. For a 1000-byte file, equal lengths and
    // equal bytes mean the save changes nothing.
    if (bytes.size() == std::min(content.size(), kVersion2FileSize) &&
        std::equal(bytes.begin(), bytes.end(), content.begin()))
        return std::nullopt; // the save changes none of these bytes

    // The old versions of a map are the user's alone, whatever the map's mode:
    // the folders are 0700 (made so, or closed again), the files 0600.
    if (std::optional<std::string> failure = files_->makePrivateFolder(folder_))
        return failure;
    std::string reason;
    const std::optional<std::string> folder = folderOf(fileName, true, &reason);
    if (!folder)
        return reason;
    if (std::optional<std::string> failure = files_->makePrivateFolder(*folder))
        return failure;
    const std::vector<Backup> versions = versionsIn(*folder, fileName);
    // No new copy when the newest version already holds these bytes.
    if (!versions.empty()) {
        const std::optional<std::string> newest = readWhole(*files_, versions.front().path);
        if (newest && newest->size() == bytes.size() &&
            std::equal(bytes.begin(), bytes.end(), newest->begin(),
                       [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
            return std::nullopt;
    }

    // Named by the time it is put aside, a fixed width of digits, so that names
    // sort as times; a later name when the clock stands still.
    long long stamp = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    if (!versions.empty()) {
        const std::string newest = fs::path(versions.front().path).stem().string();
        char* end = nullptr;
        const long long last = std::strtoll(newest.c_str(), &end, 10);
        // A stem the clock has not passed is followed on by one: with a newest stem of 100 and a
        // clock at 95, the name becomes 101. strtoll must consume the whole stem.
        if (end && *end == '\0' && last >= stamp)
            stamp = last + 1;
    }
    std::string path;
    for (;; ++stamp) {
        char name[32];
        std::snprintf(name, sizeof name, "%020lld", stamp);
        path = (fs::path(*folder) / (std::string(name) + kSuffix)).string();
        std::error_code ec;
        // symlink_status makes even a dangling link count as taken, so the stamp moves on.
        if (!fs::exists(fs::symlink_status(path, ec)))
            break;
    }
    if (const auto failure =
            files_->writeFileKeepingIt(path, bytes, OldTail::Drop, WriteOptions::privateFile()))
        return failure->reason;
    // The version is dated when its content was saved.
    setModified(path, old->stamp.modifiedNs);
    if (kept)
        *kept = path;
    return std::nullopt;
}

void MapBackups::drop(const std::string& path) const {
    std::remove(path.c_str());
}

void MapBackups::prune(const std::string& fileName) const {
    const std::vector<Backup> kept = versions(fileName);
    // versions lists newest first, so all but the kBackupsKept newest are removed; removal errors
    // are ignored.
    for (std::size_t i = kBackupsKept; i < kept.size(); ++i)
        std::remove(kept[i].path.c_str());
}

} // namespace zeziviv
