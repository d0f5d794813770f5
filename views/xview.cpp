#include "views/xview.h"

#include "platform/drawing/dc.h"

const CRuntimeClass CXView::runtimeClass = CRuntimeClass::Creatable<CXView, CView>("CXView");

const CMessageMap CXView::messageMap{&CView::messageMap, {}};

void CXView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    // The right and bottom edges lie just outside the pane, so the strokes
    // reach the far corners and the second starts outside.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->SelectObject(oldPen);
}

std::string CXView::GetFigureName() const
{
    return "X figure";
}
