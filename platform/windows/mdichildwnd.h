// CMDIChildWnd: a document window inside the main window's MDI client, on a
// QMdiSubWindow: caption, system menu, minimise, maximise, close, resizing.
// It shows its template's shared menu in the main window's bar while active.
//
// The system menu holds Restore, Move, Size, Minimize, Maximize, Close and
// Next, each showing its key (systemcommands.h) and enabled as the window's
// state allows. Its items carry no keys of their own: an item chooses its
// system command through the main frame, as its key does through the main
// frame's one key filter, and OnSysCommand carries it out. Move and Size are
// keyboard moves of an outline of the window (a CTracker).
//
// Functions you may override: CWnd's PreCreateWindow and CFrameWnd's
// OnCreateClient (a splitter's panes, say). The frame's own virtuals are final
// here.
#pragma once

#include "platform/windows/framewnd.h"

#include <memory>

class CTracker;
class QMdiSubWindow;

class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    // The menu the main window shows while this window is active.
    CMenu* GetSharedMenu() const;

    QMdiSubWindow* GetSubWindow() const;

    // A system command for this window: SC_RESTORE, SC_MOVE, SC_SIZE,
    // SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE and SC_CHILDMENU (its system menu
    // opens, the first item highlighted). One the window's state does not
    // allow does nothing. False for any other command.
    bool OnSysCommand(UINT id);

    // --- The layer's own, fixed here: a document window changes none of them -------
    // The document's title, with ":n" when the document has several windows.
    void OnUpdateFrameTitle(bool addToTitle) final;
    void ActivateFrame(int nCmdShow = -1) final;
    QWidget* GetClientWidget() const final;

protected:
    // A sub-window of the main window's MDI client, with its client area and
    // system menu; placed when first shown where the parameters leave it to
    // the system. When it goes, the window active before it comes forward if
    // it was active.
    QWidget* CreateHost(CREATESTRUCT& cs) final;
    bool LoadFrameMenu(UINT id) final;
    // While a move or sizing is under way its keys and the mouse are its own.
    bool WindowProc(QEvent* event) final;

private:
    // Starts a keyboard move (or sizing) of an outline of the window: the
    // arrow keys take it 16 pixels (1 with Ctrl), Enter or a click puts the
    // window there, Esc leaves it where it was. False when one is under way.
    bool StartTracking(bool sizing);
    // Ends the move; with `fix` the window takes the outline's place.
    void StopTracking(bool fix);

    std::unique_ptr<CTracker> m_tracker;
    bool m_shownBefore = false;
    bool m_defaultPosition = true;  // the creation left the position to the MDI client
    bool m_defaultSize = true;      // and the size
};
