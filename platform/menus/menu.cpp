#include "platform/menus/menu.h"

#include "platform/core/stdids.h"
#include "platform/menus/menustyle.h"
#include "platform/menus/menutext.h"
#include "platform/menus/popuphighlight.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {

// Keeps the items' shortcuts from firing. Qt's shortcut map takes a key before
// its key press is delivered, and matches an item's shortcut while the menu
// bar has the keyboard (after Alt). The key then goes on as the key press it
// was, through the window to the key filter and the widget with the focus,
// which for that moment claims the key (accepting the shortcut override) so
// that the map lets it pass. While a menu is open the key is the menu's,
// which has no use for it.
class ShortcutGuard : public QObject {
public:
    using QObject::QObject;

    static ShortcutGuard* Instance()
    {
        static ShortcutGuard* guard = new ShortcutGuard(qApp);
        return guard;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && watched == m_passing) {
            event->accept();
            return true;
        }
        if (event->type() != QEvent::Shortcut)
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (!QApplication::activePopupWidget() && focus && !m_passing) {
            const QKeyCombination key = static_cast<QShortcutEvent*>(event)->key()[0];
            QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
            m_passing = focus;
            focus->installEventFilter(this);
            QWindow* window = focus->window()->windowHandle();
            QCoreApplication::sendEvent(window ? static_cast<QObject*>(window) : focus, &press);
            if (m_passing)
                m_passing->removeEventFilter(this);
            m_passing = nullptr;
        }
        return true;
    }

private:
    QPointer<QWidget> m_passing;  // the widget the key goes on to
};

struct ItemLook {
    QString name;
    QKeySequence shortcut;
};

// An item's name and shortcut for a text as the resources write it. A
// shortcut Qt would show otherwise stays in the name, drawn as before.
ItemLook LookOf(std::string_view text)
{
    const MenuItemText parts = AfxSplitMenuItemText(text);
    const QString shortcut = QString::fromStdString(parts.shortcut);
    const QKeySequence sequence = QKeySequence::fromString(shortcut, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence.toString(QKeySequence::NativeText) != shortcut)
        return {QString::fromUtf8(text.data(), qsizetype(text.size())), {}};
    return {QString::fromStdString(parts.name), sequence};
}

}  // namespace

CMenu::~CMenu()
{
    qDeleteAll(m_popups);
}

bool CMenu::LoadMenu(UINT id, Callbacks callbacks)
{
    const MenuResource* resource = AfxFindMenu(id);
    if (!resource)
        return false;
    m_id = id;
    m_callbacks = std::move(callbacks);
    for (const MenuItemResource& popup : resource->popups)
        m_popups.push_back(MakePopup(popup));
    return true;
}

QMenu* CMenu::MakePopup(const MenuItemResource& resource)
{
    auto* popup = new QMenu(QString::fromUtf8(resource.text));
    for (const MenuItemResource& item : resource.items) {
        switch (item.kind) {
        case MenuItemResource::Separator:
            popup->addSeparator();
            break;
        case MenuItemResource::Popup:
            popup->addMenu(MakePopup(item))->setParent(popup);
            break;
        case MenuItemResource::Item:
            MakeItem(popup, QString::fromUtf8(item.text), item.id)->setEnabled(!item.grayed);
            break;
        }
    }
    QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
        if (m_callbacks.opening)
            m_callbacks.opening(popup);
    });
    WatchPopup(popup, m_callbacks);
    return popup;
}

void CMenu::WatchPopup(QMenu* popup, const Callbacks& callbacks)
{
    popup->setStyle(AfxMenuStyle());
    if (callbacks.highlight) {
        new CPopupHighlight(popup, [highlight = callbacks.highlight](QAction* action) {
            highlight(action && !action->menu() ? CommandOf(action) : 0);
        });
    }
    if (callbacks.closed)
        QObject::connect(popup, &QMenu::aboutToHide, popup, callbacks.closed);
}

QAction* CMenu::MakeItem(QMenu* popup, const QString& text, UINT id, QAction* before)
{
    auto* action = new QAction(popup);
    action->setData(id);
    SetItemText(action, text.toStdString());
    // Tied to the action itself: a menu that lets go of an item cuts every
    // connection from the item to the menu.
    QObject::connect(action, &QAction::triggered, action, [this, id] {
        if (m_callbacks.choose)
            m_callbacks.choose(id);
    });
    popup->insertAction(before, action);
    return action;
}

QMenu* CMenu::WindowPopup() const
{
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it) {
        for (const QAction* action : (*it)->actions()) {
            const UINT id = CommandOf(action);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_NEW + 15)
                return *it;
        }
    }
    return nullptr;
}

UINT CMenu::CommandOf(const QAction* action)
{
    return action->data().toUInt();
}

void CMenu::SetItemText(QAction* action, std::string_view text)
{
    const ItemLook look = LookOf(text);
    if (action->text() != look.name)
        action->setText(look.name);
    const QList<QKeySequence> shortcuts =
        look.shortcut.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{look.shortcut};
    if (action->shortcuts() != shortcuts) {
        // Shown and told, never used (ShortcutGuard).
        action->setShortcutContext(Qt::WidgetShortcut);
        action->installEventFilter(ShortcutGuard::Instance());
        action->setShortcuts(shortcuts);
    }
}

std::string CMenu::GetItemText(const QAction* action)
{
    QString text = action->text();
    if (!action->shortcut().isEmpty())
        text += u'\t' + action->shortcut().toString(QKeySequence::NativeText);
    return text.toStdString();
}

void CMenu::UpdateForAssistiveTools()
{
    if (!QAccessible::isActive() || !m_callbacks.opening)
        return;
    for (QMenu* top : m_popups) {
        QList<QMenu*> popups = top->findChildren<QMenu*>();
        popups.prepend(top);
        for (QMenu* popup : popups) {
            if (!popup->isVisible())
                m_callbacks.opening(popup);
        }
    }
}

void CMenu::ReplaceItems(QMenu* popup, UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items)
{
    if (HoldsItems(popup, firstId, lastId, items))
        return;
    QAction* before = nullptr;
    bool found = false;
    for (QAction* action : popup->actions()) {
        const UINT id = CommandOf(action);
        if (id >= firstId && id <= lastId) {
            found = true;
            popup->removeAction(action);
            action->deleteLater();
        } else if (found && !before) {
            before = action;
        }
    }
    for (const CMenuItemSpec& item : items)
        MakeItem(popup, QString::fromStdString(item.text), item.id, before)->setEnabled(item.enabled);
}

bool CMenu::HoldsItems(const QMenu* popup, UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items)
{
    std::size_t next = 0;
    for (const QAction* action : popup->actions()) {
        const UINT id = CommandOf(action);
        if (id < firstId || id > lastId)
            continue;
        if (next == items.size())
            return false;
        const CMenuItemSpec& item = items[next++];
        const ItemLook look = LookOf(item.text);
        if (id != item.id || action->isEnabled() != item.enabled || action->text() != look.name ||
            action->shortcut() != look.shortcut)
            return false;
    }
    return next == items.size();
}
