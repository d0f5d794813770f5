#include "views/yview.h"

#include "platform/drawing/dc.h"

const CRuntimeClass CYView::runtimeClass = CRuntimeClass::Creatable<CYView, CView>("CYView");

const CMessageMap CYView::messageMap{&CView::messageMap, {}};

void CYView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    // With an odd size the centre falls on the upper or left middle pixel.
    const CPoint centre = rect.CenterPoint();
    // The arms as one open path: top-left corner, centre, top-right corner.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(centre.x, centre.y);
    pDC->LineTo(rect.right, rect.top);
    // The stem, straight down to the bottom edge.
    pDC->MoveTo(centre.x, centre.y);
    pDC->LineTo((rect.right + rect.left) / 2, rect.bottom);
    pDC->SelectObject(oldPen);
}

std::string CYView::GetFigureName() const
{
    return "Y figure";
}
