#pragma once

// File, Export As Image...: the whole map written as a picture file, asked for
// with a file name and a scale. The map is only read: nothing in it, its file
// name or its changed state moves. The file is written as a save writes a map
// file (through the FileSystem): whole or not at all, keeping the file the user has, and a
// failure is told with the file name and the reason.

#include "core/document/map_document.h"
#include "core/session/file_commands.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zeziviv {

struct ImageExportChoice {
    std::string fileName;
    int scale = 1; // each picture pixel becomes scale x scale pixels
    bool operator==(const ImageExportChoice&) const = default;
};

// The scales the export offers: 1,600 and 3,200 pixels square.
inline constexpr std::array<int, 2> kExportScales = {1, 2};

// The picture's file name for a map file: ".map" (in any case) becomes ".png",
// any other name gets ".png" added; an untitled map gives "map.png".
std::string imageNameForMap(const std::string& mapFileName);

// A name typed without a suffix gets ".png", as Save As gives a map ".map".
std::string withImageSuffix(const std::string& fileName);

// Writes the picture's bytes to `fileName` as a save writes a map file. On
// failure the message for the user: "Cannot save the picture "NAME": reason." or
// "NAME is read-only.".
std::optional<std::string> writeImageFile(const FileSystem& files, const std::string& fileName,
                                          std::span<const std::uint8_t> bytes);

class ImageExport {
public:
    // Writes through `files` (the program's: platform's systemFiles()).
    explicit ImageExport(const FileSystem& files) : files_(files) {}

    // The picture of the map at a scale, or the reason it could not be made.
    using Encoder = std::function<std::variant<std::vector<std::uint8_t>, std::string>(int scale)>;
    // The export dialog, showing `proposed`: the file and scale chosen, or
    // nothing when cancelled.
    using Question = std::function<std::optional<ImageExportChoice>(const ImageExportChoice&)>;

    // What the dialog proposes for the map: the file and scale last chosen for
    // the same map file in this run; else the map's own name as a picture
    // (imageNameForMap) at the scale last chosen, at first 1.
    ImageExportChoice proposal(const MapDocument& document) const;

    // Asks, makes the picture and writes it. A file that `check` refuses (the
    // open map's file, a backup: FileCommands::outputCheck), is not written; the
    // dialog behind `ask` refuses it too, before asking to replace it. A failure
    // is told through `questions`. Returns whether the file was written.
    bool run(const MapDocument& document, const Question& ask, const Encoder& encode,
             const OutputCheck& check, UserQuestions& questions);

private:
    const FileSystem& files_;
    std::optional<ImageExportChoice> last_;
    std::string lastMapFile_;
};

} // namespace zeziviv
