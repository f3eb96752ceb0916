// Saving and opening a map file beside the floor of that work: writing and
// reading 57,236 bytes with plain stdio. The editor's save writes a temporary
// file, flushes it to the disk, renames it over the map and flushes the folder;
// the plain write does the temporary file and the rename, once without and once
// with the two flushes, so that the part the disk costs shows on its own. A
// save over a file with a long sparse tail stands beside the plain save.

#include "core/document/map_file.h"
#include "dense_map.h"
#include "platform/file_io.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace zeziviv::bench {

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "zeziviv-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string file(const char* name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

const MapDocument& document() {
    static const MapDocument dense = denseMap().document();
    return dense;
}

void writeEditor(benchmark::State& state) {
    Scratch scratch;
    const std::string target = scratch.file("bench.map");
    for (auto _ : state) {
        if (const auto error = writeMapFile(target, document())) {
            state.SkipWithError(error->message().c_str());
            break;
        }
    }
}
BENCHMARK(writeEditor)->Name("write/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

// A temporary file beside the target, written and renamed over it; with
// `durable`, flushed to the disk before the rename and the folder after it.
bool writePlain(const std::string& target, const std::string& temp,
                const std::vector<std::uint8_t>& bytes, bool durable) {
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (durable)
        ok = std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (ok && durable) {
        const int folder =
            ::open(fs::path(target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    return ok;
}

void writeStdio(benchmark::State& state, bool durable) {
    Scratch scratch;
    const std::string target = scratch.file("bench.map");
    const std::string temp = scratch.file(".bench.map.tmp");
    const std::vector<std::uint8_t> bytes(kVersion2FileSize, 0x5a);
    for (auto _ : state) {
        if (!writePlain(target, temp, bytes, durable)) {
            state.SkipWithError("the plain write failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(writeStdio, plain, false)
    ->Name("write/stdio")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(writeStdio, durable, true)
    ->Name("write/stdio+fsync")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A save over a map whose file goes on with a 1 GiB tail of nothing but a hole
// (a sparse file): the tail stays the file's, as it was. Each save starts from a
// fresh sparse file.
void writeSparseTail(benchmark::State& state) {
    Scratch scratch;
    const std::string target = scratch.file("sparse.map");
    for (auto _ : state) {
        state.PauseTiming();
        const bool made = !writeMapFile(target, MapDocument{}) &&
                          ::truncate(target.c_str(), (off_t{1} << 30) + 57236) == 0;
        state.ResumeTiming();
        if (!made) {
            state.SkipWithError("cannot make the sparse file");
            break;
        }
        if (const auto error = writeMapFile(target, document())) {
            state.SkipWithError(error->message().c_str());
            break;
        }
    }
}
BENCHMARK(writeSparseTail)
    ->Name("write/sparse-1GiB-tail")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void readEditor(benchmark::State& state) {
    Scratch scratch;
    const std::string target = scratch.file("bench.map");
    if (writeMapFile(target, document())) {
        state.SkipWithError("cannot write the map to read");
        return;
    }
    MapDocument read;
    for (auto _ : state) {
        if (const auto error = readMapFile(target, read)) {
            state.SkipWithError(error->message().c_str());
            break;
        }
        benchmark::DoNotOptimize(read.cells[100]);
    }
    if (!read.sameContent(document()))
        state.SkipWithError("the map read back differs from the one written");
}
BENCHMARK(readEditor)->Name("read/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

void readStdio(benchmark::State& state) {
    Scratch scratch;
    const std::string target = scratch.file("bench.map");
    if (writeMapFile(target, document())) {
        state.SkipWithError("cannot write the map to read");
        return;
    }
    std::vector<std::uint8_t> bytes(kVersion2FileSize);
    for (auto _ : state) {
        std::FILE* in = std::fopen(target.c_str(), "rb");
        if (in == nullptr || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) {
            state.SkipWithError("the plain read failed");
            if (in != nullptr)
                std::fclose(in);
            break;
        }
        std::fclose(in);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(readStdio)->Name("read/stdio")->Unit(benchmark::kMicrosecond)->UseRealTime();

// The editor's own work inside a save and an open: the file image made from the
// document and the document filled from it, with no file involved.
void encodeOnly(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> image = encodeMap(document());
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(encodeOnly)->Name("encode/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

void decodeOnly(benchmark::State& state) {
    const std::vector<std::uint8_t> image = encodeMap(document());
    MapDocument read;
    for (auto _ : state) {
        if (decodeMap(image, read)) {
            state.SkipWithError("the image does not decode");
            break;
        }
        benchmark::DoNotOptimize(read.cells[100]);
    }
}
BENCHMARK(decodeOnly)->Name("decode/editor")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

} // namespace zeziviv::bench
