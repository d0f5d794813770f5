#include "platform/drawing/proxystyle.h"

namespace {

// The name of the application's style: the application's own proxy (appstyle.h)
// stands on it, and has no name of its own.
QString ApplicationStyleName()
{
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name();
}

}  // namespace

CProxyStyle::CProxyStyle() : QProxyStyle(ApplicationStyleName()) {}
