#include "views/xview.h"

#include "platform/drawing/dc.h"

CXView::CXView() = default;
CXView::~CXView() = default;

const CRuntimeClass& CXView::GetThisClass()
{
    static const auto cls = CRuntimeClass::Creatable<CXView, CView>("CXView");
    return cls;
}

const CRuntimeClass* CXView::GetRuntimeClass() const
{
    return &GetThisClass();
}

const CMessageMap CXView::messageMap{&CView::messageMap, {}};

const CMessageMap* CXView::GetMessageMap() const
{
    return &messageMap;
}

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
