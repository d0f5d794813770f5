/*
 * Builds Qt accessibility events about a widget or one of its items and sends them through
 * QAccessible::updateAccessibility.
 */
#include "platform/core/accessnotify.h"

#include <QAccessible>
#include <QWidget>

void AfxNotifyItemState(QWidget* widget, int index, bool enabledChanged, bool checkedChanged)
{
    if (!QAccessible::isActive() || !widget || !(enabledChanged || checkedChanged))
        return;
    // A default State has no flags set, so only the flags that changed are reported.
    QAccessible::State changed;
    changed.disabled = enabledChanged;
    changed.checked = checkedChanged;
    QAccessibleStateChangeEvent event(widget, changed);
    // The child index names the item, such as a bar's button; -1 means the widget itself.
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void AfxNotifyNameChanged(QWidget* widget, int index)
{
    if (!QAccessible::isActive() || !widget)
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void AfxNotifyValueChanged(QWidget* widget, int value)
{
    if (!QAccessible::isActive() || !widget)
        return;
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}
