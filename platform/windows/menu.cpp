/*
 * Builds Qt popup menus from the menu resource an id names and sends their events to a set of
 * callbacks. LoadMenu finds the resource, keeps the callbacks and makes one top-level QMenu for
 * each of its popups. MakePopup recurses into nested popups, and MakeItem turns each command into
 * a QAction that carries its command id as data. CommandOf reads that id back, which is how
 * ReplaceItems and WindowPopup find items later. The lambdas for the opening and choose signals
 * capture this and read m_callbacks when the signal fires.
 */
#include "platform/windows/menu.h"

#include "platform/windows/menustyle.h"
#include "platform/windows/popuphighlight.h"
#include "platform/core/stdids.h"

#include <QAction>
#include <QMenu>

CMenu::~CMenu()
{
    // Top-level popups are made without a parent, so they belong to this object; the actions
    // MakeItem creates are Qt children of their popup.
    qDeleteAll(m_popups);
}

bool CMenu::LoadMenu(UINT id, Callbacks callbacks)
{
    const MenuResource* resource = AfxFindMenu(id);
    // An unknown id fails before any member is touched.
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
            // The nested popup is built by the same recursion, so it gets the same signals and
            // style.
            popup->addMenu(MakePopup(item))->setParent(popup);
            break;
        case MenuItemResource::Item:
            MakeItem(popup, QString::fromUtf8(item.text), item.id)->setEnabled(!item.grayed);
            break;
        }
    }
    // Wired for every popup, nested ones too; the opening callback is tested only when the popup
    // is about to show.
    QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
        if (m_callbacks.opening)
            m_callbacks.opening(popup);
    });
    // WatchPopup copies the highlight and closed callbacks at this point, unlike opening and
    // choose, which are read from m_callbacks on each signal.
    WatchPopup(popup, m_callbacks);
    return popup;
}

void CMenu::WatchPopup(QMenu* popup, const Callbacks& callbacks)
{
    popup->setStyle(AfxMenuStyle());
    if (callbacks.highlight) {
        new CPopupHighlight(popup, [highlight = callbacks.highlight](QAction* action) {
            // Submenu titles and a null action report 0, so the handler only ever sees command
            // ids.
            highlight(action && !action->menu() ? CommandOf(action) : 0);
        });
    }
    if (callbacks.closed)
        QObject::connect(popup, &QMenu::aboutToHide, popup, callbacks.closed);
}

QAction* CMenu::MakeItem(QMenu* popup, const QString& text, UINT id, QAction* before)
{
    auto* action = new QAction(text, popup);
    // CommandOf reads this value back; actions without data give 0.
    action->setData(id);
    // Menus take mnemonics, never per-item shortcuts: keys go through the
    // accelerator table so that the update handler runs first.
    action->setShortcutContext(Qt::WidgetShortcut);
    // Tied to the action itself: a menu that lets go of an item cuts every
    // connection from the item to the menu.
    QObject::connect(action, &QAction::triggered, action, [this, id] {
        if (m_callbacks.choose)
            m_callbacks.choose(id);
    });
    // A null `before` appends at the end.
    popup->insertAction(before, action);
    return action;
}

QMenu* CMenu::WindowPopup() const
{
    // The search runs from the last popup back, so the rightmost popup holding any of the 16 ids
    // from ID_WINDOW_NEW on is the one returned.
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

void CMenu::ReplaceItems(QMenu* popup, UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items)
{
    // Example: ids 5, 10, 11, 20 with range 10 to 11. Actions 10 and 11 go, `before` becomes the
    // action with id 20, and the new items are inserted there. With no match, `before` stays null
    // and the items are appended.
    QAction* before = nullptr;
    bool found = false;
    for (QAction* action : popup->actions()) {
        const UINT id = CommandOf(action);
        if (id >= firstId && id <= lastId) {
            found = true;
            popup->removeAction(action);
            // Taken out of the menu now and deleted later by the event loop.
            action->deleteLater();
        } else if (found && !before) {
            before = action;
        }
    }
    for (const CMenuItemSpec& item : items)
        MakeItem(popup, QString::fromStdString(item.text), item.id, before)->setEnabled(item.enabled);
}
