// CMainFrame: Vantor's one top-level window, holding the menu bar, the
// toolbar, the status bar and the client area in which the document windows live.
#pragma once

#include "platform/bars/statusbar.h"
#include "platform/bars/toolbar.h"
#include "platform/windows/mdiframewnd.h"

class CMainFrame : public CMDIFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    bool PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    CStatusBar m_statusBar;
    CToolBar m_toolBar;

    int OnCreate(CREATESTRUCT* cs);
};
