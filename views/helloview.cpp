#include "views/helloview.h"

#include "platform/drawing/dc.h"

const CRuntimeClass CHelloView::runtimeClass = CRuntimeClass::Creatable<CHelloView, CView>("CHelloView");

const CMessageMap CHelloView::messageMap{&CView::messageMap, {}};

bool CHelloView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

void CHelloView::OnDraw(CDC* pDC)
{
    CGdiObject* oldFont = pDC->SelectStockObject(SYSTEM_FONT);
    CRect rect;
    GetClientRect(&rect);
    rect.OffsetRect(10, 10);
    pDC->DrawText("Hello, World!", -1, &rect, DT_SINGLELINE);
    pDC->SelectObject(oldFont);
}
