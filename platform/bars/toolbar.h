// CToolBar: a dockable bar of command buttons on QToolBar.
//
// Buttons come from a toolbar layout (gaps 8 pixels wide, buttons the image
// size plus 7 each way) and the bitmap of the same number, whose black, dark
// grey, light grey and white are replaced by the palette's button colours.
// They are classic raised buttons drawn by the bar itself. Each button's state
// comes from the idle update along the frame's command route; pressing one runs
// its command through the frame (update first).
//
// With CBRS_TOOLTIPS a button shows its command string's tip; with CBRS_FLYBY
// the message pane shows its prompt after the pointer rests 300 ms on it (at
// once when moving between buttons while a prompt shows, and while pressed),
// and a check every 200 ms brings "Ready" back once the pointer has left.
//
// Docking (after EnableDocking): the bar is dragged by its background to
// another side of the frame or off the sides into a floating palette (Qt's
// toolbar dragging); a double-click on the background switches between docked
// and floating. The palette has a small caption to drag it by and a close box
// that hides the bar; with CBRS_SIZE_DYNAMIC its edges resize it, its buttons
// wrapping into rows.
//
// The bar keeps the buttons' state and docking; its helpers each do one part:
// CToolBarButtons (toolbarbuttons.h) is the button area, painting and hit-testing
// the buttons; CToolBarBitmap holds the recoloured images; CFlyByPrompt times the
// prompts; CPaletteResize is the palette's edge dragging; toolbarstyle.h has the
// metrics, and the drawing folder's edges.h the classic edges.
#pragma once

#include "platform/core/stdids.h"
#include "platform/windows/controlbar.h"

#include <memory>
#include <string>
#include <vector>

class CFlyByPrompt;
class CFrameWnd;
class CPaletteResize;
class CToolBarBitmap;
class CToolBarButtons;

class CToolBar : public CControlBar {
public:
    CToolBar();
    ~CToolBar() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // Creates the bar's window on the frame `parent`, on the side its
    // alignment names (CBRS_TOP: the top), not yet movable; false without one.
    bool Create(CFrameWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // Buttons from toolbar layout `id` and images from bitmap `id`. False when
    // the bar has no window or either resource is missing or unreadable.
    bool LoadToolBar(UINT id);

    // --- Buttons ---------------------------------------------------------------
    int GetCount() const { return int(m_buttons.size()); }
    UINT GetItemID(int index) const;                 // 0 for a gap
    int CommandToIndex(UINT id) const;               // -1 when no button carries it
    void GetItemRect(int index, CRect* rect) const;  // in the bar's window
    bool IsButtonEnabled(int index) const;
    bool IsButtonChecked(int index) const;
    // The tooltip the button shows: empty without CBRS_TOOLTIPS or a tip.
    std::string GetButtonTip(int index) const;
    // What a click on button `index` does once released over it: posts its
    // command to the frame, when the button is enabled. The way assistive
    // tools press a button too.
    void PressButton(int index);
    // The images the buttons are drawn from: the bitmap as loaded, its colours
    // replaced from the application palette (toolbarbitmap.h).
    const CToolBarBitmap& GetBitmap() const { return *m_bitmap; }

    // --- Docking -----------------------------------------------------------------
    bool IsFloating() const;
    // The side (CBRS_ALIGN_*) the bar is docked on; 0 while floating.
    DWORD GetDockSide() const;
    // Floats the bar as a palette whose top-left corner is `screenPos`.
    void FloatAt(CPoint screenPos);
    // What a double-click on the background does: a docked bar floats where it
    // is, a floating one goes back to the side it last docked on.
    void ToggleDocking();

    // --- The layer's own ---------------------------------------------------------
    void OnUpdateCmdUI(const CommandRoute& route, bool disableIfNoHandler) override;
    void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;
    // Docks on `side` of the frame (at the end of that side's bars).
    void DockOn(DWORD side) override;

protected:
    // A QToolBar in the frame's side its alignment names, holding the buttons.
    QWidget* CreateHost(CREATESTRUCT& cs) override;
    bool WindowProc(QEvent* event) override;

private:
    struct Button {
        UINT id = 0;  // 0: a gap
        int image = -1;
        bool enabled = true;
        bool checked = false;
        // Its state follows from the kind of route of the last complete update.
        bool settled = false;
    };

    // The frame, while the bar is registered with its bars.
    CFrameWnd* Frame() const;
    std::vector<bool> Gaps() const;
    // Applies the docking sides the bar and its frame allow.
    void UpdateDocking();
    void Recolor();
    void Relayout();
    void OnFloatingChanged();
    // The floating palette is about to be shown.
    void OnPaletteShown();
    void KeepOnScreen();
    // The palette edges (CPaletteResize::Edge bits) at `pos` in the bar's window.
    int EdgesAt(CPoint pos) const;
    void ResizeTo(CPoint globalPos);
    void PaintBackground();

    // The button area inside `bar`: it paints the buttons from their state
    // here and reports the pointer through its callbacks.
    CToolBarButtons* MakeButtons(QWidget* bar);
    // Called by the button area; the last as it is destroyed, with the bar's window.
    void OnHotButton(int index);
    void OnPressButton(int index);
    void OnReleaseButton(int index, bool inside);
    void OnButtonsDestroyed();

    std::vector<Button> m_buttons;
    // The kind of route and the rule of the last complete update: an update
    // of the same kind and rule leaves the buttons it settled alone.
    const RouteKind* m_settledKind = nullptr;
    bool m_settledRule = false;
    CSize m_buttonSize{23, 22};
    CSize m_imageSize{16, 15};
    std::unique_ptr<CToolBarBitmap> m_bitmap;
    // While the bar's window exists; the button area says when it goes.
    CToolBarButtons* m_strip = nullptr;
    CFlyByPrompt* m_prompt = nullptr;  // a child of the button area

    int m_pressed = -1;  // the button held down
    DWORD m_lastDockSide = 0;
    int m_wrapWidth = 0;  // the floating palette's; 0: one row
    std::unique_ptr<CPaletteResize> m_resize;
    CFrameWnd* m_frame = nullptr;  // the parent at creation
};
