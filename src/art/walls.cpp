// The 26 wall sections. A wall cell is solid structure (dark, hatched as a cut
// through a deck plan) with a raised girder that shows how the piece joins its
// neighbours: runs, corners, T-pieces, ends, a cross, blocks. Which sides each
// wall code joins, and the family whose look it has, come from the catalogue's
// table (kWallPieces), which the editor's wall rules read too.

#include "art/drawings.h"
#include "core/catalogue/catalogue.h"

#include <algorithm>
#include <array>

namespace zeziviv::art::detail {

namespace {

using namespace colour;

using Mask = std::array<bool, kSize * kSize>;

struct Joins {
    bool north = false;
    bool east = false;
    bool south = false;
    bool west = false;
};

void fill(Mask& mask, const QRect& r) {
    const QRect clipped = r.intersected(QRect(0, 0, kSize, kSize));
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            mask[static_cast<std::size_t>(y * kSize + x)] = true;
}

// A girder of half-width `half` from the centre to each joined side.
Mask girder(Joins j, int half, int hubHalf) {
    Mask mask{};
    const int lo = kSize / 2 - half;
    const int hi = kSize / 2 + half - 1;
    fill(mask, QRect(QPoint(kSize / 2 - hubHalf, kSize / 2 - hubHalf),
                     QPoint(kSize / 2 + hubHalf - 1, kSize / 2 + hubHalf - 1)));
    if (j.north)
        fill(mask, QRect(QPoint(lo, 0), QPoint(hi, kSize / 2)));
    if (j.south)
        fill(mask, QRect(QPoint(lo, kSize / 2), QPoint(hi, kSize - 1)));
    if (j.west)
        fill(mask, QRect(QPoint(0, lo), QPoint(kSize / 2, hi)));
    if (j.east)
        fill(mask, QRect(QPoint(kSize / 2, lo), QPoint(kSize - 1, hi)));
    return mask;
}

// The hatched solid behind every girder.
void solid(QImage& image) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            image.setPixelColor(x, y, (x + y) % 4 == 0 ? kWallHatch : kWallBack);
}

// Paints a mask as a raised girder lit from the top left, with a dark outline
// round it. Where the mask meets the picture's edge it runs on into the
// neighbouring cell, so no edge is drawn there unless `closedAtBorder`.
void paintGirder(QImage& image, const Mask& mask, bool closedAtBorder, const QColor& face,
                 const QColor& light, const QColor& dark) {
    auto in = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) {
            if (closedAtBorder)
                return false;
            x = std::clamp(x, 0, kSize - 1);
            y = std::clamp(y, 0, kSize - 1);
        }
        return mask[static_cast<std::size_t>(y * kSize + x)];
    };
    const QColor midLight =
        QColor((face.red() + light.red()) / 2, (face.green() + light.green()) / 2,
               (face.blue() + light.blue()) / 2);
    const QColor midDark = QColor((face.red() + dark.red()) / 2, (face.green() + dark.green()) / 2,
                                  (face.blue() + dark.blue()) / 2);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!in(x, y)) {
                if (in(x - 1, y) || in(x + 1, y) || in(x, y - 1) || in(x, y + 1))
                    image.setPixelColor(x, y, kOutline);
                continue;
            }
            QColor c = face;
            if (!in(x, y + 1) || !in(x + 1, y))
                c = dark;
            else if (!in(x, y - 1) || !in(x - 1, y))
                c = light;
            else if (!in(x, y + 2) || !in(x + 2, y))
                c = midDark;
            else if (!in(x, y - 2) || !in(x - 2, y))
                c = midLight;
            image.setPixelColor(x, y, c);
        }
    }
}

void girderRivets(QPainter& p, Joins j, int half) {
    const int lo = kSize / 2 - half + 3;
    const int hi = kSize / 2 + half - 5;
    auto stud = [&](int x, int y) {
        p.fillRect(QRect(x, y, 1, 1), kBeamLight);
        p.fillRect(QRect(x + 1, y + 1, 1, 1), kBeamDark);
    };
    if (j.north) {
        stud(lo, 2);
        stud(hi, 2);
    }
    if (j.south) {
        stud(lo, kSize - 5);
        stud(hi, kSize - 5);
    }
    if (j.west) {
        stud(2, lo);
        stud(2, hi);
    }
    if (j.east) {
        stud(kSize - 5, lo);
        stud(kSize - 5, hi);
    }
}

QImage joined(Joins j, int half = 8) {
    QImage image = opaqueCanvas(kWallBack);
    solid(image);
    paintGirder(image, girder(j, half, half), false, kBeam, kBeamLight, kBeamDark);
    QPainter p(&image);
    girderRivets(p, j, half);
    return image;
}

