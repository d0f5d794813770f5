// CPaletteResize: the dragging of a floating toolbar palette's edges, as plain
// geometry. The band along the palette's frame (its three pixels and one more)
// is where a drag starts; a corner takes its two edges at once. While the drag
// lasts, the pointer's movement from where it started gives the size asked of
// the buttons' area; once the palette has taken the size its buttons wrap to,
// the edge opposite the one dragged goes back where it was.
#pragma once

#include "platform/core/types.h"

class CPaletteResize {
public:
    enum Edge { NoEdge = 0, LeftEdge = 1, RightEdge = 2, TopEdge = 4, BottomEdge = 8 };

    // The edges (Edge bits) at `pos` in a palette of `size`.
    static int EdgesAt(CPoint pos, CSize size);

    bool IsActive() const { return m_edges != NoEdge; }
    // A drag of `edges` starts with the pointer at `globalPos` on a palette whose
    // geometry is `start`.
    void Begin(int edges, CPoint globalPos, const CRect& start);
    void End() { m_edges = NoEdge; }

    // With the pointer at `globalPos`: the size asked of the buttons' area.
    CSize RequestedArea(CPoint globalPos) const;
    // Whether the drag is by the top or bottom edge alone, so that the height
    // decides the buttons' wrapping.
    bool ByHeight() const { return !(m_edges & (LeftEdge | RightEdge)); }
    // Where a palette that is now `size` goes, its undragged edges unmoved.
    CPoint TopLeft(CSize size) const;

private:
    int m_edges = NoEdge;
    CPoint m_origin;  // on the screen
    CRect m_start;    // the palette's geometry when the drag began
};
