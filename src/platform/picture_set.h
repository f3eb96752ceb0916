#pragma once

// The pictures the editor draws with: the 81 component pictures and the 16
// direction pictures read from the bitmap folder beside the program, the picture
// of a cell without floor and the marker for a code that has no picture, both
// made in code. Also draws a composed tile box with them.
//
// Every picture is kept in two forms, converted once at loading: the base form,
// exactly as the file holds it, and the overlay form, in which magenta
// (255, 0, 255) is transparent. A box draws its base picture in the base form and
// everything laid over it in the overlay form.

#include "core/catalogue/catalogue.h"
#include "core/view/tile_composition.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <string_view>
#include <variant>

class QPainter;

namespace zeziviv {

// Edge length of a tile box's picture, in pixels.
inline constexpr int kBoxPixels = 32;

// Why start-up could not load the pictures.
struct PictureLoadError {
    enum class Stage {
        ComponentPictures, // `item` is the picture number, 1..81
        DirectionPictures, // `item` is the row of kDirectionPictures, 0..15
    };
    Stage stage = Stage::ComponentPictures;
    int item = 0;
    QString file;   // relative to the program folder, e.g. "bmp/32floorm.bmp"
    QString reason; // what went wrong with it
    // The bitmap folders the pictures were looked for in, in order.
    QStringList folders;

    // One line for the user: the file, the reason and the folders looked in.
    QString message() const;
};

// The folders that hold the bmp/ folder, in the order the pictures are looked for
// there: the program's own folder (a build folder), then the installed data
// folder relative to it (<prefix>/bin -> <prefix>/share/zeziviv).
QStringList pictureFolders(const QString& programFolder);

class PictureSet {
public:
    enum class Form { Base, Overlay };

    // An empty set: every picture null, and drawBox() draws nothing. A window
    // holds one until the set it reads in the background is moved in.
    PictureSet() = default;

    // Reads the 81 component pictures in order of their numbers, then the 16
    // direction pictures, from <folder>/bmp/, each from the first of `folders`
    // that holds its file. The first file that is in none of them or is no
    // readable picture stops the loading.
    static std::variant<PictureSet, PictureLoadError> load(const QStringList& folders);
    static std::variant<PictureSet, PictureLoadError> load(const QString& folder) {
        return load(QStringList{folder});
    }

    // Component picture by number (1..81) or by exact key; nullptr for any other.
    const QImage* picture(int number, Form form = Form::Base) const;
    const QImage* picture(std::string_view key, Form form = Form::Base) const;
    // Element of a direction set; nullptr outside the set.
    const QImage* directionPicture(DirectionSet set, int element, Form form = Form::Base) const;
    // The picture of a cell without floor: black, a red pixel in each corner.
    const QImage& blank() const { return blank_.base; }

    // The picture a recipe names, or nullptr when the reference names none.
    const QImage* resolve(PictureRef ref, Form form) const;

    // Draws one box with its top-left corner at `topLeft`: the base picture, then
    // the overlays in order. Each picture is clipped to the 32 x 32 box. A
    // reference that names no picture draws the unknown marker.
    void drawBox(QPainter& painter, QPoint topLeft, const BoxRecipe& recipe) const;

private:
    struct Picture {
        QImage base;
        QImage overlay;
    };

    // The picture of a cell without floor and the unknown marker.
    void drawMadeInCode();
    static Picture prepare(const QImage& loaded);
    const QImage& form(const Picture& picture, Form which) const {
        return which == Form::Base ? picture.base : picture.overlay;
    }
    const Picture* find(PictureRef ref) const;

    std::array<Picture, kPictureCount> tiles_;
    std::array<Picture, 4> stealerEntries_;
    std::array<Picture, 4> marineExits_;
    std::array<Picture, 8> doors_;
    Picture blank_;
    Picture unknown_;
};

} // namespace zeziviv
