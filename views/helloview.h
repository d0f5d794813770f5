// CHelloView: the greeting pane. It draws "Hello, World!" near its top-left
// corner and reads nothing from its document.
#pragma once

#include "platform/docview/view.h"

class CHelloView : public CView {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    bool PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;
    // What it draws, for assistive tools.
    std::string GetAccessibleText() const override;
};
