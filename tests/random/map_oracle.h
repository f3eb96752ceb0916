#pragma once

// What a random session may and may not do to the map, kept beside the window:
// the codes each layer may hold, the cells the editor never writes, the content
// of the last map saved or opened, and the files of the session's folder.

#include "core/document/map_document.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

// The codes each layer may hold: those the editor writes (reference_model.h), and
// every code of a map file that was opened.
class LayerCodes {
public:
    LayerCodes();

    // Every value of the file's cells becomes allowed in its layer.
    void allowAll(const zeziviv::MapCells& cells);
    // The first cell (x, y in 0..49) holding a code its layer may not hold, as text;
    // empty when there is none.
    QString firstStranger(const zeziviv::MapCells& cells) const;

private:
    void allow(int layer, std::int16_t code);
    bool allowed(int layer, std::int16_t code) const;

    std::array<std::vector<bool>, zeziviv::kLayerCount> allowed_;
};

// Row and column 50 of every layer, and layer 10 everywhere: the cells no edit,
// shift or New ever writes. Only opening a file changes them.
std::vector<std::int16_t> untouchedCells(const zeziviv::MapCells& cells);

// The first difference between the stored content of `now` and `reference`, as
// text, allowing for scenery codes of `reference` that the view has since
// cleared; empty when there is none.
QString contentDifference(const zeziviv::MapDocument& now, const zeziviv::MapDocument& reference);
// The same with no allowance: every value as in `reference`.
QString exactDifference(const zeziviv::MapDocument& now, const zeziviv::MapDocument& reference);

// The map files of a folder, to tell which of them a command wrote.
class FolderWatch {
public:
    explicit FolderWatch(const QDir& folder) : folder_(folder) { scan(); }

    struct Written {
        QString path;
        QByteArray before; // empty for a new file
        QByteArray after;
    };
    // The files replaced or created since the last scan. A save writes a new file
    // and renames it over the old one, so a written file is a new inode.
    std::vector<Written> scan();
    // Files left behind by a save (its temporary files), as text; empty when none.
    QString leftovers() const;

private:
    struct Known {
        unsigned long long inode = 0;
        long long modified = 0;
        QByteArray bytes;
    };
    QDir folder_;
    std::map<QString, Known> known_;
};
