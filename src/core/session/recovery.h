#pragma once

// The recovery file: an unsaved map kept aside while the editor runs, so that a
// map is not lost when the editor does not close normally. It holds the map as a
// map file holds it, the map's file name, and what the file on disk looked like
// when it was last opened or saved (so that the changed-on-disk question still
// works after a restore).

#include "core/document/file_system.h"
#include "core/document/map_document.h"
#include "core/session/file_commands.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zeziviv {

struct RecoveredMap {
    MapDocument document; // stored fields and file name; marked changed
    std::optional<FileStamp> stamp;
};

std::vector<std::uint8_t> encodeRecovery(const MapDocument& document,
                                         const std::optional<FileStamp>& stamp);
// Nothing when the bytes are not a whole recovery file.
std::optional<RecoveredMap> decodeRecovery(std::span<const std::uint8_t> bytes);

// "Zeziviv did not close normally. Restore the unsaved map from DATE (NAME)?"
// NAME is the map's file name, or "untitled".
std::string recoveryQuestion(const std::string& date, const std::string& fileName);

// Asks the recovery question; Yes puts the recovered map in the editor, marked
// changed, under its old file name. Returns whether it was restored; nothing is
// restored once the file commands are called off (the program is ending).
bool offerRecovery(FileCommands& files, UserQuestions& questions, const RecoveredMap& recovered,
                   const std::string& date);

} // namespace zeziviv
