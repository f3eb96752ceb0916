#pragma once

// The editor's pictures, drawn in code: the 87 component bitmaps that the
// catalogue names, the picture of a cell without floor, the shift arrows and the
// window icon. One look throughout: a deck plan seen from above, lit from the
// top left.

#include <QImage>
#include <array>
#include <string_view>

namespace zeziviv::art {

// Edge length of every component picture, in pixels.
inline constexpr int kPictureSize = 32;

// The colour that overlay pictures use for their transparent pixels.
inline constexpr QRgb kMaskColour = 0xffff00ff;

// How the painting uses a component picture.
enum class PictureRole {
    Base,    // a floor or wall: the box shows it alone, so it is opaque
    Replace, // a Stealer entry or Marine exit: takes the box's place, opaque
    Overlay, // laid over the box; kMaskColour pixels let the box show through
    Unknown, // not a file of the catalogue
};

// The picture for one bitmap file of the catalogue (a file of kPictures or
// kDirectionPictures, e.g. "32floora.bmp"): 32 x 32, Format_RGB32. A null image
// for a name the catalogue does not hold.
QImage picture(std::string_view fileName);

// How the painting uses the picture of that file.
PictureRole pictureRole(std::string_view fileName);

// The colour of the dots in the corners of a cell without floor: a red that
// stands out from black (more than 3:1) and is still darker than any floor.
inline constexpr QRgb kBlankDot = 0xffb42c2c;

// The picture of a cell without floor: black, one red pixel in each corner, so
// that the empty map shows a dot where four cells meet.
QImage blankCell();

// The picture of a shift button: a crisp green triangle glowing on black,
// 32 x 32, pointing left (0), up (1), down (2) or right (3). A null image for
// other indices.
QImage shiftArrow(int index);

// The window icon, size x size, drawn as vectors at 48 x 48 and scaled to the size.
QImage windowIcon(int size);

// The sizes the icon is made in, for the window and for the desktop's icon theme.
inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

// The pictures of the tool bar: the file and history commands, then the tools;
// and the Erase button's, drawn alike.
enum class ToolBarIcon {
    New,
    Open,
    Save,
    Undo,
    Redo,
    Brush,
    Rectangle,
    Fill,
    Select,
    Outline,
    Wall,
    Room,
    Erase
};

// One of them, 16 or 32 pixels square on a transparent ground, every pixel fully
// opaque or fully clear; the 32 is the 16 with each pixel doubled, so it stays
// crisp at twice the size. A null image for other sizes.
QImage toolBarIcon(ToolBarIcon icon, int size);

} // namespace zeziviv::art
