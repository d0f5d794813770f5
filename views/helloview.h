// CHelloView: the greeting pane. It draws "Hello, World!" near its top-left
// corner and reads nothing from its document.
#pragma once

#include "platform/docview/view.h"

class CHelloView : public CView {
public:
    CHelloView();
    ~CHelloView() override;

    static const CRuntimeClass& GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override;

    bool PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;
};
