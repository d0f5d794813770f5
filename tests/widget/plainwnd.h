// A plain top-level window on the window colour: the parent a view needs when
// it is shown on its own, outside a frame. It paints nothing itself.
#pragma once

#include "platform/windows/wndhost.h"

#include <QPalette>

class CPlainWnd : public CWnd {
public:
    bool Create(CSize size)
    {
        auto* host = new CWndHost<QWidget>(this, nullptr);
        host->setAutoFillBackground(true);
        host->setBackgroundRole(QPalette::Window);
        host->resize(size.cx, size.cy);
        CREATESTRUCT cs;
        return CreateHosted(host, cs);
    }
};
