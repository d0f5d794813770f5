#include "platform/drawing/gdiobject.h"

#include <QApplication>

CGdiObject* AfxGetStockObject(int index)
{
    switch (index) {
    case SYSTEM_FONT: {
        // The views' system font is the application's default font.
        static CFont systemFont(QApplication::font());
        return &systemFont;
    }
    case BLACK_PEN: {
        static CPen blackPen([] {
            QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap);
            pen.setCosmetic(true);
            return pen;
        }());
        return &blackPen;
    }
    default:
        return nullptr;
    }
}
