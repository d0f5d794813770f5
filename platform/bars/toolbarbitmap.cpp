#include "platform/bars/toolbarbitmap.h"

#include <QPalette>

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

}  // namespace

void CToolBarBitmap::Recolor(const QPalette& palette)
{
    if (m_source.isNull())
        return;
    if (m_source.format() == QImage::Format_Indexed8)
        RecolorTable(palette);
    else
        RecolorPixels(palette);
}

void CToolBarBitmap::RecolorTable(const QPalette& palette)
{
    const QList<QRgb> table = m_source.colorTable();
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
    m_colored = m_source;
    m_colored.setColorTable(colored);
    m_embossLight = m_source;
    m_embossLight.setColorTable(light);
    m_embossDark = m_source;
    m_embossDark.setColorTable(dark);
}

void CToolBarBitmap::RecolorPixels(const QPalette& palette)
{
    const QImage source = m_source.convertToFormat(QImage::Format_RGB32);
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
    m_colored = colored;
    m_embossLight = light;
    m_embossDark = dark;
}
