// The classic edges that make a rectangle stand out of its face or sink into
// it, drawn in the palette's colours: a one-pixel frame, and a two-pixel edge
// made of two frames.
#pragma once

class QColor;
class QPainter;
class QPalette;
class QRect;

// A one-pixel frame just inside `r`: `topLeft` along the top and left sides,
// `bottomRight` along the bottom and right ones, which take the two corners
// the sides share.
void AfxDrawFrame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

// A two-pixel edge: the outer frame's colours, then the inner one's.
void AfxDrawEdge(QPainter& p, const QRect& r, const QColor& outerTL, const QColor& outerBR, const QColor& innerTL,
                 const QColor& innerBR);

// A button standing out of the face, and one pressed into it (pressed or checked).
void AfxDrawRaisedEdge(QPainter& p, const QRect& r, const QPalette& pal);
void AfxDrawSunkenEdge(QPainter& p, const QRect& r, const QPalette& pal);
