#include "platform/docview/view.h"

#include "platform/docview/createcontext.h"
#include "platform/drawing/dc.h"
#include "platform/docview/document.h"
#include "platform/windows/framewnd.h"
#include "platform/core/stdids.h"
#include "platform/windows/wndhost.h"

#include <QPainter>
#include <QPaintEvent>

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

const CRuntimeClass CView::runtimeClass = CRuntimeClass::Typed<CView, CWnd>("CView");

const CMessageMap CView::messageMap{&CWnd::messageMap, {
    CreateMessage<&CView::OnCreate>(),
}};

QWidget* CView::CreateHost(CREATESTRUCT& cs)
{
    QWidget* widget = CWnd::CreateHost(cs);
    // Erased to the window colour before each paint; every size change repaints it all.
    widget->setBackgroundRole(QPalette::Base);
    widget->setAutoFillBackground(true);
    widget->setFocusPolicy(Qt::ClickFocus);
    return widget;
}

int CView::OnCreate(CREATESTRUCT* cs)
{
    if (cs->lpCreateParams && cs->lpCreateParams->m_pCurrentDoc)
        cs->lpCreateParams->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnInitialUpdate()
{
    Invalidate();
}

void CView::OnActivateView(bool activate, CView*, CView*)
{
    if (activate && GetWidget())
        GetWidget()->setFocus(Qt::OtherFocusReason);
}

std::string CView::GetAccessibleText() const
{
    return {};
}

std::string CView::GetFigureName() const
{
    return {};
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd))
            return frame;
    }
    return nullptr;
}

bool CView::IsShownInFrame() const
{
    CFrameWnd* frame = GetParentFrame();
    QWidget* widget = GetWidget();
    return frame && widget && frame->GetWidget() && !frame->GetWidget()->isHidden() &&
           widget->isVisibleTo(frame->GetWidget());
}

void CView::OnDestroy()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, false);
}

bool CView::WindowProc(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(GetWidget());
        CDC dc(&painter);
        OnDraw(&dc);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
            frame->SetActiveView(this);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(event);
}

void CView::PostNcDestroy()
{
    delete this;
}
