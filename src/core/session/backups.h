#pragma once

// The previous versions of map files, kept in the editor's data folder.
//
// Before a save replaces a map file, the bytes it is about to overwrite (the
// first 57,236 bytes of the file, the whole map of a version-1 or version-2
// file) are copied into the backup folder; the last kBackupsKept versions of
// each file are kept. Each file has a folder of its own there, named by a hash
// of the file's name, holding the name (as its bytes) in `name` and one
// `NANOSECONDS.map` per version, the number being the time the version was put
// aside. A version keeps the modification time of the file it came from: the
// time that content was saved. The folders are 0700 and the files 0600, whatever
// the map's own mode: old versions are the user's alone.

#include "core/document/file_system.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zeziviv {

inline constexpr std::size_t kBackupsKept = 5;

struct Backup {
    std::string fileName;     // the map file it was taken from, as its bytes
    std::string path;         // the backup itself
    std::int64_t savedNs = 0; // when this content was saved (since the epoch)
    bool operator==(const Backup&) const = default;
};

class MapBackups {
public:
    // Keeps the backups in `folder` (created when the first is kept).
    MapBackups(const FileSystem& files, std::string folder);

    const std::string& folder() const { return folder_; }

    // Puts aside what a save of `content` to `fileName` would overwrite; `kept`,
    // when given, gets the new version's path (empty when none was needed).
    // Nothing to do when the file does not exist, is empty, already starts with
    // `content`, or holds the same bytes as its newest backup. On failure, the
    // reason.
    std::optional<std::string> keep(const std::string& fileName,
                                    std::span<const std::uint8_t> content,
                                    std::string* kept = nullptr) const;
    // Drops a version just kept (its save needs the room it takes).
    void drop(const std::string& path) const;
    // Drops the oldest versions of `fileName` beyond kBackupsKept, once its save
    // is done.
    void prune(const std::string& fileName) const;

    // The backups of `fileName`, newest first.
    std::vector<Backup> versions(const std::string& fileName) const;
    // The backups of every file, newest first.
    std::vector<Backup> all() const;

private:
    // The folder of `fileName`'s versions; nothing when none could be made.
    std::optional<std::string> folderOf(const std::string& fileName, bool create,
                                        std::string* reason) const;
    std::vector<Backup> versionsIn(const std::string& folder, const std::string& fileName) const;

    const FileSystem* files_;
    std::string folder_;
};

} // namespace zeziviv
