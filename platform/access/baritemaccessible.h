// CBarItemAccessible: one item of a CBarAccessible (a toolbar slot, a status
// pane): an interface without an object of its own, placed by its bar. The
// kinds of item say their role, text and state.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

class CBarAccessible;

class CBarItemAccessible : public QAccessibleInterface {
public:
    CBarItemAccessible(QWidget* bar, int index);

    // --- For the kinds of item ----------------------------------------------
    QWidget* BarWidget() const { return m_bar; }
    int Index() const { return m_index; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;

protected:
    // The item's rectangle in the bar's widget; empty while clipped away.
    QRect LocalRect() const;

private:
    CBarAccessible* Bar() const;

    QPointer<QWidget> m_bar;
    int m_index;
};
