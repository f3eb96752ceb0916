// The tool bar's pictures and Erase's, drawn pixel for pixel at 16 x 16 in the colours of the
// tiles: steel and bronze lit from the top left, a dark outline, the green of
// the shift arrows for what is put down. The 32-pixel form doubles each pixel.

#include "art/art.h"
#include "art/canvas.h"

#include <array>

namespace zeziviv::art {

namespace {

using namespace detail;

// Every picture here is a 16 by 16 grid: each of the 16 strings in Rows is one row, top to bottom,
// and each of its first 16 characters is one pixel, left to right, so every string must hold at
// least 16 characters because fromRows reads them without a length check.
constexpr int kIconSize = 16;
using Rows = std::array<const char*, kIconSize>;

// Turns one letter of a row into its pixel's colour; any letter not listed here, '.' included,
// gives a transparent pixel, so a mistyped letter shows as a hole and raises no error.
QColor colourOf(char c) {
    switch (c) {
    case 'k':
        return colour::kOutline;
    case 'w':
        return QColor(246, 248, 250);
    case 'p':
        return QColor(196, 204, 214);
    case 's':
        return colour::kFloor;
    case 'l':
        return colour::kFloorLight;
    case 'd':
        return colour::kFloorDark;
    case 'g':
        return colour::kExit;
    case 'G':
        return colour::kExitLight;
    case 'h':
        return colour::kExitDark;
    case 'b':
        return colour::kBeam;
    case 'L':
        return colour::kBeamLight;
    case 'D':
        return colour::kBeamDark;
    case 'B':
        return colour::kSquad;
    case 'C':
        return colour::kSquadLight;
    case 'E':
        return colour::kSquadDark;
    default:
        return Qt::transparent;
    }
}

// Read by fromRows with the letters of colourOf; the same layout holds for every table below.
constexpr Rows kNew = {
    ".kkkkkkkk.......", ".kwwwwwwkk......", ".kwpppppkwk.....", ".kwpppppkkkk....",
    ".kwppppppppk....", ".kwppppppppk....", ".kwppppppppk....", ".kwppppppppk....",
    ".kwpppppppkkkk..", ".kwpppppppkGgk..", ".kwpppppkkkGgkkk", ".kwpppppkGGGgggk",
    ".kwpppppkgggggdk", ".kwpppppkkkggkkk", ".kkkkkkkkkkgdk..", "..........kkkk..",
};

constexpr Rows kOpen = {
    "................", "................", ".kkkkk..........", "kLLLLLk.........",
    "kLbbbbLkkkkkkk..", "kLbbbbbbbbbbbDk.", "kLbbkkkkkkkkkkkk", "kLbkLLLLLLLLLLLk",
    "kLbkLbbbbbbbbDk.", "kLkLbbbbbbbbbDk.", "kLkLbbbbbbbbDk..", "kkLbbbbbbbbbDk..",
    "kkLbbbbbbbbDk...", "kkkkkkkkkkkk....", "................", "................",
};

constexpr Rows kSave = {
    "................", ".kkkkkkkkkkkkkk.", ".kCBkllllddlkBk.", ".kCBkllllddlkBk.",
    ".kCBkllllddlkBk.", ".kCBkkkkkkkkkBk.", ".kCBBBBBBBBBBBk.", ".kCBkkkkkkkkkBk.",
    ".kCBkwwwwwwwkBk.", ".kCBkwppppppkBk.", ".kCBkwwwwwwwkBk.", ".kCBkwppppppkBk.",
    ".kCBkwwwwwwwkBk.", ".kEEkkkkkkkkkEk.", ".kkkkkkkkkkkkkk.", "................",
};

// Shared by Undo and Redo: icon16 reads this table mirrored left to right for Redo, so any change
// here changes both buttons.
constexpr Rows kUndo = {
    "................", "................", "....kk..........", "...kGk..........",
    "..kGgkkkkkkk....", ".kGgggGGGGGGkk..", "kGgggggggggggGk.", ".kgggggggggggggk",
    "..kggkkkkkkkkggk", "...khk......khgk", "....kk......khgk", "............khgk",
    "...........khgk.", "..........khgk..", "..........kkk...", "................",
};

constexpr Rows kBrush = {
    "............kk..", "...........kLbk.", "..........kLbDk.", ".........kLbDk..",
    "........kLbDk...", ".......kLbDk....", "......klsdk.....", ".....klsdk......",
    "....kGgdk.......", "...kGggk........", "..kGgghk........", ".kGgghk.........",
    ".kgghk..........", "kghkk...........", "kkk.............", "................",
};

constexpr Rows kRectangle = {
    "................", "................", ".kkkkkkkkkkkk...", ".kGGGGGGGGGGk...",
    ".kGggggggggdk...", ".kGggggggggdk...", ".kGggggggggdk...", ".kGggggggggdk...",
    ".kGggggggggdk...", ".kGggggggggdk...", ".kGggggggkkkkk..", ".kGggggggkwwlk..",
    ".kGhhhhhhkwlsk..", ".kkkkkkkkklssk..", ".........kkkkk..", "................",
};

constexpr Rows kFill = {
    "................", "...kkkkkkkk.....", "..k........k....", ".kkkkkkkkkkkk...",
    ".kGGGGGGGGGGgk..", ".kkkkkkkkkkkgk..", "..klssssssdkgk..", "..klssssssdkgk..",
    "..klssssssdkgk..", "..klssssssdkgk..", "..klssssssdkgk..", "..kkkkkkkkkkGgk.",
    ".........kGggggk", ".........kkkkkkk", "................", "................",
};

// The Rectangle's frame with nothing inside: only its edge gets drawn.
constexpr Rows kOutline = {
    "................", "................", ".kkkkkkkkkkkkkk.", ".kGGGGGGGGGGGgk.",
    ".kGkkkkkkkkkkgk.", ".kGk........kgk.", ".kGk........kgk.", ".kGk........kgk.",
    ".kGk........kgk.", ".kGk........kgk.", ".kGk........kgk.", ".kGk........kgk.",
    ".kGkkkkkkkkkkgk.", ".kGhhhhhhhhhhhk.", ".kkkkkkkkkkkkkk.", "................",
};

// A girder turning a corner: walls that join themselves.
constexpr Rows kWall = {
    "................", ".kkkkk..........", ".kLLLk..........", ".kLbDk..........",
    ".kLbDk..........", ".kLbDk..........", ".kLbDk..........", ".kLbDk..........",
    ".kLbDk..........", ".kLbDkkkkkkkkkk.", ".kLbLLLLLLLLLLk.", ".kLbbbbbbbbbbDk.",
    ".kLDDDDDDDDDDDk.", ".kkkkkkkkkkkkkk.", "................", "................",
};

// A deck plate walled round by girders.
constexpr Rows kRoom = {
    "................", ".kkkkkkkkkkkkkk.", ".kLLLLLLLLLLLLk.", ".kLbbbbbbbbbbDk.",
    ".kLbkkkkkkkkbDk.", ".kLbkllllllkbDk.", ".kLbklssssdkbDk.", ".kLbklssssdkbDk.",
    ".kLbklssssdkbDk.", ".kLbklssssdkbDk.", ".kLbkldddddkbDk.", ".kLbkkkkkkkkbDk.",
    ".kLbbbbbbbbbbDk.", ".kLDDDDDDDDDDDk.", ".kkkkkkkkkkkkkk.", "................",
};

// Builds the 16 by 16 image by setting every pixel from its letter, so a transparent pixel comes
// from colourOf and not from the fill. With `mirrored`, pixel x takes the letter at column 15 - x:
// pixel 0 takes column 15 and pixel 15 takes column 0.
QImage fromRows(const Rows& rows, bool mirrored) {
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][mirrored ? kIconSize - 1 - x : x];
            image.setPixelColor(x, y, colourOf(c));
        }
    return image;
}

