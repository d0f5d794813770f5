// A plain top-level window on the window colour: the parent a view needs when
// it is shown on its own, outside a frame. It paints nothing itself.
#pragma once

#include "platform/windows/wndhost.h"

#include <QPalette>

class CPlainWnd : public CWnd {
public:
    bool Create(CSize size) { return CWnd::Create(0, {0, 0, size.cx, size.cy}, nullptr, 0); }

protected:
    QWidget* CreateHost(CREATESTRUCT& cs) override
    {
        QWidget* host = CWnd::CreateHost(cs);
        host->setAutoFillBackground(true);
        host->setBackgroundRole(QPalette::Window);
        return host;
    }
};
