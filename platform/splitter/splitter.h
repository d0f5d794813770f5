// CSplitterWnd: a static splitter of one row and two columns. Its window is a
// plain host widget that places its two panes itself (not QSplitter, whose
// stretch rules differ): a 2-pixel border on every side of the pane area and a
// 7-pixel bar between the columns (splitterlayout.h holds the rule).
//
// Each pane is a view, child `IdFromRowCol(row, col)` of the splitter, which
// hands the splitter's map Next Pane, Previous Pane and Split (CView). The
// splitter carries the frame's first-pane identifier, so the frame's layout
// fills its client area with it, and it takes away the frame's sunken client
// edge, drawing its own borders instead.
//
// The bar moves with the mouse (press, drag, release) or from the keyboard
// (DoKeyboardSplit: Left and Right, Ctrl for single pixels, Enter, Esc); the
// move itself is a CTracker's. Enter or Esc hands the focus back to the
// active pane by the keyboard, so the focus cues show (focuscues.h); a click
// on the splitter hides them. The sizing pointer shows over the bar only: the
// panes keep their own arrow.
#pragma once

#include "platform/core/stdids.h"
#include "platform/windows/wnd.h"

#include <memory>

struct CCreateContext;
struct SplitterLayout;
class CTracker;
class CView;
class QRegion;

class CSplitterWnd : public CWnd {
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    // --- Creation ---------------------------------------------------------
    // Creates the splitter window as child `id` of `parent`, with no panes
    // yet. Only one row and two columns are supported; anything else, or a
    // window that cannot be created, gives false.
    bool CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // Sets the column's ideal width and the row's ideal height to `size` and
    // creates a view of `viewClass` in the pane, at (0, 0) and `size` until the
    // next layout, handing it `context` (it attaches to the context's
    // document). It is neither made active nor sent its initial update. False
    // when the pane is taken or the view cannot be made.
    bool CreateView(int row, int col, const CRuntimeClass* viewClass, CSize size, CCreateContext* context);
    // Destroys the pane's view; an active pane first hands the activation to
    // the next one (CView::OnDestroy).
    void DeleteView(int row, int col);
    // Puts a new view of `viewClass` in place of the pane's view, as
    // CreateView would make it but where the old view lies (the next layout
    // would put it there). The new view is made first, hidden; only once
    // it exists does the old one go (DeleteView) and the new one take the
    // pane's identifier and show. False, with the old view left as it was,
    // when the new one cannot be made.
    bool ReplaceView(int row, int col, const CRuntimeClass* viewClass, CSize size, CCreateContext* context);

    // --- Panes ------------------------------------------------------------
    CWnd* GetPane(int row, int col) const;
    UINT IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + 16 * row + col; }
    // Whether `wnd` is one of the panes; where it lies if so.
    bool IsChildPane(const CWnd* wnd, int* row, int* col) const;
    // The frame's active view when it lies in this splitter, else null.
    CView* GetActivePane(int* row = nullptr, int* col = nullptr) const;

    // --- Sizes --------------------------------------------------------------
    // A column's current width (the last layout's) and minimum (always 0),
    // and its ideal width: what CreateView and the bar's moves ask for.
    void GetColumnInfo(int col, int& current, int& minimum) const;
    int GetIdealColumnWidth(int col) const;
    // Sets the column's ideal width (what the next layout asks for) and its
    // minimum; a negative ideal counts as 0.
    void SetColumnInfo(int col, int ideal, int minimum);
    // Lays the panes out by the rule and repaints the bar and the borders
    // when the layout changed.
    void RecalcLayout();
    // The last layout's rectangles: panes and bar, in the splitter's client area.
    const SplitterLayout& GetLayout() const { return m_layout; }
    // The left pane's width as assistive tools read it: the last layout's,
    // or while the bar is being moved, the width putting it where its outline
    // lies would give.
    int GetAccessibleValue() const;

    // --- Moving between the panes and moving the bar ------------------------
    // Whether the splitter has an active pane to move on from.
    bool CanActivateNext(bool prev = false) const;
    // Makes the next pane (the previous with `prev`) the frame's active view;
    // it takes the keyboard focus.
    void ActivateNext(bool prev = false);
    // Starts a keyboard move of the bar with the pointer placed on it; false
    // when a move is already under way or there is no window.
    bool DoKeyboardSplit();
    bool IsTracking() const { return m_tracker != nullptr; }
    // Whether the splitter's window is being destroyed (its panes go first).
    bool IsClosing() const { return m_closing; }

protected:
    QWidget* CreateHost(CREATESTRUCT& cs) override;
    bool WindowProc(QEvent* event) override;
    void OnDestroy() override;
    // A pane going while it is the frame's active view hands the activation
    // to the next pane first, as F6 would, unless the whole splitter is going.
    void OnChildDestroy(CWnd* child) override;

private:
    friend class CSplitterHost;
    struct Info {
        int ideal = 0;
        int current = 0;
        int minimum = 0;
    };

    // Next Pane, Previous Pane and Split, handed over by the panes: enabled
    // while the splitter is at rest (no window above it minimised, its bar
    // not being moved).
    bool OnNextPaneCmd(UINT id);
    void OnUpdateNextPaneCmd(CCmdUI* pCmdUI);
    void OnSplitCmd();
    void OnUpdateSplitCmd(CCmdUI* pCmdUI);
    bool AtRest() const;
    // Resized: laid out again, unless minimised or 0 wide or high.
    void OnSize(CSize size);
    void OnPaint(const QRegion& exposed);
    bool OnMouse(QEvent* event);
    bool OnKey(QEvent* event);
    // Starts a move with the pointer `grabOffset` pixels into the bar.
    bool StartTracking(bool keyboard, int grabOffset);
    // Ends the move; with `fix` column 0 takes the bar's new place.
    void StopTracking(bool fix);
    // Whether the move can go on: the window and both panes still exist.
    bool TrackingTargetsAlive() const;
    // Tells assistive tools the value (GetAccessibleValue) when it is not the
    // one last told.
    void TellValue();

    int m_rows = 0;
    int m_cols = 0;
    Info m_rowInfo;
    Info m_colInfo[2];
    // The last layout, held behind a pointer so that the rule's header stays
    // the splitter's own; m_layout names it.
    std::unique_ptr<SplitterLayout> m_layoutHeld;
    SplitterLayout& m_layout;
    std::unique_ptr<CTracker> m_tracker;
    bool m_closing = false;
    int m_toldValue = 0;
};
