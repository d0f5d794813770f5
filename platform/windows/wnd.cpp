#include "platform/windows/wnd.h"

#include "platform/core/stdids.h"
#include "platform/windows/wndhost.h"

#include <QWidget>

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (QWidget* widget = m_widget.data()) {
        if (auto* host = dynamic_cast<CWndHostBase*>(widget))
            host->Detach();
        delete widget;
    }
}

const CRuntimeClass& CWnd::GetThisClass()
{
    static const auto cls = CRuntimeClass::Typed<CWnd, CCmdTarget>("CWnd");
    return cls;
}

const CRuntimeClass* CWnd::GetRuntimeClass() const
{
    return &GetThisClass();
}

QWidget* CWnd::GetWidget() const
{
    return m_widget.data();
}

bool CWnd::HasWindow() const
{
    return !m_widget.isNull();
}

bool CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return true;
}

void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy() {}

bool CWnd::WindowProc(QEvent*)
{
    return false;
}

void CWnd::OnNcDestroy()
{
    OnDestroy();
    m_widget.clear();
    PostNcDestroy();
}

int CWnd::SendCreateMessage(CREATESTRUCT& cs)
{
    if (const MessageMapEntry* entry = GetMessageMap()->Find(MessageKind::Create, 0))
        return int(entry->thunk(this, 0, &cs));
    return 0;
}

bool CWnd::CreateHosted(QWidget* host, CREATESTRUCT& cs)
{
    m_widget = host;
    m_nID = cs.id;
    if (SendCreateMessage(cs) == -1) {
        // The window never came to be: the object is not told of its end.
        if (auto* h = dynamic_cast<CWndHostBase*>(host))
            h->Detach();
        m_widget.clear();
        delete host;
        return false;
    }
    return true;
}

bool CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = m_widget.data();
    if (!w)
        return false;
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
    if (QWidget* w = m_widget.data(); w && w->isVisible())
        w->repaint();
}

bool CWnd::DestroyWindow()
{
    QWidget* w = m_widget.data();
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

void CWnd::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

CWnd* CWnd::GetParent() const
{
    return m_widget ? FromWidget(m_widget->parentWidget()) : nullptr;
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<const CWndHostBase*>(w); host && host->Wnd())
            return host->Wnd();
    }
    return nullptr;
}
