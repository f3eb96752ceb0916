/*
 * Lists a folder's entries with their file stamps, reads map files for their Map ID and problem
 * counts, and compares two listings to find what changed and what went. listFolder's result feeds
 * folderChanges. FolderFileReader keeps head_ and document_ from call to call, and scan relies on
 * read having just decoded the map into document_.
 */
#include "core/campaign/folder_scan.h"

#include "core/checking/map_check.h"
#include "core/document/map_file.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace zeziviv {

// Skips hidden names and folders. An entry whose lookup fails is still listed, with no stamp. The
// list comes back sorted by name, and any iteration error returns its message instead of a partial
// list.
std::variant<std::vector<FolderEntry>, std::string> listFolder(const FileSystem& files,
                                                               const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    if (error)
        return error.message();
    std::vector<FolderEntry> listed;
    // increment can fail, so the error is checked at the top of each pass and again after the
    // loop, for a failure on the last step.
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error)
            return error.message();
        FolderEntry entry{entries->path().filename().string(), std::nullopt};
        if (entry.name.starts_with('.'))
            continue; // hidden, as a save's temporary file is
        auto found = files.lookUpFile(pathInFolder(folder, entry.name));
        if (const auto* lookup = std::get_if<FileLookup>(&found)) {
            if (lookup->type == FileLookup::Type::Folder)
                continue;
            entry.stamp = lookup->stamp;
        }
        listed.push_back(std::move(entry));
    }
    if (error)
        return error.message();
    std::sort(listed.begin(), listed.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return listed;
}

// ("maps", "a.map") gives "maps/a.map"; "maps/" adds no second slash; an empty folder gives the
// name alone.
std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

// A failed lookup, read or decode marks the scan Unreadable with its reason. Anything that is not
// a regular file, is too short or has no map version keeps its default kind and carries only the
// stamp.
MapFileScan FolderFileReader::read(const std::string& path) {
    MapFileScan scan;
    const auto unreadable = [&scan](std::string reason) {
        scan.kind = MapFileScan::Kind::Unreadable;
        scan.reason = std::move(reason);
        return scan;
    };
    // Looked up first, so that only a regular file is ever opened.
    auto found = files_->lookUpFile(path);
    if (auto* reason = std::get_if<std::string>(&found))
        return unreadable(std::move(*reason));
    const FileLookup& lookup = std::get<FileLookup>(found);
    scan.stamp = lookup.stamp;
    if (lookup.type != FileLookup::Type::Regular)
        return scan; // no map

    if (auto reason = files_->readFileHead(path, kVersion2FileSize, head_))
        return unreadable(std::move(*reason));
    const std::vector<std::uint8_t>& bytes = head_.bytes;
    if (bytes.size() < 2)
        return scan; // not even a version word
    // The version word is little-endian: bytes 0x02 0x00 give version 2.
    const auto version = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
    if (!isMapVersion(version))
        return scan;
    if (auto reason = decodeMap(bytes, document_))
        return unreadable(std::move(*reason));
    scan.kind = MapFileScan::Kind::Map;
    // A version-1 file stores no Map ID, so its campaign and mission are left at their defaults.
    scan.hasMapId = version > 1;
    if (scan.hasMapId) {
        scan.campaign = document_.campaign;
        scan.mission = document_.mission;
    }
    return scan;
}

MapFileScan FolderFileReader::scan(const std::string& path) {
    MapFileScan scan = read(path);
    if (scan.kind != MapFileScan::Kind::Map)
        return scan;
    // The counts come from document_, which read has just filled with this file's map.
    const ProblemCounts counts = countEditedMapProblems(document_);
    scan.errors = counts.errors;
    scan.warnings = counts.warnings;
    return scan;
}

// A name is changed when it is new or its stamp differs, including when only one of the two has a
// stamp. A known name that is absent now is gone.
FolderChanges folderChanges(const std::map<std::string, std::optional<FileStamp>>& known,
                            const std::vector<FolderEntry>& now) {
    FolderChanges changes;
    std::set<std::string> present;
    for (const FolderEntry& entry : now) {
        present.insert(entry.name);
        const auto was = known.find(entry.name);
        if (was == known.end() || was->second != entry.stamp)
            changes.changed.push_back(entry.name);
    }
    for (const auto& [name, stamp] : known)
        if (!present.contains(name))
            changes.gone.push_back(name);
    return changes;
}

} // namespace zeziviv
