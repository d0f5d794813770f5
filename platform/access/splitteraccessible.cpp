#include "platform/access/splitteraccessible.h"

#include "platform/access/hostedwnd.h"
#include "platform/splitter/splitter.h"
#include "platform/splitter/splitterlayout.h"
#include "platform/windows/framewnd.h"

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

QString CSplitterAccessible::text(QAccessible::Text t) const
{
    const CSplitterWnd* splitter = Splitter();
    if (!splitter || t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const CFrameWnd* frame = splitter->GetParentFrame();
    return frame ? QString::fromStdString(frame->GetWindowText()) : QString();
}

QVariant CSplitterAccessible::currentValue() const
{
    const CSplitterWnd* splitter = Splitter();
    return splitter ? splitter->GetAccessibleValue() : 0;
}

void CSplitterAccessible::setCurrentValue(const QVariant& value)
{
    if (CSplitterWnd* splitter = Splitter(); splitter && !splitter->IsTracking()) {
        splitter->SetColumnInfo(0, value.toInt(), 0);
        splitter->RecalcLayout();
    }
}

SplitterRange CSplitterAccessible::Range() const
{
    const CSplitterWnd* splitter = Splitter();
    if (!splitter)
        return {0, 0};
    CRect client;
    splitter->GetClientRect(&client);
    return AfxSplitterColumnRange(client.Width());
}

QVariant CSplitterAccessible::maximumValue() const
{
    return Range().maximum;
}

QVariant CSplitterAccessible::minimumValue() const
{
    return Range().minimum;
}

QVariant CSplitterAccessible::minimumStepSize() const
{
    return 1;
}
