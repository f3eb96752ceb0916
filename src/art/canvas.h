#pragma once

// Drawing helpers and the one palette that every picture takes its colours from.
// Light falls from the top left: raised edges are light on their top and left
// sides and dark on their bottom and right sides.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <initializer_list>
#include <vector>

namespace zeziviv::art::detail {

inline constexpr int kSize = 32;

// Compass sides, in the order the catalogue's direction pictures use them.
enum class Side { North, East, South, West };

namespace colour {
// Deck plates.
inline const QColor kFloor{108, 118, 130};
inline const QColor kFloorLight{158, 168, 180};
inline const QColor kFloorDark{64, 71, 82};
inline const QColor kFloorSeam{44, 49, 58};
inline const QColor kFloorDeep{38, 42, 50};
inline const QColor kKerb{78, 85, 97};
inline const QColor kHazard{226, 184, 38};
inline const QColor kHazardDark{36, 34, 30};
inline const QColor kPaint{214, 192, 96};
// Solid structure.
inline const QColor kWallBack{30, 32, 38};
inline const QColor kWallHatch{54, 58, 68};
inline const QColor kBeam{150, 126, 88};
inline const QColor kBeamLight{210, 188, 140};
inline const QColor kBeamDark{90, 72, 48};
inline const QColor kOutline{16, 16, 20};
// Doors.
inline const QColor kLeaf{236, 128, 30};
inline const QColor kLeafLight{255, 190, 110};
inline const QColor kLeafDark{150, 70, 12};
inline const QColor kFrame{92, 98, 110};
inline const QColor kFrameLight{150, 156, 168};
inline const QColor kFrameDark{46, 50, 58};
// Entry points and exits.
inline const QColor kStealer{176, 58, 226};
inline const QColor kStealerLight{226, 150, 255};
inline const QColor kStealerDark{84, 16, 120};
inline const QColor kExit{46, 206, 84};
inline const QColor kExitLight{160, 255, 170};
inline const QColor kExitDark{14, 96, 36};
inline const QColor kSquad{52, 140, 255};
inline const QColor kSquadLight{160, 210, 255};
inline const QColor kSquadDark{16, 52, 130};
// Objects.
inline const QColor kBlip{255, 222, 60};
inline const QColor kScreen{60, 220, 210};
inline const QColor kScreenDark{10, 70, 76};
inline const QColor kRed{220, 44, 40};
inline const QColor kToxic{130, 220, 40};
inline const QColor kIce{170, 230, 250};
} // namespace colour

// A 32 x 32 opaque picture filled with one colour (Format_RGB32).
QImage opaqueCanvas(const QColor& fill);
// A 32 x 32 fully transparent picture to draw an overlay on.
QImage overlayCanvas();
// Turns a drawn overlay into the stored form: opaque where at least half covered,
// the mask colour elsewhere, and no drawn pixel left equal to the mask colour.
QImage flattenOverlay(const QImage& drawn);

// A painter with the settings every picture uses (antialiasing on).
void prepare(QPainter& painter);

// A raised, lit rectangle: face colour, light top and left edge, dark bottom and
// right edge, `depth` pixels wide.
void raised(QPainter& painter, const QRect& r, const QColor& face, const QColor& light,
            const QColor& dark, int depth = 1);
// The same edges the other way round: a recess.
void sunken(QPainter& painter, const QRect& r, const QColor& face, const QColor& light,
            const QColor& dark, int depth = 1);
// A one-pixel frame around a rectangle, outside nothing: the rectangle's border.
void frame(QPainter& painter, const QRect& r, const QColor& c);
// A filled circle with a light upper-left and a dark lower-right rim.
void disc(QPainter& painter, const QPointF& centre, qreal radius, const QColor& face,
          const QColor& light, const QColor& dark);
// A rivet head: one light and one dark pixel.
void rivet(QPainter& painter, int x, int y);
// Diagonal stripes of two colours across a rectangle (hazard marking).
void stripes(QPainter& painter, const QRect& r, const QColor& a, const QColor& b, int width);

// Rotation about the picture's centre that turns the north-facing drawing to `side`.
QTransform turnTo(Side side);

// A filled path with a one-pixel shadow to the lower right and a dark outline.
void shape(QPainter& painter, const QPainterPath& path, const QColor& face, const QColor& outline,
           const QColor& shadow);

} // namespace zeziviv::art::detail

namespace zeziviv::art::detail {

// Glyphs drawn pixel for pixel, never smoothed, so that they read at 1x.
inline constexpr int kDigitWidth = 8;
inline constexpr int kDigitHeight = 11;
inline constexpr int kQuestionWidth = 8;
inline constexpr int kQuestionHeight = 12;

// A digit 1 to 4, 8 x 11 pixels with strokes two pixels wide, its top-left pixel at
// `topLeft`. Other values draw nothing.
void pixelDigit(QPainter& painter, int value, QPoint topLeft, const QColor& ink);

// The same digit on a dark plate: a raised outline one pixel and a dark margin of
// two pixels round the digit, so the plate is 14 x 17 pixels from `plateTopLeft`.
void digitPlate(QPainter& painter, int value, QPoint plateTopLeft, const QColor& ink,
                const QColor& plate);

// A question mark, 8 x 12 pixels with strokes two pixels wide.
void pixelQuestionMark(QPainter& painter, QPoint topLeft, const QColor& ink);

// A shape made of whole pixels, for drawings that must stay crisp at 1x: which
// pixels of a width x height area are inside. Shapes are added by the pixels
// whose centres they cover, so no pixel is ever half inside.
class PixelMask {
public:
    PixelMask(int width, int height);
    // Rows of characters, all of one length: `ink` is inside, anything else not.
    PixelMask(std::initializer_list<const char*> rows, char ink = '#');

    int width() const { return width_; }
    int height() const { return height_; }
    // Whether (x, y) is inside; pixels outside the area never are.
    bool contains(int x, int y) const;
    void set(int x, int y, bool inside = true);

    void addRect(const QRect& r, bool inside = true);
    void addEllipse(const QRectF& bounds, bool inside = true);
    void addPolygon(const QPolygonF& polygon, bool inside = true);
    // A rectangle whose corners are rounded with `radius`.
    void addRoundedRect(const QRect& r, int radius, bool inside = true);
    // Every pixel of `other` that is inside, placed with its top left at `at`.
    void add(const PixelMask& other, QPoint at = {}, bool inside = true);

    // The shape drawn pointing north, turned by quarter turns to point to `side`
    // (about the area's centre; the area must be square).
    PixelMask turned(Side side) const;
    // The shape mirrored left to right.
    PixelMask mirrored() const;

private:
    int width_;
    int height_;
    std::vector<bool> inside_;
};

// Every inside pixel of `mask` in one colour, the mask's top left at `at`.
void fillMask(QPainter& painter, const PixelMask& mask, const QColor& colour, QPoint at = {});

// The pixels of `mask` lit from the top left: an edge with no inside pixel above
// or to the left takes `light`, one with none below or to the right `dark`, the
// rest `face`; the outside pixels touching the shape take `outline` (none when
// `outline` is invalid). Drawn without smoothing, the mask's top left at `at`.
void shadeMask(QPainter& painter, const PixelMask& mask, const QColor& face, const QColor& light,
               const QColor& dark, const QColor& outline, QPoint at = {});

} // namespace zeziviv::art::detail
