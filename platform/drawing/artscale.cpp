/*
 * Pure choices of which drawing of a picture, and which icon image, suit a screen density or a
 * wanted size.
 */
#include "platform/drawing/artscale.h"

#include <algorithm>
#include <cmath>

ArtStep AfxArtStep(double ratio, std::span<const int> scales)
{
    // A ratio a hair above a whole one (rounding in the toolkit) counts as it.
    const int whole = std::max(1, int(std::ceil(ratio - 1e-6)));
    int best = 1;
    for (const int scale : scales) {
        // Only a divisor of the whole ratio keeps pixels whole: ratio 3 with scales {1, 2} gives
        // {1, 3}.
        if (scale > best && whole % scale == 0)
            best = scale;
    }
    return {best, whole / best};
}

std::size_t AfxIconImageFor(int wanted, std::span<const int> sizes)
{
    std::size_t chosen = 0;
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        const int size = sizes[i];
        const int current = sizes[chosen];
        const bool fits = size >= wanted;
        const bool currentFits = current >= wanted;
        // A fitting image beats any that does not fit, and among fitting ones the smaller wins.
        if (fits && (!currentFits || size < current))
            chosen = i;
        else if (!fits && !currentFits && size > current)
            chosen = i;
    }
    return chosen;
}
