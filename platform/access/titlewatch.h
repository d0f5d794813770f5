// CAccessibleTitleWatch: the parts of the layer's accessibility that follow
// an assistive tool coming and going (QAccessible::ActivationObserver). While
// a tool is active it watches window titles, so that the views of a renamed
// frame tell their new name; when a tool arrives it asks for an idle pass,
// which brings closed menus up to date for it (CMenu::UpdateForAssistiveTools).
// Without a tool it watches nothing.
#pragma once

#include <QAccessible>
#include <QObject>

class CAccessibleTitleWatch : public QObject, public QAccessible::ActivationObserver {
public:
    explicit CAccessibleTitleWatch(QObject* parent);
    ~CAccessibleTitleWatch() override;

    void accessibilityActiveChanged(bool active) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_watching = false;
};
