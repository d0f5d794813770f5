/*
 * Builds fonts and pens over their toolkit objects and keeps the stock ones as statics made on
 * first request.
 */
#include "platform/drawing/gdiobject.h"

#include "platform/drawing/gdiimpl.h"

#include <QApplication>

CFont::CFont() : m_impl(std::make_unique<Impl>(Impl{QApplication::font()})) {}
CFont::~CFont() = default;

CPen::CPen(int style, int width, COLORREF color) : m_impl(std::make_unique<Impl>())
{
    QPen& pen = m_impl->pen;
    pen.setStyle(style == PS_SOLID ? Qt::SolidLine : Qt::NoPen);
    pen.setWidth(width);
    pen.setColor(ToQColor(color));
    pen.setCapStyle(Qt::FlatCap);
    // A cosmetic pen keeps its width in device pixels whatever the painter's transformation.
    pen.setCosmetic(true);
}

CPen::~CPen() = default;

CGdiObject* AfxGetStockObject(int index)
{
    switch (index) {
    case SYSTEM_FONT: {
        static CFont systemFont;
        return &systemFont;
    }
    case BLACK_PEN: {
        static CPen blackPen(PS_SOLID, 1, RGB(0, 0, 0));
        // Set on every request, so the stock pen draws in the device context's text colour.
        blackPen.m_impl->windowText = true;
        return &blackPen;
    }
    default:
        return nullptr;
    }
}
