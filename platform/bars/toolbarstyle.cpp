/*
 * Provides the one proxy style that all toolbars share. It zeroes the handle extent and the
 * spacing between items, and takes the frame and item margins from the header's constants. A
 * movable bar's handle rectangle becomes the whole option rect, and no handle is painted. Because
 * the handle is the whole bar, QToolBar starts a drag wherever the button area ignores a press.
 */
#include "platform/bars/toolbarstyle.h"

#include "platform/drawing/proxystyle.h"

#include <QStyleOption>
#include <QToolBar>

namespace {

class ToolBarStyle : public CProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarHandleExtent:
        case PM_ToolBarItemSpacing:
            return 0;
        case PM_ToolBarFrameWidth:
            // A floating bar is its own window, so isWindow picks the three-pixel frame.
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
    return AfxSharedStyle<ToolBarStyle>();
}
