/*
 * Paints and drives a toolbar's button area from a stored layout and a set of callbacks. SetLayout
 * and SetImages store what to show, and paintEvent asks the face callback for each slot and draws
 * it from the bitmap's screen-ready forms. The mouse handlers turn presses, moves and releases
 * into press, hover, release and close calls. The bar, read back through Pressed(), knows which
 * button is held; the widget keeps only whether the pointer is still over it and the close box's
 * own pressed state. After Detach, m_attached is false and the handlers check it before calling
 * back, directly or through HitTest and Pressed.
 */
#include "platform/bars/toolbarbuttons.h"

#include "platform/bars/toolbarbitmap.h"
#include "platform/bars/toolbarstyle.h"
#include "platform/core/qtconvert.h"
#include "platform/drawing/edges.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

CToolBarButtons::CToolBarButtons(QWidget* parent, Callbacks callbacks)
    : QWidget(parent), m_callbacks(std::move(callbacks))
{
    // Tracking delivers moves with no button held, which mouseMoveEvent turns into hover calls;
    // the opaque attribute holds because paintEvent fills the whole rect first.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CToolBarButtons::~CToolBarButtons()
{
    // Only an attached area reports its going: after Detach the callbacks are empty, and calling
    // an empty std::function throws.
    if (m_attached)
        m_callbacks.destroyed();
}

void CToolBarButtons::Detach()
{
    m_attached = false;
    // Clearing the callbacks releases whatever they captured; with m_attached false nothing calls
    // them again.
    m_callbacks = {};
    m_bitmap = nullptr;
}

void CToolBarButtons::SetImages(CToolBarBitmap* bitmap, CSize imageSize)
{
    m_bitmap = bitmap;
    m_imageSize = imageSize;
    // The minimum size depends on the image size through AfxToolBarButtonSize, so the layout must
    // ask again.
    updateGeometry();
    update();
}

void CToolBarButtons::SetLayout(ToolBarLayout layout, ToolBarFlow flow)
{
    // A wrapped (floating) layout goes below the caption.
    if (flow == ToolBarFlow::Wrap) {
        // Each non-empty slot moves down by 14 + 1 = 15 pixels, and the height grows by the same;
        // empty slots (gaps dropped at a row break) are left untouched so ItemRect still reports
        // them empty.
        for (CRect& r : layout.items) {
            if (!r.IsRectEmpty())
                r.OffsetRect(0, kPaletteCaptionHeight + kPaletteCaptionGap);
        }
        layout.size.cy += kPaletteCaptionHeight + kPaletteCaptionGap;
    }
    // The comparison comes after the offset, so a wrapped layout that has not changed matches the
    // one stored last time and skips the relayout and repaint.
    if (layout.items == m_layout.items && layout.size == m_layout.size && flow == m_flow)
        return;
    m_layout = std::move(layout);
    m_flow = flow;
    updateGeometry();
    update();
}

QRect CToolBarButtons::ItemRect(int index) const
{
    // An empty rect contains no point, so callers that test containment simply skip a bad index.
    if (index < 0 || index >= int(m_layout.items.size()))
        return {};
    const CRect& r = m_layout.items[std::size_t(index)];
    return ToQRect(r);
}

int CToolBarButtons::HitTest(QPoint pos) const
{
    if (!m_attached)
        return -1;
    // The first slot whose rect holds pos and whose face is given wins; a gap's nullopt lets the
    // search go on, ending at -1.
    for (int i = 0; i < int(m_layout.items.size()); ++i) {
        if (ItemRect(i).contains(pos) && m_callbacks.face(i))
            return i;
    }
    return -1;
}

QRect CToolBarButtons::CaptionRect() const
{
    return m_flow == ToolBarFlow::Wrap ? QRect(0, 0, width(), kPaletteCaptionHeight) : QRect();
}

QRect CToolBarButtons::CloseBoxRect() const
{
    const QRect caption = CaptionRect();
    // With the widget 100 wide the caption's right() is 99, so the box spans x 86 to 98, y 1, and
    // is 12 tall, one pixel inside the caption's right edge.
    return caption.isEmpty() ? QRect() : QRect(caption.right() - 13, 1, 13, kPaletteCaptionHeight - 2);
}

QSize CToolBarButtons::sizeHint() const
{
    return {m_layout.size.cx, m_layout.size.cy};
}

// Docked, the bar may be squeezed down to one button and the rest clipped, so
// that the frame can be made narrow.
QSize CToolBarButtons::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    const CSize button = AfxToolBarButtonSize(m_imageSize);
    // A row gives up only width and a column only height, each down to one button; a wrapped
    // palette keeps its whole hint.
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

bool CToolBarButtons::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Qt sends ToolTip events as QHelpEvent, so the cast holds.
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = HitTest(help->pos());
        const std::string tip = m_attached && index >= 0 ? m_callbacks.tip(index) : std::string();
        if (tip.empty()) {
            QToolTip::hideText();
            // Ignoring while returning true hides any tip still up over a gap; ItemRect passed
            // below makes Qt drop the tip once the pointer leaves that button.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this, ItemRect(index));
        }
        return true;
    }
    return QWidget::event(event);
}

