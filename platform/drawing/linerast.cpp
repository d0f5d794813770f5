#include "platform/drawing/linerast.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using Wide = std::int64_t;

bool InRange(CPoint p)
{
    return p.x >= -kLineCoordinateLimit && p.x <= kLineCoordinateLimit && p.y >= -kLineCoordinateLimit &&
           p.y <= kLineCoordinateLimit;
}

// The ceiling of n / d, d > 0.
Wide CeilDiv(Wide n, Wide d)
{
    return n / d + (n % d > 0 ? 1 : 0);
}

}  // namespace

std::vector<CPoint> AfxRasterizeLine(CPoint from, CPoint to, const CRect& clip)
{
    std::vector<CPoint> pixels;
    if (!InRange(from) || !InRange(to))
        return pixels;

    // u is the major axis, v the minor one.
    const bool xMajor = std::abs(Wide(to.x) - from.x) >= std::abs(Wide(to.y) - from.y);
    const auto u = [xMajor](CPoint p) { return Wide(xMajor ? p.x : p.y); };
    const auto v = [xMajor](CPoint p) { return Wide(xMajor ? p.y : p.x); };
    const Wide du = u(to) - u(from);
    if (du == 0)
        return pixels;

    // Measured from the end with the smaller u, so that both directions round
    // the very same values. t counts steps from there; `from` is at t = 0
    // going forwards and at t = length going backwards, and `to` is left out.
    const bool forwards = du > 0;
    const CPoint origin = forwards ? from : to;
    const Wide length = forwards ? du : -du;
    const Wide dv = v(forwards ? to : from) - v(origin);

    const Wide uClipLo = xMajor ? clip.left : clip.top;
    const Wide uClipHi = xMajor ? clip.right : clip.bottom;
    const Wide vClipLo = xMajor ? clip.top : clip.left;
    const Wide vClipHi = xMajor ? clip.bottom : clip.right;
    const Wide tLo = std::max<Wide>(forwards ? 0 : 1, uClipLo - u(origin));
    const Wide tHi = std::min<Wide>(forwards ? length - 1 : length, uClipHi - 1 - u(origin));
    if (tLo > tHi)
        return pixels;

    // The pixel at step t is v(origin) + q, q being t * dv / length rounded to
    // the nearest integer, a half downwards: q = ceil((2 t dv - length) / 2 length).
    // One division finds q at the first step; an error term r, the remainder
    // in (-2 length, 0], carries it from step to step.
    const Wide den = 2 * length;
    const Wide firstT = forwards ? tLo : tHi;
    const Wide num = 2 * firstT * dv - length;
    Wide q = CeilDiv(num, den);
    Wide r = num - q * den;
    const Wide rStep = forwards ? 2 * dv : -2 * dv;
    const Wide uStep = forwards ? 1 : -1;
    Wide pu = u(origin) + firstT;
    pixels.reserve(std::size_t(tHi - tLo + 1));
    for (Wide i = 0; i <= tHi - tLo; ++i) {
        const Wide pv = v(origin) + q;
        if (pv >= vClipLo && pv < vClipHi)
            pixels.push_back(xMajor ? CPoint{int(pu), int(pv)} : CPoint{int(pv), int(pu)});
        pu += uStep;
        AfxStepLine(q, r, rStep, den);
    }
    return pixels;
}
