// Plain value types shared by the whole platform: numbers, points, sizes and
// rectangles in device pixels (x to the right, y downwards).
#pragma once

#include <cstdint>

using UINT = unsigned int;
using DWORD = std::uint32_t;
using LRESULT = std::intptr_t;

struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

// A rectangle whose right and bottom edges lie just outside it.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    CPoint TopLeft() const { return {left, top}; }
    // Truncates toward zero, as signed integer division does.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    friend bool operator==(const CRect&, const CRect&) = default;
};
