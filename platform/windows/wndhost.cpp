#include "platform/windows/wndhost.h"

#include <unordered_map>

namespace {

// Every live host by its widget. Hosts are made and destroyed on the GUI thread only.
std::unordered_map<const QObject*, CWndHostBase*>& Hosts()
{
    static std::unordered_map<const QObject*, CWndHostBase*> hosts;
    return hosts;
}

}  // namespace

CWndHostBase::CWndHostBase(const QObject* self, CWnd* wnd) : m_wnd(wnd), m_self(self)
{
    Hosts().emplace(self, this);
}

CWndHostBase::~CWndHostBase()
{
    Hosts().erase(m_self);
}

CWndHostBase* CWndHostBase::Of(const QObject* object)
{
    const auto& hosts = Hosts();
    const auto found = hosts.find(object);
    return found == hosts.end() ? nullptr : found->second;
}
