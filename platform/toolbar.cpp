/*
 * A toolbar of command buttons cut from one bitmap strip, built on a QToolBar that Create puts
 * into a frame's QMainWindow with a ButtonStrip inside it. LoadToolBar fills m_buttons from a
 * resource, Recolor maps the bitmap onto the palette and builds the disabled layers, and Relayout
 * asks AfxLayoutToolBar for the rectangles that ButtonStrip paints and hit-tests. ButtonStrip
 * turns mouse events into OnPressButton, OnReleaseButton and OnHotButton, which keep m_pressed and
 * m_hot, post the command, and drive the status-bar prompts through two timers. WindowProc handles
 * the bar's own events: its background, edge resizing of a floating palette, and toggling docking
 * on a double click. The strip holds a raw pointer back to the toolbar, which the destructor
 * clears, so strip code and timer callbacks check Owner() before use.
 */
#include "platform/toolbar.h"

#include "platform/barlayout.h"
#include "platform/cmdstrings.h"
#include "platform/cmdui.h"
#include "platform/framebars.h"
#include "platform/framewnd.h"
#include "platform/resourceset.h"
#include "platform/wndhost.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace {

// Between the bar's edge and its buttons: docked, a one-pixel border and one of
// face; floating, a three-pixel raised frame (the palette's resizing edge) and
// one of face. A floating palette's buttons sit below a small caption, where it
// is dragged, with a box that hides the bar.
constexpr int kDockedFrame = 1;
// Also sets the resize band in EdgeAt: kFloatingFrame + 1, the four outer pixels of a floating
// bar.
constexpr int kFloatingFrame = 3;
constexpr int kItemMargin = 1;
// SetLayout moves a wrapped layout down by kCaptionHeight + kCaptionGap (15 pixels) and ResizeTo
// takes the same 15 off the requested height; the two must agree.
constexpr int kCaptionHeight = 14;
constexpr int kCaptionGap = 1;

// Docked 1 + 1 = 2 pixels, floating 3 + 1 = 4; OnFloatingChanged sets it as the layout's margins
// and ResizeTo takes it off each side.
int BarMargin(bool floating)
{
    return (floating ? kFloatingFrame : kDockedFrame) + kItemMargin;
}

