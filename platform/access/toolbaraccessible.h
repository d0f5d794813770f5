// CToolBarAccessible: a CToolBar's window as assistive tools see it: a tool
// bar named after the bar's window text, docked or floating, with one child
// per slot in the bar's order: a push button for each button
// (CToolButtonAccessible) and a separator for each gap, so that a child's
// index is its slot's.
#pragma once

#include "platform/access/baraccessible.h"

class CToolBar;

class CToolBarAccessible : public CBarAccessible {
public:
    explicit CToolBarAccessible(QWidget* bar);

    // The bar, or null once it has gone.
    CToolBar* ToolBar() const;

    int ItemCount() const override;
    QRect ItemRect(int index) const override;
    QString text(QAccessible::Text t) const override;

protected:
    QAccessibleInterface* MakeItem(int index) const override;
};
