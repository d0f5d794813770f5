#include "platform/drawing/stroke.h"

#include "platform/drawing/linerast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace {

using Wide = std::int64_t;
// The first step's position needs more than 64 bits for lines far out in the
// coordinate range; the steps after it do not.
__extension__ typedef __int128 Wider;

// Ratios are taken in 240ths: exact for halves, thirds, quarters, fifths,
// sixths and eighths, which is what screens are scaled by.
constexpr Wide kRatioUnit = 240;
constexpr double kLargestRatio = 64;

bool InRange(CPoint p)
{
    return p.x >= -kLineCoordinateLimit && p.x <= kLineCoordinateLimit && p.y >= -kLineCoordinateLimit &&
           p.y <= kLineCoordinateLimit;
}

// The floor and the ceiling of n / d, d > 0.
Wider FloorDiv(Wider n, Wider d)
{
    const Wider q = n / d;
    return n % d != 0 && n < 0 ? q - 1 : q;
}

Wider CeilDiv(Wider n, Wider d)
{
    return -FloorDiv(-n, d);
}

}  // namespace

void AfxStrokeLine(CPoint from, CPoint to, const CRect& clip, double ratio, int weight, std::vector<CRect>& runs)
{
    runs.clear();
    if (!InRange(from) || !InRange(to) || weight < 1 || !(ratio > 0))
        return;
    // The ratio as the fraction n / d in lowest terms: 1 / 1 at ratio 1.
    Wide n = std::max<Wide>(1, std::llround(std::min(ratio, kLargestRatio) * kRatioUnit));
    Wide d = kRatioUnit;
    const Wide common = std::gcd(n, d);
    n /= common;
    d /= common;

    // u is the major axis, v the minor one, as in the line rule.
    const bool xMajor = std::abs(Wide(to.x) - from.x) >= std::abs(Wide(to.y) - from.y);
    const auto u = [xMajor](CPoint p) { return Wide(xMajor ? p.x : p.y); };
    const auto v = [xMajor](CPoint p) { return Wide(xMajor ? p.y : p.x); };
    const Wide du = u(to) - u(from);
    if (du == 0)
        return;

    // Measured from the end with the smaller u, so that both directions round
    // the very same values.
    const bool forwards = du > 0;
    const CPoint origin = forwards ? from : to;
    const Wide length = forwards ? du : -du;
    const Wide dv = v(forwards ? to : from) - v(origin);
    const Wide ou = u(origin);
    const Wide ov = v(origin);

    // The logical pixels along the major axis: `from` drawn, `to` left out.
    const Wide uFirst = ou + (forwards ? 0 : 1);
    const Wide uLast = ou + (forwards ? length - 1 : length);
    // Device pixel U lies in logical pixel floor((U + 1/2) / ratio).
    const Wide uClipLo = xMajor ? clip.left : clip.top;
    const Wide uClipHi = xMajor ? clip.right : clip.bottom;
    const Wide vClipLo = xMajor ? clip.top : clip.left;
    const Wide vClipHi = xMajor ? clip.bottom : clip.right;
    const Wide first = Wide(std::max<Wider>(CeilDiv(2 * Wider(n) * uFirst - d, 2 * d), uClipLo));
    const Wide last = Wide(std::min<Wider>(CeilDiv(2 * Wider(n) * (uLast + 1) - d, 2 * d) - 1, uClipHi - 1));
    if (first > last)
        return;

    // The band at device pixel U starts at q = ceil(num(U) / den), the first
    // pixel whose centre lies no more than half the weight above the line:
    // num(U) = n L (2 ov + 1) + dv ((2 U + 1) d - n (2 ou + 1)) - (weight + 1) d L,
    // den = 2 d L. One division finds q at the first U; an error term r, the
    // remainder in (-den, 0], carries it from pixel to pixel.
    const Wide den = 2 * d * length;
    const Wider num = Wider(n) * length * (2 * ov + 1) +
                      Wider(dv) * ((2 * Wider(first) + 1) * d - Wider(n) * (2 * ou + 1)) -
                      Wider(weight + Wide(1)) * d * length;
    Wide q = Wide(CeilDiv(num, den));
    Wide r = Wide(num - Wider(q) * den);
    const Wide rStep = 2 * d * dv;

    const auto emit = [&](Wide runFirst, Wide runLast, Wide top) {
        const Wide lo = std::max(top, vClipLo);
        const Wide hi = std::min(top + weight, vClipHi);
        if (lo >= hi)
            return;
        runs.push_back(xMajor ? CRect{int(runFirst), int(lo), int(runLast + 1), int(hi)}
                              : CRect{int(lo), int(runFirst), int(hi), int(runLast + 1)});
    };
    runs.reserve(std::size_t(last - first + 1));
    Wide runFirst = first;
    Wide runTop = q;
    for (Wide pu = first + 1; pu <= last; ++pu) {
        AfxStepLine(q, r, rStep, den);
        if (q != runTop) {
            emit(runFirst, pu - 1, runTop);
            runFirst = pu;
            runTop = q;
        }
    }
    emit(runFirst, last, runTop);
}
