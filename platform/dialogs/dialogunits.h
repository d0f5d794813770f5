// Dialog geometry as pure functions: dialog units to pixels, and where a box
// is placed when it opens.
#pragma once

#include "platform/core/types.h"

// A horizontal dialog unit is a quarter of the font's average character width,
// a vertical one an eighth of its height; results are rounded to the nearest pixel.
CRect AfxDialogUnitsToPixels(const CRect& units, int averageCharWidth, int charHeight);

// The top-left corner of a box of `size` centred over `owner`, moved inside
// `workArea` where it would stick out (its top-left corner wins when the box
// is larger than the work area).
CPoint AfxCenterBox(CSize size, const CRect& owner, const CRect& workArea);
