#include "platform/drawing/imagefill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Where the painter puts a pixel: its shift in whole pixels, if that is all
// the transformation does.
bool WholePixelShift(const QTransform& transform, QPoint& shift)
{
    if (transform.type() > QTransform::TxTranslate)
        return false;
    // Far beyond any image, and whole: anything else the engine rounds its own way.
    constexpr double kLimit = 1 << 24;
    const double dx = transform.dx(), dy = transform.dy();
    if (!(std::abs(dx) < kLimit && std::abs(dy) < kLimit) || dx != std::floor(dx) || dy != std::floor(dy))
        return false;
    shift = {int(dx), int(dy)};
    return true;
}

}  // namespace

bool AfxFillRunsInImage(QPainter& painter, const std::vector<CRect>& runs, const QColor& colour)
{
    if (!painter.isActive() || colour.alpha() != 255 || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.testRenderHint(QPainter::Antialiasing) || painter.hasClipping())
        return false;
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    // Writing into an image that shares its pixels would first copy them,
    // away from the ones the engine paints.
    if (!image->isDetached())
        return false;
    QPoint shift;
    if (!WholePixelShift(painter.deviceTransform(), shift))
        return false;
    // The engine paints inside its system clip (empty: none), kept to the image.
    QRect bounds = image->rect();
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty()) {
        if (systemClip.rectCount() != 1)
            return false;
        bounds &= systemClip.boundingRect();
    }

    // Opaque over anything, in all three formats: the colour itself.
    const QRgb pixel = colour.rgba();
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const CRect& run : runs) {
        const int left = std::max(run.left + shift.x(), bounds.left());
        const int right = std::min(run.right + shift.x(), bounds.right() + 1);
        const int top = std::max(run.top + shift.y(), bounds.top());
        const int bottom = std::min(run.bottom + shift.y(), bounds.bottom() + 1);
        for (int y = top; y < bottom && left < right; ++y)
            std::fill(reinterpret_cast<QRgb*>(bits + y * stride) + left,
                      reinterpret_cast<QRgb*>(bits + y * stride) + right, pixel);
    }
    return true;
}
