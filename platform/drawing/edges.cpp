/*
 * Draws raised and sunken edges as two nested one-pixel frames in palette colours, each side a
 * filled rectangle.
 */
#include "platform/drawing/edges.h"

#include <QPainter>
#include <QPalette>

void AfxDrawFrame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // Top and left stop a pixel short so that bottom and right take the shared corners: in a 10 by
    // 4 rectangle the top is 9 pixels and the right side 4.
    p.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    p.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    p.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

void AfxDrawEdge(QPainter& p, const QRect& r, const QColor& outerTL, const QColor& outerBR, const QColor& innerTL,
                 const QColor& innerBR)
{
    AfxDrawFrame(p, r, outerTL, outerBR);
    AfxDrawFrame(p, r.adjusted(1, 1, -1, -1), innerTL, innerBR);
}

void AfxDrawRaisedEdge(QPainter& p, const QRect& r, const QPalette& pal)
{
    AfxDrawEdge(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow), pal.color(QPalette::Button),
                pal.color(QPalette::Dark));
}

void AfxDrawSunkenEdge(QPainter& p, const QRect& r, const QPalette& pal)
{
    // Sunken swaps each raised pair, so the dark colours lie top and left.
    AfxDrawEdge(p, r, pal.color(QPalette::Shadow), pal.color(QPalette::Light), pal.color(QPalette::Dark),
                pal.color(QPalette::Button));
}
