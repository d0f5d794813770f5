#include "platform/mdichildwnd.h"

#include "platform/document.h"
#include "platform/doctemplate.h"
#include "platform/mdiframewnd.h"
#include "platform/windownumbers.h"
#include "platform/wndhost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLayout>
#include <QVBoxLayout>

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

const CRuntimeClass& CMDIChildWnd::GetThisClass()
{
    static const auto cls = CRuntimeClass::Typed<CMDIChildWnd, CFrameWnd>("CMDIChildWnd");
    return cls;
}

const CRuntimeClass* CMDIChildWnd::GetRuntimeClass() const
{
    return &GetThisClass();
}

const CMessageMap CMDIChildWnd::messageMap{&CFrameWnd::messageMap, {}};

const CMessageMap* CMDIChildWnd::GetMessageMap() const
{
    return &messageMap;
}

bool CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs);
}

bool CMDIChildWnd::LoadFrameMenu(UINT)
{
    return true;
}

QWidget* CMDIChildWnd::CreateFrameWidget(CREATESTRUCT& cs)
{
    auto* sub = new CWndHost<QMdiSubWindow>(this);
    // The client area: the first pane fills it.
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    sub->setWidget(client);
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(cs.pParent); main && main->GetMDIClient())
        main->GetMDIClient()->addSubWindow(sub);
    sub->hide();
    return sub;
}

QMdiSubWindow* CMDIChildWnd::GetSubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(GetWidget());
}

QWidget* CMDIChildWnd::GetClientWidget() const
{
    QMdiSubWindow* sub = GetSubWindow();
    return sub ? sub->widget() : nullptr;
}

CMenu* CMDIChildWnd::GetSharedMenu() const
{
    CDocument* doc = GetActiveDocument();
    return doc && doc->GetDocTemplate() ? doc->GetDocTemplate()->GetSharedMenu() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle(bool)
{
    CDocument* doc = GetActiveDocument();
    if (!doc)
        return;
    const std::string caption = AfxComposeCaption(doc->GetTitle(), m_nWindow);
    if (GetWindowText() != caption)
        SetWindowText(caption);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    QMdiSubWindow* sub = GetSubWindow();
    if (!sub)
        return;
    if (!m_shownBefore && sub->mdiArea()) {
        // A new window takes three quarters of the client area, placed by the MDI client.
        m_shownBefore = true;
        // The main window may still be hidden, its client area not laid out yet.
        if (QLayout* layout = sub->mdiArea()->window()->layout(); layout && !sub->mdiArea()->isVisible())
            layout->activate();
        const QSize area = sub->mdiArea()->contentsRect().size();
        sub->resize(area.width() * 3 / 4, area.height() * 3 / 4);
    }
    if (nCmdShow == -1)
        sub->show();
    else
        ShowWindow(nCmdShow);
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
}
