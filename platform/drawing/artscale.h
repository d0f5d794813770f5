// Which drawing of a picture a screen gets, and how it is brought to the
// screen's density: pictures drawn on a pixel grid stay sharp only when each
// of their pixels becomes a whole number of the screen's.
#pragma once

#include <cstddef>
#include <span>

// The drawing at `scale` times the picture's size, each of its pixels made a
// `factor` x `factor` square. When scale * factor is not the ratio itself, the
// result is then smoothed down to it once.
struct ArtStep {
    int scale;
    int factor;
};

// For a device pixel ratio: the next whole ratio up, from the largest drawing
// that divides it (`scales` holds 1, the picture's own size). At 1.5 with a
// drawing at 2 that is the drawing at 2 smoothed down, which keeps its detail;
// at 3 the picture's own pixels tripled.
ArtStep AfxArtStep(double ratio, std::span<const int> scales);

// Of square images `sizes` (in any order), the one to show `wanted` pixels
// wide: the one that size, else the smallest larger one, to be smoothed down,
// else the largest. No image is enlarged by a fraction where a larger one
// exists. Returns its index; `sizes` is not empty.
std::size_t AfxIconImageFor(int wanted, std::span<const int> sizes);
