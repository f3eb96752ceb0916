#pragma once

// The files of a campaign folder as the campaign list shows them: which are maps
// (recognised by the version word, as Open recognises them), their Map IDs, how
// many errors and warnings each holds (as the Problems window counts them) and
// when each was saved; and which files changed since the folder was last read.
//
// Reads are bounded as Open's are: a file is looked up first and read only when
// it is a regular file, without blocking, and no more than the bytes of a map,
// however large it is. A FIFO or a device is no map and is never opened.

#include "core/document/file_system.h"
#include "core/document/map_document.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zeziviv {

// A file of a folder: its name in the folder (bytes) and its stamp, nothing when
// it cannot be looked up (a dangling link, a loop of links).
struct FolderEntry {
    std::string name;
    std::optional<FileStamp> stamp;
    bool operator==(const FolderEntry&) const = default;
};

// The files of `folder` (subfolders and hidden files left out, nothing recursed
// into), sorted by name byte for byte; the reason when the folder cannot be read.
// A hidden file's name begins with a dot, as the temporary file of a save does.
std::variant<std::vector<FolderEntry>, std::string> listFolder(const FileSystem& files,
                                                               const std::string& folder);

// "FOLDER/NAME", with no second slash when the folder ends in one.
std::string pathInFolder(const std::string& folder, const std::string& name);

// One file as the campaign list sees it.
struct MapFileScan {
    enum class Kind {
        Map,        // a version word of 1 or 2, the whole map read
        NotMap,     // no such word, or not a regular file: left out of the list
        Unreadable, // might be a map but cannot be read: listed with the reason
    };
    Kind kind = Kind::NotMap;
    std::string reason;             // Unreadable: why, as Open would say it
    std::optional<FileStamp> stamp; // as looked up before reading
    bool hasMapId = false;          // version 2: campaign and mission are stored
    std::int16_t campaign = 0;
    std::int16_t mission = 0;
    std::size_t errors = 0; // the Problems window's counts
    std::size_t warnings = 0;
    bool operator==(const MapFileScan&) const = default;
};

// Reads the files of a folder one after the other, its buffers kept from one
// file to the next.
class FolderFileReader {
public:
    explicit FolderFileReader(const FileSystem& files) : files_(&files) {}

    // Reads the file `path`: its kind, reason and stamp, and for a map its Map ID.
    // Counts nothing.
    MapFileScan read(const std::string& path);
    // read(), with a map's errors and warnings counted.
    MapFileScan scan(const std::string& path);
    // The cells and bounds of the map last read (a version-1 file leaves the
    // campaign and mission of the one before).
    const MapDocument& document() const { return document_; }

private:
    const FileSystem* files_;
    MapDocument document_;
    FileHead head_;
};

// What to do after the folder changed: the names no longer there, and the names
// new or with another stamp than the one known (to be read again).
struct FolderChanges {
    std::vector<std::string> gone;
    std::vector<std::string> changed;
    bool empty() const { return gone.empty() && changed.empty(); }
    bool operator==(const FolderChanges&) const = default;
};
FolderChanges folderChanges(const std::map<std::string, std::optional<FileStamp>>& known,
                            const std::vector<FolderEntry>& now);

} // namespace zeziviv
