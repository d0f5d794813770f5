/*
 * Implements the dockable command toolbar: CreateHost puts a QToolBar into the frame's QMainWindow
 * and fills it with a CToolBarButtons strip, whose callbacks (MakeButtons) ask this object for
 * each button's face, the held button and tips, and report hover, press and release back. Button
 * state lives in m_buttons; LoadToolBar rebuilds it from resources, OnUpdateCmdUI refreshes it
 * along the command route, and a release over an enabled button posts its command to the frame.
 * Docking maps CBRS_ALIGN_* sides to Qt toolbar areas, and the floating palette is relaid, resized
 * by its edges through CPaletteResize and kept on screen. Create must succeed before LoadToolBar,
 * which needs the window. The window can outlive this object, so every signal handler and queued
 * call first asks the strip whether it is still attached.
 */
#include "platform/bars/toolbar.h"

#include "platform/bars/barlayout.h"
#include "platform/bars/flybyprompt.h"
#include "platform/bars/paletteresize.h"
#include "platform/bars/toolbarbitmap.h"
#include "platform/bars/toolbarbuttons.h"
#include "platform/bars/toolbarstyle.h"
#include "platform/core/accessnotify.h"
#include "platform/core/cmdstrings.h"
#include "platform/core/cmdui.h"
#include "platform/core/qtconvert.h"
#include "platform/core/resourceset.h"
#include "platform/drawing/edges.h"
#include "platform/keys/keyfilter.h"
#include "platform/windows/framebars.h"
#include "platform/windows/framewnd.h"
#include "platform/windows/wndhost.h"

#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace {

// Bits are tested in the order top, bottom, left, right and the first match wins: CBRS_ALIGN_ANY
// gives the top area, and no alignment bit gives NoToolBarArea.
Qt::ToolBarArea AreaOfSide(DWORD side)
{
    if (side & CBRS_ALIGN_TOP)
        return Qt::TopToolBarArea;
    if (side & CBRS_ALIGN_BOTTOM)
        return Qt::BottomToolBarArea;
    if (side & CBRS_ALIGN_LEFT)
        return Qt::LeftToolBarArea;
    if (side & CBRS_ALIGN_RIGHT)
        return Qt::RightToolBarArea;
    return Qt::NoToolBarArea;
}

// The inverse of AreaOfSide for a single area; NoToolBarArea and any other value give 0.
DWORD SideOfArea(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::TopToolBarArea:
        return CBRS_ALIGN_TOP;
    case Qt::BottomToolBarArea:
        return CBRS_ALIGN_BOTTOM;
    case Qt::LeftToolBarArea:
        return CBRS_ALIGN_LEFT;
    case Qt::RightToolBarArea:
        return CBRS_ALIGN_RIGHT;
    default:
        return 0;
    }
}

// The bar's window.
QToolBar* Bar(const CToolBar& toolBar)
{
    return qobject_cast<QToolBar*>(toolBar.GetWidget());
}

// The main window whose toolbar areas `frame`'s bars dock in.
QMainWindow* WindowOf(const CFrameWnd* frame)
{
    return frame ? qobject_cast<QMainWindow*>(frame->GetWidget()) : nullptr;
}

