// CMainFrame: Vantor's one top-level window, holding the menu bar, the bars
// and the client area in which the document windows live.
#pragma once

#include "platform/mdiframewnd.h"

class CMainFrame : public CMDIFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    static const CRuntimeClass& GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override;

    bool PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    int OnCreate(CREATESTRUCT* cs);
};
