// CMDIChildWnd: a document window inside the main window's MDI client, on a
// QMdiSubWindow: caption, system menu, minimise, maximise, close, resizing.
// It shows its template's shared menu in the main window's bar while active.
#pragma once

#include "platform/framewnd.h"

class QMdiSubWindow;

class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    static const CRuntimeClass& GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override;

    // The document's title, with ":n" when the document has several windows.
    void OnUpdateFrameTitle(bool addToTitle) override;
    void ActivateFrame(int nCmdShow = -1) override;
    QWidget* GetClientWidget() const override;
    // The menu the main window shows while this window is active.
    CMenu* GetSharedMenu() const;

    QMdiSubWindow* GetSubWindow() const;

protected:
    // The window active before this one comes forward if this one was active.
    void OnDestroy() override;
    QWidget* CreateFrameWidget(CREATESTRUCT& cs) override;
    bool LoadFrameMenu(UINT id) override;

private:
    static void WatchSystemMenu(QMdiSubWindow* sub, CFrameWnd& mainFrame);

    bool m_shownBefore = false;
};
