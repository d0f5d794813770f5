// CToolButtonAccessible: one slot of a CToolBar as assistive tools see it. A
// button is a push button named after its tooltip (AfxLoadCommandName: a
// button without one by the name the resources give it) and described by its
// prompt, disabled and checked as the idle update left it; its press action
// goes the way a click does (CToolBar::PressButton). A gap is a separator.
#pragma once

#include "platform/access/baritemaccessible.h"
#include "platform/core/types.h"

class CToolBar;

class CToolButtonAccessible : public CBarItemAccessible, public QAccessibleActionInterface {
public:
    using CBarItemAccessible::CBarItemAccessible;

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    CToolBar* ToolBar() const;
    // The command the slot carries; 0 for a gap or once the bar has gone.
    UINT Command() const;
};
