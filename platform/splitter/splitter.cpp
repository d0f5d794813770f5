#include "platform/splitter/splitter.h"

#include "platform/core/accessnotify.h"
#include "platform/core/cmdui.h"
#include "platform/core/qtconvert.h"
#include "platform/docview/view.h"
#include "platform/docview/viewcreation.h"
#include "platform/drawing/edges.h"
#include "platform/splitter/splitterlayout.h"
#include "platform/windows/focuscues.h"
#include "platform/windows/framewnd.h"
#include "platform/windows/tracker.h"
#include "platform/windows/wndhost.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

// The splitter's host: on the 3-D face colour, following the pointer for the
// bar's sizing pointer, and telling the splitter as it begins to go, before
// its panes do, so that they hand no activation to each other on the way out.
class CSplitterHost : public CWndHost<QWidget> {
public:
    CSplitterHost(CSplitterWnd* splitter, QWidget* parent) : CWndHost<QWidget>(splitter, parent)
    {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
        setMouseTracking(true);
    }
    ~CSplitterHost() override
    {
        if (auto* splitter = static_cast<CSplitterWnd*>(m_wnd))
            splitter->m_closing = true;
    }
};

namespace {

bool IsLeftButton(const QEvent* event)
{
    return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

CSplitterWnd::CSplitterWnd() : m_layoutHeld(std::make_unique<SplitterLayout>()), m_layout(*m_layoutHeld) {}
CSplitterWnd::~CSplitterWnd() = default;

const CRuntimeClass CSplitterWnd::runtimeClass = CRuntimeClass::Typed<CSplitterWnd, CWnd>("CSplitterWnd");

// clang-format off
const CMessageMap CSplitterWnd::messageMap{&CWnd::messageMap, {
    CommandRange<&CSplitterWnd::OnNextPaneCmd>(ID_NEXT_PANE, ID_PREV_PANE),
    UpdateCommandRange<&CSplitterWnd::OnUpdateNextPaneCmd>(ID_NEXT_PANE, ID_PREV_PANE),
    Command<&CSplitterWnd::OnSplitCmd>(ID_WINDOW_SPLIT),
    UpdateCommand<&CSplitterWnd::OnUpdateSplitCmd>(ID_WINDOW_SPLIT),
}};
// clang-format on

bool CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    if (rows != 1 || cols != 2 || HasWindow())
        return false;
    m_rows = rows;
    m_cols = cols;
    m_rowInfo = {};
    m_colInfo[0] = m_colInfo[1] = {};
    m_closing = false;
    if (!Create(style, CRect{}, parent, id))
        return false;
    // The splitter draws the borders round its panes; the frame's own sunken
    // edge would double them.
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
        frame->ModifyClientEdge(false);
    return true;
}

QWidget* CSplitterWnd::CreateHost(CREATESTRUCT& cs)
{
    return new CSplitterHost(this, cs.pParent ? cs.pParent->GetClientWidget() : nullptr);
}

bool CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, CSize size, CCreateContext* context)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols || !HasWindow() || GetPane(row, col))
        return false;
    m_colInfo[col].ideal = size.cx;
    m_rowInfo.ideal = size.cy;
    return AfxCreateView(viewClass, context, this, IdFromRowCol(row, col), {0, 0, size.cx, size.cy},
                         WS_CHILD | WS_VISIBLE) != nullptr;
}

void CSplitterWnd::DeleteView(int row, int col)
{
    if (CWnd* pane = GetPane(row, col))
        pane->DestroyWindow();
}

bool CSplitterWnd::ReplaceView(int row, int col, const CRuntimeClass* viewClass, CSize size, CCreateContext* context)
{
    CWnd* old = GetPane(row, col);
    if (!old)
        return CreateView(row, col, viewClass, size, context);
    // Made hidden and under no pane identifier, so that the old view is still
    // the pane while it goes, and right where the old one lies: shown there, it
    // covers just what the old one leaves, so only the new view paints.
    const QRect place = old->GetWidget()->geometry();
    CView* view = AfxCreateView(viewClass, context, this, 0, ToCRect(place), WS_CHILD);
    if (!view)
        return false;
    m_colInfo[col].ideal = size.cx;
    m_rowInfo.ideal = size.cy;
    DeleteView(row, col);
    view->SetDlgCtrlID(IdFromRowCol(row, col));
    view->ShowWindow(SW_SHOW);
    return true;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

bool CSplitterWnd::IsChildPane(const CWnd* wnd, int* row, int* col) const
{
    if (!wnd || wnd->GetParent() != this)
        return false;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            if (wnd->GetDlgCtrlID() == IdFromRowCol(r, c)) {
                if (row)
                    *row = r;
                if (col)
                    *col = c;
                return true;
            }
        }
    }
    return false;
}