// The bar's metrics on top of the application style: no handle, and the whole
// background is where Qt's toolbar dragging starts.
class ToolBarStyle : public QProxyStyle {
public:
    // On a new instance of the application's style, named: a proxy left to find
    // the desktop's style itself scans every style plugin, which costs start-up time.
    ToolBarStyle() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarHandleExtent:
        case PM_ToolBarItemSpacing:
            return 0;
        // The frame follows whether the bar is its own window, that is floating, and so matches
        // BarMargin.
        case PM_ToolBarFrameWidth:
            return widget && widget->isWindow() ? kFloatingFrame : kDockedFrame;
        case PM_ToolBarItemMargin:
            return kItemMargin;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        // The whole option rect as handle makes a press anywhere on the background start Qt's
        // drag, but only while the bar is movable; an empty rect gives no drag.
        if (element == SE_ToolBarHandle) {
            const auto* bar = qobject_cast<const QToolBar*>(widget);
            return bar && bar->isMovable() ? option->rect : QRect();
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The handle covers the whole bar, so its indicator is not drawn and PaintBackground's
        // painting stays visible.
        if (element != PE_IndicatorToolBarHandle)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QStyle* SharedToolBarStyle()
{
    // One style for every toolbar, parented to qApp; the QPointer makes a new one if the old was
    // destroyed.
    static QPointer<ToolBarStyle> style;
    if (!style) {
        style = new ToolBarStyle;
        style->setParent(qApp);
    }
    return style;
}

Qt::ToolBarArea AreaOfSide(DWORD side)
{
    // Tested in the order top, bottom, left, right, so a mask with several sides gives the first:
    // CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT gives the top area. No side bit gives NoToolBarArea.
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

Qt::ToolBarAreas AreasOfSides(DWORD sides)
{
    Qt::ToolBarAreas areas;
    // Each side bit is mapped on its own and OR-ed together, unlike AreaOfSide, which keeps only
    // the first.
    for (const DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if (sides & side)
            areas |= AreaOfSide(side);
    }
    return areas;
}

QRect ToQRect(const CRect& r)
{
    // Built from width and height, so a CRect whose right is left + width covers the same pixels;
    // GetItemRect writes the reverse.
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// A classic two-pixel edge: `outerTL`/`outerBR` on the outside, the inner pair inside.
void DrawEdge(QPainter& p, QRect r, const QColor& outerTL, const QColor& outerBR, const QColor& innerTL,
              const QColor& innerBR)
{
    const auto frame = [&p](QRect rc, const QColor& tl, const QColor& br) {
        // The top and left lines stop one pixel short so the bottom-right colour owns the far
        // corners: a 10×10 rect gets a 9-pixel top line and a 10-pixel bottom line.
        p.fillRect(rc.left(), rc.top(), rc.width() - 1, 1, tl);
        p.fillRect(rc.left(), rc.top(), 1, rc.height() - 1, tl);
        p.fillRect(rc.left(), rc.bottom(), rc.width(), 1, br);
        p.fillRect(rc.right(), rc.top(), 1, rc.height(), br);
    };
    frame(r, outerTL, outerBR);
    // The inner ring lies one pixel inside the outer one.
    frame(r.adjusted(1, 1, -1, -1), innerTL, innerBR);
}

}  // namespace

// The bitmap in its three forms: as stored, with the palette's colours, and the
// two layers of a disabled button's embossed image.
struct CToolBar::Images {
    // Kept as loaded so Recolor can derive the other three again when the palette changes.
    QImage source;
    QImage colored;
    // Transparent except on the picture's line pixels; PaintButton draws the light layer one pixel
    // down-right beneath the dark one.
    QImage embossLight;
    QImage embossDark;
};

// The button area inside the QToolBar: lays the buttons out (a row, a column or
// wrapped rows), paints them, and tells the bar about the pointer. Presses on
// gaps are left to the QToolBar, which starts its dragging there.
class CToolBar::ButtonStrip : public QWidget {
public:
    ButtonStrip(CToolBar* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
    {
        // Tracking sends moves without a held button to mouseMoveEvent, which updates the hot
        // button; paintEvent fills the whole widget, which WA_OpaquePaintEvent relies on.
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    CToolBar* Owner() const { return m_owner; }
    // Called by CToolBar's destructor; every handler tests m_owner after it.
    void Detach() { m_owner = nullptr; }

    // A wrapped (floating) layout goes below the caption.
    void SetLayout(ToolBarLayout layout, ToolBarFlow flow)
    {
        // Only a wrapped layout has a caption. Empty rectangles (gaps) stay put, so ItemRect still
        // reports them empty; a button at y = 4 moves to y = 19.
        if (flow == ToolBarFlow::Wrap) {
            for (CRect& r : layout.items) {
                if (!r.IsRectEmpty())
                    r.OffsetRect(0, kCaptionHeight + kCaptionGap);
            }
            layout.size.cy += kCaptionHeight + kCaptionGap;
        }
        // The stored layout is already offset, so an unchanged Relayout returns here without a
        // geometry update or repaint.
        if (layout.items == m_layout.items && layout.size == m_layout.size && flow == m_flow)
            return;
        m_layout = std::move(layout);
        m_flow = flow;
        updateGeometry();
        update();
    }

    QRect CaptionRect() const
    {
        return m_flow == ToolBarFlow::Wrap ? QRect(0, 0, width(), kCaptionHeight) : QRect();
    }

    QRect CloseBoxRect() const
    {
        const QRect caption = CaptionRect();
        // 13 pixels wide at the caption's right end, one pixel in from top and bottom: for a width
        // of 100 it spans x 86 to 98 and y 1 to 12.
        return caption.isEmpty() ? QRect() : QRect(caption.right() - 13, 1, 13, kCaptionHeight - 2);
    }

    QRect ItemRect(int index) const
    {
        // An index outside the layout gives an empty rect, which callers take as no button.
        if (index < 0 || index >= int(m_layout.items.size()))
            return {};
        return ToQRect(m_layout.items[std::size_t(index)]);
    }

    // The button (not gap) at `pos`, or -1.
    int HitTest(QPoint pos) const
    {
        if (!m_owner)
            return -1;
        // Stops at the shorter of the layout and the button list; separators (id 0) never hit.
        for (int i = 0; i < int(m_layout.items.size()) && i < m_owner->GetCount(); ++i) {
            if (m_owner->m_buttons[std::size_t(i)].id != 0 && ItemRect(i).contains(pos))
                return i;
        }
        return -1;
    }

    QSize sizeHint() const override { return {m_layout.size.cx, m_layout.size.cy}; }

    // Docked, the bar may be squeezed down to one button and the rest clipped,
    // so that the frame can be made narrow.
    QSize minimumSizeHint() const override
    {
        // A docked row with a 200-pixel hint and 23-pixel buttons may shrink to 23 wide; a wrapped
        // palette keeps its full hint.
        const QSize hint = sizeHint();
        const CSize button = m_owner ? m_owner->m_buttonSize : CSize{};
        switch (m_flow) {
        case ToolBarFlow::Row:
            return {std::min(hint.width(), button.cx), hint.height()};
        case ToolBarFlow::Column:
            return {hint.width(), std::min(hint.height(), button.cy)};
        case ToolBarFlow::Wrap:
            break;
        }
        return hint;
    }

protected:
    bool event(QEvent* event) override
    {
        // The event is always consumed; an empty tip hides any shown tip. The rect given to
        // showText hides the tip once the pointer leaves that button.
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int index = HitTest(help->pos());
            const std::string tip = m_owner && index >= 0 ? m_owner->GetButtonTip(index) : std::string();
            if (tip.empty()) {
                QToolTip::hideText();
                event->ignore();
            } else {
                QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this, ItemRect(index));
            }
            return true;
        }
        return QWidget::event(event);
    }

    void changeEvent(QEvent* event) override
    {
        // The coloured images are rebuilt before the repaint that uses them.
        if (event->type() == QEvent::PaletteChange && m_owner) {
            m_owner->Recolor();
            update();
        }
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        if (!m_owner)
            return;
        if (m_flow == ToolBarFlow::Wrap)
            PaintCaption(p);
        for (int i = 0; i < int(m_layout.items.size()) && i < m_owner->GetCount(); ++i) {
            const QRect r = ItemRect(i);
            if (m_owner->m_buttons[std::size_t(i)].id != 0 && !r.isEmpty())
                PaintButton(p, i, r);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        // The close box exists only with a caption, so CloseBoxRect is empty when docked and this
        // test fails.
        if (m_owner && event->button() == Qt::LeftButton && CloseBoxRect().contains(pos)) {
            m_closePressed = m_closeInside = true;
            update(CloseBoxRect());
            return;
        }
        const int index = HitTest(pos);
        if (!m_owner || index < 0 || event->button() != Qt::LeftButton) {
            event->ignore();  // a gap or the caption: the QToolBar's drag starts here
            return;
        }
        // OnPressButton may refuse a disabled button, leaving m_pressed at -1; later moves and the
        // release then take the non-pressed paths.
        m_pressInside = true;
        m_owner->OnPressButton(index);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_owner)
            return;
        const QPoint pos = event->position().toPoint();
        // While the close box is held, only its inside state changes, repainting the box on each
        // crossing.
        if (m_closePressed) {
            if (CloseBoxRect().contains(pos) != m_closeInside) {
                m_closeInside = !m_closeInside;
                update(CloseBoxRect());
            }
            return;
        }
        // While a button is held, the hot button is left as it was; only whether the press shows
        // sunken changes.
        const int pressed = m_owner->m_pressed;
        if (pressed >= 0) {
            const bool inside = ItemRect(pressed).contains(pos);
            if (inside != m_pressInside) {
                m_pressInside = inside;
                update(ItemRect(pressed));
            }
            return;
        }
        m_owner->OnHotButton(HitTest(pos));
        // With a mouse button held over the background, the QToolBar is dragging.
        if (event->buttons() != Qt::NoButton)
            event->ignore();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_closePressed && event->button() == Qt::LeftButton) {
            const bool inside = CloseBoxRect().contains(event->position().toPoint());
            m_closePressed = m_closeInside = false;
            update(CloseBoxRect());
            // The bar is hidden only when the release is inside the box; a release outside just
            // raises the box again.
            if (inside && m_owner && m_owner->m_pDockSite)
                m_owner->m_pDockSite->Bars().Show(m_owner, false);
            return;
        }
        if (!m_owner || m_owner->m_pressed < 0 || event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        // Read before OnReleaseButton, which sets m_pressed to -1.
        const int pressed = m_owner->m_pressed;
        const bool inside = ItemRect(pressed).contains(event->position().toPoint());
        m_pressInside = false;
        m_owner->OnReleaseButton(pressed, inside);
        // m_owner is tested again, as Detach may have cleared it during the call.
        if (m_owner)
            m_owner->OnHotButton(HitTest(event->position().toPoint()));
    }

    void leaveEvent(QEvent*) override
    {
        // With no hot button OnHotButton stops the wait timer; the check timer brings the idle
        // prompt back.
        if (m_owner)
            m_owner->OnHotButton(-1);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The close box takes the second click as a click; elsewhere as QWidget does.
        if (CloseBoxRect().contains(event->position().toPoint()))
            mousePressEvent(event);
        else
            QWidget::mouseDoubleClickEvent(event);
    }

private:
    void PaintCaption(QPainter& p)
    {
        const QPalette& pal = palette();
        p.fillRect(CaptionRect(), pal.color(QPalette::Highlight));
        const QRect box = CloseBoxRect();
        const bool pressed = m_closePressed && m_closeInside;
        p.fillRect(box, pal.button());
        if (pressed) {
            // A pressed box swaps its edge colours to look sunken, and the cross shifts one pixel
            // down-right.
            DrawEdge(p, box, pal.color(QPalette::Shadow), pal.color(QPalette::Light), pal.color(QPalette::Dark),
                     pal.color(QPalette::Button));
        } else {
            DrawEdge(p, box, pal.color(QPalette::Light), pal.color(QPalette::Shadow), pal.color(QPalette::Button),
                     pal.color(QPalette::Dark));
        }
        // The cross: two strokes two pixels wide over five rows, in the box's middle.
        const QPoint c = box.center() + (pressed ? QPoint(1, 1) : QPoint(0, 0));
        // Row i puts a two-pixel dash on each diagonal, from (c.x-3, c.y-2) to (c.x+1, c.y+2) and
        // from (c.x+2, c.y-2) to (c.x-2, c.y+2).
        for (int i = 0; i < 5; ++i) {
            p.fillRect(c.x() - 3 + i, c.y() - 2 + i, 2, 1, pal.color(QPalette::ButtonText));
            p.fillRect(c.x() + 2 - i, c.y() - 2 + i, 2, 1, pal.color(QPalette::ButtonText));
        }
    }

    void PaintButton(QPainter& p, int index, QRect r)
    {
        const Button& button = m_owner->m_buttons[std::size_t(index)];
        const QPalette& pal = palette();
        // The pressed look holds only while the pointer is inside the pressed button; dragged out,
        // it shows raised unless it is checked.
        const bool pressed = index == m_owner->m_pressed && m_pressInside;
        const bool sunken = pressed || button.checked;

        if (button.checked && !pressed) {
            // A checked button's face is dithered with the highlight colour.
            QBrush dither(pal.color(QPalette::Light), Qt::Dense4Pattern);
            // Inset by two pixels so the dithering stays inside the edge drawn next.
            p.fillRect(r.adjusted(2, 2, -2, -2), pal.button());
            p.fillRect(r.adjusted(2, 2, -2, -2), dither);
        } else {
            p.fillRect(r, pal.button());
        }
        if (sunken) {
            DrawEdge(p, r, pal.color(QPalette::Shadow), pal.color(QPalette::Light), pal.color(QPalette::Dark),
                     pal.color(QPalette::Button));
        } else {
            DrawEdge(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow), pal.color(QPalette::Button),
                     pal.color(QPalette::Dark));
        }

        const Images& images = *m_owner->m_images;
        const CSize image = m_owner->m_imageSize;
        if (button.image < 0 || images.colored.isNull())
            return;
        // Images lie side by side in the strip: image 3 at 16 pixels wide starts at x = 48.
        const QRect source(button.image * image.cx, 0, image.cx, image.cy);
        QPoint at(r.left() + (r.width() - image.cx) / 2, r.top() + (r.height() - image.cy) / 2);
        if (sunken)
            at += QPoint(1, 1);
        if (button.enabled) {
            p.drawImage(at, images.colored, source);
        } else {
            // A disabled button gets the light layer one pixel down-right under the dark layer,
            // which gives the embossed look.
            p.drawImage(at + QPoint(1, 1), images.embossLight, source);
            p.drawImage(at, images.embossDark, source);
        }
    }

    CToolBar* m_owner;
    ToolBarLayout m_layout;
    ToolBarFlow m_flow = ToolBarFlow::Row;
    bool m_pressInside = false;  // the pressed button is under the pointer
    bool m_closePressed = false;
    bool m_closeInside = false;
};

// Images exists from construction, so Recolor and PaintButton dereference m_images without a
// check.
CToolBar::CToolBar() : m_images(std::make_unique<Images>()) {}

CToolBar::~CToolBar()
{
    // The window may outlive this object by a moment: it must call nothing here.
    if (m_strip)
        m_strip->Detach();
}

const CRuntimeClass& CToolBar::GetThisClass()
{
    static const auto cls = CRuntimeClass::Typed<CToolBar, CControlBar>("CToolBar");
    return cls;
}

const CRuntimeClass* CToolBar::GetRuntimeClass() const
{
    return &GetThisClass();
}

QToolBar* CToolBar::Bar() const
{
    // Null until Create has made the bar.
    return qobject_cast<QToolBar*>(GetWidget());
}

bool CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    auto* window = frame ? qobject_cast<QMainWindow*>(frame->GetWidget()) : nullptr;
    // Only a CFrameWnd whose widget is a QMainWindow can hold the bar, and a second Create fails.
    if (!window || HasWindow())
        return false;

    auto* bar = new CWndHost<QToolBar>(this, window);
    bar->setStyle(SharedToolBarStyle());
    // Movable and floatable start off; UpdateDocking turns them on once there is a docking style.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFocusPolicy(Qt::NoFocus);
    // Qt's main window would offer a menu of its bars on a right click here.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    auto* strip = new ButtonStrip(this, bar);
    bar->addWidget(strip);
    if (!CreateBar(bar, parent, style, id))
        return false;
    m_strip = strip;

    // Both timers are children of the strip and their lambdas capture the strip, not this,
    // fetching the toolbar through Owner().
    m_waitTimer = new QTimer(strip);
    m_waitTimer->setSingleShot(true);
    // 300 ms of hovering before the first prompt; the prompt is skipped if by then no button is
    // hot, one is pressed, or a mouse button is down.
    m_waitTimer->setInterval(300);
    QObject::connect(m_waitTimer, &QTimer::timeout, strip, [strip] {
        CToolBar* self = strip->Owner();
        if (!self || self->m_hot < 0 || self->m_pressed >= 0 || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        self->ShowPrompt(self->m_hot);
        self->m_promptShown = true;
        self->m_checkTimer->start();
    });
    m_checkTimer = new QTimer(strip);
    // Every 200 ms after a prompt: a hidden strip clears m_hot, and with no hot or pressed button
    // the idle prompt returns and RestoreIdlePrompt stops this timer.
    m_checkTimer->setInterval(200);
    QObject::connect(m_checkTimer, &QTimer::timeout, strip, [strip] {
        CToolBar* self = strip->Owner();
        if (!self)
            return;
        if (!strip->isVisible())
            self->m_hot = -1;
        if (self->m_hot < 0 && self->m_pressed < 0)
            self->RestoreIdlePrompt();
    });
    // Floating or docking changes margins, flow and m_lastDockSide.
    QObject::connect(bar, &QToolBar::topLevelChanged, strip, [strip] {
        if (CToolBar* self = strip->Owner())
            self->OnFloatingChanged();
    });
    QObject::connect(bar, &QToolBar::orientationChanged, strip, [strip] {
        if (CToolBar* self = strip->Owner())
            self->Relayout();
    });

    const DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
    // The style's alignment bits pick the first area; none gives the top.
    window->addToolBar(side ? AreaOfSide(side) : Qt::TopToolBarArea, bar);
    // Margins and layout are set before the bar is shown.
    OnFloatingChanged();
    bar->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

bool CToolBar::LoadToolBar(UINT id)
{
    const ToolBarResource* layout = AfxFindToolBar(id);
    const ImageResource* bitmap = AfxFindBitmap(id);
    if (!HasWindow() || !layout || !bitmap)
        return false;
    const QImage source(QString::fromUtf8(bitmap->path));
    if (source.isNull())
        return false;

    m_imageSize = {layout->width, layout->height};
    // Button size derives from the image size through AfxToolBarButtonSize.
    m_buttonSize = AfxToolBarButtonSize(m_imageSize);
    m_buttons.clear();
    int image = 0;
    // Each non-separator item takes the next image, so separators use none: items {A, SEP, B} give
    // images 0 and 1, and the separator's Button has id 0.
    for (const UINT item : layout->items) {
        if (item == ID_SEPARATOR)
            m_buttons.push_back({});
        else
            m_buttons.push_back({item, image++, true, false});
    }
    // Old hot and pressed indices may no longer exist.
    m_hot = m_pressed = -1;
    m_images->source = source;
    Recolor();
    Relayout();
    return true;
}

QImage CToolBar::GetBitmap() const
{
    return m_images->colored;
}

void CToolBar::Recolor()
{
    Images& images = *m_images;
    if (images.source.isNull())
        return;
    // The application's palette; each classic grey level below maps exactly to a role, and every
    // other colour is kept as it is.
    const QPalette palette = QGuiApplication::palette();
    const struct {
        QRgb from;
        QPalette::ColorRole to;
    } replacements[] = {
        {qRgb(0, 0, 0), QPalette::ButtonText},
        {qRgb(128, 128, 128), QPalette::Dark},
        {qRgb(192, 192, 192), QPalette::Button},
        {qRgb(255, 255, 255), QPalette::Light},
    };
    const QImage source = images.source.convertToFormat(QImage::Format_RGB32);
    QImage colored(source.size(), QImage::Format_RGB32);
    QImage light(source.size(), QImage::Format_ARGB32);
    QImage dark(source.size(), QImage::Format_ARGB32);
    light.fill(Qt::transparent);
    dark.fill(Qt::transparent);
    const QRgb lightColor = palette.color(QPalette::Light).rgb();
    const QRgb darkColor = palette.color(QPalette::Dark).rgb();
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            // Alpha is forced opaque so the comparisons with the opaque qRgb values match whatever
            // the source's alpha.
            const QRgb pixel = source.pixel(x, y) | 0xFF000000;
            QRgb out = pixel;
            for (const auto& r : replacements) {
                if (pixel == r.from) {
                    out = palette.color(r.to).rgb();
                    break;
                }
            }
            colored.setPixel(x, y, out);
            // A disabled image shows the picture's lines: all but the face and
            // the highlight, embossed.
            if (pixel != qRgb(192, 192, 192) && pixel != qRgb(255, 255, 255)) {
                // Every pixel but face grey and white, coloured ones too, goes into both layers;
                // the rest stay transparent.
                light.setPixel(x, y, lightColor);
                dark.setPixel(x, y, darkColor);
            }
        }
    }
    images.colored = colored;
    images.embossLight = light;
    images.embossDark = dark;
    if (m_strip)
        m_strip->update();
}

void CToolBar::Relayout()
{
    QToolBar* bar = Bar();
    if (!bar || !m_strip)
        return;
    std::vector<bool> gaps;
    // Separators become gaps in the layout.
    for (const Button& button : m_buttons)
        gaps.push_back(button.id == 0);
    ToolBarFlow flow = ToolBarFlow::Row;
    // Floating wraps, docked vertically stacks a column, otherwise a row.
    if (bar->isWindow())
        flow = ToolBarFlow::Wrap;
    else if (bar->orientation() == Qt::Vertical)
        flow = ToolBarFlow::Column;
    // m_wrapWidth is set only by ResizeTo; until then the limit passed is INT_MAX.
    const int wrap = m_wrapWidth > 0 ? m_wrapWidth : INT_MAX;
    m_strip->SetLayout(AfxLayoutToolBar(gaps, m_buttonSize, flow, wrap), flow);
    // Floating, the layout is activated so sizeHint reflects the new strip before the window is
    // resized to it; docked, the main window sizes the bar.
    if (bar->isWindow()) {
        if (QLayout* layout = bar->layout())
            layout->activate();
        bar->resize(bar->sizeHint());
    }
}

void CToolBar::OnFloatingChanged()
{
    QToolBar* bar = Bar();
    if (!bar)
        return;
    const int margin = BarMargin(bar->isWindow());
    if (QLayout* layout = bar->layout())
        layout->setContentsMargins(margin, margin, margin, margin);
    // Remembered for ToggleDocking to dock back on the same side.
    if (!bar->isWindow())
        m_lastDockSide = GetDockSide();
    Relayout();
}

UINT CToolBar::GetItemID(int index) const
{
    // An index out of range gives 0, as a separator does.
    return index >= 0 && index < GetCount() ? m_buttons[std::size_t(index)].id : 0;
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // An id of 0 never matches, so a separator cannot be found by id.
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
    // The strip's rect is moved into bar coordinates; an empty one leaves *rect all zero.
    const QRect r = m_strip->ItemRect(index).translated(m_strip->pos());
    if (!m_strip->ItemRect(index).isEmpty())
        *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool CToolBar::IsButtonEnabled(int index) const
{
    return index >= 0 && index < GetCount() && m_buttons[std::size_t(index)].id != 0 &&
           m_buttons[std::size_t(index)].enabled;
}

bool CToolBar::IsButtonChecked(int index) const
{
    return index >= 0 && index < GetCount() && m_buttons[std::size_t(index)].checked;
}

std::string CToolBar::GetButtonTip(int index) const
{
    // A tip needs the CBRS_TOOLTIPS style and a real button.
    if (!(m_dwStyle & CBRS_TOOLTIPS) || GetItemID(index) == 0)
        return {};
    return AfxLoadCommandTip(GetItemID(index));
}

void CToolBar::OnUpdateCmdUI(CommandRoute route, bool disableIfNoHandler)
{
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_buttons[std::size_t(i)].id;
        if (id == 0)
            continue;
        // Each button gets its own CCmdUI; an unset enabled or checked leaves the button as it is.
        CCmdUI ui(id);
        AfxUpdateCommand(route, ui, disableIfNoHandler);
        // A handler may have taken the buttons or the window away.
        if (!HasWindow() || i >= GetCount() || m_buttons[std::size_t(i)].id != id)
            return;
        Button& button = m_buttons[std::size_t(i)];
        bool changed = false;
        if (ui.enabled() && *ui.enabled() != button.enabled) {
            button.enabled = *ui.enabled();
            changed = true;
            // A button disabled while held loses the press, so mouseReleaseEvent finds m_pressed <
            // 0 and posts nothing.
            if (!button.enabled && m_pressed == i)
                m_pressed = -1;
        }
        if (ui.checked() && *ui.checked() != button.checked) {
            button.checked = *ui.checked();
            changed = true;
        }
        // Only buttons whose state changed are repainted.
        if (changed && m_strip)
            m_strip->update(m_strip->ItemRect(i));
    }
}

void CToolBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle)
{
    // Turning fly-by off cancels a pending prompt and restores the idle text if a prompt is
    // showing.
    if ((oldStyle & CBRS_FLYBY) && !(newStyle & CBRS_FLYBY)) {
        if (m_waitTimer)
            m_waitTimer->stop();
        if (m_promptShown)
            RestoreIdlePrompt();
    }
    UpdateDocking();
}

