// CAccessibleTitleWatch: the parts of the layer's accessibility that follow
// an assistive tool coming and going (QAccessible::ActivationObserver). While
// a tool is active it watches window titles, so that the views and the
// splitter bar of a renamed frame tell their new name; when a tool arrives it
// runs `toolArrived`, with which the entry point asks for an idle pass: that
// news has the tool's first request bring closed menus up to date
// (CMenu::UpdateForAssistiveTools). Without a tool it watches nothing.
#pragma once

#include <QAccessible>
#include <QObject>

class CAccessibleTitleWatch : public QObject, public QAccessible::ActivationObserver {
public:
    CAccessibleTitleWatch(QObject* parent, void (*toolArrived)());
    ~CAccessibleTitleWatch() override;

    void accessibilityActiveChanged(bool active) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void (*m_toolArrived)();
    bool m_watching = false;
};