CView* CSplitterWnd::GetActivePane(int* row, int* col) const
{
    CFrameWnd* frame = GetParentFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return IsChildPane(view, row, col) ? view : nullptr;
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const
{
    const Info info = col >= 0 && col < m_cols ? m_colInfo[col] : Info{};
    current = info.current;
    minimum = info.minimum;
}

int CSplitterWnd::GetIdealColumnWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_colInfo[col].ideal : 0;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colInfo[col].ideal = std::max(ideal, 0);
    m_colInfo[col].minimum = minimum;
}

void CSplitterWnd::RecalcLayout()
{
    if (!HasWindow() || m_cols != 2)
        return;
    CRect client;
    GetClientRect(&client);
    const SplitterLayout before = m_layout;
    m_layout = AfxLayoutSplitter({client.Width(), client.Height()}, m_colInfo[0].ideal);
    m_rowInfo.current = m_layout.panes[0].Height();
    for (int col = 0; col < m_cols; ++col) {
        m_colInfo[col].current = m_layout.panes[col].Width();
        if (CWnd* pane = GetPane(0, col))
            pane->MoveWindow(m_layout.panes[col]);
    }
    TellValue();
    // The bar and the borders are drawn from the layout alone: the same layout
    // shows the same, and a pane moved on top of it shows what it uncovers itself.
    const bool same =
        before.bar == m_layout.bar && before.panes[0] == m_layout.panes[0] && before.panes[1] == m_layout.panes[1];
    if (!same)
        Invalidate();
}

int CSplitterWnd::GetAccessibleValue() const
{
    if (!m_tracker)
        return m_layout.panes[0].Width();
    CRect client;
    GetClientRect(&client);
    return AfxLayoutSplitter({client.Width(), client.Height()}, m_tracker->Rect().left() - m_layout.panes[0].left)
        .panes[0]
        .Width();
}

void CSplitterWnd::TellValue()
{
    if (const int value = GetAccessibleValue(); value != m_toldValue) {
        m_toldValue = value;
        AfxNotifyValueChanged(GetWidget(), value);
    }
}

bool CSplitterWnd::CanActivateNext(bool) const
{
    return GetActivePane() != nullptr;
}

void CSplitterWnd::ActivateNext(bool prev)
{
    int row = 0, col = 0;
    CView* active = GetActivePane(&row, &col);
    CFrameWnd* frame = GetParentFrame();
    if (!active || !frame)
        return;
    const int next = (col + (prev ? m_cols - 1 : 1)) % m_cols;
    if (auto* view = dynamic_cast<CView*>(GetPane(row, next)); view && view != active)
        frame->SetActiveView(view);
}

bool CSplitterWnd::DoKeyboardSplit()
{
    // The pointer holds the bar at its middle.
    return StartTracking(true, kSplitterBarWidth / 2);
}

bool CSplitterWnd::AtRest() const
{
    return !IsTracking() && !IsIconicOrInIconic();
}

bool CSplitterWnd::OnNextPaneCmd(UINT id)
{
    // The keyboard moves the focus: the pane it reaches shows it.
    AfxShowFocusCues(this, true);
    ActivateNext(id == ID_PREV_PANE);
    return true;
}

void CSplitterWnd::OnUpdateNextPaneCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(AtRest() && CanActivateNext(pCmdUI->m_nID == ID_PREV_PANE));
}

void CSplitterWnd::OnSplitCmd()
{
    DoKeyboardSplit();
}

void CSplitterWnd::OnUpdateSplitCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(AtRest());
}

void CSplitterWnd::OnChildDestroy(CWnd* child)
{
    CFrameWnd* frame = GetParentFrame();
    if (!m_closing && frame && frame->GetActiveView() == child)
        ActivateNext();
}

void CSplitterWnd::OnDestroy()
{
    m_tracker.reset();
}

bool CSplitterWnd::WindowProc(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        OnSize(ToCSize(static_cast<QResizeEvent*>(event)->size()));
        break;
    case QEvent::Paint:
        OnPaint(static_cast<QPaintEvent*>(event)->region());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return OnMouse(event);
    case QEvent::KeyPress:
        return OnKey(event);
    case QEvent::ShortcutOverride:
        // During a move every key is the move's: no shortcut may take it.
        if (m_tracker) {
            event->accept();
            return true;
        }
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        StopTracking(false);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(event);
}

