// CChildFrame: the document window of Vantor's document type.
#pragma once

#include "platform/windows/mdichildwnd.h"

class CChildFrame : public CMDIChildWnd {
public:
    CChildFrame();
    ~CChildFrame() override;

    static const CRuntimeClass& GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

    bool PreCreateWindow(CREATESTRUCT& cs) override;
};