void CToolBar::UpdateDocking()
{
    QToolBar* bar = Bar();
    if (!bar || !m_pDockSite)
        return;
    // Allowed areas are the bar's docking style cut down to the dock site's sides; movable and
    // floatable follow only whether a docking style is set.
    const DWORD sides = m_dwDockStyle & m_pDockSite->Bars().GetDockingSides();
    bar->setMovable(m_dwDockStyle != 0);
    bar->setFloatable(m_dwDockStyle != 0);
    bar->setAllowedAreas(AreasOfSides(sides));
}

// --- Docking ------------------------------------------------------------------

bool CToolBar::IsFloating() const
{
    const QToolBar* bar = Bar();
    return bar && bar->isWindow();
}

DWORD CToolBar::GetDockSide() const
{
    QToolBar* bar = Bar();
    auto* window = m_pDockSite ? qobject_cast<QMainWindow*>(m_pDockSite->GetWidget()) : nullptr;
    // A floating bar has no dock side and gives 0.
    if (!bar || !window || bar->isWindow())
        return 0;
    return SideOfArea(window->toolBarArea(bar));
}

void CToolBar::DockOn(DWORD side)
{
    QToolBar* bar = Bar();
    auto* window = m_pDockSite ? qobject_cast<QMainWindow*>(m_pDockSite->GetWidget()) : nullptr;
    const Qt::ToolBarArea area = AreaOfSide(side);
    if (!bar || !window || area == Qt::NoToolBarArea)
        return;
    // Visibility is read before addToolBar and put back after it.
    const bool visible = !bar->isHidden();
    window->addToolBar(area, bar);  // takes a floating bar back into the frame
    bar->setVisible(visible);
    // Set here for a side the bar may not have reached; OnFloatingChanged sets it again from the
    // area.
    m_lastDockSide = SideOfArea(area);
    OnFloatingChanged();
}

