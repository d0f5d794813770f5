#include "platform/menus/menustyle.h"

#include "platform/drawing/proxystyle.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

namespace {

class MenuStyle : public CProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Styles paint no highlight behind a disabled item: the band is laid
        // first and the item, still grayed, drawn on it.
        if (element == CE_MenuItem && (option->state & State_Selected) && !(option->state & State_Enabled))
            painter->fillRect(option->rect, option->palette.brush(QPalette::Active, QPalette::Highlight));
        // A style may highlight a bar's title only while its menu is open; in
        // the keyboard mode (the bar holding the focus) it is drawn so too.
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget && widget->hasFocus()) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown(*item);
                shown.state |= State_Sunken;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The style draws a checkable menu item's mark as a check box.
        if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget)) {
            if (option->state & State_On)
                DrawCheckMark(option, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // A tick in the item's text colour, centred in the box's place.
    static void DrawCheckMark(const QStyleOption* option, QPainter* painter)
    {
        const QRectF box = option->rect;
        const qreal side = std::min(box.width(), box.height()) * 0.7;
        const QRectF mark(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        const QPalette::ColorGroup group = option->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QPalette::ColorRole role =
            option->state & State_Selected ? QPalette::HighlightedText : QPalette::ButtonText;
        QPainterPath tick;
        tick.moveTo(mark.left(), mark.top() + side * 0.55);
        tick.lineTo(mark.left() + side * 0.38, mark.bottom() - side * 0.1);
        tick.lineTo(mark.right(), mark.top() + side * 0.1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(option->palette.color(group, role), std::max<qreal>(1.5, side / 6), Qt::SolidLine,
                             Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
        painter->restore();
    }
};

}  // namespace

QStyle* AfxMenuStyle()
{
    return AfxSharedStyle<MenuStyle>();
}
