// CControlBar: the base of the bars a frame holds along its edges, the toolbar
// and the status bar (bars/). A bar is a child window of its frame, registered
// with the frame's CFrameBars, which its creation is handed, while its window
// exists; it is a member object of the frame and never deletes itself.
//
// A program holds the bar kinds as they are and derives none: the virtuals
// here are the layer's own, each bar kind's part.
#pragma once

#include "platform/core/cmdroute.h"
#include "platform/windows/wnd.h"

#include <string_view>

class CFrameBars;

// The bar-style bits a bar keeps (CBRS_*); the rest of a creation style are window styles.
constexpr DWORD CBRS_ALL = 0x0040FFFF;

class CControlBar : public CWnd {
public:
    CControlBar();
    ~CControlBar() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // --- Bar style ---------------------------------------------------------------
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style);
    // The sides (CBRS_ALIGN_*) the bar may dock on; 0 keeps it where it is.
    void EnableDocking(DWORD dockStyle);
    DWORD GetEnabledDocking() const { return m_dwDockStyle; }

    // Whether the bar is shown (its own visibility, whatever its frame's).
    bool IsVisible() const;
    // The bars of the frame the bar belongs to, while its window exists.
    CFrameBars* GetFrameBars() const { return m_pBars; }

    // --- The layer's own: each bar kind's part --------------------------------------
    // The idle update: runs each item's update handler along `route`. Toolbars
    // disable the items no handler answers when `disableIfNoHandler` holds.
    virtual void OnUpdateCmdUI(const CommandRoute& route, bool disableIfNoHandler) = 0;
    // The bar style, or the sides the bar or its frame allow, changed.
    virtual void OnBarStyleChange(DWORD oldStyle, DWORD newStyle);
    // Docks the bar on `side` (CBRS_ALIGN_*) of its frame. Bars that do not
    // move (the default) stay where they are.
    virtual void DockOn(DWORD side);
    // Shows `text` in the bar's message pane; false (the default) when the
    // bar has none.
    virtual bool SetMessageText(std::string_view text);

protected:
    // Creates the bar's window (its host from CreateHost) as a child of
    // `frame` and registers the bar with `bars`, that frame's bars. False when
    // the frame has no window, the bar has one already, or creation fails.
    bool CreateBar(CWnd& frame, CFrameBars& bars, DWORD style, UINT id);
    void PostNcDestroy() override;

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;

private:
    friend class CFrameBars;
    CFrameBars* m_pBars = nullptr;  // while registered
};
