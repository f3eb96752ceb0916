// The 26 wall sections. A wall cell is solid structure (dark, hatched as a cut
// through a deck plan) with a raised girder that shows how the piece joins its
// neighbours: runs, corners, T-pieces, ends, a cross, blocks.

#include "art/drawings.h"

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

} // namespace

QImage wallSection(int index) {
    constexpr bool y = true;
    constexpr bool n = false;
    switch (index) {
    case 0:
        return joined({n, y, n, y});
    case 1:
        return joined({y, n, y, n});
    case 2:
        return joined({n, y, y, n});
    case 3:
        return joined({n, n, y, y});
    case 4:
        return joined({y, y, n, n});
    case 5:
        return joined({y, n, n, y});
    case 6:
        return joined({n, y, y, y});
    case 7:
        return joined({y, y, n, y});
    case 8:
        return joined({y, y, y, n});
    case 9:
        return joined({y, n, y, y});
    case 10:
        return joined({y, y, y, y});
    case 11:
        return joined({n, n, n, y});
    case 12:
        return joined({n, y, n, n});
    case 13:
        return joined({y, n, n, n});
    case 14:
        return joined({n, n, y, n});
    case 15: {
        QImage image = block();
        QPainter p(&image);
        p.fillRect(QRect(15, 4, 1, 24), kBeamDark);
        p.fillRect(QRect(16, 4, 1, 24), kBeamLight);
        return image;
    }
    case 16: {
        QImage image = opaqueCanvas(kWallBack);
        solid(image);
        Mask mask{};
        fill(mask, QRect(7, 7, 18, 18));
        paintGirder(image, mask, true, kBeam, kBeamLight, kBeamDark);
        return image;
    }
    case 17:
    case 18: {
        const bool across = index == 17;
        QImage image = joined(across ? Joins{n, y, n, y} : Joins{y, n, y, n});
        QPainter p(&image);
        for (int i = 4; i < kSize - 4; i += 4) {
            const QRect slot = across ? QRect(i, 12, 2, 8) : QRect(12, i, 8, 2);
            sunken(p, slot, kOutline, kBeamLight, kBeamDark);
        }
        return image;
    }
    case 19:
        return joined({n, y, n, y}, 12);
    case 20:
        return joined({y, n, y, n}, 12);
    case 21:
    case 22: {
        const bool across = index == 21;
        QImage image = joined(across ? Joins{n, y, n, y} : Joins{y, n, y, n});
        QPainter p(&image);
        // Two copper pipes along the girder.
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
    case 23:
        return joined({y, y, y, y}, 12);
    case 24: {
        // A corner joining east and south whose bend is cut at forty-five degrees.
        QImage image = opaqueCanvas(kWallBack);
        solid(image);
        Mask mask = girder({n, y, y, n}, 8, 8);
        for (int yy = 0; yy < kSize; ++yy)
            for (int xx = 0; xx < kSize; ++xx) {
                auto& m = mask[static_cast<std::size_t>(yy * kSize + xx)];
                if (xx >= 8 && yy >= 8 && xx + yy <= 50)
                    m = true;
                if (xx + yy < 28)
                    m = false;
            }
        paintGirder(image, mask, false, kBeam, kBeamLight, kBeamDark);
        return image;
    }
    case 25: {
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
    default:
        return {};
    }
}

} // namespace zeziviv::art::detail
