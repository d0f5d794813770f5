/*
 * Ties a CWnd to its host QWidget and runs the window's creation and destruction. CreateEx fills a
 * CREATESTRUCT and lets PreCreateWindow change it. It then gets a widget from the virtual
 * CreateHost, applies the text and geometry, sends the Create entry of the message map and sets
 * visibility. m_widget is set in CreateEx and cleared by OnNcDestroy, which the host calls as it
 * goes; operations return false or do nothing while it is null. Navigation walks Qt's widget tree
 * and maps widgets back to CWnds through CWndHostBase.
 */
#include "platform/windows/wnd.h"

#include "platform/core/qtconvert.h"
#include "platform/core/stdids.h"
#include "platform/windows/framewnd.h"
#include "platform/windows/wndhost.h"

#include <QWidget>

#include <vector>

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (QWidget* widget = m_widget) {
        if (CWndHostBase* host = CWndHostBase::Of(widget))
            host->Detach();
        delete widget;
    }
}

const CRuntimeClass CWnd::runtimeClass = CRuntimeClass::Typed<CWnd, CCmdTarget>("CWnd");

bool CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return true;
}

void CWnd::OnDestroy() {}

void CWnd::OnChildDestroy(CWnd*) {}

void CWnd::PostNcDestroy() {}

bool CWnd::WindowProc(QEvent*)
{
    return false;
}

// Order matters. GetParent needs m_widget, so the parent is told first. PostNcDestroy comes last
// because it may delete this object, so no member may be touched after it.
void CWnd::OnNcDestroy()
{
    if (CWnd* parent = GetParent())
        parent->OnChildDestroy(this);
    OnDestroy();
    m_widget = nullptr;
    PostNcDestroy();
}

bool CWnd::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, CCreateContext* context)
{
    // An empty name sets no title.
    return CreateEx(style, {}, rect.left, rect.top, rect.Width(), rect.Height(), parent, id, context);
}

bool CWnd::CreateEx(DWORD style, std::string_view name, int x, int y, int cx, int cy, CWnd* parent, UINT id,
                    CCreateContext* context)
{
    // An object holds one window at a time.
    if (HasWindow())
        return false;
    CREATESTRUCT cs;
    cs.lpCreateParams = context;
    cs.pParent = parent;
    cs.id = id;
    cs.style = style;
    cs.name = std::string(name);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    // 1. The class may change the parameters, or refuse.
    if (!PreCreateWindow(cs))
        return false;
    // 2. The host widget, made by the class; it places what the parameters
    //    leave to the system.
    QWidget* host = CreateHost(cs);
    if (!host)
        return false;
    // Set before the creation message, so that its handler finds the window in place.
    m_widget = host;
    // Read after PreCreateWindow, so an id it changed is the one kept.
    m_nID = cs.id;
    // 3. The text, position and size the parameters name.
    if (!cs.name.empty())
        host->setWindowTitle(QString::fromStdString(cs.name));
    // Both coordinates must be given. Example: x 10 with y at kUseDefault leaves the position to
    // the host.
    if (cs.x != CREATESTRUCT::kUseDefault && cs.y != CREATESTRUCT::kUseDefault)
        host->move(cs.x, cs.y);
    if (cs.cx != CREATESTRUCT::kUseDefault && cs.cy != CREATESTRUCT::kUseDefault)
        host->resize(cs.cx, cs.cy);
    // 4. The creation message. On -1 the window never came to be: it goes, and
    //    the object is not told of its end.
    if (SendCreateMessage(cs) == -1) {
        if (CWndHostBase* h = CWndHostBase::Of(host))
            h->Detach();
        m_widget = nullptr;
        delete host;
        return false;
    }
    // 5. Shown, or kept hidden when its parent shows.
    host->setVisible((cs.style & WS_VISIBLE) != 0);
    return true;
}

QWidget* CWnd::CreateHost(CREATESTRUCT& cs)
{
    // A child goes into its parent's client widget, which for a frame is its client area; with no
    // parent the widget is top-level.
    return new CWndHost<QWidget>(this, cs.pParent ? cs.pParent->GetClientWidget() : nullptr);
}

