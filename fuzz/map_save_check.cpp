/*
 * Builds a map from the fuzz bytes and writes it over a file that first holds those same bytes.
 * The file must then hold the encoded map followed by any old content beyond its size. The second
 * pass adds a hard link first, so a save that put a new file in place would leave that name with
 * the old bytes.
 */
#include "map_save_check.h"

#include "core/document/map_file.h"
#include "platform/file_io.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace zeziviv {

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "map save check failed: %s\n", what);
    std::abort();
}

std::vector<std::uint8_t> fileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating makes the old file hold exactly the fuzz bytes.
void putFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        fail("the old file could not be written");
}

// A map whose values come from the bytes, so that each input saves another map.
MapDocument mapFrom(std::span<const std::uint8_t> bytes) {
    MapDocument document;
    if (bytes.empty())
        return document;
    // Cells cycle through the bytes. Byte 0 gives -300, and byte 255 gives 33105, which the int16
    // cast wraps to -32431.
    for (std::size_t i = 0; i < MapCells::size(); ++i)
        document.cells[i] = static_cast<std::int16_t>(bytes[i % bytes.size()] * 131 - 300);
    document.campaign = static_cast<std::int16_t>(bytes[0]);
    document.mission = static_cast<std::int16_t>(bytes.size() % 30000);
    document.bounds = {1, static_cast<std::int16_t>(bytes[bytes.size() / 2]), 2, 49};
    return document;
}

} // namespace

void checkMapSave(std::span<const std::uint8_t> bytes, const std::string& folder) {
    const std::string file = folder + "/old.map";
    const std::string second = folder + "/second-name.map";
    const MapDocument document = mapFrom(bytes);
    std::vector<std::uint8_t> expected = encodeMap(document);
    // Input longer than the encoded map becomes the tail that the save must keep; shorter input is
    // wholly overwritten.
    if (bytes.size() > expected.size())
        expected.insert(expected.end(),
                        bytes.begin() + static_cast<std::ptrdiff_t>(expected.size()), bytes.end());

    for (const bool inPlace : {false, true}) {
        ::unlink(second.c_str());
        putFile(file, bytes);
        if (inPlace && ::link(file.c_str(), second.c_str()) != 0)
            fail("the second name could not be made");
        // A returned error is truthy here, as it is for readMapFile below.
        if (writeMapFile(file, document))
            fail("the map could not be written");
        if (fileBytes(file) != expected)
            fail("the file does not hold the map and the old tail");
        if (inPlace && fileBytes(second) != expected)
            fail("the file's second name does not see the new map");
        MapDocument read;
        if (readMapFile(file, read) || !read.sameContent(document))
            fail("the file does not read back as the map");
    }
    ::unlink(second.c_str());
    ::unlink(file.c_str());
}

} // namespace zeziviv