QImage block() {
    QImage image = opaqueCanvas(kWallBack);
    Mask mask{};
    fill(mask, QRect(1, 1, kSize - 2, kSize - 2));
    paintGirder(image, mask, true, kBeam, kBeamLight, kBeamDark);
    return image;
}

// A wall cell alone: the girder's hub, closed on every side.
QImage post() {
    QImage image = opaqueCanvas(kWallBack);
    solid(image);
    Mask mask{};
    fill(mask, QRect(7, 7, 18, 18));
    paintGirder(image, mask, true, kBeam, kBeamLight, kBeamDark);
    return image;
}

// A girder with slots sunk along it, across when it joins east and west.
QImage slotted(Joins j) {
    const bool across = j.east || j.west;
    QImage image = joined(j);
    QPainter p(&image);
    for (int i = 4; i < kSize - 4; i += 4) {
        const QRect slot = across ? QRect(i, 12, 2, 8) : QRect(12, i, 8, 2);
        sunken(p, slot, kOutline, kBeamLight, kBeamDark);
    }
    return image;
}

// A girder carrying two copper pipes along it.
QImage piped(Joins j) {
    const bool across = j.east || j.west;
    QImage image = joined(j);
    QPainter p(&image);
    const QColor copper(184, 115, 51), copperLight(240, 176, 116), copperDark(104, 56, 20);
    for (int k = 0; k < 2; ++k) {
        const int at = 11 + k * 7;
        auto strip = [&](int offset, int width, const QColor& c) {
            p.fillRect(across ? QRect(0, at + offset, kSize, width)
                              : QRect(at + offset, 0, width, kSize),
                       c);
        };
        strip(-1, 5, kOutline);
        strip(0, 3, copper);
        strip(0, 1, copperLight);
        strip(2, 1, copperDark);
    }
    return image;
}

// A corner whose bend is cut at forty-five degrees: drawn joining east and
// south, and mirrored for a corner that joins west or north instead.
QImage cutCorner(Joins j) {
    QImage image = opaqueCanvas(kWallBack);
    solid(image);
    const Mask eastSouth = [] {
        Mask mask = girder({false, true, true, false}, 8, 8);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                auto& m = mask[static_cast<std::size_t>(y * kSize + x)];
                if (x >= 8 && y >= 8 && x + y <= 50)
                    m = true;
                if (x + y < 28)
                    m = false;
            }
        return mask;
    }();
    Mask mask{};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int fromX = j.west ? kSize - 1 - x : x;
            const int fromY = j.north ? kSize - 1 - y : y;
            mask[static_cast<std::size_t>(y * kSize + x)] =
                eastSouth[static_cast<std::size_t>(fromY * kSize + fromX)];
        }
    paintGirder(image, mask, false, kBeam, kBeamLight, kBeamDark);
    return image;
}

QImage seamedBlock() {
    QImage image = block();
    QPainter p(&image);
    p.fillRect(QRect(15, 4, 1, 24), kBeamDark);
    p.fillRect(QRect(16, 4, 1, 24), kBeamLight);
    return image;
}

QImage rivetedBlock() {
    QImage image = block();
    QPainter p(&image);
    raised(p, QRect(6, 6, 20, 20), kBeamDark, kBeam, kOutline);
    for (int i = 8; i < 26; i += 5)
        for (int k = 8; k < 26; k += 5) {
            p.fillRect(QRect(i, k, 1, 1), kBeamLight);
            p.fillRect(QRect(i + 1, k + 1, 1, 1), kOutline);
        }
    return image;
}

} // namespace

QImage wallSection(int index) {
    if (index < 0 || index >= kWallCount)
        return {};
    const WallPiece& piece = kWallPieces[static_cast<std::size_t>(index)];
    const Joins j{piece.joins.has(CellSide::North), piece.joins.has(CellSide::East),
                  piece.joins.has(CellSide::South), piece.joins.has(CellSide::West)};
    switch (piece.family) {
    case WallFamily::Plain:
        return j.north || j.east || j.south || j.west ? joined(j) : post();
    case WallFamily::Heavy:
        return joined(j, 12);
    case WallFamily::Slotted:
        return slotted(j);
    case WallFamily::Piped:
        return piped(j);
    case WallFamily::CutCorner:
        return cutCorner(j);
    case WallFamily::SeamedBlock:
        return seamedBlock();
    case WallFamily::RivetedBlock:
        return rivetedBlock();
    }
    return {};
}

} // namespace zeziviv::art::detail
