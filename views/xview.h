// CXView: a figure pane. It draws a large X from corner to corner of its
// whole client area at every paint, so the figure always fills the pane, and
// reads nothing from its document.
#pragma once

#include "platform/docview/view.h"

class CXView : public CView {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    void OnDraw(CDC* pDC) override;
    std::string GetFigureName() const override;
};