int CWnd::SendCreateMessage(CREATESTRUCT& cs)
{
    // Without a Create entry the creation goes on; with one, a handler result of -1 makes it fail.
    if (const MessageMapEntry* entry = GetMessageMap()->Find(MessageKind::Create, 0))
        return int(entry->thunk(this, 0, &cs));
    return 0;
}

QWidget* CWnd::GetClientWidget() const
{
    return m_widget;
}

bool CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = m_widget;
    if (!w)
        return false;
    // The return value reports visibility from before the call; any nCmdShow not listed below
    // simply shows the window.
    const bool wasVisible = w->isVisible();
    switch (nCmdShow) {
    case SW_HIDE:
        w->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        w->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        w->showMaximized();
        break;
    case SW_RESTORE:
        w->showNormal();
        break;
    default:
        w->show();
        break;
    }
    return wasVisible;
}

void CWnd::UpdateWindow()
{
    // A hidden window is not repainted.
    if (QWidget* w = m_widget; w && w->isVisible())
        w->repaint();
}

bool CWnd::DestroyWindow()
{
    QWidget* w = m_widget;
    if (!w)
        return false;
    delete w;  // the host runs the destruction steps
    return true;
}

bool CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

bool CWnd::IsZoomed() const
{
    return m_widget && m_widget->isMaximized();
}

bool CWnd::IsIconic() const
{
    return m_widget && m_widget->isMinimized();
}

bool CWnd::IsIconicOrInIconic() const
{
    // Starts with this window and climbs through each parent to the top.
    for (const CWnd* wnd = this; wnd; wnd = wnd->GetParent()) {
        if (wnd->IsIconic())
            return true;
    }
    return false;
}

void CWnd::SetWindowText(std::string_view text)
{
    if (m_widget)
        m_widget->setWindowTitle(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

std::string CWnd::GetWindowText() const
{
    return m_widget ? m_widget->windowTitle().toStdString() : std::string();
}

void CWnd::GetClientRect(CRect* rect) const
{
    *rect = {};
    if (m_widget) {
        rect->right = m_widget->width();
        rect->bottom = m_widget->height();
    }
}

void CWnd::MoveWindow(const CRect& rect)
{
    if (m_widget)
        m_widget->setGeometry(ToQRect(rect));
}

void CWnd::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

CWnd* CWnd::GetParent() const
{
    // The parent widget may be a frame's client area rather than a host, so FromWidget climbs to
    // the nearest host.
    return m_widget ? FromWidget(m_widget->parentWidget()) : nullptr;
}

namespace {

// The windows whose hosts lie directly in `wnd`'s client area, in creation order.
std::vector<CWnd*> ChildWindows(const CWnd& wnd)
{
    std::vector<CWnd*> children;
    if (const QWidget* client = wnd.GetClientWidget()) {
        // Only direct children; widgets that are not hosts, or hosts with no CWnd, are skipped.
        for (const QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (const CWndHostBase* host = CWndHostBase::Of(child); host && host->Wnd())
                children.push_back(host->Wnd());
        }
    }
    return children;
}

}  // namespace

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
        // The search starts at the parent, so a frame never returns itself.
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd))
            return frame;
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(UINT id) const
{
    // Only this window's own children are searched, and the first one with the id wins.
    for (CWnd* child : ChildWindows(*this)) {
        if (child->GetDlgCtrlID() == id)
            return child;
    }
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(UINT id) const
{
    const std::vector<CWnd*> children = ChildWindows(*this);
    // The first child with the id is taken, unless something inside it carries the same id, in
    // which case the deeper window wins.
    for (CWnd* child : children) {
        if (child->GetDlgCtrlID() == id) {
            CWnd* nested = child->GetDescendantWindow(id);
            return nested ? nested : child;
        }
    }
    // No direct match: each child's whole subtree is searched in turn, so the first child's deep
    // windows come before the second child's.
    for (CWnd* child : children) {
        if (CWnd* found = child->GetDescendantWindow(id))
            return found;
    }
    return nullptr;
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    // Starts at the widget itself, so a host returns its own CWnd; hosts with no CWnd are passed
    // over.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const CWndHostBase* host = CWndHostBase::Of(w); host && host->Wnd())
            return host->Wnd();
    }
    return nullptr;
}
