// CWnd: a window object. Each CWnd owns one QWidget through a small host class
// (wndhost.h) that forwards Qt's events to the CWnd. Qt's parent/child tree is
// the window tree.
//
// Lifetime: when the host widget is destroyed, the children's windows go first,
// then the host tells its CWnd (OnNcDestroy), which forgets the widget and calls
// PostNcDestroy. Frames and views created by class delete themselves there;
// member windows (a frame's bars, its splitter) do not. A CWnd destroyed while
// its window still exists destroys the window first.
#pragma once

#include "platform/core/cmdtarget.h"
#include "platform/core/types.h"

#include <QPointer>

#include <string>
#include <string_view>

class QEvent;
class QWidget;
class CWnd;
struct CCreateContext;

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

    static const CRuntimeClass& GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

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
    void SetWindowText(std::string_view text);
    std::string GetWindowText() const;
    void GetClientRect(CRect* rect) const;
    void Invalidate();
    CWnd* GetParent() const;
    UINT GetDlgCtrlID() const { return m_nID; }

    // --- Platform ---------------------------------------------------------
    QWidget* GetWidget() const;
    bool HasWindow() const;
    // The CWnd whose host is `widget`, or the nearest ancestor's.
    static CWnd* FromWidget(const QWidget* widget);

    // Called by the host for each event; returns whether the event was handled
    // (the host then skips Qt's own handling).
    virtual bool WindowProc(QEvent* event);
    // Called by the host as it is destroyed.
    void OnNcDestroy();

protected:
    // Takes `host` as this window's widget and sends the creation message to the
    // message map; on -1 the widget is destroyed and false returned.
    bool CreateHosted(QWidget* host, CREATESTRUCT& cs);
    // Sends the creation message alone (for windows whose widget already exists).
    int SendCreateMessage(CREATESTRUCT& cs);

    UINT m_nID = 0;

private:
    QPointer<QWidget> m_widget;
};
