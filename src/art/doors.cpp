// Doors, seen from above: a frame post at each end where the door meets the
// walls beside it and a sliding leaf between them. Closed, the leaf spans the
// passage; open, it has slid into the posts and the passage between is clear.

#include "art/drawings.h"

namespace zeziviv::art::detail {

namespace {

using namespace colour;

// Drawing coordinates are those of a door whose leaf lies across the picture
// (the passage runs up and down). An upright door is the same drawing mirrored
// about the diagonal, which keeps the light coming from the top left.
class DoorPainter {
public:
    DoorPainter(QPainter& painter, bool upright) : p_(painter), upright_(upright) {}

    QRect map(const QRect& r) const {
        return upright_ ? QRect(r.top(), r.left(), r.height(), r.width()) : r;
    }
    void raisedBox(const QRect& r, const QColor& face, const QColor& light, const QColor& dark) {
        const QRect m = map(r);
        frame(p_, m.adjusted(-1, -1, 1, 1), kOutline);
        raised(p_, m, face, light, dark);
    }
    void fill(const QRect& r, const QColor& c) { p_.fillRect(map(r), c); }

private:
    QPainter& p_;
    bool upright_;
};

constexpr int kLeafTop = 12;
constexpr int kLeafHeight = 8;
constexpr int kPostWidth = 5;

void posts(DoorPainter& d) {
    d.raisedBox(QRect(1, 8, kPostWidth - 1, 16), kFrame, kFrameLight, kFrameDark);
    d.raisedBox(QRect(kSize - kPostWidth, 8, kPostWidth - 1, 16), kFrame, kFrameLight, kFrameDark);
}

void leaf(DoorPainter& d, int from, int to) {
    d.raisedBox(QRect(from, kLeafTop, to - from + 1, kLeafHeight), kLeaf, kLeafLight, kLeafDark);
}

} // namespace

QImage door(bool verticalLeaf, bool open, bool alternative) {
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    DoorPainter d(p, verticalLeaf);
    const int inner = kPostWidth + 1;         // first pixel of the passage
    const int outer = kSize - kPostWidth - 2; // last pixel of the passage
    const int middle = kSize / 2;
    if (!open) {
        if (alternative) {
            // One leaf, closing from the far post.
            leaf(d, inner, outer);
            d.fill(QRect(inner + 3, kLeafTop + 2, 2, kLeafHeight - 4), kLeafDark);
        } else {
            // Two leaves meeting in the middle.
            leaf(d, inner, middle - 1);
            leaf(d, middle, outer);
            d.fill(QRect(middle - 1, kLeafTop + 1, 2, kLeafHeight - 2), kOutline);
        }
        // Warning chevrons across the leaf.
        for (int x = inner + 6; x < outer - 4; x += 6)
            if (x < middle - 3 || x > middle + 1)
                d.fill(QRect(x, kLeafTop + 2, 2, kLeafHeight - 4), kHazardDark);
    } else {
        // The track the leaf runs in, dashed across the open passage.
        for (int x = inner; x <= outer; x += 3)
            d.fill(QRect(x, middle - 1, 2, 2), kLeafDark);
        if (alternative) {
            leaf(d, outer - 5, outer);
        } else {
            leaf(d, inner, inner + 3);
            leaf(d, outer - 3, outer);
        }
    }
    posts(d);
    p.end();
    return flattenOverlay(image);
}

} // namespace zeziviv::art::detail
