// The pixels of a focus rectangle, as a pure function: the rule
// CDC::DrawFocusRect draws by.
//
// The classic dotted frame: the one-pixel outline just inside the rectangle,
// every other pixel of it, on the device's checkerboard (x + y even), so that
// the dots of two rectangles always line up and each corner is a dot or a gap
// the same way wherever the rectangle lies.
#pragma once

#include "platform/core/types.h"

#include <vector>

// The dots of the frame just inside `rect` (right and bottom edges outside it,
// as always), each once, row by row. An empty rectangle has none.
std::vector<CPoint> AfxFocusRectPixels(const CRect& rect);