void CToolBar::FloatAt(CPoint screenPos)
{
    QToolBar* bar = Bar();
    if (!bar)
        return;
    if (!bar->isWindow())
        m_lastDockSide = GetDockSide();
    const bool visible = !bar->isHidden();
    // setWindowFlags hides the widget, so visibility is saved before and restored after.
    bar->hide();
    // What Qt's toolbar does when a drag ends away from the frame's sides: the
    // bar stays in the frame's layout as a frameless tool window.
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    OnFloatingChanged();
    // Moved first, then KeepOnScreen pulls it back inside the screen.
    bar->move(screenPos.x, screenPos.y);
    KeepOnScreen();
    bar->setVisible(visible);
}

void CToolBar::ToggleDocking()
{
    QToolBar* bar = Bar();
    if (!bar || m_dwDockStyle == 0)
        return;
    // A docked bar floats at its current screen position.
    if (!bar->isWindow()) {
        const QPoint at = bar->mapToGlobal(QPoint(0, 0));
        FloatAt({at.x(), at.y()});
        return;
    }
    // Back to the last docked side, else the current area, else the dock site's own choice.
    DWORD side = m_lastDockSide;
    if (auto* window = qobject_cast<QMainWindow*>(m_pDockSite->GetWidget()); window && !side)
        side = SideOfArea(window->toolBarArea(bar));
    if (side)
        DockOn(side);
    else
        m_pDockSite->Bars().Dock(this);
}

