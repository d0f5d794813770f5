// CYView: a figure pane. It draws a large Y across its whole client area at
// every paint: two arms from the top corners meeting at the centre, and a stem
// from the centre down to the bottom edge. It reads nothing from its document.
#pragma once

#include "platform/docview/view.h"

class CYView : public CView {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    void OnDraw(CDC* pDC) override;
    std::string GetFigureName() const override;
};
