// The toolkit objects behind CFont and CPen, for the device context that
// selects them.
#pragma once

#include "platform/drawing/gdiobject.h"

#include <QFont>
#include <QPen>

struct CFont::Impl {
    QFont font;
};

struct CPen::Impl {
    QPen pen;
};
