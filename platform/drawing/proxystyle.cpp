#include "platform/drawing/proxystyle.h"

CProxyStyle::CProxyStyle() : QProxyStyle(QApplication::style()->name()) {}
