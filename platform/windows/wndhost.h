// The host widget of a CWnd: a Qt widget class that forwards its events to the
// CWnd and tells it when it is destroyed.
#pragma once

#include "platform/windows/wnd.h"

#include <QEvent>
#include <QWidget>

class CWndHostBase {
public:
    explicit CWndHostBase(CWnd* wnd) : m_wnd(wnd) {}
    virtual ~CWndHostBase() = default;
    CWnd* Wnd() const { return m_wnd; }
    void Detach() { m_wnd = nullptr; }

protected:
    CWnd* m_wnd;
};

template <class QtBase>
class CWndHost : public QtBase, public CWndHostBase {
public:
    template <class... Args>
    explicit CWndHost(CWnd* wnd, Args&&... args) : QtBase(std::forward<Args>(args)...), CWndHostBase(wnd)
    {
    }

    ~CWndHost() override
    {
        // Children's windows end before their parent's, so a view still finds
        // its frame when it detaches.
        const auto children = this->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children)
            delete child;
        if (CWnd* wnd = m_wnd) {
            m_wnd = nullptr;
            wnd->OnNcDestroy();
        }
    }

protected:
    bool event(QEvent* e) override
    {
        if (m_wnd && m_wnd->WindowProc(e))
            return true;
        return QtBase::event(e);
    }
};
