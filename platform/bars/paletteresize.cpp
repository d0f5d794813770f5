/*
 * Turns pointer positions into palette edge drags: EdgesAt finds the edges under the pointer,
 * Begin records them with the start point and geometry, RequestedArea turns the pointer's travel
 * into a size for the buttons' area, and TopLeft places the resized palette.
 */
#include "platform/bars/paletteresize.h"

#include "platform/bars/toolbarstyle.h"

int CPaletteResize::EdgesAt(CPoint pos, CSize size)
{
    const int band = kToolBarFloatingFrame + 1;
    int edges = NoEdge;
    // Left is tested first, so on a palette narrower than two bands the left edge wins; top
    // likewise wins over bottom.
    if (pos.x < band)
        edges |= LeftEdge;
    else if (pos.x >= size.cx - band)
        edges |= RightEdge;
    if (pos.y < band)
        edges |= TopEdge;
    else if (pos.y >= size.cy - band)
        edges |= BottomEdge;
    return edges;
}

void CPaletteResize::Begin(int edges, CPoint globalPos, const CRect& start)
{
    m_edges = edges;
    m_origin = globalPos;
    m_start = start;
}

CSize CPaletteResize::RequestedArea(CPoint globalPos) const
{
    const int dx = globalPos.x - m_origin.x;
    const int dy = globalPos.y - m_origin.y;
    const int margin = AfxToolBarMargin(true);
    // Dragging the left or top edge outward gives a negative delta, which is why those deltas are
    // subtracted.
    CSize requested{m_start.Width() - 2 * margin,
                    m_start.Height() - 2 * margin - kPaletteCaptionHeight - kPaletteCaptionGap};
    if (m_edges & LeftEdge)
        requested.cx -= dx;
    if (m_edges & RightEdge)
        requested.cx += dx;
    if (m_edges & TopEdge)
        requested.cy -= dy;
    if (m_edges & BottomEdge)
        requested.cy += dy;
    return requested;
}

CPoint CPaletteResize::TopLeft(CSize size) const
{
    const int x = (m_edges & LeftEdge) ? m_start.right - size.cx : m_start.left;
    const int y = (m_edges & TopEdge) ? m_start.bottom - size.cy : m_start.top;
    return {x, y};
}
