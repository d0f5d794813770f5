// CDC: the drawing surface a view's OnDraw receives, on a QPainter. Device
// pixels, x to the right and y downwards, the client area's corner at 0, 0.
// A new device context holds the stock system font and black pen.
//
// Its colours come from the palette of the window it paints (the
// application's when it paints an image): text and the stock black pen are
// drawn in the palette's text colour, the one that goes with the window
// colour the views are erased to. That is black under a light theme, and
// light under a dark theme or style sheet, where black would hardly show.
#pragma once

#include "platform/core/types.h"
#include "platform/drawing/gdiobject.h"

#include <vector>

// The toolkit's painter and pen, named only: the platform makes device contexts.
class QPainter;
class QPen;
class QColor;

enum : UINT {
    DT_SINGLELINE = 0x20,
};

class CDC {
public:
    // Only `exposed` (logical pixels, as a paint event asks) need be drawn:
    // lines are rasterised there alone. Null: the whole device.
    explicit CDC(QPainter* painter, const CRect* exposed = nullptr);

    // Selects a stock object; returns the object of its kind selected before.
    CGdiObject* SelectStockObject(int index);
    CGdiObject* SelectObject(CGdiObject* object);
    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CPen* GetCurrentPen() const { return m_pen; }

    // Draws `text` (count -1: up to its terminating zero) in `rect` in the
    // text colour. With DT_SINGLELINE: one line, left- and top-aligned,
    // clipped to the rectangle, never wrapped. Returns the height of the text.
    int DrawText(const char* text, int count, CRect* rect, UINT format);

    // Sets the current position; returns the one before.
    CPoint MoveTo(int x, int y);
    // Draws from the current position to (x, y) with the selected pen, leaving
    // out (x, y) itself, and makes (x, y) the current position. The pixels are
    // the line rule's (linerast.h) whichever way the line runs; on a denser
    // screen a stroke of even weight along the same line, the whole number of
    // device pixels nearest to the pen's width there (stroke.h).
    bool LineTo(int x, int y);

    // Draws the dotted focus frame just inside `rect` in the text colour
    // (focusrect.h), leaving every other pixel as it was.
    void DrawFocusRect(const CRect* rect);

private:
    // The toolkit pen `pen` draws with here: the stock black pen takes the
    // text colour.
    QPen PenOf(const CPen* pen) const;
    // Paints `pixels` in the painter's pen, each a whole pixel at any device
    // pixel ratio.
    void PaintPixels(const std::vector<CPoint>& pixels);
    // Fills m_runs (device pixels) in `colour`.
    void PaintRuns(const QColor& colour);

    QPainter* m_painter;
    COLORREF m_textColor;
    CFont* m_font;
    CPen* m_pen;
    CPoint m_position;
    // The device's pixels per logical pixel, and where lines are rasterised,
    // in device pixels.
    double m_ratio;
    CRect m_clip;
    // The last line's runs, kept so that their room is reused.
    std::vector<CRect> m_runs;
};
