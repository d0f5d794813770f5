#include "platform/windows/menustyle.h"

#include "platform/drawing/proxystyle.h"

#include <QPainter>
#include <QStyleOption>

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
};

}  // namespace

QStyle* AfxMenuStyle()
{
    return AfxSharedStyle<MenuStyle>();
}
