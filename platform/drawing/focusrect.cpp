#include "platform/drawing/focusrect.h"

#include <algorithm>

namespace {

bool IsDot(int x, int y)
{
    return (x + y) % 2 == 0;
}

}  // namespace

std::vector<CPoint> AfxFocusRectPixels(const CRect& rect)
{
    std::vector<CPoint> dots;
    if (rect.IsRectEmpty())
        return dots;
    const int last = rect.right - 1;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const bool edgeRow = y == rect.top || y == rect.bottom - 1;
        // A side row holds the outline's first and last pixel only (one when
        // the rectangle is a single column).
        const int step = edgeRow ? 1 : std::max(last - rect.left, 1);
        for (int x = rect.left; x <= last; x += step) {
            if (IsDot(x, y))
                dots.push_back({x, y});
        }
    }
    return dots;
}
