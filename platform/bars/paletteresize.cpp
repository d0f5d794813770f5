#include "platform/bars/paletteresize.h"

#include "platform/bars/toolbarstyle.h"

int CPaletteResize::EdgesAt(QPoint pos, QSize size)
{
    const int band = kToolBarFloatingFrame + 1;
    int edges = NoEdge;
    if (pos.x() < band)
        edges |= LeftEdge;
    else if (pos.x() >= size.width() - band)
        edges |= RightEdge;
    if (pos.y() < band)
        edges |= TopEdge;
    else if (pos.y() >= size.height() - band)
        edges |= BottomEdge;
    return edges;
}

Qt::CursorShape CPaletteResize::CursorOf(int edges)
{
    if (edges == (LeftEdge | TopEdge) || edges == (RightEdge | BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (RightEdge | TopEdge) || edges == (LeftEdge | BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (LeftEdge | RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

void CPaletteResize::Begin(int edges, QPoint globalPos, QRect start)
{
    m_edges = edges;
    m_origin = globalPos;
    m_start = start;
}

CSize CPaletteResize::RequestedArea(QPoint globalPos) const
{
    const QPoint delta = globalPos - m_origin;
    const int margin = AfxToolBarMargin(true);
    CSize requested{m_start.width() - 2 * margin,
                    m_start.height() - 2 * margin - kPaletteCaptionHeight - kPaletteCaptionGap};
    if (m_edges & LeftEdge)
        requested.cx -= delta.x();
    if (m_edges & RightEdge)
        requested.cx += delta.x();
    if (m_edges & TopEdge)
        requested.cy -= delta.y();
    if (m_edges & BottomEdge)
        requested.cy += delta.y();
    return requested;
}

QPoint CPaletteResize::TopLeft(QSize size) const
{
    const int x = (m_edges & LeftEdge) ? m_start.right() + 1 - size.width() : m_start.x();
    const int y = (m_edges & TopEdge) ? m_start.bottom() + 1 - size.height() : m_start.y();
    return {x, y};
}
