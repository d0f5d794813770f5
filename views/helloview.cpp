/*
 * Draws a fixed greeting in the system font, 10 pixels right and down from the pane's top-left
 * corner, and gives the same constant to assistive tools, so the drawn and the reported text
 * always match.
 */
#include "views/helloview.h"

#include "platform/drawing/dc.h"

namespace {

constexpr const char* kGreeting = "Hello, World!";

}  // namespace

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
    pDC->DrawText(kGreeting, -1, &rect, DT_SINGLELINE);
    pDC->SelectObject(oldFont);
}

std::string CHelloView::GetAccessibleText() const
{
    return kGreeting;
}
