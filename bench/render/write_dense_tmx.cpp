// Writes the benchmarks' dense map twice: as a map file for `zeziviv-map render`,
// and as a TMX map for a general tile-map rasteriser that draws the same boxes
// from the same 87 bitmaps. Each cell becomes a column of up to six tile layers:
// the box's base picture (magenta opaque), then its overlays in order (magenta
// transparent), exactly the pictures that the editor's composition lays.
//
//   write_dense_tmx OUT_FOLDER BMP_FOLDER
//
// It also writes qt-png.png, the same map drawn by the editor's drawing and saved
// by Qt's own PNG writer with its default settings: the size that the render's
// own encoding is held against.
//
// The TMX's tileset is tileset.png beside it, the 87 bitmaps of BMP_FOLDER side by
// side (a tileset of separate pictures takes no transparent colour in the
// rasteriser of tiled 1.8). Boxes without a
// picture of their own (a cell without floor) stay empty over the black
// background; the dense map has no unknown codes.

#include "../editor/dense_map.h"
#include "core/catalogue/catalogue.h"
#include "core/document/map_file.h"
#include "core/view/tile_composition.h"
#include "platform/file_io.h"
#include "platform/map_render.h"
#include "platform/picture_set.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace zeziviv;

namespace {

// The bitmap file a reference names, or "" for the pictures drawn in code.
std::string fileOf(PictureRef ref) {
    switch (ref.source) {
    case PictureSource::Tiles:
        if (const PictureRow* row = pictureAt(ref.index))
            return std::string(row->file);
        return {};
    case PictureSource::StealerEntry:
    case PictureSource::MarineExit:
    case PictureSource::DoorCache: {
        const DirectionSet set =
            ref.source == PictureSource::StealerEntry ? DirectionSet::StealerEntry
            : ref.source == PictureSource::MarineExit ? DirectionSet::MarineExit
                                                      : DirectionSet::DoorCache;
        for (const DirectionPictureRow& row : kDirectionPictures)
            if (row.set == set && row.element == ref.index)
                return std::string(row.file);
        return {};
    }
    case PictureSource::Blank:
    case PictureSource::Unknown:
        return {};
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_dense_tmx OUT_FOLDER BMP_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path bmp = std::filesystem::absolute(argv[2]);

    const EditorState state = bench::denseMap();
    if (const auto error = writeMapFile((out / "dense.map").string(), state.document())) {
        std::fprintf(stderr, "%s\n", error->message().c_str());
        return 1;
    }

    auto loaded = PictureSet::load(QString::fromStdString(bmp.parent_path().string()));
    if (const auto* failure = std::get_if<PictureLoadError>(&loaded)) {
        std::fprintf(stderr, "%s\n", qPrintable(failure->message()));
        return 1;
    }
    const QImage drawn = renderMap(state.document().cells, std::get<PictureSet>(loaded), {});
    QImageWriter qtPng(QString::fromStdString((out / "qt-png.png").string()), "png");
    if (!qtPng.write(drawn)) {
        std::fprintf(stderr, "%s\n", qPrintable(qtPng.errorString()));
        return 1;
    }

    // The 87 bitmap files, each once, in a fixed order.
    std::vector<std::string> files;
    std::map<std::string, int> tileOf;
    const auto addFile = [&](std::string_view file) {
        if (tileOf.emplace(std::string(file), static_cast<int>(files.size())).second)
            files.emplace_back(file);
    };
    for (const PictureRow& row : kPictures)
        addFile(row.file);
    for (const DirectionPictureRow& row : kDirectionPictures)
        addFile(row.file);
    const int count = static_cast<int>(files.size());

    constexpr int kLayers = 1 + BoxRecipe::kMaxOverlays;
    std::array<std::vector<int>, kLayers> layers;
    for (auto& layer : layers)
        layer.assign(std::size_t{kMapSize} * kMapSize, 0);
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            const BoxRecipe box = composeStoredCell(state.document().cells, x, y);
            const auto at = static_cast<std::size_t>(y * kMapSize + x);
            if (const std::string file = fileOf(box.base); !file.empty())
                layers[0][at] = 1 + tileOf.at(file);
            for (int i = 0; i < box.overlayCount; ++i)
                if (const std::string file = fileOf(box.overlays[static_cast<std::size_t>(i)]);
                    !file.empty())
                    layers[static_cast<std::size_t>(1 + i)][at] = 1 + count + tileOf.at(file);
        }
    }

    std::ofstream tmx(out / "dense.tmx");
    tmx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
        << kMapSize << "\" height=\"" << kMapSize
        << "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" backgroundcolor=\"#000000\" "
           "nextlayerid=\""
        << kLayers + 1 << "\" nextobjectid=\"1\">\n";
    // One tileset picture of the 87 bitmaps, 10 to a row, used twice: as drawn for
    // the base layer, with magenta transparent for the overlays.
    constexpr int kColumns = 10;
    const int rows = (count + kColumns - 1) / kColumns;
    QImage sheet(kColumns * 32, rows * 32, QImage::Format_RGB32);
    sheet.fill(QColor(255, 0, 255));
    {
        QPainter painter(&sheet);
        for (int i = 0; i < count; ++i)
            painter.drawImage(QPoint(i % kColumns * 32, i / kColumns * 32),
                              QImage(QString::fromStdString(
                                  (bmp / files[static_cast<std::size_t>(i)]).string())));
    }
    if (!sheet.save(QString::fromStdString((out / "tileset.png").string()))) {
        std::fprintf(stderr, "cannot write the tileset\n");
        return 1;
    }
    for (int set = 0; set < 2; ++set)
        tmx << " <tileset firstgid=\"" << 1 + set * count << "\" name=\""
            << (set == 0 ? "base" : "overlay")
            << "\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" << count << "\" columns=\""
            << kColumns << "\">\n  <image source=\"tileset.png\""
            << (set == 1 ? " trans=\"ff00ff\"" : "") << " width=\"" << sheet.width()
            << "\" height=\"" << sheet.height() << "\"/>\n </tileset>\n";
    for (int layer = 0; layer < kLayers; ++layer) {
        tmx << " <layer id=\"" << layer + 1 << "\" name=\"" << (layer == 0 ? "base" : "overlay")
            << layer << "\" width=\"" << kMapSize << "\" height=\"" << kMapSize
            << "\">\n  <data encoding=\"csv\">\n";
        const auto& tiles = layers[static_cast<std::size_t>(layer)];
        for (std::size_t i = 0; i < tiles.size(); ++i)
            tmx << tiles[i]
                << (i + 1 == tiles.size()     ? "\n"
                    : (i + 1) % kMapSize == 0 ? ",\n"
                                              : ",");
        tmx << "  </data>\n </layer>\n";
    }
    tmx << "</map>\n";
    tmx.close();
    if (!tmx) {
        std::fprintf(stderr, "%s: cannot write\n", (out / "dense.tmx").string().c_str());
        return 1;
    }
    return 0;
}
