// CBarAccessible: what assistive tools see of a bar the layer paints itself:
// the bar's widget with one child per item (a toolbar's slots, a status bar's
// panes) in the bar's order, instead of the widgets inside it. The children
// are made as a tool first asks for them and registered with Qt's cache, so
// each keeps its identity; they go with this interface.
#pragma once

#include <QAccessibleWidget>

#include <vector>

class CBarAccessible : public QAccessibleWidget {
public:
    CBarAccessible(QWidget* bar, QAccessible::Role role);
    ~CBarAccessible() override;

    // --- For the items ------------------------------------------------------
    // How many items the bar has now; 0 once its object has gone.
    virtual int ItemCount() const = 0;
    // Item `index`'s rectangle in the bar's widget; empty while clipped away.
    virtual QRect ItemRect(int index) const = 0;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    // A new interface for item `index`.
    virtual QAccessibleInterface* MakeItem(int index) const = 0;

private:
    mutable std::vector<QAccessible::Id> m_items;  // 0: not made yet
};
