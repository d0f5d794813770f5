// CStatusBarAccessible: a CStatusBar's window as assistive tools see it: a
// status bar with one static text per pane (CStatusPaneAccessible), in the
// bar's order: the message pane first, then the indicators.
#pragma once

#include "platform/access/baraccessible.h"

class CStatusBar;

class CStatusBarAccessible : public CBarAccessible {
public:
    explicit CStatusBarAccessible(QWidget* bar);

    // The bar, or null once it has gone.
    CStatusBar* StatusBar() const;

    int ItemCount() const override;
    QRect ItemRect(int index) const override;

protected:
    QAccessibleInterface* MakeItem(int index) const override;
};