void CToolBarButtons::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && m_attached) {
        // The images are asked to take the new palette's colours before the repaint uses them.
        m_callbacks.recolor();
        update();
    }
    QWidget::changeEvent(event);
}

// --- Painting ------------------------------------------------------------------

void CToolBarButtons::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Gaps, the caption's surroundings and a detached area all show the button colour from this
    // fill.
    p.fillRect(rect(), palette().button());
    if (!m_attached)
        return;
    if (m_flow == ToolBarFlow::Wrap)
        PaintCaption(p);
    for (int i = 0; i < int(m_layout.items.size()); ++i) {
        const QRect r = ItemRect(i);
        if (r.isEmpty())
            continue;
        // Faces are read from the bar at each paint, so enabled and checked states are always
        // current; a gap's nullopt leaves only background.
        if (const std::optional<Face> face = m_callbacks.face(i))
            PaintButton(p, i, *face, r);
    }
}

void CToolBarButtons::PaintCaption(QPainter& p)
{
    const QPalette& pal = palette();
    p.fillRect(CaptionRect(), pal.color(QPalette::Highlight));
    const QRect box = CloseBoxRect();
    // A held close box looks pressed only while the pointer is still over it, matching what
    // releasing would do.
    const bool pressed = m_closePressed && m_closeInside;
    p.fillRect(box, pal.button());
    if (pressed)
        AfxDrawSunkenEdge(p, box, pal);
    else
        AfxDrawRaisedEdge(p, box, pal);
    // The cross: two strokes two pixels wide over five rows, in the box's middle.
    const QPoint c = box.center() + (pressed ? QPoint(1, 1) : QPoint(0, 0));
    // The first stroke runs from (cx-3, cy-2) down-right to (cx+1, cy+2), the second from (cx+2,
    // cy-2) down-left to (cx-2, cy+2); each step fills 2 by 1.
    for (int i = 0; i < 5; ++i) {
        p.fillRect(c.x() - 3 + i, c.y() - 2 + i, 2, 1, pal.color(QPalette::ButtonText));
        p.fillRect(c.x() + 2 - i, c.y() - 2 + i, 2, 1, pal.color(QPalette::ButtonText));
    }
}

void CToolBarButtons::PaintButton(QPainter& p, int index, const Face& button, QRect r)
{
    const QPalette& pal = palette();
    // Dragged off its button, a held button shows raised again (unless checked), as letting go
    // there reports inside as false.
    const bool pressed = index == Pressed() && m_pressInside;
    const bool sunken = pressed || button.checked;

    if (button.checked && !pressed) {
        // A checked button's face is dithered with the highlight colour.
        QBrush dither(pal.color(QPalette::Light), Qt::Dense4Pattern);
        // The inset leaves room for the edge drawn next; the plain face goes first so the
        // pattern's gaps show the button colour.
        p.fillRect(r.adjusted(2, 2, -2, -2), pal.button());
        p.fillRect(r.adjusted(2, 2, -2, -2), dither);
    } else {
        p.fillRect(r, pal.button());
    }
    if (sunken)
        AfxDrawSunkenEdge(p, r, pal);
    else
        AfxDrawRaisedEdge(p, r, pal);

    // Without an image, a bitmap, or a coloured form (null until Recolor has run), only the frame
    // is drawn.
    if (button.image < 0 || !m_bitmap || m_bitmap->Colored().isNull())
        return;
    CToolBarBitmap& bitmap = *m_bitmap;
    const CSize image = m_imageSize;
    // The images drawn for the screen's density, each shown pixel for pixel:
    // the target is the cell's own size in logical pixels.
    const double ratio = p.device()->devicePixelRatio();
    const QSize size(image.cx, image.cy);
    const CToolBarBitmap::Forms& forms = bitmap.ForRatio(ratio, size);
    // For 16x15 images at ratio 1.5, each cell is lround(24) by lround(22.5) = 24x23 device
    // pixels, so image 3 starts at x 72.
    const QRect source = CToolBarBitmap::ScreenCell(button.image, ratio, size);
    // A 23x22 button with a 16x15 image puts it at (3, 3) from the corner, integer division
    // rounding down.
    QPoint at(r.left() + (r.width() - image.cx) / 2, r.top() + (r.height() - image.cy) / 2);
    if (sunken)
        at += QPoint(1, 1);
    // Qt smooths images on screens of fractional ratios; these are made for
    // the screen already, and smoothing again at a half-pixel offset blurs them.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const auto draw = [&](QPoint to, const QImage& form) {
        // The target is the source size divided by the ratio, 24x23 / 1.5 = 16x15.33 logical, so
        // each device pixel maps to one screen pixel.
        p.drawImage(QRectF(to, QSizeF(source.size()) / ratio), form, source);
    };
    if (button.enabled) {
        draw(at, forms.colored);
    } else {
        // Light goes first, shifted, and dark on top, so light shows only below and right of the
        // lines.
        draw(at + QPoint(1, 1), forms.embossLight);
        draw(at, forms.embossDark);
    }
}

