/*
 * Makes views by class record, each first put to a test hook that may refuse it; an object that is
 * no CView, or whose window fails, is deleted and null is returned.
 */
#include "platform/docview/viewcreation.h"

#include "platform/docview/view.h"

namespace {

ViewCreationHook& Hook()
{
    static ViewCreationHook hook;
    return hook;
}

}  // namespace

void AfxSetViewCreationHook(ViewCreationHook hook)
{
    Hook() = std::move(hook);
}

CView* AfxCreateView(const CRuntimeClass* viewClass, CCreateContext* context, CWnd* parent, UINT id, const CRect& rect,
                     DWORD style)
{
    // An empty hook refuses nothing.
    if (!viewClass || (Hook() && !Hook()(*viewClass)))
        return nullptr;
    CObject* object = viewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    if (!view->Create(style, rect, parent, id, context)) {
        delete view;
        return nullptr;
    }
    return view;
}