void CSplitterWnd::OnSize(CSize size)
{
    if (IsIconicOrInIconic() || size.cx == 0 || size.cy == 0)
        return;
    RecalcLayout();
}

void CSplitterWnd::OnPaint(const QRegion& exposed)
{
    // Only the last layout's rectangles are read here: the bar is the face
    // colour the host is filled with, and each pane that shows sits in a sunken
    // edge that fills the border round it.
    QPainter painter(GetWidget());
    const QPalette& pal = GetWidget()->palette();
    // The exposed region is the ring and the bar round the panes, several
    // rectangles. Clipped to all of them at once, Qt fills a one-pixel column
    // of an edge span by span through the clip; clipped to one rectangle at a
    // time, it fills it straight.
    for (const QRect& part : exposed) {
        painter.setClipRect(part);
        for (const CRect& pane : m_layout.panes) {
            const QRect edge =
                ToQRect(pane).adjusted(-kSplitterBorder, -kSplitterBorder, kSplitterBorder, kSplitterBorder);
            if (pane.Width() > 0 && pane.Height() > 0 && edge.intersects(part))
                AfxDrawSunkenEdge(painter, edge, pal);
        }
    }
}

bool CSplitterWnd::OnMouse(QEvent* event)
{
    // Pointing hides the focus cues, also when a click ends a keyboard move.
    if (event->type() == QEvent::MouseButtonPress)
        AfxShowFocusCues(this, false);
    if (m_tracker) {
        // What is being moved may have gone since the last move.
        if (event->type() == QEvent::MouseMove && !TrackingTargetsAlive())
            StopTracking(false);
        else if (const std::optional<bool> fix = m_tracker->Mouse(*static_cast<QMouseEvent*>(event)))
            StopTracking(*fix);
        else
            TellValue();
        return true;
    }
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const bool onBar = m_layout.bar.Width() > 0 && ToQRect(m_layout.bar).contains(at);
    if (event->type() == QEvent::MouseMove) {
        GetWidget()->setCursor(onBar ? Qt::SplitHCursor : Qt::ArrowCursor);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && onBar && IsLeftButton(event))
        return StartTracking(false, at.x() - m_layout.bar.left);
    return false;
}

bool CSplitterWnd::OnKey(QEvent* event)
{
    if (!m_tracker)
        return false;
    if (const std::optional<bool> fix = m_tracker->Key(*static_cast<QKeyEvent*>(event))) {
        // The keyboard ends the move and hands the focus back to the active
        // pane: that pane shows it.
        AfxShowFocusCues(this, true);
        StopTracking(*fix);
    } else {
        // The outline's place is told as it moves: the bar itself waits for Enter.
        TellValue();
    }
    return true;  // every key is the move's while it lasts
}

bool CSplitterWnd::StartTracking(bool keyboard, int grabOffset)
{
    if (m_tracker || !TrackingTargetsAlive())
        return false;
    // The bar moves across only, its whole width inside the border, cut at
    // the inside's right edge when the inside is narrower than the bar.
    const QRect bar = ToQRect(m_layout.bar);
    QWidget* widget = GetWidget();
    const auto rule = [bar, widget](QPoint& offset) {
        const int left = AfxClampSplitterBar(widget->width(), bar.left() + offset.x());
        offset = {left - bar.left(), 0};
        const int width = std::clamp(widget->width() - kSplitterBorder - left, 0, kSplitterBarWidth);
        return QRect(left, bar.top(), width, bar.height());
    };
    m_tracker =
        std::make_unique<CTracker>(widget, widget, rule, 0, keyboard,
                                   QPoint(bar.left() + grabOffset, bar.top() + bar.height() / 2), Qt::SplitHCursor);
    return true;
}

void CSplitterWnd::StopTracking(bool fix)
{
    if (!m_tracker)
        return;
    const int barLeft = m_tracker->Rect().left();
    m_tracker.reset();
    if (!TrackingTargetsAlive())
        return;
    if (fix) {
        SetColumnInfo(0, barLeft - m_layout.panes[0].left, m_colInfo[0].minimum);
        RecalcLayout();
    }
    // Cancelled, the value goes back to where the bar is.
    TellValue();
    // The keyboard goes back to the active pane.
    if (CView* view = GetActivePane())
        GetParentFrame()->SetActiveView(view);
}

bool CSplitterWnd::TrackingTargetsAlive() const
{
    return HasWindow() && !m_closing && GetPane(0, 0) && GetPane(0, 1);
}
