// CFrameWnd: a frame window on QMainWindow: title, menu bar, accelerators,
// command routing and the idle updates of what it shows.
//
// Functions you may override: PreCreateWindow, OnCreateClient, and through the
// message map the creation handler (call CFrameWnd::OnCreate first). The other
// virtuals are the layer's own, for its MDI frames to change.
#pragma once

#include "platform/core/stdids.h"
#include "platform/menus/menu.h"
#include "platform/windows/wnd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct AcceleratorResource;
struct CCreateContext;
struct KeyStroke;
class CControlBar;
class CDocument;
class CFrameBars;
class CView;
class QWindow;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    // --- Functions you may override ---------------------------------------
    // Besides CWnd's: fills the client area. The default creates one view of
    // the context's class as the first pane (AFX_IDW_PANE_FIRST).
    virtual bool OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);

    // --- Views and documents ---------------------------------------------------
    CView* GetActiveView() const { return m_pViewActive; }
    // Makes `view` the active view; with `notify` it takes the keyboard focus.
    void SetActiveView(CView* view, bool notify = true);
    // Creates a view of the context's class as child `id` of this frame, in
    // its client area; null when it cannot be created. Where the view goes is
    // the layout's business (RecalcLayout).
    CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // The sunken 2-pixel edge round the client area, inside which the first
    // pane lies: document windows have it, and a splitter takes it away to
    // draw borders of its own.
    void ModifyClientEdge(bool on);
    bool HasClientEdge() const { return m_clientEdge; }
    // After creation: the first pane becomes the active view, every view gets
    // its initial update, and with `makeVisible` the window shows.
    void InitialUpdateFrame(CDocument* doc, bool makeVisible);
    // The window's number among its document's windows (0: the only one).
    int m_nWindow = -1;

    // --- Command routing ----------------------------------------------------
    // A menu item, a toolbar button and a key all choose a command the same
    // way: PostCommand. The command runs (update first) once the event that
    // chose it has been handled, so its handler may destroy the window, menu
    // or bar that event belongs to. A key is still taken at once: the tables
    // alone (TranslateKey) say whether it names a command, and one that does
    // never reaches the focus widget, even when its command proves disabled.
    // GetCommandRoute, OnCommand and TranslateKey are with the layer's own below.
    //
    // The targets GetCommandRoute names, in a list made for them in one allocation.
    std::vector<CCmdTarget*> CommandTargets();
    // Runs OnCommand(id) once the current event has been handled.
    void PostCommand(UINT id);
    // The key filter's sink (keyfilter.h): a key that reached the main
    // frame's window, or a floating palette of its, goes through the main
    // frame's TranslateKey; one that names a command is taken, and the
    // command posted.
    static bool TakeKeyForMainFrame(QWindow* window, const KeyStroke& key);

    // --- Control bars (the work is CFrameBars') ------------------------------
    void EnableDocking(DWORD dockStyle);
    void DockControlBar(CControlBar* bar);
    void ShowControlBar(CControlBar* bar, bool show, bool delay);
    // The bar whose window identifier is `id`, or null.
    CControlBar* GetControlBar(UINT id) const;
    CFrameBars& Bars() const { return *m_bars; }

    // --- The status bar's message pane ----------------------------------------
    void SetMessageText(std::string_view text);
    // The prompt of command `id`: its string up to the first newline.
    void SetMessageText(UINT id);
    // A menu item was highlighted: its prompt shows (nothing for 0, which
    // stands for separators and popup titles).
    void OnMenuSelect(UINT id);
    // A menu closed: the idle text returns.
    void OnMenuClosed();
    // What a menu of this frame reports to it.
    CMenu::Callbacks MenuCallbacks(CMenu* menu);

    // The menu the bar shows.
    CMenu* GetMenuBar() const { return m_pMenuShown; }

    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(std::string_view title) { m_strTitle = std::string(title); }

    // --- The layer's own: to call, not to override -----------------------------
    // Loads the frame from resource `id`: title from the string, icon, menu and
    // accelerator table of that number; creates the window hidden at the
    // system's default position and size. False, with no window left, when the
    // menu is missing or creation fails (including the creation handler's -1).
    virtual bool LoadFrame(UINT id, DWORD style, CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // The active view's document, or null.
    virtual CDocument* GetActiveDocument() const;
    // Places the first pane (the child window AFX_IDW_PANE_FIRST: a view, or
    // the splitter holding the views) over the whole client area; Qt's main
    // window places the bars around that area. Runs whenever the client area
    // changes size.
    virtual void RecalcLayout();
    // The frame's client area, where its panes lie.
    QWidget* GetClientWidget() const override;
    // Asks the documents, then destroys the window.
    virtual void OnClose();
    // What the MDI frames change (final there).
    // Recomposes the title (with FWS_ADDTOTITLE).
    virtual void OnUpdateFrameTitle(bool addToTitle);
    // Shows the window and brings it to the front.
    virtual void ActivateFrame(int nCmdShow = -1);
    // The targets a command from this frame is offered to, in order.
    virtual void GetCommandRoute(std::vector<CCmdTarget*>& route);
    // Runs a command now: update first, then carry it out if still enabled.
    // SC_KEYMENU is the system's: the menu bar takes the keyboard or gives it back.
    virtual bool OnCommand(UINT id);
    // Runs the update handlers of a popup's items (when it is about to show).
    virtual void UpdateMenuPopup(CMenu& menu, QMenu* popup);
    // The command a key names in the frame's accelerator table, if any; for
    // a frame that shows a menu bar, then the system's F10 (SC_KEYMENU).
    virtual std::optional<UINT> TranslateKey(const KeyStroke& key) const;
    // The idle pass: pending title, bars and panes. Update handlers only say
    // what an item shows: the targets of the pass's route live through it.
    virtual void OnIdleUpdateCmdUI();

protected:
    int OnCreate(CREATESTRUCT* cs);
    // The bar toggles: the command number is the bar's window identifier.
    bool OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // CAP, NUM and SCRL: enabled exactly while the lock key is on.
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    // --- The layer's own -----------------------------------------------------------
    bool WindowProc(QEvent* event) override;
    void PostNcDestroy() override;

    // A main window with its client area, three quarters of the work area
    // unless the parameters give a size; MDI child frames use a sub-window.
    QWidget* CreateHost(CREATESTRUCT& cs) override;
    // Loads the frame's own menu; document windows use their template's instead.
    virtual bool LoadFrameMenu(UINT id);

    // Shows `menu`'s popups in the menu bar.
    void SetMenuBar(CMenu* menu);
    // The idle pass's list of the route's targets, emptied: kept from pass to
    // pass, since a pass follows nearly every event.
    std::vector<CCmdTarget*>& IdleRoute();

    std::string m_strTitle;
    DWORD m_dwStyle = 0;
    std::unique_ptr<CMenu> m_menuDefault;
    const AcceleratorResource* m_accelerators = nullptr;
    bool m_clientEdge = false;

private:
    void SetFrameIcon(UINT id);
    // Runs `work` once the current event has been handled, if the window still exists.
    void Post(std::function<void()> work);

    std::unique_ptr<CFrameBars> m_bars;
    CMenu* m_pMenuShown = nullptr;
    CView* m_pViewActive = nullptr;
    std::vector<CCmdTarget*> m_idleRoute;
};