void CToolBar::KeepOnScreen()
{
    QToolBar* bar = Bar();
    if (!bar || !bar->isWindow())
        return;
    const QRect frame = bar->frameGeometry();
    // The screen under the bar's centre, else the bar's own screen.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = bar->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // With x from 0 to 1919 available and a 200-pixel frame, x = 1800 becomes 1720; std::max keeps
    // clamp's high bound no lower than its low bound when the frame is wider than the area.
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y())
        bar->move(bar->pos() + QPoint(x - frame.x(), y - frame.y()));
}

int CToolBar::EdgeAt(QPoint pos) const
{
    const QToolBar* bar = Bar();
    if (!bar || !bar->isWindow() || !(m_dwStyle & CBRS_SIZE_DYNAMIC))
        return NoEdge;
    // A corner sets two bits, e.g. LeftEdge | TopEdge; only a floating bar with CBRS_SIZE_DYNAMIC
    // has edges.
    const int band = kFloatingFrame + 1;
    int edge = NoEdge;
    if (pos.x() < band)
        edge |= LeftEdge;
    else if (pos.x() >= bar->width() - band)
        edge |= RightEdge;
    if (pos.y() < band)
        edge |= TopEdge;
    else if (pos.y() >= bar->height() - band)
        edge |= BottomEdge;
    return edge;
}

