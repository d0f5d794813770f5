#include "platform/bars/toolbarbitmap.h"

#include "platform/drawing/artscale.h"

#include <QPainter>
#include <QPalette>

#include <cmath>
#include <vector>

namespace {

constexpr QRgb kFace = qRgb(192, 192, 192);
constexpr QRgb kHighlight = qRgb(255, 255, 255);
constexpr QRgb kTransparent = qRgba(0, 0, 0, 0);

// The colour `rgb` of the stored bitmap shows as (made opaque, as the bitmap is).
QRgb Replaced(QRgb rgb, const QPalette& palette)
{
    switch (rgb) {
    case qRgb(0, 0, 0):
        return palette.color(QPalette::ButtonText).rgb();
    case qRgb(128, 128, 128):
        return palette.color(QPalette::Dark).rgb();
    case kFace:
        return palette.color(QPalette::Button).rgb();
    case kHighlight:
        return palette.color(QPalette::Light).rgb();
    default:
        return rgb;
    }
}

// Whether a pixel of colour `rgb` is one of the lines a disabled image shows.
bool IsLine(QRgb rgb)
{
    return rgb != kFace && rgb != kHighlight;
}

// One form for the screen: each image's pixels made factor x factor squares,
// then smoothed to its cell when that is not the same size. The images are
// scaled one by one, so no image's edge takes colour from its neighbour.
QImage ForScreen(const QImage& drawn, int cells, int factor, double ratio, QSize size)
{
    const QImage source = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize drawnCell(source.width() / cells, source.height());
    const QSize cell = CToolBarBitmap::ScreenCell(0, ratio, size).size();
    QImage ready(cell.width() * cells, cell.height(), QImage::Format_ARGB32_Premultiplied);
    ready.fill(Qt::transparent);
    QPainter painter(&ready);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int k = 0; k < cells; ++k) {
        QImage image = source.copy(k * drawnCell.width(), 0, drawnCell.width(), drawnCell.height());
        if (factor > 1)
            image = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (image.size() != cell)
            image = image.scaled(cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(k * cell.width(), 0, image);
    }
    painter.end();
    ready.setDevicePixelRatio(ratio);
    return ready;
}

}  // namespace

void CToolBarBitmap::SetSource(const QImage& source, int scale)
{
    // Qt gives an image read from a file named "...@2x" a ratio of 2; here a
    // drawing's pixels are counted as they are.
    m_sources[scale] = source;
    m_sources[scale].setDevicePixelRatio(1);
    m_recolored.erase(scale);
    m_readyRatio = 0;
}

const CToolBarBitmap::Forms& CToolBarBitmap::Own() const
{
    static const Forms none;
    const auto it = m_recolored.find(1);
    return it == m_recolored.end() ? none : it->second;
}

void CToolBarBitmap::Recolor(const QPalette& palette)
{
    m_recolored.clear();
    m_readyRatio = 0;
    for (const auto& [scale, source] : m_sources) {
        if (source.isNull())
            continue;
        m_recolored[scale] =
            source.format() == QImage::Format_Indexed8 ? RecolorTable(source, palette) : RecolorPixels(source, palette);
    }
}

QRect CToolBarBitmap::ScreenCell(int k, double ratio, QSize size)
{
    const int width = int(std::lround(size.width() * ratio));
    return {k * width, 0, width, int(std::lround(size.height() * ratio))};
}

const CToolBarBitmap::Forms& CToolBarBitmap::ForRatio(double ratio, QSize size)
{
    if (ratio == m_readyRatio && size == m_readySize)
        return m_ready;
    m_readyRatio = ratio;
    m_readySize = size;
    m_ready = {};
    std::vector<int> scales;
    for (const auto& entry : m_recolored)
        scales.push_back(entry.first);
    if (scales.empty() || size.isEmpty() || !m_recolored.contains(1))
        return m_ready;
    const ArtStep step = AfxArtStep(ratio, scales);
    const Forms& drawn = m_recolored.at(step.scale);
    const int cells = Own().colored.width() / size.width();
    if (step.scale * step.factor == ratio && step.factor == 1) {
        // Drawn for this very density: shown pixel for pixel.
        m_ready = drawn;
        for (QImage* image : {&m_ready.colored, &m_ready.embossLight, &m_ready.embossDark})
            image->setDevicePixelRatio(ratio);
        return m_ready;
    }
    m_ready.colored = ForScreen(drawn.colored, cells, step.factor, ratio, size);
    m_ready.embossLight = ForScreen(drawn.embossLight, cells, step.factor, ratio, size);
    m_ready.embossDark = ForScreen(drawn.embossDark, cells, step.factor, ratio, size);
    return m_ready;
}

CToolBarBitmap::Forms CToolBarBitmap::RecolorTable(const QImage& source, const QPalette& palette)
{
    const QList<QRgb> table = source.colorTable();
    QList<QRgb> colored(table.size());
    QList<QRgb> light(table.size(), kTransparent);
    QList<QRgb> dark(table.size(), kTransparent);
    const QRgb lightColor = palette.color(QPalette::Light).rgb();
    const QRgb darkColor = palette.color(QPalette::Dark).rgb();
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QRgb rgb = table[i] | 0xFF000000;
        colored[i] = Replaced(rgb, palette);
        if (IsLine(rgb)) {
            light[i] = lightColor;
            dark[i] = darkColor;
        }
    }
    // The three share the source's pixels until each takes its own table.
    Forms forms{source, source, source};
    forms.colored.setColorTable(colored);
    forms.embossLight.setColorTable(light);
    forms.embossDark.setColorTable(dark);
    return forms;
}

CToolBarBitmap::Forms CToolBarBitmap::RecolorPixels(const QImage& image, const QPalette& palette)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage colored(source.size(), QImage::Format_RGB32);
    QImage light(source.size(), QImage::Format_ARGB32);
    QImage dark(source.size(), QImage::Format_ARGB32);
    light.fill(Qt::transparent);
    dark.fill(Qt::transparent);
    const QRgb lightColor = palette.color(QPalette::Light).rgb();
    const QRgb darkColor = palette.color(QPalette::Dark).rgb();
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb rgb = source.pixel(x, y) | 0xFF000000;
            colored.setPixel(x, y, Replaced(rgb, palette));
            if (IsLine(rgb)) {
                light.setPixel(x, y, lightColor);
                dark.setPixel(x, y, darkColor);
            }
        }
    }
    return {colored, light, dark};
}
