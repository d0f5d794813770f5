// CSplitterAccessible: the split window's bar as assistive tools see it: a
// splitter whose value is the left pane's width in pixels, which a tool may
// also set (the bar moves as if dragged there).
#pragma once

#include <QAccessibleWidget>

class CSplitterWnd;

class CSplitterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CSplitterAccessible(QWidget* splitter);

    // The splitter, or null once it has gone.
    CSplitterWnd* Splitter() const;

    void* interface_cast(QAccessible::InterfaceType type) override;

    // --- The value interface: the left pane's width -----------------------
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;
};
