// CWnd: a window object. Each CWnd owns one QWidget through a small host class
// (wndhost.h) that forwards Qt's events to the CWnd. Qt's parent/child tree is
// the window tree.
//
// Creation: every window, whatever its kind, is made by CreateEx (Create is
// the same with a rectangle): PreCreateWindow may change the parameters, the
// class's host factory (CreateHost) makes the widget, the parameters' text,
// position and size are applied, the creation message is sent and, once it
// succeeds, WS_VISIBLE says whether the window shows.
//
// Lifetime: when the host widget is destroyed, the children's windows go first,
// then the host tells its CWnd (OnNcDestroy), which forgets the widget and calls
// PostNcDestroy. Frames and views created by class delete themselves there;
// member windows (a frame's bars, its splitter) do not. A CWnd destroyed while
// its window still exists destroys the window first.
#pragma once

#include "platform/core/cmdtarget.h"
#include "platform/core/types.h"

#include <string>
#include <string_view>

class CWnd;
class CFrameWnd;
struct CCreateContext;
// The toolkit's types, named only: the layer's own functions below take them,
// and nothing can use them without Qt's headers, which the program never sees.
class QEvent;
class QWidget;

// The parameters a window is created with; PreCreateWindow may change them.
struct CREATESTRUCT {
    CCreateContext* lpCreateParams = nullptr;
    CWnd* pParent = nullptr;
    UINT id = 0;  // a child window's identifier
    DWORD style = 0;
    std::string name;
    // The system's default position and size unless set.
    static constexpr int kUseDefault = int(0x80000000);
    int x = kUseDefault;
    int y = kUseDefault;
    int cx = kUseDefault;
    int cy = kUseDefault;
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // --- Creation ---------------------------------------------------------
    // Creates the window as child `id` of `parent` (a top-level window without
    // one), at `rect` in the parent's client area. False when it exists
    // already, when PreCreateWindow refuses, or when the creation message
    // answers -1 (the window is then gone and the object was not told).
    bool Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    // The same with each coordinate apart; CREATESTRUCT::kUseDefault leaves
    // it to the system. `name` is the window's text.
    bool CreateEx(DWORD style, std::string_view name, int x, int y, int cx, int cy, CWnd* parent, UINT id,
                  CCreateContext* context = nullptr);

    // --- Functions you may override -------------------------------------
    // Adjusts the creation parameters; false cancels the creation.
    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // Called as the window goes, while it and its parent still exist.
    virtual void OnDestroy();
    // Called once the window is gone. The default does nothing.
    virtual void PostNcDestroy();

    // --- Operations ---------------------------------------------------------
    bool ShowWindow(int nCmdShow);  // returns whether the window was visible before
    void UpdateWindow();            // paints pending areas now (QWidget::repaint)
    bool DestroyWindow();
    bool IsWindowVisible() const;
    bool IsZoomed() const;
    bool IsIconic() const;  // minimised
    // Whether this window or any window above it is minimised.
    bool IsIconicOrInIconic() const;
    void SetWindowText(std::string_view text);
    std::string GetWindowText() const;
    void GetClientRect(CRect* rect) const;
    // Places the window at `rect` in its parent's client area.
    void MoveWindow(const CRect& rect);
    void Invalidate();
    CWnd* GetParent() const;
    // The nearest frame window above this one, or null.
    CFrameWnd* GetParentFrame() const;
    UINT GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(UINT id) { m_nID = id; }
    // The child window `id` among the windows in this one's client area, or null.
    CWnd* GetDlgItem(UINT id) const;
    // The window `id` anywhere below this one, nearer levels first. A match
    // that itself holds a window with the same identifier gives way to it, so
    // a frame's first pane is the view nested in its splitter.
    CWnd* GetDescendantWindow(UINT id) const;

    // --- The layer's own: the host widget and its events --------------------
    QWidget* GetWidget() const { return m_widget; }
    bool HasWindow() const { return m_widget != nullptr; }
    // The widget this window's child windows are placed in: the window's own,
    // or a frame's client area.
    virtual QWidget* GetClientWidget() const;
    // The CWnd whose host is `widget`, or the nearest ancestor's.
    static CWnd* FromWidget(const QWidget* widget);
    // Called by the host for each event; returns whether the event was handled
    // (the host then skips Qt's own handling).
    virtual bool WindowProc(QEvent* event);
    // Called by the host as it is destroyed: the parent window hears of it
    // (OnChildDestroy), then the window itself (OnDestroy).
    void OnNcDestroy();
    // A child window is going, before its own OnDestroy, while both still
    // exist. The default does nothing; a splitter hands on the activation of
    // a pane that goes.
    virtual void OnChildDestroy(CWnd* child);

protected:
    // --- The layer's own ---------------------------------------------------------
    // The host factory: a new host widget (wndhost.h) for this window, made as
    // `cs` says once PreCreateWindow has run; null fails the creation. The
    // default is a plain widget in the parent's client area.
    virtual QWidget* CreateHost(CREATESTRUCT& cs);

    UINT m_nID = 0;

private:
    // Sends the creation message to the message map: 0 goes on, -1 fails.
    int SendCreateMessage(CREATESTRUCT& cs);

    // Kept valid by the host, which calls OnNcDestroy as it goes.
    QWidget* m_widget = nullptr;
};
