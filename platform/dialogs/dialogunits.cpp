/*
 * Turns template units into pixels and places a box, with integer arithmetic only.
 */
#include "platform/dialogs/dialogunits.h"

#include <algorithm>

namespace {

// Rounds half away from zero, using 64 bits for the product: 5*7/4 gives (35+2)/4 = 9, -5*7/4
// gives (-35-2)/4 = -9.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

CRect AfxDialogUnitsToPixels(const CRect& units, int averageCharWidth, int charHeight)
{
    return {MulDiv(units.left, averageCharWidth, 4), MulDiv(units.top, charHeight, 8),
            MulDiv(units.right, averageCharWidth, 4), MulDiv(units.bottom, charHeight, 8)};
}

CPoint AfxCenterBox(CSize size, const CRect& owner, const CRect& workArea)
{
    int x = owner.left + (owner.Width() - size.cx) / 2;
    int y = owner.top + (owner.Height() - size.cy) / 2;
    // Box 300 wide, owner 900..1100, area 0..1000: x 850 becomes 700.
    x = std::max(std::min(x, workArea.right - size.cx), workArea.left);
    y = std::max(std::min(y, workArea.bottom - size.cy), workArea.top);
    return {x, y};
}
