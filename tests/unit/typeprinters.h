// Readable failures for the platform's plain geometry: "{10, 30, 390, 310}"
// rather than a dump of bytes. GoogleTest finds these by the types' namespace.
#pragma once

#include "platform/core/types.h"

#include <ostream>

inline void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "{" << p.x << ", " << p.y << "}";
}

inline void PrintTo(const CSize& s, std::ostream* os)
{
    *os << "{" << s.cx << ", " << s.cy << "}";
}

inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