void CToolBar::ResizeTo(QPoint globalPos)
{
    QToolBar* bar = Bar();
    if (!bar)
        return;
    // The pointer's travel since the press, applied to the geometry saved then.
    const QPoint delta = globalPos - QPoint(m_resizeOrigin.x, m_resizeOrigin.y);
    const QRect start = ToQRect(m_resizeStart);
    const int margin = BarMargin(true);
    // The content size at the press: a 200×100 bar gives 192×77 after 4-pixel margins and the
    // 15-pixel caption.
    CSize requested{start.width() - 2 * margin, start.height() - 2 * margin - kCaptionHeight - kCaptionGap};
    if (m_resizeEdge & LeftEdge)
        requested.cx -= delta.x();
    if (m_resizeEdge & RightEdge)
        requested.cx += delta.x();
    if (m_resizeEdge & TopEdge)
        requested.cy -= delta.y();
    if (m_resizeEdge & BottomEdge)
        requested.cy += delta.y();
    // Dragging only the top or bottom lets the height lead.
    const bool byHeight = !(m_resizeEdge & (LeftEdge | RightEdge));

    std::vector<bool> gaps;
    for (const Button& button : m_buttons)
        gaps.push_back(button.id == 0);
    // Kept, so later Relayouts keep the chosen wrap.
    m_wrapWidth = AfxToolBarWrapWidth(gaps, m_buttonSize, requested, byHeight);
    Relayout();
    // The edge opposite the one dragged stays where it was.
    const QRect now = bar->geometry();
    // Dragging the left edge of a bar at x 100 and 200 wide that is now 180 wide puts it at x 120,
    // keeping its right edge at 299.
    const int x = (m_resizeEdge & LeftEdge) ? start.right() + 1 - now.width() : start.x();
    const int y = (m_resizeEdge & TopEdge) ? start.bottom() + 1 - now.height() : start.y();
    if (now.topLeft() != QPoint(x, y))
        bar->move(x, y);
}

