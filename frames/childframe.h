// CChildFrame: the document window of Vantor's document type.
#pragma once

#include "platform/windows/mdichildwnd.h"

class CChildFrame : public CMDIChildWnd {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    bool PreCreateWindow(CREATESTRUCT& cs) override;
};
