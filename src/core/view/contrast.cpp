/*
 * Applies the WCAG formulas: each channel is scaled to 0..1, made linear, weighted into luminance,
 * and two luminances give a ratio.
 */
#include "core/view/contrast.h"

#include <algorithm>
#include <cmath>

namespace zeziviv {

namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    // The sRGB curve is straight below 0.04045 and a 2.4 power above it.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace zeziviv