bool CToolBar::WindowProc(QEvent* event)
{
    QToolBar* bar = Bar();
    if (!bar)
        return CControlBar::WindowProc(event);
    switch (event->type()) {
    case QEvent::Paint:
        PaintBackground();
        return true;
    case QEvent::HoverMove: {
        // Qt's toolbar would show the move cursor over the whole background.
        const int edge = EdgeAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        // A corner gets a diagonal cursor, one edge a straight one, anything else the bar's own.
        if (edge == (LeftEdge | TopEdge) || edge == (RightEdge | BottomEdge))
            bar->setCursor(Qt::SizeFDiagCursor);
        else if (edge == (RightEdge | TopEdge) || edge == (LeftEdge | BottomEdge))
            bar->setCursor(Qt::SizeBDiagCursor);
        else if (edge & (LeftEdge | RightEdge))
            bar->setCursor(Qt::SizeHorCursor);
        else if (edge & (TopEdge | BottomEdge))
            bar->setCursor(Qt::SizeVerCursor);
        else
            bar->unsetCursor();
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left press on a resize edge starts a resize; other presses go to the base.
        const int edge = mouse->button() == Qt::LeftButton ? EdgeAt(mouse->position().toPoint()) : NoEdge;
        if (edge == NoEdge)
            break;
        m_resizeEdge = edge;
        const QPoint origin = mouse->globalPosition().toPoint();
        const QRect start = bar->geometry();
        m_resizeOrigin = {origin.x(), origin.y()};
        // Stored with right and bottom one past the last pixel, as ToQRect expects.
        m_resizeStart = {start.left(), start.top(), start.left() + start.width(), start.top() + start.height()};
        // The grab sends moves and the release to the bar even outside it.
        bar->grabMouse();
        return true;
    }
    case QEvent::MouseMove:
        if (m_resizeEdge != NoEdge) {
            ResizeTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_resizeEdge != NoEdge) {
            m_resizeEdge = NoEdge;
            bar->releaseMouse();
            KeepOnScreen();
            return true;
        }
        // Qt ends its drag with this release; the palette is kept reachable after.
        QMetaObject::invokeMethod(
            m_strip, [strip = m_strip] {
                if (CToolBar* self = strip ? strip->Owner() : nullptr)
                    self->KeepOnScreen();
            },
            Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonDblClick:
        // A left double click toggles docking only when a docking style is set.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_dwDockStyle != 0) {
            ToggleDocking();
            return true;
        }
        break;
    default:
        break;
    }
    // Every other event goes to CControlBar.
    return CControlBar::WindowProc(event);
}

