// How GoogleTest prints the platform's plain types in a failure:
// "{10, 30, 390, 310}" rather than a dump of bytes. Every test file that
// compares these types includes it: GoogleTest's printer for a type is one
// function for the whole test program, so one file without these printers
// could turn every file's failures back into bytes.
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
