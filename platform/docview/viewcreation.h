// Creating a view by class: the one way frames and splitters make their panes.
// The view's object comes from `viewClass`'s record, its window is made
// by CWnd::Create as child `id` of `parent` at `rect`, and the view attaches
// itself to the context's document as it is created.
#pragma once

#include "platform/core/types.h"

#include <functional>

struct CCreateContext;
struct CRuntimeClass;
class CView;
class CWnd;

// The new view, or null (nothing left behind) when there is no class, the
// class makes no view, or its window cannot be created.
CView* AfxCreateView(const CRuntimeClass* viewClass, CCreateContext* context, CWnd* parent, UINT id, const CRect& rect,
                     DWORD style);

// A test seam: when set, it is asked before each view is made and a false
// answer makes that creation fail as if the window could not be created.
using ViewCreationHook = std::function<bool(const CRuntimeClass& viewClass)>;
void AfxSetViewCreationHook(ViewCreationHook hook);
