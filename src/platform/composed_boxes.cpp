#include "platform/composed_boxes.h"

#include "platform/picture_set.h"

#include <QImage>
#include <QPainter>

namespace zeziviv {

namespace {
// A picture reference in 16 bits: the source in the top 3, the index below.
std::uint64_t bitsOf(PictureRef ref) {
    return (std::uint64_t{static_cast<std::uint8_t>(ref.source)} << 13) |
           (static_cast<std::uint64_t>(static_cast<std::uint16_t>(ref.index)) & 0x1fffu);
}
} // namespace

RecipeKey recipeKey(const BoxRecipe& recipe) {
    // Base and three overlays in the low word; the other two overlays and the
    // count in the high one. Unused overlays are always empty references.
    RecipeKey key;
    key.low = bitsOf(recipe.base) | bitsOf(recipe.overlays[0]) << 16 |
              bitsOf(recipe.overlays[1]) << 32 | bitsOf(recipe.overlays[2]) << 48;
    key.high = bitsOf(recipe.overlays[3]) | bitsOf(recipe.overlays[4]) << 16 |
               std::uint64_t{recipe.overlayCount} << 32;
    return key;
}

const QPixmap& ComposedBoxes::box(const BoxRecipe& recipe, int pitch) {
    QHash<RecipeKey, QPixmap>& boxes = boxes_[pitch];
    const RecipeKey key = recipeKey(recipe);
    auto found = boxes.constFind(key);
    if (found != boxes.constEnd())
        return *found;
    // Black under the pictures, for a bitmap smaller than its box.
    QImage picture(kBoxPixels, kBoxPixels, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        pictures_.drawBox(painter, QPoint(0, 0), recipe);
    }
    if (pitch != kBoxPixels)
        picture =
            picture.scaled(pitch, pitch, Qt::IgnoreAspectRatio,
                           pitch < kBoxPixels ? Qt::SmoothTransformation : Qt::FastTransformation);
    return *boxes.insert(key, QPixmap::fromImage(picture));
}

qsizetype ComposedBoxes::size() const {
    qsizetype count = 0;
    for (const QHash<RecipeKey, QPixmap>& boxes : boxes_)
        count += boxes.size();
    return count;
}

} // namespace zeziviv
