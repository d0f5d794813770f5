// CSplitterAccessible: the split window's bar as assistive tools see it: a
// splitter named after its frame's title, as the greeting pane is, whose value
// is the left pane's width in pixels (while the bar is being moved, the width
// its outline would give), which a tool may also set (the bar moves as if
// dragged there). The range is the widths the layout can give that pane.
#pragma once

#include "platform/splitter/splitterlayout.h"

#include <QAccessibleWidget>

class CSplitterWnd;

class CSplitterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CSplitterAccessible(QWidget* splitter);

    // The splitter, or null once it has gone.
    CSplitterWnd* Splitter() const;

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // --- The value interface: the left pane's width -----------------------
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    SplitterRange Range() const;
};
