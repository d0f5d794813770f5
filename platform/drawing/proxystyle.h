// CProxyStyle: the base of the platform's own styles (the application's, the
// toolbars', the menus'), each a few changes on top of the desktop's style.
// The toolbars' and the menus' are made once, on first use, and belong to the
// application: AfxSharedStyle.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

class CProxyStyle : public QProxyStyle {
public:
    // On a new instance of the application's style, named: a proxy left to
    // find the desktop's style itself scans every style plugin, which costs
    // start-up time.
    CProxyStyle();
};

// The one instance of `Style` (a CProxyStyle), made on first use.
template <class Style>
QStyle* AfxSharedStyle()
{
    static QPointer<Style> style;
    if (!style) {
        style = new Style;
        style->setParent(qApp);
    }
    return style;
}
