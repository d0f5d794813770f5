// The toolkit objects behind CFont and CPen, for the device context that
// selects them, and colours between the two.
#pragma once

#include "platform/drawing/gdiobject.h"

#include <QColor>
#include <QFont>
#include <QPen>

struct CFont::Impl {
    QFont font;
};

struct CPen::Impl {
    QPen pen;
    // Set for the stock black pen: it draws in the text colour of the device
    // context's palette, which is black under a light theme and light under a
    // dark one, so the figures always stand out of the window colour.
    bool windowText = false;
};

inline QColor ToQColor(COLORREF color)
{
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

inline COLORREF ToColorRef(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}