// --- The pointer ---------------------------------------------------------------

void CToolBarButtons::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // CloseBoxRect is empty outside the wrapped flow, so this test only matches on a floating
    // palette.
    if (m_attached && event->button() == Qt::LeftButton && CloseBoxRect().contains(pos)) {
        m_closePressed = m_closeInside = true;
        update(CloseBoxRect());
        return;
    }
    const int index = HitTest(pos);
    if (index < 0 || event->button() != Qt::LeftButton) {
        event->ignore();  // a gap or the caption: the QToolBar's drag starts here
        return;
    }
    // Only whether the pointer is over the held button is kept here; which button is held comes
    // back through Pressed().
    m_pressInside = true;
    m_callbacks.press(index);
}

void CToolBarButtons::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_attached)
        return;
    const QPoint pos = event->position().toPoint();
    if (m_closePressed) {
        // Repaint only when the pointer crosses the box's edge, not on every move.
        if (CloseBoxRect().contains(pos) != m_closeInside) {
            m_closeInside = !m_closeInside;
            update(CloseBoxRect());
        }
        // While the close box is held, no hover or button tracking happens.
        return;
    }
    const int pressed = Pressed();
    if (pressed >= 0) {
        const bool inside = ItemRect(pressed).contains(pos);
        if (inside != m_pressInside) {
            m_pressInside = inside;
            update(ItemRect(pressed));
        }
        return;
    }
    // Over a gap HitTest gives -1, which clears any hover highlight.
    m_callbacks.hover(HitTest(pos));
    // With a mouse button held over the background, the QToolBar is dragging.
    if (event->buttons() != Qt::NoButton)
        event->ignore();
}

void CToolBarButtons::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_closePressed && event->button() == Qt::LeftButton) {
        const bool inside = CloseBoxRect().contains(event->position().toPoint());
        // The close state is reset and repainted before close runs, and close is sent only when
        // let go inside the box.
        m_closePressed = m_closeInside = false;
        update(CloseBoxRect());
        if (m_attached && inside)
            m_callbacks.close();
        return;
    }
    const int pressed = Pressed();
    // A release with no button held, or of another mouse button, goes on to the QToolBar.
    if (pressed < 0 || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool inside = ItemRect(pressed).contains(event->position().toPoint());
    // Cleared before release runs, so a repaint it causes shows the button let go.
    m_pressInside = false;
    m_callbacks.release(pressed, inside);
    // Letting go may have run a command that took the bar away.
    if (m_attached)
        m_callbacks.hover(HitTest(event->position().toPoint()));
}

// Qt delivers a double click's second press here instead of to mousePressEvent; forwarding it
// gives the close box a press that the following release completes.
void CToolBarButtons::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The close box takes the second click as a click; elsewhere as QWidget does.
    if (CloseBoxRect().contains(event->position().toPoint()))
        mousePressEvent(event);
    else
        QWidget::mouseDoubleClickEvent(event);
}

void CToolBarButtons::leaveEvent(QEvent*)
{
    // Leaving the area clears the hover highlight.
    if (m_attached)
        m_callbacks.hover(-1);
}
