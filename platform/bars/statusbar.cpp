/*
 * Implements the status bar as a QStatusBar holding one PaneStrip widget that lays out and paints
 * every pane. CreateHost builds both and installs the bar on the main window; SetIndicators builds
 * the pane list from string resources; the pane setters repaint the strip and notify assistive
 * tools; and OnUpdateCmdUI asks the command route for each indicator's state. The strip and the
 * bar point at each other, and whichever is destroyed first clears the other's pointer.
 */
#include "platform/bars/statusbar.h"

#include "platform/bars/barlayout.h"
#include "platform/core/accessnotify.h"
#include "platform/core/cmdui.h"
#include "platform/core/qtconvert.h"
#include "platform/core/resourceset.h"
#include "platform/drawing/edges.h"
#include "platform/windows/framewnd.h"
#include "platform/windows/wndhost.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>

namespace {

// Vertically: a one-pixel border and one of padding above and below the text.
constexpr int kPaneVerticalInset = 2;

}  // namespace

// The panes, laid out and painted as one widget: the status bar's only item,
// permanent so that no temporary message of Qt's ever covers it.
class CStatusBar::PaneStrip : public QWidget {
public:
    PaneStrip(CStatusBar* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
    {
        // Opaque because paintEvent fills its whole rectangle; the height is fixed, any width is
        // accepted.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    ~PaneStrip() override
    {
        // The strip can be destroyed by its Qt parent before the bar object; clearing m_strip
        // keeps the bar from touching it.
        if (m_owner)
            m_owner->m_strip = nullptr;
    }

    void Detach() { m_owner = nullptr; }

    // Lays the panes out again: whenever they or their widths change. Painting
    // and hit rectangles read the result.
    void Relayout()
    {
        Place();
        // Laid out at zero width so nothing stretches: the last pane's right edge is the width the
        // panes need, which sizeHint reports.
        const std::vector<CRect> natural = AfxLayoutStatusPanes(Items(), 0, 0);
        m_naturalWidth = natural.empty() ? 0 : natural.back().right;
        updateGeometry();
        update();
    }

    const std::vector<CRect>& PaneRects() const { return m_rects; }

    void UpdatePane(int index)
    {
        if (index >= 0 && index < int(m_rects.size()))
            update(ToQRect(m_rects[std::size_t(index)]));
    }

    QSize sizeHint() const override { return {m_naturalWidth, fontMetrics().height() + 2 * kPaneVerticalInset}; }
    // A zero minimum width lets the window shrink below the panes; Place then lays them past the
    // strip's end.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent*) override { Place(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), pal.button());
        // A detached strip, its bar gone, paints only the face colour.
        if (!m_owner)
            return;
        p.setPen(pal.color(QPalette::ButtonText));
        for (std::size_t i = 0; i < m_rects.size() && i < m_owner->m_panes.size(); ++i) {
            const Pane& pane = m_owner->m_panes[i];
            const QRect r = ToQRect(m_rects[i]);
            if (!(pane.style & SBPS_NOBORDERS)) {
                // Sunken; a pane that pops out is drawn raised.
                const bool raised = pane.style & SBPS_POPOUT;
                AfxDrawFrame(p, r, pal.color(raised ? QPalette::Light : QPalette::Dark),
                             pal.color(raised ? QPalette::Dark : QPalette::Light));
            }
            if (pane.style & SBPS_DISABLED || pane.text.empty())
                continue;
            // The text keeps clear of the inset on both sides and is clipped to it, so a long text
            // is cut off rather than drawn over the next pane.
            const QRect text = r.adjusted(kStatusPaneInset, 0, -kStatusPaneInset, 0);
            p.save();
            p.setClipRect(text);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(pane.text));
            p.restore();
        }
    }

private:
    std::vector<StatusPaneItem> Items() const
    {
        std::vector<StatusPaneItem> items;
        if (m_owner) {
            for (const Pane& pane : m_owner->m_panes)
                items.push_back({pane.width, (pane.style & SBPS_STRETCH) != 0});
        }
        return items;
    }

    // The panes at the strip's present size.
    void Place() { m_rects = AfxLayoutStatusPanes(Items(), width(), height()); }

    CStatusBar* m_owner;
    std::vector<CRect> m_rects;
    int m_naturalWidth = 0;  // with no width to spare
};

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar()
{
    if (m_strip)
        m_strip->Detach();
}

const CRuntimeClass CStatusBar::runtimeClass = CRuntimeClass::Typed<CStatusBar, CControlBar>("CStatusBar");

bool CStatusBar::Create(CFrameWnd* parent, DWORD style, UINT id)
{
    return parent && CreateBar(*parent, parent->Bars(), style, id);
}

