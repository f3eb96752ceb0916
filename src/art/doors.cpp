// Doors, seen from above: a frame post at each end where the door meets the
// walls beside it, a lamp on each post and the sliding leaves between them.
// Closed, the two leaves fill the frame and meet at a dark seam, and the lamps
// are red; open, the leaves have slid back into pockets beside the posts, rails
// along both edges of the door line join the pockets into one frame from wall to
// wall, the passage between shows the floor, and the lamps are green.

#include "art/drawings.h"

namespace zeziviv::art::detail {

namespace {

using namespace colour;

const QColor kLampRed{235, 44, 36};
const QColor kLampRedLight{255, 176, 160};
const QColor kLampGreen{54, 232, 92};
const QColor kLampGreenLight{200, 255, 210};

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

constexpr int kPostWidth = 4;                  // face of a post, between its outlines
constexpr int kPostTop = 8;                    // first row of a post's face
constexpr int kPostHeight = 16;                // rows of a post's face
constexpr int kInner = kPostWidth + 2;         // first column of the passage
constexpr int kOuter = kSize - kPostWidth - 3; // last column of the passage
constexpr int kLeafTop = kPostTop + 1;         // first row of a leaf's face
constexpr int kLeafHeight = kPostHeight - 2;   // rows of a leaf's face
constexpr int kMiddle = kSize / 2;             // first column right of the seam
constexpr int kStub = 5;                       // columns of an opened leaf

void leaf(DoorPainter& d, int from, int to) {
    d.raisedBox(QRect(from, kLeafTop, to - from + 1, kLeafHeight), kLeaf, kLeafLight, kLeafDark);
}

// A post with its lamp, and for the second form the lit edge on the floor side.
void post(DoorPainter& d, int left, bool open, bool alternative) {
    d.raisedBox(QRect(left, kPostTop, kPostWidth, kPostHeight), kFrame, kFrameLight, kFrameDark);
    // The lamp: two pixels wide, six high, with a bright corner.
    const QRect lamp(left + 1, kPostTop + 5, 2, 6);
    d.fill(lamp.adjusted(-1, -1, 1, 1), kOutline);
    d.fill(lamp, open ? kLampGreen : kLampRed);
    d.fill(QRect(lamp.topLeft(), QSize(1, 2)), open ? kLampGreenLight : kLampRedLight);
    if (alternative) {
        // Floor up and to the left: the post's edge on that side catches its light.
        d.fill(QRect(left - 1, kPostTop - 1, kPostWidth + 2, 1), kFrameLight);
        d.fill(QRect(left, kPostTop, kPostWidth, 1), kFloorLight.lighter(115));
    }
}

} // namespace

QImage door(bool verticalLeaf, bool open, bool alternative) {
    QImage image = overlayCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    DoorPainter d(p, verticalLeaf);
    if (!open) {
        // Two leaves fill the frame and meet at a dark seam two pixels wide.
        leaf(d, kInner, kMiddle - 1);
        leaf(d, kMiddle, kOuter);
        d.fill(QRect(kMiddle - 1, kLeafTop - 1, 2, kLeafHeight + 2), kOutline);
        // A grip groove on each leaf beside the seam.
        d.fill(QRect(kMiddle - 4, kLeafTop + 4, 1, kLeafHeight - 8), kLeafDark);
        d.fill(QRect(kMiddle + 3, kLeafTop + 4, 1, kLeafHeight - 8), kLeafDark);
    } else {
        // Each leaf has slid back into a pocket beside its post: the pocket's
        // lips close over the leaf above and below, and the leaf's edge, with its
        // grip groove and the dark seal where the leaves meet when closed, stands
        // in the pocket's mouth.
        for (const int x : {kInner, kOuter - kStub + 1})
            leaf(d, x, x + kStub - 1);
        d.fill(QRect(kInner + kStub - 3, kLeafTop + 4, 1, kLeafHeight - 8), kLeafDark);
        d.fill(QRect(kOuter - kStub + 3, kLeafTop + 4, 1, kLeafHeight - 8), kLeafDark);
        d.fill(QRect(kInner + kStub - 1, kLeafTop, 1, kLeafHeight), kOutline);
        d.fill(QRect(kOuter - kStub + 1, kLeafTop, 1, kLeafHeight), kOutline);
        // The threshold: rails along both edges of the door line from pocket to
        // pocket, so that the frame reads as one doorway round the open passage,
        // the leaves' track between them open to the floor.
        const int from = kInner + kStub;
        const int width = kOuter - kInner - 2 * kStub + 1;
        for (const int y : {kPostTop - 1, kPostTop + kPostHeight - 2}) {
            d.fill(QRect(from, y, width, 3), kOutline);
            d.fill(QRect(from, y + 1, width, 1), kFrame);
        }
        for (const int x : {kInner - 1, kOuter - kStub + 1})
            for (const int y : {kPostTop, kPostTop + kPostHeight - 2})
                d.raisedBox(QRect(x, y, kStub + 1, 2), kFrame, kFrameLight, kFrameDark);
    }
    post(d, 1, open, alternative);
    post(d, kSize - kPostWidth - 1, open, alternative);
    p.end();
    return flattenOverlay(image);
}

} // namespace zeziviv::art::detail
