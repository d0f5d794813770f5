// CXView: a figure pane. It draws a large X from corner to corner of its
// whole client area at every paint, so the figure always fills the pane, and
// reads nothing from its document.
#pragma once

#include "platform/docview/view.h"

class CXView : public CView {
public:
    CXView();
    ~CXView() override;

    static const CRuntimeClass& GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override;

    void OnDraw(CDC* pDC) override;
};
