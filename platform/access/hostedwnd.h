// The window object behind a host widget, for the accessible interfaces: they
// hold the widget, and the object may go a moment before it.
#pragma once

#include "platform/windows/wndhost.h"

// The CWnd of class T whose host is `widget`; null when the widget hosts none,
// another class, or one that has gone.
template <class T>
T* AfxHostedWnd(const QObject* widget)
{
    const CWndHostBase* host = CWndHostBase::Of(widget);
    return host ? dynamic_cast<T*>(host->Wnd()) : nullptr;
}
