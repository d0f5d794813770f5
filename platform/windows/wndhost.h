// The host widget of a CWnd: a Qt widget class that forwards its events to the
// CWnd and tells it when it is destroyed.
#pragma once

#include "platform/windows/wnd.h"

#include <QEvent>
#include <QWidget>

class CWndHostBase {
public:
    // Enters `self`, the widget this host is, in the table Of reads.
    CWndHostBase(const QObject* self, CWnd* wnd);
    virtual ~CWndHostBase();
    CWndHostBase(const CWndHostBase&) = delete;
    CWndHostBase& operator=(const CWndHostBase&) = delete;

    CWnd* Wnd() const { return m_wnd; }
    void Detach() { m_wnd = nullptr; }

    // The host `object` is, or null. A table lookup rather than a cross-cast
    // from QObject: each idle pass and each key event ask it several times.
    static CWndHostBase* Of(const QObject* object);

protected:
    CWnd* m_wnd;

private:
    const QObject* m_self;
};

template <class QtBase>
class CWndHost : public QtBase, public CWndHostBase {
public:
    template <class... Args>
    explicit CWndHost(CWnd* wnd, Args&&... args) : QtBase(std::forward<Args>(args)...), CWndHostBase(this, wnd)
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