void CToolBar::PaintBackground()
{
    QToolBar* bar = Bar();
    QPainter p(bar);
    const QPalette& pal = bar->palette();
    const QRect r = bar->rect();
    p.fillRect(r, pal.button());
    // Docked: light top and left, dark bottom and right, one pixel each.
    if (!bar->isWindow()) {
        // Docked: a one-pixel raised band.
        p.fillRect(r.left(), r.top(), r.width(), 1, pal.color(QPalette::Light));
        p.fillRect(r.left(), r.top(), 1, r.height(), pal.color(QPalette::Light));
        p.fillRect(r.left(), r.bottom(), r.width(), 1, pal.color(QPalette::Dark));
        p.fillRect(r.right(), r.top(), 1, r.height(), pal.color(QPalette::Dark));
        return;
    }
    // Floating: a small window's raised frame.
    DrawEdge(p, r, pal.color(QPalette::Button), pal.color(QPalette::Shadow), pal.color(QPalette::Light),
             pal.color(QPalette::Dark));
}

// --- Fly-by prompts ---------------------------------------------------------------

void CToolBar::OnHotButton(int index)
{
    // m_hot is updated even without fly-by, because the check timer reads it.
    if (index == m_hot)
        return;
    m_hot = index;
    if (!(m_dwStyle & CBRS_FLYBY) || m_pressed >= 0 || !m_waitTimer)
        return;
    // Leaving every button only stops the wait timer.
    if (index < 0) {
        m_waitTimer->stop();  // the check brings "Ready" back
        return;
    }
    // Once a prompt shows, moving to another button updates it at once, with no wait.
    if (m_promptShown)
        ShowPrompt(index);
    else
        m_waitTimer->start();
}

void CToolBar::OnPressButton(int index)
{
    // Disabled buttons and separators do not press.
    if (!IsButtonEnabled(index))
        return;
    m_pressed = index;
    if (m_strip)
        m_strip->update(m_strip->ItemRect(index));
    // A press shows its prompt at once and cancels any wait.
    if (m_dwStyle & CBRS_FLYBY) {
        m_waitTimer->stop();
        ShowPrompt(index);
        m_promptShown = true;
    }
}

void CToolBar::OnReleaseButton(int index, bool inside)
{
    // The command goes to the dock site only when the release is inside a button that is still
    // enabled.
    m_pressed = -1;
    if (m_strip)
        m_strip->update(m_strip->ItemRect(index));
    if (m_dwStyle & CBRS_FLYBY)
        RestoreIdlePrompt();
    if (inside && IsButtonEnabled(index) && m_pDockSite)
        m_pDockSite->PostCommand(m_buttons[std::size_t(index)].id);
}

void CToolBar::ShowPrompt(int index)
{
    // The prompt is looked up by the button's command id.
    if (m_pDockSite && GetItemID(index) != 0)
        m_pDockSite->SetMessageText(GetItemID(index));
}

void CToolBar::RestoreIdlePrompt()
{
    // The check timer stops, and the status text goes back to AFX_IDS_IDLEMESSAGE.
    m_promptShown = false;
    if (m_checkTimer)
        m_checkTimer->stop();
    if (m_pDockSite)
        m_pDockSite->SetMessageText(UINT(AFX_IDS_IDLEMESSAGE));
}
