// CMDIChildWnd: a document window inside the main window's MDI client, on a
// QMdiSubWindow: caption, system menu, minimise, maximise, close, resizing.
// It shows its template's shared menu in the main window's bar while active.
//
// The system menu holds Restore, Move, Size, Minimize, Maximize, Close (Ctrl+F4)
// and Next (Ctrl+F6), enabled as the window's state allows; Move and Size are
// Qt's keyboard moving and sizing. It carries no keys of its own: those go
// through the main frame's one key filter.
#pragma once

#include "platform/windows/framewnd.h"

class CMDIFrameWnd;
class QMdiSubWindow;

class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    // The document's title, with ":n" when the document has several windows.
    void OnUpdateFrameTitle(bool addToTitle) override;
    void ActivateFrame(int nCmdShow = -1) override;
    QWidget* GetClientWidget() const override;
    // The menu the main window shows while this window is active.
    CMenu* GetSharedMenu() const;

    QMdiSubWindow* GetSubWindow() const;

protected:
    // A sub-window of the main window's MDI client, with its client area and
    // system menu; placed when first shown where the parameters leave it to
    // the system. When it goes, the window active before it comes forward if
    // it was active.
    QWidget* CreateHost(CREATESTRUCT& cs) override;
    bool LoadFrameMenu(UINT id) override;

private:
    bool m_shownBefore = false;
    bool m_defaultPosition = true;  // the creation left the position to the MDI client
    bool m_defaultSize = true;      // and the size
};
