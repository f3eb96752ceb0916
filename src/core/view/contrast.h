#pragma once

// The contrast between two colours as the Web Content Accessibility Guidelines
// 2.1 measure it: text wants at least 4.5:1 against its background, the parts of
// a control one must see to use it (a scroll bar's thumb, a focus frame) 3:1.

#include <cstdint>

namespace zeziviv {

// An sRGB colour, eight bits a channel.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// How bright the colour looks, from 0 (black) to 1 (white): its channels made
// linear and weighted as the eye weighs them.
double relativeLuminance(Rgb colour);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two: from 1 (the same
// brightness) to 21 (black and white), whichever colour is given first.
double contrastRatio(Rgb a, Rgb b);

} // namespace zeziviv
