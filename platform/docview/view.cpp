#include "platform/docview/view.h"

#include "platform/core/cmdui.h"
#include "platform/core/qtconvert.h"
#include "platform/core/stdids.h"
#include "platform/docview/document.h"
#include "platform/drawing/dc.h"
#include "platform/windows/createcontext.h"
#include "platform/windows/focuscues.h"
#include "platform/windows/framewnd.h"
#include "platform/windows/wndhost.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// How far the focus cue lies inside the pane's edges.
constexpr int kFocusCueInset = 2;

}  // namespace

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

const CRuntimeClass CView::runtimeClass = CRuntimeClass::Typed<CView, CWnd>("CView");

// clang-format off
const CMessageMap CView::messageMap{&CWnd::messageMap, {
    CreateMessage<&CView::OnCreate>(),
    CommandRange<&CView::OnPaneCmd>(ID_NEXT_PANE, ID_PREV_PANE),
    UpdateCommandRange<&CView::OnUpdatePaneCmd>(ID_NEXT_PANE, ID_PREV_PANE),
    CommandRange<&CView::OnPaneCmd>(ID_WINDOW_SPLIT, ID_WINDOW_SPLIT),
    UpdateCommandRange<&CView::OnUpdatePaneCmd>(ID_WINDOW_SPLIT, ID_WINDOW_SPLIT),
}};
// clang-format on

QWidget* CView::CreateHost(CREATESTRUCT& cs)
{
    QWidget* widget = CWnd::CreateHost(cs);
    // Erased to the window colour before each paint; every size change repaints it all.
    widget->setBackgroundRole(QPalette::Base);
    widget->setAutoFillBackground(true);
    widget->setFocusPolicy(Qt::ClickFocus);
    // A pointer of its own: a widget without one shows its parent's, and a
    // splitter's is the sizing pointer once the pointer has crossed its bar.
    widget->setCursor(Qt::ArrowCursor);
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

bool CView::IsShownInFrame() const
{
    CFrameWnd* frame = GetParentFrame();
    QWidget* widget = GetWidget();
    return frame && widget && frame->GetWidget() && !frame->GetWidget()->isHidden() &&
           widget->isVisibleTo(frame->GetWidget());
}

bool CView::OnPaneCmd(UINT id)
{
    CWnd* parent = GetParent();
    return parent && parent->OnCmdMsg(id, CmdRequest::Execute, nullptr);
}

void CView::OnUpdatePaneCmd(CCmdUI* pCmdUI)
{
    CWnd* parent = GetParent();
    if (!parent || !parent->OnCmdMsg(pCmdUI->m_nID, CmdRequest::Update, pCmdUI))
        pCmdUI->Enable(false);
}

void CView::OnDestroy()
{
    // The window holding the panes has had its say (OnChildDestroy): a view
    // still active leaves its frame none.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, false);
}

bool CView::WindowProc(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(GetWidget());
        // A strip exposed by a moving bar rasterises only the strip.
        const CRect exposed = ToCRect(static_cast<QPaintEvent*>(event)->rect());
        CDC dc(&painter, &exposed);
        OnDraw(&dc);
        if (GetWidget()->hasFocus() && AfxFocusCuesShown(this)) {
            CRect rect;
            GetClientRect(&rect);
            const CRect cue{rect.left + kFocusCueInset, rect.top + kFocusCueInset, rect.right - kFocusCueInset,
                            rect.bottom - kFocusCueInset};
            dc.DrawFocusRect(&cue);
        }
        return true;
    }
    case QEvent::MouseButtonPress:
        AfxShowFocusCues(this, false);
        [[fallthrough]];
    case QEvent::FocusIn:
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
            frame->SetActiveView(this);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key typed in a pane is the pane's alone, as keys are the focus
        // window's and never its parents'. Qt would otherwise step the focus
        // on Tab and Shift+Tab (to the document window's frame, which shows no
        // sign of it) and offer every other key to the splitter, the document
        // window, the client area and the main window in turn, none of which
        // acts on one. Accelerators and menu keys are taken before the pane
        // sees the key (keyfilter.h, the menu bar's shortcut override).
        event->accept();
        return true;
    default:
        break;
    }
    return CWnd::WindowProc(event);
}

void CView::PostNcDestroy()
{
    delete this;
}
