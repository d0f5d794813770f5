#include "platform/drawing/dc.h"

#include "platform/core/qtconvert.h"
#include "platform/drawing/focusrect.h"
#include "platform/drawing/gdiimpl.h"
#include "platform/drawing/imagefill.h"
#include "platform/drawing/stroke.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The palette of what `painter` paints: a window's own (a style sheet or the
// theme may have set it), the application's for an image.
QPalette PaletteOf(const QPainter* painter)
{
    if (const auto* widget = dynamic_cast<const QWidget*>(painter->device()))
        return widget->palette();
    return QGuiApplication::palette();
}

// The device pixels that show any of the logical rectangle `area`. Off ratio
// 1 a pixel more on every side, whichever way the toolkit rounds the edges:
// the painter clips what lies beyond.
CRect DevicePixels(const CRect& area, double ratio)
{
    if (ratio == 1.0)
        return area;
    return {int(std::floor(area.left * ratio)) - 1, int(std::floor(area.top * ratio)) - 1,
            int(std::ceil(area.right * ratio)) + 1, int(std::ceil(area.bottom * ratio)) + 1};
}

// Fills the device rectangles `runs` in the painter's brush, `convert` making
// each the toolkit's rectangle, a batch at a time.
template <typename Rect, typename Convert>
void FillRuns(QPainter* painter, const std::vector<CRect>& runs, Convert convert)
{
    constexpr std::size_t kBatch = 128;
    Rect rects[kBatch];
    for (std::size_t i = 0; i < runs.size(); i += kBatch) {
        const std::size_t count = std::min(kBatch, runs.size() - i);
        for (std::size_t j = 0; j < count; ++j)
            rects[j] = convert(runs[i + j]);
        painter->drawRects(rects, int(count));
    }
}

}  // namespace

CDC::CDC(QPainter* painter, const CRect* exposed)
    : m_painter(painter), m_textColor(ToColorRef(PaletteOf(painter).color(QPalette::Text))),
      m_font(static_cast<CFont*>(AfxGetStockObject(SYSTEM_FONT))),
      m_pen(static_cast<CPen*>(AfxGetStockObject(BLACK_PEN))), m_ratio(painter->device()->devicePixelRatioF())
{
    const QPaintDevice* device = painter->device();
    CRect area{0, 0, device->width(), device->height()};
    if (exposed) {
        area = {std::max(area.left, exposed->left), std::max(area.top, exposed->top),
                std::min(area.right, exposed->right), std::min(area.bottom, exposed->bottom)};
    }
    m_clip = DevicePixels(area, m_ratio);
    m_painter->setPen(PenOf(m_pen));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(AfxGetStockObject(index));
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    return nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    // The painter takes the font only when text is drawn.
    CFont* previous = m_font;
    m_font = font;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = m_pen;
    // A view selects its pen and puts the old one back on every paint,
    // mostly the pen already selected: the painter need not hear of it.
    if (pen != previous)
        m_painter->setPen(PenOf(pen));
    m_pen = pen;
    return previous;
}

QPen CDC::PenOf(const CPen* pen) const
{
    QPen drawn = pen->m_impl->pen;
    if (pen->m_impl->windowText)
        drawn.setColor(ToQColor(m_textColor));
    return drawn;
}

int CDC::DrawText(const char* text, int count, CRect* rect, UINT format)
{
    const qsizetype length = count < 0 ? qsizetype(std::strlen(text)) : qsizetype(count);
    const QString string = QString::fromUtf8(text, length);
    const QRect box = ToQRect(*rect);
    int flags = Qt::AlignLeft | Qt::AlignTop;
    flags |= (format & DT_SINGLELINE) ? Qt::TextSingleLine : Qt::TextWordWrap;
    m_painter->save();
    m_painter->setFont(m_font->m_impl->font);
    // Text has its own colour, whatever pen is selected.
    m_painter->setPen(ToQColor(m_textColor));
    m_painter->setClipRect(box, Qt::IntersectClip);
    QRect drawn;
    m_painter->drawText(box, flags, string, &drawn);
    m_painter->restore();
    return drawn.height();
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_position;
    m_position = {x, y};
    return previous;
}

bool CDC::LineTo(int x, int y)
{
    // Our own pixels rather than QPainter::drawLine: Qt's aliased lines keep or
    // drop their end pixels depending on the direction they are drawn in.
    const CPoint from = m_position;
    m_position = {x, y};
    const QPen pen = m_painter->pen();
    if (pen.style() == Qt::NoPen)
        return true;
    const int weight = std::max(1, int(std::lround(std::max(1, pen.width()) * m_ratio)));
    AfxStrokeLine(from, m_position, m_clip, m_ratio, weight, m_runs);
    PaintRuns(pen.color());
    return true;
}

void CDC::DrawFocusRect(const CRect* rect)
{
    // In the stock pen's look, whatever pen is selected.
    const QPen selected = m_painter->pen();
    m_painter->setPen(PenOf(static_cast<CPen*>(AfxGetStockObject(BLACK_PEN))));
    PaintPixels(AfxFocusRectPixels(*rect));
    m_painter->setPen(selected);
}

void CDC::PaintRuns(const QColor& colour)
{
    if (m_runs.empty())
        return;
    // Straight into the image where that gives the very same pixels.
    if (m_ratio == 1.0 && AfxFillRunsInImage(*m_painter, m_runs, colour))
        return;
    // Rectangles rather than points: in a window's paint the toolkit fills a
    // run of any length for about what it spends on one point (Qt 6.4).
    const QPen pen = m_painter->pen();
    const QBrush brush = m_painter->brush();
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(colour);
    if (m_ratio == 1.0) {
        FillRuns<QRect>(m_painter, m_runs, [](const CRect& r) { return ToQRect(r); });
    } else {
        // The painter takes logical pixels: a device pixel's edges, divided by
        // the ratio, come back to whole device pixels.
        const double ratio = m_ratio;
        FillRuns<QRectF>(m_painter, m_runs, [ratio](const CRect& r) {
            return QRectF(r.left / ratio, r.top / ratio, (r.right - r.left) / ratio, (r.bottom - r.top) / ratio);
        });
    }
    m_painter->setBrush(brush);
    m_painter->setPen(pen);
}

void CDC::PaintPixels(const std::vector<CPoint>& pixels)
{
    const QPaintDevice* device = m_painter->device();
    if (device->devicePixelRatioF() == 1.0) {
        std::vector<QPoint> points;
        points.reserve(pixels.size());
        for (const CPoint& p : pixels)
            points.push_back(ToQPoint(p));
        m_painter->drawPoints(points.data(), int(points.size()));
        return;
    }
    // A point is one device pixel: on a denser screen each pixel is a square
    // of the pen's colour, or a line would come out dotted.
    const QPen pen = m_painter->pen();
    if (pen.style() == Qt::NoPen)
        return;
    std::vector<QRect> squares;
    squares.reserve(pixels.size());
    for (const CPoint& p : pixels)
        squares.emplace_back(p.x, p.y, 1, 1);
    const QBrush brush = m_painter->brush();
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(pen.color());
    m_painter->drawRects(squares.data(), int(squares.size()));
    m_painter->setBrush(brush);
    m_painter->setPen(pen);
}
