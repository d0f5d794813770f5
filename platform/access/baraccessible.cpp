/*
 * Keeps one Qt cache id per bar item, made lazily: child() registers MakeItem's interface the
 * first time its index is asked for and returns the cached one after that, so a tool sees the same
 * child each time.
 */
#include "platform/access/baraccessible.h"

CBarAccessible::CBarAccessible(QWidget* bar, QAccessible::Role role) : QAccessibleWidget(bar, role) {}

CBarAccessible::~CBarAccessible()
{
    for (const QAccessible::Id id : m_items) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

int CBarAccessible::childCount() const
{
    return ItemCount();
}

QAccessibleInterface* CBarAccessible::child(int index) const
{
    if (index < 0 || index >= ItemCount())
        return nullptr;
    // New slots are padded with 0 (not made yet): asking first for index 3 gives four slots, with
    // only the last one registered.
    if (std::size_t(index) >= m_items.size())
        m_items.resize(std::size_t(index) + 1, 0);
    QAccessible::Id& id = m_items[std::size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(MakeItem(index));
    return QAccessible::accessibleInterface(id);
}

int CBarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t i = 0; i < m_items.size() && int(i) < ItemCount(); ++i) {
        if (m_items[i] && QAccessible::accessibleInterface(m_items[i]) == child)
            return int(i);
    }
    return -1;
}
