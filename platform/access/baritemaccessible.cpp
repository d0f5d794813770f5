/*
 * Looks up the bar's interface in Qt's cache from the guarded bar widget and asks it for the item
 * count and the item's rectangle; an item past the count, or of a bar that has gone, is invalid
 * and has no rectangle.
 */
#include "platform/access/baritemaccessible.h"

#include "platform/access/baraccessible.h"

#include <QWindow>

CBarItemAccessible::CBarItemAccessible(QWidget* bar, int index) : m_bar(bar), m_index(index) {}

CBarAccessible* CBarItemAccessible::Bar() const
{
    return m_bar ? dynamic_cast<CBarAccessible*>(QAccessible::queryAccessibleInterface(m_bar)) : nullptr;
}

bool CBarItemAccessible::isValid() const
{
    const CBarAccessible* bar = Bar();
    return bar && m_index < bar->ItemCount();
}

QWindow* CBarItemAccessible::window() const
{
    return m_bar ? m_bar->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CBarItemAccessible::parent() const
{
    return Bar();
}

QRect CBarItemAccessible::LocalRect() const
{
    const CBarAccessible* bar = Bar();
    return bar && m_index < bar->ItemCount() ? bar->ItemRect(m_index) : QRect();
}

QRect CBarItemAccessible::rect() const
{
    const QRect local = LocalRect();
    // Mapped to screen coordinates, which Qt's rect() reports; a clipped item's empty rectangle
    // stays empty instead of being mapped.
    return local.isEmpty() ? QRect() : QRect(m_bar->mapToGlobal(local.topLeft()), local.size());
}
