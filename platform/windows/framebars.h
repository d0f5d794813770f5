// CFrameBars: the control bars of one frame window. The frame owns one and
// forwards its bar operations here: the bars register as their windows are
// created, the frame's toolbar areas (QMainWindow's) are its dock sites, and
// the idle pass updates each visible bar.
//
// Dock sites, in the order they are tried: top, bottom, left, right.
#pragma once

#include "platform/core/cmdroute.h"
#include "platform/core/stdids.h"
#include "platform/core/types.h"

#include <string_view>
#include <vector>

class CControlBar;
class CWnd;

class CFrameBars {
public:
    // The bars of `frame`, whose window's toolbar areas are the dock sites.
    explicit CFrameBars(CWnd& frame);
    ~CFrameBars();
    CFrameBars(const CFrameBars&) = delete;
    CFrameBars& operator=(const CFrameBars&) = delete;

    void Add(CControlBar* bar);        // from CControlBar's creation, handed these bars
    void Remove(CControlBar* bar);     // when a bar's window goes
    CControlBar* Find(UINT id) const;  // by window identifier
    const std::vector<CControlBar*>& GetBars() const { return m_bars; }

    // The sides (CBRS_ALIGN_*) the frame accepts bars on.
    void EnableDocking(DWORD dockStyle);
    DWORD GetDockingSides() const { return m_dwDockStyle; }
    // Docks `bar` on `side`, or without one on the first side, in dock-site
    // order, that the frame accepts, the bar allows and the bar's alignment
    // names (CBRS_TOP: the top); failing that, the first both allow. Nothing
    // happens when no side fits.
    void Dock(CControlBar* bar, DWORD side = 0);
    // Shows or hides the bar at once and lays the frame out again; a floating
    // toolbar's palette goes with it.
    void Show(CControlBar* bar, bool show);

    // The message bar's message pane; nothing without a message bar.
    void SetMessageText(std::string_view text);
    // The bar that takes the messages: the bar AFX_IDW_STATUS_BAR.
    CControlBar* GetMessageBar() const { return Find(AFX_IDW_STATUS_BAR); }

    // A bar being dragged with the mouse is let go where it is, as a release of
    // the button would: before the frame's window goes, since Qt's toolbar
    // frees its drag only on that release.
    void EndDrags();

    // The idle pass: each visible bar runs its items' updates along `route`.
    void OnIdleUpdate(const CommandRoute& route);

private:
    CWnd& m_frame;
    std::vector<CControlBar*> m_bars;
    DWORD m_dwDockStyle = 0;
};
