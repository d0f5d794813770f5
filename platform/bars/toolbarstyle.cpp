#include "platform/bars/toolbarstyle.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolBar>

namespace {

class ToolBarStyle : public QProxyStyle {
public:
    // On a new instance of the application's style, named: a proxy left to find
    // the desktop's style itself scans every style plugin, which costs start-up time.
    ToolBarStyle() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarHandleExtent:
        case PM_ToolBarItemSpacing:
            return 0;
        case PM_ToolBarFrameWidth:
            return widget && widget->isWindow() ? kToolBarFloatingFrame : kToolBarDockedFrame;
        case PM_ToolBarItemMargin:
            return kToolBarItemMargin;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (element == SE_ToolBarHandle) {
            const auto* bar = qobject_cast<const QToolBar*>(widget);
            return bar && bar->isMovable() ? option->rect : QRect();
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_IndicatorToolBarHandle)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

QStyle* AfxToolBarStyle()
{
    static QPointer<ToolBarStyle> style;
    if (!style) {
        style = new ToolBarStyle;
        style->setParent(qApp);
    }
    return style;
}
