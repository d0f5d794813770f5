// CStatusBar: the bar of text panes at the foot of a frame, on QStatusBar, with
// a size grip. Pane 0 (ID_SEPARATOR) is the message pane: it starts a quarter
// of the screen wide, stretches to take the free width and has no border. The
// other panes are indicators, sized to their strings in the bar's font and drawn
// sunken; at idle their update handlers run along the frame's route (a pane that
// nobody updates keeps its state), and a disabled one shows no text.
#pragma once

#include "platform/core/stdids.h"
#include "platform/windows/controlbar.h"

#include <string>
#include <string_view>
#include <vector>

class CFrameWnd;

// Pane styles.
enum : UINT {
    SBPS_NORMAL = 0x0000,
    SBPS_NOBORDERS = 0x0100,
    SBPS_POPOUT = 0x0200,
    SBPS_DISABLED = 0x04000000,
    SBPS_STRETCH = 0x08000000,
};

class CStatusBar : public CControlBar {
public:
    CStatusBar();
    ~CStatusBar() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // Creates the bar's window as the status bar of the frame `parent`;
    // false without one.
    bool Create(CFrameWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per identifier; each non-zero one takes its string as text and
    // width. False, panes unchanged, when a string is missing.
    bool SetIndicators(const UINT* ids, int count);

    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    // In the bar's window; empty while the pane lies beyond the bar's end.
    void GetItemRect(int index, CRect* rect) const;
    // The text the pane holds (a disabled pane holds its text but does not show it).
    std::string GetPaneText(int index) const;
    bool SetPaneText(int index, std::string_view text);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    // The width of the pane's text area.
    int GetPaneWidth(int index) const;

    // --- The layer's own ---------------------------------------------------------
    void OnUpdateCmdUI(const CommandRoute& route, bool disableIfNoHandler) override;
    // The message pane is pane 0.
    bool SetMessageText(std::string_view text) override { return SetPaneText(0, text); }

protected:
    // The frame's QStatusBar, holding the panes.
    QWidget* CreateHost(CREATESTRUCT& cs) override;
    bool WindowProc(QEvent* event) override;

private:
    class PaneStrip;
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        std::string text;
    };

    std::vector<Pane> m_panes;
    PaneStrip* m_strip = nullptr;  // while the bar's window exists; the strip says when it goes
};