QWidget* CStatusBar::CreateHost(CREATESTRUCT& cs)
{
    auto* window = qobject_cast<QMainWindow*>(cs.pParent->GetWidget());
    // Only a QMainWindow can take the bar; any other parent leaves no host.
    if (!window)
        return nullptr;
    auto* bar = new CWndHost<QStatusBar>(this, window);
    bar->setSizeGripEnabled(true);
    m_strip = new PaneStrip(this, bar);
    // Stretch 1 gives the strip the width the bar has beside its size grip.
    bar->addPermanentWidget(m_strip, 1);
    window->setStatusBar(bar);
    return bar;
}

bool CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!HasWindow() || count < 0 || (count > 0 && !ids))
        return false;
    const QWidget* widget = GetWidget();
    // Widths are measured in the strip's font when it exists, the font painting uses.
    const QFontMetrics metrics(m_strip ? m_strip->font() : widget->font());
    const QScreen* screen = widget->screen();
    const int screenWidth = screen ? screen->geometry().width() : 0;

    std::vector<Pane> panes;
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id == ID_SEPARATOR) {
            // A separator has no text and no border, and takes the bar's free width.
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            const std::optional<std::string> text = AfxLoadString(pane.id);
            // A missing string fails the whole call, leaving the old panes in place.
            if (!text)
                return false;
            pane.text = *text;
        }
        pane.width =
            AfxStatusPaneWidth(pane.id, metrics.horizontalAdvance(QString::fromStdString(pane.text)), screenWidth);
        panes.push_back(std::move(pane));
    }
    m_panes = std::move(panes);
    if (m_strip)
        m_strip->Relayout();
    return true;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[std::size_t(index)].id : 0;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}

void CStatusBar::GetItemRect(int index, CRect* rect) const
{
    *rect = {};
    if (!m_strip || index < 0 || index >= GetCount())
        return;
    if (std::size_t(index) >= m_strip->PaneRects().size())
        return;
    CRect r = m_strip->PaneRects()[std::size_t(index)];
    // Cut at the strip's right edge, so a pane pushed past the bar's end gives an empty rectangle;
    // the result is offset into the bar's coordinates.
    r.right = std::min(r.right, m_strip->width());
    if (r.IsRectEmpty())
        return;
    r.OffsetRect(m_strip->x(), m_strip->y());
    *rect = r;
}

std::string CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[std::size_t(index)].text : std::string();
}

bool CStatusBar::SetPaneText(int index, std::string_view text)
{
    if (index < 0 || index >= GetCount())
        return false;
    Pane& pane = m_panes[std::size_t(index)];
    // Setting the same text does nothing: no repaint and no accessibility notice.
    if (pane.text != text) {
        pane.text = std::string(text);
        if (m_strip)
            m_strip->UpdatePane(index);
        // A disabled pane shows no text, so its text change is not announced.
        if (!(pane.style & SBPS_DISABLED))
            AfxNotifyNameChanged(GetWidget(), index);
    }
    return true;
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[std::size_t(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount() || m_panes[std::size_t(index)].style == style)
        return;
    const UINT changed = m_panes[std::size_t(index)].style ^ style;
    // Only a change of the stretch bit moves panes; other bits only repaint this pane.
    const bool relayout = changed & SBPS_STRETCH;
    m_panes[std::size_t(index)].style = style;
    // A disabled pane shows no text: an indicator going on or off is read as a new text.
    if (changed & SBPS_DISABLED)
        AfxNotifyNameChanged(GetWidget(), index);
    if (!m_strip)
        return;
    if (relayout)
        m_strip->Relayout();
    else
        m_strip->UpdatePane(index);
}

int CStatusBar::GetPaneWidth(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[std::size_t(index)].width : 0;
}

void CStatusBar::OnUpdateCmdUI(const CommandRoute& route, bool)
{
    // Panes keep their state when nobody answers: they are not disabled for it.
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_panes[std::size_t(i)].id;
        if (id == ID_SEPARATOR)
            continue;
        CCmdUI ui(id);
        AfxUpdateCommand(route, ui, false);
        // The update handler may destroy the bar or replace the panes; the loop stops once pane i
        // is no longer the one it asked about.
        if (!HasWindow() || i >= GetCount() || m_panes[std::size_t(i)].id != id)
            return;
        UINT style = m_panes[std::size_t(i)].style;
        // Enabled and checked states are applied only when a handler set them; a checked indicator
        // shows as a raised pane.
        if (ui.enabled())
            style = *ui.enabled() ? style & ~UINT(SBPS_DISABLED) : style | SBPS_DISABLED;
        if (ui.checked())
            style = *ui.checked() ? style | SBPS_POPOUT : style & ~UINT(SBPS_POPOUT);
        SetPaneStyle(i, style);
        if (ui.text())
            SetPaneText(i, *ui.text());
    }
}

bool CStatusBar::WindowProc(QEvent* event)
{
    // Returning true ends painting here, so the base class never paints the bar.
    if (event->type() == QEvent::Paint) {
        // The classic bar is plain face colour; the panes draw their own borders.
        QWidget* bar = GetWidget();
        QPainter p(bar);
        p.fillRect(bar->rect(), bar->palette().button());
        return true;
    }
    return CControlBar::WindowProc(event);
}
