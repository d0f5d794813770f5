// The pixels of a one-pixel line, as a pure function: the rule LineTo draws by.
//
// A line from `from` to `to` covers one pixel per step along its major axis
// (x when it is at least as wide as it is tall, else y), each pixel the one
// nearest the ideal line; a pixel exactly halfway between two rows (or
// columns) goes to the upper (or left) one. Consecutive pixels touch, at a
// side or a corner. The start pixel is drawn and the end pixel is not, so a
// path of lines draws each joint once.
//
// The ideal line decides which pixels lie between the ends, not the direction:
// drawing from a to b and from b to a covers the same pixels, except that each
// draws its own start and leaves out its own end.
#pragma once

#include "platform/core/types.h"

#include <cstdint>
#include <vector>

// Coordinates beyond this, either way, are out of range: such a line has no
// pixels. Within it the arithmetic is exact in 64 bits.
constexpr int kLineCoordinateLimit = 1 << 27;

// The pixels of the line from `from` to `to` (`to` excluded) that lie inside
// `clip`, in drawing order. A zero-length line has none. The work done is
// bounded by the clip's extent, not by the line's length.
std::vector<CPoint> AfxRasterizeLine(CPoint from, CPoint to, const CRect& clip);

// One step of a line along its major axis: the error term `r`, kept in
// (-den, 0], moves by `rStep`, and the minor coordinate `q` follows it by at
// most one. The line rule and the strokes step alike with it.
inline void AfxStepLine(std::int64_t& q, std::int64_t& r, std::int64_t rStep, std::int64_t den)
{
    r += rStep;
    if (r > 0) {
        ++q;
        r -= den;
    } else if (r <= -den) {
        --q;
        r += den;
    }
}