// A dashed frame two pixels thick: dashes three pixels long, gaps two.
QImage selectFrame() {
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The frame covers x 1 to 14 and y 2 to 13, since a QRect's right and bottom are left + width
    // - 1 and top + height - 1.
    const QRect frame(1, 2, 14, 12);
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x) {
            // The four edge bands, two pixels each: rows 2 and 3, rows 12 and 13, columns 1 and 2,
            // columns 13 and 14. Pixels in none of them are left transparent.
            const bool top = y < frame.top() + 2;
            const bool bottom = y > frame.bottom() - 2;
            const bool left = x < frame.left() + 2;
            const bool right = x > frame.right() - 2;
            if (!top && !bottom && !left && !right)
                continue;
            const bool corner = (top || bottom) && (left || right);
            // Counts the position along a band from the frame's left for the top and bottom and
            // from its top for the sides. (along + 3) % 5 < 3 holds for along 2, 3 and 4 of every
            // five, so a side runs corner at 0 and 1, dash at 2 to 4, gap at 5 and 6, dash at 7 to
            // 9, then the far corner. The 2 by 2 corners are always drawn.
            const int along = (top || bottom) ? x - frame.left() : y - frame.top();
            if (corner || (along + 3) % 5 < 3)
                image.setPixelColor(x, y, colour::kOutline);
        }
    return image;
}

