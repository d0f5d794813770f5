// CStatusPaneAccessible: one pane of a CStatusBar as assistive tools see it:
// a static text whose name is the text the pane shows ("Ready", a prompt,
// "CAP"); a disabled indicator shows none.
#pragma once

#include "platform/access/baritemaccessible.h"

class CStatusPaneAccessible : public CBarItemAccessible {
public:
    using CBarItemAccessible::CBarItemAccessible;

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;
};
