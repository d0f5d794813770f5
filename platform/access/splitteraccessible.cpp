/*
 * Shows a CSplitterWnd's bar to assistive tools as a value: the first pane's width, which a tool
 * can set by writing column 0's width and laying out again, within a range from 0 to the whole
 * inside. Each method finds the splitter anew through its host widget, so a splitter that has gone
 * reads as 0 and ignores writes.
 */
#include "platform/access/splitteraccessible.h"

#include "platform/access/hostedwnd.h"
#include "platform/splitter/splitter.h"
#include "platform/splitter/splitterlayout.h"

#include <algorithm>

CSplitterAccessible::CSplitterAccessible(QWidget* splitter) : QAccessibleWidget(splitter, QAccessible::Splitter) {}

CSplitterWnd* CSplitterAccessible::Splitter() const
{
    return AfxHostedWnd<CSplitterWnd>(object());
}

void* CSplitterAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant CSplitterAccessible::currentValue() const
{
    const CSplitterWnd* splitter = Splitter();
    return splitter ? splitter->GetLayout().panes[0].Width() : 0;
}

void CSplitterAccessible::setCurrentValue(const QVariant& value)
{
    // A write that arrives while the splitter is tracking is dropped.
    if (CSplitterWnd* splitter = Splitter(); splitter && !splitter->IsTracking()) {
        splitter->SetColumnInfo(0, value.toInt(), 0);
        splitter->RecalcLayout();
    }
}

QVariant CSplitterAccessible::maximumValue() const
{
    // The whole inside: column 0 may take all of it, column 1 collapsed.
    const CSplitterWnd* splitter = Splitter();
    if (!splitter)
        return 0;
    const SplitterLayout& layout = splitter->GetLayout();
    // For example, panes[0] from left 0 to right 200 and panes[1] with right edge 500 give 500.
    return std::max(layout.panes[1].right, layout.panes[0].right) - layout.panes[0].left;
}

QVariant CSplitterAccessible::minimumValue() const
{
    return 0;
}

QVariant CSplitterAccessible::minimumStepSize() const
{
    return 1;
}
