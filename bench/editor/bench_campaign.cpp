// The Campaign dock's reading of a folder of 500 maps (each file read, its Map ID
// and problem counts, its miniature drawn) beside reading the same 500 files
// with the editor's reader. Two folders: maps of walled rooms with doors, objects
// and entries, as a campaign's maps are, and the benchmarks' dense map, where
// every cell holds a door and most an entry (the most a picture can cost).
// The scan runs as the dock runs it, on the thread pool of every core; the
// same work on one thread is given beside it.

#include "bench_common.h"
#include "core/campaign/folder_scan.h"
#include "core/document/map_file.h"
#include "dense_map.h"
#include "platform/campaign_scanner.h"
#include "platform/file_io.h"
#include "platform/map_render.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace zeziviv::bench {

namespace {

namespace fs = std::filesystem;

constexpr int kMaps = 500;

char programName[] = "bench_editor";
char* arguments[] = {programName, nullptr};
int argumentCount = 1;

// A mission as a campaign holds them: a 5 x 5 block of walled 9 x 9 rooms over
// the whole map, each with its floor, a door in its east and south walls, an
// object; squad entries, Stealer entries and a Marine exit. `n` varies the floors.
MapDocument roomsMap(int n) {
    MapDocument document;
    resetDocument(document);
    MapCells& cells = document.cells;
    for (int room = 0; room < 25; ++room) {
        const int left = (room % 5) * 10;
        const int top = (room / 5) * 10;
        const auto floor = static_cast<std::int16_t>(1 + (room + n) % 26);
        for (int y = top; y < top + 10; ++y) {
            for (int x = left; x < left + 10; ++x) {
                const bool wall = x == left || y == top || x == left + 9 || y == top + 9;
                cells.at(x, y, kFloorLayer) = floor;
                cells.at(x, y, kSceneryLayer) = wall ? std::int16_t{1} : std::int16_t{0};
            }
        }
        // Doors in the middle of the east and south walls.
        for (const auto& [x, y] : {std::pair{left + 9, top + 5}, std::pair{left + 5, top + 9}}) {
            cells.at(x, y, kSceneryLayer) = 0;
            cells.at(x, y, kDoorLayer) = 1;
        }
        cells.at(left + 3, top + 3, kObjectLayer) = static_cast<std::int16_t>(3 + room % 4);
        cells.at(left + 6, top + 6, kEntryLayer) = room == 0 ? 10 : room == 1 ? 11 : 1;
    }
    cells.at(48, 47, kEntryLayer) = 15;
    document.bounds = {0, 49, 0, 49};
    return document;
}

// A fresh folder of 500 maps under the system's temporary folder, removed at the end.
class MapFolder {
public:
    explicit MapFolder(bool dense) {
        std::string pattern = (fs::temp_directory_path() / "zeziviv-campaign-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder_ = pattern;
        const MapDocument denseDocument = denseMap().document();
        for (int i = 0; i < kMaps; ++i) {
            MapDocument document = dense ? denseDocument : roomsMap(i);
            document.campaign = static_cast<std::int16_t>(1 + i / 50);
            document.mission = static_cast<std::int16_t>(1 + i % 50);
            document.cells.at(i % 50, i / 50 % 50, kObjectLayer) = 4;
            const std::string name = "mission" + std::to_string(i) + ".map";
            files_.push_back(name);
            if (writeMapFile(pathInFolder(folder_, name), document)) {
                std::fprintf(stderr, "cannot write the maps of the benchmark\n");
                std::exit(1);
            }
        }
    }
    ~MapFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    MapFolder(const MapFolder&) = delete;
    MapFolder& operator=(const MapFolder&) = delete;

    const std::string& path() const { return folder_; }
    const std::vector<std::string>& files() const { return files_; }

private:
    std::string folder_;
    std::vector<std::string> files_;
};

// User and system time of the whole process so far, in seconds.
double processorSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The dock's reading: the folder opened, listed and every file read and drawn on
// the pool, until the scanner has nothing left.
void scanFolder(benchmark::State& state, bool dense) {
    if (QCoreApplication::instance() != nullptr) {
        state.SkipWithError("an application object already exists");
        return;
    }
    QCoreApplication app(argumentCount, arguments);
    const MapFolder folder(dense);
    CampaignScanner scanner(builtPictures());
    std::size_t maps = 0;
    QObject::connect(&scanner, &CampaignScanner::filesRead,
                     [&maps](const std::vector<ScannedFile>& files) {
                         for (const ScannedFile& file : files)
                             maps += file.picture.isNull() ? 0u : 1u;
                     });
    QEventLoop loop;
    QObject::connect(&scanner, &CampaignScanner::idle, &loop, &QEventLoop::quit);
    const double before = processorSeconds();
    for (auto _ : state) {
        maps = 0;
        scanner.open(folder.path());
        loop.exec();
    }
    // The processor time of every thread: the work, whatever the waiting for cores.
    state.counters["cpu_ms"] = benchmark::Counter((processorSeconds() - before) * 1000.0 /
                                                  static_cast<double>(state.iterations()));
    if (maps != kMaps)
        state.SkipWithError("not every map was read");
}
BENCHMARK_CAPTURE(scanFolder, rooms, false)
    ->Name("campaign/scan/rooms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(scanFolder, dense, true)
    ->Name("campaign/scan/dense")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same work for every file, one after the other on this thread.
void scanOneThread(benchmark::State& state, bool dense) {
    const MapFolder folder(dense);
    MapMiniatures miniatures(builtPictures());
    FolderFileReader reader{systemFiles()};
    const double before = processorSeconds();
    for (auto _ : state) {
        for (const std::string& name : folder.files()) {
            const MapFileScan scan = reader.scan(pathInFolder(folder.path(), name));
            QImage picture = miniatures.draw(reader.document().cells);
            benchmark::DoNotOptimize(scan.errors);
            benchmark::DoNotOptimize(picture.constBits());
        }
    }
    state.counters["cpu_ms"] = benchmark::Counter((processorSeconds() - before) * 1000.0 /
                                                  static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(scanOneThread, rooms, false)
    ->Name("campaign/one-thread/rooms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(scanOneThread, dense, true)
    ->Name("campaign/one-thread/dense")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: the 500 files read as Open reads them.
void readFolder(benchmark::State& state, bool dense) {
    const MapFolder folder(dense);
    MapDocument document;
    for (auto _ : state) {
        for (const std::string& name : folder.files()) {
            if (const auto error = readMapFile(pathInFolder(folder.path(), name), document)) {
                state.SkipWithError(error->message().c_str());
                return;
            }
            benchmark::DoNotOptimize(document.cells[100]);
        }
    }
}
BENCHMARK_CAPTURE(readFolder, rooms, false)
    ->Name("campaign/read/rooms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(readFolder, dense, true)
    ->Name("campaign/read/dense")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

} // namespace zeziviv::bench