// The Erase button's picture: a rubber lying aslant, its white tip to the lower
// left, its blue sleeve to the upper right, over the line it has rubbed out.
QImage eraser() {
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // `along` and `across` are unit vectors at 45 degrees, and since image y grows downwards,
    // `along` points up and to the right. part(from, to) fills the band between those two
    // distances along the axis, 3.2 pixels each side of it, as a PixelMask.
    const QPointF centre(8.5, 7.0);
    const QPointF along(0.7071, -0.7071);
    const QPointF across(0.7071, 0.7071);
    const auto part = [&](qreal from, qreal to) {
        PixelMask mask(kIconSize, kIconSize);
        mask.addPolygon(
            QPolygonF{centre + from * along - 3.2 * across, centre + to * along - 3.2 * across,
                      centre + to * along + 3.2 * across, centre + from * along + 3.2 * across});
        return mask;
    };
    // The tip takes the axis from -6 to -1 and the sleeve from -1 to 6. The sleeve is shaded
    // second, so it is painted last where the two parts share the boundary at -1.
    shadeMask(p, part(-6.0, -1.0), QColor(226, 230, 236), QColor(250, 250, 252),
              QColor(150, 158, 170), colour::kOutline);
    shadeMask(p, part(-1.0, 6.0), colour::kSquad, colour::kSquadLight, colour::kSquadDark,
              colour::kOutline);
    // The rubbed-out line: dashes two pixels wide on row 14 at x 7, 10 and 13, the last one
    // covering 13 and 14.
    for (int x = 7; x < 15; x += 3)
        p.fillRect(QRect(x, 14, 2, 1), colour::kOutline);
    // Ends the painter before the image is returned, so all painting on it is finished.
    p.end();
    return image;
}

// Most buttons read a table. Redo reuses Undo's table mirrored, while Select and Erase are drawn
// in code. A value outside the listed cases falls through to an empty image.
QImage icon16(ToolBarIcon icon) {
    switch (icon) {
    case ToolBarIcon::New:
        return fromRows(kNew, false);
    case ToolBarIcon::Open:
        return fromRows(kOpen, false);
    case ToolBarIcon::Save:
        return fromRows(kSave, false);
    case ToolBarIcon::Undo:
        return fromRows(kUndo, false);
    case ToolBarIcon::Redo:
        return fromRows(kUndo, true);
    case ToolBarIcon::Brush:
        return fromRows(kBrush, false);
    case ToolBarIcon::Rectangle:
        return fromRows(kRectangle, false);
    case ToolBarIcon::Fill:
        return fromRows(kFill, false);
    case ToolBarIcon::Select:
        return selectFrame();
    case ToolBarIcon::Outline:
        return fromRows(kOutline, false);
    case ToolBarIcon::Wall:
        return fromRows(kWall, false);
    case ToolBarIcon::Room:
        return fromRows(kRoom, false);
    case ToolBarIcon::Erase:
        return eraser();
    }
    return {};
}

} // namespace

// Only 16 and 32 are served; any other size gives a null QImage. FastTransformation scales by
// nearest neighbour, so at 32 each pixel becomes a crisp 2 by 2 block with no blending.
QImage toolBarIcon(ToolBarIcon icon, int size) {
    if (size != kIconSize && size != 2 * kIconSize)
        return {};
    const QImage small = icon16(icon);
    if (size == kIconSize)
        return small;
    return small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace zeziviv::art
