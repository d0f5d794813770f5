#include "frames/childframe.h"

#include "platform/core/cmdui.h"
#include "platform/docview/view.h"
#include "platform/windows/createcontext.h"
#include "resources/resource.h"
#include "views/xview.h"
#include "views/yview.h"

const CRuntimeClass CChildFrame::runtimeClass = CRuntimeClass::Creatable<CChildFrame, CMDIChildWnd>("CChildFrame");

// clang-format off
const CMessageMap CChildFrame::messageMap{&CMDIChildWnd::messageMap, {
    Command<&CChildFrame::OnShowXView>(ID_SHOW_XVIEW),
    UpdateCommand<&CChildFrame::OnUpdateShowXView>(ID_SHOW_XVIEW),
    Command<&CChildFrame::OnShowYView>(ID_SHOW_YVIEW),
    UpdateCommand<&CChildFrame::OnUpdateShowYView>(ID_SHOW_YVIEW),
}};
// clang-format on

bool CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}

bool CChildFrame::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    // 1. The splitter: one row, two columns, filling the frame as its first pane.
    if (!m_splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return false;
    // 2. The left pane: the template's view, the greeting.
    if (!m_splitter.CreateView(0, 0, context->m_pNewViewClass, {100, 100}, context))
        return false;
    // 3. The right pane's class: an X.
    context->m_pNewViewClass = RuntimeClassOf<CXView>();
    // 4. The right pane.
    if (!m_splitter.CreateView(0, 1, context->m_pNewViewClass, {100, 100}, context))
        return false;
    // 5. Both panes exist.
    return true;
}

void CChildFrame::PaneSwap(const CRuntimeClass* viewClass)
{
    // 1. The right pane's view, whatever its class, and its document.
    auto* view = dynamic_cast<CView*>(m_splitter.GetPane(0, 1));
    // 2. A context naming that document only.
    CCreateContext context;
    context.m_pCurrentDoc = view ? view->GetDocument() : nullptr;
    // 3. The new view in place of the old one. It is made first, and the old
    //    one removed only once it exists, so the pane never stands empty: when
    //    it cannot be made, the old view stays. Nothing is reported.
    m_splitter.ReplaceView(0, 1, viewClass, {100, 100}, &context);
    // 4. The panes laid out again.
    m_splitter.RecalcLayout();
}

void CChildFrame::OnShowXView()
{
    PaneSwap(RuntimeClassOf<CXView>());
}

void CChildFrame::OnShowYView()
{
    PaneSwap(RuntimeClassOf<CYView>());
}

void CChildFrame::OnUpdateShowXView(CCmdUI* pCmdUI)
{
    UpdateShowView(pCmdUI, RuntimeClassOf<CXView>());
}

void CChildFrame::OnUpdateShowYView(CCmdUI* pCmdUI)
{
    UpdateShowView(pCmdUI, RuntimeClassOf<CYView>());
}

void CChildFrame::UpdateShowView(CCmdUI* pCmdUI, const CRuntimeClass* viewClass)
{
    const CWnd* pane = m_splitter.GetPane(0, 1);
    pCmdUI->Enable(true);
    pCmdUI->SetCheck(pane && pane->IsKindOf(viewClass) ? 1 : 0);
}
