#pragma once

// The pictures of whole boxes, each distinct recipe laid once at the view's
// zoom and then reused: drawing a view costs one ready-made picture a box,
// whatever number of layers each box has. Enlarged pictures keep their pixels
// (nearest neighbour); reduced ones are averaged, so that thin lines stay even.

#include "core/view/tile_composition.h"

#include <QHash>
#include <QPixmap>
#include <cstdint>

namespace zeziviv {

class PictureSet;

// A recipe in 128 bits, for keeping what is made of it: equal keys, equal recipes.
struct RecipeKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    bool operator==(const RecipeKey&) const = default;
};
RecipeKey recipeKey(const BoxRecipe& recipe);
inline size_t qHash(const RecipeKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.low, key.high);
}

class ComposedBoxes {
public:
    explicit ComposedBoxes(const PictureSet& pictures) : pictures_(pictures) {}

    // The picture of a box, `pitch` pixels square.
    const QPixmap& box(const BoxRecipe& recipe, int pitch);
    // How many distinct boxes are kept, at every pitch asked for so far.
    qsizetype size() const;

private:
    const PictureSet& pictures_;
    // One store per pitch, so that zooming back and forth lays no box twice.
    QHash<int, QHash<RecipeKey, QPixmap>> boxes_;
};

} // namespace zeziviv