// The resizing cursor over a palette's `edges` (not NoEdge).
Qt::CursorShape CursorOf(int edges)
{
    using E = CPaletteResize::Edge;
    // Two adjacent edges pick a diagonal cursor: left with top is SizeFDiag. A single edge gives
    // SizeHor for left or right and SizeVer for top or bottom.
    if (edges == (E::LeftEdge | E::TopEdge) || edges == (E::RightEdge | E::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (E::RightEdge | E::TopEdge) || edges == (E::LeftEdge | E::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (E::LeftEdge | E::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

// Each side bit is mapped on its own so that several combine: top with left allows both areas, and
// 0 allows none.
Qt::ToolBarAreas AreasOfSides(DWORD sides)
{
    Qt::ToolBarAreas areas;
    for (const DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if (sides & side)
            areas |= AreaOfSide(side);
    }
    return areas;
}

}  // namespace

// The bitmap exists from the start, so GetBitmap and the strip's SetImages always have an object,
// empty until LoadToolBar.
CToolBar::CToolBar() : m_bitmap(std::make_unique<CToolBarBitmap>()), m_resize(std::make_unique<CPaletteResize>()) {}

CToolBar::~CToolBar()
{
    // The window may outlive this object by a moment: it must call nothing here.
    delete m_prompt;
    // Detaching makes the strip's Attached() false, which every signal handler and queued call
    // below checks before touching this object.
    if (m_strip)
        m_strip->Detach();
}

const CRuntimeClass CToolBar::runtimeClass = CRuntimeClass::Typed<CToolBar, CControlBar>("CToolBar");

bool CToolBar::Create(CFrameWnd* parent, DWORD style, UINT id)
{
    if (!parent || !CreateBar(*parent, parent->Bars(), style, id))
        return false;
    // m_frame must be set before OnFloatingChanged, whose GetDockSide finds the main window
    // through Frame().
    m_frame = parent;
    OnFloatingChanged();
    return true;
}

CFrameWnd* CToolBar::Frame() const
{
    // Null once the bar is no longer registered with the frame's bars, which stops prompts and
    // posted commands.
    return GetFrameBars() ? m_frame : nullptr;
}

QWidget* CToolBar::CreateHost(CREATESTRUCT& cs)
{
    auto* window = qobject_cast<QMainWindow*>(cs.pParent->GetWidget());
    // Only a QMainWindow can host toolbar areas; null here fails creation.
    if (!window)
        return nullptr;
    auto* bar = new CWndHost<QToolBar>(this, window);
    bar->setStyle(AfxToolBarStyle());
    // Moving and floating stay off until UpdateDocking sets them from the dock style.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFocusPolicy(Qt::NoFocus);
    // Qt's main window would offer a menu of its bars on a right click here.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    CToolBarButtons* strip = MakeButtons(bar);
    bar->addWidget(strip);
    // The strip is stored before the prompt is made on it, so the prompt's callbacks can reach the
    // strip through this object.
    m_strip = strip;
    // The callbacks show a button's command prompt (never for a gap, whose id is 0), bring the
    // idle message back, and tell whether a button is held.
    m_prompt = new CFlyByPrompt(strip, {
                                           [this](int index) {
                                               if (CFrameWnd* frame = Frame(); frame && GetItemID(index) != 0)
                                                   frame->SetMessageText(GetItemID(index));
                                           },
                                           [this] {
                                               if (CFrameWnd* frame = Frame())
                                                   frame->SetMessageText(UINT(AFX_IDS_IDLEMESSAGE));
                                           },
                                           [this] { return m_pressed >= 0; },
                                       });
    // The window may outlive this object a moment: the strip says whether it is still there.
    QObject::connect(bar, &QToolBar::topLevelChanged, strip, [this, strip] {
        // The strip is the connection's context, so the connection ends with the strip.
        if (strip->Attached())
            OnFloatingChanged();
    });
    QObject::connect(bar, &QToolBar::orientationChanged, strip, [this, strip] {
        if (strip->Attached())
            Relayout();
    });
    // With no alignment bit the bar goes to the top; with several, AreaOfSide's order decides.
    const DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
    window->addToolBar(side ? AreaOfSide(side) : Qt::TopToolBarArea, bar);
    return bar;
}

bool CToolBar::LoadToolBar(UINT id)
{
    const ToolBarResource* layout = AfxFindToolBar(id);
    const ImageResource* bitmap = AfxFindBitmap(id);
    // Every check comes before any state changes, so a failure leaves the old buttons and images
    // in place.
    if (!HasWindow() || !layout || !bitmap)
        return false;
    const QImage source(QString::fromUtf8(bitmap->path));
    if (source.isNull())
        return false;

    m_imageSize = {layout->width, layout->height};
    m_buttonSize = AfxToolBarButtonSize(m_imageSize);
    m_buttons.clear();
    // The image index advances only for real buttons: layout {A, separator, B} gives A image 0, a
    // gap (id 0, image -1), and B image 1.
    int image = 0;
    for (const UINT item : layout->items) {
        if (item == ID_SEPARATOR)
            m_buttons.push_back({});
        else
            m_buttons.push_back({item, image++, true, false});
    }
    // Old indices mean nothing for the new buttons, so no button stays held.
    m_pressed = -1;
    if (m_prompt)
        m_prompt->Hover(-1, false);  // the button under the pointer is gone
    m_bitmap = std::make_unique<CToolBarBitmap>();
    m_bitmap->SetSource(source);
    // The drawing for denser screens, when there is one that fits.
    if (const ImageResource* dense = AfxFindBitmap(id, 2)) {
        const QImage denser(QString::fromUtf8(dense->path));
        // The denser drawing is used only at exactly twice the size in both directions: a 256×15
        // source needs 512×30.
        if (denser.size() == source.size() * 2)
            m_bitmap->SetSource(denser, 2);
    }
    // The strip is given the new bitmap's pointer, since the old object was just replaced.
    if (m_strip)
        m_strip->SetImages(m_bitmap.get(), m_imageSize);
    Recolor();
    Relayout();
    return true;
}

void CToolBar::Recolor()
{
    m_bitmap->Recolor(QGuiApplication::palette());
    if (m_strip)
        m_strip->update();
}

std::vector<bool> CToolBar::Gaps() const
{
    std::vector<bool> gaps;
    for (const Button& button : m_buttons)
        gaps.push_back(button.id == 0);
    return gaps;
}

void CToolBar::Relayout()
{
    QToolBar* bar = Bar(*this);
    if (!bar || !m_strip)
        return;
    // Floating wraps, docked vertical stacks in a column, and docked horizontal keeps one row.
    ToolBarFlow flow = ToolBarFlow::Row;
    if (bar->isWindow())
        flow = ToolBarFlow::Wrap;
    else if (bar->orientation() == Qt::Vertical)
        flow = ToolBarFlow::Column;
    // With no wrap width set yet, INT_MAX keeps the palette in one row until it is resized.
    const int wrap = m_wrapWidth > 0 ? m_wrapWidth : INT_MAX;
    m_strip->SetLayout(AfxLayoutToolBar(Gaps(), m_buttonSize, flow, wrap), flow);
    if (bar->isWindow()) {
        QLayout* layout = bar->layout();
        if (layout)
            layout->activate();
        // Activating first makes the size hint reflect the strip's new layout before the palette
        // takes it.
        bar->resize(bar->sizeHint());
        // Laid out again at the palette's size even when that did not change:
        // the strip may have been given another height since (see OnFloatingChanged).
        if (layout) {
            layout->invalidate();
            layout->activate();
        }
    }
}

void CToolBar::OnFloatingChanged()
{
    QToolBar* bar = Bar(*this);
    if (!bar)
        return;
    // Docked and floating bars take different margins, so they are set again on each change.
    const int margin = AfxToolBarMargin(bar->isWindow());
    if (QLayout* layout = bar->layout())
        layout->setContentsMargins(margin, margin, margin, margin);
    // Recorded only while docked, so ToggleDocking can return the palette to that side.
    if (!bar->isWindow())
        m_lastDockSide = GetDockSide();
    Relayout();
    // Unplugging the bar for a drag, Qt's toolbar says it floats and then lays
    // the strip out once more in the height of the bar's docked place, which
    // would clip the buttons below the palette's caption: once that has
    // passed, the strip is laid out at the palette's size.
    if (bar->isWindow()) {
        // Queued with the strip as context, so it runs after Qt's own relayout and not after the
        // strip is gone.
        QMetaObject::invokeMethod(
            m_strip,
            [this, strip = m_strip] {
                if (strip->Attached())
                    Relayout();
            },
            Qt::QueuedConnection);
    }
}

UINT CToolBar::GetItemID(int index) const
{
    // Out of range gives 0, the same as a gap.
    return index >= 0 && index < GetCount() ? m_buttons[std::size_t(index)].id : 0;
}

int CToolBar::CommandToIndex(UINT id) const
{
    // Id 0 never matches, so a gap can't be looked up; with duplicate ids the first button wins.
    for (int i = 0; i < GetCount(); ++i) {
        if (id != 0 && m_buttons[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}

void CToolBar::GetItemRect(int index, CRect* rect) const
{
    *rect = {};
    if (!m_strip)
        return;
    const QRect r = m_strip->ItemRect(index);
    if (!r.isEmpty())
        *rect = ToCRect(r.translated(m_strip->pos()));
}

bool CToolBar::IsButtonEnabled(int index) const
{
    // A gap is never enabled, although its enabled flag defaults to true.
    return index >= 0 && index < GetCount() && m_buttons[std::size_t(index)].id != 0 &&
           m_buttons[std::size_t(index)].enabled;
}

bool CToolBar::IsButtonChecked(int index) const
{
    return index >= 0 && index < GetCount() && m_buttons[std::size_t(index)].checked;
}

std::string CToolBar::GetButtonTip(int index) const
{
    if (!(m_dwStyle & CBRS_TOOLTIPS) || GetItemID(index) == 0)
        return {};
    return AfxLoadCommandTip(GetItemID(index));
}

// Example: two idle passes in a row on routes of the same kind and rule query only buttons that
// were not settled on the first pass. A new kind or a changed rule queries all of them again.
void CToolBar::OnUpdateCmdUI(const CommandRoute& route, bool disableIfNoHandler)
{
    // A button no update handler speaks for shows whether a target handles its
    // command, which the kind of route decides: most buttons, most passes.
    const bool sameKind = route.Kind() && route.Kind() == m_settledKind && disableIfNoHandler == m_settledRule;
    // If a handler removes buttons and the loop returns early, the null kind makes the next update
    // a full pass.
    m_settledKind = nullptr;  // until this update is complete
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_buttons[std::size_t(i)].id;
        if (id == 0 || (sameKind && m_buttons[std::size_t(i)].settled))
            continue;
        CCmdUI ui(id);
        // The returned bool is kept as the button's settled flag, deciding whether later passes of
        // the same kind skip it.
        const bool settled = AfxUpdateCommand(route, ui, disableIfNoHandler);
        // A handler may have taken the buttons or the window away.
        if (!HasWindow() || i >= GetCount() || m_buttons[std::size_t(i)].id != id)
            return;
        Button& button = m_buttons[std::size_t(i)];
        button.settled = settled;
        bool enabledChanged = false, checkedChanged = false;
        // ui.enabled() and ui.checked() are empty when nothing set them, and then the button keeps
        // its state.
        if (ui.enabled() && *ui.enabled() != button.enabled) {
            button.enabled = *ui.enabled();
            enabledChanged = true;
            // A button disabled while held is released, so it is no longer drawn or reported as
            // held.
            if (!button.enabled && m_pressed == i)
                m_pressed = -1;
        }
        if (ui.checked() && *ui.checked() != button.checked) {
            button.checked = *ui.checked();
            checkedChanged = true;
        }
        if (!enabledChanged && !checkedChanged)
            continue;
        // Only changed buttons are repainted and announced to assistive tools.
        if (m_strip)
            m_strip->update(m_strip->ItemRect(i));
        AfxNotifyItemState(GetWidget(), i, enabledChanged, checkedChanged);
    }
    // Recorded only after the loop completes, so only a finished pass lets settled buttons be
    // skipped.
    m_settledKind = route.Kind();
    m_settledRule = disableIfNoHandler;
}

void CToolBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle)
{
    // The prompt is stopped only when CBRS_FLYBY is turned off.
    if ((oldStyle & CBRS_FLYBY) && !(newStyle & CBRS_FLYBY) && m_prompt)
        m_prompt->Stop();
    UpdateDocking();
}

void CToolBar::UpdateDocking()
{
    QToolBar* bar = Bar(*this);
    const CFrameBars* bars = GetFrameBars();
    if (!bar || !bars)
        return;
    // Allowed areas are those the bar and the frame both accept, while moving and floating depend
    // on the bar's dock style alone: dock style left|right on a frame allowing only the top gives
    // no areas, yet the bar can still float.
    const DWORD sides = m_dwDockStyle & bars->GetDockingSides();
    bar->setMovable(m_dwDockStyle != 0);
    bar->setFloatable(m_dwDockStyle != 0);
    bar->setAllowedAreas(AreasOfSides(sides));
}

// --- Docking ------------------------------------------------------------------

bool CToolBar::IsFloating() const
{
    const QToolBar* bar = Bar(*this);
    return bar && bar->isWindow();
}

DWORD CToolBar::GetDockSide() const
{
    QToolBar* bar = Bar(*this);
    QMainWindow* window = WindowOf(Frame());
    // 0 before the frame is known or while floating.
    if (!bar || !window || bar->isWindow())
        return 0;
    return SideOfArea(window->toolBarArea(bar));
}

void CToolBar::DockOn(DWORD side)
{
    QToolBar* bar = Bar(*this);
    QMainWindow* window = WindowOf(Frame());
    const Qt::ToolBarArea area = AreaOfSide(side);
    if (!bar || !window || area == Qt::NoToolBarArea)
        return;
    // Visibility is captured before the move and restored after, so docking doesn't change whether
    // the bar shows.
    const bool visible = !bar->isHidden();
    window->addToolBar(area, bar);  // takes a floating bar back into the frame
    bar->setVisible(visible);
    m_lastDockSide = SideOfArea(area);
    OnFloatingChanged();
}

void CToolBar::FloatAt(CPoint screenPos)
{
    QToolBar* bar = Bar(*this);
    if (!bar)
        return;
    // Remembers the side being left before the bar becomes a window.
    if (!bar->isWindow())
        m_lastDockSide = GetDockSide();
    const bool visible = !bar->isHidden();
    // Hidden while the flags change, since changing window flags turns the bar into a top-level
    // window.
    bar->hide();
    // What Qt's toolbar does when a drag ends away from the frame's sides: the
    // bar stays in the frame's layout as a frameless tool window.
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Called after the flags change, so isWindow() is true and the palette's margins and wrapping
    // apply.
    OnFloatingChanged();
    bar->move(screenPos.x, screenPos.y);
    KeepOnScreen();
    bar->setVisible(visible);
}

void CToolBar::ToggleDocking()
{
    QToolBar* bar = Bar(*this);
    if (!bar || m_dwDockStyle == 0)
        return;
    if (!bar->isWindow()) {
        // A docked bar floats with its top-left corner at its current screen position.
        FloatAt(ToCPoint(bar->mapToGlobal(QPoint(0, 0))));
        return;
    }
    // The last docked side comes first, then the area Qt still records; with neither, the frame's
    // bars decide where it docks.
    DWORD side = m_lastDockSide;
    if (QMainWindow* window = WindowOf(Frame()); window && !side)
        side = SideOfArea(window->toolBarArea(bar));
    if (side)
        DockOn(side);
    else if (CFrameBars* bars = GetFrameBars())
        bars->Dock(this);
}

void CToolBar::OnPaletteShown()
{
    // The palette is part of the main window: clicking it leaves the main
    // window active, its title and the keyboard with it. Where the compositor
    // gives the palette the keyboard all the same (Wayland's), the keys it
    // gets serve the main window's commands. Shown, the palette has its
    // window, but the window system has not been told of it yet; the flag
    // goes to that window as it is, since setWindowFlags would make another.
    QToolBar* bar = Bar(*this);
    const Qt::WindowFlags flags = bar->windowFlags() | Qt::WindowDoesNotAcceptFocus;
    // Only when the flag is missing, so repeated shows change nothing.
    if (flags != bar->windowFlags()) {
        bar->overrideWindowFlags(flags);
        if (QWindow* window = bar->windowHandle())
            window->setFlags(flags);
    }
    AfxFilterKeysOf(bar->windowHandle());
}

void CToolBar::KeepOnScreen()
{
    QToolBar* bar = Bar(*this);
    if (!bar || !bar->isWindow())
        return;
    const QRect frame = bar->frameGeometry();
    // The screen under the palette's centre is used, or else the bar's own screen.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = bar->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Example: an area 1920 wide and a palette 200 wide at x 1800 give a largest x of 1720, so the
    // palette moves 80 left. The max pins a palette wider than the area to its left edge.
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y())
        bar->move(bar->pos() + QPoint(x - frame.x(), y - frame.y()));
}

int CToolBar::EdgesAt(CPoint pos) const
{
    const QToolBar* bar = Bar(*this);
    // Edges resize only a floating palette with CBRS_SIZE_DYNAMIC.
    if (!bar || !bar->isWindow() || !(m_dwStyle & CBRS_SIZE_DYNAMIC))
        return CPaletteResize::NoEdge;
    return CPaletteResize::EdgesAt(pos, ToCSize(bar->size()));
}

void CToolBar::ResizeTo(CPoint globalPos)
{
    QToolBar* bar = Bar(*this);
    if (!bar)
        return;
    // The requested area becomes a wrap width, and Relayout regroups the buttons into rows of that
    // width.
    m_wrapWidth = AfxToolBarWrapWidth(Gaps(), m_buttonSize, m_resize->RequestedArea(globalPos), m_resize->ByHeight());
    Relayout();
    // The edge opposite the one dragged stays where it was.
    const QRect now = bar->geometry();
    const QPoint topLeft = ToQPoint(m_resize->TopLeft(ToCSize(now.size())));
    if (now.topLeft() != topLeft)
        bar->move(topLeft);
}

bool CToolBar::WindowProc(QEvent* event)
{
    QToolBar* bar = Bar(*this);
    if (!bar)
        return CControlBar::WindowProc(event);
    switch (event->type()) {
    case QEvent::Show:
        // Only a floating palette needs the focus flag and key filtering.
        if (bar->isWindow())
            OnPaletteShown();
        break;
    case QEvent::Paint:
        PaintBackground();
        // Returning true leaves the background entirely to PaintBackground.
        return true;
    case QEvent::HoverMove: {
        // Qt's toolbar would show the move cursor over the whole background.
        const int edges = EdgesAt(ToCPoint(static_cast<QHoverEvent*>(event)->position().toPoint()));
        if (edges == CPaletteResize::NoEdge)
            bar->unsetCursor();
        else
            bar->setCursor(CursorOf(edges));
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int edges =
            mouse->button() == Qt::LeftButton ? EdgesAt(ToCPoint(mouse->position().toPoint())) : CPaletteResize::NoEdge;
        if (edges == CPaletteResize::NoEdge)
            break;
        m_resize->Begin(edges, ToCPoint(mouse->globalPosition().toPoint()), ToCRect(bar->geometry()));
        // Grabbing the mouse keeps move and release events coming while the pointer is outside the
        // palette.
        bar->grabMouse();
        return true;
    }
    case QEvent::MouseMove:
        if (m_resize->IsActive()) {
            ResizeTo(ToCPoint(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_resize->IsActive()) {
            // A resize ends by releasing the grab and pulling the palette back on screen.
            m_resize->End();
            bar->releaseMouse();
            KeepOnScreen();
            return true;
        }
        // Qt ends its drag with this release; the palette is kept reachable after.
        QMetaObject::invokeMethod(
            m_strip,
            [this, strip = m_strip] {
                if (strip->Attached())
                    KeepOnScreen();
            },
            Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonDblClick:
        // Double-clicks are handled only when docking is enabled.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_dwDockStyle != 0) {
            ToggleDocking();
            return true;
        }
        break;
    default:
        break;
    }
    return CControlBar::WindowProc(event);
}

void CToolBar::PaintBackground()
{
    QToolBar* bar = Bar(*this);
    QPainter p(bar);
    const QPalette& pal = bar->palette();
    const QRect r = bar->rect();
    // The whole rect is filled with the button colour before the edge is drawn over it.
    p.fillRect(r, pal.button());
    if (!bar->isWindow()) {
        // Docked: a one-pixel raised band.
        AfxDrawFrame(p, r, pal.color(QPalette::Light), pal.color(QPalette::Dark));
        return;
    }
    // Floating: a small window's raised frame.
    AfxDrawEdge(p, r, pal.color(QPalette::Button), pal.color(QPalette::Shadow), pal.color(QPalette::Light),
                pal.color(QPalette::Dark));
}

// --- The buttons' area ------------------------------------------------------------

CToolBarButtons* CToolBar::MakeButtons(QWidget* bar)
{
    CToolBarButtons::Callbacks callbacks{
        [this](int index) -> std::optional<CToolBarButtons::Face> {
            // A gap has no face, so the strip draws nothing there.
            if (GetItemID(index) == 0)
                return std::nullopt;
            const Button& button = m_buttons[std::size_t(index)];
            return CToolBarButtons::Face{button.image, button.enabled, button.checked};
        },
        [this] { return m_pressed; },
        [this](int index) { return GetButtonTip(index); },
        [this](int index) { OnHotButton(index); },
        [this](int index) { OnPressButton(index); },
        [this](int index, bool inside) { OnReleaseButton(index, inside); },
        // The palette's close box hides the bar.
        [this] {
            if (CFrameBars* bars = GetFrameBars())
                bars->Show(this, false);
        },
        [this] { Recolor(); },
        [this] { OnButtonsDestroyed(); },
    };
    auto* strip = new CToolBarButtons(bar, std::move(callbacks));
    // The strip gets the bitmap at once; until LoadToolBar it is empty.
    strip->SetImages(m_bitmap.get(), m_imageSize);
    return strip;
}

void CToolBar::OnHotButton(int index)
{
    if (m_prompt)
        m_prompt->Hover(index, (m_dwStyle & CBRS_FLYBY) && m_pressed < 0);
}

void CToolBar::OnPressButton(int index)
{
    // A disabled button or a gap takes no press, so nothing is drawn held or prompted.
    if (!IsButtonEnabled(index))
        return;
    m_pressed = index;
    if (m_strip)
        m_strip->update(m_strip->ItemRect(index));
    if ((m_dwStyle & CBRS_FLYBY) && m_prompt)
        m_prompt->Press(index);
}

void CToolBar::OnButtonsDestroyed()
{
    // The prompt is cleared with the strip because it is the strip's child and goes with it.
    m_strip = nullptr;
    m_prompt = nullptr;
}

void CToolBar::OnReleaseButton(int index, bool inside)
{
    // The held state is cleared and the button redrawn before its command is posted.
    m_pressed = -1;
    if (m_strip)
        m_strip->update(m_strip->ItemRect(index));
    if ((m_dwStyle & CBRS_FLYBY) && m_prompt)
        m_prompt->Release();
    // Releasing away from the button cancels it.
    if (inside)
        PressButton(index);
}

void CToolBar::PressButton(int index)
{
    // Enabled is checked again at release, since an update may have disabled the button while it
    // was held.
    if (CFrameWnd* frame = Frame(); frame && IsButtonEnabled(index))
        frame->PostCommand(m_buttons[std::size_t(index)].id);
}
