/*
 * Decodes any bytes into a document preset with marker values, then reads the expected layout
 * straight from the bytes and compares. A short image must fail with a reason and leave the
 * document untouched. A complete one must match word by word. Finally, it re-encodes the document
 * and compares the written cells with the input.
 */
#include "map_reader_check.h"

#include "core/document/map_file.h"

#include <cstdio>
#include <cstdlib>

namespace zeziviv {

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "map reader check failed: %s\n", what);
    std::abort();
}

// Little-endian and signed: bytes FF 7F give 32767, and 00 80 give -32768. The caller must leave
// two bytes at offset.
std::int16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

} // namespace

void checkMapReader(std::span<const std::uint8_t> bytes) {
    MapDocument document;
    // These values differ from the defaults, so a failed read that writes part of the document
    // shows up in the comparison with before.
    document.campaign = 111;
    document.mission = 222;
    document.bounds = {1, 2, 3, 4};
    document.cells.at(7, 7, 7) = 77;
    document.fileName = "open.map";
    const MapDocument before = document;

    const auto error = decodeMap(bytes, document);
    // A version word above 1 selects the longer layout; fewer than two bytes count as version 1.
    const bool version2 = bytes.size() >= 2 && wordAt(bytes, 0) > 1;
    const std::size_t required = version2 ? kVersion2FileSize : kVersion1FileSize;

    if (bytes.size() < required) {
        if (!error)
            fail("a short image was accepted");
        if (error->empty())
            fail("an error without a reason");
        if (!(document == before))
            fail("a failed read changed the document");
        return;
    }
    if (error)
        fail("a complete image was refused");

    // In version 2, campaign and mission sit at 2 and 4, bounds at 6 and cells at 14. In version
    // 1, bounds sit at 2 and cells at 10.
    const std::size_t cellsAt = version2 ? 14 : 10;
    const std::size_t boundsAt = cellsAt - 8;
    if (version2) {
        if (document.campaign != wordAt(bytes, 2) || document.mission != wordAt(bytes, 4))
            fail("campaign or mission misread");
    } else if (document.campaign != before.campaign || document.mission != before.mission) {
        fail("a version-1 image changed campaign or mission");
    }
    const Bounds bounds{wordAt(bytes, boundsAt), wordAt(bytes, boundsAt + 2),
                        wordAt(bytes, boundsAt + 4), wordAt(bytes, boundsAt + 6)};
    if (!(document.bounds == bounds))
        fail("bounds misread");
    // Only the cells are compared, so bytes past them never matter.
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        if (document.cells[i] != wordAt(bytes, cellsAt + 2 * i))
            fail("a cell misread");
    if (document.fileName != before.fileName)
        fail("the file name changed");

    // What was read writes back to the same values.
    const auto image = encodeMap(document);
    if (image.size() != kVersion2FileSize || wordAt(image, 0) != kMapFileVersion)
        fail("the written image has the wrong size or version");
    // The written image keeps its cells at 14, so its byte i matches input byte cellsAt + i - 14
    // whatever version was read.
    for (std::size_t i = 2 * 7; i < image.size(); ++i)
        if (image[i] != bytes[cellsAt + i - 14])
            fail("the written cells differ from the read ones");
}

} // namespace zeziviv
