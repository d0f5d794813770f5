// Telling assistive tools what changed in the windows the layer paints itself
// (Qt's accessibility events). Each returns at once while no tool is active
// (QAccessible::isActive), so nothing is spent without one. They stand on Qt
// alone, on the ground floor, so that the bars and the splitter tell their
// changes without reaching up to the interfaces in access/, which read them.
#pragma once

class QWidget;

// Item `index` of `widget` (a bar's button) was enabled or disabled, checked
// or unchecked.
void AfxNotifyItemState(QWidget* widget, int index, bool enabledChanged, bool checkedChanged);
// The name of item `index` of `widget` changed; -1: of the widget itself.
void AfxNotifyNameChanged(QWidget* widget, int index = -1);
// The value `widget` shows (the split window's bar) is now `value`.
void AfxNotifyValueChanged(QWidget* widget, int value);
