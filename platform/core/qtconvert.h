// The platform's plain geometry (types.h) to Qt's and back. A CRect's right
// and bottom edges lie just outside it, a QRect's right() and bottom() on its
// last pixel: both name the same pixels.
#pragma once

#include "platform/core/types.h"

#include <QPoint>
#include <QRect>
#include <QSize>

inline QPoint ToQPoint(CPoint p)
{
    return {p.x, p.y};
}

inline CPoint ToCPoint(QPoint p)
{
    return {p.x(), p.y()};
}

inline CSize ToCSize(QSize s)
{
    return {s.width(), s.height()};
}

inline QRect ToQRect(const CRect& r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

inline CRect ToCRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
